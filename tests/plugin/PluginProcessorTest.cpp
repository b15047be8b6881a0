#include "plugin/PluginProcessor.h"
#include "plugin/ProcessorOneShots.h"
#include "editor/MonitorArea.h"
#include "editor/PluginEditor.h"
#include "TestSupport.h"

#include <functional>
#include <utility>

#include <gtest/gtest.h>

namespace
{
    juce::MidiBuffer noteOn (int key, int offset)
    {
        juce::MidiBuffer b;
        b.addEvent (juce::MidiMessage::noteOn (1, key, (juce::uint8) 100), offset);
        return b;
    }

    void play (PluginProcessor& p, juce::MidiBuffer midi, int numSamples = 512)
    {
        juce::AudioBuffer<float> audio (2, numSamples);
        p.processBlock (audio, midi);
    }
}

TEST (PluginProcessor, BuildsItsStateTreeAndPushesDefaultsIntoTheModel)
{
    PluginProcessor p;

    ASSERT_EQ (p.mainTree.getNumChildren(), 2);
    const auto snapMain = p.mainTree.getChild (0);
    const auto scale = p.mainTree.getChild (1);
    EXPECT_EQ (snapMain.getType().toString(), "snapmain");
    EXPECT_EQ (scale.getType().toString(), "scaletree");
    ASSERT_EQ (snapMain.getNumChildren(), 12);

    for (int i = 0; i < 12; ++i)
    {
        EXPECT_EQ (snapMain.getChild (i).getType().toString(), "snap" + juce::String (i + 1));
        EXPECT_EQ (snapMain.getChild (i).getNumProperties(), 0);
    }

    EXPECT_EQ (scale.getNumProperties(), 13);

    for (int i = 1; i <= 7; ++i)
        EXPECT_TRUE (scale.getProperty ("Z_e" + juce::String (i)).isInt());

    EXPECT_TRUE (scale.getProperty ("Z_g").isDouble());

    EXPECT_EQ (p.globalData.masterClock.load(), 7);
    EXPECT_EQ (p.globalData.globalOctave.load(), 2);
    EXPECT_EQ (p.paramIdList.size(), 95);
    EXPECT_TRUE (p.interlockGuard);
    EXPECT_EQ (p.getName(), "KESTRUNE");
    EXPECT_EQ (p.getProgramName (0), "Default");
}

TEST (PluginProcessor, BusLayouts)
{
    PluginProcessor p;
    using Set = juce::AudioChannelSet;

    struct Case { Set in; Set out; bool ok; };
    const Case cases[] = {
        { Set::stereo(), Set::stereo(), true },
        { Set::mono(), Set::mono(), true },
        { Set::mono(), Set::stereo(), false },
        { Set::disabled(), Set::stereo(), false },
        { Set::discreteChannels (2), Set::discreteChannels (2), true },
        { Set::create5point1(), Set::create5point1(), false },
    };

    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (p.isBusesLayoutSupported (layout), c.ok) << c.in.getDescription() << " / " << c.out.getDescription();
    }
}

TEST (PluginProcessor, PreparesTheEnginesOnlyWhenNeeded)
{
    PluginProcessor p;

    // The very first preparation happens even at 8000 Hz with blocks of 16.
    p.prepareToPlay (8000.0, 16);
    EXPECT_EQ (p.mainEngine->blockSize, 16);
    EXPECT_EQ (p.midiFileGenerator.blockSize, 16);

    p.prepareToPlay (48000.0, 512);
    EXPECT_EQ (p.mainEngine->blockSize, 512);

    // The model mirrors what the engines were prepared for.
    const auto mirrors = [&] { return std::make_pair (p.globalData.sampleRate.load(), p.globalData.blockSize.load()); };
    EXPECT_EQ (mirrors(), std::make_pair (48000.0, 512));

    // A smaller block at the same rate leaves the engines (and the mirrors) alone; a larger
    // one or a new rate prepares both again.
    p.mainEngine->needsReset = false;
    p.prepareToPlay (48000.0, 256);
    EXPECT_EQ (p.mainEngine->blockSize, 512);
    EXPECT_FALSE (p.mainEngine->needsReset);
    EXPECT_EQ (mirrors(), std::make_pair (48000.0, 512));

    p.prepareToPlay (48000.0, 1024);
    EXPECT_EQ (p.mainEngine->blockSize, 1024);
    p.prepareToPlay (44100.0, 1024);
    EXPECT_EQ (p.mainEngine->sampleRate, 44100.0);
    EXPECT_EQ (p.midiFileGenerator.recEngine.sampleRate, 44100.0);
    EXPECT_EQ (mirrors(), std::make_pair (44100.0, 1024));
}

TEST (PluginProcessor, EmptyBlockHandsNothingBack)
{
    PluginProcessor p;
    p.prepareToPlay (48000.0, 512);

    juce::AudioBuffer<float> audio (2, 0);
    auto midi = noteOn (60, 0);
    p.processBlock (audio, midi);
    EXPECT_TRUE (midi.isEmpty());
}

TEST (PluginProcessor, MidiRequestsReachTheStateTree)
{
    PluginProcessor p;
    p.prepareToPlay (48000.0, 512);
    p.mainTree.setProperty ("Y_b", 1, nullptr);       // MIDI pattern selection on
    p.setValueToValueTree (4, 1.0f);                   // "Midi TP" on
    ASSERT_TRUE (p.globalData.midiTransposeOn.load());
    ASSERT_TRUE (p.globalData.midiPatternOn.load());

    play (p, noteOn (40, 3));          // transposition 4
    EXPECT_EQ (p.globalData.transpose.load(), 4);

    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return p.mainTree.getProperty ("A_i").toString() == "4"; }));

    play (p, noteOn (26, 0));          // pattern 3
    EXPECT_EQ (p.globalData.currentPattern.load(), 2);
    EXPECT_EQ (p.requestedPattern.load(), 2);
    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return p.mainTree.getProperty ("Y_a").toString() == "2"; }));
    EXPECT_TRUE (p.requestQueue.isEmpty());
}

TEST (PluginProcessor, EditorOpensAtItsScaledSizeAndAnswersCommands)
{
    PluginProcessor p;
    p.windowScaleFactor = 0.5f;
    std::unique_ptr<juce::AudioProcessorEditor> editor (p.createEditor());
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getWidth(), 628);    // 571 x 460 held at the resize limits
    EXPECT_EQ (editor->getHeight(), 506);
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), dynamic_cast<juce::LookAndFeel*> (&editor->getLookAndFeel()));

    auto* ours = dynamic_cast<PluginEditor*> (editor.get());
    ASSERT_NE (ours, nullptr);
    EXPECT_FALSE (ours->isStepLockEnable());

    p.mainTree.setProperty ("A_x", 1, nullptr);
    ours->handleCommandMessage (PluginProcessor::mainTreeLoadedCommand);
    EXPECT_TRUE (ours->isStepLockEnable());
    ours->handleCommandMessage (PluginProcessor::scaleTreeLoadedCommand);
    ours->handleCommandMessage (PluginProcessor::undoPollCommand);

    // The history starts empty at construction.
    p.mainTree.setProperty ("A_i", 5, &p.undoManager);
    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return ours->mainPanel->menuPanel.undoButton.isEnabled(); }));

    // A tiny scale factor still opens a usable window: the smallest one.
    p.windowScaleFactor = 0.1f;
    std::unique_ptr<juce::AudioProcessorEditor> small (p.createEditor());
    editor.reset();
    EXPECT_EQ (small->getWidth(), 628);
}

// A host keeps its instances for hours: an editor opens at the scale stored last, by whichever
// instance stored it, in this process or in another one (hosts that run each plug-in in a
// process of its own). An editor open meanwhile keeps its own size until it is opened again.
TEST (PluginProcessor, AnEditorOpensAtTheScaleStoredLastByAnyInstance)
{
    const MonitorArea::ScopedQuery largeMonitor ([] (const juce::Component&) { return juce::Rectangle<int> (8000, 5000); });

    struct Case { const char* name; std::function<void (PluginProcessor& other)> store; };
    const Case cases[] = {
        { "an instance in this process", [] (PluginProcessor& other)
          {
              other.windowScaleFactor = 1.5f;
              other.storeWindowSize();
          } },
        { "an instance in another process", [] (PluginProcessor&)
          {
              juce::PropertiesFile file (PluginSettingState::getSettingsFile(), PluginSettingState::getSettingsFileOptions());
              file.setValue ("window_scalefactor", "1.5");
              ASSERT_TRUE (file.save());
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PluginSettingState::getSettingsFile().deleteFile();
        PluginProcessor p, other;

        std::unique_ptr<juce::AudioProcessorEditor> editor (p.createEditor());
        ASSERT_EQ (editor->getWidth(), 1142);

        c.store (other);

        dynamic_cast<PluginEditor&> (*editor).uiStateChanged();
        EXPECT_EQ (editor->getWidth(), 1142);
        EXPECT_EQ (editor->getHeight(), 921);

        editor.reset();
        editor.reset (p.createEditor());
        EXPECT_EQ (editor->getWidth(), 1713);
        EXPECT_EQ (editor->getHeight(), 1381);
    }
}

TEST (PluginProcessor, ConstructAndDestroyAtOnce)
{
    // The host's compatibility query: nothing left running may touch the dead object.
    for (int i = 0; i < 3; ++i)
        std::make_unique<PluginProcessor>().reset();

    TestSupport::pumpPastOneShots (600);   // past every one-shot a processor starts
    SUCCEED();
}

namespace
{
    // Counts the changes "maintree" reports, and can add and remove keys on a change, as a
    // listener may.
    struct MainTreeWatch : juce::ValueTree::Listener
    {
        void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& key) override
        {
            changed.add (key.toString());

            if (reshapeOnce)
            {
                reshapeOnce = false;

                for (int i = 0; i < 50; ++i)
                    tree.setProperty ("added" + juce::String (i), i, nullptr);

                tree.removeProperty ("Y_a", nullptr);
            }
        }

        juce::StringArray changed;
        bool reshapeOnce = false;
    };

    // Every lane key of one lane type in "maintree" holds the snapshot's value.
    void expectLanesOf (PluginProcessor& p, const juce::ValueTree& snapshot, int laneType)
    {
        for (int track = 0; track < ZoStateKeys::numTracks; ++track)
            for (int step = 0; step < ZoStateKeys::numSteps; ++step)
                for (char letter : { 'i', 'j' })
                {
                    const auto& key = ZoStateKeys::stepKey (laneType, track, letter, step);
                    ASSERT_TRUE (p.mainTree.hasProperty (key)) << key.toString();
                    EXPECT_TRUE (p.mainTree.getProperty (key).equalsWithSameType (snapshot.getProperty (key))) << key.toString();
                }
    }
}

TEST (PluginProcessor, RecallWritesOnlyWhatDiffersAndSurvivesListenersThatReshapeTheTree)
{
    PluginProcessor p;
    p.getXmlStateForSaveingPreset(); // the playing pattern's snapshot takes the model's lanes
    auto snapshot = p.snapshotOf (0);
    const int pitch = 1;

    p.recallSnapState (snapshot, pitch);
    expectLanesOf (p, snapshot, pitch);

    MainTreeWatch watch;
    p.mainTree.addListener (&watch);

    // The same lanes again: nothing changes, no listener hears of it.
    p.recallSnapState (snapshot, pitch);
    EXPECT_TRUE (watch.changed.isEmpty()) << watch.changed.joinIntoString (" ");

    // One step differs: only that key is written (the model may answer on the same key).
    snapshot.setProperty ("C_B_i13", 0.75, nullptr);
    p.recallSnapState (snapshot, pitch);
    watch.changed.removeDuplicates (false);
    EXPECT_EQ (watch.changed, juce::StringArray ("C_B_i13")) << watch.changed.joinIntoString (" ");

    // A key that went missing is written back, and a listener that adds and removes keys while
    // the recall runs leaves it to finish on the moved list.
    p.mainTree.removeProperty ("C_D_j20", nullptr);
    snapshot.setProperty ("C_A_i10", 0.1, nullptr);
    snapshot.setProperty ("C_C_j12", 1, nullptr);
    watch.changed.clear();
    watch.reshapeOnce = true;
    p.recallSnapState (snapshot, pitch);
    expectLanesOf (p, snapshot, pitch);
    EXPECT_TRUE (watch.changed.contains ("C_A_i10"));
    EXPECT_TRUE (watch.changed.contains ("C_C_j12"));
    EXPECT_TRUE (watch.changed.contains ("C_D_j20"));
    EXPECT_TRUE (p.mainTree.hasProperty ("added49"));

    p.mainTree.removeListener (&watch);
}

// An edit made in the moment between a pattern choice and its switch (the model's 10 ms
// pattern timer) belongs to the pattern the editor still shows: the switch stores it with that
// pattern instead of losing it to the recall of the chosen one. Chosen by a write of "Y_a" (a
// click) or by a MIDI pattern key, and saved by the host before the switch ran.
TEST (PluginProcessor, AnEditJustAfterAPatternChoiceStaysWithTheShownPattern)
{
    enum class Choice { click, midiKey };

    for (auto choice : { Choice::click, Choice::midiKey })
    {
        SCOPED_TRACE (choice == Choice::click ? "click" : "MIDI key");
        PluginProcessor p;
        p.prepareToPlay (48000.0, 512);
        p.mainTree.setProperty ("Y_b", 1, nullptr);       // MIDI pattern selection on
        ProcessorOneShots::passConstruction (p);

        if (choice == Choice::click)
            p.mainTree.setProperty ("Y_a", 4, nullptr);
        else
            play (p, noteOn (28, 0));                     // pattern 5

        ASSERT_EQ (p.globalData.currentPattern.load(), 4);
        p.mainTree.setProperty ("B_A_i13", 1, nullptr);

        // A save at this moment holds the edit in pattern 1's snapshot.
        juce::MemoryBlock chunk;
        p.getStateInformation (chunk);
        const auto saved = juce::parseXML (juce::String::fromUTF8 (static_cast<const char*> (chunk.getData()) + 8,
                                                                   (int) chunk.getSize() - 9));
        ASSERT_NE (saved, nullptr);
        EXPECT_EQ (saved->getChildByName ("maintree")->getChildByName ("snapmain")->getChildByName ("snap1")
                       ->getIntAttribute ("B_A_i13"), 1);

        auto snapshot = [&] (int pattern) { return p.snapshotOf (pattern).getProperty ("B_A_i13").toString(); };

        ASSERT_TRUE (TestSupport::pumpUntil ([&] { return snapshot (0) == "1"; }));
        TestSupport::pumpPastOneShots (50);   // the tree catches up with a MIDI key's choice
        EXPECT_EQ ((int) p.mainTree.getProperty ("B_A_i13"), 0);     // pattern 5 as it was
        EXPECT_EQ (p.globalData.gateRows[0].stepValues[4][3].load(), 0);
        EXPECT_EQ (p.globalData.gateRows[0].stepValues[0][3].load(), 1);

        // Back to pattern 1: the edit is there.
        p.mainTree.setProperty ("Y_a", 0, nullptr);
        ASSERT_TRUE (TestSupport::pumpUntil ([&] { return p.mainTree.getProperty ("B_A_i13").toString() == "1"; }));
        EXPECT_NE (snapshot (4), "1");
    }
}
