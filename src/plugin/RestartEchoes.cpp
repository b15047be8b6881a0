#include "plugin/RestartEchoes.h"

RestartEchoes::RestartEchoes (const juce::Array<juce::AudioProcessorParameter*>& params)
    : parameters (params),
      reads (new Read[(size_t) params.size()])
{
}

void RestartEchoes::expect() noexcept
{
    for (int i = 0; i < parameters.size(); ++i)
    {
        reads[(size_t) i].value.store (parameters.getUnchecked (i)->getValue());
        reads[(size_t) i].waiting.store (true);
    }

    // Counted down as each block begins: the wait spans the next blocksOfWait blocks.
    blocksLeft.store (blocksOfWait + 1);
}

void RestartEchoes::blockBegins() noexcept
{
    auto left = blocksLeft.load();

    if (left == 0)
    {
        echoInBlock = false;
        return;
    }

    // A new expect() meanwhile starts its own wait: the exchange fails and leaves it.
    const auto next = echoInBlock ? 0 : left - 1;
    echoInBlock = false;
    blocksLeft.compare_exchange_strong (left, next);
}

bool RestartEchoes::isEcho (const juce::AudioProcessorParameter& parameter, float value) noexcept
{
    const auto left = blocksLeft.load();

    // Only within the wait, and in a block that began after expect().
    if (left == 0 || left > blocksOfWait)
        return false;

    const auto index = parameter.getParameterIndex();

    if (! juce::isPositiveAndBelow (index, parameters.size()) || parameters.getUnchecked (index) != &parameter)
        return false;

    auto& read = reads[(size_t) index];

    if (! read.waiting.load() || read.value.load() != value)
        return false;

    read.waiting.store (false);
    echoInBlock = true;
    return true;
}
