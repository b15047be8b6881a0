#include "plugin/HostedRig.h"
#include "TestSupport.h"
#include "X11Support.h"

#include <gtest/gtest.h>

namespace
{
    void play (PluginHost::HostedRig& rig, int blocks)
    {
        for (int i = 0; i < blocks; ++i)
            rig.block();
    }
}

// The editor as a host shows it: the loaded bundle's editor on the (virtual) display, its
// one-shots run, then closed; twenty times, with the transport playing in between.
TEST (HostedEditor, OpensAtItsSizeAndTwentyOpenCloseCyclesLeaveNothingBehind)
{
    const auto windowsAtStart = X11Support::countWindows();

    if (windowsAtStart < 0)
        GTEST_SKIP() << "no display";

    PluginHost::HostedRig rig;
    ASSERT_NE (rig.plugin, nullptr) << rig.error;
    play (rig, 10);

    const auto desktopAtStart = juce::Desktop::getInstance().getNumComponents();

    auto windowsAfterFirst = -1;

    for (int cycle = 0; cycle < 20; ++cycle)
    {
        SCOPED_TRACE (cycle);
        std::unique_ptr<juce::AudioProcessorEditor> editor (rig.plugin->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);

        editor->setTopLeftPosition (40, 40);
        editor->addToDesktop (0);
        editor->setVisible (true);

        if (cycle == 0)
        {
            // Past the layout (50 ms), the start-up one-shots (300 and 400 ms) and the
            // processor's undo poll command (500 ms).
            TestSupport::pumpPastOneShots (700);
            EXPECT_EQ (editor->getWidth(), 1142);
            EXPECT_EQ (editor->getHeight(), 921);
            EXPECT_TRUE (TestSupport::pumpUntil ([&] { return X11Support::countWindows() > windowsAtStart; }));
        }
        else
        {
            // Closed at every stage of its start-up.
            TestSupport::pumpPastOneShots ((cycle * 37) % 450);
        }

        editor.reset();
        play (rig, 20);

        if (cycle == 0)
        {
            TestSupport::pumpUntil ([&] { return X11Support::countWindows() <= windowsAtStart; });
            windowsAfterFirst = X11Support::countWindows();
        }
    }

    TestSupport::pumpPastOneShots (700);
    play (rig, 10);

    EXPECT_EQ (rig.plugin->getActiveEditor(), nullptr);
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), desktopAtStart);
    EXPECT_EQ (windowsAfterFirst, windowsAtStart);
    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return X11Support::countWindows() == windowsAtStart; }))
        << X11Support::countWindows() << " windows, " << windowsAtStart << " at the start";
}
