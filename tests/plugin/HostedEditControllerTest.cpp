#include "plugin/BrioSeq_ParamProfile.h"
#include "plugin/HostedRig.h"

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmessage.h>

#include <dlfcn.h>

#include <gtest/gtest.h>

namespace
{
    using namespace Steinberg;

    // A second edit controller of the bundle, made by the bundle's own factory and connected
    // to the hosted component as a VST3 host connects its controller: what it lists is what
    // any VST3 host sees. JUCE's hosting hides some of the frame's parameters, so its own
    // list would not tell.
    struct ControllerOfHostedComponent
    {
        explicit ControllerOfHostedComponent (juce::AudioPluginInstance& plugin)
        {
            struct FindComponent : juce::ExtensionsVisitor
            {
                void visitVST3Client (const VST3Client& client) override { found = client.getIComponentPtr(); }
                Vst::IComponent* found = nullptr;
            } visitor;

            plugin.getExtensions (visitor);
            auto* component = visitor.found;
            TUID controllerClass {};

            if (component == nullptr || component->getControllerClassId (controllerClass) != kResultOk)
                return;

            // The module is loaded already; this only finds it.
            module = ::dlopen (KESTRUNE_VST3_BINARY, RTLD_NOW | RTLD_NOLOAD);

            if (module == nullptr)
                return;

            using GetFactory = IPluginFactory* (*)();
            auto getFactory = reinterpret_cast<GetFactory> (::dlsym (module, "GetPluginFactory"));
            factory = getFactory != nullptr ? getFactory() : nullptr;

            if (factory == nullptr
                || factory->createInstance (controllerClass, Vst::IEditController_iid, (void**) &controller) != kResultOk
                || controller->initialize (nullptr) != kResultOk)
                return;

            component->queryInterface (Vst::IConnectionPoint_iid, (void**) &componentPoint);
            controller->queryInterface (Vst::IConnectionPoint_iid, (void**) &controllerPoint);

            if (componentPoint != nullptr && controllerPoint != nullptr)
                connected = controllerPoint->connect (componentPoint) == kResultOk;
        }

        ~ControllerOfHostedComponent()
        {
            if (connected)
                controllerPoint->disconnect (componentPoint);

            if (controller != nullptr)
                controller->terminate();

            for (FUnknown* object : { (FUnknown*) componentPoint, (FUnknown*) controllerPoint,
                                      (FUnknown*) controller, (FUnknown*) factory })
                if (object != nullptr)
                    object->release();

            if (module != nullptr)
                ::dlclose (module);
        }

        void* module = nullptr;
        IPluginFactory* factory = nullptr;
        Vst::IEditController* controller = nullptr;
        Vst::IConnectionPoint* componentPoint = nullptr;
        Vst::IConnectionPoint* controllerPoint = nullptr;
        bool connected = false;
    };
}

TEST (HostedEditController, ListsTheNinetyFiveParametersAndTheBypassOnly)
{
    PluginHost::HostedRig rig;
    ASSERT_NE (rig.plugin, nullptr) << rig.error;

    ControllerOfHostedComponent vst3 (*rig.plugin);
    ASSERT_TRUE (vst3.connected);

    // No MIDI-controller parameters: 95 of ours, in table order, then the frame's bypass.
    ASSERT_EQ (vst3.controller->getParameterCount(), 96);

    BrioSeq_ParamProfile profile;
    profile.makeMyParamProfiles();

    for (int i = 0; i < 95; ++i)
    {
        Vst::ParameterInfo info {};
        ASSERT_EQ (vst3.controller->getParameterInfo (i, info), kResultOk);
        EXPECT_EQ (juce::String (info.id), PluginHost::vst3Id (profile.paramIds[i])) << i;
        EXPECT_EQ (info.flags & Vst::ParameterInfo::kIsBypass, 0) << i;
    }

    Vst::ParameterInfo bypass {};
    ASSERT_EQ (vst3.controller->getParameterInfo (95, bypass), kResultOk);
    EXPECT_NE (bypass.flags & Vst::ParameterInfo::kIsBypass, 0);

    // JUCE's hosting shows the same 96.
    EXPECT_EQ (rig.plugin->getParameters().size(), 96);
}
