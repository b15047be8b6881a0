#include "editor/EditorRig.h"
#include "TestSupport.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using EditorTestSupport::EditorRig;

namespace
{
    // The two boxes that open over the editor and close as menus do.
    struct Popup
    {
        const char* name;
        std::function<ZoModalPopup* (EditorRig&)> open;     // opens it as a click does; the box, or null
        std::function<bool (EditorRig&)> isOpen;
    };

    CtrlPanel& gateA (EditorRig& rig) { return rig.panel().laneRow (0, 0).ctrlPanel; }

    const Popup popups[] = {
        { "play-mode popup",
          [] (EditorRig& rig) -> ZoModalPopup*
          {
              auto& strip = gateA (rig);
              strip.dirSlider.mouseDown (WidgetTestSupport::mouseAt (strip.dirSlider));
              return strip.dirWindow.getParentComponent() == rig.editor.get() ? &strip.dirWindow : nullptr;
          },
          [] (EditorRig& rig) { return rig.editor->findChildWithID (DirSelWindow::windowId) != nullptr; } },
        { "About box",
          [] (EditorRig& rig) -> ZoModalPopup*
          {
              EditorTestSupport::pressAt (rig.panel(), { 100, 20 });
              rig.editor->timerCallback (PluginEditor::backdropTimer);
              return rig.editor->aboutBox.get();
          },
          [] (EditorRig& rig) { return rig.editor->aboutBox != nullptr; } },
    };

    // Holds the left mouse button down in JUCE's record of it, as a press in progress does.
    struct HeldButton
    {
        HeldButton() { juce::ModifierKeys::currentModifiers = saved.withFlags (juce::ModifierKeys::leftButtonModifier); }
        ~HeldButton() { juce::ModifierKeys::currentModifiers = saved; }

        void release() { juce::ModifierKeys::currentModifiers = saved; }

        const juce::ModifierKeys saved = juce::ModifierKeys::currentModifiers;
    };
}

// While open, each box keeps every press elsewhere in the editor from the component under it
// (GATE B's first step, under the play-mode popup's usual place, the header's About area, the
// editor's own background), and its own buttons and the direction controls have theirs. Escape
// closes it, another key leaves it open and goes on; a press elsewhere closes it only once the
// press has ended, so that the withheld press does nothing at all.
TEST (ZoModalPopup, EscapeAndAPressElsewhereCloseEachBox)
{
    for (const auto& popup : popups)
    {
        SCOPED_TRACE (popup.name);
        EditorRig rig;
        rig.settle();
        auto& editor = *rig.editor;
        auto& firstStepOfGateB = rig.panel().laneRow (0, 1).mbutton->stepButtons[0];

        auto* box = popup.open (rig);
        ASSERT_NE (box, nullptr);
        EXPECT_TRUE (box->isCurrentlyModal());

        for (auto* elsewhere : std::initializer_list<juce::Component*> { &firstStepOfGateB, editor.mainPanel.get(), &editor })
            EXPECT_TRUE (elsewhere->isCurrentlyBlockedByAnotherModalComponent());

        if (box == &gateA (rig).dirWindow)
        {
            EXPECT_FALSE (gateA (rig).dirWindow.buttons[3].isCurrentlyBlockedByAnotherModalComponent());
            EXPECT_FALSE (rig.panel().laneRow (2, 3).ctrlPanel.dirSlider.isCurrentlyBlockedByAnotherModalComponent());
        }

        // Keys: only Escape is the box's.
        EXPECT_FALSE (box->keyPressed (juce::KeyPress ('a')));
        EXPECT_TRUE (popup.isOpen (rig));
        EXPECT_TRUE (box->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
        EXPECT_FALSE (popup.isOpen (rig));
        EXPECT_FALSE (firstStepOfGateB.isCurrentlyBlockedByAnotherModalComponent());
        EXPECT_EQ (juce::Component::getNumCurrentlyModalComponents(), 0);

        // A press elsewhere: withheld by JUCE, which tells the box; the box stays while the
        // button is down and goes as it comes up.
        box = popup.open (rig);
        ASSERT_NE (box, nullptr);
        {
            HeldButton held;
            box->inputAttemptWhenModal();
            TestSupport::pumpPastOneShots (5 * ZoModalPopup::releasePollMs);
            EXPECT_TRUE (popup.isOpen (rig));
            EXPECT_TRUE (firstStepOfGateB.isCurrentlyBlockedByAnotherModalComponent());
            held.release();
            EXPECT_TRUE (TestSupport::pumpUntil ([&] { return ! popup.isOpen (rig); }));
        }

        EXPECT_FALSE (firstStepOfGateB.isCurrentlyBlockedByAnotherModalComponent());
        EXPECT_EQ (juce::Component::getNumCurrentlyModalComponents(), 0);
    }
}
