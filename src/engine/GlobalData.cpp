/*
 * Routes tree keys and host parameters into the model's atomics, choosing the target from the
 * identifier's first and third characters: 'A' keys go to global fields, lane-type letters to one
 * row with the fifth character passed on, 'Y' to the pattern switch and 'Z' to the scale. A
 * pattern switch records the old and new pattern, flags patternChanged and starts the pattern
 * timer. When that timer fires on the message thread it flips patternValue, whose listeners run
 * the switch.
 */
#include "engine/GlobalData.h"

#include "engine/ZoCompat.h"

namespace
{
    using ZoStateKeys::charAt;

    // Only values above one half count as on, so 0.5 itself is off.
    bool isOn (float value) noexcept { return value > 0.5f; }

    int truncated (float value) noexcept { return ZoCompat::truncToInt ((double) value); }
    using ZoStateKeys::limitToRange;
    using ZoStateKeys::limitToWholeRange;
}

GlobalData::GlobalData()
{
    // The header gives these atomic arrays no initial values, so each of the four tracks is set
    // here.
    for (int k = 0; k < 4; ++k)
    {
        trackTriggered[k].store (false);
        trackTriggerOffset[k].store (-1);
        trackMuted[k].store (false);
    }

    // The poll timer runs for the model's whole life, so a request raised off the message thread
    // is seen within about 5 ms.
    startTimer (pollTimer, pollTimerIntervalMs);
}

GlobalData::~GlobalData()
{
    // Both timers stop before the body ends, so no callback runs while the fields it reads are
    // being destroyed.
    stopTimer (patternTimer);
    stopTimer (pollTimer);
}

void GlobalData::parameterChanged (const juce::String& id, float value)
{
    parameterChanged (id, value, currentPattern.load());
}

void GlobalData::parameterChanged (const juce::String& id, float value, int lanePattern)
{
    const auto family = charAt (id, 0);
    const auto third = charAt (id, 2);
    // Read once, so the comparison and previousPattern below use the same value even if another
    // thread switches meanwhile.
    const auto pattern = currentPattern.load();

    if (family == 'A')
    {
        switch (third)
        {
            // 0 to 13, so the index plus masterClockOffset (7) stays within divisions 0 to 20.
            case 'a': masterClock.store (limitToWholeRange (value, 0, 13)); break;
            case 'b': swingAmount.store (limitToRange (value, -1.0f, 1.0f)); break;
            case 'c': globalOctave.store (limitToWholeRange (value, 0, 4)); break;
            case 'd': advanceMode.store (limitToWholeRange (value, 0, 2)); break;
            case 'e': midiTransposeOn.store (isOn (value)); break;
            case 'i': transpose.store (limitToWholeRange (value, 0, 24)); break;
            case 'j': scaleQuantize.store (isOn (value)); break;
            case 'k': transposeMode.store (limitToWholeRange (value, 0, 1)); break;
            // Maps 'l' to 'o' onto tracks 0 to 3: "A_n" gives 'n' - 'l' = 2, track C.
            case 'l': case 'm': case 'n': case 'o': trackMuted[third - 'l'].store (isOn (value)); break;
            case 't': retrigger.store (isOn (value)); break;
            default: break;
        }
        return;
    }

    if (const int laneType = ZoStateKeys::laneTypeFromChar (family); laneType >= 0)
    {
        // The third character picks the track. The fifth is the letter the row uses to pick its
        // parameter.
        const auto track = ZoStateKeys::trackFromChar (third);
        const auto letter = (int) charAt (id, 4);
        withRow (laneType, track, [&] (auto& row) { row.setParamVal (id, letter, value, lanePattern); });
        return;
    }

    if (family == 'Y')
    {
        if (third == 'a')
        {
            // The pattern also arrives from saved states and preset files: anything outside
            // 0..11 would index every row out of bounds.
            const int chosen = juce::jlimit (0, ZoStateKeys::numPatterns - 1, truncated (value));

            // A write that names the pattern already playing switches nothing: it is the tree
            // catching up with a switch a MIDI pattern key made on the audio thread, and
            // flagging a switch again would end the holds of the new pattern's notes twice.
            if (chosen == pattern)
                return;

            patternChanged.store (true);
            previousPattern.store (pattern);
            currentPattern.store (chosen);
            startPatternTimer();
        }
        else if (third == 'b')
        {
            midiPatternOn.store (isOn (value));
        }
        return;
    }

    if (family == 'Z')
    {
        if (id == "Z_d")
        {
            // "Z_d" 1 to 12 gives the roots C to B; the degree tables hold 12 roots only.
            scaleData.root.store (juce::jlimit (0, 11, std::max (truncated (value), 1) - 1));
            scaleData.scaleChanged.store (true);
        }
        else if (id == "Z_e")
        {
            scaleData.rootShift.store (isOn (value));
            scaleData.scaleChanged.store (true);
        }
    }
}

void GlobalData::loadSinglePatternDataFromVt (juce::ValueTree snapshot, int pattern)
{
    for (int laneType = 0; laneType < ZoStateKeys::numLaneTypes; ++laneType)
        for (int track = 0; track < ZoStateKeys::numTracks; ++track)
            withRow (laneType, track, [&] (auto& row)
            {
                row.loadPatternDataFromVt (snapshot, pattern,
                                           ZoStateKeys::laneTypePrefix (laneType) + ZoStateKeys::trackPrefix (track));
            });
}

int GlobalData::getStepPos (int laneType, int track)
{
    int step = 0;

    withRow (laneType, track, [&] (auto& row)
    {
        step = row.currentStep.load();
        // Reading the step clears the flag, so the caller sees only later changes.
        row.stepChanged.store (0);
    });

    return step;
}

void GlobalData::startPatternTimer() noexcept
{
    if (juce::MessageManager::existsAndIsCurrentThread())
        startTimer (patternTimer, patternTimerDelayMs);
    else
        patternTimerRequested.store (true);
}

void GlobalData::timerCallback (int id)
{
    if (id == pollTimer)
    {
        // exchange clears the flag as it reads it. Restarting a pending timer moves its 10 ms
        // delay on, so the timer fires once after the last request.
        if (patternTimerRequested.exchange (false))
            startTimer (patternTimer, patternTimerDelayMs);

        return;
    }

    if (id == patternTimer)
    {
        // The pattern timer is one-shot.
        stopTimer (patternTimer);
        const auto previous = ZoStateKeys::leadingInt (patternValue.getValue().toString());
        // Flips 0 to 1 or 1 to 0, so the value always changes and its listeners are told.
        patternValue.setValue (1 - previous);
    }
}
