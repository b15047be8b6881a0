#pragma once

#include "plugin/HostHandler.h"
#include "plugin/HostedRig.h"

#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstparameterchanges.h>
#include <pluginterfaces/vst/ivstcomponent.h>

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace PluginHost
{
    // A host that keeps a plug-in's parameters as Qtractor 1.6.2 does:
    // - it gives the plug-in's process call no output parameter changes, so it learns of a
    //   change the plug-in makes only through performEdit, and each becomes an entry of its own
    //   Edit > Undo (a second change of the same parameter in a row joins the first);
    // - it keeps a copy of the plug-in's parameters, which its parameter view shows, and which
    //   its own changes (the view, its Undo) and the plug-in's edits update;
    // - it sets a parameter on the edit controller (setParamNormalized) and hands the processor
    //   the same value as an input parameter change of its next block;
    // - it saves the component's state and each parameter's value as the edit controller gives
    //   it then; it opens a project by loading the state into the component and the controller,
    //   then setting each saved value back, one parameter at a time, all before its next block.
    //
    // Its transport is stopped, but it keeps processing: each block runs on an audio thread of
    // its own. The plug-in may call it from any thread.
    class QtractorHost : public HostHandler
    {
    public:
        using ParamID = Steinberg::Vst::ParamID;

        // What a project keeps of the plug-in.
        struct Project
        {
            juce::MemoryBlock state;
            std::vector<std::pair<ParamID, double>> values;   // in the plug-in's order
        };

        QtractorHost() = default;

        // Takes the instance over: becomes the controller's component handler and reads the
        // plug-in's parameters (its own, which it lists first) into its copy. The controller
        // must be connected to the instance's component.
        testing::AssertionResult attach (HostedRig& rig, Steinberg::Vst::IEditController& controller);

        // Its parameter view, or its Undo: the parameter set to a normalised value.
        void set (ParamID id, double value);

        // Its Edit > Undo: the newest entry's parameter set back to the value before it.
        // False when there is none.
        bool undo();

        // One block of the stopped transport, with the changes set since the last one.
        void block();

        Project save();

        // Opens a project into the instance attached, and plays the block that follows.
        void open (const Project& project);

        // The value its copy holds for a parameter.
        double kept (ParamID id) const;

        Steinberg::tresult PLUGIN_API performEdit (ParamID id, Steinberg::Vst::ParamValue value) override;

    private:
        struct Entry
        {
            ParamID id;
            double before, after;
        };

        HostedRig* rig = nullptr;
        Steinberg::Vst::IEditController* controller = nullptr;
        Steinberg::Vst::IComponent* component = nullptr;         // the instance's, not held
        Steinberg::Vst::IAudioProcessor* processor = nullptr;    // the component's, not held
        std::vector<ParamID> ids;

        mutable std::mutex lock;
        std::map<ParamID, double> copy;
        std::vector<Entry> entries;
        std::vector<std::pair<ParamID, double>> pending;   // for the next block

        JUCE_DECLARE_NON_COPYABLE (QtractorHost)
    };
}
