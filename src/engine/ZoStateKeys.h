#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <optional>

// The vocabulary of the state trees. Everything that is not a host parameter is a property
// of "maintree" or of its children "snapmain" (one "snapN" tree per pattern) and
// "scaletree". Keys are short codes: a capital family letter, "_", and more characters.
// A lane key is a lane-type prefix ("B_" gate, "C_" pitch, "D_" step length, "E_" hold,
// "F_" velocity), a track prefix ("A_" to "D_") and a field letter: "h" last step, "g" play
// direction, and per step "i" value and "j" lock followed by the step number plus 10.
namespace ZoStateKeys
{
    constexpr int numLaneTypes = 5;
    constexpr int numTracks = 4;
    constexpr int numPatterns = 12;
    constexpr int numSteps = 16;

    enum LaneType { gateLane = 0, pitchLane = 1, lengthLane = 2, holdLane = 3, veloLane = 4 };

    extern const juce::Identifier mainTreeType;   // "maintree"
    extern const juce::Identifier snapMainType;   // "snapmain"
    extern const juce::Identifier scaleTreeType;  // "scaletree"

    // "snap1" to "snap12" for patterns 0 to 11 (cached; others are limited to 0..11).
    const juce::Identifier& snapTreeType (int pattern);

    // "B_" to "F_" for lane types 0 to 4, "A_" to "D_" for tracks 0 to 3.
    const juce::String& laneTypePrefix (int laneType);
    const juce::String& trackPrefix (int track);

    // The value a step of each lane type holds until it is set: 0, 0.26f, 0.5f, 0, 0.79f.
    float laneTypeDefault (int laneType) noexcept;

    // The pitch-class switches of "scaletree", in semitone order from the root:
    // "Z_e1", "Z_f1", "Z_e2", "Z_f2", "Z_e3", "Z_e4", "Z_f3", "Z_e5", "Z_f4", "Z_e6", "Z_f5", "Z_e7".
    const juce::Identifier& scaleSwitchId (int semitone);
    extern const juce::Identifier scaleLockId;    // "Z_g"

    // "B_A_h": a lane-wide key. Cached identifiers, valid for lane types 0 to 4, tracks 0 to 3.
    const juce::Identifier& laneKey (int laneType, int track, char letter);

    // "B_A_i13": a per-step key, step 0 to 15 written as 10 to 25 ("i" or "j" fields).
    const juce::Identifier& stepKey (int laneType, int track, char letter, int step);

    // The character at index i, or 0 past the end.
    juce::juce_wchar charAt (const juce::String& key, int index) noexcept;

    // Leading whole number of a text: blanks skipped, an optional sign, then decimal digits up
    // to the first other character. "15.0" reads 15, "7x" reads 7, text without digits 0.
    // Values beyond the int range saturate.
    int leadingInt (const juce::String& text) noexcept;

    // The step a per-step key addresses: its last two characters read as a leading whole
    // number, clamped to 10..25, minus 10. A key of fewer than three characters is read whole.
    int stepFromKey (const juce::String& key) noexcept;

    // The track a lane key's third character names: below "A" track 0, above "D" track 3.
    int trackFromChar (juce::juce_wchar c) noexcept;

    // Lane type 0 to 4 of a family letter "B" to "F", or -1.
    int laneTypeFromChar (juce::juce_wchar c) noexcept;

    // A value read for a key, limited to the key's range lo..hi before anything computes with
    // it, so that no value from a tree, a file or a host can make the engines' arithmetic
    // overflow. A value that is not a finite number as a float (not a number, an "inf" text,
    // a double beyond the float range) reads 0. The whole-number form then truncates.
    float limitToRange (float value, float lo, float hi) noexcept;
    int limitToWholeRange (float value, int lo, int hi) noexcept;

    // The lane type (0 to 4) of a key that "maintree" holds for the pattern it shows and each
    // snapshot for its own pattern: a lane's "h" and "g", a step's "i" and "j". -1 for any
    // other key.
    int patternLaneType (const juce::String& key) noexcept;

    // The value a reader assumes while a key is missing, for the keys that have one.
    std::optional<double> keyDefault (const juce::String& key);
}
