#include "editor/MainPanel.h"
#include "editor/PluginEditor.h"
#include "plugin/BrioSeq_ParamProfile.h"
#include "plugin/HostedController.h"
#include "plugin/HostedRig.h"
#include "plugin/HostedInstance.h"
#include "plugin/PluginSettingState.h"
#include "plugin/QtractorHost.h"
#include "plugin/StateChunk.h"
#include "TestSupport.h"
#include "X11Input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Steinberg;

// This program's file name holds "qtractor": the bundle takes it for Qtractor, as it takes
// Qtractor's own program.

namespace
{
    // What Qtractor 1.6.2 keeps of a parameter in its project, and sets back when the project
    // opens: for a parameter of more than one step, it takes the step count as the range but
    // keeps the 0 to 1 value it was given, and saves that as a whole number (cut toward zero);
    // any other parameter keeps its 0 to 1 value.
    float keptByQtractor (float normalized, int32 stepCount)
    {
        return stepCount > 1 ? std::trunc (normalized) : normalized;
    }
}

// A project saved and opened again in Qtractor: the plug-in's state goes back in, then Qtractor
// sets every parameter to the value it kept. Master Clock, Global Octave and ADV Mode are shown
// to it as continuous, so it keeps their 0 to 1 values and they come back as saved (they came
// back at their lowest: 1/1, -2, "Clock"); the on/off parameters stay switches.
TEST (QtractorProject, TheParametersComeBackAsSaved)
{
    BrioSeq_ParamProfile profile;
    profile.makeMyParamProfiles();

    struct Case
    {
        const char* id;
        float value;          // plain
        int32 stepsShown;     // the step count Qtractor is shown
    };

    const Case cases[] = {
        { "A_a", 7.0f, 0 },     // Master Clock 1/16
        { "A_c", 3.0f, 0 },     // Global Octave +1
        { "A_d", 1.0f, 0 },     // ADV Mode "Gate"
        { "A_b", 0.25f, 0 },    // Swing 25 %
        { "A_e", 1.0f, 1 },     // Midi TP on
        { "A_m", 1.0f, 1 },     // Mute B on
    };

    auto normalized = [&profile] (const char* id, float plain)
    {
        return profile.paramRanges.getReference (profile.paramIds.indexOf (id)).convertTo0to1 (plain);
    };

    PluginHost::HostedRig saved;
    ASSERT_NE (saved.plugin, nullptr) << saved.error;
    PluginHost::HostedController vst3 (*saved.plugin);
    ASSERT_TRUE (vst3.connected);

    for (const auto& c : cases)
        saved.parameter (c.id)->setValueNotifyingHost (normalized (c.id, c.value));

    saved.block();
    const auto savedValues = saved.savedValues();
    std::vector<float> kept;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        ASSERT_FLOAT_EQ (savedValues.at (c.id), c.value);

        Vst::ParameterInfo info {};
        ASSERT_EQ (vst3.controller->getParameterInfo (profile.paramIds.indexOf (c.id), info), kResultOk);
        EXPECT_EQ (info.stepCount, c.stepsShown);
        kept.push_back (keptByQtractor (saved.parameter (c.id)->getValue(), info.stepCount));
    }

    PluginHost::HostedRig opened;
    ASSERT_NE (opened.plugin, nullptr) << opened.error;
    opened.setComponentState (saved.componentState());

    for (size_t i = 0; i < std::size (cases); ++i)
        opened.parameter (cases[i].id)->setValueNotifyingHost (kept[i]);

    opened.block();
    const auto openedValues = opened.savedValues();

    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (openedValues.at (c.id), c.value) << c.id;
}

namespace
{
    // Mutes A to D, then solos A to D.
    const char* const mutesAndSolos[] = { "A_l", "A_m", "A_n", "A_o", "A_p", "A_q", "A_r", "A_s" };

    Vst::ParamID tagOf (const char* id)
    {
        return (Vst::ParamID) PluginHost::vst3Id (id).getLargeIntValue();
    }

    // One Kestrune in the Qtractor frame, with its editor open in a window of the host's or
    // with none (the plug-in then runs its own message thread). The frame is the controller's
    // component handler from before the controller is connected, as VST3 hosts set it up.
    struct Instance
    {
        explicit Instance (bool withEditor) : hosted (withEditor, nullptr, &host)
        {
            // Qtractor's controller is the component's only one.
            attached = hosted.open ([this] (Vst::IEditController& c) -> testing::AssertionResult
            {
                if (! PluginHost::makeComponentsOwnController (*hosted.rig.plugin, c))
                    return testing::AssertionFailure() << "the component did not take the controller";

                return host.attach (hosted.rig, c);
            });
        }

        // The eight as the plug-in plays them.
        std::vector<int> played() { return StateChunk::mutesAndSolos (hosted.rig.componentState()); }

        // The eight as the project the host would save now brings them back: the plug-in's
        // state, then the values the host sets back over it. A look only: Qtractor's own save
        // would read the values into its copy.
        std::vector<int> savedNow()
        {
            const auto project = host.projectNow();
            auto out = StateChunk::mutesAndSolos (project.state);

            for (const auto& [id, value] : project.values)
                for (size_t i = 0; i < out.size(); ++i)
                    if (id == tagOf (mutesAndSolos[i]))
                        out[i] = (int) std::lround (value);

            return out;
        }

        // Blocks and the message loop until `done`, then past the interlock's guard and what a
        // change kept for its end does; whether `done` holds then. The wait ends only a wait
        // that never ends: on a loaded machine the plug-in's threads may take seconds.
        bool settles (const std::function<bool()>& done)
        {
            TestSupport::pumpUntil ([&] { host.block(); return done(); });

            for (int i = 0; i < 4; ++i)
            {
                TestSupport::pumpMessages (100);
                host.block();
            }

            return done();
        }

        PluginHost::QtractorHost host;   // outlives the controller it is given to
        PluginHost::HostedInstance hosted;
        testing::AssertionResult attached = testing::AssertionSuccess();
    };

    // A preset folder of its own, with one preset in it, that the settings file names (the
    // bundle reads the folder from there whenever it lists presets). Both go with it.
    struct PresetFolder
    {
        // The preset holds the instance's state with the eight given.
        PresetFolder (Instance& instance, const char* name, const std::vector<int>& eight)
        {
            folder.createDirectory();
            auto state = juce::parseXML (StateChunk::ownText (instance.hosted.rig.componentState()));
            auto* params = state != nullptr ? state->getChildByName ("mainparams") : nullptr;

            if (params == nullptr)
                return;

            for (auto* param : params->getChildIterator())
                for (size_t i = 0; i < eight.size(); ++i)
                    if (param->getStringAttribute ("id") == mutesAndSolos[i])
                        param->setAttribute ("value", eight[i]);

            state->setAttribute ("pname", name);
            juce::PropertiesFile settings (PluginSettingState::getSettingsFile(), PluginSettingState::getSettingsFileOptions());
            settings.setValue ("presetLocation", folder.getFullPathName());
            made = state->writeTo (folder.getChildFile (juce::String (name) + ".kst")) && settings.save();
        }

        ~PresetFolder()
        {
            folder.deleteRecursively();
            PluginSettingState::getSettingsFile().deleteFile();
        }

        const juce::File folder = juce::File::createTempFile ("presets");
        bool made = false;
    };
}

// Whatever changes a mute or a solo (a letter of the editor, a preset, Qtractor's parameter
// view, its Undo and Redo), what plays is what the interlock leaves, Qtractor's history holds
// the user's acts alone, and its project brings back what plays: when it saves, it reads the
// values of the parameters it knows of from the edit controller. After each act the eight must
// be what the act's row says, both as the plug-in plays them and as the project that Qtractor
// would save then brings them back, and after each reopening what plays must be what played at
// the save. The interlock's answers and a preset are no edit of the user's: Qtractor's Undo and
// Redo take and give back one command each and add none, its Redo list stays, and a preset adds
// none. Every edit it hears comes on its own thread, and so does every restart (the frame fails
// one that does not).
//
// Qtractor's Undo and Redo swap the command's value with its own copy of the parameter, so the
// copy decides what they bring back. The interlock's answer to one of its own changes, and a
// preset, change values it hears nothing of: its copy keeps the values from before, which is
// what its later Undos and Redos of the same walk must swap (a restart right after the answer
// would make them bring back the answer). A new change made in the editor is a new command,
// whose value from before must be what played: the plug-in has Qtractor read the values again
// (a restart) just before it, on Qtractor's thread.
//
// Rows:
// - a click on C's letter (mute C), an Alt-click on A's (solo A, told as mute B, mute D and
//   solo A), then Qtractor's Undo of all four entries and Redo of all four: the Undo of solo A
//   unmutes B, C and D, the later ones change nothing, each Redo does its entry;
// - an Alt-click on A's letter while the transport rolls (a value Qtractor sets reaches the
//   processor with its next block), undone and redone;
// - solo C ticked in Qtractor's view, undone and redone, stopped and rolling, with no editor
//   (the plug-in runs its own message thread): Qtractor's check box sets its copy before it
//   makes the command, so the command's Undo and Redo change nothing;
// - solo C ticked in Qtractor's view while rolling, a block, then mute A unticked there: the
//   later change of the host's stands, and the project keeps mute A off;
// - a project saved with solo C, opened again, then two Alt-clicks on B's letter (the first,
//   on a muted track, ends the solo; the second solos B);
// - mute C and solo A from the letters, an Undo (all four play), then a click on B's letter and
//   its Undo: all four play again (B stayed muted when Qtractor's copy kept the mutes of before
//   the answer);
// - a preset that solos D, a click on B's letter (told as mute B off and solo D off), then two
//   Undos: D alone plays, as before the click (B and D played); the first Redo, of mute B off,
//   brings back what the click left (the mute ends the solo);
// - mute C and solo A from the letters, two Undos, Qtractor's "Save As...", two more Undos and
//   four Redos: the save reads what plays into its copy, so the two entries undone after it
//   swap values that play already, and their Redos bring nothing back; the last two do theirs
//   (mute D, then solo A, which mutes B and C with it);
// - a click on C's letter, a restart that Qtractor makes of its own accord (it reads the state
//   and loads it back), then Kestrune's own undo arrow: the state came back unchanged and loaded
//   nothing, so the arrow still undoes the click (its edit joins Qtractor's entry of the click);
// - the same walk with the editor closed after the letters (the plug-in runs its own thread, so
//   nothing may call Qtractor), then an Undo, the editor opened again, a click on B's letter and
//   its Undo: the restart waits for that click, and comes on Qtractor's thread.
TEST (QtractorProject, ItsHistoryAndItsProjectFollowTheTracksAsTheyPlay)
{
    if (! X11Input::available())
        GTEST_SKIP() << "no display with XTEST";

    enum class Act { click, altClick, hostTicks, hostUndo, hostRedo, save, saveAndReopen, preset, closeEditor, openEditor,
                     hostRestarts, ownUndo };
    struct Step { Act act; int slot; std::vector<int> after; };   // slot: a track, or for hostTicks a slot and its value
    struct Case { const char* name; bool withEditor, rolling; std::vector<Step> steps; bool restartValuesLate = false; };

    //                                      mutes A-D     solos A-D
    const std::vector<int> none           { 0, 0, 0, 0,   0, 0, 0, 0 };
    const std::vector<int> muteB          { 0, 1, 0, 0,   0, 0, 0, 0 };
    const std::vector<int> muteC          { 0, 0, 1, 0,   0, 0, 0, 0 };
    const std::vector<int> muteD          { 0, 0, 0, 1,   0, 0, 0, 0 };
    const std::vector<int> muteAC         { 1, 0, 1, 0,   0, 0, 0, 0 };
    const std::vector<int> muteBC         { 0, 1, 1, 0,   0, 0, 0, 0 };
    const std::vector<int> muteBCD        { 0, 1, 1, 1,   0, 0, 0, 0 };
    const std::vector<int> muteBD         { 0, 1, 0, 1,   0, 0, 0, 0 };
    const std::vector<int> soloA          { 0, 1, 1, 1,   1, 0, 0, 0 };
    const std::vector<int> soloB          { 1, 0, 1, 1,   0, 1, 0, 0 };
    const std::vector<int> soloC          { 1, 1, 0, 1,   0, 0, 1, 0 };
    const std::vector<int> soloD          { 1, 1, 1, 0,   0, 0, 0, 1 };

    // hostTicks: the slot times two, plus the value.
    constexpr int soloCOn = (4 + 2) * 2 + 1, muteAOff = 0 * 2 + 0;

    const Step undo { Act::hostUndo, 0, {} }, redo { Act::hostRedo, 0, {} };
    const auto undone = [&] (std::vector<int> after) { auto s = undo; s.after = std::move (after); return s; };
    const auto redone = [&] (std::vector<int> after) { auto s = redo; s.after = std::move (after); return s; };
    const Step lettersMuteC { Act::click, 2, muteC }, lettersSoloA { Act::altClick, 0, soloA };

    const Case cases[] = {
        { "a letter's mute and solo, all undone and redone", true, false,
          { lettersMuteC, lettersSoloA,
            undone (none), undone (none), undone (none), undone (none),
            redone (muteC), redone (muteBC), redone (muteBCD), redone (soloA), { Act::saveAndReopen, 0, soloA } } },
        { "a letter's solo while rolling, undone and redone", true, true,
          { { Act::altClick, 0, soloA }, undone (none), undone (none), undone (none), undone (none),
            redone (muteB), redone (muteBC), redone (muteBCD), redone (soloA), { Act::saveAndReopen, 0, soloA } } },
        { "a solo ticked in the host's view: its Undo and Redo change nothing", false, false,
          { { Act::hostTicks, soloCOn, soloC }, undone (soloC), redone (soloC), undone (soloC), { Act::saveAndReopen, 0, soloC } } },
        { "a solo ticked in the host's view while rolling: its Undo and Redo change nothing", false, true,
          { { Act::hostTicks, soloCOn, soloC }, undone (soloC), redone (soloC), { Act::saveAndReopen, 0, soloC } } },
        { "a mute unticked in the host's view while rolling, after a solo", false, true,
          { { Act::hostTicks, soloCOn, soloC }, { Act::hostTicks, muteAOff, muteBD }, { Act::saveAndReopen, 0, muteBD } } },
        { "a project saved with a solo, reopened, then a letter's solo", true, false,
          { { Act::hostTicks, soloCOn, soloC }, { Act::saveAndReopen, 0, soloC },
            { Act::altClick, 1, none }, { Act::altClick, 1, soloB }, { Act::saveAndReopen, 0, soloB } } },
        { "an Undo answered, then a letter's mute, undone", true, false,
          { lettersMuteC, lettersSoloA, undone (none), { Act::click, 1, muteB }, undone (none), redone (muteB) } },
        { "a preset's solo, then a letter's mute that ends it, undone", true, false,
          { { Act::preset, 0, soloD }, { Act::click, 1, muteAC }, undone (soloD), undone (soloD), redone (muteAC),
            redone (muteAC) } },
        { "an Undo answered, then a letter's mute, the restart's values handed back after the click", true, false,
          { lettersMuteC, lettersSoloA, undone (none), { Act::click, 1, muteB }, undone (none), redone (muteB) }, true },
        { "a preset's solo, then a letter's mute, the restart's values handed back after the click", true, false,
          { { Act::preset, 0, soloD }, { Act::click, 1, muteAC }, undone (soloD), undone (soloD), redone (muteAC),
            redone (muteAC) }, true },
        { "a save in the middle of the walk", true, false,
          { lettersMuteC, lettersSoloA, undone (none), undone (none), { Act::save, 0, none }, undone (none), undone (none),
            redone (none), redone (none), redone (muteD), redone (soloA) } },
        { "a letter's mute, a restart of the host's own, then Kestrune's undo arrow", true, false,
          { lettersMuteC, { Act::hostRestarts, 0, muteC }, { Act::ownUndo, 0, none } } },
        { "the walk with the editor closed, then a letter's mute with it open again, undone", true, false,
          { lettersMuteC, lettersSoloA, { Act::closeEditor, 0, soloA },
            undone (none), undone (none), undone (none), undone (none),
            redone (muteC), redone (muteBC), redone (muteBCD), redone (soloA), undone (none),
            { Act::openEditor, 0, none }, { Act::click, 1, muteB }, undone (none) } },
    };

    const char* const actNames[] = { "a letter click", "an Alt-click on a letter", "the host's view", "the host's Undo",
                                     "the host's Redo", "the host's save", "the reopening", "a preset",
                                     "the editor closed", "the editor opened", "the host's restart",
                                     "Kestrune's undo arrow" };
    const auto hostThread = std::this_thread::get_id();

    // A failed assertion ends its row only.
    const auto play = [&] (const Case& c)
    {
        auto instance = std::make_unique<Instance> (c.withEditor);
        ASSERT_TRUE (instance->attached);
        instance->host.roll (c.rolling);
        instance->host.handsBackRestartsLate (c.restartValuesLate);
        instance->host.open ({ instance->host.save().state, {} });
        std::unique_ptr<PresetFolder> presets;

        for (size_t n = 0; n < c.steps.size(); ++n)
        {
            const auto& step = c.steps[n];
            SCOPED_TRACE ("act " + std::to_string (n + 1) + ": " + actNames[(int) step.act]);
            const auto undoSteps = instance->host.undoSteps(), redoSteps = instance->host.redoSteps();

            const auto click = [&] (juce::Point<int> at, bool withAlt)
            {
                const auto before = instance->played();
                ASSERT_TRUE (withAlt ? X11Input::clickWithKeyHeldAt (at.x, at.y, "Alt_L") : X11Input::clickAt (at.x, at.y));
                ASSERT_TRUE (TestSupport::pumpUntil ([&] { return instance->played() != before; }));
            };

            switch (step.act)
            {
                case Act::click:
                case Act::altClick:
                    click (PluginHost::letterInEditor (step.slot), step.act == Act::altClick);
                    break;

                case Act::preset:
                    presets = std::make_unique<PresetFolder> (*instance, "Solo D", step.after);
                    ASSERT_TRUE (presets->made);
                    click (PluginHost::centreInEditor ([] (PluginEditor& e) -> juce::Component& { return e.mainPanel->menuPanel.nextButton; }),
                           false);
                    break;

                case Act::hostTicks:
                    instance->host.tick (tagOf (mutesAndSolos[step.slot / 2]), step.slot % 2);
                    break;

                case Act::hostUndo:
                    ASSERT_TRUE (instance->host.undo());
                    break;

                case Act::hostRedo:
                    ASSERT_TRUE (instance->host.redo());
                    break;

                case Act::save:
                    instance->host.save();
                    break;

                case Act::saveAndReopen:
                {
                    const auto played = instance->played();
                    const auto project = instance->host.save();
                    instance.reset();
                    instance = std::make_unique<Instance> (c.withEditor);
                    ASSERT_TRUE (instance->attached);
                    instance->host.roll (c.rolling);
                    instance->host.handsBackRestartsLate (c.restartValuesLate);
                    instance->host.open (project);
                    EXPECT_TRUE (instance->settles ([&] { return instance->played() == played; }))
                        << testing::PrintToString (instance->played()) << " plays, " << testing::PrintToString (played) << " played";
                    break;
                }

                case Act::closeEditor:
                    ASSERT_NE (instance->hosted.view, nullptr);
                    instance->hosted.view->close();
                    break;

                case Act::openEditor:
                    ASSERT_NE (instance->hosted.view, nullptr);
                    ASSERT_TRUE (instance->hosted.view->reopen());
                    TestSupport::pumpPastOneShots (800);
                    break;

                case Act::hostRestarts:
                    instance->host.restartComponent (0);
                    break;

                case Act::ownUndo:
                {
                    // The editor enables its arrow by a poll of the history, a moment after the
                    // step: a click before does nothing, and so does one after the row's only
                    // step is undone.
                    const auto arrow = PluginHost::centreInEditor ([] (PluginEditor& e) -> juce::Component& { return e.mainPanel->menuPanel.undoButton; });
                    const auto before = instance->played();
                    bool undid = false;

                    for (int attempt = 0; attempt < 10 && ! undid; ++attempt)
                    {
                        ASSERT_TRUE (X11Input::clickAt (arrow.x, arrow.y));
                        undid = TestSupport::pumpUntil ([&] { return instance->played() != before; }, 2000);
                    }

                    ASSERT_TRUE (undid);
                    break;
                }
            }

            EXPECT_TRUE (instance->settles ([&] { return instance->played() == step.after; }))
                << "the plug-in plays " << testing::PrintToString (instance->played()) << ", not "
                << testing::PrintToString (step.after);
            EXPECT_EQ (instance->savedNow(), step.after) << "what a project saved now brings back";

            for (const auto& edit : instance->host.edits())
                EXPECT_EQ (edit.thread, hostThread) << "an edit '" << edit.call << "' of parameter " << edit.id
                                                    << " came on a thread that is not the host's";

            // The host's history holds its own commands and the user's edits, nothing else.
            const auto undoAfter = instance->host.undoSteps(), redoAfter = instance->host.redoSteps();

            switch (step.act)
            {
                case Act::hostTicks:
                    EXPECT_EQ (undoAfter, undoSteps + 1);
                    EXPECT_EQ (redoAfter, 0u);
                    break;

                case Act::click:
                case Act::altClick:
                    EXPECT_GT (undoAfter, undoSteps);
                    EXPECT_EQ (redoAfter, 0u);
                    break;

                case Act::ownUndo:
                    // An edit of the entry's parameter right after it joins the entry.
                    EXPECT_GE (undoAfter, undoSteps);
                    EXPECT_EQ (redoAfter, 0u);
                    break;

                case Act::hostUndo:
                    EXPECT_EQ (undoAfter, undoSteps - 1);
                    EXPECT_EQ (redoAfter, redoSteps + 1);
                    break;

                case Act::hostRedo:
                    EXPECT_EQ (undoAfter, undoSteps + 1);
                    EXPECT_EQ (redoAfter, redoSteps - 1);
                    break;

                case Act::save:
                case Act::preset:
                case Act::closeEditor:
                case Act::openEditor:
                case Act::hostRestarts:
                    EXPECT_EQ (undoAfter, undoSteps);
                    EXPECT_EQ (redoAfter, redoSteps);
                    break;

                case Act::saveAndReopen:
                    break;
            }
        }
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        play (c);
    }
}
