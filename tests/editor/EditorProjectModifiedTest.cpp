#include "lanes/LaneCtrlPanel.h"
#include "lanes/LaneCtrlPanel2.h"
#include "lanes/LaneTestSupport.h"
#include "plugin/NoticeCounter.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using EditorTestSupport::EditorRig;

// What the editor does by itself (open, bind its controls, show a menu) is no change the
// musician made: the host hears nothing of it. What the musician does in it reaches the host.
TEST (EditorProjectModified, OpeningTheEditorTellsTheHostNothing)
{
    PluginProcessor processor;
    NoticeCounter counter (processor);

    // The first editor of a new instance makes the lanes' keys at their defaults; a second
    // one finds them.
    for (int open = 0; open < 2; ++open)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
        TestSupport::pumpPastEditorStartUp();
        processor.editorBeingDeleted (editor.get());
    }

    EXPECT_EQ (counter.settled(), 0);
}

TEST (EditorProjectModified, MenusOpenedAndClosedWithoutAChoiceTellNothing)
{
    EditorRig rig;
    rig.settle();
    TestSupport::pumpPastEditorStartUp();
    NoticeCounter counter (rig.processor);

    auto open = [] (juce::Button& button)
    {
        button.setToggleState (false, juce::dontSendNotification);
        button.setToggleState (true, juce::sendNotificationSync);
    };

    // Each lane menu and section menu binds its controls to keys made at their defaults.
    for (int type = 0; type < 5; ++type)
    {
        SCOPED_TRACE (type);
        open (rig.panel().laneRow (type, 1).ctrlPanel2.menuButton);
        ASSERT_NE (LaneTestSupport::openMenu<LaneCtrlPanel> (*rig.editor), nullptr);
        ASSERT_TRUE (LaneTestSupport::closeCallOut (*rig.editor));

        open (rig.panel().section (type).header.menuButton);
        ASSERT_NE (LaneTestSupport::openMenu<LaneCtrlPanel2> (*rig.editor), nullptr);
        ASSERT_TRUE (LaneTestSupport::closeCallOut (*rig.editor));
    }

    EXPECT_EQ (counter.settled(), 0);
}

TEST (EditorProjectModified, TheEditorsUndoAndRedoTellTheHost)
{
    EditorRig rig;
    rig.settle();
    TestSupport::pumpPastEditorStartUp();
    rig.startUndoHistoryHere();

    ZoUndoManager::setProperty (rig.processor.mainTree, "B_C_i17", 1.0, &rig.processor.undoManager);
    ASSERT_TRUE (ProcessorOneShots::passStateNotices (rig.processor));
    NoticeCounter counter (rig.processor);

    auto& bar = rig.panel().menuPanel;
    bar.undoButton.onClick();
    EXPECT_EQ ((int) (double) rig.processor.mainTree["B_C_i17"], 0);
    EXPECT_EQ (counter.settled(), 1);

    bar.redoButton.onClick();
    EXPECT_EQ ((int) (double) rig.processor.mainTree["B_C_i17"], 1);
    EXPECT_EQ (counter.settled(), 2);
}
