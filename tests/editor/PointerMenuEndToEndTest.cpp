#include "engine/ZoStateKeys.h"
#include "lanes/OpenedEditor.h"
#include "plugin/PluginProcessor.h"
#include "widgets/ZoStepEditing.h"
#include "x11/ZoXGrab.h"
#include "X11Support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>

// The menus of a step cell and of a pattern slot open where the right click was, with their
// first item lit, wherever on the screen that is: Return picks that item. Real clicks, moves and
// keys on the display, the editor inside a window of the host's placed so that the clicked cell
// lies at each place in turn.
namespace
{
    constexpr int editorWidth = 1142, editorHeight = 921;

    int openLevels() { return juce::Component::getNumCurrentlyModalComponents(); }

    // Where the pointer was at the last mouse event that JUCE delivered to anyone (an open menu
    // hears every event as a listener of the whole desktop, as this does).
    struct PointerSeen : juce::MouseListener
    {
        PointerSeen()  { juce::Desktop::getInstance().addGlobalMouseListener (this); }
        ~PointerSeen() override { juce::Desktop::getInstance().removeGlobalMouseListener (this); }

        void mouseMove (const juce::MouseEvent& e) override { at = e.getScreenPosition(); }
        void mouseDrag (const juce::MouseEvent& e) override { at = e.getScreenPosition(); }

        juce::Point<int> at;
    };

    // Moves the pointer and waits until JUCE has delivered the move: the open menu has then
    // looked at the pointer there. (A window drawn at another scale may place the event a
    // pixel off.)
    bool movePointerTo (PointerSeen& seen, juce::Point<int> p)
    {
        seen.at = { -1000000, -1000000 };
        const auto near = [&] { return std::abs (seen.at.x - p.x) <= 1 && std::abs (seen.at.y - p.y) <= 1; };
        return X11Input::moveTo (p.x, p.y) && TestSupport::pumpUntil (near);
    }

    // An item of the open menu (0 is the first, at the top) on the screen.
    juce::Rectangle<int> itemOnScreen (int index)
    {
        auto* menu = juce::Component::getCurrentlyModalComponent();

        if (menu == nullptr || menu->getNumChildComponents() <= index)
            return {};

        auto& item = *menu->getChildComponent (index);
        const auto b = item.getLocalBounds();
        return juce::Rectangle<int>::leftTopRightBottom (item.localPointToGlobal (b.getTopLeft()).x,
                                                         item.localPointToGlobal (b.getTopLeft()).y,
                                                         item.localPointToGlobal (b.getBottomRight()).x,
                                                         item.localPointToGlobal (b.getBottomRight()).y);
    }

    enum class Target { step, patternSlot };

    struct Place
    {
        const char* name;
        Target target;
        float x, y;                 // where the click lands, as parts of the screen's width and height
        int fromRight, fromBottom;  // or this far inside the screen's right or bottom edge (when not 0)
        float scale;                // the editor's size, as a multiple of its base size
        bool roomBelow;             // the menu fits below the click, so it opens under the pointer
        bool movesOntoSecondItem;   // the pointer then moves onto the menu's second item
    };

    // Where the clicked cell and slot lie in an editor of the given scale.
    struct Layout
    {
        juce::Point<int> step, slot;
    };

    juce::Point<int> editorSize (float scale)
    {
        return { juce::roundToInt ((float) editorWidth * scale), juce::roundToInt ((float) editorHeight * scale) };
    }

    juce::Component& clickedStep (PluginEditor& editor)
    {
        return editor.mainPanel->laneRow (ZoStateKeys::gateLane, 0).mbutton->stepButtons[2];
    }

    juce::Component& clickedSlot (PluginEditor& editor)
    {
        return editor.mainPanel->bottomPanel.patternPanel.patternGrid.slotButtons[6];
    }

    Layout measure (float scale)
    {
        OpenedEditor measuring;
        auto& editor = *measuring.editor;
        const auto size = editorSize (scale);
        editor.setSize (size.x, size.y);
        TestSupport::pumpPastOneShots (100);
        auto centre = [&] (juce::Component& c) { return editor.getLocalPoint (&c, c.getLocalBounds().getCentre()); };
        return { centre (clickedStep (editor)), centre (clickedSlot (editor)) };
    }
}

TEST (MenuKeysEndToEnd, AStepsAndAPatternSlotsMenuOpenWithTheFirstItemLitWhereverTheyOpen)
{
    if (! X11Input::available())
        GTEST_SKIP() << "no display with XTEST";

    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea;

    const Place places[] = {
        { "a step in the left half",                   Target::step,        0.25f, 0.3f, 0,  0,  1.0f, true,  false },
        { "a step in the right half",                  Target::step,        0.7f,  0.3f, 0,  0,  1.0f, true,  false },
        { "a step near the bottom, in the left half",  Target::step,        0.25f, 0.0f, 0,  20, 1.0f, false, false },
        { "a step near the bottom, in the right half", Target::step,        0.7f,  0.0f, 0,  20, 1.0f, false, false },
        { "a step near the right edge",                Target::step,        0.0f,  0.3f, 12, 0,  1.0f, true,  false },
        { "a pattern slot in the right half",          Target::patternSlot, 0.7f,  0.6f, 0,  0,  1.0f, true,  false },
        { "a step in the right half of an editor drawn larger (the menu too)",
                                                       Target::step,        0.6f,  0.3f, 0,  0,  1.4f, true,  false },
        { "a step in the right half, the pointer then on the second item",
                                                       Target::step,        0.7f,  0.3f, 0,  0,  1.0f, true,  true },
    };

    std::map<float, Layout> layouts;
    PointerSeen seen;

    for (const auto& place : places)
    {
        SCOPED_TRACE (place.name);

        const juce::Point<int> click { place.fromRight != 0 ? screen.getRight() - place.fromRight
                                                            : screen.getX() + juce::roundToInt (place.x * (float) screen.getWidth()),
                                       place.fromBottom != 0 ? screen.getBottom() - place.fromBottom
                                                             : screen.getY() + juce::roundToInt (place.y * (float) screen.getHeight()) };

        if (layouts.count (place.scale) == 0)
            layouts[place.scale] = measure (place.scale);

        const auto& layout = layouts[place.scale];
        const auto origin = click - (place.target == Target::step ? layout.step : layout.slot);
        const auto size = editorSize (place.scale);

        X11Support::HostWindow host (origin.x, origin.y, size.x, size.y);
        ASSERT_TRUE (host.isOpen());
        OpenedEditor opened (host.nativeHandle(), { 0, 0 });
        auto& editor = *opened.editor;
        editor.setSize (size.x, size.y);
        TestSupport::pumpPastOneShots (100);
        ASSERT_TRUE (editor.isShowing());

        auto& processor = opened.processor;
        auto& tree = processor.mainTree;
        const auto stepKey = ZoStateKeys::stepKey (ZoStateKeys::gateLane, 0, 'i', 2);
        const auto resetIsOn = ZoStepEditing::readResetValue (editor, ZoStateKeys::gateLane, 0) > 0.5f;
        tree.setProperty (stepKey, resetIsOn ? 0 : 1, nullptr);       // so that "Reset Cell" changes it

        std::function<bool()> picked;

        if (place.movesOntoSecondItem)
            picked = [&] { return processor.cellClip[0] >= 0.0f; };                              // "Copy Cell"
        else if (place.target == Target::step)
            picked = [&] { return (bool) tree[stepKey] == resetIsOn; };                          // "Reset Cell"
        else
            picked = [&] { return processor.snapCopySource == 6; };                              // "Copy"

        ASSERT_FALSE (picked());

        ASSERT_TRUE (movePointerTo (seen, click));
        TestSupport::pumpPastOneShots (50);
        ASSERT_TRUE (X11Input::pressAndReleaseAt (click.x, click.y, 3));
        ASSERT_TRUE (TestSupport::pumpUntil ([] { return openLevels() == 1 && ZoXGrab::holdsKeyboard(); }));

        // Under the pointer where there is room below the click; above it otherwise, the
        // pointer below the menu.
        const auto first = itemOnScreen (0);
        ASSERT_FALSE (first.isEmpty());

        if (place.roomBelow)
            EXPECT_TRUE (first.contains (click)) << first.toString() << " does not hold " << click.toString();
        else
            EXPECT_LT (first.getBottom(), click.y) << first.toString();

        // A hand never holds still: the pointer moves two pixels, which is no move onto another
        // item. Or it moves onto the second item, which the highlight follows.
        if (place.movesOntoSecondItem)
        {
            const auto second = itemOnScreen (1);
            ASSERT_FALSE (second.isEmpty());
            ASSERT_TRUE (movePointerTo (seen, second.getCentre()));
        }
        else
        {
            ASSERT_TRUE (movePointerTo (seen, click + juce::Point<int> (2, 2)));
        }

        ASSERT_TRUE (X11Input::pressKey ("Return"));
        EXPECT_TRUE (TestSupport::pumpUntil ([&] { return openLevels() == 0 && picked(); }, 5000))
            << openLevels() << " open, picked: " << picked();

        if (openLevels() > 0)
        {
            ASSERT_TRUE (X11Input::pressKey ("Escape"));
            EXPECT_TRUE (TestSupport::pumpUntil ([] { return openLevels() == 0; }));
        }

        EXPECT_TRUE (TestSupport::pumpUntil ([] { return ! ZoXGrab::holdsKeyboard() && ! ZoXGrab::holdsPointer(); }));
    }
}
