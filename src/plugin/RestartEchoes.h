#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

// The values a host hands back after reading them again at the plug-in's asking. Qtractor,
// asked to restart just before an edit of the editor reaches it (HostValuesRefresh::editBegins),
// reads every value from the edit controller and sends the ones its copy did not hold back to
// the processor as input changes of its next block. The editor's click is written by then (on
// the message thread, after the restart), so those values, read before the click, arrive after
// it, before or after the click's own value: set, they would take the click back (a mute
// clicked on played on, and a Redo later brought back what the click had meant).
//
// expect() notes what the host reads, just before it is asked. During the two blocks that follow,
// a host value of a parameter equal to what it read of that parameter is its echo: it is dropped,
// once per parameter. The first block that brought one ends the wait, since the host sends them
// all with one block; so does the second block without any. A value that differs is the host's
// own and is set as usual. Only the host can send such values, and only with a block, so a host
// that plays no block meanwhile finds the wait where it was.
//
// expect() runs on the message thread; the rest on the audio thread, lock-free and without
// allocating. The parameters must not change from construction on.
class RestartEchoes
{
public:
    explicit RestartEchoes (const juce::Array<juce::AudioProcessorParameter*>& parameters);

    // Message thread, just before the host is asked to read the values again.
    void expect() noexcept;

    // Audio thread, as each block's host values begin to arrive.
    void blockBegins() noexcept;

    // Audio thread, for each host value of one of the processor's own parameters: whether it
    // is an echo of what the host read, to be dropped.
    bool isEcho (const juce::AudioProcessorParameter& parameter, float value) noexcept;

private:
    struct Read
    {
        std::atomic<float> value { 0.0f };
        std::atomic<bool> waiting { false };
    };

    // The blocks the wait still spans, counting the one under way.
    static constexpr int blocksOfWait = 2;

    const juce::Array<juce::AudioProcessorParameter*> parameters;
    const std::unique_ptr<Read[]> reads;
    // Blocks still to begin within the wait, plus one while a block of it is under way.
    std::atomic<int> blocksLeft { 0 };
    // Audio thread only: the block under way brought an echo.
    bool echoInBlock = false;

    JUCE_DECLARE_NON_COPYABLE (RestartEchoes)
};
