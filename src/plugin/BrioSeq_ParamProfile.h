#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

// The fixed description of the 95 parameters the plug-in shows to its host: for every index
// the identifier, display name, range, default, value-to-text function, whether it is stepped
// and its version hint. Values are plain values in the units of each range, never 0..1.
//
// Index layout: 0 to 5 the globals "A_a" to "A_f"; 6 + 20 x track + k the lane parameters
// (k 0 to 19: gate "a", "b"; pitch "a" to "d"; step length "a" to "f"; hold "a", "b";
// velocity "a" to "f"); 86 to 89 the mutes, 90 to 93 the solos, 94 "A_t".
//
// The identifiers fix the host's automation data and saved states: never change them.
class BrioSeq_ParamProfile
{
public:
    static constexpr int numParams = 95;
    static constexpr int numLaneRows = 20;
    static constexpr int firstLaneIndex = 6;
    static constexpr int firstMuteIndex = 86;
    static constexpr int firstSoloIndex = 90;
    static constexpr int retrigIndex = 94;

    // Fills the table. Calling it again leaves the same content.
    void makeMyParamProfiles();

    juce::Array<juce::String> paramIds;
    juce::Array<juce::String> paramNames;
    juce::Array<juce::NormalisableRange<float>> paramRanges;   // all linear (skew 1)
    juce::Array<float> defaultValues;

    // The text a host shows for a plain value. The second argument (the host's maximum text
    // length) is ignored: the whole text is always returned. Safe on any thread.
    std::vector<std::function<juce::String (float, int)>> valueToTextFunctions;

    juce::Array<int> notAutomatableIndices;   // stays empty: every parameter is automatable
    juce::Array<int> discreteIndices;         // the stepped parameters (interval 1), 22 of them
    juce::Array<int> versionHints;            // 1 for every identifier
};
