#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmessage.h>

namespace PluginHost
{
    // A second edit controller of the bundle, made by the bundle's own factory and connected
    // to the hosted component as a VST3 host connects its controller: what it lists, and the
    // views it makes, are what any VST3 host gets. JUCE's hosting hides some of the frame's
    // parameters and makes its own window around the view, so its own side would not tell.
    //
    // `host` goes to the controller's initialize (a host's IHostApplication), and `handler`,
    // when given, becomes the controller's component handler before it is connected, in the
    // order VST3 hosts set a controller up.
    struct HostedController
    {
        explicit HostedController (juce::AudioPluginInstance& plugin,
                                   Steinberg::FUnknown* host = nullptr,
                                   Steinberg::Vst::IComponentHandler* handler = nullptr);
        ~HostedController();

        void* module = nullptr;
        Steinberg::IPluginFactory* factory = nullptr;
        Steinberg::Vst::IEditController* controller = nullptr;
        Steinberg::Vst::IConnectionPoint* componentPoint = nullptr;
        Steinberg::Vst::IConnectionPoint* controllerPoint = nullptr;
        bool connected = false;

        JUCE_DECLARE_NON_COPYABLE (HostedController)
    };

    // The VST3 component of an instance that JUCE's hosting made (not held), or nullptr.
    Steinberg::Vst::IComponent* componentOf (juce::AudioPluginInstance& plugin);

    // The hosted component takes `controller` (connected to it already) as its own, as it takes
    // the only controller a VST3 host makes, connected both ways: in place of the one JUCE's
    // hosting connected first (JUCE's VST3 client keeps one, which hears of the processor's
    // changes made off the message thread and of the host's transport).
    bool makeComponentsOwnController (juce::AudioPluginInstance& plugin, Steinberg::Vst::IEditController& controller);
}
