#pragma once

#include "plugin/HostHandler.h"
#include "plugin/HostProcessCall.h"
#include "plugin/HostedRig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace PluginHost
{
    // A host that keeps a plug-in's parameters as Carla 2.5.10 does, through the JUCE hosting it
    // bundles:
    // - a cache of every parameter's value, which its parameter view and its rack show and from
    //   which a nudge there starts. It fills the cache with zeros as it finishes making the
    //   instance (attach);
    // - a change in its parameter view sets the cache, the edit controller (setParamNormalized)
    //   and an input parameter change of the next block; its automation is an input parameter
    //   change of the next block alone;
    // - performEdit sets the cache and hands the value back as an input parameter change of the
    //   next block (beginEdit and endEdit do nothing). It must come on the host's thread: Carla
    //   checks nothing and runs its callbacks on the caller's thread;
    // - a block's output parameter changes go only to the edit controller (setParamNormalized),
    //   later, from a 60 Hz timer on the host's thread (idle), never into the cache;
    // - a restartComponent with kParamValuesChanged, from any thread, is handled on the host's
    //   thread (at once when it comes there, otherwise at the next idle): it reads every
    //   parameter's value from the edit controller into the cache, handing nothing back;
    // - a project opened hands the state to the component, then to the edit controller.
    //
    // Each block runs on an audio thread of its own, with the transport rolling or stopped. In
    // bridge mode the bridge passes each value of its cache on to the main process, which drops a
    // value equal to the one it holds, so the main process shows the same cache: bridge mode
    // differs only by the name the host gives itself.
    //
    // The thread that makes the frame is the host's.
    class CarlaHost : public HostHandler
    {
    public:
        using ParamID = Steinberg::Vst::ParamID;

        CarlaHost() = default;

        // Takes the instance over once it has made it: the controller, connected to the instance's
        // component and given this frame as its component handler before that, becomes the
        // component's own. Lists every parameter and fills the cache with zeros.
        testing::AssertionResult attach (HostedRig& rig, Steinberg::Vst::IEditController& controller);

        // Its parameter view, and its automation, set a parameter to a normalised value.
        void viewSets (ParamID id, double value);
        void automates (ParamID id, double value);

        // Its transport: the blocks say that it plays, or that it is stopped.
        void roll (bool rolling);

        // One block, with the input changes gathered since the last one.
        void block();

        // The host's thread between blocks: the output changes of the blocks so far go to the
        // edit controller, then a restart that came from another thread is handled.
        void idle();

        // Opens a project with this state of the component.
        void load (const juce::MemoryBlock& state);

        // What the view and the rack show of a parameter (-1 for one not listed).
        double shown (ParamID id) const;

        Steinberg::tresult PLUGIN_API performEdit (ParamID id, Steinberg::Vst::ParamValue value) override;
        Steinberg::tresult PLUGIN_API restartComponent (Steinberg::int32 flags) override;

    private:
        // Reads every parameter's value from the edit controller into the cache.
        void readValues();

        const std::thread::id hostThread = std::this_thread::get_id();
        DrivenInstance instance;
        std::atomic<bool> readDue { false };

        mutable std::mutex lock;
        std::map<ParamID, double> cache;
        std::vector<ParamChange> toController;    // the blocks' output changes, for the next idle

        JUCE_DECLARE_NON_COPYABLE (CarlaHost)
    };
}
