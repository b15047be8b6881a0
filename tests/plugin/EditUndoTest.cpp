#include "engine/RowFingerprint.h"
#include "plugin/PlayingProcessor.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>
#include <vector>

// Every edit operation of the editor that changes lanes or patterns is an undo step of its
// own: undone, it gives back what the shown tree, the model's rows, the saved snapshots and
// what plays were before it, in the pattern it was made in; redone, what they were after it;
// and the edits around it undo and redo as before.
namespace
{
    using ZoStateKeys::laneKey;
    using ZoStateKeys::stepKey;

    // What the musician can see, hear and save.
    struct State
    {
        juce::String shown;                       // "maintree"'s own properties, with their types
        std::vector<std::vector<double>> rows;    // the 20 lane rows of the model, all patterns
        juce::String saved;                       // the state element a save writes
        std::set<std::pair<int, int>> plays;      // (step, note) of one bar of the shown pattern

        bool operator== (const State& o) const
        {
            return shown == o.shown && rows == o.rows && saved == o.saved && plays == o.plays;
        }
    };

    // A tree's properties, sorted by name, each with its value and its type.
    juce::String propertiesOf (const juce::ValueTree& tree)
    {
        std::map<juce::String, juce::String> sorted;

        for (int i = 0; i < tree.getNumProperties(); ++i)
        {
            const auto name = tree.getPropertyName (i);
            const auto& v = tree[name];
            const char* type = v.isInt() ? "i" : v.isDouble() ? "d" : v.isString() ? "s" : v.isBool() ? "b" : "?";
            sorted[name.toString()] = v.toString() + ":" + type;
        }

        juce::String out;

        for (const auto& [name, value] : sorted)
            out << name << "=" << value << ";";

        return out;
    }

    // An element with its attributes sorted, and its children in order.
    juce::String canonical (const juce::XmlElement& e)
    {
        std::map<juce::String, juce::String> sorted;

        for (int i = 0; i < e.getNumAttributes(); ++i)
            sorted[e.getAttributeName (i)] = e.getAttributeValue (i);

        juce::String out ("<" + e.getTagName());

        for (const auto& [name, value] : sorted)
            out << " " << name << "=" << value;

        out << ">";

        for (const auto* child : e.getChildIterator())
            out << canonical (*child);

        return out + "</" + e.getTagName() + ">";
    }

    // Every lane key of a tree as the model reads it, narrowed to float: a missing key at its
    // default.
    std::vector<float> lanesOf (const juce::ValueTree& tree)
    {
        std::vector<float> keys;

        auto add = [&] (const juce::Identifier& name)
        {
            const auto* value = tree.getPropertyPointer (name);
            keys.push_back (value != nullptr ? (float) value->toString().getDoubleValue()
                                             : (float) ZoStateKeys::keyDefault (name.toString()).value_or (-1.0));
        };

        for (int laneType = 0; laneType < ZoStateKeys::numLaneTypes; ++laneType)
            for (int track = 0; track < ZoStateKeys::numTracks; ++track)
            {
                add (laneKey (laneType, track, 'h'));
                add (laneKey (laneType, track, 'g'));

                for (int step = 0; step < ZoStateKeys::numSteps; ++step)
                {
                    add (stepKey (laneType, track, 'i', step));
                    add (stepKey (laneType, track, 'j', step));
                }
            }

        return keys;
    }

    struct Session : PlayingProcessor
    {
        Session()
        {
            p.mainTree.setProperty ("Y_b", 1, nullptr);   // MIDI pattern keys on

            // Every lane key present at its default, as the first editor of an instance makes
            // them.
            for (int laneType = 0; laneType < 5; ++laneType)
                p.recallSnapState ({}, laneType);

            // Pattern 1 (shown): gate steps on tracks A and B, a pitch, locks on track A's
            // gate lane and on another lane type.
            auto& tree = p.mainTree;
            tree.setProperty ("B_A_i10", 1.0, nullptr);
            tree.setProperty ("B_A_i14", 1.0, nullptr);
            tree.setProperty ("B_B_i11", 1.0, nullptr);
            tree.setProperty ("B_B_i17", 1.0, nullptr);
            tree.setProperty ("C_A_i10", 0.6, nullptr);
            tree.setProperty ("B_A_j14", 1, nullptr);
            tree.setProperty ("B_A_j19", 1.0, nullptr);
            tree.setProperty ("F_C_j11", 1, nullptr);

            // Patterns 4 and 6, stored: in their snapshots and their rows, as a loaded state
            // holds them. Pattern 6's snapshot lacks keys that pattern 4's has. (No gate lane
            // is shorter than 16 steps: what a bar plays does not depend on where it starts.)
            store (3, { { "B_A_i11", 1 }, { "B_A_i19", 1 }, { "D_A_h", 11 }, { "C_B_i12", 0.4 },
                        { "B_C_j13", 1 }, { "D_D_g", 2 } });
            store (5, { { "B_A_i15", 1 }, { "B_D_i10", 1 }, { "F_A_i13", 0.2 }, { "E_B_h", 3 } });

            TestSupport::pumpPastOneShots (100);
            p.undoManager.clearUndoHistory();
        }

        void store (int pattern, std::initializer_list<std::pair<const char*, juce::var>> keys)
        {
            auto snapshot = p.snapshotOf (pattern);

            for (const auto& [key, value] : keys)
                snapshot.setProperty (key, value, nullptr);

            p.globalData.loadSinglePatternDataFromVt (snapshot, pattern);
        }

        // Closes the undo step under way, as the processor does 50 ms after the last change.
        void closeStep() { p.timerCallback (PluginProcessor::transactionTimer); }

        void undo() { p.undoOrRedo (false); closeStep(); }
        void redo() { p.undoOrRedo (true); closeStep(); }

        // A step switched on as the editor's step buttons do it, in an undo step of its own.
        void switchStepOn()
        {
            edit ("B_A_i12", 1.0);
            closeStep();
        }

        // A MIDI pattern key, outside the undo history; returns once "maintree" shows it.
        bool switchByKey (int pattern)
        {
            key (24 + pattern);
            return TestSupport::pumpUntil ([&] { return p.patternShownInMainTree() == pattern; });
        }

        std::vector<std::vector<double>> rows()
        {
            std::vector<std::vector<double>> out;

            for (int laneType = 0; laneType < ZoStateKeys::numLaneTypes; ++laneType)
                for (int track = 0; track < ZoStateKeys::numTracks; ++track)
                    p.globalData.withRow (laneType, track, [&] (auto& row) { out.push_back (rowFingerprint (row)); });

            return out;
        }

        std::set<std::pair<int, int>> playsOneBar()
        {
            std::set<std::pair<int, int>> started;

            for (int b = 0; b < (int) (16 * stepLength) / blockSize + 1; ++b)
            {
                juce::AudioBuffer<float> audio (2, blockSize);
                juce::MidiBuffer midi;
                p.processBlock (audio, midi);

                for (const auto m : midi)
                    if (m.getMessage().isNoteOn())
                        started.insert ({ (int) std::lround ((double) (transport.samples + m.samplePosition) / stepLength) % 16,
                                          m.getMessage().getNoteNumber() });

                transport.advance (blockSize, 48000.0);
            }

            return started;
        }

        juce::XmlElement saved()
        {
            juce::XmlElement state ("KESTRUNE");
            p.writeStateElement (state);
            return state;
        }

        State state() { return { propertiesOf (p.mainTree), rows(), canonical (saved()), playsOneBar() }; }
    };

    // Whether the session is in `expected`, with the parts that differ.
    testing::AssertionResult isIn (Session& s, const State& expected, const char* when)
    {
        const auto now = s.state();
        juce::StringArray parts;

        if (now.shown != expected.shown)  parts.add ("the shown tree");
        if (now.rows != expected.rows)    parts.add ("the model's rows");
        if (now.saved != expected.saved)  parts.add ("the saved state");
        if (now.plays != expected.plays)  parts.add ("what plays");

        if (parts.isEmpty())
            return testing::AssertionSuccess();

        return testing::AssertionFailure() << when << ": " << parts.joinIntoString (", ");
    }

    struct Operation
    {
        const char* name;
        std::function<void (Session&)> prepare;   // clipboards: no change of the lanes
        std::function<void (Session&)> run;       // what one action of the musician does
    };

    const Operation operations[] {
        { "cell paste",
          [] (Session& s) { s.p.copyCell (0, 0, 0); },
          [] (Session& s) { s.p.pasteCell (0, 0, 3); } },
        { "column paste",
          [] (Session& s) { s.p.copyColumn (0, 1); },
          [] (Session& s) { s.p.pasteColumn (0, 2); } },
        { "lane paste",
          [] (Session& s) { s.p.copyLane (0, 1); },
          [] (Session& s) { s.p.pasteLane (0, 0); } },
        // Track B's step-count box set with Shift held: the box writes its own lane, the
        // spread the other three.
        { "Shift block step size",
          [] (Session&) {},
          [] (Session& s) { s.edit ("D_B_h", 5.0); s.p.changeBlkStpSize (2, 1, 5); } },
        { "lock reset",
          [] (Session&) {},
          [] (Session& s) { s.p.resetLocks (0, 0); } },
        // The section menu's Length slider writes its own setting, then the four lanes.
        { "section lane length",
          [] (Session&) {},
          [] (Session& s) { s.edit ("X_D_a", 6.0); s.p.setSectionLength (2, 6); } },
        { "clear of the shown pattern",
          [] (Session&) {},
          [] (Session& s) { s.p.clearPtrn (0); } },
        { "clear of another pattern",
          [] (Session&) {},
          [] (Session& s) { s.p.clearPtrn (3); } },
        { "pattern copy onto the shown",
          [] (Session&) {},
          [] (Session& s) { s.p.copyPasteSnapshot (3, 0); } },
        { "pattern copy onto another",
          [] (Session&) {},
          [] (Session& s) { s.p.copyPasteSnapshot (3, 5); } },
        { "pattern copy from the shown",
          [] (Session&) {},
          [] (Session& s) { s.p.copyPasteSnapshot (0, 5); } },
    };
}

// (a) the operation, Undo, Redo; (b) an edit, the operation, Undo, Undo, Redo, Redo.
TEST (EditUndo, EveryOperationIsOneUndoStepInItsPattern)
{
    for (const auto& op : operations)
    {
        SCOPED_TRACE (op.name);

        {
            Session s;
            op.prepare (s);
            const auto before = s.state();

            op.run (s);
            s.closeStep();
            const auto after = s.state();

            if (after == before)
            {
                ADD_FAILURE() << "the operation changes nothing";
                continue;
            }

            s.undo();
            EXPECT_TRUE (isIn (s, before, "(a) undone"));
            s.redo();
            EXPECT_TRUE (isIn (s, after, "(a) redone"));
            s.undo();
            EXPECT_TRUE (isIn (s, before, "(a) undone again"));
        }

        {
            Session s;
            op.prepare (s);
            const auto beforeEdit = s.state();
            s.switchStepOn();
            const auto afterEdit = s.state();

            op.run (s);
            s.closeStep();
            const auto after = s.state();

            s.undo();
            EXPECT_TRUE (isIn (s, afterEdit, "(b) the operation undone"));
            s.undo();
            EXPECT_TRUE (isIn (s, beforeEdit, "(b) the edit undone"));
            EXPECT_FALSE (s.p.undoManager.canUndo());
            s.redo();
            EXPECT_TRUE (isIn (s, afterEdit, "(b) the edit redone"));
            s.redo();
            EXPECT_TRUE (isIn (s, after, "(b) the operation redone"));
            EXPECT_FALSE (s.p.undoManager.canRedo());
        }
    }
}

// Each operation made while pattern 1 is shown, undone and redone while pattern 2 is shown,
// then shown in pattern 1 again. A switch stores the pattern it leaves, and values come back
// from a snapshot in the form the model stores them, so the saved snapshots and the shown
// lanes are compared by what they mean: each lane key as the model reads it.
TEST (EditUndo, AnOperationUndoneWhileAnotherPatternIsShown)
{
    struct Meaning
    {
        std::vector<std::vector<double>> rows;
        std::vector<std::vector<float>> saved;   // per pattern
        std::vector<float> shown;
    };

    const auto meaning = [] (Session& s)
    {
        const auto state = s.saved();
        const auto* snapMain = state.getChildByName ("maintree")->getChildByName ("snapmain");
        Meaning m { s.rows(), {}, lanesOf (s.p.mainTree) };

        for (int pattern = 0; pattern < ZoStateKeys::numPatterns; ++pattern)
            m.saved.push_back (lanesOf (juce::ValueTree::fromXml (*snapMain->getChildByName ("snap" + juce::String (pattern + 1)))));

        return m;
    };

    const auto matches = [] (const Meaning& now, const Meaning& expected, const std::vector<float>& shown, const char* when)
    {
        juce::StringArray parts;

        if (now.rows != expected.rows)    parts.add ("the model's rows");
        if (now.saved != expected.saved)  parts.add ("the saved snapshots");
        if (now.shown != shown)           parts.add ("the shown lanes");

        if (parts.isEmpty())
            return testing::AssertionSuccess();

        return testing::AssertionFailure() << when << ": " << parts.joinIntoString (", ");
    };

    for (const auto& op : operations)
    {
        SCOPED_TRACE (op.name);
        Session s;
        op.prepare (s);
        const auto before = meaning (s);
        const auto playsBefore = s.playsOneBar();

        op.run (s);
        s.closeStep();
        const auto after = meaning (s);
        const auto playsAfter = s.playsOneBar();

        ASSERT_TRUE (s.switchByKey (1));
        const auto pattern2 = lanesOf (s.p.mainTree);

        s.undo();
        EXPECT_TRUE (matches (meaning (s), before, pattern2, "undone in pattern 2"));

        s.redo();
        EXPECT_TRUE (matches (meaning (s), after, pattern2, "redone in pattern 2"));

        s.undo();
        ASSERT_TRUE (s.switchByKey (0));
        EXPECT_TRUE (matches (meaning (s), before, before.shown, "undone in pattern 2, shown in pattern 1"));
        EXPECT_EQ (s.playsOneBar(), playsBefore);

        s.redo();
        EXPECT_TRUE (matches (meaning (s), after, after.shown, "redone in pattern 1"));
        EXPECT_EQ (s.playsOneBar(), playsAfter);
    }
}

// A step whose every key ends where it began is not kept: after an edit, such a step and
// Undo take back the edit, and Redo brings it back. A step with one key back where it began and
// another changed is kept whole.
TEST (EditUndo, AStepThatChangesNothingIsNotKept)
{
    struct Case
    {
        const char* name;
        std::function<void (Session&)> step;
        bool kept;
    };

    const Case cases[] {
        { "a step on and off again", [] (Session& s) { s.edit ("B_B_i12", 1.0); s.edit ("B_B_i12", 0.0); }, false },
        { "the transposition away and back", [] (Session& s) { s.edit ("A_i", 15.0); s.edit ("A_i", 12.0); }, false },
        { "a lane length with Shift away and back", [] (Session& s)
          {
              s.edit ("D_B_h", 5.0);
              s.p.changeBlkStpSize (2, 1, 5);
              s.edit ("D_B_h", 15.0);
              s.p.changeBlkStpSize (2, 1, 15);
          }, false },
        { "a section's length away and back", [] (Session& s)
          {
              s.edit ("X_D_a", 6.0);
              s.p.setSectionLength (2, 6);
              s.edit ("X_D_a", 15.0);
              s.p.setSectionLength (2, 15);
          }, false },
        { "one key back, another changed", [] (Session& s)
          {
              s.edit ("B_B_i12", 1.0);
              s.edit ("B_B_i13", 1.0);
              s.edit ("B_B_i12", 0.0);
          }, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Session s;
        s.p.mainTree.setProperty ("A_i", 12.0, nullptr);
        s.p.mainTree.setProperty ("X_D_a", 15.0, nullptr);
        s.p.undoManager.clearUndoHistory();
        const auto beforeEdit = s.state();
        s.switchStepOn();
        const auto afterEdit = s.state();

        c.step (s);
        s.closeStep();
        const auto after = s.state();
        EXPECT_EQ (after == afterEdit, ! c.kept);

        s.undo();
        EXPECT_TRUE (isIn (s, c.kept ? afterEdit : beforeEdit, "undone"));

        if (c.kept)
            s.undo();

        EXPECT_FALSE (s.p.undoManager.canUndo());

        for (int i = 0; i < (c.kept ? 2 : 1); ++i)
            s.redo();

        EXPECT_TRUE (isIn (s, after, "redone"));
        EXPECT_FALSE (s.p.undoManager.canRedo());
    }
}

// A step that changes nothing leaves the Redo steps as they were when it began: those of an
// Undo just made, or none after a new edit (not those that an older edit set aside).
TEST (EditUndo, AStepThatChangesNothingLeavesTheRedoStepsAsTheyWere)
{
    const auto nothing = [] (Session& s)
    {
        s.edit ("B_B_i12", 1.0);
        s.edit ("B_B_i12", 0.0);
        s.closeStep();
    };

    {
        SCOPED_TRACE ("after an Undo");
        Session s;
        const auto beforeEdit = s.state();
        s.switchStepOn();
        const auto afterEdit = s.state();
        s.undo();

        nothing (s);
        EXPECT_TRUE (isIn (s, beforeEdit, "after the step"));
        EXPECT_FALSE (s.p.undoManager.canUndo());
        ASSERT_TRUE (s.p.undoManager.canRedo());
        s.redo();
        EXPECT_TRUE (isIn (s, afterEdit, "redone"));
    }

    {
        SCOPED_TRACE ("after an Undo and a new edit");
        Session s;
        s.switchStepOn();
        s.undo();
        const auto beforeEdit = s.state();
        s.edit ("B_C_i15", 1.0);
        s.closeStep();

        nothing (s);
        EXPECT_FALSE (s.p.undoManager.canRedo());
        s.undo();
        EXPECT_TRUE (isIn (s, beforeEdit, "undone"));
        EXPECT_FALSE (s.p.undoManager.canUndo());
    }
}
