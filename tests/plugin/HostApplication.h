#pragma once

#include <juce_core/juce_core.h>

#include <pluginterfaces/vst/ivsthostapplication.h>

namespace PluginHost
{
    // The host object a VST3 host hands an edit controller's initialize: it gives the host's
    // name and makes none of the objects a plug-in may ask it for.
    class HostApplication : public Steinberg::Vst::IHostApplication
    {
    public:
        explicit HostApplication (const juce::String& nameToGive) : name (nameToGive) {}

        Steinberg::tresult PLUGIN_API getName (Steinberg::Vst::String128 result) override
        {
            const auto utf16 = name.toUTF16();
            const auto length = juce::jmin ((int) utf16.length(), 127);

            for (int i = 0; i < length; ++i)
                result[i] = (Steinberg::char16) utf16[i];

            result[length] = 0;
            return Steinberg::kResultOk;
        }

        Steinberg::tresult PLUGIN_API createInstance (Steinberg::TUID, Steinberg::TUID, void** obj) override
        {
            *obj = nullptr;
            return Steinberg::kResultFalse;
        }

        Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override
        {
            using Steinberg::FUnknownPrivate::iidEqual;

            if (iidEqual (iid, Steinberg::Vst::IHostApplication_iid) || iidEqual (iid, Steinberg::FUnknown_iid))
            {
                *obj = static_cast<Steinberg::Vst::IHostApplication*> (this);
                return Steinberg::kResultOk;
            }

            *obj = nullptr;
            return Steinberg::kNoInterface;
        }

        // The test owns it, and it outlives the controller it is given to.
        Steinberg::uint32 PLUGIN_API addRef() override  { return 1000; }
        Steinberg::uint32 PLUGIN_API release() override { return 1000; }

    private:
        const juce::String name;
    };
}
