#include "plugin/HostHandler.h"
#include "plugin/HostedController.h"
#include "plugin/HostedRig.h"
#include "plugin/HostedView.h"
#include "plugin/PluginSettingState.h"
#include "StateChunk.h"
#include "TestSupport.h"
#include "X11Support.h"

#include <public.sdk/source/common/memorystream.h>

#include <gtest/gtest.h>

#include <vector>

using RestartFlags = std::vector<Steinberg::int32>;

// What a VST3 host hears through its component handler: the plug-in says its state changed
// (setDirty) when a change the musician made alters what the host would save, and only then
// (HostedEditorInput has the edit that tells it).
// It never asks the host to restart for that: some hosts answer any restartComponent, with
// flags or without, by reading the whole state and loading it back, which would empty the
// plug-in's undo history after every edit.
TEST (HostedProjectModified, TheHostsLoadTheEditorOpeningAndAMidiKeyTellNothing)
{
    if (X11Support::countWindows() < 0)
        GTEST_SKIP() << "no display";

    PluginSettingState::getSettingsFile().deleteFile();
    PluginHost::HostHandler host;   // outlives the controller it is given to
    PluginHost::HostedRig rig;
    ASSERT_NE (rig.plugin, nullptr) << rig.error;
    PluginHost::HostedView hosted (*rig.plugin);
    ASSERT_NE (hosted.view, nullptr);
    ASSERT_EQ (hosted.controller.controller->setComponentHandler (&host), Steinberg::kResultTrue);

    // The host opens a project, and then the editor: the first editor of an instance makes the
    // lanes' keys at their defaults.
    rig.setComponentState (rig.componentState());
    TestSupport::pumpMessages (300);
    EXPECT_EQ (host.dirty, 0);

    ASSERT_TRUE (hosted.attach());
    TestSupport::pumpMessages (800);
    rig.block();
    TestSupport::pumpMessages (200);
    EXPECT_EQ (host.dirty, 0);

    // The host's own parameter (MIDI transposition on) is the host's to know of. The key's
    // transposition is played, not edited: the state keeps it, but a project that is only
    // played closes without a question.
    rig.parameter ("A_e")->setValueNotifyingHost (1.0f);
    rig.block();
    TestSupport::pumpMessages (200);
    EXPECT_EQ (host.dirty, 0);

    const auto keptTransposition = [&rig]
    {
        const auto state = juce::parseXML (StateChunk::ownText (rig.componentState()));
        const auto* tree = state != nullptr ? state->getChildByName ("maintree") : nullptr;
        return tree != nullptr ? tree->getIntAttribute ("A_i", -1) : -1;
    };

    juce::MidiBuffer key;
    key.addEvent (juce::MidiMessage::noteOn (1, 41, (juce::uint8) 100), 0);
    rig.block (key);
    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return keptTransposition() == 5; }));
    TestSupport::pumpMessages (300);
    EXPECT_EQ (host.dirty, 0);
    EXPECT_EQ (host.restartFlags(), RestartFlags {});

    // Saving and opening the project again: the project is as the host has it.
    rig.setComponentState (rig.componentState());
    TestSupport::pumpMessages (300);
    EXPECT_EQ (host.dirty, 0);
    EXPECT_EQ (host.restartFlags(), RestartFlags {});
}

// A restart with something to restart still reaches the host, with its flags: a host that opens
// a project gives the component's state to the edit controller too, and the controller asks the
// host to read the parameters' values again.
TEST (HostedProjectModified, TheComponentsStateGivenToTheControllerRestartsTheParameterValues)
{
    PluginHost::HostHandler host;   // outlives the controller it is given to
    PluginHost::HostedRig rig;
    ASSERT_NE (rig.plugin, nullptr) << rig.error;
    PluginHost::HostedController hosted (*rig.plugin);
    ASSERT_NE (hosted.controller, nullptr);
    ASSERT_EQ (hosted.controller->setComponentHandler (&host), Steinberg::kResultTrue);

    auto state = rig.componentState();
    Steinberg::MemoryStream stream (state.getData(), (Steinberg::TSize) state.getSize());
    hosted.controller->setComponentState (&stream);   // its answer is the SDK base class's (not implemented)

    EXPECT_EQ (host.restartFlags(), RestartFlags { Steinberg::Vst::kParamValuesChanged });
    EXPECT_EQ (host.dirty, 0);
}
