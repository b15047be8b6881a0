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
    void show (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options, Callback callback);

    // Where the last press was on the screen, as the program handled it: a menu that a press
    // or a click opens appears there. The pointer's live position (JUCE's mouse source answers
    // with it) may have moved on by the time the program gets to the press, in a busy host, and
    // would put the menu elsewhere: under the next press the user makes to close it.
    juce::Point<int> lastPressOnScreen();

    // The options of the small menus of the step cells and pattern slots: at least 0.075 of the
    // editor window's width wide, items 0.026 of it high (whole points), opened from `target`
    // at a zero-sized area at `mouse` (lastPressOnScreen()).
    juce::PopupMenu::Options editorSizedOptions (int editorWidth, juce::Component& target, juce::Point<int> mouse);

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
