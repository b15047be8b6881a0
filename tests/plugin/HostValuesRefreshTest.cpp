#include "plugin/HostApplication.h"
#include "plugin/HostHandler.h"
#include "plugin/JuceThreadRun.h"
#include "plugin/PluginProcessor.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace Steinberg;

namespace
{
    // The musician chooses a preset in the editor: the processor's own state.
    void choosePreset (PluginProcessor& p)
    {
        auto preset = p.getXmlStateForSaveingPreset();
        p.loadStateFromXML (&preset, PluginProcessor::StateLoad::choice);
    }
}

// Whom the processor tells that its parameter values changed, and when (HostValuesRefresh): a
// host that caches the values (Carla) hears it once for each handler the VST3 frame gives,
// after the first block processed since that handler came, and never before; from then on,
// once after the values changed in a way the host's cache does not follow: the interlock's
// answer written into the parameters (by a block, or by the message thread when no block
// comes) or a preset chosen in the editor; several such changes before a poll make one notice.
// Other hosts never hear it. A handler replaced or taken away is not told, and whatever
// happens, the processor ends up holding no reference to a handler.
//
// Each row is a script of what the frame and the host do, one letter a step:
//   'a', 'b'       the frame connects the controller with handler A or B in Carla
//   '0'            the frame connects the controller in Carla without a handler
//   'q', 'r', 'h'  the frame connects the controller with handler A in Qtractor, Ardour or
//                  AudioPluginHost
//   'p', 'y'       the host processes a block, or a bypassed block
//   'w'            the message loop runs past the processor's next poll
//   'x'            the processor goes
//   'l'            the host loads the processor's own state (which ends the interlock's guard)
//   's', 'S'       the host switches solo C, or solo A, on: the interlock answers at once and
//                  the next block writes the answer
//   'W'            no block: the message loop runs until the message thread has written the
//                  answer to solo C (mute A on), then past the next poll
//   'c'            the musician chooses a preset in the editor (the processor's own state)
//   'n', 'N'       the host gives solo D, which is off, 0.03 (a switch takes 0 or 1: it stays
//                  off), or exactly 0
//   'k'            the host gives Master Clock (14 steps) 0.4, which it takes as its step 5/13
//   'g'            the host gives Swing (continuous) 0.37
TEST (HostValuesRefresh, ACachingHostIsToldOnceAfterTheFirstBlockOfEachHandler)
{
    struct Case
    {
        const char* name;
        const char* script;
        int toldA, toldB;
    };

    const Case cases[] = {
        { "told after the first block, once", "apwpw", 1, 0 },
        { "a bypassed block counts", "ayw", 1, 0 },
        { "no block since the handler came: earlier ones do not count", "pwaw", 0, 0 },
        { "connected again: told again", "apwapw", 2, 0 },
        { "a handler replaced before the block: the new one is told", "abpw", 0, 1 },
        { "the handler taken away before the block", "a0pw", 0, 0 },
        { "the processor goes before its poll", "apxw", 0, 0 },
        { "Qtractor", "qpwpw", 0, 0 },
        { "Ardour", "rpw", 0, 0 },
        { "AudioPluginHost", "hpw", 0, 0 },
        { "the interlock's answer written by a block: told again", "apwlspw", 2, 0 },
        { "the answer written by the message thread: told again", "apwlsW", 2, 0 },
        { "two answers before a poll: told once", "apwlsplSpw", 2, 0 },
        { "an answer before the first block: the notice after that block covers it", "alsWpw", 1, 0 },
        { "a preset chosen in the editor: told again", "apwcw", 2, 0 },
        { "the handler taken away before the answer", "apw0lspw", 1, 0 },
        { "the handler replaced: the new one is told of the answer", "apwbpwlspw", 1, 2 },
        { "the processor goes before its poll tells of the answer", "apwlspxw", 1, 0 },
        { "Qtractor, an answer", "qpwlspw", 0, 0 },
        { "Ardour, an answer written by the message thread", "rpwlsW", 0, 0 },
        { "a switch given a value it does not take as given: told again", "apwnpw", 2, 0 },
        { "a control of more than two steps given a value between them: not told again", "apwkpw", 1, 0 },
        { "a switch given exactly what it holds: not told again", "apwNpw", 1, 0 },
        { "a continuous parameter: not told again", "apwgpw", 1, 0 },
        { "Ardour, a switch given a value it does not take as given", "rpwnpw", 0, 0 },
    };

    PluginHost::HostApplication carla ("Carla"), qtractor ("Qtractor"), ardour ("Ardour"),
                                aph ("AudioPluginHost");

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.name) + " (" + c.script + ")");

        PluginHost::HostHandler a, b;   // outlive the processor
        auto p = std::make_unique<PluginProcessor>();
        p->prepareToPlay (48000.0, 512);

        // As JUCE's VST3 frame tells the processor when it connects a controller.
        const auto connect = [&p] (Vst::IComponentHandler* handler, PluginHost::HostApplication& host)
        {
            p->setIComponentHandler (handler);
            p->setIHostApplication (&host);
        };

        juce::AudioBuffer<float> audio (2, 512);
        juce::MidiBuffer midi;

        const auto hostSwitchesOn = [&p] (const char* id) { p->valueTreeState.getParameter (id)->setValueNotifyingHost (1.0f); };
        const auto hostGives = [&p] (const char* id, float value) { p->valueTreeState.getParameter (id)->setValueNotifyingHost (value); };

        for (const char* step = c.script; *step != 0; ++step)
        {
            switch (*step)
            {
                case 'a': connect (&a, carla); break;
                case 'b': connect (&b, carla); break;
                case '0': connect (nullptr, carla); break;
                case 'q': connect (&a, qtractor); break;
                case 'r': connect (&a, ardour); break;
                case 'h': connect (&a, aph); break;
                case 'p': p->processBlock (audio, midi); break;
                case 'y': p->processBlockBypassed (audio, midi); break;
                case 'w': EXPECT_TRUE (TestSupport::pumpPastOneShots (50)); break;
                case 'x': p.reset(); break;

                case 'l':
                {
                    juce::MemoryBlock state;
                    p->getStateInformation (state);
                    p->setStateInformation (state.getData(), (int) state.getSize());
                    break;
                }

                case 's': hostSwitchesOn ("A_r"); break;
                case 'S': hostSwitchesOn ("A_p"); break;

                case 'W':
                    EXPECT_TRUE (TestSupport::pumpUntil ([&p] { return p->valueTreeState.getParameter ("A_l")->getValue() > 0.5f; }));
                    EXPECT_TRUE (TestSupport::pumpPastOneShots (50));
                    break;

                case 'c': choosePreset (*p); break;
                case 'n': hostGives ("A_s", 0.03f); break;
                case 'N': hostGives ("A_s", 0.0f); break;
                case 'k': hostGives ("A_a", 0.4f); break;
                case 'g': hostGives ("A_b", 0.37f); break;

                default:  FAIL() << "no such step: " << *step;
            }
        }

        p.reset();
        EXPECT_EQ (a.restartFlags(), std::vector<int32> ((size_t) c.toldA, Vst::kParamValuesChanged));
        EXPECT_EQ (b.restartFlags(), std::vector<int32> ((size_t) c.toldB, Vst::kParamValuesChanged));
        EXPECT_EQ (a.references, 0);
        EXPECT_EQ (b.references, 0);
    }
}

namespace
{
    // A component handler that reads the values when told to restart, as Qtractor does: it
    // notes mute B then (the editor's edits below switch it), and may hand a state back.
    struct ReadingHandler : PluginHost::HostHandler
    {
        Steinberg::tresult PLUGIN_API restartComponent (Steinberg::int32 flags) override
        {
            HostHandler::restartComponent (flags);

            if (onRestart)
                onRestart();

            return Steinberg::kResultOk;
        }

        std::function<void()> onRestart;
    };

    // Connects the processor to `handler` as JUCE's VST3 frame does, in a host of that name.
    void connect (PluginProcessor& p, Vst::IComponentHandler* handler, PluginHost::HostApplication& host)
    {
        p.setIComponentHandler (handler);
        p.setIHostApplication (&host);
    }

    // The host loads the processor's own state, which ends the interlock's first seconds.
    void loadOwnState (PluginProcessor& p)
    {
        juce::MemoryBlock state;
        p.getStateInformation (state);
        p.setStateInformation (state.getData(), (int) state.getSize());
    }
}

// A host that undoes from a copy of the values of its own (Qtractor) is asked to read them again
// (a restart) only just before an edit of the editor reaches it, and only when the values changed
// of the plug-in's own accord since it last read them: the interlock's answer written, a preset
// chosen. Once for any number of changes; on the host's thread only: an edit made while JUCE's
// own thread is the message thread (no editor open) asks nothing, and the mark waits for an edit
// on the host's thread. The restart comes before the edit's first change. The poll never asks
// it (HostValuesRefresh.ACachingHostIsToldOnceAfterTheFirstBlockOfEachHandler), and Carla and
// other hosts hear nothing new at an edit.
//
// Script letters as in the caching host's test, and:
//   'e'  the editor's edit on the host's thread: a click on B's letter (mute B switched)
//   'E'  the same edit while a thread of JUCE's is the message thread
//   'u'  the editor's Undo on the host's thread
//   't'  the host's check box sets Retrig, which is off, to exactly 1, then to exactly 0
TEST (HostValuesRefresh, QtractorIsToldJustBeforeAnEditOnItsOwnThread)
{
    struct Case
    {
        const char* name;
        const char* script;
        int told;
    };

    const Case cases[] = {
        { "an answer, then an edit: told just before it", "qpwlspwe", 1 },
        { "an edit with nothing changed: not told", "qpwlepwe", 0 },
        { "a preset chosen, then an edit", "qpwcwe", 1 },
        { "two answers, then two edits: told once", "qpwlspwlSpwee", 1 },
        { "an answer, then the editor's Undo", "qpwlepwspwu", 1 },
        { "an edit while JUCE's thread is the message thread: not told", "qpwlspwE", 0 },
        { "the mark waits for an edit on the host's thread", "qpwlspwEwe", 1 },
        { "Carla: the poll tells, an edit does not", "apwlspwe", 2 },
        { "Ardour: an answer and an edit", "rpwlspwe", 0 },
        { "a switch ticked on and off in the host's view, then an edit: not told", "qpwltpwe", 0 },
    };

    PluginHost::HostApplication carla ("Carla"), qtractor ("Qtractor"), ardour ("Ardour");

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.name) + " (" + c.script + ")");

        ReadingHandler a;   // outlives the processor
        auto p = std::make_unique<PluginProcessor>();
        p->prepareToPlay (48000.0, 512);

        juce::AudioBuffer<float> audio (2, 512);
        juce::MidiBuffer midi;
        auto* muteB = p->valueTreeState.getParameter ("A_m");
        float muteBAtRestart = -1.0f;
        a.onRestart = [&] { muteBAtRestart = muteB->getValue(); };

        const auto hostSwitchesOn = [&p] (const char* id) { p->valueTreeState.getParameter (id)->setValueNotifyingHost (1.0f); };

        // The editor's edit or Undo: the host hears its changes after any restart it asks for.
        const auto edit = [&] (const std::function<void()>& make)
        {
            const auto before = muteB->getValue();
            const auto told = a.restartFlags().size();
            make();
            EXPECT_NE (muteB->getValue(), before) << "the edit changed nothing";

            if (a.restartFlags().size() > told)
                EXPECT_EQ (muteBAtRestart, before) << "the host was told after the edit's change";
        };

        const auto clickB = [&]
        {
            MuteSoloInterlock::Step step;
            step[1] = muteB->getValue() < 0.5f;
            p->editMutesAndSolos (step);
        };

        for (const char* step = c.script; *step != 0; ++step)
        {
            switch (*step)
            {
                case 'a': connect (*p, &a, carla); break;
                case 'q': connect (*p, &a, qtractor); break;
                case 'r': connect (*p, &a, ardour); break;
                case 'p': p->processBlock (audio, midi); break;
                case 'w': EXPECT_TRUE (TestSupport::pumpPastOneShots (50)); break;
                case 'l': loadOwnState (*p); break;
                case 's': hostSwitchesOn ("A_r"); break;
                case 'S': hostSwitchesOn ("A_p"); break;
                case 'e': edit (clickB); break;
                case 'E': edit ([&] { JuceThreadRun::run (true, clickB); }); break;
                case 'u': edit ([&] { p->undoOrRedo (false); }); break;

                case 't':
                    p->valueTreeState.getParameter ("A_t")->setValueNotifyingHost (1.0f);
                    p->valueTreeState.getParameter ("A_t")->setValueNotifyingHost (0.0f);
                    break;

                case 'c': choosePreset (*p); break;

                default:  FAIL() << "no such step: " << *step;
            }
        }

        p.reset();
        EXPECT_EQ (a.restartFlags(), std::vector<int32> ((size_t) c.told, Vst::kParamValuesChanged));
        EXPECT_EQ (a.references, 0);
    }
}

// Qtractor answers the restart by reading the state and loading it back at once. What it hands
// back was read a moment before, and the audio thread may have written the interlock's answer in
// between: that state loads nothing, and the answer stands, as does the undo history.
TEST (HostValuesRefresh, TheStateQtractorHandsBackInTheRestartLoadsNothing)
{
    ReadingHandler qtractor;   // outlives the processor
    PluginHost::HostApplication named ("Qtractor");
    auto p = std::make_unique<PluginProcessor>();
    p->prepareToPlay (48000.0, 512);
    connect (*p, &qtractor, named);
    loadOwnState (*p);

    // The state read before the answer to the host's solo C was written.
    juce::MemoryBlock read;
    p->getStateInformation (read);
    qtractor.onRestart = [&] { p->setStateInformation (read.getData(), (int) read.getSize()); };

    juce::AudioBuffer<float> audio (2, 512);
    juce::MidiBuffer midi;
    p->valueTreeState.getParameter ("A_r")->setValueNotifyingHost (1.0f);
    p->processBlock (audio, midi);
    ASSERT_TRUE (TestSupport::pumpPastOneShots (50));

    // A click on A's letter: the restart, then the edit.
    MuteSoloInterlock::Step unmuteA;
    unmuteA[0] = false;
    p->editMutesAndSolos (unmuteA);
    ASSERT_EQ (qtractor.restartFlags().size(), 1u);

    EXPECT_EQ (p->valueTreeState.getParameter ("A_r")->getValue(), 0.0f) << "the click on A's letter ends the solo";
    EXPECT_EQ (p->valueTreeState.getParameter ("A_m")->getValue(), 1.0f) << "the answer to solo C still mutes B";
    EXPECT_TRUE (p->undoManager.canUndo()) << "the click is an undo step";
    p.reset();
    EXPECT_EQ (qtractor.references, 0);
}
