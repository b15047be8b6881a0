#pragma once

#include "plugin/HostedView.h"
#include "plugin/PluginSettingState.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace PluginHost
{
    // The built bundle with its editor open in a window of the test's own, or with none (the
    // plug-in then runs its own message thread): an edit controller of the bundle's, given
    // `host` and `handler` as it is made, and for the editor the view it makes. The editor opens
    // at scale 1 (the settings file is removed first).
    struct HostedInstance
    {
        HostedInstance (bool withEditor, Steinberg::FUnknown* host = nullptr,
                        Steinberg::Vst::IComponentHandler* handler = nullptr);

        // A host's frame takes the controller over (`frameTakes`, which says whether it did);
        // then the view goes into its window and the editor starts up.
        testing::AssertionResult open (const std::function<testing::AssertionResult (Steinberg::Vst::IEditController&)>& frameTakes);

        bool settingsRemoved = PluginSettingState::getSettingsFile().deleteFile();
        HostedRig rig;
        std::unique_ptr<HostedController> controller;   // without the editor
        std::unique_ptr<HostedView> view;               // with it
    };
}
