/*
 * Builds the pattern block's controls, places them at fixed panel coordinates and runs the export
 * of the current pattern as a MIDI file. The constructor styles each control and binds both
 * selector views to the main tree. A delayed callback rewrites the MIDI toggle's key range once
 * the panel sits inside an editor. generate() disables the drag tile, asks the processor's file
 * generator for 2^n bars and starts a poll timer. timerCallback() waits for the model's busy flag
 * to clear, then, after a short extra delay, enables the tile only if the export-ready flag is
 * set.
 */
#include "panels/PatternPanel.h"

#include "editor/PluginEditor.h"
#include "plugin/PluginProcessor.h"
#include "resources/ZoCaptionData.h"
#include "style/ZoStyleRules.h"

#include <cmath>

namespace
{
    // The panel's children, in panel units; the drag tile sits right of the export length.
    const juce::Rectangle<int> gridBounds        { 27, 29, 317, 65 };
    // Both selector views take nearly the same area, and showViewForMidiSelect shows one of them
    // and hides the other.
    const juce::Rectangle<int> keysBounds        { 42, 28, 286, 68 };
    const juce::Rectangle<int> midiSelectBounds  { 17, 116, 82, 24 };
    const juce::Rectangle<int> retrigBounds      { 103, 116, 66, 24 };
    const juce::Rectangle<int> barSizeBounds     { 238, 116, 80, 24 };
    const juce::Rectangle<int> generateBounds    { 242, 116, 20, 24 };
    const juce::Rectangle<float> captionBox      { 16.0f, 7.0f, 48.0f, 10.0f };
    // The tile's left edge is 238 + 80 + 1 = 319, so it spans 319 to 355 on the bar-size row.
    constexpr int tileWidth = 36, tileHeight = 24;

    const juce::Colour panelColour { 0xff1a1b1e };
    const juce::Colour captionColour { 0x99cccccc };
    const juce::Colour accent { 0xff737fbc };
    const juce::Colour controlColour { 0xff27282c };

    constexpr int patternKeyBase = 24;      // MIDI keys 24 to 35 choose patterns 1 to 12
    constexpr int captionRefreshMs = 500;
    // The slider runs 0 to 7, and each value n stands for 1 << n bars: 0 gives 1 and 7 gives 128.
    constexpr int maxBarSizeValue = 7;

    // The two toggles' colours and hover fade.
    void colourToggle (AniButton& button)
    {
        button.setFadingColours (accent, controlColour, juce::Colour (0x99ffffff), juce::Colour (0xff1a1b1e), 0.19f, 0.065f);
    }
}

PatternPanel::PatternPanel (juce::ValueTree tree, juce::UndoManager& undo, GlobalData& model)
    : mainTree (tree),
      globalData (model)
{
    // Children are stacked in the order they are added, so the background and the caption go first
    // to stay behind the controls.
    addAndMakeVisible (backgroundPath);
    backgroundPath.setFill (panelColour);
    addAndMakeVisible (captionPath);
    captionPath.setFill (captionColour);

    // Only a finished render enables the tile.
    addAndMakeVisible (midiFileItem);
    midiFileItem.setEnabled (false);

    addAndMakeVisible (patternGrid);
    // Each view binds its own hidden slider to the same "Y_a", so a switch made in one view also
    // shows in the other.
    patternGrid.bind (mainTree, undo);
    addAndMakeVisible (patternKeys);
    patternKeys.bind (mainTree, undo);

    styleButton (midiSelectButton);
    midiSelectButton.setLookAndFeel (&midiKeyStyle.get());
    // This first text uses whatever octave numbering the note table has now; the delayed callback
    // below refreshes it.
    midiSelectButton.setButtonText (patternKeyRange());
    colourToggle (midiSelectButton);
    midiSelectButton.setTooltip ("Select patterns via Midi when enabled.");
    // styleButton made this a toggle, so the state read in showViewForMidiSelect is already the
    // new one when onClick runs.
    midiSelectButton.onClick = [this] { showViewForMidiSelect(); };

    styleButton (retrigButton);
    // styleButton installed midiKeyStyle; this line replaces it with the toggle style.
    retrigButton.setLookAndFeel (&toggleStyle.get());
    retrigButton.setButtonText ("Retrig");
    colourToggle (retrigButton);
    retrigButton.setTooltip ("Retrigger: the playing pattern's Midi key restarts the pattern when enabled.");

    addAndMakeVisible (barSizeSlider);
    barSizeSlider.setName ("Bar Size");
    barSizeSlider.setLookAndFeel (&barBoxStyle.get());
    barSizeSlider.setTooltip ("Set the export length.");
    barSizeSlider.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    barSizeSlider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    barSizeSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    // Listeners hear of the bar size only on mouse release, not at every step of a drag.
    barSizeSlider.setChangeNotificationOnlyOnRelease (true);
    ZoStyle::setColour (barSizeSlider, juce::Slider::textBoxTextColourId, juce::Colour (0xb2ffffff));
    ZoStyle::setColour (barSizeSlider, juce::Slider::backgroundColourId, controlColour);
    barSizeSlider.baseColour = controlColour;
    barSizeSlider.fadeGain = 0.06f;
    barSizeSlider.setRange (0.0, (double) maxBarSizeValue, 1.0);
    barSizeSlider.textFromValueFunction = [] (double v) { return barSizeText (v); };

    styleButton (generateButton);
    // This undoes the toggling set by styleButton, so Generate acts as a plain push button.
    generateButton.setClickingTogglesState (false);
    generateButton.setLookAndFeel (&generateStyle.get());
    ZoStyle::setColour (generateButton, juce::TextButton::buttonOnColourId, juce::Colour (0xb2ffffff));
    ZoStyle::setColour (generateButton, juce::TextButton::buttonColourId, juce::Colour (0xb2ffffff));
    generateButton.baseOnColour = juce::Colour (0xb2ffffff);
    generateButton.baseColour = juce::Colour (0xb2ffffff);
    generateButton.fadeOnGain = 0.7f;
    generateButton.fadeGain = 0.7f;
    generateButton.setTooltip ("Generate the sequence as a Midi file according to the export length.");
    generateButton.onClick = [this] { generate(); };

    // The host's octave numbering is known for sure only inside an editor.
    const juce::Component::SafePointer<PatternPanel> safe (this);

    // The panel may be deleted within these 500 ms; the SafePointer then reads null and the
    // callback does nothing.
    juce::Timer::callAfterDelay (captionRefreshMs, [safe]
    {
        if (safe != nullptr && safe->findParentComponentOfClass<PluginEditor>() != nullptr)
            safe->midiSelectButton.setButtonText (safe->patternKeyRange());
    });
}

PatternPanel::~PatternPanel()
{
    // Both timers are stopped first, so that no callback reaches the panel while its members are
    // being destroyed.
    for (auto id : { exportPollTimer, exportEnableTimer })
        stopTimer (id);

    // The attachment is dropped while the Retrig button it drives still exists.
    retrigAttachment.reset();

    // The shared styles are detached so that no control is left pointing at a style that its
    // SharedResourcePointer may free.
    for (auto* button : { &midiSelectButton, &generateButton, &retrigButton })
        button->setLookAndFeel (nullptr);

    barSizeSlider.setLookAndFeel (nullptr);
}

void PatternPanel::styleButton (AniButton& button)
{
    // Both fills use the theme's third colour, and the on-text uses the same colour made 5%
    // darker.
    const auto background = theme->colours[2];

    addAndMakeVisible (button);
    button.setLookAndFeel (&midiKeyStyle.get());
    button.setClickingTogglesState (true);
    ZoStyle::setColour (button, juce::TextButton::buttonOnColourId, background);
    ZoStyle::setColour (button, juce::TextButton::buttonColourId, background);
    ZoStyle::setColour (button, juce::TextButton::textColourOnId, background.darker (0.05f));
    ZoStyle::setColour (button, juce::TextButton::textColourOffId, juce::Colour (0xff353535));
}

juce::String PatternPanel::patternKeyRange() const
{
    // Joins the names of MIDI keys 24 and 35 with "~". This needs a note-name table of at least 36
    // entries.
    return noteNames->noteNames[(size_t) patternKeyBase] + "~" + noteNames->noteNames[(size_t) patternKeyBase + 11];
}

juce::String PatternPanel::barSizeText (double value)
{
    // Values are floored and clamped before shifting: 3.0 gives "8", -1 clamps to 0 and gives "1",
    // and 9 clamps to 7 and gives "128".
    const auto exponent = juce::jlimit (0, maxBarSizeValue, (int) std::floor (value));
    return juce::String (1 << exponent);
}

void PatternPanel::showViewForMidiSelect()
{
    const auto keyboard = midiSelectButton.getToggleState();
    patternGrid.setVisible (! keyboard);
    patternKeys.setVisible (keyboard);
}

//==============================================================================
void PatternPanel::resized()
{
    juce::Path background;
    background.addRoundedRectangle (0.0f, 0.0f, (float) getWidth(), (float) getHeight(), 2.0f, 2.0f,
                                    true, true, true, true);
    backgroundPath.setPath (background);

    // The word's outline is read from its text once.
    static const auto storedCaption = []
    {
        juce::Path read;
        read.restoreFromString (ZoCaptionData::patternCaption);
        return read;
    }();

    auto caption = storedCaption;

    // Only the copy is fitted into captionBox, so the stored outline stays unchanged for the next
    // layout.
    ZoStyle::fitIntoBox (caption, captionBox);
    captionPath.setPath (caption);

    patternGrid.setBounds (gridBounds);
    patternKeys.setBounds (keysBounds);
    midiSelectButton.setBounds (midiSelectBounds);
    retrigButton.setBounds (retrigBounds);
    barSizeSlider.setBounds (barSizeBounds);
    generateButton.setBounds (generateBounds);
    midiFileItem.setBounds (barSizeBounds.getRight() + 1, barSizeBounds.getY(), tileWidth, tileHeight);
}

//==============================================================================
void PatternPanel::generate()
{
    // The tile is disabled first, so the result of an earlier render cannot be dragged while a new
    // one is requested.
    midiFileItem.setEnabled (false);

    // Without an editor parent no render is requested, but the poll still starts and the tile
    // follows the model's current flags.
    if (auto* editor = findParentComponentOfClass<PluginEditor>())
    {
        if (editor->pluginProcessor == nullptr)
            return;

        auto& processor = *editor->pluginProcessor;

        // Never prepared by a host: no sample rate or block size to render with.
        if (! processor.isPrepared())
            return;

        // A slider value of 4 asks for 1 << 4 = 16 bars.
        const auto exponent = juce::jlimit (0, maxBarSizeValue, (int) barSizeSlider.getValue());
        processor.midiFileGenerator.generate (1 << exponent);
    }

    startTimer (exportPollTimer, exportPollMs);
}

void PatternPanel::timerCallback (int timerId)
{
    switch (timerId)
    {
        case exportPollTimer:
            // Polls every 300 ms until the busy flag clears. It then hands over to a single enable
            // step 100 ms later.
            if (! globalData.midiExportBusy.load())
            {
                stopTimer (exportPollTimer);
                startTimer (exportEnableTimer, exportEnableMs);
            }
            break;

        case exportEnableTimer:
            stopTimer (exportEnableTimer);
            // The tile is enabled only when the ready flag is set, so a render that did not finish
            // leaves it disabled.
            midiFileItem.setEnabled (globalData.midiExportReady.load());
            break;

        default:
            break;
    }
}
