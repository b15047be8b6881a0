#pragma once

#include "plugin/HostHandler.h"
#include "plugin/HostProcessCall.h"
#include "plugin/HostedRig.h"

#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstparameterchanges.h>
#include <pluginterfaces/vst/ivstcomponent.h>

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace PluginHost
{
    // A host that keeps a plug-in's parameters as Qtractor 1.6.2 does:
    // - it gives the plug-in's process call no output parameter changes, so it learns of a
    //   change the plug-in makes only through performEdit. It hands that value back to the
    //   processor as an input parameter change of its next block, and makes it a command of its
    //   own history (a second change of the parameter of its newest command joins that command);
    // - a command holds one value. Carrying it out (as it is made, and at each Undo and Redo)
    //   sets the parameter to that value and keeps in its place the value the copy (below) held
    //   just before: Undo sets back what the copy held when the command was made or last
    //   redone, and Redo what it held at the Undo (a swap);
    // - its history: a change in its parameter view is a command too, and a new command ends the
    //   Redo list. Edit > Undo carries the newest command out, Edit > Redo the newest undone one;
    //   neither is a command;
    // - it keeps a copy of the plug-in's parameters, which its parameter view shows: its own sets
    //   (its view, Undo and Redo, a project opened), the plug-in's edits and its reads of the
    //   edit controller change it. It reads the edit controller before a save (the parameters
    //   it has set or heard of since the state was last loaded) and in a restart;
    // - its parameter view shows a switch as a check box, which sets the copy before it makes
    //   the command: the command keeps the new value as the old one, and its Undo changes
    //   nothing;
    // - restartComponent, whatever its flags, runs at once on the thread that calls it, which
    //   must be the host's (the thread that made the frame; a restart on another thread fails
    //   the test): it reads the component's state and loads it back (getState, setState), then
    //   reads every parameter it lists into its copy, as no command. It hands the values it read
    //   that differ from what its copy held back to the processor as input parameter changes:
    //   as seen, with its next block, before a change the plug-in makes just after asking; or,
    //   for the test, with the block after the next one, after that change;
    // - it sets a parameter on the edit controller (setParamNormalized) and hands the processor
    //   the same value as an input parameter change of its next block;
    // - it saves the component's state and, read from the edit controller then, the value of
    //   each parameter it has set or heard of since the state was last loaded; it opens a project
    //   by loading the state into the component and the controller, then setting each saved
    //   value back, one parameter at a time, all before its next block.
    //
    // It keeps processing whether its transport rolls or not; each block runs on an audio thread
    // of its own. The plug-in may call its edits from any thread.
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

        // Its parameter view's check box: a switch set to 0 or 1, as a command.
        void tick (ParamID id, double value);

        // Its Edit > Undo and Edit > Redo; false when there is nothing to undo or redo.
        bool undo();
        bool redo();

        // How many commands Undo and Redo can take now.
        size_t undoSteps() const;
        size_t redoSteps() const;

        // Its transport: the blocks say that it plays, or that it is stopped.
        void roll (bool rolling);

        // Whether the values a restart read come back a block later (see above).
        void handsBackRestartsLate (bool late) { restartValuesLate = late; }

        // One block, with the changes set since the last one.
        void block();

        // File > Save or "Save As...": reads the values into its copy as it saves them.
        Project save();

        // What a save would write now, without reading anything into its copy: a look for the
        // test, which changes nothing of the host's.
        Project projectNow();

        // Opens a project into the instance attached (its history starts anew), and plays the
        // block that follows.
        void open (const Project& project);

        // The value its copy holds for a parameter.
        double kept (ParamID id) const;

        Steinberg::tresult PLUGIN_API performEdit (ParamID id, Steinberg::Vst::ParamValue value) override;
        Steinberg::tresult PLUGIN_API restartComponent (Steinberg::int32 flags) override;

    private:
        struct Command
        {
            ParamID id;
            double value;   // set when carried out, then the value the copy held before
        };

        // Makes a command and carries it out: the copy's value goes into the command.
        void execute (ParamID id, double value);

        // The state and, read from the edit controller, the values a save writes; into the copy
        // too when `intoCopy`.
        Project read (bool intoCopy);

        // Sets the parameter on the controller and for the next block, not as a command.
        void setOnPlugin (ParamID id, double value);

        // Undo or Redo: the newest command of `from` is carried out and moves to `to`.
        bool step (std::vector<Command>& from, std::vector<Command>& to);

        const std::thread::id hostThread = std::this_thread::get_id();
        DrivenInstance instance;

        mutable std::mutex lock;
        std::map<ParamID, double> copy;
        std::set<ParamID> touched;       // set or heard of since the state was last loaded
        std::vector<Command> undoList, redoList;
        std::atomic<bool> restartValuesLate { false };
        std::vector<std::pair<ParamID, double>> lateRestartValues;   // for the block after the next

        JUCE_DECLARE_NON_COPYABLE (QtractorHost)
    };
}
