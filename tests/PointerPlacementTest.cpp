#include "PointerPlacement.h"

#include <gtest/gtest.h>

// A component that is not on the desktop: its top-level component's coordinates stand for the
// screen's.
TEST (PointerPlacement, AnswersThePointerQuestionsAndPutsBackTheOneItReplaced)
{
    juce::Component top, child;
    top.setBounds (0, 0, 400, 300);
    top.addAndMakeVisible (child);
    child.setBounds (100, 50, 200, 100);

    const PointerPlacement outer ({ 110.4f, 60.6f }, false);
    EXPECT_EQ (ZoPointer::positionIn (child), juce::Point<int> (10, 11));
    EXPECT_FALSE (ZoPointer::anyButtonDown());

    {
        const PointerPlacement inner ({ 5.0f, 5.0f }, true);
        EXPECT_EQ (ZoPointer::positionIn (top), juce::Point<int> (5, 5));
        EXPECT_TRUE (ZoPointer::anyButtonDown());
    }

    EXPECT_EQ (ZoPointer::positionIn (top), juce::Point<int> (110, 61));
    EXPECT_FALSE (ZoPointer::anyButtonDown());
}

// Within a SharedReading the pointer is read once, at the first question, whatever its source.
TEST (PointerPlacement, IsReadOnceWithinASharedReading)
{
    juce::Component top;
    top.setBounds (0, 0, 400, 300);

    const PointerPlacement before ({ 20.0f, 30.0f }, false);
    const ZoPointer::SharedReading oneTick;
    EXPECT_EQ (ZoPointer::positionIn (top), juce::Point<int> (20, 30));

    const PointerPlacement moved ({ 200.0f, 100.0f }, true);
    EXPECT_EQ (ZoPointer::positionIn (top), juce::Point<int> (20, 30));
    EXPECT_FALSE (ZoPointer::anyButtonDown());
}
