/*
 * Builds and reads the short string keys of the state trees. Tree-type, scale-switch, lane and
 * step identifiers are made once in function-local statics and returned by reference, and every
 * index is clamped so any int selects a valid entry. The parsing helpers read characters, whole
 * numbers and limited values straight from a key's characters without allocating. patternLaneType
 * recognises the lane-key shapes, and keyDefault builds on it to give the value assumed for a
 * missing key.
 */
#include "engine/ZoStateKeys.h"

#include "engine/ZoCompat.h"

#include <array>
#include <limits>

namespace ZoStateKeys
{
    const juce::Identifier mainTreeType { "maintree" };
    const juce::Identifier snapMainType { "snapmain" };
    const juce::Identifier scaleTreeType { "scaletree" };
    const juce::Identifier scaleLockId { "Z_g" };

    namespace
    {
        // Also read by keyDefault, so each scale switch found here defaults to 1.
        constexpr const char* switchNames[12] = { "Z_e1", "Z_f1", "Z_e2", "Z_f2", "Z_e3", "Z_e4",
                                                  "Z_f3", "Z_e5", "Z_f4", "Z_e6", "Z_f5", "Z_e7" };

        // Indexed by LaneType: gate, pitch, length, hold, velocity.
        constexpr float laneDefaults[numLaneTypes] = { 0.0f, 0.26f, 0.5f, 0.0f, 0.79f };

        // Needs size of at least 1; clampIndex (-3, 5) is 0, clampIndex (7, 5) is 4.
        int clampIndex (int v, int size) noexcept { return juce::jlimit (0, size - 1, v); }

        // Every lane key, built once: "h" and "g" per lane, "i" and "j" per step.
        struct KeyTable
        {
            // Indexed by lane type, track, then 0 for "h" and 1 for "g".
            std::array<std::array<std::array<juce::Identifier, 2>, numTracks>, numLaneTypes> laneWide;
            // Indexed by lane type, track, 0 for "i" and 1 for "j", then step.
            std::array<std::array<std::array<std::array<juce::Identifier, numSteps>, 2>, numTracks>, numLaneTypes> perStep;

            KeyTable()
            {
                for (int t = 0; t < numLaneTypes; ++t)
                {
                    for (int k = 0; k < numTracks; ++k)
                    {
                        // Lane type 1 and track 2 give "C_C_".
                        const auto prefix = laneTypePrefix (t) + trackPrefix (k);
                        laneWide[(size_t) t][(size_t) k][0] = prefix + "h";
                        laneWide[(size_t) t][(size_t) k][1] = prefix + "g";

                        for (int s = 0; s < numSteps; ++s)
                        {
                            // Adding 10 keeps the step number at two digits, so step 3 reads
                            // "C_C_i13" and every per-step key is seven characters, the length
                            // patternLaneType expects and the two digits stepFromKey reads.
                            perStep[(size_t) t][(size_t) k][0][(size_t) s] = prefix + "i" + juce::String (s + 10);
                            perStep[(size_t) t][(size_t) k][1][(size_t) s] = prefix + "j" + juce::String (s + 10);
                        }
                    }
                }
            }
        };

        const KeyTable& keyTable()
        {
            // Built on first call, with initialisation thread-safe by the language rules: 40
            // lane-wide and 640 per-step identifiers.
            static const KeyTable table;
            return table;
        }
    }

    const juce::Identifier& snapTreeType (int pattern)
    {
        static const std::array<juce::Identifier, numPatterns> ids = []
        {
            std::array<juce::Identifier, numPatterns> result;
            for (size_t i = 0; i < result.size(); ++i)
                result[i] = "snap" + juce::String ((int) i + 1);
            return result;
        }();

        // Pattern 0 gives "snap1"; an out-of-range 20 is clamped to 11 and gives "snap12".
        return ids[(size_t) clampIndex (pattern, numPatterns)];
    }

    const juce::String& laneTypePrefix (int laneType)
    {
        static const juce::String prefixes[numLaneTypes] = { "B_", "C_", "D_", "E_", "F_" };
        return prefixes[clampIndex (laneType, numLaneTypes)];
    }

    const juce::String& trackPrefix (int track)
    {
        static const juce::String prefixes[numTracks] = { "A_", "B_", "C_", "D_" };
        return prefixes[clampIndex (track, numTracks)];
    }

    float laneTypeDefault (int laneType) noexcept
    {
        return laneDefaults[clampIndex (laneType, numLaneTypes)];
    }

    const juce::Identifier& scaleSwitchId (int semitone)
    {
        static const std::array<juce::Identifier, 12> ids = []
        {
            std::array<juce::Identifier, 12> result;
            for (size_t i = 0; i < result.size(); ++i)
                result[i] = switchNames[i];
            return result;
        }();

        return ids[(size_t) clampIndex (semitone, 12)];
    }

    const juce::Identifier& laneKey (int laneType, int track, char letter)
    {
        jassert (letter == 'h' || letter == 'g');
        // In release builds any letter other than 'h' selects the "g" slot.
        return keyTable().laneWide[(size_t) clampIndex (laneType, numLaneTypes)]
                                  [(size_t) clampIndex (track, numTracks)]
                                  [letter == 'h' ? 0u : 1u];
    }

    const juce::Identifier& stepKey (int laneType, int track, char letter, int step)
    {
        jassert (letter == 'i' || letter == 'j');
        // In release builds any letter other than 'i' selects the "j" slot.
        return keyTable().perStep[(size_t) clampIndex (laneType, numLaneTypes)]
                                 [(size_t) clampIndex (track, numTracks)]
                                 [letter == 'i' ? 0u : 1u]
                                 [(size_t) clampIndex (step, numSteps)];
    }

    juce::juce_wchar charAt (const juce::String& key, int index) noexcept
    {
        // Negative indices also read 0.
        return juce::isPositiveAndBelow (index, key.length()) ? key[index] : 0;
    }

    namespace
    {
        int leadingIntAt (juce::String::CharPointerType p) noexcept
        {
            while (juce::CharacterFunctions::isWhitespace (*p))
                ++p;

            bool negative = false;

            if (*p == '-' || *p == '+')
            {
                negative = (*p == '-');
                ++p;
            }

            long long value = 0;

            while (*p >= '0' && *p <= '9')
            {
                value = value * 10 + (long long) (*p - '0');
                // Capping at INT_MAX + 1 keeps long digit runs from overflowing and still lets
                // "-2147483648" read exactly as INT_MIN.
                value = std::min (value, (long long) std::numeric_limits<int>::max() + 1);
                ++p;
            }

            value = negative ? -value : value;
            // A positive value at the cap comes back as INT_MAX.
            return (int) juce::jlimit ((long long) std::numeric_limits<int>::min(),
                                       (long long) std::numeric_limits<int>::max(), value);
        }
    }

    int leadingInt (const juce::String& text) noexcept
    {
        return leadingIntAt (text.getCharPointer());
    }

    // Allocation-free: host automation reaches the lane rows on the audio thread.
    int stepFromKey (const juce::String& key) noexcept
    {
        auto digits = key.getCharPointer();
        const auto length = (int) digits.length();

        // "B_A_i13" points at "13" and gives step 3; a short key like "9" is read whole, clamped
        // to 10 and gives step 0.
        if (length >= 3)
            digits += length - 2;

        // Two non-digits read 0, which the clamp turns into step 0.
        return juce::jlimit (10, 25, leadingIntAt (digits)) - 10;
    }

    int trackFromChar (juce::juce_wchar c) noexcept
    {
        if (c < 'A')
            return 0;

        if (c > 'D')
            return 3;

        return (int) (c - 'A');
    }

    int laneTypeFromChar (juce::juce_wchar c) noexcept
    {
        // "B" gives 0 and "F" gives 4.
        return (c >= 'B' && c <= 'F') ? (int) (c - 'B') : -1;
    }

    float limitToRange (float value, float lo, float hi) noexcept
    {
        // A non-finite value reads 0 even when 0 lies outside lo..hi: limitToRange (NaN, 1, 5)
        // returns 0.
        return std::isfinite (value) ? juce::jlimit (lo, hi, value) : 0.0f;
    }

    int limitToWholeRange (float value, int lo, int hi) noexcept
    {
        return ZoCompat::truncToInt (limitToRange (value, (float) lo, (float) hi));
    }

    int patternLaneType (const juce::String& key) noexcept
    {
        const int laneType = laneTypeFromChar (charAt (key, 0));
        const auto track = charAt (key, 2);

        // The key must start with a family letter B to F, "_", a track letter A to D and "_".
        if (laneType < 0 || charAt (key, 1) != '_' || track < 'A' || track > 'D' || charAt (key, 3) != '_')
            return -1;

        const auto letter = charAt (key, 4);
        // The two digits are not range-checked here, so "B_A_i99" also passes.
        const bool perStep = key.length() == 7 && juce::CharacterFunctions::isDigit (charAt (key, 5))
                                               && juce::CharacterFunctions::isDigit (charAt (key, 6));

        if (key.length() == 5 && (letter == 'h' || letter == 'g'))
            return laneType;

        if (perStep && (letter == 'i' || letter == 'j'))
            return laneType;

        return -1;
    }

    std::optional<double> keyDefault (const juce::String& key)
    {
        if (const int laneType = patternLaneType (key); laneType >= 0)
        {
            // Position 4 holds "h", "g", "i" or "j" here, as patternLaneType checked.
            switch (charAt (key, 4))
            {
                // 15 is the last of the steps 0 to 15.
                case 'h': return 15.0;
                case 'i': return (double) laneTypeDefault (laneType);
                default:  return 0.0;   // "g" and "j"
            }
        }

        if (charAt (key, 1) != '_')
            return {};

        const auto family = charAt (key, 0);
        const auto third = charAt (key, 2);

        // Only "A_" keys of exactly three characters have defaults.
        if (family == 'A' && key.length() == 3)
        {
            switch (third)
            {
                case 'i': return 12.0;
                case 'j': return 1.0;
                case 'k': return 0.0;
                case 'x': return 0.0;
                case 'y': return 15.0;
                default:  return {};
            }
        }

        if (family == 'Y' && key.length() == 3 && (third == 'a' || third == 'b'))
            return 0.0;

        if (family == 'Z')
        {
            if (key == "Z_d") return 1.0;
            if (key == "Z_e") return 0.0;
            if (key == "Z_g") return 0.0;

            // Z_d and the scale switches default to 1 and Z_e and the lock Z_g to 0.
            for (auto* name : switchNames)
                if (key == name)
                    return 1.0;
        }

        return {};
    }
}
