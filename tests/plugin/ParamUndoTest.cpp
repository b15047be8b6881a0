#include "plugin/InterlockedTracks.h"
#include "plugin/PlayingProcessor.h"
#include "StateChunk.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

// The editor's gestures on host parameters are undo steps of their own, each closed at once;
// what the host, MIDI input and the interlock change never enters the history.
namespace
{
    const char* const mutesAndSolos[] = { "A_l", "A_m", "A_n", "A_o", "A_p", "A_q", "A_r", "A_s" };

    struct Session : PlayingProcessor
    {
        Session()
        {
            for (int laneType = 0; laneType < 5; ++laneType)
                p.recallSnapState ({}, laneType);

            // Past the start-up guard: the interlock answers changes from here on.
            p.interlockGuard = false;
            p.undoManager.clearUndoHistory();
        }

        juce::RangedAudioParameter& param (const char* id) { return *p.valueTreeState.getParameter (id); }

        float value (const char* id) { return param (id).convertFrom0to1 (param (id).getValue()); }

        // As a control of the editor sets a parameter: inside a gesture.
        void gesture (const char* id, float plain)
        {
            auto& parameter = param (id);
            parameter.beginChangeGesture();
            parameter.setValueNotifyingHost (parameter.convertTo0to1 (plain));
            parameter.endChangeGesture();
        }

        // As the host's automation, its own parameter window or the interlock set it.
        void host (const char* id, float plain) { param (id).setValueNotifyingHost (param (id).convertTo0to1 (plain)); }

        // The parameter state copies values into its tree on a timer of its own.
        void mirror() { p.valueTreeState.copyState(); }

        // Track A's gate at a step of the pattern shown.
        int gate (int step) { return p.globalData.gateRows[0].stepValues[p.patternShownInMainTree()][step].load(); }

        std::vector<int> tracks()
        {
            std::vector<int> values;

            for (const auto* id : mutesAndSolos)
                values.push_back ((int) value (id));

            return values;
        }

        // The interlock's ticks, enough for it to write an outcome while no block runs.
        void interlockTicks()
        {
            for (int i = 0; i < 3; ++i)
                p.timerCallback (PluginProcessor::interlockWriteTimer);
        }

        void undo() { p.undoOrRedo (false); }
        void redo() { p.undoOrRedo (true); }

        // As a plain click on a track's letter: one edit, the track's mute toggled as it plays
        // and every solo off.
        void letter (int track)
        {
            MuteSoloInterlock::Step values;
            values[(size_t) track] = p.settledValue (param (mutesAndSolos[track]).getParameterIndex()) < 0.5f;

            for (int t = 0; t < 4; ++t)
                values[(size_t) (4 + t)] = false;

            p.editMutesAndSolos (values);
        }

        // Until the interlock has nothing left to do: its guard drops (running the change kept,
        // if any), a block and its ticks write the outcome, twice.
        void settle()
        {
            for (int i = 0; i < 2; ++i)
            {
                p.timerCallback (PluginProcessor::interlockGuardTimer);
                block();
                interlockTicks();
            }
        }

        // The eight values in the state the host would save.
        std::vector<int> saved()
        {
            juce::MemoryBlock chunk;
            p.getStateInformation (chunk);
            const auto state = juce::parseXML (juce::String (StateChunk::textOf (chunk)));
            std::vector<int> values (std::size (mutesAndSolos), -1);

            if (const auto* params = state != nullptr ? state->getChildByName ("mainparams") : nullptr)
                for (const auto* param : params->getChildIterator())
                    for (size_t i = 0; i < values.size(); ++i)
                        if (param->getStringAttribute ("id") == mutesAndSolos[i])
                            values[i] = (int) std::lround (param->getDoubleAttribute ("value", -1.0));

            return values;
        }

        // The mutes the model plays.
        std::vector<int> modelMutes()
        {
            std::vector<int> mutes;

            for (const auto& muted : p.globalData.trackMuted)
                mutes.push_back (muted.load() ? 1 : 0);

            return mutes;
        }
    };

    // What the host hears, per parameter index: gesture begins, value changes, gesture ends.
    struct HostEdits : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { ++changes[index]; }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { ++begins[index]; }
        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { ++ends[index]; }

        std::map<int, int> begins, changes, ends;
    };
}

// A Retrig click, a step click and a Swing drag, one right after the other with no timer in
// between: three steps, each undone and redone on its own, latest first.
TEST (ParamUndo, EachGestureIsAStepOfItsOwnClosedAtOnce)
{
    Session s;

    s.gesture ("A_t", 1.0f);              // Retrig on
    s.edit ("B_A_i12", 1.0);              // step 3 of track A's gate
    s.gesture ("A_b", 0.8f);              // Swing

    struct State { float retrig; int gate; float swing; };
    const auto is = [&s] (State expected) -> testing::AssertionResult
    {
        const State now { s.value ("A_t"), s.gate (2), s.value ("A_b") };

        if (now.retrig == expected.retrig && now.gate == expected.gate && std::abs (now.swing - expected.swing) < 1e-4f)
            return testing::AssertionSuccess();

        return testing::AssertionFailure() << "Retrig " << now.retrig << ", gate " << now.gate << ", Swing " << now.swing;
    };

    const float swing = s.param ("A_b").convertFrom0to1 (s.param ("A_b").getDefaultValue());
    const State steps[] = { { 0.0f, 0, swing }, { 1.0f, 0, swing }, { 1.0f, 1, swing }, { 1.0f, 1, 0.8f } };

    ASSERT_TRUE (is (steps[3]));

    for (int i = 2; i >= 0; --i)
    {
        ASSERT_TRUE (s.p.undoManager.canUndo()) << i;
        s.undo();
        EXPECT_TRUE (is (steps[i])) << "after undo to " << i;
    }

    EXPECT_FALSE (s.p.undoManager.canUndo());

    for (int i = 1; i <= 3; ++i)
    {
        ASSERT_TRUE (s.p.undoManager.canRedo()) << i;
        s.redo();
        EXPECT_TRUE (is (steps[i])) << "after redo to " << i;
    }

    EXPECT_FALSE (s.p.undoManager.canRedo());
}

// A drag is one step with the value from before it; a gesture that changes nothing is none.
TEST (ParamUndo, ADragIsOneStepAndAGestureThatChangesNothingIsNone)
{
    Session s;
    auto& swing = s.param ("A_b");
    const float start = s.value ("A_b");

    swing.beginChangeGesture();

    for (const float v : { 0.6f, 0.7f, 0.8f })
        swing.setValueNotifyingHost (swing.convertTo0to1 (v));

    swing.endChangeGesture();

    s.undo();
    EXPECT_FLOAT_EQ (s.value ("A_b"), start);
    EXPECT_FALSE (s.p.undoManager.canUndo());

    s.p.undoManager.clearUndoHistory();
    swing.beginChangeGesture();
    swing.endChangeGesture();
    s.gesture ("A_t", s.value ("A_t"));
    EXPECT_FALSE (s.p.undoManager.canUndo());
}

// One gesture that sets a step on and off again and drags Swing: its keys change nothing, and
// the gesture is one step, Swing's. The next Undo takes back the edit before it.
TEST (ParamUndo, AGestureWhoseKeysChangeNothingIsItsParametersStep)
{
    Session s;
    const float swing = s.value ("A_b");
    s.edit ("B_A_i12", 1.0);
    s.p.timerCallback (PluginProcessor::transactionTimer);

    {
        const ZoUndoManager::GestureHold hold (s.p.undoManager);
        s.edit ("B_A_i13", 1.0);
        s.edit ("B_A_i13", 0.0);
        s.gesture ("A_b", 0.8f);
    }

    s.undo();
    EXPECT_FLOAT_EQ (s.value ("A_b"), swing);
    EXPECT_EQ (s.gate (2), 1);

    s.undo();
    EXPECT_EQ (s.gate (2), 0);
    EXPECT_FALSE (s.p.undoManager.canUndo());
}

// Whoever else changes a parameter leaves the history alone: an Undo after it takes back the
// user's edit only, and a Redo survives it.
TEST (ParamUndo, ChangesWithoutAGestureEnterNoHistory)
{
    struct Case
    {
        const char* name;
        std::function<void (Session&)> change;
        std::function<bool (Session&)> stands;
    };

    const Case cases[] = {
        { "the host's automation", [] (Session& s) { s.host ("A_b", 0.9f); s.mirror(); },
          [] (Session& s) { return std::abs (s.value ("A_b") - 0.9f) < 1e-4f; } },
        { "the interlock's outcome", [] (Session& s) { s.host ("A_q", 1.0f); s.interlockTicks(); s.mirror(); },
          [] (Session& s) { return s.tracks() == std::vector<int> { 1, 0, 1, 1, 0, 1, 0, 0 }; } },
        { "a MIDI pattern key", [] (Session& s)
          {
              s.key (24 + 1);
              TestSupport::pumpUntil ([&s] { return s.p.patternShownInMainTree() == 1; });
          },
          [] (Session& s) { return s.p.patternShownInMainTree() == 1; } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Session s;
        s.p.mainTree.setProperty ("Y_b", 1, nullptr);   // MIDI pattern keys on

        c.change (s);
        ASSERT_TRUE (c.stands (s));
        EXPECT_FALSE (s.p.undoManager.canUndo());

        s.edit ("B_A_i12", 1.0);
        s.p.timerCallback (PluginProcessor::transactionTimer);
        s.undo();

        EXPECT_EQ (s.gate (2), 0);
        EXPECT_TRUE (c.stands (s));
        EXPECT_FALSE (s.p.undoManager.canUndo());

        // After an Undo, the same change again: the Redo is still there.
        c.change (s);
        s.mirror();
        ASSERT_TRUE (s.p.undoManager.canRedo());
        s.redo();
        EXPECT_EQ (s.gate (2), 1);
        EXPECT_TRUE (c.stands (s));
    }
}

// Undo and Redo of a gesture are edits the user asked for: the host hears begin, the value and
// end, as it heard the gesture.
TEST (ParamUndo, UndoAndRedoReachTheHostAsEdits)
{
    Session s;
    s.gesture ("A_b", 0.8f);

    HostEdits heard;
    s.p.addListener (&heard);
    const int swing = s.param ("A_b").getParameterIndex();

    s.undo();
    EXPECT_EQ (heard.begins[swing], 1);
    EXPECT_EQ (heard.changes[swing], 1);
    EXPECT_EQ (heard.ends[swing], 1);

    s.redo();
    EXPECT_EQ (heard.begins[swing], 2);
    EXPECT_EQ (heard.changes[swing], 2);
    EXPECT_EQ (heard.ends[swing], 2);

    // Nothing else was touched.
    EXPECT_EQ (heard.changes.size(), 1u);
    s.p.removeListener (&heard);

    // Neither entered the history as a new step.
    s.undo();
    EXPECT_FALSE (s.p.undoManager.canUndo());
}

// Track C soloed; the user mutes C with its mute button, and the interlock switches the solo
// off. The step holds what the interlock answered: Undo brings back the solo, whether the
// outcome was written before the Undo or was still waiting, and nothing written later undoes
// the Undo.
TEST (ParamUndo, AMuteGestureTakesBackWhatTheInterlockAnswered)
{
    const std::vector<int> soloC { 1, 1, 0, 1, 0, 0, 1, 0 };
    const std::vector<int> mutedC { 1, 1, 1, 1, 0, 0, 0, 0 };

    for (const bool writtenFirst : { true, false })
    {
        SCOPED_TRACE (writtenFirst ? "outcome written" : "outcome waiting");
        Session s;
        s.host ("A_r", 1.0f);              // the host solos C: the interlock mutes the rest
        s.interlockTicks();
        s.p.timerCallback (PluginProcessor::interlockGuardTimer);
        ASSERT_EQ (s.tracks(), soloC);
        ASSERT_FALSE (s.p.undoManager.canUndo());

        s.gesture ("A_n", 1.0f);           // mute C

        if (writtenFirst)
            s.interlockTicks();

        s.undo();
        s.interlockTicks();
        s.p.timerCallback (PluginProcessor::interlockGuardTimer);
        s.interlockTicks();
        EXPECT_EQ (s.tracks(), soloC);
        EXPECT_FALSE (s.p.undoManager.canUndo());

        s.redo();
        s.interlockTicks();
        s.p.timerCallback (PluginProcessor::interlockGuardTimer);
        s.interlockTicks();
        EXPECT_EQ (s.tracks(), mutedC);
    }
}

// An editor that goes in the middle of a drag never ends it: the processor ends every gesture
// still open, as many times as it began (two controls may hold one parameter), so that every
// listener of the parameter (the plug-in wrapper, which tells the host) hears an end for each
// begin, in order; what the gestures changed is one step. Nothing is left for a second call.
TEST (ParamUndo, GesturesAnEditorLeavesOpenAreEndedAsOftenAsTheyBegan)
{
    struct Case
    {
        const char* name;
        std::vector<const char*> begun;   // in order, each with a change of its parameter
        const char* heard;                // by a listener of the processor
    };

    const Case cases[] = {
        { "one gesture", { "A_b" }, "b1 e1 " },
        { "one parameter's gesture begun twice", { "A_b", "A_b" }, "b1 b1 e1 e1 " },
        { "two parameters' gestures", { "A_b", "A_a" }, "b1 b0 e1 e0 " },
    };

    // What the plug-in wrapper hears of the gestures: begins and ends by parameter index.
    struct Heard : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { calls += "b" + std::to_string (index) + " "; }
        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { calls += "e" + std::to_string (index) + " "; }
        std::string calls;
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Session s;
        Heard heard;
        s.p.addListener (&heard);
        const float swing = s.value ("A_b"), clock = s.value ("A_a");

        for (const auto* id : c.begun)
        {
            auto& parameter = s.param (id);
            parameter.beginChangeGesture();
            parameter.setValueNotifyingHost (parameter.convertTo0to1 (s.value (id) + 0.25f * parameter.getNormalisableRange().getRange().getLength()));
        }

        EXPECT_FALSE (s.p.undoManager.canUndo());
        s.p.editorGone();
        s.p.editorGone();
        s.p.removeListener (&heard);
        EXPECT_EQ (heard.calls, c.heard);

        ASSERT_TRUE (s.p.undoManager.canUndo());
        s.undo();
        EXPECT_FLOAT_EQ (s.value ("A_b"), swing);
        EXPECT_FLOAT_EQ (s.value ("A_a"), clock);
        EXPECT_FALSE (s.p.undoManager.canUndo());
    }
}

// An Undo or a Redo of a mute or solo step writes the values of its step and takes back only
// what the interlock still owes in the step's parameters: the outcome waiting there, and a host
// change kept for the guard's end of one of them (the step's value is the later one). The rest
// of that outcome is still written, and a change kept of another parameter still runs. Where
// the step's values meet others at odds with them, the interlock answers the step. The steps:
// a click on track D's letter (mute D), a gesture on a solo; between the step and the Undo (or
// the Redo, after an Undo), the host's changes, run within one guard unless settled.
TEST (ParamUndo, UndoAndRedoOfMutesAndSolosLeaveTheInterlockWhatItOwes)
{
    using Between = std::function<void (Session&)>;
    const Between soloB = [] (Session& s) { s.host ("A_q", 1.0f); };                       // outcome waits
    const Between soloBWritten = [] (Session& s) { s.host ("A_q", 1.0f); s.interlockTicks(); };
    const Between soloBThenMuteB = [] (Session& s) { s.host ("A_q", 1.0f); s.host ("A_m", 1.0f); };  // mute B kept
    const Between soloBWrittenThenMuteB = [&] (Session& s) { soloBWritten (s); s.host ("A_m", 1.0f); };
    const Between unmuteDThenSoloB = [] (Session& s) { s.host ("A_o", 0.0f); s.host ("A_q", 1.0f); }; // solo B kept
    const Between soloBSettled = [] (Session& s) { s.host ("A_q", 1.0f); s.settle(); };

    // The host changes a parameter of the step twice within one guard: the second change is
    // kept for the guard's end, and the step, written later, takes its place.
    const auto twice = [] (const char* id, float first, float second)
    {
        return [=] (Session& s) { s.host (id, first); s.host (id, second); };
    };

    const auto muteD = [] (Session& s) { s.letter (3); };
    const auto soloC = [] (Session& s) { s.gesture ("A_r", 1.0f); };
    const auto soloAOn = [] (Session& s) { s.gesture ("A_p", 1.0f); };
    const auto soloBOn = [] (Session& s) { s.gesture ("A_q", 1.0f); };
    const auto soloAOff = [] (Session& s) { s.host ("A_p", 1.0f); s.settle(); s.gesture ("A_p", 0.0f); };

    struct Case
    {
        const char* name;
        std::function<void (Session&)> step;
        bool redo;
        Between between;
        std::vector<int> after;
    };

    //                                                                                               mutes A-D     solos A-D
    const Case cases[] = {
        { "Undo, a host change kept",                     muteD, false, soloBThenMuteB,         { 1, 1, 1, 0,   0, 0, 0, 0 } },
        { "Redo, a host change kept",                     muteD, true,  soloBThenMuteB,         { 1, 1, 1, 1,   0, 0, 0, 0 } },
        { "Undo, the outcome waiting",                    muteD, false, soloB,                  { 1, 0, 1, 0,   0, 0, 0, 0 } },
        { "Redo, the outcome waiting",                    muteD, true,  soloB,                  { 1, 0, 1, 1,   0, 1, 0, 0 } },
        { "Undo, nothing waiting or kept",                muteD, false, soloBSettled,           { 1, 0, 1, 0,   0, 0, 0, 0 } },
        { "Undo of a step that changes no slot, kept",    muteD, false, unmuteDThenSoloB,       { 1, 0, 1, 1,   0, 1, 0, 0 } },
        { "Redo of a step that changes no slot, kept",    muteD, true,  soloBWrittenThenMuteB,  { 1, 1, 1, 1,   0, 0, 0, 0 } },
        { "Redo of a solo, the host's solo waiting",      soloC, true,  soloB,                  { 1, 1, 0, 1,   0, 0, 1, 0 } },
        { "Undo of a solo, the host's solo waiting",      soloC, false, soloB,                  { 0, 0, 1, 0,   0, 0, 0, 0 } },
        { "Undo of solo A off, solo A off kept",          soloAOff, false, twice ("A_p", 1, 0), { 0, 1, 1, 1,   1, 0, 0, 0 } },
        { "Undo of solo A on, solo A on kept",            soloAOn, false, twice ("A_p", 0, 1),  { 0, 0, 0, 0,   0, 0, 0, 0 } },
        { "Redo of solo B on, solo B off kept",           soloBOn, true,  twice ("A_q", 1, 0),  { 1, 0, 1, 1,   0, 1, 0, 0 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Session s;
        c.step (s);
        s.settle();
        ASSERT_TRUE (s.p.undoManager.canUndo());

        if (c.redo)
        {
            s.undo();
            s.settle();
            ASSERT_EQ (s.tracks(), std::vector<int> (8, 0));
        }

        c.between (s);
        c.redo ? s.redo() : s.undo();
        s.settle();

        EXPECT_EQ (s.tracks(), c.after);
        EXPECT_TRUE (interlocked (s.tracks()));
        EXPECT_EQ (s.saved(), c.after);
        EXPECT_EQ (s.modelMutes(), std::vector<int> (c.after.begin(), c.after.begin() + 4));
        // The interlock's answer is part of the Undo, no step of its own.
        EXPECT_EQ (s.p.undoManager.canUndo(), c.redo);
        EXPECT_EQ (s.p.undoManager.canRedo(), ! c.redo);
    }
}

// A gesture that begins while the interlock's outcome still waits (here 100 ms after the host's
// solo B, its guard down and its outcome not yet written, as when no block runs) records what
// the gesture changed against the tracks as they played, the outcome with them: Undo brings
// back solo B with the others muted.
TEST (ParamUndo, AGestureBegunWhileAnOutcomeWaitsRecordsWhatTheTracksPlayed)
{
    Session s;
    s.host ("A_q", 1.0f);
    s.p.timerCallback (PluginProcessor::interlockGuardTimer);
    ASSERT_EQ (s.value ("A_l"), 0.0f);     // mute A waits in the outcome
    ASSERT_EQ (s.p.settledValue (s.param ("A_l").getParameterIndex()), 1.0f);

    s.gesture ("A_n", 1.0f);               // mute C, which switches solo B off
    s.settle();
    ASSERT_EQ (s.tracks(), (std::vector<int> { 1, 0, 1, 1,   0, 0, 0, 0 }));

    s.undo();
    s.settle();
    EXPECT_EQ (s.tracks(), (std::vector<int> { 1, 0, 1, 1,   0, 1, 0, 0 }));
    EXPECT_TRUE (interlocked (s.tracks()));
}
