#include "engine/RowParamDataBase.h"

#include "engine/ZoCompat.h"

namespace
{
    // A last step outside 0..15 would make the lane engines divide by zero or read past the
    // steps, so it is limited wherever it is stored.
    int limitLastStep (int value) noexcept { return juce::jlimit (0, 15, value); }

    // Text that is not a finite number reads as 0.
    double finiteOrZero (double value) noexcept { return std::isfinite (value) ? value : 0.0; }

    template <typename T>
    T toStepValue (double value) noexcept
    {
        if constexpr (std::is_same_v<T, int>)
            return ZoCompat::truncToInt ((float) value);
        else
            return (float) value;
    }

    double readDouble (const juce::ValueTree& tree, const juce::Identifier& key, double fallback)
    {
        if (const auto* v = tree.getPropertyPointer (key))
            return finiteOrZero (v->toString().getDoubleValue());

        return fallback;
    }

    int readLeadingInt (const juce::ValueTree& tree, const juce::Identifier& key, int fallback)
    {
        if (const auto* v = tree.getPropertyPointer (key))
            return ZoStateKeys::leadingInt (v->toString());

        return fallback;
    }

    bool isValidPattern (int pattern) noexcept
    {
        return juce::isPositiveAndBelow (pattern, ZoStateKeys::numPatterns);
    }
}

template <typename T>
RowParamDataBase<T>::RowParamDataBase (T defaultValue) noexcept
    : defaultStepValue (defaultValue)
{
    for (int p = 0; p < numPatterns; ++p)
    {
        lastStep[p].store (15);
        direction[p].store (0);

        for (int s = 0; s < numSteps; ++s)
        {
            stepValues[p][s].store (defaultValue);
            stepLocks[p][s].store (0);
        }
    }
}

template <typename T>
void RowParamDataBase<T>::setParamVal (const juce::String& key, int letter, float value, int pattern) noexcept
{
    jassert (isValidPattern (pattern));

    if (! isValidPattern (pattern))
        return;

    const auto safe = (float) finiteOrZero (value);

    switch (letter)
    {
        case 'e': minVal.store (safe); break;
        case 'f': maxVal.store (safe); break;
        case 'g': direction[pattern].store (ZoCompat::truncToInt (safe)); break;
        case 'h': lastStep[pattern].store (limitLastStep (ZoCompat::truncToInt (safe))); break;
        case 'i': stepValues[pattern][ZoStateKeys::stepFromKey (key)].store (toStepValue<T> (safe)); break;
        case 'j': stepLocks[pattern][ZoStateKeys::stepFromKey (key)].store (ZoCompat::truncToInt (safe)); break;
        default: break;
    }
}

template <typename T>
void RowParamDataBase<T>::loadPatternDataFromVt (juce::ValueTree tree, int pattern, juce::String prefix)
{
    jassert (isValidPattern (pattern));

    if (! isValidPattern (pattern))
        return;

    lastStep[pattern].store (limitLastStep (readLeadingInt (tree, prefix + "h", 15)));
    direction[pattern].store (readLeadingInt (tree, prefix + "g", 0));

    T values[numSteps];
    int locks[numSteps];

    for (int s = 0; s < numSteps; ++s)
    {
        const auto nn = juce::String (s + 10);
        values[s] = toStepValue<T> (readDouble (tree, prefix + "i" + nn, (double) defaultStepValue));
        locks[s] = ZoCompat::truncToInt ((float) readDouble (tree, prefix + "j" + nn, 0.0));
    }

    for (int s = 0; s < numSteps; ++s)
    {
        stepValues[pattern][s].store (values[s]);
        stepLocks[pattern][s].store (locks[s]);
    }
}

template <typename T>
void RowParamDataBase<T>::updatePatternVt (juce::ValueTree tree, int pattern, juce::String prefix)
{
    jassert (isValidPattern (pattern));

    if (! tree.isValid() || ! isValidPattern (pattern))
        return;

    tree.setProperty (prefix + "h", lastStep[pattern].load(), nullptr);
    tree.setProperty (prefix + "g", direction[pattern].load(), nullptr);

    for (int s = 0; s < numSteps; ++s)
    {
        const auto nn = juce::String (s + 10);
        const auto value = stepValues[pattern][s].load();

        if constexpr (std::is_same_v<T, int>)
            tree.setProperty (prefix + "i" + nn, value, nullptr);
        else
            tree.setProperty (prefix + "i" + nn, (double) value, nullptr);

        tree.setProperty (prefix + "j" + nn, stepLocks[pattern][s].load(), nullptr);
    }
}

template class RowParamDataBase<int>;
template class RowParamDataBase<float>;
