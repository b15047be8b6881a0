/*
 * Builds the header's row of seven buttons. A table of settings styles all of them in one loop,
 * and their clicks go to the `PluginEditor` found up the parent chain. A one-shot timer after
 * construction ties the name button to the processor's preset name. `setMainTree` binds the lock
 * toggle to "A_x"; each click of it arms a timer, and when that timer fires with the toggle off,
 * the per-step keys are set to 0. `resized` cuts fixed widths from the left.
 */
#include "editor/MenuPanel.h"

#include "editor/PluginEditor.h"
#include "plugin/PluginProcessor.h"
#include "plugin/ZoBookkeeping.h"
#include "style/ZoStyleRules.h"

namespace
{
    // Shown while the processor's preset name is empty.
    const juce::String defaultName { "Preset Sequence" };

    // The button styles' drawing keys.
    const juce::Identifier svgKey ("svg");
    const juce::Identifier cornerKey ("cornerfactor");
    const juce::Identifier fontSizeKey ("fontsize");
    const juce::Identifier fontFaceKey ("fontface");

    // How every button of the bar starts: an icon at rest on a dark band that the hover fade
    // lightens.
    void styleCommon (MenuPanel& bar, AniButton& button)
    {
        bar.addAndMakeVisible (button);

        auto& properties = button.getProperties();
        // The common default; the settings loop replaces it for every button whose `svg` entry is
        // not -1.
        properties.set (svgKey, 1.0);
        properties.set (cornerKey, 3.0);
        properties.set (fontSizeKey, 0.63);
        properties.set (fontFaceKey, "Regular");

        ZoStyle::setColour (button, juce::TextButton::buttonOnColourId, juce::Colour (0x00d0d0d0));
        ZoStyle::setColour (button, juce::TextButton::buttonColourId, juce::Colour (0xff0d0d0d));
        ZoStyle::setColour (button, juce::TextButton::textColourOffId, juce::Colour (0xff808080));
        ZoStyle::setColour (button, juce::TextButton::textColourOnId, juce::Colour (0xff282828));

        button.baseOnColour = juce::Colour (0xffd0d0d0);
        button.baseColour = juce::Colour (0xff0d0d0d);
        button.fadeOnGain = 0.0f;
        button.fadeGain = 0.09f;
    }

    // Null while the panel is not yet inside an editor; every caller checks for it.
    PluginEditor* editorAbove (juce::Component& c)
    {
        return c.findParentComponentOfClass<PluginEditor>();
    }
}

MenuPanel::MenuPanel()
{
    struct Setting
    {
        AniButton& button;
        const char* text;
        juce::LookAndFeel& style;
        int svg;                   // -1: left at 1.0
        const char* tooltip;
        // Flat sides where buttons touch: the arrows, the name and the menu form one joined group,
        // while undo, redo and lock stand apart.
        int connectedEdges;
    };

    const Setting settings[] = {
        { prevButton, "<", presetButtonStyle.get(), 1, "Previous preset.", juce::Button::ConnectedOnRight },
        { nextButton, ">", presetButtonStyle.get(), 1, "Next preset.", juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight },
        { presetNameButton, "Preset Sequence", presetButtonStyle.get(), 0, "Select preset.",
          juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight },
        { menuButton, "menu", presetButtonStyle.get(), 1, "Open preset menu.", juce::Button::ConnectedOnLeft },
        { undoButton, "undo", presetButtonStyle.get(), -1, "Undo", 0 },
        { redoButton, "redo", presetButtonStyle.get(), -1, "Redo", 0 },
        { lockButton, "lock", lockButtonStyle.get(), -1,
          "Enable Step Locks. A locked step won't be affected by Random or Reset.", 0 },
    };

    for (const auto& s : settings)
    {
        // Runs first, so the per-button `svg` value set below overrides the common 1.0.
        styleCommon (*this, s.button);
        s.button.setButtonText (s.text);
        s.button.setLookAndFeel (&s.style);

        if (s.svg >= 0)
            s.button.getProperties().set (svgKey, s.svg);

        s.button.setTooltip (s.tooltip);
        s.button.setConnectedEdges (s.connectedEdges);
    }

    undoButton.setEnabled (false);
    redoButton.setEnabled (false);

    // The only toggle in the bar; it gets its own off and on text colours in place of the common
    // ones.
    lockButton.setClickingTogglesState (true);
    ZoStyle::setColour (lockButton, juce::TextButton::textColourOffId, juce::Colour (0xff282828));
    ZoStyle::setColour (lockButton, juce::TextButton::textColourOnId, juce::Colour (0xffb0b0b0));

    // `presetArrow` takes 0 for the previous preset and 1 for the next.
    prevButton.onClick = [this] { if (auto* e = editorAbove (*this)) e->presetArrow (0); };
    nextButton.onClick = [this] { if (auto* e = editorAbove (*this)) e->presetArrow (1); };
    presetNameButton.onClick = [this] { if (auto* e = editorAbove (*this)) e->openPresetMenu (&presetNameButton); };
    menuButton.onClick = [this] { if (auto* e = editorAbove (*this)) e->openGlobalMenu (&menuButton); };
    undoButton.onClick = [this] { undoOrRedo (false); };
    redoButton.onClick = [this] { undoOrRedo (true); };

    // Delayed because a component under construction has no parent yet, so `editorAbove` would
    // find nothing. The `SafePointer` skips the call if the panel is gone before it runs.
    juce::Timer::callAfterDelay (nameFollowDelayMs, [safe = juce::Component::SafePointer<MenuPanel> (this)]
    {
        if (safe != nullptr)
            safe->followPresetName();
    });
}

MenuPanel::~MenuPanel()
{
    stopTimer (stepLockOffTimer);
    presetName.removeListener (this);

    // Detaches each style from its button while both still exist; the styles are released only
    // after the buttons.
    for (auto* b : { &prevButton, &nextButton, &presetNameButton, &menuButton, &undoButton, &redoButton, &lockButton })
        b->setLookAndFeel (nullptr);
}

void MenuPanel::followPresetName()
{
    auto* editor = editorAbove (*this);

    // The one-shot runs once, so without an editor at that moment the name never follows the
    // processor.
    if (editor == nullptr)
        return;

    presetName.referTo (editor->pluginProcessor->presetName);
    presetName.addListener (this);
    updatePresetName();
    ZoStyle::setColour (lockButton, juce::TextButton::buttonColourId, juce::Colour (0xff0d0d0d));
}

void MenuPanel::updatePresetName()
{
    auto name = presetName.toString();

    if (name.isEmpty())
        name = defaultName;

    // A repeated notification carrying the same name neither resets the text nor repaints.
    if (presetNameButton.getButtonText() != name)
    {
        presetNameButton.setButtonText (name);
        presetNameButton.repaint();
    }
}

void MenuPanel::valueChanged (juce::Value&)
{
    updatePresetName();
}

void MenuPanel::undoOrRedo (bool redo)
{
    auto* editor = editorAbove (*this);

    if (editor == nullptr)
        return;

    auto& undo = *editor->undoManager;

    // The processor is asked only when the manager has a step to take. The undo poll is restarted
    // either way, so a click that found nothing still refreshes the buttons.
    if (redo ? undo.canRedo() : undo.canUndo())
    {
        editor->pluginProcessor->undoOrRedo (redo);
        editor->startTimer (PluginEditor::scaleRefreshTimer, PluginEditor::clickedUndoPollIntervalMs);
    }

    editor->startTimer (PluginEditor::undoPollTimer, PluginEditor::clickedUndoPollIntervalMs);
}

//==============================================================================
void MenuPanel::resized()
{
    auto area = getLocalBounds();
    const auto h = area.getHeight();

    // Zero-size gaps pass null; each part keeps the full height. Once the area runs out,
    // `removeFromLeft` returns only what is left.
    auto cut = [&area, h] (juce::Component* c, int width)
    {
        const auto part = area.removeFromLeft (width);

        if (c != nullptr)
            c->setBounds (part.withHeight (h));
    };

    cut (&prevButton, arrowWidth);
    cut (&nextButton, arrowWidth);
    cut (nullptr, nameGap);
    cut (&presetNameButton, nameWidth);
    cut (nullptr, nameGap);
    cut (&menuButton, iconWidth);
    cut (nullptr, menuGap);
    cut (&undoButton, iconWidth);
    cut (nullptr, redoGap);
    cut (&redoButton, iconWidth);
    cut (nullptr, lockGap);
    cut (&lockButton, iconWidth);
}

//==============================================================================
void MenuPanel::setMainTree (juce::ValueTree tree)
{
    mainTree = tree;

    if (! tree.isValid())
        return;

    // Created without undo, so the toggle below always binds to an existing property.
    if (! tree.hasProperty ("A_x"))
    {
        const ZoBookkeeping binding;   // made at its default, as a binding makes its key
        tree.setProperty ("A_x", 0, nullptr);
    }

    // With a null undo manager, each toggle change writes "A_x" straight to the tree, outside any
    // undo step.
    lockButton.getToggleStateValue().referTo (tree.getPropertyAsValue ("A_x", nullptr, false));
    // Each click restarts the 100 ms wait, so several quick clicks lead to a single `stepLockOff`.
    lockButton.onClick = [this] { startTimer (stepLockOffTimer, stepLockOffDelayMs); };
}

void MenuPanel::timerCallback (int timerId)
{
    if (timerId != stepLockOffTimer)
        return;

    // Stopped first so the timer acts once per arming.
    stopTimer (stepLockOffTimer);
    stepLockOff();
}

void MenuPanel::stepLockOff()
{
    // The toggle is read when the timer fires, not at the click: a click that turns it on and a
    // second that turns it off within 100 ms still end in clearing.
    if (lockButton.getToggleState() || ! mainTree.isValid())
        return;

    // Builds keys such as "C_d7" from prefix 'C' and step 7, each set to 0 without undo.
    for (char prefix = 'B'; prefix <= 'O'; ++prefix)
        for (int step = 0; step < 16; ++step)
            mainTree.setProperty (juce::String::charToString (prefix) + "_d" + juce::String (step), 0, nullptr);
}
