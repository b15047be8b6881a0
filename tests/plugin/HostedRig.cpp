/*
 * Loads the plug-in bundle through JUCE's VST3 hosting, gives it a test transport and prepares it,
 * then lets tests play blocks, find parameters by identifier and move the component's state in and
 * out of the form the host saves. Each block moves the play head on by one block, so consecutive
 * calls make one continuous timeline.
 */
#include "plugin/HostedRig.h"
#include "plugin/StateChunk.h"
#include "TestSupport.h"

namespace PluginHost
{
juce::String vst3Id (const juce::String& id)
{
    // The hash may be negative; as unsigned with the top bit masked it becomes a non-negative
    // 31-bit number, written as decimal text.
    return juce::String ((juce::uint32) id.hashCode() & 0x7fffffffu);
}

HostedRig::HostedRig (double rate, int size) : sampleRate (rate), blockSize (size)
{
    plugin = load (sampleRate, blockSize, error);

    if (plugin != nullptr)
    {
        plugin->setPlayHead (&playHead);
        plugin->prepareToPlay (sampleRate, blockSize);
        TestSupport::pumpPastOneShots (250);   // the scale tables are built after 100 ms
    }
}

HostedRig::~HostedRig()
{
    if (plugin != nullptr)
        plugin->releaseResources();
}

juce::AudioProcessorParameter* HostedRig::parameter (const juce::String& id) const
{
    // Linear search over all parameters; expects a loaded plugin and gives nullptr when no
    // identifier matches.
    for (auto* p : plugin->getParameters())
        if (auto* withId = dynamic_cast<juce::HostedAudioProcessorParameter*> (p))
            if (withId->getParameterID() == vst3Id (id))
                return p;

    return nullptr;
}

std::vector<std::tuple<int, int, int, int>> HostedRig::block (const juce::MidiBuffer& input)
{
    // A fresh silent stereo buffer each call; the input is copied, so the caller's buffer stays
    // untouched while processBlock replaces the copy with the plug-in's output.
    juce::AudioBuffer<float> audio (2, blockSize);
    juce::MidiBuffer midi (input);
    plugin->processBlock (audio, midi);
    playHead.advance (blockSize, sampleRate);

    std::vector<std::tuple<int, int, int, int>> out;

    for (const auto m : midi)
        out.emplace_back (m.samplePosition, m.data[0], m.data[1], m.numBytes > 2 ? m.data[2] : 0);

    return out;
}

// JUCE's VST3 hosting keeps the component's state as base64 text under "IComponent"; the
// component writes the plug-in's chunk first and the wrapper's own data after it.
juce::MemoryBlock HostedRig::componentState()
{
    juce::MemoryBlock hostState;
    plugin->getStateInformation (hostState);

    juce::MemoryBlock component;

    // A missing or unreadable host state gives an empty block.
    if (auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
        if (auto* child = xml->getChildByName ("IComponent"))
            component.fromBase64Encoding (child->getAllSubText());

    return component;
}

void HostedRig::setComponentState (const juce::MemoryBlock& chunk)
{
    // Only the IComponent child is rebuilt; nothing else from a saved host state is carried.
    juce::XmlElement state ("VST3PluginState");
    state.createNewChildElement ("IComponent")->addTextElement (chunk.toBase64Encoding());

    juce::MemoryBlock hostState;
    juce::AudioProcessor::copyXmlToBinary (state, hostState);
    plugin->setStateInformation (hostState.getData(), (int) hostState.getSize());
}

std::map<std::string, float> HostedRig::savedValues()
{
    std::map<std::string, float> values;

    // Any missing part of the state leaves the map empty.
    if (auto xml = juce::parseXML (StateChunk::ownText (componentState())))
        if (auto* params = xml->getChildByName ("mainparams"))
            for (auto* param : params->getChildIterator())
                values[param->getStringAttribute ("id").toStdString()] = (float) param->getDoubleAttribute ("value");

    return values;
}
}
