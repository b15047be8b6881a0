// Whose gesture a step editor takes, and with which buttons: both step editors (the on/off
// cells and the value bars) read the buttons of each event from the event itself, and act only
// on a gesture whose press came to them.

#include "widgets/Mbutton.h"
#include "widgets/ValueLaneFixture.h"
#include "widgets/ZoPopupMenus.h"

#include <functional>

using namespace StepEditorTestSupport;

namespace
{
    constexpr int gateHeight = 52;

    // An on/off lane editor (gate A), bound to the rig's tree and mounted in its row.
    struct GateLane
    {
        GateLane()
        {
            lane.setAttachment (rig.tree(), rig.undo(), "B_A_i", ZoStateKeys::gateLane, 0);
            rig.mount (lane, gateHeight);
        }

        LaneRig rig;
        Mbutton lane { rig.undo() };
    };

    juce::MouseEvent eventAt (juce::Component& c, juce::Point<int> p, int buttons)
    {
        const auto now = juce::Time::getCurrentTime();
        const auto position = p.toFloat();
        return { juce::Desktop::getInstance().getMainMouseSource(), position, juce::ModifierKeys (buttons),
                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                 juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                 juce::MouseInputSource::defaultTiltY, &c, &c, now, position, now, 1, false };
    }

    // One step editor in a rig of its own: where its step 4 lies, and the rig.
    struct Editor
    {
        const char* name;
        std::function<void (const std::function<void (juce::Component&, LaneRig&, juce::Point<int>)>&)> with;
    };

    const Editor editors[] = {
        { "on/off cells", [] (const auto& go) { GateLane g; go (g.lane, g.rig, cellCentre (3, gateHeight)); } },
        { "value bars",   [] (const auto& go) { ValueLaneFixture f; go (f.lane, f.rig, f.at (3, 10)); } },
    };
}

// A right click whose release has come before its press is handled (the window system's buttons
// are all up by then): the press is still a right press, and opens the cell menu; nothing
// changes and no undo step is made.
TEST (StepGesture, AQuickRightClickOpensTheCellMenuAndChangesNothing)
{
    for (const auto& editor : editors)
    {
        SCOPED_TRACE (editor.name);

        editor.with ([] (juce::Component& lane, LaneRig& rig, juce::Point<int> step4)
        {
            WriteRecorder writes (rig.tree());
            ZoPopupMenus::ScopedCapture menus;
            const ZoModifiers::ScopedHeld nothingHeldNow { ZoModifiers::Keys() };
            const auto right = juce::ModifierKeys::rightButtonModifier;

            lane.mouseEnter (eventAt (lane, step4, 0));
            lane.mouseDown (eventAt (lane, step4, right));
            lane.mouseUp (eventAt (lane, step4, right));
            TestSupport::pumpPastOneShots (20);

            EXPECT_EQ (menus.shown.size(), 1u);
            EXPECT_EQ (joined (writes.writes), "");
            EXPECT_FALSE (rig.undo().canUndo());
        });
    }
}

// The pointer comes onto a step editor with the button held: the press was another
// component's (a section title, whose new layout put the editor under the pointer). The rest
// of that gesture, however JUCE hands it on, edits nothing; once every button is up, the next
// press is the editor's own again.
TEST (StepGesture, AGesturePressedElsewhereEditsNothing)
{
    for (const auto& editor : editors)
    {
        SCOPED_TRACE (editor.name);

        editor.with ([] (juce::Component& lane, LaneRig& rig, juce::Point<int> step4)
        {
            WriteRecorder writes (rig.tree());
            const auto left = juce::ModifierKeys::leftButtonModifier;
            const auto step9 = step4 + juce::Point<int> (5 * ZoStepEditing::cellWidth, 0);

            {
                ZoModifiers::Keys leftHeld;
                leftHeld.leftButton = true;
                const ZoModifiers::ScopedHeld held (leftHeld);

                lane.mouseEnter (eventAt (lane, step4, left));
                lane.mouseDown (eventAt (lane, step4, left));
                lane.mouseDrag (eventAt (lane, step9, left));
                lane.mouseUp (eventAt (lane, step9, left));
                TestSupport::pumpPastOneShots (20);

                EXPECT_EQ (joined (writes.writes), "");
                EXPECT_FALSE (rig.undo().canUndo());
            }

            const ZoModifiers::ScopedHeld nothingHeldNow { ZoModifiers::Keys() };
            lane.mouseMove (eventAt (lane, step4, 0));

            ZoModifiers::Keys leftHeld;
            leftHeld.leftButton = true;
            const ZoModifiers::ScopedHeld held (leftHeld);
            lane.mouseDown (eventAt (lane, step4, left));
            lane.mouseUp (eventAt (lane, step4, left));
            TestSupport::pumpPastOneShots (20);

            EXPECT_FALSE (writes.writes.isEmpty());
        });
    }
}
