#include "lanes/ZoPointer.h"

namespace ZoPointer
{
    namespace
    {
        // A reading of the window system's pointer, taken at most once a millisecond: a round
        // of the lane rows' polls asks from every row at the same moment, and each reading is
        // a round trip to the window server.
        template <typename Value>
        struct Reading
        {
            template <typename Read>
            Value get (Read&& read)
            {
                const auto now = juce::Time::getMillisecondCounter();

                if (! value.has_value() || now != takenAt)
                {
                    value = read();
                    takenAt = now;
                }

                return *value;
            }

            std::optional<Value> value;
            juce::uint32 takenAt = 0;
        };
    }

    std::optional<ScopedPlaced::Placement>& ScopedPlaced::placed()
    {
        static std::optional<Placement> placement;
        return placement;
    }

    juce::Point<int> positionIn (const juce::Component& c)
    {
        static Reading<juce::Point<float>> pointer;
        const auto& test = ScopedPlaced::placed();
        const auto screen = test ? test->position
                                 : pointer.get ([] { return juce::Desktop::getInstance().getMainMouseSource().getScreenPosition(); });
        return c.getLocalPoint (nullptr, screen).roundToInt();
    }

    bool anyButtonDown()
    {
        if (const auto& test = ScopedPlaced::placed())
            return test->buttonDown;

        static Reading<bool> buttons;
        return buttons.get ([] { return juce::ModifierKeys::getCurrentModifiersRealtime().isAnyMouseButtonDown(); });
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
