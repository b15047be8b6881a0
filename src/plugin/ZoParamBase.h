#pragma once

#include "plugin/BrioSeq_ParamProfile.h"
#include "plugin/ZoUndoManager.h"

#include <juce_audio_processors/juce_audio_processors.h>

class GlobalData;

// The processor's parameter store: the parameter table, the 95 host parameters built from it
// in one group "Global", the parameter state of type "KESRTUNE", the undo history of the
// editor's edits (of the trees and of the parameters), the "maintree" slot, the identifiers by
// index, the preset file names and a lock.
//
// It is a base of the processor and is constructed after the juce::AudioProcessor base, to
// which it attaches the parameters. The processor supplies parameterChanged (so this class
// is abstract), the numbered timer work and the tree listener callbacks.
class ZoParamBase : public juce::MultiTimer,
                    public juce::AudioProcessorValueTreeState::Listener,
                    public juce::ValueTree::Listener
{
public:
    // Only the reference to the model is kept: the processor constructs its model after
    // this base.
    ZoParamBase (GlobalData& model, juce::AudioProcessor& processor);
    ~ZoParamBase() override;

    // The processor's numbered timers; nothing happens here.
    void timerCallback (int timerId) override;

    // A hook for per-lane parameter set-up; empty.
    virtual void initUnitParams (int, int);

    // Fills paramIdList with the table's identifiers in index order (what the processor does
    // at construction). The two operations by index below work once the list is filled.
    void fillParamIdList();

    // Writes the current plain value (in the units of the parameter's range) of parameter
    // `index` (0 to 94) into `value`. Lock-free, any thread. An index without a parameter
    // leaves `value` as it was.
    void getValueFromValueTree (float& value, int index) const;

    // Sets parameter `index` (0 to 94) to the plain value: the value is clamped to the range
    // and moved to the nearest step of a stepped parameter, and when the stored value changes
    // the parameter listeners run on the calling thread before this returns. No change gesture
    // is begun or ended, so the host hears of it as the plug-in's own change (with a block's
    // output parameter changes), not as an edit of the user's. An index without a parameter,
    // or a value that is not a number, changes nothing.
    void setValueToValueTree (int index, float value);

    BrioSeq_ParamProfile profile;
    juce::AudioProcessorValueTreeState valueTreeState;   // records into no undo history
    ZoUndoManager undoManager;
    juce::ValueTree mainTree;                 // "maintree", created by the processor
    juce::Array<juce::String> paramIdList;    // identifiers by index, filled by the processor

    const juce::String stateTag { "KESTRUNE" };
    const juce::String presetExtension { ".kst" };
    const juce::String presetWildcard { "*.kst" };
    const juce::String templateExtension { ".ksttemp" };

    juce::CriticalSection paramLock;          // held while "New preset" resets all parameters

    static constexpr int maxUndoUnits = 200;
    static constexpr int minUndoTransactions = 30;

protected:
    GlobalData& paramModel;

private:
    juce::RangedAudioParameter* parameterAt (int index) const;

    JUCE_DECLARE_NON_COPYABLE (ZoParamBase)
};
