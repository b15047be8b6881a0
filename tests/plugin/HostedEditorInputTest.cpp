#include "editor/MainPanel.h"
#include "editor/PluginEditor.h"
#include "engine/ZoStateKeys.h"
#include "lanes/StepPanel.h"
#include "plugin/HostHandler.h"
#include "plugin/HostedRig.h"
#include "plugin/HostedView.h"
#include "plugin/PluginProcessor.h"
#include "StateChunk.h"
#include "TestSupport.h"
#include "X11Input.h"

#include <gtest/gtest.h>

#include <poll.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
    using PluginHost::centreInEditor;
    using PluginHost::letterInEditor;

    juce::Point<int> gateCellInEditor (int step)
    {
        return centreInEditor ([step] (PluginEditor& e) -> juce::Component&
                               { return e.mainPanel->gateSec.rows[0].mbutton->stepButtons[(size_t) step]; });
    }

    // The bundle's editor open in a host's window, the host's component handler given to its
    // edit controller.
    struct EditorInHost
    {
        bool settingsRemoved = PluginSettingState::getSettingsFile().deleteFile();   // the editor opens at scale 1
        PluginHost::HostHandler host;   // outlives the controller it is given to
        PluginHost::HostedRig rig;
        std::unique_ptr<PluginHost::HostedView> hosted;

        // Puts the editor in its window, which lies at the screen's top left.
        testing::AssertionResult open()
        {
            if (rig.plugin == nullptr)
                return testing::AssertionFailure() << rig.error;

            hosted = std::make_unique<PluginHost::HostedView> (*rig.plugin);

            if (hosted->view == nullptr)
                return testing::AssertionFailure() << "no view";

            if (hosted->controller.controller->setComponentHandler (&host) != Steinberg::kResultTrue)
                return testing::AssertionFailure() << "the controller refused the component handler";

            if (! hosted->attach())
                return testing::AssertionFailure() << "the view did not attach";

            TestSupport::pumpPastOneShots (800);
            return testing::AssertionSuccess();
        }
    };

    // Whether the descriptor has something to read, waiting up to `timeoutMs` for it without
    // running the message loop (nothing of the plug-in's reads it meanwhile).
    bool isReadable (int fd, int timeoutMs = 0)
    {
        pollfd p { fd, POLLIN, 0 };
        return ::poll (&p, 1, timeoutMs) == 1 && (p.revents & POLLIN) != 0;
    }
}

// The editor in a host's window, used with the display's own pointer: the pointer resting and
// moving over the cells tells the host nothing; a click that switches a step on tells it once
// that its project has changed, and asks for no restart (a host that reloads the whole state on
// every restart would empty the undo history after each edit).
TEST (HostedEditorInput, AStepClickTellsTheHostOnceAndHoveringNothing)
{
    if (! X11Input::available())
        GTEST_SKIP() << "no display with XTEST";

    const auto step3 = gateCellInEditor (2);
    const auto step6 = gateCellInEditor (5);

    EditorInHost e;
    ASSERT_TRUE (e.open());
    auto& host = e.host;
    auto& rig = e.rig;

    for (const auto p : { step6, step3, step6, step3 })
    {
        ASSERT_TRUE (X11Input::moveTo (p.x, p.y));
        TestSupport::pumpPastOneShots (150);
    }

    TestSupport::pumpPastOneShots (300);
    EXPECT_EQ (host.dirty, 0);

    ASSERT_TRUE (X11Input::clickAt (step3.x, step3.y));
    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return host.dirty > 0; }));
    TestSupport::pumpPastOneShots (300);
    EXPECT_EQ (host.dirty, 1);
    EXPECT_TRUE (host.restartFlags().empty());

    const auto state = juce::parseXML (StateChunk::ownText (rig.componentState()));
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (state->getChildByName ("maintree")->getIntAttribute ("B_A_i12"), 1);

    // The pointer leaves the window: nothing more.
    ASSERT_TRUE (X11Input::moveTo (1500, 1200));
    TestSupport::pumpPastOneShots (300);
    EXPECT_EQ (host.dirty, 1);
}

// A click on a track's letter tells the host of the parameters it changes, in one gesture, and
// of no other: a host that makes an undo entry of each parameter told in a gesture lists one
// entry for one mute, not one for each of the eight mutes and solos.
TEST (HostedEditorInput, ALetterClickTellsTheHostOnlyOfWhatItChanges)
{
    if (! X11Input::available())
        GTEST_SKIP() << "no display with XTEST";

    const auto letterB = letterInEditor (1);

    EditorInHost e;
    ASSERT_TRUE (e.open());
    auto& host = e.host;
    auto& rig = e.rig;

    // The IDs the host knows the eight mutes and solos by (profile indexes 86 to 93).
    std::vector<Steinberg::Vst::ParamID> ids;

    for (int index = 86; index < 94; ++index)
    {
        Steinberg::Vst::ParameterInfo info {};
        ASSERT_EQ (e.hosted->controller.controller->getParameterInfo (index, info), Steinberg::kResultOk);
        ids.push_back (info.id);
    }

    const auto told = [&]
    {
        std::string calls;

        for (const auto& edit : host.edits())
            if (const auto found = std::find (ids.begin(), ids.end(), edit.id); found != ids.end())
                calls += std::string (1, edit.call) + (found - ids.begin() < 4 ? "mute " : "solo ")
                         + char ('A' + (found - ids.begin()) % 4) + ", ";

        return calls;
    };

    ASSERT_EQ (told(), "");
    ASSERT_TRUE (X11Input::clickAt (letterB.x, letterB.y));
    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return ! told().empty(); }));
    TestSupport::pumpPastOneShots (300);
    EXPECT_EQ (told(), "bmute B, pmute B, emute B, ");

    // The plug-in holds the mute it told.
    const auto state = juce::parseXML (StateChunk::ownText (rig.componentState()));
    const auto* params = state != nullptr ? state->getChildByName ("mainparams") : nullptr;
    ASSERT_NE (params, nullptr);
    double muteB = -1.0;

    for (const auto* param : params->getChildIterator())
        if (param->getStringAttribute ("id") == "A_m")
            muteB = param->getDoubleAttribute ("value");

    EXPECT_EQ (muteB, 1.0);
}

// The plug-in reads a click ahead of its own handling of the display: the menu bar's menu is open
// (its keyboard holder asks the X server after its grabs at each tick), and the host, busy with
// the plug-in's other descriptors, calls back for the display's connection only after one of
// those questions has taken the click off it into Xlib's queue. The connection then has nothing
// to read, and the host never calls back for it again by itself; the click is handled all the
// same, at the plug-in's next wake-up: it closes the menu and reaches nothing under it.
TEST (HostedEditorInput, AClickReadAheadBetweenEventsIsStillHandled)
{
    if (! X11Input::available())
        GTEST_SKIP() << "no display with XTEST";

    const auto menuButton = centreInEditor ([] (PluginEditor& e) -> juce::Component& { return e.mainPanel->menuPanel.menuButton; });
    const auto step16 = gateCellInEditor (15);

    PluginSettingState::getSettingsFile().deleteFile();   // the editor opens at scale 1
    PluginHost::HostedRig rig;
    ASSERT_NE (rig.plugin, nullptr) << rig.error;
    PluginHost::HostedView hosted (*rig.plugin);
    ASSERT_NE (hosted.view, nullptr);
    ASSERT_TRUE (hosted.attach());   // the window lies at the screen's top left
    TestSupport::pumpPastOneShots (800);

    auto& frame = hosted.frame;
    const auto display = frame.displayDescriptor();
    ASSERT_GE (display, 0);

    const auto windowsClosed = X11Support::countWindows();
    ASSERT_TRUE (X11Input::clickAt (menuButton.x, menuButton.y));
    ASSERT_TRUE (TestSupport::pumpUntil ([&] { return X11Support::countWindows() > windowsClosed
                                                      && ! X11Support::anotherClientCanGrab(); }));
    TestSupport::pumpPastOneShots (100);

    frame.heldBack = display;
    ASSERT_TRUE (X11Input::pressAndReleaseAt (step16.x, step16.y, 1));
    ASSERT_TRUE (isReadable (display, 20000));   // the click has reached the plug-in's connection
    ASSERT_TRUE (TestSupport::pumpUntil ([&] { return ! isReadable (display); }));
    frame.heldBack = -1;

    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return X11Support::countWindows() == windowsClosed
                                                      && X11Support::anotherClientCanGrab(); }));

    const auto state = juce::parseXML (StateChunk::ownText (rig.componentState()));
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (state->getChildByName ("maintree")->getIntAttribute (ZoStateKeys::stepKey (ZoStateKeys::gateLane, 0, 'i', 15).toString()), 0);
}
