#pragma once

#include "engine/GlobalData.h"
#include "style/BrioSeq_ColorTheme.h"
#include "style/ZoCLAF_IconButtons.h"
#include "widgets/AniControls.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The title strip of a lane section: the section's name as an outline and the "menu" button
// that opens the section menu for the section's four lanes. In the collapsible sections
// (LENGTH, HOLD, VELOCITY) a click on the strip opens that section and closes the other, or
// closes it when it is the open one: it writes "A_h" (1, 2, 3, or 0 for none) without undo and
// asks the editor to take the height of the new layout.
class SecHeadPanel : public juce::Component,
                     public juce::MultiTimer,
                     public juce::KeyListener
{
public:
    // `index` is the section's lane type (0 GATE to 4 VELOCITY); `firstFlag` changes nothing.
    SecHeadPanel (juce::String name, juce::ValueTree mainTree, juce::UndoManager& undo, GlobalData& data,
                  juce::Component& section, int index, bool firstFlag, bool collapsible);
    ~SecHeadPanel() override;

    void mouseDown (const juce::MouseEvent&) override;
    void resized() override;

    // Timer 0 switches the menu button off, 200 ms after the section menu has closed.
    void timerCallback (int timerId) override;

    // The header listens to the keys of its section menu's box and consumes none.
    bool keyPressed (const juce::KeyPress&, juce::Component*) override { return false; }
    using juce::Component::keyPressed;

    // The "A_h" value of a collapsible section while it is open: 1 LENGTH, 2 HOLD, 3 VELOCITY.
    int accordionValue() const noexcept { return juce::jmax (sectionIndex, 1) - 1; }

    static constexpr int menuButtonOffTimer = 0;

    juce::SharedResourcePointer<BrioSeq_ColorTheme> palette;
    juce::SharedResourcePointer<ZoCLAF_IconButton> iconStyle;
    const bool collapsible;
    const int sectionIndex;
    AniButton menuButton;
    const juce::String name;
    juce::DrawablePath background;
    juce::DrawablePath nameShape;
    GlobalData& globalData;
    juce::ValueTree mainTree;
    juce::UndoManager& undoManager;
    juce::Component& section;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SecHeadPanel)
};
