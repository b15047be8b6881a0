#include "engine/ZoStateKeys.h"
#include "lanes/OpenedEditor.h"
#include "plugin/PluginProcessor.h"
#include "widgets/ZoPopupMenus.h"
#include "x11/ZoXGrab.h"
#include "X11Support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <vector>

// The menus of a step cell and of a pattern slot open where the right click was, with their
// first item lit, wherever on the screen that is, and keep it lit until the pointer reaches
// another item: Return picks it. Real clicks, moves and keys on the display, the editor inside a
// window of the host's placed so that the clicked cell lies at each place in turn.
namespace
{
    constexpr int editorWidth = 1142, editorHeight = 921;

    int openLevels() { return juce::Component::getNumCurrentlyModalComponents(); }

    // How often an open menu looks where the mouse was last seen (JUCE's menu window).
    constexpr int menuLooksEveryMs = 50;

    // Moves the pointer and waits until JUCE has handled it there (a window drawn at another
    // scale may place it a pixel off), and then until the open menu has looked at it: where no
    // event reaches the menu (off it, over the editor that it holds blocked), its timer looks
    // where the mouse was last seen, 20 times a second. A pointer that is there already makes
    // no event.
    bool movePointerTo (juce::Point<int> p)
    {
        if (juce::Desktop::getMousePosition() == p)
            return true;

        const auto handled = [p]
        {
            const auto at = juce::Desktop::getInstance().getMainMouseSource().getScreenPosition().roundToInt();
            return std::abs (at.x - p.x) <= 1 && std::abs (at.y - p.y) <= 1;
        };

        if (! X11Input::moveTo (p.x, p.y) || ! TestSupport::pumpUntil (handled))
            return false;

        TestSupport::pumpPastOneShots (menuLooksEveryMs);
        return true;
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
    };

    // The open menu on the screen, as the hand finds it.
    struct Opened
    {
        juce::Point<int> click;
        juce::Rectangle<int> menu, first, second, last;
    };

    // Where the hand drifts to once the menu is open (by way of `via`, when given), and whether
    // Return then picks the first item or the next one the pointer reached: the second below the
    // pointer, the last above it.
    struct Drift
    {
        const char* name;
        std::function<juce::Point<int> (const Opened&)> to;
        bool picksNext = false;
        std::function<juce::Point<int> (const Opened&)> via = nullptr;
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

// Where there is room below the click, the pointer lies well inside the first item: half the
// item's height from its top, its bottom and its left edge. Where there is none, the menu opens
// above the pointer, as far above it as that. A hand that drifts a few pixels, or off the menu
// altogether, leaves the first item lit; the highlight follows the pointer onto another item.
TEST (MenuKeysEndToEnd, AStepsAndAPatternSlotsMenuOpenWithTheFirstItemLitWhereverTheyOpen)
{
    if (! X11Input::available())
        GTEST_SKIP() << "no display with XTEST";

    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea;

    const Place places[] = {
        { "a step in the left half",                   Target::step,        0.25f, 0.3f, 0,  0,  1.0f, true  },
        { "a step in the right half",                  Target::step,        0.7f,  0.3f, 0,  0,  1.0f, true  },
        { "a step near the bottom, in the left half",  Target::step,        0.25f, 0.0f, 0,  20, 1.0f, false },
        { "a step near the bottom, in the right half", Target::step,        0.7f,  0.0f, 0,  20, 1.0f, false },
        { "a step near the right edge",                Target::step,        0.0f,  0.3f, 12, 0,  1.0f, true  },
        { "a pattern slot in the right half",          Target::patternSlot, 0.7f,  0.6f, 0,  0,  1.0f, true  },
        { "a pattern slot near the bottom",            Target::patternSlot, 0.3f,  0.0f, 0,  20, 1.0f, false },
        { "a step in the right half of an editor drawn larger (the menu too)",
                                                       Target::step,        0.6f,  0.3f, 0,  0,  1.4f, true  },
        { "a step in the left half of the smallest editor (the menu too)",
                                                       Target::step,        0.3f,  0.3f, 0,  0,  0.55f, true },
    };

    const auto by = [] (int dx, int dy) { return [dx, dy] (const Opened& o) { return o.click + juce::Point<int> (dx, dy); }; };

    // Below the menu, up off its top edge; above it, up onto its bottom border.
    const auto upOffTheItems = [] (const Opened& o)
    {
        return o.click.y > o.menu.getBottom() ? juce::Point<int> (o.click.x, o.menu.getBottom() - 1)
                                              : juce::Point<int> (o.click.x, o.menu.getY() - 10);
    };

    const Drift drifts[] = {
        { "none",                     by (0, 0) },
        { "8 px up",                  by (0, -8) },
        { "8 px down",                by (0, 8) },
        { "8 px left",                by (-8, 0) },
        { "8 px right",               by (8, 0) },
        { "6 px up and left",         by (-6, -6) },
        { "6 px down and right",      by (6, 6) },
        { "off the menu's left edge", [] (const Opened& o) { return juce::Point<int> (o.menu.getX() - 10, o.click.y); } },
        { "up off the items",         upOffTheItems },
        { "up off the items and back", by (0, 0), false, upOffTheItems },
        { "onto the next item",       [] (const Opened& o) { return o.click.y > o.menu.getBottom() ? o.last.getCentre() : o.second.getCentre(); }, true },
    };

    std::map<float, Layout> layouts;

    int chosen = -1;
    juce::PopupMenu shown;
    ZoPopupMenus::ScopedShow recording ([&] (juce::PopupMenu menu, const juce::PopupMenu::Options& options, ZoPopupMenus::Callback callback)
    {
        shown = menu;
        ZoPopupMenus::showOnScreen (menu, options, [&chosen, callback] (int result)
        {
            chosen = result;

            if (callback)
                callback (result);
        });
    });

    // The id of an item of the menu shown (-1: the last).
    const auto idOf = [&] (int index)
    {
        std::vector<int> ids;

        for (juce::PopupMenu::MenuItemIterator it (shown); it.next();)
            if (! it.getItem().isSeparator)
                ids.push_back (it.getItem().itemID);

        return index < 0 ? ids.back() : ids[(size_t) index];
    };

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

        for (const auto& drift : drifts)
        {
            SCOPED_TRACE (drift.name);
            chosen = -1;

            ASSERT_TRUE (movePointerTo (click));
            TestSupport::pumpPastOneShots (50);
            ASSERT_TRUE (X11Input::pressAndReleaseAt (click.x, click.y, 3));
            ASSERT_TRUE (TestSupport::pumpUntil ([] { return openLevels() == 1 && ZoXGrab::holdsKeyboard(); }));

            auto* window = juce::Component::getCurrentlyModalComponent();
            ASSERT_NE (window, nullptr);
            const auto count = window->getNumChildComponents();
            const Opened o { click, window->getScreenBounds(), itemOnScreen (0), itemOnScreen (1), itemOnScreen (count - 1) };
            ASSERT_FALSE (o.first.isEmpty());

            // Half an item's height, less a pixel or two of rounding.
            const auto margin = o.first.getHeight() / 2 - 2;

            if (place.roomBelow)
            {
                EXPECT_TRUE (o.first.reduced (0, margin).contains (click)) << o.first.toString() << " " << click.toString();
                EXPECT_GE (click.x - o.first.getX(), margin) << o.first.toString() << " " << click.toString();
            }
            else
            {
                EXPECT_GE (click.y - o.last.getBottom(), margin) << o.last.toString() << " " << click.toString();
            }

            auto at = click;

            for (const auto& step : { drift.via, drift.to })
            {
                if (step != nullptr && step (o) != at)
                {
                    at = step (o);
                    ASSERT_TRUE (movePointerTo (at));
                }
            }

            ASSERT_TRUE (X11Input::pressKey ("Return"));
            EXPECT_TRUE (TestSupport::pumpUntil ([&] { return openLevels() == 0 && chosen >= 0; }, 3000))
                << openLevels() << " open, chosen: " << chosen;
            EXPECT_EQ (chosen, idOf (! drift.picksNext ? 0 : place.roomBelow ? 1 : -1));

            if (openLevels() > 0)
            {
                ASSERT_TRUE (X11Input::pressKey ("Escape"));
                EXPECT_TRUE (TestSupport::pumpUntil ([] { return openLevels() == 0; }));
            }

            EXPECT_TRUE (TestSupport::pumpUntil ([] { return ! ZoXGrab::holdsKeyboard() && ! ZoXGrab::holdsPointer(); }));
        }
    }
}
