/*
 * Tests MidiInputMapping::apply, which reads one block's MIDI and, depending on the model's
 * switches, changes the model's transposition, pattern or track triggers and queues requests that
 * carry the key's value and its sample offset. Each test builds a ScaledModel, whose twelve scale
 * switches are written into a value tree and turned into tables before play() hands a buffer to
 * apply together with the model, the queue and the requested pattern. The last test checks the
 * request queue's bound on its own.
 */
#include "plugin/MidiInputMapping.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace
{
    // Every pair becomes a note-on on channel 1 at its sample offset, all with the same velocity,
    // so a case sets only its keys and offsets.
    juce::MidiBuffer keys (std::initializer_list<std::pair<int, int>> keyAndOffset, int velocity = 100)
    {
        juce::MidiBuffer buffer;

        for (auto [key, offset] : keyAndOffset)
            buffer.addEvent (juce::MidiMessage::noteOn (1, key, (juce::uint8) velocity), offset);

        return buffer;
    }

    // A model whose scale switches are set and whose tables are built and in front.
    struct ScaledModel
    {
        // Each semitone 0 to 11 gets switch 1 if it is listed and 0 otherwise; major turns on 0,
        // 2, 4, 5, 7, 9 and 11.
        explicit ScaledModel (std::vector<int> pitchClassesOn)
        {
            juce::ValueTree scale ("scaletree");

            for (int semitone = 0; semitone < 12; ++semitone)
            {
                const bool on = std::find (pitchClassesOn.begin(), pitchClassesOn.end(), semitone) != pitchClassesOn.end();
                scale.setProperty (ZoStateKeys::scaleSwitchId (semitone), on ? 1 : 0, nullptr);
            }

            model.scaleData.scaleTree = scale;
            // The list is rebuilt from the tree first and swapped in afterwards, so that apply
            // reads tables made from this scale.
            model.scaleData.updateType1ScaleList();
            model.scaleData.swapPendingTables();
        }

        GlobalData model;
        MidiRequestQueue queue;
        // apply writes the chosen pattern here; after keys 27 and 29 it holds 5.
        std::atomic<int> requestedPattern { 0 };

        MidiInputMapping::Outcome play (const juce::MidiBuffer& buffer)
        {
            return MidiInputMapping::apply (buffer, model, queue, requestedPattern);
        }
    };

    const std::vector<int> major { 0, 2, 4, 5, 7, 9, 11 };
    // All twelve pitch classes are on, so every key is in the scale and scale mode counts
    // semitones as classic mode does.
    const std::vector<int> chromatic { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 };
}

TEST (MidiInputMapping, Transposition)
{
    // An expected value of -1 means the key is ignored. Classic mode takes key minus 36 in 36..60:
    // 48 gives 12. Scale mode counts scale degrees from 48 plus the root, which maps to 12: C at
    // 36 is seven degrees below, giving 5, and B at 59 is six above, giving 18. With the root on
    // D, 50 maps to 12. With quantise off, mode 1 acts as classic.
    struct Case { const char* name; std::vector<int> scale; int mode; bool quantize; int root; int key; int expected; };
    const Case cases[] = {
        { "classic lowest",                  major, 0, true, 0, 36, 0 },
        { "classic none",                    major, 0, true, 0, 48, 12 },
        { "classic highest",                 major, 0, true, 0, 60, 24 },
        { "classic below the range",         major, 0, true, 0, 35, -1 },
        { "classic above the range",         major, 0, true, 0, 61, -1 },
        { "scale: C lower octave",           major, 1, true, 0, 36, 5 },
        { "scale: B lower octave",           major, 1, true, 0, 47, 11 },
        { "scale: root is none",             major, 1, true, 0, 48, 12 },
        { "scale: B upper octave",           major, 1, true, 0, 59, 18 },
        { "scale: root two octaves up",      major, 1, true, 0, 60, 19 },
        { "scale: key outside the scale",    major, 1, true, 0, 49, -1 },
        { "scale on D: 38",                  major, 1, true, 2, 38, 5 },
        { "scale on D: 50",                  major, 1, true, 2, 50, 12 },
        { "scale on D: 62",                  major, 1, true, 2, 62, 19 },
        { "scale on D: 36 out of range",     major, 1, true, 2, 36, -1 },
        { "scale needs quantise on",         major, 1, false, 0, 36, 0 },
        { "chromatic scale: like classic",   chromatic, 1, true, 0, 43, 7 },
        { "chromatic scale: top",            chromatic, 1, true, 0, 60, 24 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ScaledModel m (c.scale);
        m.model.midiTransposeOn = true;
        m.model.transposeMode = c.mode;
        m.model.scaleQuantize = c.quantize;
        m.model.scaleRoot = c.root;
        m.model.transpose = 99;     // marks "unchanged"

        m.play (keys ({ { c.key, 7 } }));

        // An ignored key must leave the marker in place and queue nothing.
        if (c.expected < 0)
        {
            EXPECT_EQ (m.model.transpose.load(), 99);
            EXPECT_TRUE (m.queue.isEmpty());
        }
        else
        {
            EXPECT_EQ (m.model.transpose.load(), c.expected);
            MidiRequest r;
            ASSERT_TRUE (m.queue.pop (r));
            EXPECT_EQ (r.value, c.expected);
            EXPECT_EQ (r.offset, 7);
            EXPECT_EQ (r.kind, MidiRequest::transposition);
        }
    }
}

// The note-off, the note-on with velocity 0 and the controller are all ignored. Only key 44 on
// channel 16 acts, giving 44 - 36 = 8 and a single request. With MIDI transposition off, a later
// key changes nothing.
TEST (MidiInputMapping, OnlyNoteOnsWithVelocityAct)
{
    ScaledModel m (chromatic);
    m.model.midiTransposeOn = true;
    m.model.transpose = 12;

    juce::MidiBuffer buffer;
    buffer.addEvent (juce::MidiMessage::noteOff (1, 40), 0);
    buffer.addEvent (juce::MidiMessage::noteOn (1, 41, (juce::uint8) 0), 1);
    buffer.addEvent (juce::MidiMessage::controllerEvent (1, 7, 100), 2);
    buffer.addEvent (juce::MidiMessage::noteOn (16, 44, (juce::uint8) 1), 3);   // any channel

    m.play (buffer);
    EXPECT_EQ (m.model.transpose.load(), 8);
    EXPECT_EQ (m.queue.size(), 1);

    m.model.midiTransposeOn = false;
    m.play (keys ({ { 50, 0 } }));
    EXPECT_EQ (m.model.transpose.load(), 8);
}

TEST (MidiInputMapping, PatternKeys)
{
    ScaledModel m (chromatic);
    m.model.midiPatternOn = true;
    m.model.currentPattern = 0;

    // Two keys in one block: both queued in order; the model's previous pattern is the first.
    const auto outcome = m.play (keys ({ { 27, 3 }, { 29, 9 } }));
    // Pattern keys map to key minus 24: 27 gives 3 and 29 gives 5, and the later key becomes the
    // current pattern.
    EXPECT_TRUE (outcome.patternSwitched);
    EXPECT_EQ (m.model.currentPattern.load(), 5);
    EXPECT_EQ (m.model.previousPattern.load(), 3);
    EXPECT_EQ (m.requestedPattern.load(), 5);
    EXPECT_TRUE (m.model.patternChanged.load());

    MidiRequest r;
    ASSERT_TRUE (m.queue.pop (r));
    EXPECT_EQ (r.value, 27);
    EXPECT_EQ (r.kind, MidiRequest::pattern);
    ASSERT_TRUE (m.queue.pop (r));
    EXPECT_EQ (r.value, 29);
    EXPECT_EQ (r.offset, 9);

    // The playing pattern's key with retrigger on: only the restart flag, and still a request.
    m.model.patternChanged = false;
    m.model.retrigger = true;
    const auto again = m.play (keys ({ { 29, 0 } }));
    EXPECT_FALSE (again.patternSwitched);
    EXPECT_TRUE (m.model.restartFlag.load());
    EXPECT_FALSE (m.model.patternChanged.load());
    EXPECT_EQ (m.queue.size(), 1);

    // With retrigger off it switches to the same pattern again.
    m.model.retrigger = false;
    EXPECT_TRUE (m.play (keys ({ { 29, 0 } })).patternSwitched);
    EXPECT_EQ (m.model.previousPattern.load(), 5);

    // Pattern keys are ignored while pattern selection by MIDI is off.
    m.model.midiPatternOn = false;
    EXPECT_FALSE (m.play (keys ({ { 24, 0 } })).patternSwitched);
    EXPECT_EQ (m.model.currentPattern.load(), 5);

    TestSupport::pumpPastOneShots (30);   // let the model's pattern timer run out
}

TEST (MidiInputMapping, TrackTriggers)
{
    struct Case { int key; int track; };
    // Keys 12, 14, 16 and 17 trigger tracks 0 to 3, and 13, 15 and 18 trigger none. Only advance
    // mode 2 triggers at all, and a trigger stores its offset without queuing a request.
    const Case cases[] = { { 12, 0 }, { 14, 1 }, { 16, 2 }, { 17, 3 }, { 13, -1 }, { 15, -1 }, { 18, -1 } };

    for (int mode : { 0, 1, 2 })
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (mode) + " key " + juce::String (c.key));
            ScaledModel m (chromatic);
            m.model.advanceMode = mode;
            m.play (keys ({ { c.key, 37 } }));

            for (int t = 0; t < 4; ++t)
            {
                const bool expected = mode == 2 && t == c.track;
                EXPECT_EQ (m.model.trackTriggered[t].load(), expected) << t;

                if (expected)
                    EXPECT_EQ (m.model.trackTriggerOffset[t].load(), 37);
            }

            EXPECT_TRUE (m.queue.isEmpty());
        }
}

TEST (MidiInputMapping, FullQueueDropsRequests)
{
    MidiRequestQueue queue;

    // Once the queue is filled to capacity, the next push fails and that request is lost. One pop
    // returns the oldest request, value 0, and frees a slot for a new push.
    for (int i = 0; i < MidiRequestQueue::capacity; ++i)
        ASSERT_TRUE (queue.push ({ i, 1, 0, 0 }));

    EXPECT_FALSE (queue.push ({ 999, 1, 0, 0 }));

    MidiRequest r;
    ASSERT_TRUE (queue.pop (r));
    EXPECT_EQ (r.value, 0);
    EXPECT_TRUE (queue.push ({ 1000, 1, 0, 0 }));
}
