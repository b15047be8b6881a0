#pragma once

#include "x11/ZoXFocus.h"
#include "style/ZoCLAF_Base.h"
#include "style/ZoCLAF_TextButtons.h"
#include "widgets/AniControls.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The small modal dialog that asks for a new name: the title "Rename Preset", a one-line field
// that shows "Enter New Preset Name" while it is empty, "Cancel" and "OK". It only collects the
// text; the caller reads textEditor once the dialog has closed and does the renaming (and
// checks the name).
//
// Calling protocol: the caller keeps the dialog in a unique pointer of its own, makes it
// non-opaque with a transparent background colour, gives it 292 x 136 in screen coordinates
// and calls enterModalState with focus, a callback and no deletion on dismissal. The callback
// gets 1 for OK or Return with a non-empty field, 0 for Cancel, Escape or OK with an empty
// field; it then releases the dialog. The callback may also arrive with 0 after the caller has
// destroyed the dialog (JUCE dismisses a deleted modal component), so it must hold a weak
// reference to whatever it touches.
//
// 50 ms after it is built the dialog takes the keyboard focus from whichever component holds
// it, so the empty field shows its hint; typing needs a click into the field, Escape works
// regardless. The dialog is a window of its own: a window manager gives it the X keyboard focus
// when it opens or is clicked, and when it goes it gives the focus back to the window that had
// it when the dialog was made (the host's), if the focus is then still in one of our windows or
// nowhere. Message thread only.
class RenameWindow : public juce::AlertWindow
{
public:
    RenameWindow();
    ~RenameWindow() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    static constexpr int focusReleaseDelayMs = 50;

private:
    // Declared first: the styles outlive the children that use them.
    juce::SharedResourcePointer<ZoCLAF_Base> baseStyle;
    juce::SharedResourcePointer<ZoCLAF_OkButton> okStyle;
    ZoXFocus::FocusReturn focusReturn;
    juce::DrawablePath titleShape;

public:
    juce::TextEditor textEditor;      // the name; callers read it after the dialog has closed
    juce::TextButton cancelButton;
    AniButton okButton;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RenameWindow)
};
