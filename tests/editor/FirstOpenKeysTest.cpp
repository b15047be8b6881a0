#include "editor/EditorRig.h"
#include "engine/RowFingerprint.h"
#include "TestSupport.h"

#include <functional>
#include <vector>

// The first editor of a new instance makes the lane rows' keys of "maintree" all at once,
// before its controls bind, instead of one by one as each control binds. What it leaves must
// be what the one-by-one way leaves: a main panel built on its own (without the editor) makes
// the keys that way, every one announced to all listeners.
namespace
{
    using Preset = std::function<void (juce::ValueTree&)>;

    struct Instance
    {
        explicit Instance (const Preset& preset)
        {
            preset (processor.mainTree);
            EditorTestSupport::dropStartUpUndoClearing (processor);

            // The undo step the preset's changes started is closed: the transaction timer runs
            // again only if the keys' creation restarts it.
            TestSupport::pumpUntil ([this] { return ! processor.isTimerRunning (PluginProcessor::transactionTimer); });
        }

        std::vector<std::vector<double>> model()
        {
            std::vector<std::vector<double>> rows;

            for (int type = 0; type < ZoStateKeys::numLaneTypes; ++type)
                for (int track = 0; track < ZoStateKeys::numTracks; ++track)
                    processor.globalData.withRow (type, track, [&] (auto& row) { rows.push_back (rowFingerprint (row)); });

            return rows;
        }

        PluginProcessor processor;
    };

    int laneKeyCount (const juce::ValueTree& tree)
    {
        int n = 0;

        for (int i = 0; i < tree.getNumProperties(); ++i)
            n += ZoStateKeys::laneTypeFromChar (tree.getPropertyName (i).toString()[0]) >= 0 ? 1 : 0;

        return n;
    }
}

TEST (FirstOpenKeys, EditorLeavesTreeModelAndUndoAsKeysMadeOneByOne)
{
    struct Case { const char* name; Preset preset; };
    const Case cases[] = {
        { "new instance", [] (juce::ValueTree&) {} },
        { "some keys already held", [] (juce::ValueTree& tree)
            {
                // Other values than the bindings' defaults, other types, and keys from the
                // middle and the end of the rows' lists.
                tree.setProperty ("E_B_i14", true, nullptr);
                tree.setProperty ("C_C_i10", 0.9, nullptr);
                tree.setProperty ("D_A_j13", 1, nullptr);
                tree.setProperty ("F_D_h", 6.0, nullptr);
                tree.setProperty ("B_A_g", 3, nullptr);
                tree.setProperty ("A_x", 1, nullptr);
            } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Instance opened (c.preset), reference (c.preset);

        std::unique_ptr<juce::AudioProcessorEditor> editor (opened.processor.createEditor());
        MainPanel loose (reference.processor.valueTreeState, reference.processor.mainTree,
                         reference.processor.globalData, reference.processor.undoManager);

        EXPECT_EQ (laneKeyCount (opened.processor.mainTree), 680);

        // The same keys with the same values and types, in the same order.
        EXPECT_EQ (opened.processor.mainTree.toXmlString(), reference.processor.mainTree.toXmlString());

        // The engine reads the same steps, lengths and directions in every pattern.
        EXPECT_EQ (opened.model(), reference.model());

        // Nothing to undo, and the undo step closes as after any change of the tree.
        for (auto* instance : { &opened, &reference })
        {
            auto& p = instance->processor;
            EXPECT_FALSE (p.undoManager.canUndo());
            EXPECT_EQ (p.undoManager.getNumActionsInCurrentTransaction(), 0);
            EXPECT_TRUE (p.isTimerRunning (PluginProcessor::transactionTimer));
        }
    }
}

TEST (FirstOpenKeys, MissingKeysAreAddedInOrderAndOnlyOtherThanDefaultValuesReachTheModel)
{
    struct Listener : juce::ValueTree::Listener
    {
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& key) override { heard.add (key.toString()); }
        juce::StringArray heard;
    };

    Instance instance ([] (juce::ValueTree& tree) { tree.setProperty ("E_A_i10", 1, nullptr); });
    auto& p = instance.processor;
    const auto before = instance.model();

    Listener listener;
    p.mainTree.addListener (&listener);
    p.createMissingKeys ({ { "E_A_i10", 0 },                         // held: left as it is
                           { "C_B_i10", (double) 0.26f },            // the defaults change nothing
                           { "B_A_j11", 0 },
                           { "D_C_h", 15.0 },
                           { "B_A_i13", 1 },                         // other values reach the model
                           { "F_A_i12", 0.5 },
                           { "D_C_g", 4.0 } });
    p.mainTree.removeListener (&listener);

    EXPECT_EQ (listener.heard.joinIntoString (" "), "C_B_i10 B_A_j11 D_C_h B_A_i13 F_A_i12 D_C_g");
    EXPECT_EQ ((int) p.mainTree["E_A_i10"], 1);
    EXPECT_EQ (p.mainTree.getPropertyName (p.mainTree.getNumProperties() - 1).toString(), "D_C_g");

    auto& model = p.globalData;
    EXPECT_EQ (model.gateRows[0].stepValues[0][3].load(), 1);
    EXPECT_EQ (model.veloRows[0].stepValues[0][2].load(), 0.5f);
    EXPECT_EQ (model.lengthRows[2].direction[0].load(), 4);

    // Nothing else of the model moved.
    model.gateRows[0].stepValues[0][3].store (0);
    model.veloRows[0].stepValues[0][2].store (0.79f);
    model.lengthRows[2].direction[0].store (0);
    EXPECT_EQ (instance.model(), before);
    EXPECT_TRUE (p.isTimerRunning (PluginProcessor::transactionTimer));
}
