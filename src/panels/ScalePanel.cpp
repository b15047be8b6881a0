/*
 * Builds the scale editor's controls and places them at fixed panel coordinates. Clicks and
 * changes on its controls start short MultiTimer delays, and the timer callbacks run the scale
 * updates. The constructor first finds or creates the "scaletree" child of the main tree. It then
 * styles the labels, the twelve note buttons, the other buttons and the two combo boxes, and
 * attaches root shift, root and before/after to main-tree properties through the undo manager.
 * resized() rebuilds the seven white and five black key rectangles in keyRects before refreshing
 * the drawing. ScalePanel draws a rounded background behind one ScaleType1Panel that fills it.
 */
#include "panels/ScalePanel.h"

#include "editor/PluginEditor.h"
#include "engine/ZoStateKeys.h"
#include "panels/MenuComboStyle.h"
#include "panels/UserScaleFiles.h"
#include "style/ZoStyleRules.h"
#include "widgets/ZoParamAttacher2.h"

// Construction, layout and timers of the scale editor. Its scale logic, its files and its
// menus have source files of their own (ScalePanelSwitches, ScalePanelFiles, ScalePanelMenus).

namespace
{
    // The label and button styles' drawing keys.
    const juce::Identifier sizeKey ("size");
    const juce::Identifier fontKey ("font");
    const juce::Identifier fontSizeKey ("fontsize");

    // The caption SCALE as outlines (set in the embedded font), 0.432 to 35.1 wide and 1.732
    // to 10.444 high in its own units: S, C, A with its counter, L and E.
    const char* const scaleCaptionPath =
        "m 5.423 8.184 q 5.423 7.602 5.033 7.253 4.643 6.903 3.396 6.534 2.148 6.164 1.423 5.59 0.698 "
        "5.016 0.698 4.038 0.698 3.048 1.481 2.39 2.263 1.732 3.557 1.732 4.979 1.732 5.75 2.518 "
        "6.521 3.304 6.521 4.294 l 5.412 4.294 q 5.412 3.584 4.955 3.118 4.499 2.652 3.557 2.652 "
        "2.668 2.652 2.24 3.045 1.813 3.438 1.813 4.026 1.813 4.556 2.266 4.909 2.72 5.261 3.742 "
        "5.552 5.204 5.966 5.874 6.574 6.544 7.183 6.544 8.173 6.544 9.209 5.741 9.827 4.938 10.444 "
        "3.609 10.444 2.835 10.444 2.104 10.153 1.374 9.862 0.903 9.288 0.432 8.714 0.432 7.87 l "
        "1.541 7.87 q 1.541 8.738 2.171 9.134 2.801 9.53 3.609 9.53 4.482 9.53 4.953 9.166 5.423 "
        "8.802 5.423 8.184 z m 13.043 7.631 l 14.152 7.631 q 14.025 8.837 13.251 9.64 12.477 10.444 "
        "10.964 10.444 9.496 10.444 8.598 9.387 7.7 8.33 7.682 6.577 l 7.682 5.669 q 7.682 3.887 "
        "8.592 2.809 9.502 1.732 11.062 1.732 12.489 1.732 13.257 2.524 14.025 3.316 14.152 4.568 l "
        "13.043 4.568 q 12.916 3.683 12.477 3.168 12.038 2.652 11.062 2.652 9.947 2.652 9.369 3.479 "
        "8.791 4.306 8.791 5.657 l 8.791 6.513 q 8.791 7.765 9.317 8.647 9.843 9.53 10.964 9.53 "
        "12.027 9.53 12.463 9.029 12.899 8.528 13.043 7.631 z m 14.857 10.328 l 18.064 1.848 19.04 "
        "1.848 22.258 10.328 21.114 10.328 20.311 8.109 16.793 8.109 15.995 10.328 z m 17.128 7.189 l "
        "19.981 7.189 18.555 3.234 z m 28.485 9.413 l 28.485 10.328 23.384 10.328 23.384 1.848 24.499 "
        "1.848 24.499 9.413 z m 29.756 10.328 l 29.756 1.848 35.042 1.848 35.042 2.769 30.871 2.769 "
        "30.871 5.494 34.511 5.494 34.511 6.408 30.871 6.408 30.871 9.413 35.1 9.413 35.1 10.328 z";

    // Box into which the SCALE outline is fitted on each layout.
    const juce::Rectangle<float> captionBox { 16.0f, 7.0f, 36.0f, 10.0f };

    // The widgets placed by the layout, in the panel's units.
    const juce::Rectangle<int> editButtonBounds { 327, 5, 20, 20 };
    const juce::Rectangle<int> menuButtonBounds { 351, 5, 20, 20 };
    const juce::Rectangle<int> scaleLockBounds { 16, 116, 86, 24 };
    const juce::Rectangle<int> rootComboBounds { 151, 116, 56, 24 };
    const juce::Rectangle<int> presetButtonBounds { 208, 116, 154, 24 };

    // The keyboard: white keys from x 46 every 42 units at y 62; each black key at y 28 with
    // its left edge this far right of the centre of the white key below its left half.
    constexpr int whiteKeyX = 46, whiteKeyStep = 42, whiteKeyY = 62, blackKeyY = 28;
    // White keys 2 and 6 have no black key, as in one piano octave. For example, the black key
    // after white key 3 starts 4 units right of that key's centre.
    constexpr std::array<std::pair<int, int>, 5> blackKeyOffsets { { { 0, 5 }, { 1, 5 }, { 3, 4 }, { 4, 4 }, { 5, 4 } } };

    // Index p is the pitch class shown on note button p and on root combo item p + 1.
    const char* const noteNames[12] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

    const juce::Colour accent { 0xff737fbc };

    // Sets the off, on, text-off and text-on colours of a button, in that order.
    void setButtonColours (juce::TextButton& b, juce::Colour off, juce::Colour on, juce::Colour textOff, juce::Colour textOn)
    {
        ZoStyle::setColour (b, juce::TextButton::buttonColourId, off);
        ZoStyle::setColour (b, juce::TextButton::buttonOnColourId, on);
        ZoStyle::setColour (b, juce::TextButton::textColourOffId, textOff);
        ZoStyle::setColour (b, juce::TextButton::textColourOnId, textOn);
    }

    // Sets the colours and gains an AniButton fades between, for the off and on states.
    void setFade (AniButton& b, juce::Colour base, juce::Colour baseOn, float gain, float onGain)
    {
        b.baseColour = base;
        b.baseOnColour = baseOn;
        b.fadeGain = gain;
        b.fadeOnGain = onGain;
    }

    // The "scaletree" child of a main tree; a main tree without one gets one, with all twelve
    // switches on, appended as its last child. Neither step enters the undo history.
    juce::ValueTree scaleTreeOf (juce::ValueTree mainTree)
    {
        auto tree = mainTree.getChildWithName (ZoStateKeys::scaleTreeType);

        if (tree.isValid())
            return tree;

        tree = juce::ValueTree (ZoStateKeys::scaleTreeType);

        // Creates "Z_e1" to "Z_e7" and "Z_f1" to "Z_f5", twelve properties in all, each set to 1;
        // the third character tells the two families apart.
        for (const auto* family : { "Z_e", "Z_f" })
            for (int m = 1; m <= (family[2] == 'e' ? 7 : 5); ++m)
                tree.setProperty (juce::String (family) + juce::String (m), 1, nullptr);

        // For an invalid main tree the new tree is returned detached, and it is rebuilt on the
        // next call.
        if (mainTree.isValid())
            mainTree.appendChild (tree, nullptr);

        return tree;
    }
}

ScaleType1Panel::ScaleType1Panel (GlobalData& model, juce::ValueTree mainTree, juce::UndoManager& undo)
    : scaleExtension (UserScaleFiles::extension),
      scaleWildcard (UserScaleFiles::wildcard),
      globalData (model),
      undoManager (undo)
{
    menuBoxStyle.setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0x0040434a));

    // Slot s holds the state key of switch s, for s from 0 to 11.
    for (int s = 0; s < 12; ++s)
        switchIds[(size_t) s] = ZoStateKeys::scaleSwitchId (s);

    scaleTree = scaleTreeOf (mainTree);
    // Must be set before any button is styled, because styleCommonButton uses captionColour.
    captionColour = theme->colours[2];

    for (auto* label : { &scaleLabel, &transposeLabel })
    {
        addAndMakeVisible (label);
        label->setLookAndFeel (&labelStyle.get());
        // Only the transpose label gets a size of 13. Both labels use the "Regular" font.
        label->setText (label == &scaleLabel ? "SCALE" : "Transpose", juce::dontSendNotification);
        label->setJustificationType (juce::Justification::centred);
        ZoStyle::setColour (*label, juce::Label::backgroundColourId, captionColour);
        ZoStyle::setColour (*label, juce::Label::textColourId, juce::Colour (0x99cccccc));
        ZoStyle::setColour (*label, juce::Label::backgroundWhenEditingColourId, juce::Colour (0xff000000));

        if (label == &transposeLabel)
            label->getProperties().set (sizeKey, 13.0);

        label->getProperties().set (fontKey, "Regular");

        if (label == &scaleLabel)
        {
            // Added right after the scale label, so the outline sits above that label.
            addAndMakeVisible (scaleCaption);
            scaleCaption.setFill (juce::Colour (0x99cccccc));
        }
    }

    addAndMakeVisible (keyboardComposite);
    // Moves the drawn keyboard behind every other child, including those added before it.
    keyboardComposite.toBack();

    for (int p = 0; p < 12; ++p)
    {
        auto& b = noteButtons[(size_t) p];
        addAndMakeVisible (b);
        b.setButtonText (noteNames[p]);
        b.setLookAndFeel (&noteButtonStyle.get());
        b.setClickingTogglesState (true);
        setButtonColours (b, juce::Colour (0xff37393c), accent, juce::Colour (0xff909090), juce::Colour (0xff1a1c1f));
        setFade (b, juce::Colour (0xff37393c), accent, 0.07f, 0.2f);
        // Each click restarts the 10 ms timer, so clicks that come closer together than that lead
        // to a single update from the buttons.
        b.onClick = [this] { startTimer (noteEditTimer, 10); };
    }

    // The buttons first get the common styling, then their own.
    for (auto* b : std::initializer_list<juce::TextButton*> { &editButton, &rootShiftButton, &chromaticButton, &presetButton,
                                                              &prevScaleButton, &nextScaleButton, &menuButton })
    {
        addAndMakeVisible (b);
        // Every button first gets the common style and colours; the lines below override them for
        // some buttons.
        styleCommonButton (*b);
    }

    editButton.setButtonText ("pen");
    editButton.setTooltip ("Enter the scale edit mode.");
    editButton.setLookAndFeel (&iconMenuStyle.get());
    editButton.setClickingTogglesState (true);
    setButtonColours (editButton, juce::Colour (0xff1a1b1e), accent, juce::Colour (0x80cccccc), accent);
    setFade (editButton, juce::Colour (0xff1a1b1e), juce::Colour (0xff1a1b1e), 0.045f, 0.001f);
    editButton.onClick = [this] { editButtonClicked(); };

    rootShiftButton.setButtonText ("Root Shift");
    rootShiftButton.setTooltip ("Root SHift");
    rootShiftButton.setClickingTogglesState (true);
    // The panel is registered as a listener on the toggle state and is removed again in the
    // destructor.
    rootShiftButton.getToggleStateValue().addListener (this);
    ZoParamAttacher2::attachToButton (mainTree, undoManager, "Z_e", false, rootShiftButton);

    chromaticButton.setButtonText ("Switch To Chromatic");
    chromaticButton.setTooltip ("Switch To Chromatic");
    chromaticButton.getProperties().set (fontSizeKey, 0.58);
    // The switch to the chromatic scale runs after chromaticDelayMs, as preset 0 loaded by
    // timerCallback.
    chromaticButton.onClick = [this] { startTimer (chromaticTimer, chromaticDelayMs); };

    presetButton.setName ("Preset");
    presetButton.setButtonText ("Preset");
    presetButton.setTooltip ("Select the scale.");
    presetButton.setLookAndFeel (&presetButtonStyle.get());
    setButtonColours (presetButton, juce::Colour (0xff27282c), accent, juce::Colour (0xb2ffffff), juce::Colour (0xb2ffffff));
    setFade (presetButton, juce::Colour (0xff27282c), accent, 0.05f, 0.19f);
    presetButton.onClick = [this] { openPresetsBrowser(); };

    prevScaleButton.setButtonText ("<");
    nextScaleButton.setButtonText (">");

    for (auto* b : { &prevScaleButton, &nextScaleButton })
        b->setTooltip ("Cycle through all saved presets");

    // The previous button passes 0 and the next button passes 1 to stepScale.
    prevScaleButton.onClick = [this] { stepScale (0); };
    nextScaleButton.onClick = [this] { stepScale (1); };

    menuButton.setButtonText ("menu");
    menuButton.setTooltip ("Click to open the scale menu.");
    menuButton.setLookAndFeel (&iconMenuStyle.get());
    setButtonColours (menuButton, juce::Colour (0xff1a1b1e), accent, juce::Colour (0x80cccccc), juce::Colour (0x80cccccc));
    setFade (menuButton, juce::Colour (0xff1a1b1e), juce::Colour (0xff1a1b1e), 0.05f, 0.001f);
    menuButton.onClick = [this] { openScaleMenu(); };

    addAndMakeVisible (rootCombo);
    MenuComboStyle::apply (rootCombo, menuBoxStyle);

    // Item ids start at 1 because a JUCE ComboBox uses id 0 for "nothing selected": C is 1 and B
    // is 12.
    for (int p = 0; p < 12; ++p)
        rootCombo.addItem (noteNames[p], p + 1);

    rootCombo.setTooltip ("Select the root key.");
    ZoParamAttacher2::attachToComboBox (mainTree, undoManager, "Z_d", 1, rootCombo);
    // A root change refreshes the panel 100 ms later through rootRefreshTimer.
    rootCombo.onChange = [this] { startTimer (rootRefreshTimer, 100); };

    addAndMakeVisible (beforeAfterCombo);
    MenuComboStyle::apply (beforeAfterCombo, menuBoxStyle);
    beforeAfterCombo.addItem ("Before Scale", 1);
    beforeAfterCombo.addItem ("After Scale", 2);
    beforeAfterCombo.setTooltip ("Define if the selected scale is forced before or after transposition of the sequence.");
    ZoParamAttacher2::attachToComboBox (mainTree, undoManager, "Z_b", 1, beforeAfterCombo);

    addAndMakeVisible (scaleLockButton);
    styleCommonButton (scaleLockButton);
    scaleLockButton.setButtonText ("Scale Lock");
    scaleLockButton.setTooltip ("Lock scale. When enabled, loading a new preset won't affect the current key and scale selection.");
    // The common styling applied above is replaced here by the toggle style.
    scaleLockButton.setLookAndFeel (&toggleStyle.get());
    scaleLockButton.setClickingTogglesState (true);
    setButtonColours (scaleLockButton, juce::Colour (0xff27282c), accent, juce::Colour (0x99ffffff), juce::Colour (0xff1a1b1e));
    setFade (scaleLockButton, juce::Colour (0xff27282c), accent, 0.05f, 0.19f);

    // Menus are shown through this function object. By default it shows the menu asynchronously,
    // and JUCE calls done with the chosen item id, or 0 when the menu is dismissed.
    showMenu = [] (juce::PopupMenu menu, juce::PopupMenu::Options options, std::function<void (int)> done)
    {
        menu.showMenuAsync (options, std::move (done));
    };

    // The first look at the user's scale files, and the first refresh once the model has its
    // tables.
    juce::Timer::callAfterDelay (startupRefreshDelayMs, [safe = juce::Component::SafePointer<ScaleType1Panel> (this)]
    {
        // If the panel has been deleted within the delay, nothing runs.
        if (safe == nullptr)
            return;

        safe->updateUserScaleMap();
        safe->editButtonClicked();
        safe->updateDrawable();
        safe->scaleRecognition();
    });
}

ScaleType1Panel::~ScaleType1Panel()
{
    // Removes the keyboard drawing's children before the panel's members are destroyed.
    keyboardComposite.removeAllChildren();

    // Stops every id from rootRefreshTimer to menuHoverTimer, so all timer ids of this panel must
    // lie in that range, as timerCallback also assumes.
    for (int id = rootRefreshTimer; id <= menuHoverTimer; ++id)
        stopTimer (id);

    rootShiftButton.getToggleStateValue().removeListener (this);

    // Clears the look-and-feel of the direct children only.
    for (auto* c : getChildren())
        c->setLookAndFeel (nullptr);
}

void ScaleType1Panel::styleCommonButton (juce::TextButton& b)
{
    b.setLookAndFeel (&dirButtonStyle.get());
    // The common colours are inverted between the states: off uses captionColour with accent text,
    // and on uses accent with captionColour text.
    setButtonColours (b, captionColour, accent, accent, captionColour);
}

PluginEditor* ScaleType1Panel::findEditor() const
{
    return findParentComponentOfClass<PluginEditor>();
}

void ScaleType1Panel::enablementChanged()
{
    // Redraws when the panel is enabled or disabled.
    updateDrawable();
}

void ScaleType1Panel::resized()
{
    // The word's outline is read from its text once.
    static const auto storedCaption = []
    {
        juce::Path read;
        read.restoreFromString (scaleCaptionPath);
        return read;
    }();

    auto caption = storedCaption;
    ZoStyle::fitIntoBox (caption, captionBox);
    scaleCaption.setPath (caption);

    editButton.setBounds (editButtonBounds);
    menuButton.setBounds (menuButtonBounds);

    // Rebuilt on each layout: entries 0 to 6 are the white keys and entries 7 to 11 the black
    // keys. White key k starts at x = 46 + 42k, so k = 6 starts at 298.
    keyRects.clear();

    for (int k = 0; k < 7; ++k)
        keyRects.addWithoutMerging ({ whiteKeyX + whiteKeyStep * k, whiteKeyY, keySize, keySize });

    for (const auto& [whiteKey, offset] : blackKeyOffsets)
    {
        const auto centre = whiteKeyX + whiteKeyStep * whiteKey + keySize / 2;
        // For white key 1 the centre is 46 + 42 + keySize / 2, and the black key starts 5 units
        // further right.
        keyRects.addWithoutMerging ({ centre + offset, blackKeyY, keySize, keySize });
    }

    scaleLockButton.setBounds (scaleLockBounds);
    rootCombo.setBounds (rootComboBounds);
    presetButton.setBounds (presetButtonBounds);

    // Runs after keyRects has been rebuilt, so the drawing uses the new key rectangles.
    updateDrawable();
}

void ScaleType1Panel::timerCallback (int timerId)
{
    // Ids outside this panel's range are ignored.
    if (timerId < rootRefreshTimer || timerId > menuHoverTimer)
        return;

    // Every timer runs once, except the menu-hover poll, which stops itself only after the mouse
    // has left the button.
    if (timerId != menuHoverTimer)
        stopTimer (timerId);

    switch (timerId)
    {
        case rootRefreshTimer:
            updateRootNote();
            updateDrawable();

            if (auto* editor = findEditor(); editor != nullptr && editor->mainPanel != nullptr)
            {
                // The follow-up redraw and the transpose display update of the sequence control
                // panel happen only when the editor and its main panel exist.
                startTimer (redrawTimer, 100);
                editor->mainPanel->bottomPanel.seqCtrlPanel.updateMidiTpDisp();
            }

            scaleRecognition();
            break;

        case redrawTimer:
            updateDrawable();
            scaleRecognition();
            break;

        case noteEditTimer:
            updateVtFromButtons();
            scaleRecognition();
            break;

        case chromaticTimer:
            // The chromatic switch loads preset 0 with false as its second argument.
            loadScalePreset (0, false);
            break;

        case userRescanTimer:
            updateUserScaleMap();
            break;

        case menuHoverTimer:
            // While the mouse stays over the menu button, the poll keeps running. Once the mouse
            // leaves, the button returns to its normal look.
            if (! menuButton.isMouseOver())
            {
                menuButton.setState (juce::Button::buttonNormal);
                menuButton.repaint();
                stopTimer (menuHoverTimer);
            }
            break;

        default:
            break;
    }
}

//==============================================================================
ScalePanel::ScalePanel (GlobalData& globalData, juce::ValueTree tree, juce::UndoManager& undoManager)
    : type1Panel (globalData, tree, undoManager),
      mainTree (tree)
{
    addAndMakeVisible (background);
    background.setFill (juce::FillType (juce::Colour (0xff1a1b1e)));
    addAndMakeVisible (type1Panel);
    // Moved behind type1Panel, which was added after it.
    background.toBack();
}

ScalePanel::~ScalePanel() = default;

void ScalePanel::resized()
{
    juce::Path shape;
    shape.addRoundedRectangle (0.0f, 0.0f, (float) getWidth(), (float) getHeight(), 2.0f);
    background.setPath (shape);
    // The scale editor fills the whole panel on top of the rounded background.
    type1Panel.setBounds (getLocalBounds());
}
