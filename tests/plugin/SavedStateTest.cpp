#include "plugin/HostedRig.h"
#include "plugin/PluginProcessor.h"
#include "plugin/ProcessorOneShots.h"
#include "plugin/ZoUndoManager.h"
#include "StateChunk.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace
{
    juce::MemoryBlock chunkOf (PluginProcessor& p)
    {
        juce::MemoryBlock block;
        p.getStateInformation (block);
        return block;
    }

    using StateChunk::textOf;

    juce::MemoryBlock chunkFromText (const juce::String& xml) { return StateChunk::make (xml); }

    void load (PluginProcessor& p, const juce::MemoryBlock& chunk)
    {
        p.setStateInformation (chunk.getData(), (int) chunk.getSize());
    }

    // A processor past its first 3000 ms, as in a project that has been open a while.
    struct Settled
    {
        Settled()
        {
            ProcessorOneShots::passConstruction (p);
            p.interlockGuard = false;
        }

        PluginProcessor p;
    };
}

TEST (SavedState, ChunkLayout)
{
    PluginProcessor p;
    const auto chunk = chunkOf (p);
    const auto* bytes = static_cast<const unsigned char*> (chunk.getData());

    ASSERT_GT (chunk.getSize(), 9u);
    EXPECT_EQ (std::memcmp (bytes, "\x56\x43\x32\x21", 4), 0);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), (juce::uint32) chunk.getSize() - 9);
    EXPECT_EQ (bytes[chunk.getSize() - 1], 0);

    const auto text = textOf (chunk);
    EXPECT_EQ (text.rfind ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n", 0), 0u);
    EXPECT_NE (text.find ("\r\n  <mainparams>"), std::string::npos);

    const auto xml = juce::parseXML (juce::String (text));
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "KESTRUNE");
    EXPECT_EQ (xml->getStringAttribute ("pluginVersion"), "1.0");
    ASSERT_EQ (xml->getNumChildElements(), 2);
    EXPECT_EQ (xml->getChildElement (0)->getTagName(), "mainparams");
    EXPECT_EQ (xml->getChildElement (0)->getNumChildElements(), 95);
    EXPECT_EQ (xml->getChildElement (1)->getTagName(), "maintree");
}

TEST (SavedState, RoundTripIsBitForBit)
{
    Settled a;
    a.p.mainTree.setProperty ("B_A_i12", 1, nullptr);
    a.p.mainTree.setProperty ("C_D_i20", 0.123, nullptr);
    a.p.mainTree.setProperty ("A_i", 15, nullptr);
    a.p.setValueToValueTree (1, 0.37f);    // swing
    a.p.setValueToValueTree (88, 1.0f);    // mute C, which clears the solos
    a.p.setPresetName ("Night Bus");
    const auto first = chunkOf (a.p);

    Settled b;
    load (b.p, first);
    TestSupport::pumpPastOneShots (150);   // the load's one-shots change nothing that is saved
    const auto second = chunkOf (b.p);
    EXPECT_EQ (textOf (second), textOf (first));
    EXPECT_TRUE (second == first);

    EXPECT_EQ (b.p.globalData.transpose.load(), 15);
    EXPECT_TRUE (b.p.globalData.trackMuted[2].load());
    EXPECT_EQ (b.p.globalData.gateRows[0].stepValues[0][2].load(), 1);
    EXPECT_EQ (b.p.getPresetName(), "Night Bus");
}

// A host may hand back the very state that a save writes now: Qtractor does at each restart and
// as it opens a project (after JUCE's frame has taken its own section off the end). That loads
// nothing: the undo history stays, the editor is not told to rebuild, and the interlock's answer
// still waiting for a block is written as it would have been. A state that differs in anything
// (here only its preset name) loads as any other.
TEST (SavedState, TheStateThatPlaysHandedBackLoadsNothing)
{
    struct Case { const char* name; const char* presetName; bool loads; };
    const Case cases[] = {
        { "the state a save writes now", nullptr, false },
        { "one with another preset name", "Other", true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Settled s;
        auto& p = s.p;

        ZoUndoManager::setProperty (p.mainTree, "B_A_i12", 1.0, &p.undoManager);
        ProcessorOneShots::closeUndoStep (p);
        ASSERT_TRUE (p.undoManager.canUndo());
        ASSERT_FALSE (p.isTimerRunning (PluginProcessor::mainTreeTimer));

        // The host's solo C: the interlock answers at once (mute A among the rest), and the
        // answer waits for the next block.
        p.valueTreeState.getParameter ("A_r")->setValueNotifyingHost (1.0f);
        ASSERT_EQ (p.settledValue (86), 1.0f);

        auto chunk = chunkOf (p);

        if (c.presetName != nullptr)
        {
            auto state = juce::parseXML (juce::String (textOf (chunk)));
            ASSERT_NE (state, nullptr);
            state->setAttribute ("pname", c.presetName);
            chunk = chunkFromText (state->toString());
        }

        load (p, chunk);
        EXPECT_EQ (p.undoManager.canUndo(), ! c.loads) << "the undo history";
        EXPECT_EQ (p.isTimerRunning (PluginProcessor::mainTreeTimer), c.loads) << "the editor told to rebuild";
        EXPECT_EQ (p.settledValue (86), c.loads ? 0.0f : 1.0f) << "the answer's mute A";
    }
}

TEST (SavedState, LoadedMutesAndSolosComeBackAsSaved)
{
    // Mutes and solos that the interlock would never leave together (solo A with mute A):
    // the load applies them as they are.
    Settled a;
    a.p.interlockGuard = true;
    a.p.setValueToValueTree (90, 1.0f);
    a.p.setValueToValueTree (86, 1.0f);
    a.p.setValueToValueTree (87, 1.0f);
    const auto saved = chunkOf (a.p);

    Settled b;
    load (b.p, saved);

    for (int index : { 86, 87, 90 })
    {
        float v = 0.0f;
        b.p.getValueFromValueTree (v, index);
        EXPECT_EQ (v, 1.0f) << index;
    }
}

TEST (SavedState, SaveRefreshesThePlayingPatternInTheChunkOnly)
{
    Settled s;
    s.p.mainTree.setProperty ("Y_a", 4, nullptr);
    ASSERT_TRUE (TestSupport::pumpUntil ([&] { return s.p.patternShownInMainTree() == 4; }));
    s.p.mainTree.setProperty ("F_B_i17", 0.5, nullptr);

    const auto xml = juce::parseXML (juce::String (textOf (chunkOf (s.p))));
    ASSERT_NE (xml, nullptr);
    const auto* snap5 = xml->getChildByName ("maintree")->getChildByName ("snapmain")->getChildByName ("snap5");
    ASSERT_NE (snap5, nullptr);
    EXPECT_DOUBLE_EQ (snap5->getDoubleAttribute ("F_B_i17"), 0.5);

    // The host may ask from any thread: the live snapshot is left alone.
    EXPECT_FALSE (s.p.snapshotOf (4).hasProperty ("F_B_i17"));

    // A preset save (message thread) stores it in the live tree too.
    s.p.getXmlStateForSaveingPreset();
    EXPECT_DOUBLE_EQ ((double) s.p.snapshotOf (4).getProperty ("F_B_i17"), 0.5);
}

TEST (SavedState, LoadFillsWhatIsMissing)
{
    Settled s;
    s.p.globalData.gateRows[1].stepValues[6][3] = 1;
    load (s.p, chunkFromText ("<kestrune><maintree Y_a=\"2\" A_i=\"14\"/></kestrune>"));

    EXPECT_EQ ((int) s.p.mainTree.getProperty ("A_y"), 15);
    EXPECT_EQ (s.p.mainTree.getChildWithName ("snapmain").getNumChildren(), 12);
    EXPECT_EQ (s.p.globalData.transpose.load(), 14);
    EXPECT_EQ (s.p.globalData.currentPattern.load(), 2);
    EXPECT_EQ (s.p.globalData.gateRows[1].stepValues[6][3].load(), 0);   // every pattern at defaults
    EXPECT_EQ ((double) s.p.mainTree.getProperty ("B_A_h"), 15.0);       // recalled defaults
}

TEST (SavedState, ScaleLock)
{
    using Load = PluginProcessor::StateLoad;

    // Whether the lock keeps the musician's scale depends on how the state comes in, never on
    // when: a preset chosen just after a mute or solo change (while the interlock's guard is
    // up) obeys it, and a state the host restores comes back with its own scale at any time.
    enum class Before { settled, muteChange, construction };   // what happened just before the load
    struct Case { const char* name; bool lockOn; Load how; Before before; bool withParams; int expectedE2; int expectedRoot; int expectedLock; };
    const Case cases[] = {
        { "lock on keeps the current scale and root",       true,  Load::choice,  Before::settled,      true,  1, 5, 1 },
        { "lock on without parameters takes the file root", true,  Load::choice,  Before::settled,      false, 1, 9, 1 },
        { "lock off takes the file's scale",                false, Load::choice,  Before::settled,      true,  0, 9, 0 },
        { "a preset just after a mute change obeys it",     true,  Load::choice,  Before::muteChange,   true,  1, 5, 1 },
        { "a preset just after construction obeys it",      true,  Load::choice,  Before::construction, true,  1, 5, 1 },
        { "the host's restore brings its own scale back",   true,  Load::restore, Before::settled,      true,  0, 9, 0 },
        { "so does one just after a mute change",           true,  Load::restore, Before::muteChange,   true,  0, 9, 0 },
    };

    // The file: D (Z_e2) switched off, root 9, root shift on, its own lock off.
    Settled source;
    source.p.mainTree.getChildWithName ("scaletree").setProperty ("Z_e2", 0, nullptr);
    source.p.mainTree.getChildWithName ("scaletree").setProperty ("sc_presetname", "Dorian-ish", nullptr);
    source.p.mainTree.setProperty ("Z_d", 9, nullptr);
    source.p.mainTree.setProperty ("Z_e", 1, nullptr);
    auto xml = source.p.getXmlStateForSaveingPreset();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Settled s;
        auto scale = s.p.mainTree.getChildWithName ("scaletree");
        scale.setProperty ("Z_g", c.lockOn ? 1 : 0, nullptr);
        s.p.mainTree.setProperty ("Z_d", 5, nullptr);

        if (c.before == Before::muteChange)
        {
            s.p.setValueToValueTree (86, 1.0f);   // mute A: the interlock runs, its guard up
            ASSERT_EQ (s.p.getTimerInterval (PluginProcessor::interlockGuardTimer), 100);
        }

        if (c.before == Before::construction)
            s.p.interlockGuard = true;

        juce::XmlElement copy (xml);

        if (! c.withParams)
            copy.removeChildElement (copy.getChildByName ("mainparams"), true);

        s.p.loadStateFromXML (&copy, c.how);
        const auto loadedScale = s.p.mainTree.getChildWithName ("scaletree");

        EXPECT_EQ ((int) loadedScale.getProperty ("Z_e2"), c.expectedE2);
        EXPECT_EQ ((int) (double) s.p.mainTree.getProperty ("Z_d"), c.expectedRoot);
        EXPECT_EQ ((int) s.p.mainTree.getProperty ("Z_e"), 1);                    // root shift from the file
        EXPECT_EQ (loadedScale.getProperty ("sc_presetname").toString(), "Dorian-ish");
        EXPECT_EQ ((int) loadedScale.getProperty ("Z_g"), c.expectedLock);
        EXPECT_EQ (s.p.globalData.scaleData.scaleTree, loadedScale);
    }
}

TEST (SavedState, BadChunksChangeNothing)
{
    Settled s;
    s.p.mainTree.setProperty ("A_i", 19, nullptr);
    const auto before = chunkOf (s.p);

    auto withCount = [] (juce::uint32 count)
    {
        juce::MemoryBlock b;
        b.append ("VC2!", 4);
        b.append (&count, 4);
        b.append ("<KESTRUNE><maintree A_i=\"3\"/></KESTRUNE>", 40);
        b.append ("", 1);
        return b;
    };

    struct Case { const char* name; juce::MemoryBlock chunk; };
    std::vector<Case> cases;
    cases.push_back ({ "empty", juce::MemoryBlock() });
    cases.push_back ({ "short", juce::MemoryBlock ("VC2!\x01\0\0", 8) });
    cases.push_back ({ "wrong magic", juce::MemoryBlock ("VC3!\x05\0\0\0<a/>\0", 14) });
    cases.push_back ({ "zero count", withCount (0) });
    cases.push_back ({ "negative count", withCount (0x80000000u) });
    cases.push_back ({ "not XML", chunkFromText ("this is not xml <<<") });
    cases.push_back ({ "truncated XML", withCount (20) });
    cases.push_back ({ "not UTF-8", juce::MemoryBlock ("VC2!\x04\0\0\0\xff\xfe\x80\x12\0", 13) });

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        s.p.setStateInformation (c.chunk.getData(), (int) c.chunk.getSize());
        EXPECT_EQ (s.p.globalData.transpose.load(), 19);
        EXPECT_TRUE (chunkOf (s.p) == before);
    }

    s.p.setStateInformation (nullptr, 100);

    // A count larger than the data reads what is there.
    auto longCount = withCount (1000);
    load (s.p, longCount);
    EXPECT_EQ (s.p.globalData.transpose.load(), 3);
}

TEST (SavedState, ForeignRootAndGarbageValues)
{
    Settled s;
    s.p.mainTree.setProperty ("A_i", 19, nullptr);
    s.p.mainTree.setProperty ("Y_a", 2, nullptr);
    ASSERT_TRUE (TestSupport::pumpUntil ([&] { return s.p.patternShownInMainTree() == 2; }));
    s.p.mainTree.setProperty ("B_C_i11", 1, nullptr);
    s.p.undoManager.beginNewTransaction();
    s.p.mainTree.setProperty ("A_k", 1, &s.p.undoManager);

    // Another tag: nothing applied, but the undo history is cleared and the current pattern
    // recalled from its snapshot.
    load (s.p, chunkFromText ("<OTHER><maintree A_i=\"3\"/></OTHER>"));
    EXPECT_EQ (s.p.globalData.transpose.load(), 19);
    EXPECT_FALSE (s.p.undoManager.canUndo());
    EXPECT_EQ ((int) s.p.mainTree.getProperty ("B_C_i11"), 0);    // "snap3" never held it

    // Values that are not numbers read as 0 (or their limits); nothing crashes.
    load (s.p, chunkFromText ("<KESTRUNE><mainparams><PARAM id=\"A_a\" value=\"banana\"/>"
                              "<PARAM id=\"A_b\" value=\"nan\"/><PARAM id=\"zz\" value=\"1\"/></mainparams>"
                              "<maintree A_i=\"x\" Y_a=\"-40\" D_A_h=\"1e99\"><snapmain><snap1 B_A_i10=\"inf\"/></snapmain>"
                              "</maintree></KESTRUNE>"));
    EXPECT_EQ (s.p.globalData.transpose.load(), 0);
    EXPECT_GE (s.p.globalData.currentPattern.load(), 0);
    EXPECT_LE (s.p.globalData.currentPattern.load(), 11);
    EXPECT_EQ (s.p.globalData.lengthRows[0].lastStep[0].load(), 15);
    const auto again = chunkOf (s.p);
    EXPECT_GT (again.getSize(), 9u);

    // A pattern number far beyond any whole number: saving finds no snapshot of it to refresh.
    load (s.p, chunkFromText ("<KESTRUNE><maintree Y_a=\"1e300\"/></KESTRUNE>"));
    EXPECT_GE (s.p.globalData.currentPattern.load(), 0);
    EXPECT_LE (s.p.globalData.currentPattern.load(), 11);
    EXPECT_GT (chunkOf (s.p).getSize(), 9u);
    EXPECT_GT (s.p.getXmlStateForSaveingPreset().getNumChildElements(), 0);
}

TEST (SavedState, TemplateSearchFindsTheFirstAndSurvivesLinkCycles)
{
    const auto presets = PluginSettingState::getDefaultPresetFolder();
    const auto root = presets.getParentDirectory();
    ASSERT_TRUE (presets.createDirectory());

    // A link from deep inside back up to the root.
    const auto deep = root.getChildFile ("Factory/Deeper");
    ASSERT_TRUE (deep.createDirectory());
    ASSERT_TRUE (root.createSymbolicLink (deep.getChildFile ("loop"), true));

    Settled source;
    source.p.mainTree.setProperty ("A_i", 7, nullptr);
    ASSERT_TRUE (source.p.getXmlStateForSaveingPreset().writeTo (deep.getChildFile ("Default.ksttemp")));

    {
        PluginProcessor p;   // loads the template as it is built
        EXPECT_EQ (p.globalData.transpose.load(), 7);
    }

    root.deleteRecursively (false);
}

namespace
{
    std::string nestedElements (const char* name, int depth)
    {
        std::string open, close;

        for (int i = 0; i < depth; ++i)
        {
            open += std::string ("<") + name + ">";
            close += std::string ("</") + name + ">";
        }

        return open + close;
    }
}

TEST (SavedState, HostileChunksReturnAndChangeNothing)
{
    Settled s;
    s.p.mainTree.setProperty ("A_i", 19, nullptr);
    const auto before = chunkOf (s.p);

    // A processing instruction followed by text inside an element: JUCE's parser alone never
    // returns from it.
    const juce::MemoryBlock hang ("VC2!\x0d\0\0\0<a><?x?>E</a>\0", 22);

    struct Case { const char* name; juce::MemoryBlock chunk; };
    const Case cases[] = {
        { "processing instruction before text", hang },
        { "nested 30,000 deep", chunkFromText ("<KESTRUNE>" + nestedElements ("e", 30000) + "</KESTRUNE>") },
        { "unknown elements nested deep inside maintree",
          chunkFromText ("<KESTRUNE><maintree A_i=\"3\">" + nestedElements ("x", 2000) + "</maintree></KESTRUNE>") },
        { "a preset name far larger than any state",
          chunkFromText ("<KESTRUNE pname=\"" + juce::String::repeatedString ("n", 2 << 20) + "\"><maintree A_i=\"3\"/></KESTRUNE>") },
        { "a document type", chunkFromText ("<!DOCTYPE KESTRUNE><KESTRUNE><maintree A_i=\"3\"/></KESTRUNE>") },
        { "a number whose exponent overflows when read",
          chunkFromText ("<KESTRUNE><maintree A_i=\"3\"><snapmain><snap1 C_A_i10=\"9.9e1234567890\"/></snapmain></maintree></KESTRUNE>") },
    };

    ASSERT_EQ (hang.getSize(), 22u);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        load (s.p, c.chunk);
        EXPECT_EQ (s.p.globalData.transpose.load(), 19);
        EXPECT_TRUE (chunkOf (s.p) == before);
    }
}

TEST (SavedState, AnAcceptedStateSavesToAboutItsOwnSize)
{
    // Elements and attributes a state holds are kept and written back indented, with long
    // attribute lists wrapped: the worst shapes the loader accepts, as deep, wide and long-named
    // as allowed, and with characters that are written escaped.
    const std::string longName (64, 'n');
    std::string deep = nestedElements (longName.c_str(), 29);
    std::string wide = "<w";

    for (int i = 0; i < 2000; ++i)
        wide += " " + longName.substr (0, 60) + std::to_string (i) + "='\">'";

    wide += "/>";

    std::string inner;

    for (int i = 0; i < 8; ++i)
        inner += deep;

    const auto text = "<KESTRUNE pname=\"x\"><maintree A_i=\"5\">" + inner + wide + "</maintree></KESTRUNE>";
    const auto chunk = chunkFromText (juce::String (text));

    Settled fresh;
    const auto defaultSize = chunkOf (fresh.p).getSize();

    Settled s;
    load (s.p, chunk);
    ASSERT_EQ (s.p.globalData.transpose.load(), 5);    // accepted

    const auto saved = chunkOf (s.p);
    EXPECT_LE (saved.getSize(), 4 * chunk.getSize() + defaultSize);

    // And what it saved loads again, to the same bytes.
    Settled again;
    load (again.p, saved);
    EXPECT_TRUE (chunkOf (again.p) == saved);
}

TEST (SavedState, LoadedValuesAreLimitedToTheirRangesAndPlaySafely)
{
    // Steps far outside 0..1 and a transposition far outside 0..24 would overflow the note
    // builder's whole-number arithmetic.
    juce::String snap ("<snap1");

    for (int step = 10; step < 26; ++step)
        snap << " B_A_i" << step << "=\"1\" C_A_i" << step << "=\"1e9\" D_A_i" << step << "=\"1e9\""
             << " F_A_i" << step << "=\"-1e9\" B_B_i" << step << "=\"7\" C_B_i" << step << "=\"-1e9\""
             << " E_A_j" << step << "=\"-5\"";

    snap << " C_A_g=\"99\"/>";

    struct Case { const char* transpose; int expected; };

    // A value that is not a finite number as a float reads 0, as everywhere.
    for (const auto& c : { Case { "1e30", 24 }, Case { "-1e30", 0 }, Case { "1e308", 0 }, Case { "-1e308", 0 }, Case { "nan", 0 } })
    {
        SCOPED_TRACE (c.transpose);
        Settled s;
        load (s.p, chunkFromText ("<KESTRUNE><maintree D_A_e=\"1e30\" A_i=\"" + juce::String (c.transpose) + "\"><snapmain>" + snap
                                  + "</snapmain></maintree></KESTRUNE>"));

        const auto& g = s.p.globalData;
        EXPECT_EQ (g.transpose.load(), c.expected);
        EXPECT_EQ (g.pitchRows[0].stepValues[0][3].load(), 1.0f);
        EXPECT_EQ (g.lengthRows[0].stepValues[0][3].load(), 1.0f);
        EXPECT_EQ (g.veloRows[0].stepValues[0][3].load(), 0.0f);
        EXPECT_EQ (g.gateRows[1].stepValues[0][3].load(), 1);
        EXPECT_EQ (g.pitchRows[1].stepValues[0][3].load(), 0.0f);
        EXPECT_EQ (g.holdRows[0].stepLocks[0][3].load(), 0);
        EXPECT_EQ (g.pitchRows[0].direction[0].load(), 99);
        EXPECT_EQ (g.lengthRows[0].minVal.load(), 1.0f);

        // Two tracks play the loaded pattern: every note is a real MIDI note.
        PluginHost::TestPlayHead head;
        s.p.setPlayHead (&head);
        s.p.prepareToPlay (48000.0, 512);
        juce::AudioBuffer<float> audio (2, 512);
        int notes = 0;

        for (int block = 0; block < 200; ++block)
        {
            juce::MidiBuffer midi;
            s.p.processBlock (audio, midi);
            head.ppq += 512.0 * head.bpm / (60.0 * 48000.0);

            for (const auto m : midi)
            {
                const auto message = m.getMessage();
                EXPECT_TRUE (message.isNoteOnOrOff());
                EXPECT_TRUE (juce::isPositiveAndBelow (message.getNoteNumber(), 128));
                notes += message.isNoteOn() ? 1 : 0;
            }
        }

        EXPECT_GT (notes, 0);
        s.p.setPlayHead (nullptr);
    }
}

TEST (SavedState, ValuesBeyondTheirRangesRoundTripAsTheirLimits)
{
    // A step of 1e30 is finite as a float and loads as 1; 1e39 is not (it would become
    // infinity, be saved as "inf" and read back as 0 once), so it loads as 0 at once.
    Settled a;
    load (a.p, chunkFromText ("<KESTRUNE><maintree Y_a=\"0\"><snapmain><snap1 C_A_i10=\"1e30\" C_A_i11=\"-1e30\""
                              " D_A_i12=\"1e39\" F_A_i13=\"-1e300\"/></snapmain></maintree></KESTRUNE>"));

    const auto& rows = a.p.globalData;
    EXPECT_EQ (rows.pitchRows[0].stepValues[0][0].load(), 1.0f);
    EXPECT_EQ (rows.pitchRows[0].stepValues[0][1].load(), 0.0f);
    EXPECT_EQ (rows.lengthRows[0].stepValues[0][2].load(), 0.0f);
    EXPECT_EQ (rows.veloRows[0].stepValues[0][3].load(), 0.0f);

    const auto first = chunkOf (a.p);
    EXPECT_EQ (textOf (first).find ("inf"), std::string::npos);

    Settled b;
    load (b.p, first);
    const auto second = chunkOf (b.p);
    EXPECT_TRUE (second == first);
    EXPECT_EQ (b.p.globalData.pitchRows[0].stepValues[0][0].load(), 1.0f);
}

// A stored direction outside the six play modes holds the lane on its step: track B's pitch
// lane, a different pitch on every step, plays the pitch of its first step throughout.
TEST (SavedState, ADirectionOutsideThePlayModesHoldsTheStep)
{
    auto notesPlayed = [] (int direction)
    {
        juce::String keys;

        for (int step = 10; step < 26; ++step)
            keys << " B_B_i" << step << "=\"1\" C_B_i" << step << "=\"" << (step - 10) / 16.0 << "\"";

        keys << " C_B_g=\"" << direction << "\"";

        Settled s;
        load (s.p, chunkFromText ("<KESTRUNE><maintree" + keys + "><snapmain><snap1" + keys
                                  + "/></snapmain></maintree></KESTRUNE>"));
        EXPECT_EQ (s.p.globalData.pitchRows[1].direction[0].load(), direction);

        PluginHost::TestPlayHead head;
        s.p.setPlayHead (&head);
        s.p.prepareToPlay (48000.0, 512);
        juce::AudioBuffer<float> audio (2, 512);
        std::vector<int> notes;

        for (int block = 0; block < 200; ++block)
        {
            juce::MidiBuffer midi;
            s.p.processBlock (audio, midi);
            head.ppq += 512.0 * head.bpm / (60.0 * 48000.0);

            for (const auto m : midi)
                if (m.getMessage().isNoteOn())
                    notes.push_back (m.getMessage().getNoteNumber());
        }

        s.p.setPlayHead (nullptr);
        return notes;
    };

    const auto forward = notesPlayed (0);
    ASSERT_GT (forward.size(), 16u);
    ASSERT_GT (std::set<int> (forward.begin(), forward.end()).size(), 8u);

    for (int direction : { 9, -1 })
    {
        const auto held = notesPlayed (direction);
        ASSERT_EQ (held.size(), forward.size()) << direction;
        EXPECT_EQ (std::set<int> (held.begin(), held.end()), std::set<int> { forward.front() }) << direction;
    }
}
