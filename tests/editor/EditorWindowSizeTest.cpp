#include "editor/EditorRig.h"
#include "editor/HostWindowStandIn.h"
#include "engine/ZoStateKeys.h"
#include "TestSupport.h"

#include <functional>

using EditorTestSupport::EditorRig;
using EditorTestSupport::HostWindowStandIn;
using Rule = HostWindowStandIn::Rule;

namespace
{
    constexpr Rule bothRules[] = { Rule::followsSize, Rule::keepsFirstSize };

    int keyOf (const juce::ValueTree& tree, const char* key)
    {
        return ZoStateKeys::leadingInt (tree.getProperty (key).toString());
    }

    // Past the click's message, the tree's notice, the host's answer and the main panel's
    // layout one-shot (50 ms), however late they run.
    void letItSettle()
    {
        TestSupport::pumpPastOneShots (60);
    }

    // The Global Settings toggle, "A_g" and the bottom block say the same, and the block is
    // shown whole inside the window when it is shown.
    void expectToggleAndBlockAgree (EditorRig& rig, bool hidden)
    {
        auto& editor = *rig.editor;
        auto& panel = rig.panel();
        const auto& tree = rig.processor.mainTree;

        EXPECT_EQ (panel.tooltipPanel.globalSettingsButton.getToggleState(), hidden);
        EXPECT_EQ (keyOf (tree, "A_g") != 0, hidden);
        EXPECT_EQ (panel.bottomPanel.isVisible(), ! hidden);
        EXPECT_EQ (panel.getHeight(), PluginEditor::layoutHeight (keyOf (tree, "A_h"), hidden ? 1 : 0));

        const auto inWindow = [&] (juce::Component& c)
        {
            return editor.getLocalArea (&c, c.getLocalBounds());
        };

        if (! hidden)
        {
            EXPECT_EQ (panel.bottomPanel.getHeight(), MainPanel::bottomHeight);
            EXPECT_LE (inWindow (panel.bottomPanel).getBottom(), editor.getHeight());
        }

        EXPECT_LE (inWindow (panel.tooltipPanel).getBottom(), editor.getHeight() + 1);
        EXPECT_FLOAT_EQ (editor.scaleFactor, 1.0f);
    }
}

// The Global Settings toggle hides and shows the bottom block by "A_g", however "A_g" changes
// (a click, undo, redo, the editor opened again on it), whatever section is open, in a host
// whose window follows the editor and in one that keeps it at least at its first size (the
// editor is then given a size larger than it asked for).
TEST (EditorWindowSize, TheGlobalSettingsToggleAndTheBottomBlockAlwaysAgree)
{
    enum class Step { click, undo, redo, reopen };
    struct Action { const char* name; Step step; bool hiddenAfter; };
    const Action actions[] = {
        { "hide", Step::click, true },
        { "show again", Step::click, false },
        { "hide once more", Step::click, true },
        { "undo the hiding", Step::undo, false },
        { "redo it", Step::redo, true },
        { "undo it again", Step::undo, false },
        { "hide", Step::click, true },
        { "open the editor again, hidden", Step::reopen, true },
        { "show", Step::click, false },
        { "open the editor again, shown", Step::reopen, false },
        { "hide after opening", Step::click, true },
        { "show after opening", Step::click, false },
    };

    for (auto rule : bothRules)
        for (int openSection = 0; openSection <= 3; ++openSection)
        {
            SCOPED_TRACE (juce::String (HostWindowStandIn::nameOf (rule)) + ", A_h " + juce::String (openSection));
            EditorRig rig;
            rig.processor.mainTree.setProperty ("A_h", openSection, nullptr);
            rig.settle();
            letItSettle();
            auto host = std::make_unique<HostWindowStandIn> (*rig.editor, rule);
            auto& undo = rig.processor.undoManager;
            expectToggleAndBlockAgree (rig, false);

            for (const auto& action : actions)
            {
                SCOPED_TRACE (action.name);

                switch (action.step)
                {
                    case Step::click:
                    {
                        auto& toggle = rig.panel().tooltipPanel.globalSettingsButton;
                        const auto before = toggle.getToggleState();
                        undo.beginNewTransaction();
                        toggle.triggerClick();
                        ASSERT_TRUE (TestSupport::pumpUntil ([&] { return toggle.getToggleState() != before; }));
                        undo.beginNewTransaction();
                        break;
                    }

                    case Step::undo: ASSERT_TRUE (undo.undo()); break;
                    case Step::redo: ASSERT_TRUE (undo.redo()); break;

                    case Step::reopen:
                        host.reset();
                        rig.editor.reset();
                        rig.editor.reset (dynamic_cast<PluginEditor*> (rig.processor.createEditor()));
                        host = std::make_unique<HostWindowStandIn> (*rig.editor, rule);
                        break;
                }

                letItSettle();
                expectToggleAndBlockAgree (rig, action.hiddenAfter);
            }
        }
}

// The scale the user chose (the stored scale, a corner drag, the host's own resizing) is kept
// apart from the fit to the monitor: a section that makes the window too tall shrinks it
// while it is open, stores nothing, and closing it gives the window its size back; the editor
// opened again on it fits its monitor at the same stored scale.
TEST (EditorWindowSize, AFitToTheMonitorIsNeverTheUsersScale)
{
    struct Case
    {
        const char* name;
        float stored;
        int monitorWidth, monitorHeight;
        int dragWidth;          // a corner drag while VELOCITY is open, 0 for none
        double userScale;       // the stored scale after all of it
    };

    const Case cases[] = {
        { "VELOCITY on a 1200-high monitor", 1.0f, 1920, 1200, 0, 1.0 },
        { "a user's 111 %", 1.11f, 1920, 1200, 0, 1267.0 / 1142.0 },
        { "scale 2 on 2560 x 1600", 2.0f, 2560, 1600, 0, 2.0 },
        { "scale 2, wider than the monitor", 2.0f, 1920, 2400, 0, 2.0 },
        { "a drag to a smaller size while it is fitted", 1.0f, 1920, 1200, 1000, 1000.0 / 1142.0 },
        { "a drag past the monitor while it is fitted", 1.0f, 1920, 1200, 1300, 1300.0 / 1142.0 },
        { "fits without shrinking", 0.75f, 1920, 1200, 0, 856.0 / 1142.0 },
    };

    for (auto rule : bothRules)
        for (const auto& c : cases)
        {
            // A host that keeps its window at least at its first size does not let the user
            // drag it smaller.
            if (c.dragWidth != 0 && rule == Rule::keepsFirstSize)
                continue;

            SCOPED_TRACE (juce::String (HostWindowStandIn::nameOf (rule)) + ": " + c.name);
            EditorRig rig (c.stored, c.monitorHeight, c.monitorWidth);
            rig.settle();
            letItSettle();
            auto host = std::make_unique<HostWindowStandIn> (*rig.editor, rule);
            auto& tree = rig.processor.mainTree;
            const auto maxHeight = c.monitorHeight - WindowSizeRules::monitorMargin;

            const auto expectTheUsersScale = [&]
            {
                EXPECT_NEAR (rig.processor.windowScaleFactor, c.userScale, 1e-6);
                const auto saved = rig.savedScaleFactor();
                EXPECT_TRUE (saved < 0.0 || std::abs (saved - c.userScale) < 1e-6) << saved;
            };

            // VELOCITY opens as its header opens it: "A_h", then the editor's new size.
            tree.setProperty ("A_h", 3, nullptr);
            rig.editor->uiStateChanged();
            letItSettle();
            ASSERT_FALSE (host->requests.empty());
            EXPECT_LE (host->requests.back().getHeight(), maxHeight);
            EXPECT_LE (host->requests.back().getWidth(), c.monitorWidth);

            if (c.dragWidth != 0)
            {
                rig.editor->setBounds (0, 0, c.dragWidth, c.dragWidth * 1197 / 1142);
                letItSettle();
                EXPECT_LE (rig.editor->getHeight(), maxHeight);
            }

            expectTheUsersScale();
            const auto userWidth = juce::jlimit (628, 4568, (int) (1142.0 * c.userScale + 0.5));
            EXPECT_EQ (rig.editor->windowSizeRules.userWidth(), userWidth);
            const auto scale = rig.processor.windowScaleFactor;

            // Closed again: the user's size, fitted only if it must be.
            tree.setProperty ("A_h", 0, nullptr);
            rig.editor->uiStateChanged();
            letItSettle();
            const auto userSize = rig.editor->windowSizeRules.fittedToMonitor (userWidth, (int) (scale * 921.0f));
            if (rule == Rule::followsSize)
                EXPECT_EQ (rig.editor->getLocalBounds(), userSize);
            else   // asked for, unless the window the host kept has that size already
                EXPECT_TRUE (host->requests.back() == userSize || rig.editor->getLocalBounds() == userSize);

            expectTheUsersScale();

            // Opened again with VELOCITY open: on the monitor, at the same stored scale.
            tree.setProperty ("A_h", 3, nullptr);
            host.reset();
            rig.editor.reset();
            rig.editor.reset (dynamic_cast<PluginEditor*> (rig.processor.createEditor()));
            letItSettle();
            EXPECT_LE (rig.editor->getHeight(), maxHeight);
            EXPECT_LE (rig.editor->getWidth(), c.monitorWidth);
            EXPECT_EQ (rig.panel().getHeight(), 1197);
            expectTheUsersScale();
        }
}

// However large the stored scale and whatever the layout, an editor opens no taller than its
// monitor's work area less its margin, nor wider than it (down to the resize limits), and the
// stored scale stays what it was.
TEST (EditorWindowSize, AnEditorNeverOpensTallerThanItsMonitor)
{
    struct Monitor { int width, height; };
    const Monitor monitors[] = { { 1366, 768 }, { 1920, 1080 }, { 1920, 1200 }, { 2560, 1600 } };

    for (auto stored : { 1.0f, 1.5f, 2.0f, 4.0f })
        for (const auto& monitor : monitors)
            for (int openSection = 0; openSection <= 3; ++openSection)
                for (int bottomHidden = 0; bottomHidden <= 1; ++bottomHidden)
                {
                    SCOPED_TRACE (juce::String (stored) + " on " + juce::String (monitor.width) + " x "
                                  + juce::String (monitor.height) + ", A_h " + juce::String (openSection)
                                  + ", A_g " + juce::String (bottomHidden));
                    EditorRig rig (stored, monitor.height, monitor.width);
                    rig.editor.reset();
                    rig.processor.mainTree.setProperty ("A_h", openSection, nullptr);
                    rig.processor.mainTree.setProperty ("A_g", bottomHidden, nullptr);
                    rig.editor.reset (dynamic_cast<PluginEditor*> (rig.processor.createEditor()));
                    letItSettle();

                    const auto m = PluginEditor::layoutHeight (openSection, bottomHidden);
                    EXPECT_LE (rig.editor->getHeight(), juce::jmax (monitor.height - WindowSizeRules::monitorMargin,
                                                                    (int) (0.55f * (float) m)));
                    EXPECT_LE (rig.editor->getWidth(), juce::jmax (monitor.width, WindowSizeRules::minimumWidth));
                    EXPECT_FLOAT_EQ (rig.processor.windowScaleFactor, stored);
                    EXPECT_EQ (rig.savedScaleFactor(), -1.0);
                }
}
