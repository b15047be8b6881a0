#include "BusyHost.h"

#include "engine/ZoStateKeys.h"
#include "plugin/StateChunk.h"
#include "TestSupport.h"

#include <cstring>

namespace
{
    // The plug-in's own chunk at the start of the component state the host keeps: "VC2!",
    // the text's length, the text and a zero byte; the wrapper's data follows it.
    std::unique_ptr<juce::XmlElement> ownState (const juce::MemoryBlock& component)
    {
        if (component.getSize() < 9 || std::memcmp (component.getData(), "VC2!", 4) != 0)
            return {};

        const auto* bytes = static_cast<const char*> (component.getData());
        const auto length = juce::ByteOrder::littleEndianInt (bytes + 4);

        if ((size_t) length + 9 > component.getSize())
            return {};

        return juce::parseXML (juce::String::fromUTF8 (bytes + 8, (int) length));
    }
}

BusyHost::BusyHost (bool transportPlaying, int samplesPerBlock)
    : blockSize (samplesPerBlock),
      rig (sampleRate, samplesPerBlock),
      audio (2, samplesPerBlock)
{
    rig.playHead.playing = transportPlaying;
    rig.playHead.bpm = tempo;

    if (rig.plugin == nullptr)
    {
        error = rig.error.isNotEmpty() ? rig.error : juce::String ("the bundle did not load");
        return;
    }

    if (! fillTracks())
    {
        error = "the plug-in's state could not be read back";
        return;
    }

    // Hosted VST3 parameters go by number; the host finds Swing by its identifier's number.
    auto* swing = rig.parameter ("A_b");

    if (swing == nullptr)
    {
        error = "the host sees no Swing parameter";
        return;
    }

    swing->setValueNotifyingHost (0.75f);   // -1 to 1: 0.5
    TestSupport::pumpMessages (50);
}

bool BusyHost::fillTracks()
{
    auto state = ownState (rig.componentState());
    auto* tree = state != nullptr ? state->getChildByName ("maintree") : nullptr;
    auto* snapshots = tree != nullptr ? tree->getChildByName ("snapmain") : nullptr;
    auto* firstPattern = snapshots != nullptr ? snapshots->getChildByName ("snap1") : nullptr;

    if (firstPattern == nullptr)
        return false;

    // Pattern 1 as it stands and as its snapshot, which a load recalls.
    for (auto* target : { tree, firstPattern })
        for (int track = 0; track < ZoStateKeys::numTracks; ++track)
            for (int step = 0; step < ZoStateKeys::numSteps; ++step)
            {
                // Each track keeps to its own octave of the pitch lane's four.
                const double pitch = (12.0 * track + (step * 5) % 12) / 48.0;
                target->setAttribute (ZoStateKeys::stepKey (ZoStateKeys::gateLane, track, 'i', step), 1);
                target->setAttribute (ZoStateKeys::stepKey (ZoStateKeys::pitchLane, track, 'i', step), pitch);
            }

    rig.setComponentState (StateChunk::make (state->toString()));
    TestSupport::pumpMessages (50);
    return true;
}

void BusyHost::processBlock()
{
    midi.clear();
    midi.addEvent (juce::MidiMessage::noteOn (1, 50, (juce::uint8) 90), 3);
    rig.plugin->processBlock (audio, midi);

    auto& transport = rig.playHead;

    if (transport.playing)
    {
        transport.ppq += blockSize * tempo / (60.0 * sampleRate);
        transport.samples += blockSize;

        // Sixteen bars, then back to the start, as a host's loop would.
        if (transport.ppq > 64.0)
        {
            transport.ppq = 0.0;
            transport.samples = 0;
        }
    }
}

int BusyHost::noteOnsIn (int blocks)
{
    int count = 0;

    for (int b = 0; b < blocks; ++b)
    {
        processBlock();

        for (const auto m : midi)
            if (m.numBytes == 3 && (m.data[0] & 0xf0) == 0x90 && m.data[2] > 0)
                ++count;
    }

    return count;
}
