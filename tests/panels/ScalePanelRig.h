#pragma once

#include "FileTestSupport.h"
#include "editor/EditorRig.h"
#include "panels/ScalePanel.h"
#include "plugin/PluginProcessor.h"
#include "plugin/ZoFileChooser.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace ScalePanelTestSupport
{
    // What the panel asked to show: the menu, its options and where the choice goes.
    struct ShownMenu
    {
        juce::PopupMenu menu;
        juce::PopupMenu::Options options;
        std::function<void (int)> choose;
    };

    struct MenuEntry
    {
        int id;
        juce::String text;
        bool enabled, ticked;
    };

    // The items of a menu, sub-menus expanded in place.
    std::vector<MenuEntry> entriesOf (const juce::PopupMenu& menu);

    // The switched-on semitones of a scale tree (a missing switch is on).
    std::vector<int> switchesOf (const juce::ValueTree& scaleTree);

    // Writes the semitones `on` into the twelve switches, without undo.
    void setSwitches (juce::ValueTree scaleTree, const std::vector<int>& on);

    // The pitch classes whose note toggle is lit, ascending.
    std::vector<int> litKeys (const ScaleType1Panel& panel);

    // Catches the panel's menus instead of showing them.
    struct MenuCatcher
    {
        explicit MenuCatcher (ScaleType1Panel& panel);

        // The last menu shown (the test fails when there is none), taken away.
        ShownMenu take();

        std::vector<ShownMenu> shown;
    };

    // A scale editor as the editor builds it (inside an editor, over a temporary user scale
    // folder "Scales"), with its menus and file dialogs answered by the test.
    struct ScaleRig : EditorTestSupport::EditorRig
    {
        ScaleRig();

        ScaleType1Panel& scale() { return panel().bottomPanel.scalePanel.type1Panel; }
        juce::ValueTree scaleTree() { return processor.mainTree.getChildWithName ("scaletree"); }

        // A scale file under the scale folder with the given semitones on.
        juce::File writeScale (const juce::String& relativePath, const std::vector<int>& on);

        // The model's rebuild (its 30 ms timer's work) and the panel's refresh after a change.
        void refresh();

        // Answers the last file dialog opened.
        void answer (const juce::File& file);
        bool dialogPending() const { return pending.has_value(); }

        TestSupport::TemporaryFolder temp;
        juce::File scales;
        std::optional<std::pair<ZoFileChooser::Request, ZoFileChooser::Completion>> pending;
        ZoFileChooser::ScopedAnswerer answerer { [this] (const ZoFileChooser::Request& r, ZoFileChooser::Completion c)
                                                 { pending.emplace (r, std::move (c)); } };
        MenuCatcher menus { scale() };
    };
}
