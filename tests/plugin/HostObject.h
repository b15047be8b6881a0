#pragma once

#include <pluginterfaces/base/funknown.h>

namespace PluginHost
{
    // One VST3 interface of an object of the host's that outlives every use the plug-in makes
    // of it (on the host's stack for one call, or for a whole run): its reference count means
    // nothing.
    template <typename Interface>
    struct HostObject : public Interface
    {
        Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override
        {
            using namespace Steinberg;

            if (FUnknownPrivate::iidEqual (iid, Interface::iid) || FUnknownPrivate::iidEqual (iid, FUnknown::iid))
            {
                *obj = static_cast<Interface*> (this);
                return kResultOk;
            }

            *obj = nullptr;
            return kNoInterface;
        }

        Steinberg::uint32 PLUGIN_API addRef() override  { return 1000; }
        Steinberg::uint32 PLUGIN_API release() override { return 1000; }
    };
}
