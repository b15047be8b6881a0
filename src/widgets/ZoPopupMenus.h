#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

// The panels' popup menus open through here. A menu window takes its clicks from the real
// pointer, which no test can drive: while a test holds a ScopedCapture, a menu is recorded
// instead of shown, and the test answers it with the result a click would give.
//
// Message thread only.
namespace ZoPopupMenus
{
    // Called with the chosen item's id, or 0 when the menu was dismissed.
    using Callback = std::function<void (int)>;

    // Shows the menu asynchronously with these options.
    void show (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options, Callback callback);

    struct Shown
    {
        juce::PopupMenu menu;
        juce::PopupMenu::Options options;
        Callback callback;
    };

    // For tests: while one exists, show() records each menu here instead of opening it.
    struct ScopedCapture
    {
        ScopedCapture();
        ~ScopedCapture();

        // Answers the last recorded menu as a click on item `result` (0: dismissed) would.
        void choose (int result);

        std::vector<Shown> shown;

        JUCE_DECLARE_NON_COPYABLE (ScopedCapture)

    private:
        ScopedCapture* previous;
    };
}
