/*
 * Renders track patterns to a MIDI file through the pattern panel and reads back the file that the
 * panel's tile drags. The tests check the header, the tempo event, note onsets, swing and empty
 * renders. RenderRig builds one editor and processor per test. renderAndDrag drives the panel in
 * the order a user would: bar size, Generate, both export timers fired by hand, then a press on
 * the tile while drags are captured. The last test runs two identical processors block by block
 * and shows that a render in one leaves its live MIDI output equal to the other's.
 */
#include "editor/EditorRig.h"
#include "plugin/TestPlayHead.h"
#include "widgets/MidiFileCheck.h"
#include "widgets/WidgetTestSupport.h"
#include "widgets/ZoFileDrag.h"
#include "TestSupport.h"

using EditorTestSupport::EditorRig;

namespace
{
    // An editor on a processor prepared at 48 kHz in blocks of 512, at 120 BPM, with every
    // gate of track A on: Generate, the two timers, and a press on the tile, whose drag is
    // recorded.
    struct RenderRig
    {
        RenderRig()
        {
            // The editor is settled first, then the processor is prepared at the sample rate and
            // block size every test here assumes. hostBpm is written straight into the shared
            // global data rather than coming from a play head.
            rig.settle();
            rig.processor.prepareToPlay (48000.0, 512);
            rig.processor.globalData.hostBpm = 120.0;
            setGates (0, true);
        }

        void setGates (int track, bool on)
        {
            // Writes sixteen properties per track, one per step, named from the track letter and
            // the step number plus 10. For track 0, step 0 gives "B_A_i10" and step 15 gives
            // "B_A_i25"; on stores 1 and off stores 0.
            for (int s = 0; s < 16; ++s)
                rig.processor.mainTree.setProperty ("B_" + juce::String::charToString ((juce::juce_wchar) ('A' + track))
                                                        + "_i" + juce::String (s + 10), on ? 1 : 0, nullptr);
        }

        PatternPanel& panel() { return rig.panel().bottomPanel.patternPanel; }

        // The file the tile drags after a render of 2^barSize bars; empty if no drag started.
        MidiFileCheck::Contents renderAndDrag (int barSize)
        {
            // barSize is an exponent of two: 0 renders 1 bar, 2 renders 4, 4 renders 16 and 7
            // renders 128, each bar of sixteen steps.
            panel().barSizeSlider.setValue (barSize);
            panel().generate();
            // Both export timer callbacks are called directly, poll first, so the test never waits
            // on real timers before the tile is pressed.
            panel().timerCallback (PatternPanel::exportPollTimer);
            panel().timerCallback (PatternPanel::exportEnableTimer);

            // The capture must exist before mouseDown so that the drag the press starts is
            // recorded. Exactly one drag is expected, and the first file it names is read back.
            ZoFileDrag::ScopedCapture drags;
            auto& tile = panel().midiFileItem;
            tile.mouseDown (WidgetTestSupport::mouseAt (tile));

            if (drags.started.size() != 1)
                return {};

            return MidiFileCheck::read (juce::File (drags.started[0][0]));
        }

        EditorRig rig;
    };
}

TEST (PatternRender, OneBarOfSixteenthsAllGatesOn)
{
    RenderRig r;
    const auto file = r.renderAndDrag (0);
    ASSERT_TRUE (file.readOk);
    // Format 1 with a single track at 960 ticks per quarter note, so a sixteenth is 240 ticks and
    // a bar of sixteen steps is 3840.
    EXPECT_EQ (file.format, 1);
    EXPECT_EQ (file.numTracks, 1);
    EXPECT_EQ (file.timeFormat, 960);

    // The tempo event FF 51 03 07 A1 20 (500000 microseconds) first, then the track name.
    const auto& track = file.track;
    ASSERT_GE (track.getNumEvents(), 3);
    const auto& tempo = track.getEventPointer (0)->message;
    const juce::uint8 tempoBytes[] = { 0xff, 0x51, 0x03, 0x07, 0xa1, 0x20 };
    ASSERT_EQ (tempo.getRawDataSize(), 6);
    EXPECT_EQ (std::memcmp (tempo.getRawData(), tempoBytes, 6), 0);
    EXPECT_EQ (tempo.getTimeStamp(), 0.0);
    EXPECT_EQ (track.getEventPointer (1)->message.getTextFromTextMetaEvent(), "Pattern Data");

    // 16 notes, 240 ticks apart (the file rounds to whole ticks).
    const auto onsets = MidiFileCheck::noteOnTimes (track);
    ASSERT_EQ (onsets.size(), 16u);

    // Onset i is expected at 240 × i ticks: 0, 240, ... 3600, the last one a sixteenth before the
    // bar line at 3840.
    for (size_t i = 0; i < onsets.size(); ++i)
        EXPECT_NEAR (onsets[i], 240.0 * (double) i, 1.0) << i;
}

TEST (PatternRender, HundredAndTwentyEightBarsAtBarSizeSeven)
{
    RenderRig r;
    const auto file = r.renderAndDrag (7);
    ASSERT_TRUE (file.readOk);

    const auto onsets = MidiFileCheck::noteOnTimes (file.track);
    // 128 bars of 16 steps give 2048 notes. The last starts at 128 × 3840 − 240 = 491280 ticks,
    // and the track must end before the bar line at 491520.
    ASSERT_EQ (onsets.size(), 128u * 16u);
    EXPECT_NEAR (onsets.back(), 128.0 * 3840.0 - 240.0, 1.0);
    EXPECT_LT (file.track.getEndTime(), 128.0 * 3840.0);
}

TEST (PatternRender, SwingAmountsOfTheRender)
{
    struct Case { float swing; float ratio; };
    // Each case pairs a swing value, set through parameter index 1, with the ratio the generator's
    // swinger must hold after the render.
    const Case cases[] = { { 0.0f, 1.0f }, { 1.0f, 1.49f }, { -1.0f, 0.51f }, { 0.5f, 1.1225f } };

    RenderRig r;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.swing);
        r.rig.processor.setValueToValueTree (1, c.swing);
        const auto file = r.renderAndDrag (0);
        EXPECT_NEAR (r.rig.processor.midiFileGenerator.swinger.ratio, c.ratio, 1.0e-5f);

        // The first step of each pair lasts `ratio` sixteenths.
        const auto onsets = MidiFileCheck::noteOnTimes (file.track);
        ASSERT_EQ (onsets.size(), 16u);
        // With ratio 1.49 the first gap is about 357.6 ticks, yet the third onset still lands 480
        // ticks after the first. The pair's total length is unchanged.
        EXPECT_NEAR (onsets[1] - onsets[0], 240.0 * c.ratio, 2.0);
        EXPECT_NEAR (onsets[2] - onsets[0], 480.0, 2.0);
    }
}

TEST (PatternRender, NothingPlayedDragsAnEmptyTrack)
{
    RenderRig r;
    r.setGates (0, false);
    const auto file = r.renderAndDrag (2);

    // With every gate off the rendered sequence is empty. The tile still stays enabled and drags a
    // file holding only a track name and the end-of-track event.
    EXPECT_EQ (r.rig.processor.renderedSequence.getNumEvents(), 0);
    EXPECT_TRUE (r.panel().midiFileItem.isEnabled());
    ASSERT_TRUE (file.readOk);
    ASSERT_EQ (file.track.getNumEvents(), 2);
    EXPECT_TRUE (file.track.getEventPointer (0)->message.isTrackNameEvent());
    EXPECT_TRUE (file.track.getEventPointer (1)->message.isEndOfTrackMetaEvent());
}

TEST (PatternRender, HostWithoutTempoRendersAtTenBeatsPerMinute)
{
    RenderRig r;
    r.rig.processor.globalData.hostBpm = 0.0;
    const auto file = r.renderAndDrag (0);
    ASSERT_TRUE (file.readOk);

    // A host BPM of 0 falls back to 10 BPM, which is 60 / 10 = 6 seconds per quarter note; the
    // sixteen notes are still written.
    EXPECT_NEAR (file.track.getEventPointer (0)->message.getTempoSecondsPerQuarterNote(), 6.0, 1.0e-9);
    EXPECT_EQ (MidiFileCheck::noteOnTimes (file.track).size(), 16u);
}

TEST (PatternRender, RenderDuringPlaybackLeavesTheLiveOutputAlone)
{
    // Two identical instances play the same blocks; one renders 16 bars halfway through, with
    // a track trigger waiting for its real-time engine.
    constexpr int blocks = 300, renderAt = 150, blockSize = 512;
    // 300 blocks of 512 samples at 48 kHz is 3.2 seconds of playback. The render happens before
    // block 150 is processed.
    RenderRig quiet, rendering;
    PluginHost::TestPlayHead headA, headB;
    quiet.rig.processor.setPlayHead (&headA);
    rendering.rig.processor.setPlayHead (&headB);

    for (auto* r : { &quiet, &rendering })
    {
        // Both rigs get the same gates on track 1, swing 0.4 and a 16-bar size, so any difference
        // in output can only come from the render.
        r->setGates (1, true);
        r->rig.processor.setValueToValueTree (1, 0.4f);
        r->panel().barSizeSlider.setValue (4);
    }

    juce::AudioBuffer<float> audio (2, blockSize);
    auto outputsDiffer = 0, liveEvents = 0;

    for (int b = 0; b < blocks; ++b)
    {
        if (b == renderAt)
        {
            // The render must leave the real-time engine's step length, gate parity and the
            // pending trigger on track 2 exactly as they were. The trigger is cleared by hand
            // afterwards so both rigs carry the same state.
            const auto samplesPerStep = rendering.rig.processor.globalData.samplesPerStep.load();
            const auto parity = rendering.rig.processor.globalData.gateStepOdd.load();
            rendering.rig.processor.globalData.trackTriggered[2] = true;

            rendering.panel().generate();

            EXPECT_EQ (rendering.rig.processor.globalData.samplesPerStep.load(), samplesPerStep);
            EXPECT_EQ (rendering.rig.processor.globalData.gateStepOdd.load(), parity);
            EXPECT_TRUE (rendering.rig.processor.globalData.trackTriggered[2].load());
            // More than 100 events shows that the 16-bar render really ran.
            EXPECT_GT (rendering.rig.processor.renderedSequence.getNumEvents(), 100);
            rendering.rig.processor.globalData.trackTriggered[2] = false;
        }

        juce::MidiBuffer outA, outB;
        quiet.rig.processor.processBlock (audio, outA);
        rendering.rig.processor.processBlock (audio, outB);
        // Both play heads advance by one block after each call, keeping the two hosts on the same
        // timeline.
        headA.advance (blockSize, 48000.0);
        headB.advance (blockSize, 48000.0);

        // Each block's events become (sample position, bytes) pairs so the two outputs compare as
        // whole vectors. A block with any mismatch counts once.
        std::vector<std::pair<int, juce::MemoryBlock>> a, b2;

        for (const auto m : outA)
            a.emplace_back (m.samplePosition, juce::MemoryBlock (m.data, (size_t) m.numBytes));

        for (const auto m : outB)
            b2.emplace_back (m.samplePosition, juce::MemoryBlock (m.data, (size_t) m.numBytes));

        outputsDiffer += a != b2 ? 1 : 0;
        liveEvents += (int) a.size();
    }

    EXPECT_EQ (outputsDiffer, 0);
    // At least 41 live events shows the instances actually played, so equal outputs are not
    // trivially equal.
    EXPECT_GT (liveEvents, 40);
    // The play heads are locals declared after the rigs and are destroyed before them, so the
    // processors are detached from them here.
    quiet.rig.processor.setPlayHead (nullptr);
    rendering.rig.processor.setPlayHead (nullptr);
}
