#include "lanes/LaneTestSupport.h"
#include "widgets/WidgetTestSupport.h"

using EditorTestSupport::EditorRig;
using R = juce::Rectangle<int>;

// A click on a collapsible header opens its section (closing the other) or closes it when it
// is the open one, writing "A_h" without an undo step, and the editor takes the new height.
// "A_h" is read as a whole number from its text; missing, non-numeric or negative reads 0.
// GATE and PITCH are no accordion.
TEST (SecHeadPanel, Accordion)
{
    struct Case { const char* name; juce::var before; int section; int after; int editorHeight; };
    const Case cases[] = {
        { "LENGTH opens", 0, 2, 1, 1197 },
        { "LENGTH closes", 1, 2, 0, 921 },
        { "HOLD takes over from LENGTH", 1, 3, 2, 1133 },
        { "VELOCITY closes", 3, 4, 0, 921 },
        { "\"2.0\" reads 2", "2.0", 3, 0, 921 },
        { "missing reads 0", juce::var(), 2, 1, 1197 },
        { "non-numeric reads 0", "open", 4, 3, 1197 },
        { "negative reads 0", -2, 3, 2, 1133 },
        { "GATE is inert", 1, 0, 1, 1197 },
        { "PITCH is inert", 3, 1, 3, 1197 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EditorRig rig;
        auto& tree = rig.processor.mainTree;

        if (c.before.isVoid())
            tree.removeProperty ("A_h", nullptr);
        else
            tree.setProperty ("A_h", c.before, nullptr);

        rig.settle();
        rig.processor.undoManager.clearUndoHistory();

        auto& header = rig.panel().section (c.section).header;
        header.mouseDown (WidgetTestSupport::mouseAt (header, { 200.0f, 10.0f }));

        if (c.section < 2)
            EXPECT_TRUE (tree["A_h"].equalsWithSameType (c.before));
        else
            EXPECT_EQ (LaneTestSupport::valueOf (tree, "A_h"), c.after);

        EXPECT_FALSE (rig.processor.undoManager.canUndo());
        EXPECT_EQ (rig.editor->getHeight(), c.editorHeight);
        EXPECT_EQ (rig.panel().lengSec.isOpen, LaneTestSupport::valueOf (tree, "A_h") == 1.0);
    }
}

// The header: a dark strip with its two top corners rounded, the name at the left and the menu
// button 36 from the right end; the button switches off by timer 0 without a click message.
TEST (SecHeadPanel, LayoutAndMenuButton)
{
    EditorRig rig;
    rig.settle();
    auto& header = rig.panel().holdSec.header;

    EXPECT_EQ (header.getBounds(), R (0, 0, 1125, 32));
    EXPECT_EQ (header.menuButton.getBounds(), R (1089, 4, 24, 24));
    EXPECT_EQ (header.name, "HOLD");
    EXPECT_TRUE (header.collapsible);
    EXPECT_EQ (header.sectionIndex, 3);
    EXPECT_EQ (header.background.getFill().colour, juce::Colour (0xff27282c));

    const auto& shape = header.background.getPath();
    EXPECT_FALSE (shape.contains (0.2f, 0.2f));
    EXPECT_TRUE (shape.contains (0.2f, 31.8f));

    const auto name = header.nameShape.getDrawableBounds();
    EXPECT_TRUE (juce::Rectangle<float> (12, 0, 68, 32).contains (name)) << name.toString();
    EXPECT_GT (name.getWidth(), 20.0f);

    header.setSize (30, 32);
    EXPECT_EQ (header.menuButton.getBounds(), R (4, 4, 14, 24));
    header.setSize (10, 6);
    EXPECT_EQ (header.menuButton.getBounds(), R (4, 4, 0, 0));

    auto clicks = 0;
    header.menuButton.onClick = [&clicks] { ++clicks; };
    header.menuButton.setToggleState (true, juce::dontSendNotification);
    header.startTimer (SecHeadPanel::menuButtonOffTimer, 200);
    header.timerCallback (SecHeadPanel::menuButtonOffTimer);
    EXPECT_FALSE (header.menuButton.getToggleState());
    EXPECT_FALSE (header.isTimerRunning (SecHeadPanel::menuButtonOffTimer));
    EXPECT_EQ (clicks, 0);
    EXPECT_FALSE (header.keyPressed (juce::KeyPress ('x'), nullptr));
}
