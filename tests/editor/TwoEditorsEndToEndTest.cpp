#include "lanes/OpenedEditor.h"
#include "X11Support.h"

#include <array>
#include <optional>

namespace
{
    // Two instances with their editors open, each embedded in a window of the host's, as a host
    // shows two plug-in windows side by side or over each other: one process, one JUCE, one
    // desktop and one mouse source for both. The pointer works on GATE track A's step-count box
    // (the lane's length number), on its step cell 5 and on the hint line.
    struct TwoEditors
    {
        struct Side
        {
            Side (juce::Point<int> at)
                : host (at.x, at.y, size.x, size.y), opened (host.nativeHandle(), { 0, 0 })
            {
            }

            MainPanel& panel() { return *opened.editor->mainPanel; }
            AniSlider& lengthBox() { return panel().gateSec.rows[0].ctrlPanel2.stepSizeBox; }
            Mbutton& gates() { return *panel().gateSec.rows[0].mbutton; }
            TooltipComponent& hintLine() { return panel().tooltipPanel.tooltip; }

            // The centre of c on the screen, with the host's window at `windowAt` (the editor lies
            // at its top left): where the window system has it, whatever the editor believes.
            juce::Point<int> onScreen (juce::Component& c, juce::Point<int> windowAt)
            {
                return windowAt + opened.editor->getLocalPoint (&c, c.getLocalBounds().getCentre());
            }

            // The box shows the pointer over it: its fade has started (it runs for a few ticks).
            bool boxLit() { return (double) lengthBox().getProperties()["fade"] > 0.0 || lengthBox().isFading(); }

            // The hint line as its next poll leaves it.
            juce::String hint()
            {
                hintLine().timerCallback();
                return hintLine().getText();
            }

            static constexpr juce::Point<int> size { 1142, 921 };
            X11Support::HostWindow host;
            OpenedEditor opened;
        };

        TwoEditors (juce::Point<int> firstAt, juce::Point<int> secondAt) : first (firstAt), second (secondAt) {}

        Side& operator[] (int i) { return i == 0 ? first : second; }

        Side first, second;
    };

    // An empty place of the menu bar, between the name and the preset arrows: a press there
    // brings its editor to the front of JUCE's desktop and changes nothing.
    constexpr juce::Point<int> emptyPlace { 300, 24 };

    // Off both windows, in the host.
    constexpr juce::Point<int> awayFromBoth { 2550, 1390 };

    void moveAway()
    {
        ASSERT_TRUE (X11Input::moveTo (awayFromBoth.x, awayFromBoth.y));
        TestSupport::pumpPastOneShots (100);
    }
}

// Every hover, hint and wheel notch reaches the editor under the pointer, whichever editor was
// pressed last: side by side, after a host window moved (also under the resting pointer), and
// with the host windows over each other (the window the host shows on top takes the pointer
// there), each way round.
TEST (TwoEditorsEndToEnd, TheEditorUnderThePointerTakesTheHoverTheHintAndTheWheel)
{
    if (! X11Input::available())
        GTEST_SKIP() << "no display with XTEST";

    struct Row
    {
        const char* name;
        juce::Point<int> firstAt, secondAt;               // the host windows' places on the screen
        int onTop;                                        // the window the host raises last
        int pressed, target;
        std::optional<juce::Point<int>> secondMovedTo;   // where the host moves window 2 after the press
        bool underThePointer = false;                     // the move happens under the pointer resting on 2
    };

    const Row rows[] = {
        { "side by side, pressed in 1, over 2", { 0, 0 }, { 1300, 100 }, 1, 0, 1, {} },
        { "side by side, pressed in 2, over 1", { 0, 0 }, { 1300, 100 }, 1, 1, 0, {} },
        { "2 moved, pressed in 1, over 2", { 0, 0 }, { 1300, 100 }, 1, 0, 1, juce::Point<int> { 1350, 400 } },
        { "2 moved, pressed in 2, over 1", { 0, 0 }, { 1300, 100 }, 1, 1, 0, juce::Point<int> { 1350, 400 } },
        { "2 moved under the resting pointer, pressed in 1, over 2", { 0, 0 }, { 1300, 100 }, 1, 0, 1,
          juce::Point<int> { 1300, 0 }, true },
        { "over each other, 2 on top, pressed in 1, over 2", { 0, 0 }, { 60, 200 }, 1, 0, 1, {} },
        { "over each other, 1 on top, pressed in 2, over 1", { 60, 200 }, { 0, 0 }, 0, 1, 0, {} },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        moveAway();
        TwoEditors editors { row.firstAt, row.secondAt };

        for (int i = 0; i < 2; ++i)
        {
            ASSERT_TRUE (editors[i].host.isOpen());
            ASSERT_TRUE (editors[i].opened.editor->isShowing());
        }

        const std::array<bool, 2> cellsBefore { editors[0].gates().stepButtons[4].getToggleState(),
                                                editors[1].gates().stepButtons[4].getToggleState() };
        editors[row.onTop].host.raise();
        TestSupport::pumpPastOneShots (100);

        auto& target = editors[row.target];
        auto& other = editors[1 - row.target];
        const auto pressAt = (row.pressed == 0 ? row.firstAt : row.secondAt) + emptyPlace;
        ASSERT_TRUE (X11Input::clickAt (pressAt.x, pressAt.y));
        TestSupport::pumpPastOneShots (100);

        const auto targetAt = row.target == 0 ? row.firstAt : row.secondMovedTo.value_or (row.secondAt);

        // The pointer on track D's step 5 of window 2 as it was, where it rests while the host
        // moves the window: it stays inside that window and crosses into no other.
        if (row.underThePointer)
        {
            auto& restingCell = editors[1].panel().gateSec.rows[3].mbutton->stepButtons[4];
            const auto restAt = editors[1].onScreen (restingCell, row.secondAt);
            ASSERT_TRUE (X11Input::moveTo (restAt.x, restAt.y));
            TestSupport::pumpPastOneShots (100);
        }

        if (row.secondMovedTo.has_value())
            ASSERT_TRUE (X11Support::moveHostWindow (editors[1].host.nativeHandle(), row.secondMovedTo->x, row.secondMovedTo->y));

        if (! row.underThePointer)
            moveAway();

        if (! TestSupport::pumpUntil ([&] { return ! editors[0].boxLit() && ! editors[1].boxLit(); }))
        {
            ADD_FAILURE() << "a box stays lit with the pointer away from both editors";
            continue;
        }

        // A step cell under the pointer is hovered in its own editor only.
        auto& cell = target.gates().stepButtons[4];
        const auto cellAt = target.onScreen (cell, targetAt);
        ASSERT_TRUE (X11Input::moveTo (cellAt.x, cellAt.y));
        EXPECT_TRUE (TestSupport::pumpUntil ([&] { return cell.isHovered(); })) << "the cell under the pointer is not hovered";
        EXPECT_FALSE (other.gates().stepButtons[4].isHovered());

        // A tick of the editor's clock checks the pointer against the editor's place on the
        // screen: the hover stays while the pointer rests on the cell.
        target.panel().gateSec.rows[0].clockTick (true);
        EXPECT_TRUE (cell.isHovered()) << "the hover ended under the resting pointer";

        // The step-count box under the pointer lights, and its hint is on its own editor's line.
        const auto box = target.onScreen (target.lengthBox(), targetAt);
        ASSERT_TRUE (X11Input::moveTo (box.x, box.y));
        EXPECT_TRUE (TestSupport::pumpUntil ([&] { return target.boxLit(); })) << "the box under the pointer is not lit";
        EXPECT_FALSE (other.boxLit());
        EXPECT_EQ (target.hint(), target.lengthBox().getTooltip());
        EXPECT_EQ (other.hint(), juce::String());

        // A wheel notch there changes that lane's length, and only that one.
        const std::array<double, 2> before { editors[0].lengthBox().getValue(), editors[1].lengthBox().getValue() };
        ASSERT_TRUE (X11Input::wheelAt (box.x, box.y, false));
        EXPECT_TRUE (TestSupport::pumpUntil ([&] { return target.lengthBox().getValue() != before[(size_t) row.target]; }))
            << "the wheel did not reach the box under the pointer";
        EXPECT_EQ (other.lengthBox().getValue(), before[(size_t) (1 - row.target)]);

        // Neither press nor hover edited a step.
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ (editors[i].gates().stepButtons[4].getToggleState(), cellsBefore[(size_t) i]);
    }
}
