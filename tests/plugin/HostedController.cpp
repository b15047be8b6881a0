/*
 * Gives tests a second edit controller made by the loaded VST3 bundle's own factory, beside the
 * one JUCE's hosting keeps. componentOf reaches the instance's IComponent through JUCE's
 * extensions visitor. The constructor takes the controller class id from that component, finds the
 * already loaded binary, and creates and initializes the controller. It then sets the handler and
 * connects the controller to the component, and makeComponentsOwnController adds the other
 * direction. The destructor undoes these steps in reverse.
 */
#include "plugin/HostedController.h"

#include <dlfcn.h>

namespace PluginHost
{
using namespace Steinberg;

Vst::IComponent* componentOf (juce::AudioPluginInstance& plugin)
{
    struct FindComponent : juce::ExtensionsVisitor
    {
        void visitVST3Client (const VST3Client& client) override { found = client.getIComponentPtr(); }
        Vst::IComponent* found = nullptr;
    } visitor;

    plugin.getExtensions (visitor);
    return visitor.found;
}

bool makeComponentsOwnController (juce::AudioPluginInstance& plugin, Vst::IEditController& controller)
{
    Vst::IConnectionPoint* componentPoint = nullptr;
    Vst::IConnectionPoint* controllerPoint = nullptr;
    auto* component = componentOf (plugin);
    bool connected = false;

    if (component != nullptr
        && component->queryInterface (Vst::IConnectionPoint_iid, (void**) &componentPoint) == kResultOk
        && controller.queryInterface (Vst::IConnectionPoint_iid, (void**) &controllerPoint) == kResultOk)
    {
        // Comes before connect, so the component takes the given controller in place of the peer
        // it held.
        componentPoint->disconnect (nullptr);
        connected = componentPoint->connect (controllerPoint) == kResultTrue;
    }

    // Each pointer that queryInterface filled carries a reference, so both are released whether or
    // not the connect happened.
    for (auto* point : { componentPoint, controllerPoint })
        if (point != nullptr)
            point->release();

    return connected;
}

HostedController::HostedController (juce::AudioPluginInstance& plugin, FUnknown* host, Vst::IComponentHandler* handler)
{
    auto* component = componentOf (plugin);
    TUID controllerClass {};

    // On any early return the members keep their nulls and connected stays false, so the
    // destructor does only what was set up.
    if (component == nullptr || component->getControllerClassId (controllerClass) != kResultOk)
        return;

    // The module is loaded already; this only finds it.
    module = ::dlopen (KESTRUNE_VST3_BINARY, RTLD_NOW | RTLD_NOLOAD);

    if (module == nullptr)
        return;

    using GetFactory = IPluginFactory* (*)();
    auto getFactory = reinterpret_cast<GetFactory> (::dlsym (module, "GetPluginFactory"));
    factory = getFactory != nullptr ? getFactory() : nullptr;

    // A controller that fails initialize or refuses the handler stays in the member, so the
    // destructor still terminates and releases it.
    if (factory == nullptr
        || factory->createInstance (controllerClass, Vst::IEditController_iid, (void**) &controller) != kResultOk
        || controller->initialize (host) != kResultOk
        || (handler != nullptr && controller->setComponentHandler (handler) != kResultTrue))
        return;

    component->queryInterface (Vst::IConnectionPoint_iid, (void**) &componentPoint);
    controller->queryInterface (Vst::IConnectionPoint_iid, (void**) &controllerPoint);

    if (componentPoint != nullptr && controllerPoint != nullptr)
        connected = controllerPoint->connect (componentPoint) == kResultOk;
}

HostedController::~HostedController()
{
    if (connected)
        controllerPoint->disconnect (componentPoint);

    if (controller != nullptr)
        controller->terminate();

    for (FUnknown* object : { (FUnknown*) componentPoint, (FUnknown*) controllerPoint,
                              (FUnknown*) controller, (FUnknown*) factory })
        if (object != nullptr)
            object->release();

    // Comes after every release, so the module's code stays loaded while the objects it made are
    // let go.
    if (module != nullptr)
        ::dlclose (module);
}
}
