#include "engine/ZoStateKeys.h"
#include "plugin/AutomationLane.h"
#include "plugin/HostProcessCall.h"
#include "plugin/HostedController.h"
#include "plugin/HostedRig.h"
#include "plugin/PluginProcessor.h"
#include "plugin/ProcessorOneShots.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace
{
    using namespace Steinberg;
    using PluginHost::AutomationLane;

    constexpr double sampleRate = 48000.0;
    constexpr int64 samplesPerStep = 6000;   // 1/16 at 120 BPM

    // How far a note-on may lie from its step's sample: the step clock runs in single
    // precision and comes a few samples late some seconds into the song.
    constexpr int64 timingSlack = 8;

    Vst::ParamID idOf (const char* name) { return (Vst::ParamID) PluginHost::vst3Id (name).getLargeIntValue(); }

    // A project in which every step of B's gate lane is on and no other track's (every note is
    // B's), with the given plain values of parameters.
    juce::MemoryBlock projectOfB (const std::vector<std::pair<const char*, float>>& plain)
    {
        PluginProcessor source;
        ProcessorOneShots::passConstruction (source);

        for (int track = 0; track < 4; ++track)
            for (int step = 0; step < ZoStateKeys::numSteps; ++step)
                source.mainTree.setProperty (ZoStateKeys::stepKey (ZoStateKeys::gateLane, track, 'i', step), track == 1 ? 1 : 0, nullptr);

        // As a saved project holds them: no interlock runs.
        source.interlockGuard = true;

        for (const auto& [id, value] : plain)
            source.setValueToValueTree (source.paramIdList.indexOf (id), value);

        juce::MemoryBlock chunk;
        source.getStateInformation (chunk);
        return chunk;
    }

    // Note-ons as steps: "40" for step 40 at the first note's pitch, "41+12" an octave above it.
    std::string describe (const std::vector<std::pair<int64, int>>& steps)
    {
        std::string text;

        for (const auto& [step, semitones] : steps)
            text += " " + std::to_string (step) + (semitones > 0 ? "+" : "") + (semitones != 0 ? std::to_string (semitones) : "");

        return steps.empty() ? " none" : text;
    }
}

// Ardour plays automation to a VST3 plug-in without cutting its blocks at the points: in each
// block, every automated parameter comes as its value at the block's start, each point inside
// the block at its offset, and its value at the block's last sample. Every step of B's full
// gate lane (one every 6000 samples) plays with the values that the lanes hold at that step's
// sample, whatever the block size: a point just after a step inside the step's block leaves
// that step as it was and shapes the next; a point just before a step shapes that step.
//
// Each row moves one lane at points around B's step `step`, all inside the step's block. The
// transport starts three steps or more before the step, on a step that begins a block (the
// run's first note may come some samples late), and the steps from two before the row's step
// to two after it are checked: which of them sound, each within a few samples of its own
// sample, and their pitches. A block of 8192 holds two steps at times (steps 41 and 42 share
// one): both play. B's mute lane is automated in every row; in an octave row it holds B
// unmuted all along.
TEST (HostedAutomationPoints, EachStepPlaysWhatTheLanesHoldAtItsSample)
{
    enum class Lane { muteB, octave };

    struct Row
    {
        const char* name;
        int blockSize;
        Lane lane;
        int64 step;                                   // B's step (its sample is step x 6000)
        float from;                                   // the lane's plain value before its points
        std::vector<std::pair<int64, float>> points;  // (samples from the step's sample, plain value)
    };

    // Step 40 is at 5.000 s: at offset 0 of its block of 64, 128 of 256, 384 of 1024 and 2432
    // of 4096 and 8192. Step 41 is at offset 48 of its block of 64 and 240 of the others. "A few
    // samples" are 16, more than the step clock runs late.
    const Row rows[] = {
        { "unmuted a few samples after the step",        64,   Lane::muteB, 40, 1, { { 16, 0 } } },
        { "unmuted a few samples after the step",        256,  Lane::muteB, 40, 1, { { 16, 0 } } },
        { "unmuted a few samples after the step",        1024, Lane::muteB, 40, 1, { { 16, 0 } } },
        { "unmuted 6 ms after the step",                 1024, Lane::muteB, 40, 1, { { 288, 0 } } },
        { "unmuted 10 ms after the step",                1024, Lane::muteB, 40, 1, { { 480, 0 } } },
        { "unmuted at the block's last sample",          1024, Lane::muteB, 40, 1, { { 639, 0 } } },
        { "unmuted 10 ms after the step",                4096, Lane::muteB, 40, 1, { { 480, 0 } } },
        { "unmuted 6 ms after the step",                 8192, Lane::muteB, 40, 1, { { 288, 0 } } },
        { "unmuted 100 ms after the step",               8192, Lane::muteB, 40, 1, { { 4800, 0 } } },
        { "unmuted a few samples before the step",       64,   Lane::muteB, 41, 1, { { -16, 0 } } },
        { "unmuted a few samples before the step",       1024, Lane::muteB, 41, 1, { { -16, 0 } } },
        { "unmuted 2 ms before the step",                4096, Lane::muteB, 40, 1, { { -96, 0 } } },
        { "unmuted 50 ms before the step",               8192, Lane::muteB, 40, 1, { { -2400, 0 } } },
        { "muted a few samples after the step",          64,   Lane::muteB, 40, 0, { { 16, 1 } } },
        { "muted 7 ms after the step",                   1024, Lane::muteB, 40, 0, { { 336, 1 } } },
        { "muted 7 ms after the step",                   4096, Lane::muteB, 40, 0, { { 336, 1 } } },
        { "muted 100 ms after the step",                 8192, Lane::muteB, 40, 0, { { 4800, 1 } } },
        { "muted a few samples before the step",         256,  Lane::muteB, 41, 0, { { -16, 1 } } },
        { "muted 2 ms before the step",                  4096, Lane::muteB, 40, 0, { { -96, 1 } } },
        { "muted 50 ms before the step",                 8192, Lane::muteB, 40, 0, { { -2400, 1 } } },
        { "muted only from 2 ms before to 2 ms after",   4096, Lane::muteB, 40, 0, { { -96, 1 }, { 96, 0 } } },
        { "unmuted only from 2 ms before to 2 ms after", 4096, Lane::muteB, 40, 1, { { -96, 0 }, { 96, 1 } } },
        { "an octave up a few samples after the step",   256,  Lane::octave, 40, 2, { { 16, 3 } } },
        { "an octave up 7 ms after the step",            1024, Lane::octave, 40, 2, { { 336, 3 } } },
        { "an octave down 100 ms after the step",        8192, Lane::octave, 40, 2, { { 4800, 1 } } },
        { "an octave up a few samples before the step",  1024, Lane::octave, 41, 2, { { -16, 3 } } },
    };

    // The projects the rows open, made once: one for each lane and first value.
    std::map<std::pair<Lane, float>, juce::MemoryBlock> projects;

    for (const auto& row : rows)
        if (projects.count ({ row.lane, row.from }) == 0)
            projects[{ row.lane, row.from }] = projectOfB ({ { row.lane == Lane::muteB ? "A_m" : "A_c", row.from } });

    const auto check = [&projects] (const Row& row)
    {
        const auto stepSample = row.step * samplesPerStep;
        const auto blockStart = stepSample - stepSample % row.blockSize;

        // The lanes (the octave normalized: a plain 0 to 4), their points inside the step's block.
        const bool mutes = row.lane == Lane::muteB;
        const auto normalized = [mutes] (float plain) { return mutes ? (double) plain : plain / 4.0; };
        AutomationLane moved { idOf (mutes ? "A_m" : "A_c"), normalized (row.from), {} };

        for (const auto& [after, value] : row.points)
        {
            ASSERT_EQ (stepSample + after - (stepSample + after) % row.blockSize, blockStart) << "a point outside the step's block";
            moved.changes.emplace_back (stepSample + after, normalized (value));
        }

        const std::vector<AutomationLane> lanes = mutes ? std::vector<AutomationLane> { moved }
                                                        : std::vector<AutomationLane> { { idOf ("A_m"), 0.0, {} }, moved };
        const auto& muteLane = lanes.front();

        PluginHost::HostedRig rig (sampleRate, row.blockSize);
        ASSERT_NE (rig.plugin, nullptr) << rig.error;

        // The project opens with the lanes' first values (which also ends the interlock's guard
        // of the plug-in's first seconds).
        rig.setComponentState (projects.at ({ row.lane, row.from }));

        auto* component = PluginHost::componentOf (*rig.plugin);
        Vst::IAudioProcessor* processor = nullptr;
        ASSERT_NE (component, nullptr);
        ASSERT_EQ (component->queryInterface (Vst::IAudioProcessor_iid, (void**) &processor), kResultOk);
        processor->release();

        // The steps checked, and the samples around them.
        const auto firstChecked = row.step - 2, lastChecked = row.step + 2;
        const auto windowStart = firstChecked * samplesPerStep - samplesPerStep / 2;
        const auto windowEnd = lastChecked * samplesPerStep + samplesPerStep / 2;

        const auto stepAndBlock = std::lcm ((int64) row.blockSize, samplesPerStep);
        const auto first = std::max<int64> (0, (stepSample - 3 * samplesPerStep) / stepAndBlock * stepAndBlock);

        std::vector<std::pair<int64, int>> noteOns;   // (sample, pitch) in the window

        for (auto position = first; position < windowEnd; position += row.blockSize)
        {
            PluginHost::BlockCall call;
            call.rolling = true;
            call.position = position;

            for (const auto& lane : lanes)
                lane.addPoints (call.points, position, row.blockSize);

            for (const auto& note : PluginHost::playBlock (*processor, rig, call).notes)
                if (const auto at = position + note.offset; note.on && at >= windowStart && at < windowEnd)
                    noteOns.emplace_back (at, note.pitch);
        }

        // What the lanes ask for: the steps that B's mute lane leaves unmuted at their samples,
        // an octave (12 semitones) higher for each octave that the moved lane holds there above
        // its first value.
        std::vector<std::pair<int64, int>> expected, played;

        for (auto step = firstChecked; step <= lastChecked; ++step)
        {
            const auto at = step * samplesPerStep;

            if (muteLane.at (at) < 0.5)
                expected.emplace_back (step, mutes ? 0 : 12 * (int) std::lround (4.0 * (moved.at (at) - moved.start)));
        }

        // Pitches from the window's first note-on: an octave row plays the first step checked
        // with the lane's first value.
        const int firstPitch = noteOns.empty() ? 0 : noteOns.front().second;

        for (const auto& [sample, pitch] : noteOns)
        {
            const auto step = (sample + samplesPerStep / 2) / samplesPerStep;
            EXPECT_LE (std::abs (sample - step * samplesPerStep), timingSlack) << "a note-on at " << sample << ", off step " << step;
            played.emplace_back (step, pitch - firstPitch);
        }

        EXPECT_EQ (describe (played), describe (expected)) << "the steps played, and what the lanes ask for";
    };

    for (const auto& row : rows)
    {
        const auto stepSample = row.step * samplesPerStep;
        std::string offsets;

        for (const auto& [after, value] : row.points)
            offsets += " " + std::to_string ((stepSample + after) % row.blockSize);

        SCOPED_TRACE (std::string (row.name) + ", blocks of " + std::to_string (row.blockSize) + ": step " + std::to_string (row.step)
                      + " at offset " + std::to_string (stepSample % row.blockSize) + " of its block, the points at" + offsets);
        check (row);
    }
}
