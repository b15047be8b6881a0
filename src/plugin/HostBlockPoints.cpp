/*
 * Keeps one block's host automation points in a fixed array sorted by sample. nextChange finds the
 * next point that changes a value, and the points are set through the setter as the processor
 * reaches each sample. begin must run first in each block. take then feeds points, and setUpTo or
 * setAll drains them. next marks the first point not yet set, and size marks the end of the kept
 * points.
 */
#include "plugin/HostBlockPoints.h"

void HostBlockPoints::begin (Setter setterToUse) noexcept
{
    size = next = 0;
    setter = setterToUse;

    if (restartEchoes != nullptr)
        restartEchoes->blockBegins();
}

void HostBlockPoints::take (juce::AudioProcessorParameter& parameter, int sample, float value, bool changes) noexcept
{
    if (setter == nullptr || (restartEchoes != nullptr && restartEchoes->isEcho (parameter, value)))
        return;

    if (sample <= 0 || ! keep (sample, parameter, value, changes))
        setter (parameter, value);
}

bool HostBlockPoints::keep (int sample, juce::AudioProcessorParameter& parameter, float value, bool changes) noexcept
{
    if (size == capacity)
        return false;

    // Points come parameter by parameter, each parameter's in order: a point goes behind every
    // one kept for its sample or an earlier one.
    int at = size;

    // This is an insertion from the back that stops at next, so points already set never move.
    // Only strictly later samples shift, so points for the same sample keep their arrival order.
    while (at > next && points[(size_t) at - 1].sample > sample)
    {
        points[(size_t) at] = points[(size_t) at - 1];
        --at;
    }

    points[(size_t) at] = { sample, &parameter, value, changes };
    ++size;
    return true;
}

int HostBlockPoints::nextChange() const noexcept
{
    for (int i = next; i < size; ++i)
        if (points[(size_t) i].changes)
            return points[(size_t) i].sample;

    return INT_MAX;
}

void HostBlockPoints::setUpTo (int sample) noexcept
{
    while (next < size && points[(size_t) next].sample <= sample)
    {
        const auto& point = points[(size_t) next++];
        setter (*point.parameter, point.value);
    }

    // Once every kept point has been set the array restarts at index 0, so later points in the
    // block have the full capacity.
    if (next == size)
        size = next = 0;
}
