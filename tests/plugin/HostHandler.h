#pragma once

#include <pluginterfaces/vst/ivsteditcontroller.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace PluginHost
{
    // The callbacks a VST3 host gives an edit controller (setComponentHandler), as far as a
    // test needs them: it counts the times the plug-in says that the host's project has
    // changed (setDirty), records the flags of every restartComponent and every edit the
    // plug-in tells (begin, perform, end) with the thread it came on, and takes every other call
    // as a host would, without acting on it.
    // The plug-in calls it from its message thread, which may be a thread of the bundle's own.
    class HostHandler : public Steinberg::Vst::IComponentHandler,
                        public Steinberg::Vst::IComponentHandler2
    {
    public:
        // One call of an edit: 'b' beginEdit, 'p' performEdit, 'e' endEdit, and the thread
        // that made it.
        struct Edit
        {
            char call;
            Steinberg::Vst::ParamID id;
            std::thread::id thread;
        };

        Steinberg::tresult PLUGIN_API beginEdit (Steinberg::Vst::ParamID id) override { return note ('b', id); }
        Steinberg::tresult PLUGIN_API performEdit (Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue) override { return note ('p', id); }
        Steinberg::tresult PLUGIN_API endEdit (Steinberg::Vst::ParamID id) override { return note ('e', id); }

        Steinberg::tresult PLUGIN_API restartComponent (Steinberg::int32 flags) override
        {
            const std::lock_guard<std::mutex> lock (callsLock);
            restarts.push_back (flags);
            return Steinberg::kResultOk;
        }

        Steinberg::tresult PLUGIN_API setDirty (Steinberg::TBool state) override
        {
            if (state)
                ++dirty;

            return Steinberg::kResultOk;
        }

        Steinberg::tresult PLUGIN_API requestOpenEditor (Steinberg::FIDString) override { return Steinberg::kResultFalse; }
        Steinberg::tresult PLUGIN_API startGroupEdit() override { return Steinberg::kResultFalse; }
        Steinberg::tresult PLUGIN_API finishGroupEdit() override { return Steinberg::kResultFalse; }

        Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override
        {
            using Steinberg::FUnknownPrivate::iidEqual;

            if (iidEqual (iid, Steinberg::Vst::IComponentHandler2_iid))
                *obj = static_cast<Steinberg::Vst::IComponentHandler2*> (this);
            else if (iidEqual (iid, Steinberg::Vst::IComponentHandler_iid) || iidEqual (iid, Steinberg::FUnknown_iid))
                *obj = static_cast<Steinberg::Vst::IComponentHandler*> (this);
            else
            {
                *obj = nullptr;
                return Steinberg::kNoInterface;
            }

            addRef();
            return Steinberg::kResultOk;
        }

        // The test owns the handler, and it outlives the controller it is given to: it counts
        // the references taken on it (an interface given by queryInterface is one), and never
        // deletes itself.
        Steinberg::uint32 PLUGIN_API addRef() override  { return (Steinberg::uint32) ++references; }
        Steinberg::uint32 PLUGIN_API release() override { return (Steinberg::uint32) --references; }

        // The flags of each restartComponent so far, in order.
        std::vector<Steinberg::int32> restartFlags() const
        {
            const std::lock_guard<std::mutex> lock (callsLock);
            return restarts;
        }

        // The edits told so far, in order.
        std::vector<Edit> edits() const
        {
            const std::lock_guard<std::mutex> lock (callsLock);
            return editCalls;
        }

        std::atomic<int> dirty { 0 };
        std::atomic<int> references { 0 };

    private:
        Steinberg::tresult note (char call, Steinberg::Vst::ParamID id)
        {
            const std::lock_guard<std::mutex> lock (callsLock);
            editCalls.push_back ({ call, id, std::this_thread::get_id() });
            return Steinberg::kResultOk;
        }

        mutable std::mutex callsLock;
        std::vector<Steinberg::int32> restarts;
        std::vector<Edit> editCalls;
    };
}
