/*
 * Drives a hosted plug-in the way the header describes. attach makes this object the controller's
 * component handler and fills a copy of every listed parameter; performEdit, tick, undo and redo
 * then change that copy and queue values for the next block. Each command swaps its value with the
 * copy's when carried out, so the copy decides what Undo and Redo bring back. restartComponent
 * reloads the state and rereads the parameters, while save, projectNow and open move the state and
 * touched values between a project and the plug-in. The mutex guards the copy, the touched set,
 * both lists and the late values.
 */
#include "plugin/QtractorHost.h"
#include "plugin/BrioSeq_ParamProfile.h"

#include <public.sdk/source/common/memorystream.h>

namespace PluginHost
{
using namespace Steinberg;

testing::AssertionResult QtractorHost::attach (HostedRig& r, Vst::IEditController& c)
{
    // A failed take is returned as is, before the handler is set or the copy filled.
    if (auto taken = instance.take (r, c, BrioSeq_ParamProfile::numParams); ! taken)
        return taken;

    if (c.setComponentHandler (this) != kResultTrue)
        return testing::AssertionFailure() << "the controller refused the component handler";

    const std::lock_guard<std::mutex> guard (lock);

    for (const auto id : instance.ids)
        copy[id] = c.getParamNormalized (id);

    return testing::AssertionSuccess();
}

tresult PLUGIN_API QtractorHost::performEdit (ParamID id, Vst::ParamValue value)
{
    HostHandler::performEdit (id, value);
    const std::lock_guard<std::mutex> guard (lock);

    // A command carried out keeps the copy's value from before; a change joining it does not
    // touch it.
    if (! (redoList.empty() && ! undoList.empty() && undoList.back().id == id))
    {
        // Edits of 0.2 then 0.7 on one id, with an empty Redo list, make a single command holding
        // the value from before 0.2; an edit made after an Undo leaves Redo non-empty, so it
        // starts a new command and clears Redo.
        undoList.push_back ({ id, copy[id] });
        redoList.clear();
    }

    copy[id] = value;
    touched.insert (id);
    instance.blocks.queue (id, value);
    return kResultOk;
}

tresult PLUGIN_API QtractorHost::restartComponent (int32 flags)
{
    HostHandler::restartComponent (flags);

    // A restart on another thread only records a failure and reads nothing.
    if (std::this_thread::get_id() != hostThread)
    {
        ADD_FAILURE() << "the plug-in asked the host to restart on a thread that is not the host's";
        return kResultOk;
    }

    // Not attached yet: nothing to read.
    if (instance.component == nullptr)
        return kResultOk;

    MemoryStream written;

    if (instance.component->getState (&written) == kResultOk)
    {
        // getState leaves the stream at its end; without the seek, setState would read nothing.
        written.seek (0, IBStream::kIBSeekSet, nullptr);
        instance.component->setState (&written);
    }

    {
        const std::lock_guard<std::mutex> guard (lock);
        // The state was just loaded, so only parameters set or heard of from here on go into a
        // save.
        touched.clear();
    }

    std::vector<std::pair<ParamID, double>> handedBack;

    for (const auto id : instance.ids)
    {
        const auto value = instance.controller->getParamNormalized (id);
        const std::lock_guard<std::mutex> guard (lock);

        // Only values that differ from the copy are handed back, but every listed id is written
        // into the copy, with no command.
        if (copy[id] != value)
            handedBack.emplace_back (id, value);

        copy[id] = value;
    }

    if (restartValuesLate)
    {
        const std::lock_guard<std::mutex> guard (lock);
        // Held until block() queues them after the next block has run.
        lateRestartValues.insert (lateRestartValues.end(), handedBack.begin(), handedBack.end());
    }
    else
    {
        for (const auto& [id, value] : handedBack)
            instance.blocks.queue (id, value);
    }

    return kResultOk;
}

void QtractorHost::setOnPlugin (ParamID id, double value)
{
    instance.controller->setParamNormalized (id, value);
    instance.blocks.queue (id, value);
    const std::lock_guard<std::mutex> guard (lock);
    copy[id] = value;
    touched.insert (id);
}

void QtractorHost::execute (ParamID id, double value)
{
    {
        const std::lock_guard<std::mutex> guard (lock);
        // The copy's value is stored before setOnPlugin overwrites it.
        undoList.push_back ({ id, copy[id] });
        redoList.clear();
    }

    setOnPlugin (id, value);
}

void QtractorHost::tick (ParamID id, double value)
{
    {
        const std::lock_guard<std::mutex> guard (lock);
        // Setting the copy first makes execute store the new value as the old one: ticking 1
        // stores {id, 1}, so its Undo sets 1 again.
        copy[id] = value;
    }

    execute (id, value);
}

bool QtractorHost::undo() { return step (undoList, redoList); }
bool QtractorHost::redo() { return step (redoList, undoList); }

bool QtractorHost::step (std::vector<Command>& from, std::vector<Command>& to)
{
    Command command {};
    double value = 0.0;

    {
        const std::lock_guard<std::mutex> guard (lock);

        if (from.empty())
            return false;

        command = from.back();
        from.pop_back();
        // A command holding 0 while the copy holds 1 sets the plug-in to 0, then holds 1 in the
        // other list, which its Redo sets back.
        value = std::exchange (command.value, copy[command.id]);
        to.push_back (command);
    }

    setOnPlugin (command.id, value);
    return true;
}

size_t QtractorHost::undoSteps() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return undoList.size();
}

size_t QtractorHost::redoSteps() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return redoList.size();
}

void QtractorHost::roll (bool shouldRoll)
{
    instance.blocks.roll (shouldRoll);
}

void QtractorHost::block()
{
    std::vector<std::pair<ParamID, double>> late;

    {
        const std::lock_guard<std::mutex> guard (lock);
        late = std::exchange (lateRestartValues, {});
    }

    // Queued after this block runs, the late values reach the block after it.
    instance.block (false);

    for (const auto& [id, value] : late)
        instance.blocks.queue (id, value);
}

QtractorHost::Project QtractorHost::save()       { return read (true); }
QtractorHost::Project QtractorHost::projectNow() { return read (false); }

QtractorHost::Project QtractorHost::read (bool intoCopy)
{
    Project project;
    MemoryStream stream;

    if (instance.component->getState (&stream) == kResultOk)
        project.state.append (stream.getData(), (size_t) stream.getSize());

    for (const auto id : instance.ids)
    {
        {
            const std::lock_guard<std::mutex> guard (lock);

            // Parameters not set or heard of since the state was last loaded are left out of the
            // project.
            if (touched.count (id) == 0)
                continue;
        }

        const auto value = instance.controller->getParamNormalized (id);
        project.values.emplace_back (id, value);

        if (intoCopy)
        {
            const std::lock_guard<std::mutex> guard (lock);
            copy[id] = value;
        }
    }

    return project;
}

void QtractorHost::open (const Project& project)
{
    // Each reads the state from its start.
    MemoryStream forComponent (const_cast<void*> (project.state.getData()), (TSize) project.state.getSize());
    instance.component->setState (&forComponent);
    MemoryStream forController (const_cast<void*> (project.state.getData()), (TSize) project.state.getSize());
    instance.controller->setComponentState (&forController);

    {
        const std::lock_guard<std::mutex> guard (lock);
        // setOnPlugin below refills touched, so afterwards it holds exactly the project's ids.
        touched.clear();
        undoList.clear();
        redoList.clear();
    }

    for (const auto& [id, value] : project.values)
        setOnPlugin (id, value);

    block();
}

double QtractorHost::kept (ParamID id) const
{
    const std::lock_guard<std::mutex> guard (lock);
    const auto found = copy.find (id);
    // -1.0 lies outside the 0 to 1 range, so an id never copied stands apart.
    return found != copy.end() ? found->second : -1.0;
}
}
