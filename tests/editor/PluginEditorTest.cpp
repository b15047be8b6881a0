#include "editor/EditorRig.h"
#include "plugin/HostKind.h"
#include "TestSupport.h"
#include "widgets/WidgetTestSupport.h"

#include <cmath>
#include <limits>

using EditorTestSupport::EditorRig;

namespace
{
    void expectLimits (PluginEditor& editor, int minW, int minH, int maxW, int maxH, double aspect)
    {
        auto* limits = editor.getConstrainer();
        ASSERT_NE (limits, nullptr);
        EXPECT_EQ (limits->getMinimumWidth(), minW);
        EXPECT_EQ (limits->getMinimumHeight(), minH);
        EXPECT_EQ (limits->getMaximumWidth(), maxW);
        EXPECT_EQ (limits->getMaximumHeight(), maxH);
        EXPECT_DOUBLE_EQ (limits->getFixedAspectRatio(), aspect);
    }
}

TEST (PluginEditor, OpensAtTheStoredScaleWithItsLimitsAndAspectAlreadySet)
{
    struct Case
    {
        const char* name;
        float stored;
        double storedAfterOpening;    // -1: the settings file is not written
        int width, height;
    };

    const Case cases[] = {
        { "1.0", 1.0f, -1.0, 1142, 921 },
        { "0.75", 0.75f, 856.0 / 1142.0, 856, 690 },
        { "0.4", 0.4f, 628.0 / 1142.0, 628, 506 },   // below the resize limits: held at them
        { "0.1", 0.1f, 628.0 / 1142.0, 628, 506 },
        { "not a number", std::numeric_limits<float>::quiet_NaN(), 628.0 / 1142.0, 628, 506 },
        { "2.0", 2.0f, -1.0, 2284, 1842 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EditorRig rig (c.stored);
        auto& editor = *rig.editor;

        // As the host finds the editor when it first asks, before any message is handled: a
        // host decides from that first answer whether its window follows the editor.
        EXPECT_EQ (editor.isResizable(), HostKind::mayResizeEditor (juce::PluginHostType()));
        expectLimits (editor, 628, 506, 4568, 3684, (double) c.width / (double) c.height);
        EXPECT_EQ (editor.getWidth(), c.width);
        EXPECT_EQ (editor.getHeight(), c.height);
        EXPECT_EQ (editor.mainPanel->getBounds(), juce::Rectangle<int> (0, 0, 1142, 921));
        EXPECT_FLOAT_EQ (editor.scaleFactor, (float) c.width / 1142.0f);
        EXPECT_FLOAT_EQ (editor.mainPanel->getTransform().getScaleFactor(), editor.scaleFactor);
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &editor.baseStyle.get());

        if (c.storedAfterOpening < 0)
            EXPECT_EQ (rig.savedScaleFactor(), -1.0);
        else
            EXPECT_NEAR (rig.savedScaleFactor(), c.storedAfterOpening, 1e-6);

        // The corner resizer, in every host: the bottom-right 18 units, above the content.
        editor.setVisible (true);   // hit tests need it; no window is made
        auto* corner = editor.getComponentAt (editor.getWidth() - 4, editor.getHeight() - 4);
        EXPECT_NE (dynamic_cast<juce::ResizableCornerComponent*> (corner), nullptr);
    }

    // A stored layout: the first size is already its height.
    struct Layout { int openSection, bottomHidden, height; };

    for (const auto& layout : { Layout { 1, 0, 1197 }, Layout { 0, 1, 760 }, Layout { 2, 1, 972 } })
    {
        SCOPED_TRACE (layout.height);
        EditorRig rig;
        rig.editor.reset();
        rig.processor.mainTree.setProperty ("A_h", layout.openSection, nullptr);
        rig.processor.mainTree.setProperty ("A_g", layout.bottomHidden, nullptr);
        rig.editor.reset (dynamic_cast<PluginEditor*> (rig.processor.createEditor()));

        EXPECT_EQ (rig.editor->getBounds(), juce::Rectangle<int> (1142, layout.height));
        EXPECT_EQ (rig.editor->mainPanel->getBounds(), juce::Rectangle<int> (1142, layout.height));
    }
}

TEST (PluginEditor, LayoutStateSetsHeightLimitsAndAspect)
{
    struct Case { int openSection, bottomHidden, logicalHeight; };
    const Case cases[] = {
        { 0, 0, 921 }, { 1, 0, 1197 }, { 2, 0, 1133 }, { 3, 0, 1197 },
        { 0, 1, 760 }, { 1, 1, 1036 }, { 2, 1, 972 }, { 3, 1, 1036 },
        { 5, 0, 921 }, { -1, 1, 760 },
    };

    for (auto stored : { 1.0f, 0.75f })
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (stored) + " A_h " + juce::String (c.openSection) + " A_g " + juce::String (c.bottomHidden));
            EditorRig rig (stored);
            rig.processor.mainTree.setProperty ("A_h", c.openSection, nullptr);
            rig.processor.mainTree.setProperty ("A_g", c.bottomHidden, nullptr);
            rig.settle();

            auto& editor = *rig.editor;
            const auto width = (int) (1142.0f * stored);
            const auto height = (int) (rig.processor.windowScaleFactor * (float) c.logicalHeight);
            EXPECT_EQ (PluginEditor::layoutHeight (c.openSection, c.bottomHidden), c.logicalHeight);
            EXPECT_EQ (editor.getWidth(), width);
            EXPECT_EQ (editor.getHeight(), height);
            expectLimits (editor, 628, (int) (0.55f * (float) c.logicalHeight), 4568, 4 * c.logicalHeight,
                          (double) width / (double) height);

            // The content is 1142 wide and as high as the layout, give or take the rounding.
            EXPECT_EQ (editor.mainPanel->getWidth(), 1142);
            EXPECT_NEAR (editor.mainPanel->getHeight(), c.logicalHeight, 1);
        }
}

// A host embeds the editor in a window of its own that first has a passing size (1 x 1 in
// Ardour, before the window is given its size) and sets the editor to it. The main panel's
// start-up one-shot may run before or after that. Once the host gives the window its size,
// the whole layout must be in it, down to the tooltip strip, and the stored scale must be
// the one the window opened at.
TEST (PluginEditor, AHostsPassingSizeLeavesTheLayoutAndTheStoredScaleAlone)
{
    struct Case { const char* name; int passingWidth, passingHeight; bool layoutWhilePassing; int openSection; };
    const Case cases[] = {
        { "1 x 1, layout while passing", 1, 1, true, 0 },
        { "1 x 1, layout before", 1, 1, false, 0 },
        { "1 x 1, LENGTH open, layout while passing", 1, 1, true, 1 },
        { "1 x 1, LENGTH open, layout before", 1, 1, false, 1 },
        { "0 x 0, layout while passing", 0, 0, true, 0 },
        { "full width, 1 high", 1142, 1, true, 2 },
        { "wider than the limits", 6000, 10, true, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EditorRig rig;
        rig.processor.mainTree.setProperty ("A_h", c.openSection, nullptr);
        auto& editor = *rig.editor;
        const auto logicalHeight = PluginEditor::layoutHeight (c.openSection, 0);

        if (! c.layoutWhilePassing)
            rig.settle();

        editor.setBounds (0, 0, c.passingWidth, c.passingHeight);

        if (c.layoutWhilePassing)
        {
            rig.settle();

            // The window asks for its own size again, not for one made from the passing one.
            EXPECT_EQ (editor.getBounds(), juce::Rectangle<int> (1142, logicalHeight));
        }

        editor.setBounds (0, 0, 1142, logicalHeight);   // the host's window has its size

        EXPECT_FLOAT_EQ (rig.processor.windowScaleFactor, 1.0f);
        EXPECT_EQ (rig.savedScaleFactor(), -1.0);
        EXPECT_EQ (editor.mainPanel->getBounds(), juce::Rectangle<int> (1142, logicalHeight));
        EXPECT_FLOAT_EQ (editor.mainPanel->getTransform().getScaleFactor(), 1.0f);

        // The tooltip strip is the window's bottom 32 units, and a press there reaches the
        // Global Settings toggle.
        editor.setVisible (true);
        auto& strip = editor.mainPanel->tooltipPanel;
        EXPECT_EQ (strip.getBounds(), juce::Rectangle<int> (0, logicalHeight - 32, 1142, 32));
        auto* hit = editor.getComponentAt (1050, logicalHeight - 16);
        EXPECT_TRUE (hit == &strip.globalSettingsButton || strip.globalSettingsButton.isParentOf (hit));
    }
}

// A host that keeps its window wider than the layout allows (Ardour never lets its window be
// narrower than it first was) gives the editor a size shorter than its content at that width:
// the content is scaled to the height, whole, the tooltip strip at the window's bottom, and a
// window of the right shape keeps the width's scale.
TEST (PluginEditor, AHostsTooWideWindowShowsTheWholeContent)
{
    struct Case { const char* name; int width, height, openSection; float scale; };
    const Case cases[] = {
        { "LENGTH open in a window kept 1142 wide on a short screen", 1142, 1168, 1, 1168.0f / 1197.0f },
        { "all closed, kept twice as wide", 2284, 921, 0, 1.0f },
        { "the right shape", 1142, 1197, 1, 1.0f },
        { "taller than the content: the width decides", 1142, 1300, 0, 1.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EditorRig rig;
        rig.processor.mainTree.setProperty ("A_h", c.openSection, nullptr);
        rig.settle();
        auto& editor = *rig.editor;

        editor.setBounds (0, 0, c.width, c.height);
        EXPECT_NEAR (editor.scaleFactor, c.scale, 1e-4);

        const auto shown = editor.mainPanel->getBoundsInParent();
        EXPECT_LE (shown.getBottom(), c.height);
        EXPECT_LE (shown.getRight(), c.width);

        editor.setVisible (true);
        auto& strip = editor.mainPanel->tooltipPanel;
        const auto stripArea = editor.getLocalArea (&strip, strip.getLocalBounds());
        EXPECT_LE (stripArea.getBottom(), c.height);
        auto* hit = editor.getComponentAt (editor.getLocalArea (&strip.globalSettingsButton,
                                                                strip.globalSettingsButton.getLocalBounds()).getCentre());
        EXPECT_TRUE (hit == &strip.globalSettingsButton || strip.globalSettingsButton.isParentOf (hit));
    }
}

// On the screen the window keeps its bottom above its monitor's bottom less the margin, which
// is the host's frame's: a host shows the editor below its own bars. Opening LENGTH with the
// editor's top at y 300 of a 1200-high monitor shrinks it to end 32 above the monitor's bottom
// (off the screen, room for the host's bars above it is what counts).
TEST (PluginEditor, OnTheScreenTheWindowKeepsItsBottomOnItsMonitor)
{
    EditorRig rig (1.0f, 1200, 1920);
    rig.settle();
    auto& editor = *rig.editor;
    editor.setTopLeftPosition (100, 300);
    editor.addToDesktop (0);
    editor.setVisible (true);
    TestSupport::pumpPastOneShots (50);   // the main panel's layout

    rig.processor.mainTree.setProperty ("A_h", 1, nullptr);
    editor.uiStateChanged();
    EXPECT_LE (editor.getScreenY() + editor.getHeight(), 1200 - WindowSizeRules::monitorMargin);
    EXPECT_GE (editor.getScreenY() + editor.getHeight(), 1198 - WindowSizeRules::monitorMargin);
    EXPECT_NEAR ((double) editor.getWidth() / editor.getHeight(), 1142.0 / 1197.0, 0.01);
    editor.removeFromDesktop();
}

TEST (PluginEditor, ShrinksToItsMonitorButNeverBelowItsLimits)
{
    // fitsHeight: the height becomes the monitor's less the room kept (the margin below, and
    // above the room for a host's bars while the editor is not on the screen); fitsWidth: the
    // width the monitor's.
    constexpr auto room = WindowSizeRules::monitorMargin + WindowSizeRules::hostBarsAllowance;
    enum class Expect { unchanged, fitsHeight, fitsWidth, minimum };
    struct Case { const char* name; float stored; int monitorWidth, monitorHeight; Expect expect; };
    const Case cases[] = {
        { "tall enough", 1.0f, 8000, 921 + room, Expect::unchanged },
        { "a point short", 1.0f, 8000, 920 + room, Expect::fitsHeight },
        { "shorter", 1.0f, 8000, 700, Expect::fitsHeight },
        { "just above the minimum", 1.0f, 8000, 510 + room, Expect::fitsHeight },
        { "shorter than the minimum plus the room", 1.0f, 8000, 500 + room, Expect::minimum },
        { "height 32", 1.0f, 8000, 32, Expect::minimum },
        { "height 1", 1.0f, 8000, 1, Expect::minimum },
        { "height unknown", 1.0f, 8000, 0, Expect::unchanged },
        { "height negative", 1.0f, 8000, -20, Expect::unchanged },
        { "exactly as wide", 1.0f, 1142, 5000, Expect::unchanged },
        { "narrower", 1.0f, 1000, 5000, Expect::fitsWidth },
        { "narrower than the minimum", 1.0f, 500, 5000, Expect::minimum },
        { "width unknown", 2.0f, 0, 5000, Expect::unchanged },
        { "scale 2 on 1920 x 1700: the width decides", 2.0f, 1920, 1700, Expect::fitsWidth },
        { "scale 2 on 2560 x 1600: the height decides", 2.0f, 2560, 1600, Expect::fitsHeight },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EditorRig rig (c.stored, c.monitorHeight, c.monitorWidth);
        rig.settle();
        auto& editor = *rig.editor;
        const auto w = editor.getWidth();
        const auto h = editor.getHeight();

        switch (c.expect)
        {
            case Expect::unchanged:
                EXPECT_EQ (w, (int) (1142.0f * c.stored));
                EXPECT_EQ (h, (int) (921.0f * c.stored));
                break;

            case Expect::fitsHeight:
                // The stored scale is the window's, so the layout's own height may lose a pixel.
                EXPECT_LE (h, c.monitorHeight - room);
                EXPECT_GE (h, c.monitorHeight - room - 2);
                EXPECT_LE (w, c.monitorWidth);
                break;

            case Expect::fitsWidth:
                EXPECT_LE (w, c.monitorWidth);
                EXPECT_GE (w, c.monitorWidth - 1);
                EXPECT_LE (h, c.monitorHeight - room);
                break;

            case Expect::minimum:
                EXPECT_EQ (w, 628);
                EXPECT_EQ (h, 506);
                break;
        }

        if (c.expect != Expect::minimum)
            EXPECT_NEAR ((double) w / h, 1142.0 / 921.0, 0.01);

        EXPECT_FLOAT_EQ (editor.scaleFactor, (float) w / 1142.0f);

        // The fit is not the user's scale: the stored one stays, and nothing is written.
        EXPECT_FLOAT_EQ (rig.processor.windowScaleFactor, c.stored);
        EXPECT_EQ (rig.savedScaleFactor(), -1.0);

        // The content fills the window, so nothing of the layout hangs below it.
        EXPECT_NEAR ((float) editor.mainPanel->getHeight() * editor.scaleFactor, (float) h, 1.5f);
    }
}

TEST (PluginEditor, CommandsAndTimersWithoutAMainPanelChangeOnlyTheirOwnState)
{
    EditorRig rig;
    auto& editor = *rig.editor;
    rig.settle();
    editor.mainPanel.reset();

    rig.processor.mainTree.setProperty ("A_x", 2, nullptr);
    editor.mainTree = juce::ValueTree ("other");

    for (int id = 999; id <= 1006; ++id)
        editor.handleCommandMessage (id);

    EXPECT_EQ (editor.mainTree, rig.processor.mainTree);
    EXPECT_TRUE (editor.stepLockEnabled);
    EXPECT_TRUE (editor.isTimerRunning (PluginEditor::undoPollTimer));

    for (auto id : { PluginEditor::scaleRefreshTimer, PluginEditor::undoPollTimer, PluginEditor::backdropTimer })
        editor.timerCallback (id);

    SUCCEED();
}

TEST (PluginEditor, StepLockFollowsTheTreeAsText)
{
    EditorRig rig;

    for (const auto& [value, expected] : std::initializer_list<std::pair<juce::var, bool>> {
             { juce::var (1), true }, { juce::var (0), false }, { juce::var ("3.5"), true },
             { juce::var ("x"), false }, { juce::var (-1), false } })
    {
        SCOPED_TRACE (value.toString());
        rig.processor.mainTree.setProperty ("A_x", value, nullptr);
        EXPECT_EQ (rig.editor->isStepLockEnable(), expected);
        EXPECT_EQ (rig.editor->stepLockEnabled, expected);
    }

    rig.processor.mainTree.removeProperty ("A_x", nullptr);
    EXPECT_FALSE (rig.editor->isStepLockEnable());
}

TEST (PluginEditor, UndoPollEnablesTheMenuBarButtons)
{
    EditorRig rig;
    auto& editor = *rig.editor;
    auto& undo = rig.processor.undoManager;
    auto& menu = editor.mainPanel->menuPanel;
    undo.clearUndoHistory();

    editor.timerCallback (PluginEditor::undoPollTimer);
    EXPECT_FALSE (menu.undoButton.isEnabled());
    EXPECT_FALSE (menu.redoButton.isEnabled());

    undo.beginNewTransaction();
    rig.processor.mainTree.setProperty ("A_i", 5, &undo);
    undo.beginNewTransaction();
    editor.timerCallback (PluginEditor::undoPollTimer);
    EXPECT_TRUE (menu.undoButton.isEnabled());
    EXPECT_FALSE (menu.redoButton.isEnabled());

    undo.undo();
    editor.timerCallback (PluginEditor::undoPollTimer);
    EXPECT_FALSE (menu.undoButton.isEnabled());
    EXPECT_TRUE (menu.redoButton.isEnabled());

    // The start-up one-shot starts the poll after 300 ms; the poll never stops by itself.
    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return editor.isTimerRunning (PluginEditor::undoPollTimer); }));
    EXPECT_EQ (editor.getTimerInterval (PluginEditor::undoPollTimer), 300);
}

TEST (PluginEditor, ScaleTreeCommandRelaysOutAndStartsTheScaleEditorTimers)
{
    EditorRig rig;
    auto& editor = *rig.editor;
    rig.settle();
    rig.processor.mainTree.setProperty ("A_h", 2, nullptr);

    editor.handleCommandMessage (PluginProcessor::scaleTreeLoadedCommand);

    auto& scaleEditor = editor.mainPanel->bottomPanel.scalePanel.type1Panel;
    EXPECT_EQ (scaleEditor.getTimerInterval (ScaleType1Panel::redrawTimer), 100);
    EXPECT_EQ (scaleEditor.getTimerInterval (ScaleType1Panel::rootRefreshTimer), 200);
    EXPECT_EQ (editor.mainPanel->getTimerInterval (MainPanel::oneShotTimer), 100);
    EXPECT_EQ (editor.getHeight(), 1133);
    EXPECT_TRUE (editor.mainPanel->holdSec.isOpen);

    editor.startTimer (PluginEditor::scaleRefreshTimer, 20);
    editor.timerCallback (PluginEditor::scaleRefreshTimer);
    EXPECT_FALSE (editor.isTimerRunning (PluginEditor::scaleRefreshTimer));
    EXPECT_EQ (scaleEditor.getTimerInterval (ScaleType1Panel::rootRefreshTimer), 100);
}

TEST (PluginEditor, ClosingWithAMenuACallOutAndTheAboutBoxOpenLeavesNothingBehind)
{
    auto menuResult = -2;
    auto callbackSawEditor = false;

    {
        EditorRig rig;
        rig.settle();
        auto& editor = *rig.editor;

        // GATE A's play-mode popup, waiting for a press elsewhere to end, and the About box.
        auto& strip = rig.panel().laneRow (0, 0).ctrlPanel;
        strip.dirSlider.mouseDown (WidgetTestSupport::mouseAt (strip.dirSlider));
        ASSERT_EQ (strip.dirWindow.getParentComponent(), &editor);
        strip.dirWindow.inputAttemptWhenModal();

        editor.openAboutBox();

        juce::PopupMenu menu;
        menu.addItem (1, "Reset Cell");
        menu.showMenuAsync (juce::PopupMenu::Options().withParentComponent (&editor)
                                                       .withTargetComponent (editor.mainPanel.get()),
                            [safe = juce::Component::SafePointer<PluginEditor> (&editor), &menuResult, &callbackSawEditor] (int result)
                            {
                                menuResult = result;
                                callbackSawEditor = safe != nullptr;
                            });

        auto content = std::make_unique<juce::Label> ("menu", "lane menu");
        content->setSize (200, 100);
        juce::CallOutBox::launchAsynchronously (std::move (content), { 100, 100, 20, 20 }, &editor);

        // Briefly: outside a foreground application the menu closes itself at its first
        // check, 50 ms after it opened, and the point is to close the editor before that.
        EXPECT_TRUE (TestSupport::pumpUntil ([&] { return editor.getNumChildComponents() >= 4; }));
    }   // the host closes the editor

    // The menu's callback comes after, and so do the one-shots of the editor that is gone.
    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return menuResult != -2; }));
    TestSupport::pumpPastEditorStartUp();
    EXPECT_EQ (menuResult, 0);
    EXPECT_FALSE (callbackSawEditor);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
}

TEST (PluginEditor, ManyEditorsOpenAndCloseBeforeTheirOneShots)
{
    PluginProcessor processor;
    const auto desktopAtStart = juce::Desktop::getInstance().getNumComponents();
    const auto treeAtStart = processor.mainTree.createCopy();

    for (int i = 0; i < 20; ++i)
    {
        // As a host opens and closes it: the processor knows it as its active editor until
        // the host tells it that the editor goes.
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
        ASSERT_EQ (processor.getActiveEditor(), editor.get());
        TestSupport::pumpMessages (i % 4 == 0 ? 60 : 0);
        processor.editorBeingDeleted (editor.get());
    }

    TestSupport::pumpPastEditorStartUp();

    // Nothing of the editors is left: no editor known to the processor, no window, no modal
    // component; the one-shots that came after them changed nothing of the state but the keys
    // the first editor made at their defaults.
    EXPECT_EQ (processor.getActiveEditor(), nullptr);
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), desktopAtStart);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);

    for (int i = 0; i < treeAtStart.getNumProperties(); ++i)
    {
        const auto key = treeAtStart.getPropertyName (i);
        EXPECT_TRUE (processor.mainTree[key].equalsWithSameType (treeAtStart[key])) << key.toString();
    }

    EXPECT_TRUE (processor.mainTree.getChildWithName (ZoStateKeys::snapMainType)
                     .isEquivalentTo (treeAtStart.getChildWithName (ZoStateKeys::snapMainType)));
    EXPECT_EQ (processor.globalData.currentPattern.load(), 0);
    EXPECT_EQ (processor.patternShownInMainTree(), 0);
}

TEST (PluginEditor, AnIdleEditorRepaintsNothing)
{
    EditorRig rig;
    rig.settle();
    TestSupport::pumpPastEditorStartUp();

    // Repaints travel up only through visible components: the editor is made visible (it
    // needs no window for that), and a repaint of a child must reach the counter.
    auto& editor = *rig.editor;
    editor.setVisible (true);
    auto* counter = new EditorTestSupport::RepaintCounter();
    editor.setCachedComponentImage (counter);   // the editor owns it
    editor.mainPanel->tooltipPanel.repaint();
    ASSERT_GT (counter->repaints, 0);
    counter->repaints = 0;

    for (int i = 0; i < 3; ++i)
        editor.timerCallback (PluginEditor::undoPollTimer);

    for (int i = 0; i < 8; ++i)
        editor.mainPanel->tooltipPanel.tooltip.timerCallback();

    TestSupport::pumpPastOneShots (400);
    EXPECT_EQ (counter->repaints, 0);
    editor.setCachedComponentImage (nullptr);
}
