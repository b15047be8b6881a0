#pragma once

#include "x11/ZoXFocus.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Asks before a file that the user names replaces another one: "Replace" ends the dialog with
// 1, "Cancel" or Escape with 0. Used as the rename dialog is: the caller holds it in a unique
// pointer, places it and runs it with enterModalState (focus, a callback that holds only weak
// references, no deletion on dismissal). Drawn by the default look-and-feel. A window of its
// own, it gives the X keyboard focus back as the rename dialog does.
class ZoReplaceQuestion : public juce::AlertWindow
{
public:
    explicit ZoReplaceQuestion (const juce::File& existing);
    ~ZoReplaceQuestion() override;

    static constexpr int replaceResult = 1;

private:
    ZoXFocus::FocusReturn focusReturn;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZoReplaceQuestion)
};
