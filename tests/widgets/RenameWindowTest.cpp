/*
 * Checks the rename dialog: where its field and buttons go at different sizes, which result code
 * each way of closing gives, and that focus is released shortly after the dialog opens. OpenDialog
 * runs the window modally, as its callers do, and records the code in a shared optional. pressKey
 * delivers keys through the window's peer, the way the window system does, so a key reaches the
 * focused child before its parents.
 */
#include "TestSupport.h"
#include "widgets/RenameWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace
{
    // A dialog run as its callers run it, with its result caught.
    struct OpenDialog
    {
        OpenDialog()
        {
            window->setOpaque (false);
            window->setBounds (40, 40, 292, 136);
            // The callback holds its own copy of the shared result, so it can write even after the
            // dialog object is gone. Passing false stops the modal manager from deleting a window
            // that the unique_ptr owns.
            window->enterModalState (true, juce::ModalCallbackFunction::create ([r = result] (int code) { *r = code; }),
                                     false);
        }

        bool closedWith (int expected)
        {
            TestSupport::pumpUntil ([this] { return result->has_value(); });
            // Checking has_value again keeps a timed-out pump from reading an empty optional.
            return result->has_value() && **result == expected;
        }

        std::unique_ptr<RenameWindow> window = std::make_unique<RenameWindow>();
        std::shared_ptr<std::optional<int>> result = std::make_shared<std::optional<int>>();
    };

    // A key as the window system delivers it: to the focused component, then up its parents.
    void pressKey (RenameWindow& window, int keyCode)
    {
        // With no peer, the key is dropped.
        if (auto* peer = window.getPeer())
            peer->handleKeyPress (juce::KeyPress (keyCode));
    }
}

TEST (RenameWindow, LayoutShrinksTheGapsFirst)
{
    struct Case
    {
        int width, height;
        juce::Rectangle<int> field, cancel, ok;
    };

    // There is a 12-pixel margin on every side. At 292 x 136, Cancel is 68 wide, OK starts 24
    // pixels after it at 104, and the field fills 292 - 24 = 268. At 400 wide only the field
    // grows. At 100 wide OK is squeezed to zero width at x 88. As the height drops, the buttons
    // lose height first and stay 12 pixels above the bottom.
    const Case cases[] = {
        { 292, 136, { 12, 52, 268, 24 }, { 12, 100, 68, 24 }, { 104, 100, 176, 24 } },
        { 292, 100, { 12, 52, 268, 24 }, { 12, 88, 68, 0 }, { 104, 88, 176, 0 } },
        { 292, 60, { 12, 48, 268, 0 }, { 12, 48, 68, 0 }, { 104, 48, 176, 0 } },
        { 292, 30, { 12, 18, 268, 0 }, { 12, 18, 68, 0 }, { 104, 18, 176, 0 } },
        { 100, 136, { 12, 52, 76, 24 }, { 12, 100, 68, 24 }, { 88, 100, 0, 24 } },
        { 400, 136, { 12, 52, 376, 24 }, { 12, 100, 68, 24 }, { 104, 100, 176, 24 } },
        { 10, 10, { 12, 12, 0, 0 }, { 12, 12, 0, 0 }, { 12, 12, 0, 0 } },
    };

    RenameWindow window;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        window.setSize (c.width, c.height);

        EXPECT_EQ (window.textEditor.getBounds(), c.field);
        EXPECT_EQ (window.cancelButton.getBounds(), c.cancel);
        EXPECT_EQ (window.okButton.getBounds(), c.ok);
    }

    // The title is set in the title box, centred on its height, from the left margin.
    window.setSize (292, 136);
    const juce::DrawablePath* title = nullptr;

    // The title is the dialog's DrawablePath child. If there are several, the last one found is
    // used.
    for (auto* child : window.getChildren())
        if (auto* path = dynamic_cast<const juce::DrawablePath*> (child))
            title = path;

    ASSERT_NE (title, nullptr);
    const auto box = title->getDrawableBounds();
    EXPECT_GE (box.getX(), 12.0f);
    EXPECT_LT (box.getX(), 14.0f);
    EXPECT_GT (box.getY(), 12.0f);
    EXPECT_LT (box.getBottom(), 28.0f);
    EXPECT_GT (box.getWidth(), 50.0f);
}

TEST (RenameWindow, ClosesWithOneOnlyForANonEmptyName)
{
    enum Action { ok, cancel, returnKey, escapeKey };

    struct Case
    {
        const char* name;
        const char* text;
        Action action;
        int result;          // -1: stays open
    };

    // A result of 0 means cancelled, 1 means accepted. OK on an empty field gives 0, but Return on
    // an empty field keeps the dialog open. Spaces count as a name.
    const Case cases[] = {
        { "OK with a name", "Pad", ok, 1 },
        { "OK with spaces only", "  ", ok, 1 },   // the caller checks names
        { "OK with an empty field", "", ok, 0 },
        { "Cancel", "Pad", cancel, 0 },
        { "Return with a name", "Pad", returnKey, 1 },
        { "Return with an empty field", "", returnKey, -1 },
        { "Escape", "Pad", escapeKey, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        OpenDialog dialog;
        auto& window = *dialog.window;
        window.textEditor.setText (c.text, false);

        switch (c.action)
        {
            case ok:        window.okButton.triggerClick(); break;
            case cancel:    window.cancelButton.triggerClick(); break;
            // Return acts only once the field has the focus.
            case returnKey: window.textEditor.grabKeyboardFocus(); pressKey (window, juce::KeyPress::returnKey); break;
            case escapeKey:
                window.textEditor.grabKeyboardFocus();
                EXPECT_TRUE (window.textEditor.hasKeyboardFocus (true));
                pressKey (window, juce::KeyPress::escapeKey);
                break;
        }

        if (c.result < 0)
        {
            TestSupport::pumpPastOneShots (100);
            EXPECT_FALSE (dialog.result->has_value());
            EXPECT_TRUE (window.isCurrentlyModal());
            // The dialog is ended by hand so that the next case does not start while a modal
            // window is still open.
            window.exitModalState (0);
        }
        else
        {
            EXPECT_TRUE (dialog.closedWith (c.result));
            // The text is left in place because the caller reads it after closing.
            EXPECT_EQ (window.textEditor.getText(), juce::String (c.text)) << "the caller reads the name afterwards";
        }
    }
}

TEST (RenameWindow, FiftyMillisecondsAfterOpeningNothingHasTheFocusAndEscapeStillCloses)
{
    OpenDialog dialog;
    auto& window = *dialog.window;

    EXPECT_EQ (window.textEditor.getTextToShowWhenEmpty(), "Enter New Preset Name");
    window.textEditor.grabKeyboardFocus();
    ASSERT_TRUE (window.textEditor.hasKeyboardFocus (true));

    // The release is seen the moment it happens: afterwards the window system may hand the
    // focus back (other test programs share the virtual display and move its focus around).
    EXPECT_TRUE (TestSupport::pumpUntil ([] { return juce::Component::getCurrentlyFocusedComponent() == nullptr; }));

    // Typing goes nowhere; Escape reaches the window itself.
    pressKey (window, 'a');
    // With nothing focused, the typed 'a' never reaches the field, yet Escape still closes the
    // dialog with 0.
    EXPECT_TRUE (window.textEditor.isEmpty());
    pressKey (window, juce::KeyPress::escapeKey);
    EXPECT_TRUE (dialog.closedWith (0));
}
