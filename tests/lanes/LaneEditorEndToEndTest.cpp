#include "editor/PluginEditor.h"
#include "lanes/X11Input.h"
#include "plugin/PluginProcessor.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace
{
    // The opened editor on the display, as a host shows it, with its start-up work done.
    struct OpenedEditor
    {
        OpenedEditor()
        {
            processor.windowScaleFactor = 1.0f;
            processor.prepareToPlay (48000.0, 512);
            editor.reset (dynamic_cast<PluginEditor*> (processor.createEditor()));
            editor->setTopLeftPosition (24, 24);
            editor->addToDesktop (0);
            editor->setVisible (true);

            // Past the resize set-up (10 ms), the layout (50 ms) and the start-up one-shots.
            TestSupport::pumpMessages (700);
        }

        ~OpenedEditor()
        {
            editor.reset();
            TestSupport::pumpMessages (50);
        }

        // Clicks the display at a point of `c` (c's coordinates), then lets the events arrive.
        void click (juce::Component& c, juce::Point<int> at)
        {
            const auto screen = c.localPointToGlobal (at);
            ASSERT_TRUE (X11Input::clickAt (screen.x, screen.y));
        }

        PluginProcessor processor;
        std::unique_ptr<PluginEditor> editor;
    };
}

// Real clicks on the display go the whole way: through the X server and JUCE's window to the
// lane editor, the tree and the model.
TEST (LaneEditorEndToEnd, ClicksReachTheTree)
{
    if (! X11Input::available())
        GTEST_SKIP() << "no display with XTEST";

    OpenedEditor opened;
    auto& editor = *opened.editor;
    auto& tree = opened.processor.mainTree;
    ASSERT_TRUE (editor.isShowing());
    ASSERT_EQ (editor.getHeight(), 921);

    // A click on the LENGTH header (away from its menu button) opens the section.
    auto& header = editor.mainPanel->lengSec.header;
    opened.click (header, { 200, 16 });
    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return (int) tree["A_h"] == 1; }));
    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return editor.getHeight() == 1197; }));
    EXPECT_TRUE (editor.mainPanel->lengSec.isOpen);
}
