#include "plugin/HostedView.h"
#include "TestSupport.h"
#include "X11Support.h"

#include <gtest/gtest.h>
#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmessage.h>

#include <dlfcn.h>

using namespace Steinberg;

// Xlib has one error handler per process, shared by the host and every plug-in. The bundle
// is loaded as a host loads it (dlopen, ModuleEntry, its factory's edit controller and view,
// attached to a window of the host's), then a module of the host's installs an error handler
// of its own that passes each error on to the one it found, and keeps it. The editor closes,
// the module is unloaded; an X error raised afterwards reaches that handler, and whatever it
// passes the error on to must not be code of the unloaded library. An error of the host's
// while the editor is open reaches the host's handler too. This program loads the bundle only
// here, so that it can really be unloaded.
TEST (XErrorHandlerUnload, TheHostsHandlerChainOutlivesTheUnloadedBundle)
{
    if (X11Support::countWindows() < 0)
        GTEST_SKIP() << "no display";

    X11Support::makeWindowManagerAtoms();

    auto* module = ::dlopen (KESTRUNE_VST3_BINARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE (module, nullptr) << ::dlerror();

    using Entry = bool (*) (void*);
    using Exit = bool (*)();
    using GetFactory = IPluginFactory* (*)();
    const auto moduleEntry = reinterpret_cast<Entry> (::dlsym (module, "ModuleEntry"));
    const auto moduleExit = reinterpret_cast<Exit> (::dlsym (module, "ModuleExit"));
    const auto getFactory = reinterpret_cast<GetFactory> (::dlsym (module, "GetPluginFactory"));
    ASSERT_TRUE (moduleEntry != nullptr && moduleExit != nullptr && getFactory != nullptr);
    ASSERT_TRUE (moduleEntry (module));

    {
        auto* factory = getFactory();
        ASSERT_NE (factory, nullptr);

        // The component and its edit controller, connected as a host connects them (the view
        // needs the component's processor).
        auto make = [&] (const char* category, const TUID iid, void** object)
        {
            for (int32 i = 0; i < factory->countClasses() && *object == nullptr; ++i)
            {
                PClassInfo info;

                if (factory->getClassInfo (i, &info) == kResultOk && std::string (info.category) == category)
                    factory->createInstance (info.cid, iid, object);
            }
        };

        Vst::IComponent* component = nullptr;
        Vst::IEditController* controller = nullptr;
        make (kVstAudioEffectClass,  Vst::IComponent_iid, (void**) &component);
        make (kVstComponentControllerClass, Vst::IEditController_iid, (void**) &controller);
        ASSERT_TRUE (component != nullptr && controller != nullptr);
        ASSERT_EQ (component->initialize (nullptr), kResultOk);
        ASSERT_EQ (controller->initialize (nullptr), kResultOk);

        Vst::IConnectionPoint* componentPoint = nullptr;
        Vst::IConnectionPoint* controllerPoint = nullptr;
        component->queryInterface (Vst::IConnectionPoint_iid, (void**) &componentPoint);
        controller->queryInterface (Vst::IConnectionPoint_iid, (void**) &controllerPoint);
        ASSERT_TRUE (componentPoint != nullptr && controllerPoint != nullptr);
        componentPoint->connect (controllerPoint);
        controllerPoint->connect (componentPoint);

        {
            PluginHost::HostFrame frame;
            auto* view = controller->createView (Vst::ViewType::kEditor);
            ASSERT_NE (view, nullptr);
            view->setFrame (&frame);
            ViewRect size;
            ASSERT_EQ (view->getSize (&size), kResultTrue);
            X11Support::HostWindow window (0, 0, size.getWidth(), size.getHeight());
            frame.window = &window;
            ASSERT_EQ (view->attached (window.nativeHandle(), kPlatformTypeX11EmbedWindowID), kResultTrue);
            TestSupport::pumpPastOneShots (800);

            X11Support::installPassingOnErrorHandler();
            ASSERT_TRUE (X11Support::raiseXError());
            EXPECT_EQ (X11Support::errorsPassedOn(), 1) << "an error of the host's while the editor is open";

            view->removed();
            frame.window = nullptr;
            view->setFrame (nullptr);
            view->release();
            TestSupport::pumpPastOneShots (200);
        }

        controllerPoint->disconnect (componentPoint);
        componentPoint->disconnect (controllerPoint);
        controller->terminate();
        component->terminate();

        for (FUnknown* object : { (FUnknown*) componentPoint, (FUnknown*) controllerPoint, (FUnknown*) controller,
                                  (FUnknown*) component, (FUnknown*) factory })
            object->release();
    }

    TestSupport::pumpPastOneShots (200);
    EXPECT_TRUE (moduleExit());
    ::dlclose (module);
    EXPECT_EQ (::dlopen (KESTRUNE_VST3_BINARY, RTLD_NOW | RTLD_NOLOAD), nullptr) << "the bundle is still loaded";

    const auto before = X11Support::errorsPassedOn();
    ASSERT_TRUE (X11Support::raiseXError());
    EXPECT_EQ (X11Support::errorsPassedOn(), before + 1);
}
