#include "plugin/HostedRig.h"
#include "plugin/HostedView.h"
#include "plugin/PluginSettingState.h"
#include "StateChunk.h"
#include "TestSupport.h"
#include "X11Support.h"

#include <gtest/gtest.h>

#include <cmath>

using PluginHost::HostedRig;
using PluginHost::HostedView;
using PluginHost::loadLayout;
using PluginHost::savedScale;
using Steinberg::kResultTrue;

namespace
{
    using Sizes = std::vector<juce::Rectangle<int>>;

    // The frame's requests once the processor's commands after a load have all come in.
    Sizes requestsAfterLoad (HostedView& hosted, size_t expectedCount)
    {
        TestSupport::pumpUntil ([&] { return hosted.frame.requests.size() >= expectedCount; });
        TestSupport::pumpPastOneShots (300);
        return hosted.frame.requests;
    }

    bool hasDisplay() { return X11Support::countWindows() >= 0; }
}

// The view as Ardour's window uses it: the host asks canResize() when it packs the view,
// before any message of the plug-in is handled, and only a window that may resize follows
// the sizes the view asks for later.
TEST (HostedView, MayResizeFromTheFirstAskAndEveryLayoutReachesTheHost)
{
    if (! hasDisplay())
        GTEST_SKIP() << "no display";

    PluginSettingState::getSettingsFile().deleteFile();   // the editor opens at scale 1
    HostedRig rig;
    ASSERT_NE (rig.plugin, nullptr) << rig.error;
    HostedView hosted (*rig.plugin);
    ASSERT_NE (hosted.view, nullptr);

    EXPECT_EQ (hosted.view->canResize(), kResultTrue);
    EXPECT_EQ (hosted.size(), juce::Rectangle<int> (1142, 921));

    ASSERT_TRUE (hosted.attach());
    TestSupport::pumpPastOneShots (600);   // past the editor's start-up one-shots
    EXPECT_EQ (hosted.frame.requests, (Sizes { { 1142, 921 } }));   // the wrapper asks on attaching

    struct Case { const char* name; int openSection, bottomHidden, height; };
    const Case cases[] = {
        { "LENGTH open", 1, 0, 1197 },
        { "HOLD open", 2, 0, 1133 },
        { "VELOCITY open, bottom panel hidden", 3, 1, 1036 },
        { "bottom panel hidden (Global Settings)", 0, 1, 760 },
        { "all closed again", 0, 0, 921 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto expected = hosted.frame.requests;
        expected.push_back ({ 1142, c.height });

        ASSERT_TRUE (loadLayout (rig, c.openSection, c.bottomHidden));

        // One request each, for the layout's size, and the view has that size.
        EXPECT_EQ (requestsAfterLoad (hosted, expected.size()), expected);
        EXPECT_EQ (hosted.size(), juce::Rectangle<int> (1142, c.height));
    }

    EXPECT_EQ (hosted.view->canResize(), kResultTrue);
    EXPECT_EQ (savedScale(), -1.0);
}

// The host resizes its window (its own frame, or the corner): the view keeps the size
// inside its limits and the aspect ratio, takes it without asking for another, and the scale
// is stored; a later layout keeps the host's width. (Sizes above the limits would be wider
// than the test display, where the editor shrinks to the monitor instead.)
TEST (HostedView, TheHostsSizeKeepsTheLimitsAndTheAspectRatio)
{
    if (! hasDisplay())
        GTEST_SKIP() << "no display";

    PluginSettingState::getSettingsFile().deleteFile();
    HostedRig rig;
    ASSERT_NE (rig.plugin, nullptr) << rig.error;
    HostedView hosted (*rig.plugin);
    ASSERT_TRUE (hosted.attach());
    TestSupport::pumpPastOneShots (600);

    struct Case { const char* name; int askedWidth, askedHeight, width; };
    const Case cases[] = {
        { "too high for the width", 1000, 1000, 1000 },
        { "too wide for the height", 2000, 1000, 1240 },
        { "below the limits", 300, 200, 628 },
        { "base size", 1142, 921, 1142 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto requestsBefore = hosted.frame.requests;
        const auto given = hosted.hostResizes (c.askedWidth, c.askedHeight);

        EXPECT_NEAR (given.getWidth(), c.width, 1);
        EXPECT_NEAR (given.getHeight(), given.getWidth() * 921.0 / 1142.0, 1.0);

        // The scale is written once the host's sizes pause (as when a drag of its window ends).
        const auto scale = given.getWidth() / 1142.0;
        EXPECT_TRUE (TestSupport::pumpUntil ([scale] { return std::abs (savedScale() - scale) < 1e-6; }, 20000))
            << "the written scale is " << savedScale();
        EXPECT_EQ (hosted.size(), given);
        EXPECT_EQ (hosted.frame.requests, requestsBefore);
    }

    // Hiding the bottom panel at the host's width: the height of that scale.
    hosted.hostResizes (1000, 806);
    const auto scale = 1000.0f / 1142.0f;
    auto expected = hosted.frame.requests;
    expected.push_back ({ 1000, (int) (scale * 760.0f) });
    ASSERT_TRUE (loadLayout (rig, 0, 1));
    EXPECT_EQ (requestsAfterLoad (hosted, expected.size()), expected);
}

// Ardour embeds the view in a window that is 1 x 1 until it is given its size, and the
// plug-in's window follows it there. A layout the editor takes in that moment asks the host
// for the window's own size, and the stored scale is not the passing one.
TEST (HostedView, AHostsPassingSizeIsNotTakenForTheWindows)
{
    if (! hasDisplay())
        GTEST_SKIP() << "no display";

    PluginSettingState::getSettingsFile().deleteFile();
    HostedRig rig;
    ASSERT_NE (rig.plugin, nullptr) << rig.error;
    HostedView hosted (*rig.plugin);
    ASSERT_TRUE (hosted.attach());
    TestSupport::pumpPastOneShots (600);

    Steinberg::ViewRect passing (0, 0, 1, 1);
    hosted.view->onSize (&passing);

    auto expected = hosted.frame.requests;
    expected.push_back ({ 1142, 1197 });
    ASSERT_TRUE (loadLayout (rig, 1, 0));
    EXPECT_EQ (requestsAfterLoad (hosted, expected.size()), expected);
    EXPECT_EQ (hosted.size(), juce::Rectangle<int> (1142, 1197));
    EXPECT_EQ (savedScale(), -1.0);
}

// The content window follows every layout's size, whether the host hands the size it accepted
// back to onSize (Ardour) or, because the view's getSize already answers the new size, never
// does (Qtractor).
TEST (HostedView, TheContentTakesEveryLayoutsSizeWithOrWithoutOnSize)
{
    if (! hasDisplay())
        GTEST_SKIP() << "no display";

    using OnSize = PluginHost::HostFrame::OnSize;

    for (const auto onSize : { OnSize::always, OnSize::whenSizeDiffers })
    {
        SCOPED_TRACE (onSize == OnSize::always ? "host calls onSize" : "host calls no onSize");
        PluginSettingState::getSettingsFile().deleteFile();   // the editor opens at scale 1
        HostedRig rig;
        ASSERT_NE (rig.plugin, nullptr) << rig.error;
        HostedView hosted (*rig.plugin);
        ASSERT_NE (hosted.view, nullptr);
        hosted.frame.onSize = onSize;
        ASSERT_TRUE (hosted.attach());
        TestSupport::pumpPastOneShots (600);
        EXPECT_EQ (hosted.window->embeddedSize(), std::make_pair (1142, 921));

        struct Case { const char* name; int openSection, bottomHidden, height; };
        const Case cases[] = {
            { "LENGTH open", 1, 0, 1197 },
            { "all closed", 0, 0, 921 },
            { "HOLD open", 2, 0, 1133 },
            { "all closed", 0, 0, 921 },
            { "VELOCITY open", 3, 0, 1197 },
            { "VELOCITY open, bottom panel hidden", 3, 1, 1036 },
            { "all closed again", 0, 0, 921 },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.name);
            const auto count = hosted.frame.requests.size() + 1;
            ASSERT_TRUE (loadLayout (rig, c.openSection, c.bottomHidden));
            EXPECT_EQ (requestsAfterLoad (hosted, count).size(), count);
            EXPECT_EQ (hosted.window->embeddedSize(), std::make_pair (1142, c.height));
        }
    }
}
