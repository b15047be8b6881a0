#include "editor/PluginEditor.h"
#include "plugin/HostHandler.h"
#include "plugin/HostedRig.h"
#include "plugin/HostedView.h"
#include "plugin/PluginProcessor.h"
#include "StateChunk.h"
#include "TestSupport.h"
#include "X11Input.h"

#include <gtest/gtest.h>

namespace
{
    // Where the centre of a gate cell of track A lies in an editor opened at scale 1, found
    // in an editor of this program's own, which lays out as the bundle's does.
    juce::Point<int> gateCellInEditor (int step)
    {
        PluginProcessor processor;
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
        TestSupport::pumpPastOneShots (200);   // the main panel's layout

        auto& window = dynamic_cast<PluginEditor&> (*editor);
        auto& cell = window.mainPanel->gateSec.rows[0].mbutton->stepButtons[(size_t) step];
        const auto point = window.getLocalPoint (&cell, cell.getLocalBounds().getCentre());
        processor.editorBeingDeleted (editor.get());
        return point;
    }
}

// The editor in a host's window, used with the display's own pointer: the pointer resting and
// moving over the cells tells the host nothing; a click that switches a step on tells it once
// that its project has changed, and asks for no restart (a host that reloads the whole state on
// every restart would empty the undo history after each edit).
TEST (HostedEditorInput, AStepClickTellsTheHostOnceAndHoveringNothing)
{
    if (! X11Input::available())
        GTEST_SKIP() << "no display with XTEST";

    const auto step3 = gateCellInEditor (2);
    const auto step6 = gateCellInEditor (5);

    PluginSettingState::getSettingsFile().deleteFile();   // the editor opens at scale 1
    PluginHost::HostHandler host;
    PluginHost::HostedRig rig;
    ASSERT_NE (rig.plugin, nullptr) << rig.error;
    PluginHost::HostedView hosted (*rig.plugin);
    ASSERT_NE (hosted.view, nullptr);
    ASSERT_EQ (hosted.controller.controller->setComponentHandler (&host), Steinberg::kResultTrue);
    ASSERT_TRUE (hosted.attach());   // the window lies at the screen's top left
    TestSupport::pumpPastOneShots (800);

    for (const auto p : { step6, step3, step6, step3 })
    {
        ASSERT_TRUE (X11Input::moveTo (p.x, p.y));
        TestSupport::pumpPastOneShots (150);
    }

    TestSupport::pumpPastOneShots (300);
    EXPECT_EQ (host.dirty, 0);

    ASSERT_TRUE (X11Input::clickAt (step3.x, step3.y));
    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return host.dirty > 0; }));
    TestSupport::pumpPastOneShots (300);
    EXPECT_EQ (host.dirty, 1);
    EXPECT_TRUE (host.restartFlags().empty());

    const auto state = juce::parseXML (StateChunk::ownText (rig.componentState()));
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (state->getChildByName ("maintree")->getIntAttribute ("B_A_i12"), 1);

    // The pointer leaves the window: nothing more.
    ASSERT_TRUE (X11Input::moveTo (1500, 1200));
    TestSupport::pumpPastOneShots (300);
    EXPECT_EQ (host.dirty, 1);
}
