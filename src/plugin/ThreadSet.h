#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <cstdint>

// Which threads are inside something at the moment (writing an outcome, setting a host's
// value), kept without thread-local variables: glibc makes a library's block of those for a
// thread as the thread first uses one, an allocation, and a host's audio thread must not
// allocate, not even in its first block. Lock-free; a thread enters at most once at a time.
class ThreadSet
{
public:
    // The calling thread, told apart from every other running one; never 0.
    static std::uintptr_t current() noexcept
    {
        return reinterpret_cast<std::uintptr_t> (juce::Thread::getCurrentThreadId());
    }

    bool hasCurrent() const noexcept
    {
        const auto self = current();

        for (const auto& place : places)
            if (place.load() == self)
                return true;

        return false;
    }

    // Takes a free place for the calling thread, unless it is inside already. There are more
    // places than threads that are ever inside at once; should they all be taken, it waits.
    void enter() noexcept
    {
        if (hasCurrent())
            return;

        for (const auto self = current();; juce::Thread::yield())
        {
            for (auto& place : places)
            {
                std::uintptr_t free = 0;

                if (place.compare_exchange_strong (free, self))
                    return;
            }
        }
    }

    void leave() noexcept
    {
        for (auto& place : places)
        {
            auto mine = current();
            place.compare_exchange_strong (mine, 0);
        }
    }

    // Inside for as long as it lives.
    struct Inside
    {
        explicit Inside (ThreadSet& s) noexcept : set (s) { set.enter(); }
        ~Inside() { set.leave(); }
        ThreadSet& set;

        JUCE_DECLARE_NON_COPYABLE (Inside)
    };

private:
    std::array<std::atomic<std::uintptr_t>, 16> places {};
};
