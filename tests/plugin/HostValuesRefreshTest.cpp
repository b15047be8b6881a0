#include "plugin/HostApplication.h"
#include "plugin/HostHandler.h"
#include "plugin/PluginProcessor.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Steinberg;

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

                case 'c':
                {
                    auto preset = p->getXmlStateForSaveingPreset();
                    p->loadStateFromXML (&preset, PluginProcessor::StateLoad::choice);
                    break;
                }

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
