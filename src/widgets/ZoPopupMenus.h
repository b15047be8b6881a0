#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

// The editor's popup menus open through here. A menu window takes its clicks from the real
// pointer, which no test can drive: a test puts its own way of showing in place (ScopedShow),
// or simply records every menu and answers it as a click would (ScopedCapture).
//
// Message thread only.
namespace ZoPopupMenus
{
    // Called with the chosen item's id, or 0 when the menu was dismissed.
    using Callback = std::function<void (int)>;

    // How a menu is put on screen: asynchronously, answering through the callback.
    using Show = std::function<void (juce::PopupMenu, const juce::PopupMenu::Options&, Callback)>;

    // Shows the menu with these options, on screen unless a test has put its own show in place.
    // A menu whose options light its first item keeps that item lit until the pointer reaches
    // another item or a key is pressed (ZoMenuHighlightKeeper).
    void show (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options, Callback callback);

    // The show that puts a menu on the screen, which show() uses while no test has put its own
    // in place; a test's own show may hand menus on to it.
    void showOnScreen (juce::PopupMenu menu, const juce::PopupMenu::Options& options, Callback callback);

    // Where the last press was on the screen, as the program handled it: a menu that a press
    // or a click opens appears there. The pointer's live position (JUCE's mouse source answers
    // with it) may have moved on by the time the program gets to the press, in a busy host, and
    // would put the menu elsewhere: under the next press the user makes to close it.
    juce::Point<int> lastPressOnScreen();

    // The options of the small menus of the step cells and pattern slots: at least 0.075 of the
    // editor window's width wide, items 0.026 of it high (whole points), opened from `target`
    // under `mouse` (lastPressOnScreen()) with the first item of `menu` lit, so that Return
    // picks it at once.
    //
    // The menu is aligned to a small area above and left of the pointer. Where there is room
    // below, the pointer lies well inside the lit item: in the middle of its height, and as far
    // inside its left edge, on either half of the screen (a zero-sized area would let the
    // toolkit open the menu to the left of the pointer in the right half of the screen, the
    // pointer just outside it). A hand that drifts by a few pixels stays on it. Where there is
    // no room below, the menu opens above the pointer, which then lies as far below the menu as
    // it would lie below the menu's top edge: a drift of a few pixels upwards reaches no item.
    // Either way the item stays lit until the pointer reaches another item (show).
    juce::PopupMenu::Options editorSizedOptions (const juce::PopupMenu& menu, int editorWidth,
                                                 juce::Component& target, juce::Point<int> mouse);

    // The id of the first item of `menu` that can be picked (enabled, not a separator, header
    // or submenu), or 0 when there is none.
    int firstPickableItem (const juce::PopupMenu& menu);

    // For tests: while one exists, show() calls this instead.
    struct ScopedShow
    {
        explicit ScopedShow (Show show);
        ~ScopedShow();

        JUCE_DECLARE_NON_COPYABLE (ScopedShow)

    private:
        Show previous;
    };

    struct Shown
    {
        juce::PopupMenu menu;
        juce::PopupMenu::Options options;
        Callback callback;
    };

    // For tests: while one exists, every menu is recorded here instead of shown.
    struct ScopedCapture
    {
        ScopedCapture();

        // Answers the last recorded menu as a click on item `result` (0: dismissed) would.
        void choose (int result);

        std::vector<Shown> shown;

    private:
        ScopedShow recording;

        JUCE_DECLARE_NON_COPYABLE (ScopedCapture)
    };
}
