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
}
