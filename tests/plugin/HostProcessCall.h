#pragma once

#include "plugin/HostedRig.h"

#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

namespace PluginHost
{
    // A parameter's change as a host hands it to a block or takes it from one.
    using ParamChange = std::pair<Steinberg::Vst::ParamID, double>;

    // What a host gives one process call of a VST3 component besides its silent stereo buses.
    struct BlockCall
    {
        std::vector<ParamChange> inputs;   // each one point at the block's start
        bool rolling = false;              // a transport rolling at 120 BPM in 4/4, or none
        Steinberg::int64 position = 0;     // the transport's, in samples
        bool takesOutputChanges = false;   // whether the call gets a list for them
    };

    // One process call, made on an audio thread of its own as a host makes it. Returns the
    // block's output parameter changes, the last point of each parameter, in the order the
    // plug-in added them (none when the call took none).
    std::vector<ParamChange> processBlock (Steinberg::Vst::IAudioProcessor& processor, const HostedRig& rig, const BlockCall& call);

    // A host's side of its blocks: its transport, and the input parameter changes it gathers
    // for the next block (from any thread).
    class HostBlocks
    {
    public:
        // The blocks say that the transport plays, or that it is stopped.
        void roll (bool rolling);

        // A change for the next block.
        void queue (Steinberg::Vst::ParamID id, double value);

        // One block with the changes gathered since the last one; the transport moves on while
        // it rolls. Returns the block's output parameter changes, when the host takes them.
        std::vector<ParamChange> play (Steinberg::Vst::IAudioProcessor& processor, const HostedRig& rig, bool takesOutputChanges);

    private:
        std::mutex lock;
        std::vector<ParamChange> pending;
        std::atomic<bool> rolling { false };
        Steinberg::int64 position = 0;   // the transport's, in samples (the blocks' thread)
    };

    // The instance that a frame of the tests' own drives itself: its component and the
    // component's audio processor, borrowed (the instance holds them; the frame uses them only
    // while the instance lives, though it may outlive it as the controller's handler), the
    // controller the frame took over, the parameters it lists, and the frame's blocks.
    struct DrivenInstance
    {
        // Borrows the instance's component and lists the controller's first `count` parameters
        // (all of them for -1).
        testing::AssertionResult take (HostedRig& rig, Steinberg::Vst::IEditController& controller, int count = -1);

        // One block with the changes queued; its output parameter changes when the host takes them.
        std::vector<ParamChange> block (bool takesOutputChanges) { return blocks.play (*processor, *rig, takesOutputChanges); }

        HostedRig* rig = nullptr;
        Steinberg::Vst::IEditController* controller = nullptr;
        Steinberg::Vst::IComponent* component = nullptr;
        Steinberg::Vst::IAudioProcessor* processor = nullptr;
        std::vector<Steinberg::Vst::ParamID> ids;
        HostBlocks blocks;
    };
}
