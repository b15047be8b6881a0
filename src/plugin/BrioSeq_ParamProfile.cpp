/*
 * Builds the parameter table shown to the host from three static descriptor tables: six leading
 * globals, the twenty lane rows repeated for each track, and nine trailing globals.
 * makeMyParamProfiles walks them in that order with a single fill step. That step writes every
 * parallel array at the same index, so index order is exactly table order. Each row's TextKind
 * picks one of the free display functions that turn a plain value into host text. A static_assert
 * ties the table sizes to numParams, so a row added or removed without updating the count fails to
 * compile.
 */
#include "plugin/BrioSeq_ParamProfile.h"

#include "engine/ZoStateKeys.h"

#include <cmath>
#include <iterator>
#include <limits>

namespace
{
    // Rounds down (toward minus infinity). A value that is not a number reads as 0 and values
    // beyond the int range saturate, so no host value can make the conversion undefined.
    int floorToInt (float v) noexcept
    {
        // NaN is handled first because flooring it and casting the result to int would be
        // undefined.
        if (std::isnan (v))
            return 0;

        const auto d = std::floor ((double) v);

        // Casting a double outside the int range is undefined, so such values are clamped before
        // the cast. Example: 3e9f floors to 3e9, which is at least INT_MAX, so the result is
        // INT_MAX.
        if (d <= (double) std::numeric_limits<int>::min())
            return std::numeric_limits<int>::min();

        if (d >= (double) std::numeric_limits<int>::max())
            return std::numeric_limits<int>::max();

        return (int) d;
    }

    // Products are formed in single precision on purpose: 0.79f x 127 must show "100" and
    // 0.26f x 100 "26", as the host has always shown them.
    juce::String wholeText (float v, int)       { return juce::String (floorToInt (v)); }
    // The exact product of 0.26f (just under 0.26) and 100 lies just below 26 and would floor to
    // 25. The float multiplication rounds it to 26.0f.
    juce::String percentText (float v, int)     { const float p = v * 100.0f; return juce::String (floorToInt (p)); }
    juce::String percentSignText (float v, int) { return percentText (v, 0) + "%"; }
    juce::String velocityText (float v, int)    { const float p = v * 127.0f; return juce::String (floorToInt (p)); }
    // Any value above one half reads as on, so a stepped 0/1 value shows its own state.
    juce::String switchText (float v, int)      { return v > 0.5f ? "ON" : "OFF"; }

    juce::String modeText (float v, int)
    {
        // Truncated toward zero, then clamped to the three modes.
        const int mode = std::isnan (v) ? 0 : (int) juce::jlimit (0.0f, 2.0f, v);

        switch (mode)
        {
            case 1:  return "Gate";
            case 2:  return "Midi Trig";
            default: return "Clock";
        }
    }

    enum class TextKind { whole, percent, percentSign, velocity, onOff, mode };

    std::function<juce::String (float, int)> textFunction (TextKind kind)
    {
        switch (kind)
        {
            case TextKind::whole:       return wholeText;
            case TextKind::percent:     return percentText;
            case TextKind::percentSign: return percentSignText;
            case TextKind::velocity:    return velocityText;
            case TextKind::onOff:       return switchText;
            case TextKind::mode:        return modeText;
        }

        // Reached only for a value outside the enumerators. It keeps every path returning a
        // callable function.
        return wholeText;
    }

    // start and end bound the plain value. An interval of 1 makes the parameter stepped and 0
    // makes it continuous. defaultValue is in the same plain units.
    struct ParamDesc
    {
        const char* name;
        float start, end, interval, defaultValue;
        TextKind text;
    };

    struct GlobalParam
    {
        const char* id;
        ParamDesc desc;
    };

    // These rows take indices 0 to 5. Swing's signed range shows as a signed percentage, so -0.5
    // gives "-50%".
    const GlobalParam leadingGlobals[] = {
        { "A_a", { "Master Clock",  0.0f, 13.0f, 1.0f, 7.0f, TextKind::whole } },
        { "A_b", { "Swing",        -1.0f,  1.0f, 0.0f, 0.0f, TextKind::percentSign } },
        { "A_c", { "Global Octave", 0.0f,  4.0f, 1.0f, 2.0f, TextKind::percent } },
        { "A_d", { "ADV Mode",      0.0f,  2.0f, 1.0f, 0.0f, TextKind::mode } },
        { "A_e", { "Midi TP",       0.0f,  1.0f, 1.0f, 0.0f, TextKind::onOff } },
        { "A_f", { "Midi Pattern",  0.0f,  1.0f, 1.0f, 0.0f, TextKind::whole } },
    };

    // These rows take the last indices, 86 to 94, after every track's lane rows.
    const GlobalParam trailingGlobals[] = {
        { "A_l", { "Mute A", 0.0f, 1.0f, 1.0f, 0.0f, TextKind::onOff } },
        { "A_m", { "Mute B", 0.0f, 1.0f, 1.0f, 0.0f, TextKind::onOff } },
        { "A_n", { "Mute C", 0.0f, 1.0f, 1.0f, 0.0f, TextKind::onOff } },
        { "A_o", { "Mute D", 0.0f, 1.0f, 1.0f, 0.0f, TextKind::onOff } },
        { "A_p", { "Solo A", 0.0f, 1.0f, 1.0f, 0.0f, TextKind::onOff } },
        { "A_q", { "Solo B", 0.0f, 1.0f, 1.0f, 0.0f, TextKind::onOff } },
        { "A_r", { "Solo C", 0.0f, 1.0f, 1.0f, 0.0f, TextKind::onOff } },
        { "A_s", { "Solo D", 0.0f, 1.0f, 1.0f, 0.0f, TextKind::onOff } },
        { "A_t", { "Retrig", 0.0f, 1.0f, 1.0f, 0.0f, TextKind::onOff } },
    };

    struct LaneRow
    {
        int laneType;   // ZoStateKeys::LaneType
        char letter;
        ParamDesc desc;
    };

    // The 20 rows of one track, in index order. Every track uses the same names: they carry
    // no track letter, so a host tells the four tracks apart by identifier and position.
    const LaneRow laneRows[] = {
        { ZoStateKeys::gateLane,   'a', { "Gate Row Rnd Prob",        0.0f, 1.0f, 0.0f, 1.0f,  TextKind::percent } },
        { ZoStateKeys::gateLane,   'b', { "Gate Row Init Value",      0.0f, 1.0f, 1.0f, 0.0f,  TextKind::onOff } },
        { ZoStateKeys::pitchLane,  'a', { "Pitch A Row Rnd Prob",     0.0f, 1.0f, 0.0f, 1.0f,  TextKind::percent } },
        { ZoStateKeys::pitchLane,  'b', { "Pitch A Row Init Value",   0.0f, 1.0f, 0.0f, 0.26f, TextKind::percent } },
        { ZoStateKeys::pitchLane,  'c', { "Pitch A Row Rnd Lo",       0.0f, 1.0f, 0.0f, 0.0f,  TextKind::percent } },
        { ZoStateKeys::pitchLane,  'd', { "Pitch A Row Rnd Hi",       0.0f, 1.0f, 0.0f, 1.0f,  TextKind::percent } },
        { ZoStateKeys::lengthLane, 'a', { "Step Leng Row Rnd Prob",   0.0f, 1.0f, 0.0f, 1.0f,  TextKind::percent } },
        { ZoStateKeys::lengthLane, 'b', { "Step Leng Row Init Value", 0.0f, 1.0f, 0.0f, 0.5f,  TextKind::percent } },
        { ZoStateKeys::lengthLane, 'c', { "Step Leng Row Rnd Lo",     0.0f, 1.0f, 0.0f, 0.0f,  TextKind::percent } },
        { ZoStateKeys::lengthLane, 'd', { "Step Leng Row Rnd Hi",     0.0f, 1.0f, 0.0f, 1.0f,  TextKind::percent } },
        { ZoStateKeys::lengthLane, 'e', { "Step Leng Row Min",        0.0f, 1.0f, 0.0f, 0.0f,  TextKind::percent } },
        { ZoStateKeys::lengthLane, 'f', { "Step Leng Row Max",        0.0f, 1.0f, 0.0f, 1.0f,  TextKind::percent } },
        { ZoStateKeys::holdLane,   'a', { "Slide Row Rnd Prob",       0.0f, 1.0f, 0.0f, 1.0f,  TextKind::percent } },
        { ZoStateKeys::holdLane,   'b', { "Slide Row Init Value",     0.0f, 1.0f, 1.0f, 0.0f,  TextKind::onOff } },
        { ZoStateKeys::veloLane,   'a', { "Velo Row Rnd Prob",        0.0f, 1.0f, 0.0f, 1.0f,  TextKind::percent } },
        { ZoStateKeys::veloLane,   'b', { "Velo Row Init Value",      0.0f, 1.0f, 0.0f, 0.79f, TextKind::velocity } },
        { ZoStateKeys::veloLane,   'c', { "Velo Row Rnd Lo",          0.0f, 1.0f, 0.0f, 0.0f,  TextKind::velocity } },
        { ZoStateKeys::veloLane,   'd', { "Velo Row Rnd Hi",          0.0f, 1.0f, 0.0f, 1.0f,  TextKind::velocity } },
        { ZoStateKeys::veloLane,   'e', { "Velo Row Min",             0.0f, 1.0f, 0.0f, 0.0f,  TextKind::velocity } },
        { ZoStateKeys::veloLane,   'f', { "Velo Row Max",             0.0f, 1.0f, 0.0f, 1.0f,  TextKind::velocity } },
    };

    // The sum is 6 + numTracks × 20 + 9, and for it to equal 95, numTracks must be 4.
    static_assert (std::size (leadingGlobals) + ZoStateKeys::numTracks * std::size (laneRows)
                       + std::size (trailingGlobals) == (size_t) BrioSeq_ParamProfile::numParams,
                   "the table must describe exactly the published parameters");
}

void BrioSeq_ParamProfile::makeMyParamProfiles()
{
    // Every array is sized first and then written by index. The index lists are emptied so that a
    // second call does not add each stepped index twice.
    paramIds.resize (numParams);
    paramNames.resize (numParams);
    paramRanges.resize (numParams);
    defaultValues.resize (numParams);
    versionHints.resize (numParams);
    valueToTextFunctions.clear();
    valueToTextFunctions.resize ((size_t) numParams);
    notAutomatableIndices.clearQuick();
    discreteIndices.clearQuick();

    int index = 0;

    // index is captured by reference. Each call writes one row into every array at the same
    // position and then advances, so the loops below set the layout purely by their order.
    auto fill = [this, &index] (const juce::String& id, const ParamDesc& d)
    {
        paramIds.set (index, id);
        paramNames.set (index, d.name);
        paramRanges.set (index, juce::NormalisableRange<float> (d.start, d.end, d.interval, 1.0f));
        defaultValues.set (index, d.defaultValue);
        versionHints.set (index, 1);

        // Counted over the tables: 5 stepped globals (Swing is continuous), 2 per track (gate and
        // slide init) times 4, and the 9 trailing switches give 22.
        if (d.interval >= 1.0f)   // stepped parameters have interval 1, the others 0
            discreteIndices.add (index);

        valueToTextFunctions[(size_t) index] = textFunction (d.text);
        ++index;
    };

    for (const auto& g : leadingGlobals)
        fill (g.id, g.desc);

    for (int track = 0; track < ZoStateKeys::numTracks; ++track)
        for (const auto& row : laneRows)
            fill (ZoStateKeys::laneTypePrefix (row.laneType) + ZoStateKeys::trackPrefix (track)
                      + juce::String::charToString ((juce::juce_wchar) row.letter),
                  row.desc);

    for (const auto& g : trailingGlobals)
        fill (g.id, g.desc);

    // In debug builds this catches a loop that wrote fewer or more rows than the arrays hold.
    jassert (index == numParams);
}
