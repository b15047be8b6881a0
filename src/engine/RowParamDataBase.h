#pragma once

#include "engine/ZoStateKeys.h"

#include <atomic>

// One lane (one lane type of one track) for all 12 patterns: the range its step values are
// scaled into, the default of its steps, and per pattern the last step, the play direction,
// the 16 step values and the 16 step locks; plus the step the engine played last.
//
// The message thread writes the stored data and the audio thread reads it (and writes the
// range under host automation, and the playing position), so every field is an atomic that
// is read and written whole.
//
// T is int for the gate and hold lanes (0 off, 1 on) and float for the pitch, step-length and
// velocity lanes (0 to 1).
template <typename T>
class RowParamDataBase
{
public:
    static constexpr int numPatterns = ZoStateKeys::numPatterns;
    static constexpr int numSteps = ZoStateKeys::numSteps;

    explicit RowParamDataBase (T defaultValue) noexcept;

    // Sets one field of the given pattern from a lane key or a lane host parameter. `letter`
    // is the key's fifth character: "e" minimum, "f" maximum, "g" direction, "h" last step,
    // "i" step value, "j" step lock (the step comes from the key's last two characters). Any
    // other letter is ignored.
    void setParamVal (const juce::String& key, int letter, float value, int pattern) noexcept;

    // Loads one pattern from a snapshot tree whose keys start with `prefix` (lane-type prefix
    // plus track prefix). Missing keys read as their defaults; every value is read through its
    // text, so 15, 15.0 and "15" load alike.
    void loadPatternDataFromVt (juce::ValueTree tree, int pattern, juce::String prefix);

    // Writes one pattern into a snapshot tree under the same keys, without undo. Values equal
    // to the stored ones (and of the same kind) notify nobody.
    void updatePatternVt (juce::ValueTree tree, int pattern, juce::String prefix);

    std::atomic<float> minVal { 0.0f };
    std::atomic<float> maxVal { 1.0f };
    const T defaultStepValue;
    std::atomic<int> lastStep[numPatterns];
    std::atomic<int> direction[numPatterns];
    std::atomic<T> stepValues[numPatterns][numSteps];
    std::atomic<int> stepLocks[numPatterns][numSteps];

    // Written by the lane engine whenever it moves to a step; the editor clears stepChanged
    // when it reads the position.
    std::atomic<int> currentStep { 0 };
    std::atomic<int> stepChanged { 1 };

private:
    JUCE_DECLARE_NON_COPYABLE (RowParamDataBase)
};

extern template class RowParamDataBase<int>;
extern template class RowParamDataBase<float>;
