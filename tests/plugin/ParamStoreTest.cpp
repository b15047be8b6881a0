/*
 * Tests ZoParamBase, which publishes the profile's table as a juce::AudioProcessorValueTreeState
 * on a minimal StoreProcessor. setValueToValueTree and getValueFromValueTree address parameters by
 * table index and take and return plain, unnormalised values. The tests cover clamping and
 * snapping, what the host hears, when and on which thread parameterChanged runs, reentry from
 * inside it, indices with no parameter, text typed in the host, and the undo manager.
 * StoreProcessor logs every parameterChanged call in calls, and HostSpy logs what a processor
 * listener receives.
 */
#include "engine/GlobalData.h"
#include "plugin/ZoParamBase.h"

#include <gtest/gtest.h>

#include <limits>
#include <thread>
#include <vector>

namespace
{
    // One parameterChanged call; the thread id lets the test at 456 check which thread ran the
    // callback.
    struct Call
    {
        juce::String id;
        float value;
        std::thread::id thread;
    };

    // The least processor that can carry the store: the store attaches its parameters to the
    // juce::AudioProcessor base, which is constructed first.
    class StoreProcessor : public juce::AudioProcessor,
                           public ZoParamBase
    {
    public:
        // Passing fillIds = false leaves the identifier list empty, so the test at 538 can check
        // behaviour before fillParamIdList runs. A listener is registered on every identifier so
        // that any change reaches parameterChanged.
        explicit StoreProcessor (bool fillIds = true)
            : ZoParamBase (model, *this)
        {
            if (fillIds)
                fillParamIdList();

            for (const auto& id : profile.paramIds)
                valueTreeState.addParameterListener (id, this);
        }

        // The body runs before the bases are destroyed, so the listeners added in the constructor
        // are removed while the state still exists.
        ~StoreProcessor() override
        {
            for (const auto& id : profile.paramIds)
                valueTreeState.removeParameterListener (id, this);
        }

        // The call is recorded before onChange runs, so a set made from inside onChange is logged
        // after the change that caused it.
        void parameterChanged (const juce::String& id, float value) override
        {
            calls.push_back ({ id, value, std::this_thread::get_id() });

            if (onChange)
                onChange (id, value);
        }

        // getValueFromValueTree leaves v alone when the index has no parameter, so the sentinel
        // -12345 shows that nothing was read.
        float get (int index) const
        {
            float v = -12345.0f;
            getValueFromValueTree (v, index);
            return v;
        }

        std::vector<Call> calls;
        std::function<void (const juce::String&, float)> onChange;
        GlobalData model;

        const juce::String getName() const override { return "StoreProcessor"; }
        void prepareToPlay (double, int) override {}
        void releaseResources() override {}
        void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
        using juce::AudioProcessor::processBlock;
        double getTailLengthSeconds() const override { return 0.0; }
        bool acceptsMidi() const override { return true; }
        bool producesMidi() const override { return true; }
        juce::AudioProcessorEditor* createEditor() override { return nullptr; }
        bool hasEditor() const override { return false; }
        int getNumPrograms() override { return 1; }
        int getCurrentProgram() override { return 0; }
        void setCurrentProgram (int) override {}
        const juce::String getProgramName (int) override { return "Default"; }
        void changeProgramName (int, const juce::String&) override {}
        void getStateInformation (juce::MemoryBlock&) override {}
        void setStateInformation (const void*, int) override {}
    };

    // Records what the host hears.
    struct HostSpy : juce::AudioProcessorListener
    {
        // normalised is the host's 0 to 1 value; for example, Master Clock at 9 on the range 0 to
        // 13 arrives as 9/13.
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float normalised) override
        {
            changes.push_back ({ index, normalised });
        }

        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        // Begins and ends share one counter, so any gesture at all makes it non-zero.
        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { ++gestures; }
        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override { ++gestures; }

        std::vector<std::pair<int, float>> changes;
        int gestures = 0;
    };
}

TEST (ParamStore, PublishesTheTableAsOneGroupInIndexOrder)
{
    StoreProcessor proc;
    const auto& params = proc.getParameters();
    ASSERT_EQ (params.size(), 95);

    const auto& tree = proc.getParameterTree();
    ASSERT_EQ (tree.getSubgroups (false).size(), 1);
    const auto* group = tree.getSubgroups (false)[0];
    EXPECT_EQ (group->getID(), "global");
    EXPECT_EQ (group->getName(), "Global");
    EXPECT_EQ (group->getSeparator(), " | ");
    EXPECT_EQ (group->getParameters (false).size(), 95);

    for (int i = 0; i < 95; ++i)
    {
        // The cast gives access to paramID and the version hint; the ASSERT stops the loop before
        // a null pointer is dereferenced.
        auto* p = dynamic_cast<juce::AudioProcessorValueTreeState::Parameter*> (params[i]);
        ASSERT_NE (p, nullptr) << i;
        SCOPED_TRACE (p->paramID);

        EXPECT_EQ (p->paramID, proc.profile.paramIds[i]);
        EXPECT_EQ (p->getVersionHint(), 1);
        EXPECT_EQ (p->getName (100), proc.profile.paramNames[i]);
        EXPECT_TRUE (p->isAutomatable());
        EXPECT_EQ (p->isDiscrete(), proc.profile.discreteIndices.contains (i));
        EXPECT_FALSE (p->isBoolean());
        EXPECT_FALSE (p->isMetaParameter());
        EXPECT_EQ (p->getLabel(), "");
        // The host's text at the current value matches the profile's text at the default, which
        // shows each parameter starts at its default and uses the profile's text rule.
        EXPECT_EQ (params[i]->getText (params[i]->getValue(), 0),
                   proc.profile.valueToTextFunctions[(size_t) i] (proc.profile.defaultValues[i], 0));
        EXPECT_EQ (proc.get (i), proc.profile.defaultValues[i]);
    }

    // These checks pin the state tree's type, its one child per parameter, and the tag and
    // file-name strings exactly as they stand.
    EXPECT_EQ (proc.valueTreeState.state.getType().toString(), "KESRTUNE");
    EXPECT_EQ (proc.valueTreeState.state.getNumChildren(), 95);
    EXPECT_EQ (proc.stateTag, "KESTRUNE");
    EXPECT_EQ (proc.presetExtension, ".kst");
    EXPECT_EQ (proc.presetWildcard, "*.kst");
    EXPECT_EQ (proc.templateExtension, ".ksttemp");
}

TEST (ParamStore, SetClampsAndSnapsAndReadsBackPlainValues)
{
    struct Case { int index; float value; float stored; };
    // Worked cases: Master Clock snaps to the nearest whole step, so 7.4 gives 7 and 7.6 gives 8,
    // and 20 clamps to 13. Index 27 is 6 + 20 + 1, track B's gate init value, and 0.5001 snaps to
    // 1.
    const Case cases[] = {
        { 4, 0.7f, 1.0f },      // stepped switch
        { 4, 0.3f, 0.0f },
        { 0, 7.4f, 7.0f },      // "Master Clock"
        { 0, 7.6f, 8.0f },
        { 0, 20.0f, 13.0f },
        { 0, -3.0f, 0.0f },
        { 1, -2.0f, -1.0f },    // "Swing" clamps
        { 1, 5.0f, 1.0f },
        { 1, -0.25f, -0.25f },  // continuous: kept
        { 3, 1.6f, 2.0f },      // "ADV Mode"
        { 2, 3.2f, 3.0f },
        { 9, 0.33f, 0.33f },
        { 21, -1.0f, 0.0f },
        { 27, 0.5001f, 1.0f },  // gate init value of track B
        { 93, 1.0f, 1.0f },
        { 0, std::numeric_limits<float>::infinity(), 13.0f },
    };

    for (const auto& c : cases)
    {
        // A fresh processor for each case keeps an earlier case from starting the next one at a
        // value other than the default.
        StoreProcessor proc;
        proc.setValueToValueTree (c.index, c.value);
        EXPECT_NEAR (proc.get (c.index), c.stored, 1.0e-6f) << "index " << c.index << " set " << c.value;

        // The parameter the host sees holds the same value.
        auto* p = proc.valueTreeState.getParameter (proc.profile.paramIds[c.index]);
        // The tolerance absorbs float error in the round trip from plain to 0 to 1 and back.
        EXPECT_NEAR (p->convertFrom0to1 (p->getValue()), c.stored, 1.0e-6f);
    }
}

TEST (ParamStore, SetTellsTheHostAndRunsTheCallbackOnceWithoutAGesture)
{
    StoreProcessor proc;
    HostSpy host;
    proc.addListener (&host);

    // Setting a parameter to the value it holds runs no callback, the first time too.
    proc.setValueToValueTree (4, 0.0f);
    proc.setValueToValueTree (1, 0.0f);
    EXPECT_TRUE (proc.calls.empty());

    // 9.2 snaps to 9, which is the value passed to the callback and sent to the host as 9/13.
    proc.setValueToValueTree (0, 9.2f);

    ASSERT_EQ (proc.calls.size(), 1u);
    EXPECT_EQ (proc.calls[0].id, "A_a");
    EXPECT_EQ (proc.calls[0].value, 9.0f);
    ASSERT_FALSE (host.changes.empty());
    EXPECT_EQ (host.changes.back().first, 0);
    EXPECT_NEAR (host.changes.back().second, 9.0f / 13.0f, 1.0e-6f);

    // The same value again, or one that snaps to it, changes nothing.
    proc.setValueToValueTree (0, 9.0f);
    // 8.8 also snaps to 9, which the parameter already holds.
    proc.setValueToValueTree (0, 8.8f);
    EXPECT_EQ (proc.calls.size(), 1u);

    EXPECT_EQ (host.gestures, 0);
    proc.removeListener (&host);
}

TEST (ParamStore, CallbackRunsOnTheCallingThreadBeforeTheSetReturns)
{
    StoreProcessor proc;
    std::thread::id setter;
    size_t callsWhenSetReturned = 0;

    // The set runs on the worker thread, and the call count is read before join, so the callback
    // must have run synchronously on that thread.
    std::thread worker ([&]
    {
        setter = std::this_thread::get_id();
        proc.setValueToValueTree (86, 1.0f);
        callsWhenSetReturned = proc.calls.size();
    });
    worker.join();

    ASSERT_EQ (callsWhenSetReturned, 1u);
    EXPECT_EQ (proc.calls[0].thread, setter);
    EXPECT_EQ (proc.calls[0].id, "A_l");
}

TEST (ParamStore, SetFromInsideTheCallbackReentersItAtOnce)
{
    // The mute and solo interlock sets other parameters from inside the callback.
    StoreProcessor proc;
    proc.onChange = [&] (const juce::String& id, float value)
    {
        if (id == "A_l" && value > 0.5f)
        {
            // Index 90 (Solo A) defaults to 0, so this set changes nothing; index 91 (Solo B) does
            // change and reenters parameterChanged before the A_l callback finishes.
            proc.setValueToValueTree (90, 0.0f);   // unchanged: no callback
            proc.setValueToValueTree (91, 1.0f);
        }
    };

    proc.setValueToValueTree (86, 1.0f);

    ASSERT_EQ (proc.calls.size(), 2u);
    EXPECT_EQ (proc.calls[0].id, "A_l");
    EXPECT_EQ (proc.calls[1].id, "A_q");
    EXPECT_EQ (proc.get (91), 1.0f);
}

TEST (ParamStore, ResettingToTheDefaultsRestoresEveryParameter)
{
    StoreProcessor proc;

    for (int i = 0; i < 95; ++i)
        proc.setValueToValueTree (i, proc.profile.paramRanges[i].end * 0.61f);

    {
        // The resets run while this thread holds paramLock, so setValueToValueTree has to complete
        // under that lock for the loop to finish.
        const juce::ScopedLock lock (proc.paramLock);

        for (int i = 0; i < 95; ++i)
            proc.setValueToValueTree (i, proc.profile.defaultValues[i]);
    }

    for (int i = 0; i < 95; ++i)
        EXPECT_EQ (proc.get (i), proc.profile.defaultValues[i]) << i;

    EXPECT_EQ (proc.get (0), 7.0f);
    EXPECT_EQ (proc.get (2), 2.0f);
    EXPECT_EQ (proc.get (9), 0.26f);
    EXPECT_EQ (proc.get (21), 0.79f);
    EXPECT_EQ (proc.get (94), 0.0f);
}

TEST (ParamStore, IndicesWithoutAParameterDoNothing)
{
    {
        StoreProcessor proc;

        // The indices cover both sides of the valid range, including INT_MIN, and each one leaves
        // the sentinel untouched.
        for (int index : { -1, 95, 1000, std::numeric_limits<int>::min() })
        {
            proc.setValueToValueTree (index, 1.0f);
            EXPECT_EQ (proc.get (index), -12345.0f) << index;
        }

        // NaN leaves Master Clock at its default of 7 and triggers no callback.
        proc.setValueToValueTree (0, std::numeric_limits<float>::quiet_NaN());
        EXPECT_EQ (proc.get (0), 7.0f);
        EXPECT_TRUE (proc.calls.empty());
    }

    {
        // Before the processor fills the identifier list nothing is addressable.
        StoreProcessor proc (false);
        proc.setValueToValueTree (0, 3.0f);
        EXPECT_EQ (proc.get (0), -12345.0f);
        EXPECT_TRUE (proc.calls.empty());

        proc.fillParamIdList();
        // A second fill keeps 95 entries instead of 190, and a read right after it already reaches
        // the default.
        proc.fillParamIdList();   // filling again does not append
        EXPECT_EQ (proc.paramIdList.size(), 95);
        EXPECT_EQ (proc.get (0), 7.0f);
    }
}

TEST (ParamStore, TextTypedInTheHostIsAPlainNumberInTheParametersUnits)
{
    StoreProcessor proc;

    struct Case { int index; const char* text; float stored; };
    // Typed text is read as a plain number in the parameter's own range. "50" on gate probability
    // (0 to 1) clamps to 1, "ON" reads as 0, and 1.6 on mode snaps to 2.
    const Case cases[] = {
        { 6, "50", 1.0f },     // a percentage shown is not read back as one
        { 6, "ON", 0.0f },
        { 3, "1.6", 2.0f },
        { 0, "7.4", 7.0f },
    };

    for (const auto& c : cases)
    {
        auto* p = proc.valueTreeState.getParameter (proc.profile.paramIds[c.index]);
        p->setValueNotifyingHost (p->getValueForText (c.text));
        EXPECT_NEAR (proc.get (c.index), c.stored, 1.0e-6f) << c.text;
    }

    auto* mode = proc.valueTreeState.getParameter ("A_d");
    EXPECT_EQ (mode->getText (mode->getValue(), 2), "Midi Trig");
}

TEST (ParamStore, UndoHistoryKeepsTheLatestThirtyTransactions)
{
    StoreProcessor proc;
    juce::ValueTree tree ("maintree");

    // After 40 transactions, only the latest 30 can be undone, so undoing them all leaves the
    // value set at i = 9.
    for (int i = 0; i < 40; ++i)
    {
        proc.undoManager.beginNewTransaction();
        tree.setProperty ("Y_a", i, &proc.undoManager);
    }

    int undos = 0;

    while (proc.undoManager.undo())
        ++undos;

    EXPECT_EQ (undos, 30);
    EXPECT_EQ ((int) tree["Y_a"], 9);
}

// Whoever sets a parameter without a gesture (the host, MIDI, the interlock), the parameter
// state mirrors it into its tree without recording it.
TEST (ParamStore, ParameterStateRecordsNothing)
{
    StoreProcessor proc;
    // Mirroring the defaults first and then clearing the history means the only thing copyState
    // can mirror at 603 is the set at 602.
    proc.valueTreeState.copyState();   // mirror the defaults first
    proc.undoManager.clearUndoHistory();

    proc.undoManager.beginNewTransaction();
    proc.setValueToValueTree (0, 11.0f);
    const auto state = proc.valueTreeState.copyState();   // mirrors the change into the state tree

    EXPECT_FALSE (proc.undoManager.canUndo());
    EXPECT_EQ ((float) state.getChild (0).getProperty ("value"), 11.0f) << state.toXmlString();
}
