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

    // A point of a parameter's changes inside a block, at its sample offset: a host that plays
    // automation without cutting its blocks at the points (Ardour) hands several of them for
    // one parameter in one block.
    struct ParamPoint
    {
        Steinberg::Vst::ParamID id;
        Steinberg::int32 offset;
        double value;
    };

    // A note-on or note-off that the plug-in sent from a block.
    struct NoteEvent
    {
        bool on;
        Steinberg::int32 offset;   // the sample within the block
        Steinberg::int16 pitch;
        float velocity;            // 0 to 1
    };

    // What a host gives one process call of a VST3 component besides its silent stereo buses.
    // Its input changes hold a queue for each of `inputs`, then one for each parameter of
    // `points`, in the order in which the parameters first come there, with the parameter's
    // points in the order given: they must not go back in time (as VST3 asks of a host).
    struct BlockCall
    {
        std::vector<ParamChange> inputs;   // each one point at the block's start
        std::vector<ParamPoint> points;    // each one point at its offset
        bool rolling = false;              // a transport rolling at 120 BPM in 4/4, or none
        Steinberg::int64 position = 0;     // the transport's, in samples
        Steinberg::int32 numSamples = 0;   // the block's length; 0 for the rig's block size, which
                                           // no block may exceed (the size given in prepare)
        bool takesOutputChanges = false;   // whether the call gets a list for them
    };

    // What one process call gave back.
    struct BlockOutput
    {
        // The block's output parameter changes, the last point of each parameter, in the order
        // the plug-in added them (none when the call took none).
        std::vector<ParamChange> changes;

        // The block's note-ons and note-offs in the order the plug-in sent them (every call
        // gets a list for its output events, as a host with a MIDI track after the plug-in
        // gives it).
        std::vector<NoteEvent> notes;
    };

    // One process call, made on an audio thread of its own as a host makes it. A call that
    // breaks the rules above is not made: the test fails, and nothing comes back.
    BlockOutput playBlock (Steinberg::Vst::IAudioProcessor& processor, const HostedRig& rig, const BlockCall& call);

    // The same call; its output parameter changes.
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
