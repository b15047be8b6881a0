#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

// Draws the two lane step editors on their own into PNGs, for a person to look at: four value
// lanes (velocity, 69 high, values, locks shown, a playhead step, one value read-out and one
// shortened lane) and four gate lanes (a pattern, lock dots, a playhead step, one shortened
// lane). `write` writes one PNG and says whether it could.
bool renderStepEditorPictures (const juce::File& folder,
                               const std::function<bool (const juce::Image&, const juce::File&)>& write);
