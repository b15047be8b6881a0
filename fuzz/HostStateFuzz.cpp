// Feeds arbitrary bytes through the door a VST3 host uses to restore a project: the component's
// setState, with the bytes as the stream, through the same VST3 frame the bundle compiles (JUCE's
// wrapper with our patch). The frame reads its own section from the end of the chunk before the
// processor's loader sees the rest; whatever comes in, neither may crash, hang or read outside
// the bytes.
//
// The first byte chooses the kind of stream: with bit 0 clear the stream tells its size, as most
// hosts' streams do, and with it set the stream does not, which the frame reads another way. The
// rest of the input is the stream's content.

// The frame's internal message thread, which this program stops so that every load runs on one
// thread, in order, as a host's own thread would make it once it drives JUCE's messages. Its
// header needs JUCE's X11 declarations.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_plugin_client/utility/juce_LinuxMessageThread.h>

#include <pluginterfaces/base/ibstream.h>
#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>

extern "C" Steinberg::IPluginFactory* PLUGIN_API GetPluginFactory();

namespace
{
    using namespace Steinberg;

    // A read-only stream over the input's bytes. It lives on the stack of one run: reference
    // counts are kept but never delete it.
    class InputStream final : public IBStream, public ISizeableStream
    {
    public:
        InputStream (const uint8_t* bytes, size_t count, bool tellsSize)
            : data (bytes), size ((int64) count), sized (tellsSize)
        {
        }

        tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
        {
            if (FUnknownPrivate::iidEqual (iid, IBStream::iid) || FUnknownPrivate::iidEqual (iid, FUnknown::iid))
            {
                *obj = static_cast<IBStream*> (this);
                addRef();
                return kResultOk;
            }

            if (sized && FUnknownPrivate::iidEqual (iid, ISizeableStream::iid))
            {
                *obj = static_cast<ISizeableStream*> (this);
                addRef();
                return kResultOk;
            }

            *obj = nullptr;
            return kNoInterface;
        }

        uint32 PLUGIN_API addRef() override  { return (uint32) ++refs; }
        uint32 PLUGIN_API release() override { return (uint32) --refs; }

        tresult PLUGIN_API read (void* buffer, int32 numBytes, int32* numBytesRead) override
        {
            const auto n = (int32) std::clamp<int64> (std::min<int64> (numBytes, size - position), 0, INT32_MAX);

            if (n > 0)
                std::memcpy (buffer, data + position, (size_t) n);

            position += n;

            if (numBytesRead != nullptr)
                *numBytesRead = n;

            return kResultOk;
        }

        tresult PLUGIN_API write (void*, int32, int32* numBytesWritten) override
        {
            if (numBytesWritten != nullptr)
                *numBytesWritten = 0;

            return kNotImplemented;
        }

        tresult PLUGIN_API seek (int64 pos, int32 mode, int64* result) override
        {
            const auto base = mode == kIBSeekSet ? 0 : (mode == kIBSeekCur ? position : size);
            position = std::clamp<int64> (base + pos, 0, size);

            if (result != nullptr)
                *result = position;

            return kResultTrue;
        }

        tresult PLUGIN_API tell (int64* pos) override
        {
            if (pos != nullptr)
                *pos = position;

            return kResultTrue;
        }

        tresult PLUGIN_API getStreamSize (int64& s) override
        {
            s = size;
            return kResultTrue;
        }

        tresult PLUGIN_API setStreamSize (int64) override { return kNotImplemented; }

    private:
        const uint8_t* data;
        const int64 size;
        const bool sized;
        int64 position = 0;
        std::atomic<int> refs { 1 };
    };

    struct Rig
    {
        Rig()
        {
            auto* factory = GetPluginFactory();

            for (int32 i = 0; factory != nullptr && i < factory->countClasses(); ++i)
            {
                PClassInfo info;

                if (factory->getClassInfo (i, &info) == kResultOk
                    && std::strcmp (info.category, kVstAudioEffectClass) == 0
                    && factory->createInstance (info.cid, Vst::IComponent::iid, (void**) &component) == kResultOk)
                    break;
            }

            if (component == nullptr || component->initialize (nullptr) != kResultOk)
                __builtin_trap();

            // The frame made its own thread the message thread; this one takes the role back
            // and leaves it stopped, so nothing runs between or during loads.
            juce::SharedResourcePointer<juce::MessageThread> frameThread;
            frameThread->stop();
            juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
        }

        juce::ScopedJuceInitialiser_GUI runtime;
        Vst::IComponent* component = nullptr;
    };

    // One instance for the whole run, never destroyed: the run ends by exiting, and JUCE's
    // own shutdown must not race the process's static destructors.
    Rig& rig()
    {
        static auto* instance = new Rig();
        return *instance;
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& r = rig();

    if (size == 0)
        return 0;

    InputStream stream (data + 1, size - 1, (data[0] & 1) == 0);
    r.component->setState (&stream);
    return 0;
}
