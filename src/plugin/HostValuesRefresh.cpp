#include "plugin/HostValuesRefresh.h"

#include "plugin/HostKind.h"
#include "plugin/HostThread.h"

// The VST3 SDK's headers, as JUCE includes them, without the warnings of our own code.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wshadow-field-in-constructor")
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivsthostapplication.h>
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

#include <iterator>
#include <utility>

namespace
{
    // The name the VST3 host gives itself, or an empty string.
    juce::String hostName (Steinberg::FUnknown* context)
    {
        Steinberg::Vst::IHostApplication* host = nullptr;

        if (context == nullptr
            || context->queryInterface (Steinberg::Vst::IHostApplication_iid, (void**) &host) != Steinberg::kResultOk
            || host == nullptr)
            return {};

        Steinberg::Vst::String128 name {};
        const auto answered = host->getName (name) == Steinberg::kResultOk;
        host->release();
        name[std::size (name) - 1] = 0;

        return answered ? juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (name)))
                        : juce::String();
    }
}

HostValuesRefresh::~HostValuesRefresh()
{
    if (handler != nullptr)
        handler->release();
}

void HostValuesRefresh::setComponentHandler (Steinberg::FUnknown* newHandler)
{
    Steinberg::Vst::IComponentHandler* held = nullptr;

    if (newHandler != nullptr
        && newHandler->queryInterface (Steinberg::Vst::IComponentHandler_iid, (void**) &held) != Steinberg::kResultOk)
        held = nullptr;

    {
        const std::lock_guard<std::mutex> guard (lock);
        std::swap (handler, held);
        phase.store (host == Host::caching && handler != nullptr ? waitingForBlock : idle);
    }

    if (held != nullptr)
        held->release();
}

void HostValuesRefresh::setHostApplication (Steinberg::FUnknown* application)
{
    const auto name = hostName (application);
    auto kind = Host::other;

    if (HostKind::cachesParameterValuesUntilTold (name))
        kind = Host::caching;
    else if (HostKind::undoesFromItsOwnCopy (name, juce::PluginHostType::getHostPath()))
        kind = Host::undoingFromCopy;

    Steinberg::Vst::IComponentHandler* notNeeded = nullptr;

    {
        const std::lock_guard<std::mutex> guard (lock);
        host = kind;

        if (kind == Host::other)
            std::swap (handler, notNeeded);

        if (kind != Host::caching)
            phase.store (idle);
        else if (handler != nullptr && phase.load() == idle)
            phase.store (waitingForBlock);
    }

    if (notNeeded != nullptr)
        notNeeded->release();
}

void HostValuesRefresh::blockProcessed() noexcept
{
    if (phase.load (std::memory_order_relaxed) != waitingForBlock)
        return;

    auto expected = (int) waitingForBlock;
    phase.compare_exchange_strong (expected, blockSeen);
}

void HostValuesRefresh::valuesChanged() noexcept
{
    changed.store (true);
}

Steinberg::Vst::IComponentHandler* HostValuesRefresh::handlerOf (Host kind)
{
    const std::lock_guard<std::mutex> guard (lock);

    if (handler == nullptr || host != kind)
        return nullptr;

    handler->addRef();
    return handler;
}

void HostValuesRefresh::poll()
{
    // Until its first block the host is still making the instance: the notice after that block
    // tells of every change made before it. Only a caching host leaves idle.
    const auto now = phase.load();

    if (now == idle || now == waitingForBlock)
        return;

    // Taken before the notice, so a change after this one is told by a later poll.
    if (! changed.exchange (false) && now != blockSeen)
        return;

    // Held for the call: the frame may give another handler on the host's thread meanwhile, and
    // release this one.
    Steinberg::Vst::IComponentHandler* toTell = nullptr;

    {
        const std::lock_guard<std::mutex> guard (lock);
        const auto current = phase.load();

        if (handler != nullptr && (current == blockSeen || current == told))
        {
            phase.store (told);
            toTell = handler;
            toTell->addRef();
        }
    }

    if (toTell != nullptr)
    {
        toTell->restartComponent (Steinberg::Vst::kParamValuesChanged);
        toTell->release();
    }
}

void HostValuesRefresh::editBegins (const std::function<void()>& beforeAsking)
{
    if (! changed.load() || ! HostThread::isCurrent())
        return;

    auto* toTell = handlerOf (Host::undoingFromCopy);

    if (toTell == nullptr)
        return;

    // Taken before the restart, whose reads then cover every change marked before it.
    changed.store (false);

    if (beforeAsking)
        beforeAsking();

    restarting.store (juce::Thread::getCurrentThreadId());
    toTell->restartComponent (Steinberg::Vst::kParamValuesChanged);
    restarting.store (nullptr);
    toTell->release();
}

bool HostValuesRefresh::restartingHere() const noexcept
{
    return restarting.load() == juce::Thread::getCurrentThreadId();
}
