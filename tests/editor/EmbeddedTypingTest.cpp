#include "FileTestSupport.h"
#include "TestSupport.h"
#include "editor/PluginEditor.h"
#include "x11/ZoKeyboardHolder.h"
#include "X11Input.h"
#include "X11Support.h"
#include "plugin/PluginProcessor.h"
#include "plugin/ZoFileChooser.h"

#include <gtest/gtest.h>

namespace
{
    // JUCE's own save dialog as juce::FileChooser builds it where the platform offers none: a
    // file browser in a modal dialog box inside the request's parent (the editor).
    struct SaveDialog
    {
        SaveDialog (const ZoFileChooser::Request& request, ZoFileChooser::Completion done)
            : browser (request.flags, request.startFolder, nullptr, nullptr),
              box (request.title, {}, browser, false, browser.findColour (juce::AlertWindow::backgroundColourId),
                   request.parent)
        {
            box.centreWithDefaultSize (nullptr);
            box.enterModalState (true, juce::ModalCallbackFunction::create (
                [safe = juce::Component::SafePointer<juce::FileBrowserComponent> (&browser), done] (int result)
                {
                    if (safe != nullptr)
                        done (result != 0 ? safe->getSelectedFile (0) : juce::File());
                }), false);
        }

        juce::TextEditor* nameField()
        {
            for (auto* child : browser.getChildren())
                if (auto* field = dynamic_cast<juce::TextEditor*> (child))
                    return field;

            return nullptr;
        }

        juce::FileBrowserComponent browser;
        juce::FileChooserDialogBox box;
    };
}

// The editor at scale 1 with its preset folder in a temporary folder, inside a window of the
// host's at hostOrigin (our window is a child of theirs, as Linux hosts show it), past its
// start-up timers. Skipped without a display that offers XTEST.
class EmbeddedTyping : public testing::Test
{
protected:
    static constexpr juce::Point<int> hostOrigin { 40, 40 };

    void SetUp() override
    {
        if (! X11Input::available())
            GTEST_SKIP() << "no display with XTEST";

        processor.windowScaleFactor = 1.0f;
        processor.setPresetFolderPath (temp.folder.getFullPathName());
        editor.reset (dynamic_cast<PluginEditor*> (processor.createEditor()));
        ASSERT_NE (editor, nullptr);
        editor->addToDesktop (0, host.nativeHandle());
        editor->setVisible (true);
        TestSupport::pumpPastOneShots (700);
        ASSERT_TRUE (editor->isShowing());
    }

    TestSupport::TemporaryFolder temp;
    PluginProcessor processor;
    X11Support::HostWindow host { hostOrigin.x, hostOrigin.y, 1142, 921 };
    std::unique_ptr<PluginEditor> editor;
};

// The editor inside a window of the host's, as Linux hosts show it (our window is a child of
// theirs), clicked as a window manager lets clicks through (the top-level window under the
// pointer takes the focus first) and typed into with real key presses: a name typed into the
// save dialog, which opens inside the editor, and into the rename dialog, a window of its own,
// reaches the field and names the file.
TEST_F (EmbeddedTyping, TypedNamesReachTheSaveAndRenameDialogs)
{
    std::unique_ptr<SaveDialog> saveDialog;
    ZoFileChooser::ScopedAnswerer answerer { [&] (const ZoFileChooser::Request& request, ZoFileChooser::Completion done)
    {
        saveDialog = std::make_unique<SaveDialog> (request, std::move (done));
    } };

    // Clicks the middle of a component where the display shows it (inside the host's window
    // for what lies in the editor, on its own window for a dialog of its own), as a hand
    // does: the pointer arrives first, and the windows see it move before the click.
    auto clickOn = [&] (juce::Component& c)
    {
        const auto centre = (c.getTopLevelComponent() == editor.get()
                                 ? editor->getLocalArea (&c, c.getLocalBounds()) + hostOrigin
                                 : c.getScreenBounds()).getCentre();
        ASSERT_TRUE (X11Input::moveTo (centre.x, centre.y));
        TestSupport::pumpPastOneShots (100);
        ASSERT_TRUE (X11Input::clickTakingFocusAt (centre.x, centre.y));
        TestSupport::pumpPastOneShots (200);
    };

    auto typeInto = [&] (juce::TextEditor& field, const std::string& text)
    {
        clickOn (field);

        EXPECT_TRUE (TestSupport::pumpUntil ([&] { return field.hasKeyboardFocus (false); }));
        ASSERT_TRUE (X11Input::type (text));
        EXPECT_TRUE (TestSupport::pumpUntil ([&] { return field.getText() == juce::String (text); }))
            << "the field holds \"" << field.getText() << "\"";
    };

    // Save Preset as...: the dialog opens inside the editor.
    editor->menuHandler (PluginEditor::savePresetAsId);
    ASSERT_NE (saveDialog, nullptr);
    ASSERT_EQ (saveDialog->box.getParentComponent(), editor.get());
    TestSupport::pumpPastOneShots (100);
    auto* nameField = saveDialog->nameField();
    ASSERT_NE (nameField, nullptr);

    typeInto (*nameField, "pad");
    ASSERT_TRUE (X11Input::pressKey ("Return"));
    const auto pad = temp.folder.getChildFile ("pad.kst");
    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return pad.existsAsFile(); }));
    EXPECT_EQ (processor.curPresetPath, pad.getFullPathName());

    // Rename: the dialog is a window of its own; it gives up the focus 50 ms after it opens.
    editor->menuHandler (PluginEditor::renameId);
    ASSERT_NE (editor->renameWindow, nullptr);
    TestSupport::pumpPastOneShots (200);

    typeInto (editor->renameWindow->textEditor, "lead");
    ASSERT_TRUE (X11Input::pressKey ("Return"));
    const auto lead = temp.folder.getChildFile ("lead.kst");
    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return lead.existsAsFile() && ! pad.exists(); }));
    EXPECT_EQ (processor.curPresetPath, lead.getFullPathName());

    saveDialog.reset();
    editor.reset();
    TestSupport::pumpPastOneShots (50);
}

// The keys belong to the host while the editor sits in its window: clicks on a step, a lane
// letter, a section title and the logo leave the X keyboard focus on the host's window. A
// click into a text field (the save dialog's name field, inside the editor) takes it for the
// editor's window; leaving the field (a click on a step) or closing the dialog gives it back.
// The rename dialog, a window of its own, gives it back when it closes; and a popup in the
// editor that takes the keys while it is open gives them back when it goes.
TEST_F (EmbeddedTyping, OnlyTextFieldsTakeTheKeyboardFromTheHost)
{
    const auto hostWindow = reinterpret_cast<unsigned long> (host.nativeHandle());
    const auto editorWindow = reinterpret_cast<unsigned long> (editor->getPeer()->getNativeHandle());
    auto focusIs = [] (unsigned long window) { return TestSupport::pumpUntil ([=] { return X11Support::inputFocusWindow() == window; }); };

    std::unique_ptr<SaveDialog> saveDialog;
    ZoFileChooser::ScopedAnswerer answerer { [&] (const ZoFileChooser::Request& request, ZoFileChooser::Completion done)
    {
        saveDialog = std::make_unique<SaveDialog> (request, std::move (done));
    } };

    // As the other test: the top-level window under the pointer takes the focus, then the
    // click goes through.
    auto clickAt = [&] (juce::Point<int> screen)
    {
        ASSERT_TRUE (X11Input::moveTo (screen.x, screen.y));
        TestSupport::pumpPastOneShots (100);
        ASSERT_TRUE (X11Input::clickTakingFocusAt (screen.x, screen.y));
        TestSupport::pumpPastOneShots (250);
    };

    auto inEditor = [&] (juce::Component& c, juce::Point<int> at) { return editor->getLocalPoint (&c, at) + hostOrigin; };
    auto centreOf = [&] (juce::Component& c) { return c.getTopLevelComponent() == editor.get()
                                                          ? inEditor (c, c.getLocalBounds().getCentre())
                                                          : c.getScreenBounds().getCentre(); };

    auto& panel = *editor->mainPanel;
    auto& step = panel.gateSec.rows[0].mbutton->stepButtons[2];
    auto& strip = panel.gateSec.rows[1].ctrlPanel;

    struct Target { const char* name; juce::Point<int> screen; };
    const Target targets[] = {
        { "a step", centreOf (step) },
        { "a lane letter", inEditor (strip, strip.letterPath.getBounds().getCentre()) },
        { "the logo", centreOf (panel.headerBand) },
        { "a section title", inEditor (panel.lengSec.header, { 200, 16 }) },
    };

    for (const auto& t : targets)
    {
        clickAt (t.screen);
        EXPECT_EQ (X11Support::inputFocusWindow(), hostWindow) << "after a click on " << t.name;
    }

    // The save dialog inside the editor: its name field takes the keys when clicked...
    editor->menuHandler (PluginEditor::savePresetAsId);
    ASSERT_NE (saveDialog, nullptr);
    TestSupport::pumpPastOneShots (100);
    auto* nameField = saveDialog->nameField();
    ASSERT_NE (nameField, nullptr);

    clickAt (centreOf (*nameField));
    EXPECT_TRUE (focusIs (editorWindow));
    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return nameField->hasKeyboardFocus (false); }));
    ASSERT_TRUE (X11Input::type ("pad"));
    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return nameField->getText() == "pad"; }));

    // ... gives them back when left for a step (keys typed then reach the host's window, not
    // the field)...
    clickAt (centreOf (step));
    EXPECT_TRUE (focusIs (hostWindow));
    ASSERT_TRUE (X11Input::type ("x"));
    TestSupport::pumpPastOneShots (200);
    EXPECT_EQ (nameField->getText(), "pad");

    // ... takes them again when clicked, and gives them back when the dialog closes.
    clickAt (centreOf (*nameField));
    EXPECT_TRUE (focusIs (editorWindow));
    ASSERT_TRUE (X11Input::pressKey ("Return"));
    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return temp.folder.getChildFile ("pad.kst").existsAsFile(); }));
    saveDialog.reset();
    EXPECT_TRUE (focusIs (hostWindow));

    // The rename dialog, a window of its own.
    editor->menuHandler (PluginEditor::renameId);
    ASSERT_NE (editor->renameWindow, nullptr);
    TestSupport::pumpPastOneShots (200);
    clickAt (centreOf (editor->renameWindow->textEditor));
    EXPECT_TRUE (focusIs (reinterpret_cast<unsigned long> (editor->renameWindow->getPeer()->getNativeHandle())));
    ASSERT_TRUE (X11Input::type ("lead"));
    ASSERT_TRUE (X11Input::pressKey ("Return"));
    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return editor->renameWindow == nullptr; }));
    EXPECT_TRUE (focusIs (hostWindow));
    EXPECT_TRUE (temp.folder.getChildFile ("lead.kst").existsAsFile());

    // A popup in the editor that handles keys while it is open.
    juce::Component popup;
    popup.setWantsKeyboardFocus (true);
    popup.setBounds (300, 300, 100, 60);
    editor->addAndMakeVisible (popup);
    ZoKeyboardHolder::takeKeys (popup);
    EXPECT_TRUE (focusIs (editorWindow));
    EXPECT_TRUE (popup.hasKeyboardFocus (false));
    popup.setVisible (false);
    EXPECT_TRUE (focusIs (hostWindow));
    editor->removeChildComponent (&popup);

    editor.reset();
    TestSupport::pumpPastOneShots (50);
}
