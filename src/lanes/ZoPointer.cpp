#include "lanes/ZoPointer.h"

namespace ZoPointer
{
    std::optional<ScopedPlaced::Placement>& ScopedPlaced::placed()
    {
        static std::optional<Placement> placement;
        return placement;
    }

    juce::Point<int> positionIn (const juce::Component& c)
    {
        const auto& test = ScopedPlaced::placed();
        const auto screen = test ? test->position : juce::Desktop::getInstance().getMainMouseSource().getScreenPosition();
        return c.getLocalPoint (nullptr, screen).roundToInt();
    }

    bool anyButtonDown()
    {
        if (const auto& test = ScopedPlaced::placed())
            return test->buttonDown;

        return juce::ModifierKeys::getCurrentModifiersRealtime().isAnyMouseButtonDown();
    }

    ScopedPlaced::ScopedPlaced (juce::Point<float> screenPosition, bool buttonDown)
        : previous (placed())
    {
        placed() = Placement { screenPosition, buttonDown };
    }

    ScopedPlaced::~ScopedPlaced()
    {
        placed() = previous;
    }
}
