#pragma once

#include "widgets/AniControls.h"

// One pattern slot of the pattern panel: a toggle button that stands for one of the 12
// patterns. A left click selects the pattern (its owner reacts to the click); a press that
// opens a menu (the right button, or Ctrl on macOS) shows the slot menu instead, "Copy",
// "Paste" and "Clear", and never selects the pattern.
//
// The copy source lives in the processor ("snapCopySource"), so the 24 slots of the grid and
// the keyboard view share it, and it outlives the editor. Copy only remembers the slot; Paste
// copies the source's stored pattern as it is at that moment; neither Paste nor Clear goes
// through the undo manager.
class SnapButtonBase : public AniButton,
                       public juce::DragAndDropTarget
{
public:
    explicit SnapButtonBase (int slot);
    ~SnapButtonBase() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    // No component starts an internal drag, so nothing is ever accepted.
    bool isInterestedInDragSource (const SourceDetails&) override { return false; }
    void itemDropped (const SourceDetails&) override {}
    void itemDragEnter (const SourceDetails&) override {}
    void itemDragExit (const SourceDetails&) override {}
    bool shouldDrawDragImageWhenOver() override { return false; }

    // The slot menu's items.
    static constexpr int copyItem = 1;
    static constexpr int pasteItem = 2;
    static constexpr int clearItem = 3;

    const int slot;

private:
    void showSlotMenu();
    void menuChosen (int result);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SnapButtonBase)
};
