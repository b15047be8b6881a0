/*
 * A sequencer control block of five boxes: clock, swing, octave and transposition value boxes, an
 * advance-mode drop-down, a MIDI-transpose toggle and a scale menu button. The constructor creates
 * and styles the children and binds transposition to the tree. setAttachment must follow to bind
 * the other controls to the processor's parameters and give them their value texts. layoutFor
 * turns a size into geometry, and resized applies it and rebuilds the box and caption shapes. The
 * scale menu writes "A_j" and "A_k" straight into the tree and refreshes the toggle's caption, and
 * advance-mode changes are passed up to the enclosing MainPanel.
 */
#include "editor/SeqCtrlPanel.h"

#include "editor/MainPanel.h"
#include "editor/PluginEditor.h"
#include "panels/MenuComboStyle.h"
#include "resources/ZoCaptionData.h"
#include "style/ZoStyleRules.h"
#include "widgets/ZoParamAttacher2.h"
#include "widgets/ZoPopupMenus.h"

#include <array>
#include <cmath>
#include <iterator>

namespace
{
    // The value boxes' style reads which parameter a box shows under this key.
    const juce::Identifier prmidKey ("prmid");

    // The boxes: two rows 76 high with a gap of 1, the first two columns 124 wide with gaps
    // of 1; the third top box and the bottom right box take the rest of the width.
    constexpr float rowHeight = 76.0f;
    constexpr float columnWidth = 124.0f;
    constexpr float boxGap = 1.0f;
    constexpr float boxCorner = 2.0f;

    // A box's caption band: at most 21 high; the caption 9 high, 8 in from the left and 6 + 2
    // down, as wide as its word needs (CLOCK, SWING, ADV.MODE, OCTAVE, TRANSPOSE).
    constexpr float captionBand = 21.0f;
    constexpr float captionHeight = 9.0f;
    const float captionWidths[5] = { 41.0f, 41.0f, 63.0f, 47.0f, 69.0f };

    // Which stored outline each box shows: CLOCK, SWING, ADV.MODE, OCTAVE, TRANSPOSE.
    const int captionOfBox[5] = { 0, 1, 3, 5, 6 };

    // The stored caption outline k, read from its text once.
    const juce::Path& storedCaption (int k)
    {
        // The static lambda runs only on the first call, and C++ makes that start-up safe across
        // threads. The array's size follows the caption table, so k must be below its count;
        // captionOfBox reaches 6, so the table needs at least 7 entries.
        static const auto outlines = []
        {
            std::array<juce::Path, std::size (ZoCaptionData::controlBlockCaptions)> read;

            for (size_t i = 0; i < read.size(); ++i)
                read[i].restoreFromString (ZoCaptionData::controlBlockCaptions[i]);

            return read;
        }();

        return outlines[(size_t) k];
    }

    // The transposition box's value area is no wider than 113 less the insets.
    constexpr float transposeBoxWidth = 113.0f;

    // The fixed places: the drop-down and the toggle 16 into the third column, the scale menu
    // button 24 from the right edge.
    constexpr int fixedInset = 16, advModeY = 37, midiTpY = 115, fixedWidth = 92, fixedHeight = 24;
    constexpr int menuButtonInset = 24, menuButtonY = 83, menuButtonSide = 20;

    const juce::Colour boxColour { 0xff1a1b1e };
    const juce::Colour captionColour { 0x99cccccc };
    const juce::Colour accent { 0xff737fbc };
    const juce::Colour controlColour { 0xff27282c };

    // The clock divisions by the value of "A_a" (14 values in 16 slots).
    const juce::String clockTexts[16] = { "1/1", "1/2", "1/3", "1/4", "1/6", "1/8", "1/12", "1/16",
                                          "1/24", "1/32", "1/48", "1/64", "1/96", "1/128", "", "" };

    constexpr int transposeLowKey = 36, transposeHighKey = 60;
    constexpr int startUpDelayMs = 500;

    // The sign comes from the number itself when negative. With zero = 2: 3 gives "+1", 2 gives
    // "0", and 1.5 gives floor(-0.5), so "-1".
    juce::String signedWhole (double value, double zero)
    {
        return (value > zero ? "+" : "") + juce::String ((int) std::floor (value - zero));
    }

    // Each edge value is rounded on its own, so x + w may land one pixel away from the rounded
    // right edge.
    juce::Rectangle<int> roundedArea (float x, float y, float w, float h)
    {
        return { juce::roundToInt (x), juce::roundToInt (y), juce::roundToInt (w), juce::roundToInt (h) };
    }

    // The value area of a box, below its caption band.
    juce::Rectangle<int> valueArea (juce::Rectangle<float> box)
    {
        // A full 124 × 76 box: band 21, so the area starts 4 in and 27 down and is 116 × 43.
        const auto band = juce::jmin (box.getHeight(), captionBand);
        return roundedArea (box.getX() + 4.0f, box.getY() + band + 6.0f, juce::jmax (box.getWidth() - 8.0f, 0.0f),
                            juce::jmax (box.getHeight() - band - 12.0f, 0.0f));
    }

    void callAdvModeChanged (juce::Component& c)
    {
        // Before the panel sits inside a MainPanel, no parent is found and nothing happens, which
        // is why the constructor defers its first call.
        if (auto* mainPanel = c.findParentComponentOfClass<MainPanel>())
            mainPanel->advModeChanged();
    }
}

//==============================================================================
SeqCtrlPanel::SeqCtrlPanel (juce::ValueTree tree, juce::UndoManager& undoManager, GlobalData& model)
    : mainTree (tree),
      globalData (model)
{
    addAndMakeVisible (boxOutlines);
    boxOutlines.setFill (boxColour);
    addAndMakeVisible (captionOutlines);
    captionOutlines.setFill (captionColour);

    // This must come before the value boxes are set up, since setUpValueBox paints with
    // panelBgColour.
    panelBgColour = theme->colours[2];

    // The last argument is the prmid that the box style reads back through prmidKey.
    setUpValueBox (swingSlider, "swing",
                   "Adjust the swing. Functions also with negative values for a reverse swing effect.", 1);
    setUpValueBox (octaveSlider, "octave",
                   "Adjust the global octave. This setting is disabled if the lane is active.", 4);
    setUpValueBox (transposeSlider, "transpose",
                   "Adjust the global transposition. This setting is disabled if the lane is active.", 5);
    setUpValueBox (clockSlider, "clock", "Adjust the speed by defining the clock division. ", 0);

    // Unlike the other three value boxes, transposition is bound here to the tree's "A_i" through
    // ZoParamAttacher2, not in setAttachment; only its text function is set there.
    ZoParamAttacher2::attachToSlider (mainTree, undoManager, "A_i", 12.0f, { 0.0, 24.0, 1.0, 1.0 }, transposeSlider);

    addAndMakeVisible (midiTpButton);
    midiTpButton.setClickingTogglesState (true);
    midiTpButton.setLookAndFeel (&midiKeyStyle.get());
    // This first caption uses the fixed keys; updateMidiTpDisp may replace it with root-based keys
    // later.
    midiTpButton.setButtonText (noteNames->noteNames[transposeLowKey] + "~" + noteNames->noteNames[transposeHighKey]);
    midiTpButton.setFadingColours (accent, controlColour, juce::Colour (0x99ffffff), boxColour, 0.2f, 0.06f);
    midiTpButton.setTooltip ("Transpose via Midi when enabled.");

    menuBoxStyle.setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0x0040434a));
    addAndMakeVisible (advModeBox);
    MenuComboStyle::apply (advModeBox, menuBoxStyle);
    // The parameter attachment selects items by position, so this order must match the order of
    // the parameter's choices.
    advModeBox.addItem ("Clock", 1);
    advModeBox.addItem ("Gate", 2);
    advModeBox.addItem ("Midi Trig", 3);
    advModeBox.setTooltip ("Advance Modes: Please refer to the manual.");

    addAndMakeVisible (scaleMenuButton);
    scaleMenuButton.setButtonText ("menu");
    scaleMenuButton.setLookAndFeel (&iconMenuStyle.get());
    ZoStyle::setColour (scaleMenuButton, juce::TextButton::textColourOnId, juce::Colour (0x80cccccc));
    ZoStyle::setColour (scaleMenuButton, juce::TextButton::textColourOffId, juce::Colour (0x80cccccc));
    ZoStyle::setColour (scaleMenuButton, juce::TextButton::buttonOnColourId, accent);
    ZoStyle::setColour (scaleMenuButton, juce::TextButton::buttonColourId, boxColour);
    scaleMenuButton.baseOnColour = boxColour;
    scaleMenuButton.baseColour = boxColour;
    scaleMenuButton.fadeOnGain = 0.001f;
    scaleMenuButton.fadeGain = 0.05f;
    scaleMenuButton.setTooltip ("Click to open the scale menu.");
    scaleMenuButton.onClick = [this] { openScaleMenu(); };

    // The caption from the tree's settings, and the advance mode once the main panel is there.
    const juce::Component::SafePointer<SeqCtrlPanel> safe (this);

    // The callback runs after the panel has had time to join its parents. The SafePointer turns
    // null if the panel is deleted first, and the callback then does nothing.
    juce::Timer::callAfterDelay (startUpDelayMs, [safe]
    {
        if (safe == nullptr)
            return;

        safe->updateMidiTpDisp();
        callAdvModeChanged (*safe);
    });

    // The box shapes go behind every other child, so the captions and controls draw over them.
    boxOutlines.toBack();
}

SeqCtrlPanel::~SeqCtrlPanel()
{
    // Attachments go first, while the sliders, button and box they are bound to still exist,
    // whatever order the members are destroyed in.
    advModeAttachment.reset();
    midiTpAttachment.reset();

    for (auto& attachment : sliderAttachments)
        attachment.reset();

    // Clearing each look-and-feel keeps the components from pointing at style objects that may be
    // destroyed before them, which JUCE asserts against.
    for (auto* slider : { &swingSlider, &octaveSlider, &transposeSlider, &clockSlider })
        slider->setLookAndFeel (nullptr);

    midiTpButton.setLookAndFeel (nullptr);
    advModeBox.setLookAndFeel (nullptr);
    scaleMenuButton.setLookAndFeel (nullptr);
}

void SeqCtrlPanel::setUpValueBox (AniSlider& slider, const juce::String& name, const juce::String& tooltip, int prmid)
{
    addAndMakeVisible (slider);
    slider.setName (name);
    slider.setLookAndFeel (&ctrlBoxStyle.get());
    slider.setTooltip (tooltip);
    slider.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    ZoStyle::setColour (slider, juce::Slider::backgroundColourId, panelBgColour);
    ZoStyle::setColour (slider, juce::Slider::textBoxTextColourId, accent);
    ZoStyle::setColour (slider, juce::Slider::textBoxBackgroundColourId, panelBgColour);
    // A transparent thumb and track leave only what the box style draws.
    ZoStyle::setColour (slider, juce::Slider::thumbColourId, juce::Colour (0x00000000));
    ZoStyle::setColour (slider, juce::Slider::trackColourId, juce::Colour (0x00000000));
    ZoStyle::setColour (slider, juce::Slider::textBoxOutlineColourId, juce::Colour (0xff707070));
    ZoStyle::setColour (slider, juce::Slider::textBoxHighlightColourId, juce::Colour (0xff909090));
    slider.baseColour = panelBgColour;
    slider.fadeGain = 0.06f;
    slider.getProperties().set (prmidKey, prmid);
}

void SeqCtrlPanel::setAttachment (juce::AudioProcessorValueTreeState& state)
{
    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;

    // Each text function turns the parameter's raw value into the text that the box shows.
    sliderAttachments[0] = std::make_unique<SliderAttachment> (state, "A_a", clockSlider);
    clockSlider.textFromValueFunction = clockText;
    sliderAttachments[1] = std::make_unique<SliderAttachment> (state, "A_b", swingSlider);
    swingSlider.textFromValueFunction = swingText;
    sliderAttachments[2] = std::make_unique<SliderAttachment> (state, "A_c", octaveSlider);
    octaveSlider.textFromValueFunction = octaveText;
    transposeSlider.textFromValueFunction = transposeText;

    midiTpAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, "A_e", midiTpButton);
    advModeAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (state, "A_d", advModeBox);

    // Every change of the selection, the user's or the host's through the attachment.
    advModeBox.onChange = [this] { callAdvModeChanged (*this); };
}

//==============================================================================
juce::String SeqCtrlPanel::clockText (double value)
{
    // jlimit keeps the index in the table: 3.0 gives "1/4", and values 14 and 15 give empty text.
    return clockTexts[juce::jlimit (0, 15, (int) value)];
}

juce::String SeqCtrlPanel::swingText (double value)
{
    // floor rounds toward minus infinity: 0.25 gives "25", -0.255 gives "-26".
    return juce::String ((int) std::floor (value * 100.0));
}

juce::String SeqCtrlPanel::octaveText (double value)
{
    return signedWhole (value, 2.0);
}

juce::String SeqCtrlPanel::transposeText (double value)
{
    // A value of 12 reads "0" and 24 reads "+12".
    return signedWhole (value, 12.0);
}

//==============================================================================
int SeqCtrlPanel::readWholeNumber (const juce::Identifier& key, int missing) const
{
    // The property is read through its text, so a stored number and a numeric string both work.
    // Text without a number gives 0, and a missing key gives `missing`, so "A_j" counts as on
    // until it is set.
    return mainTree.hasProperty (key) ? mainTree.getProperty (key).toString().getIntValue() : missing;
}

juce::String SeqCtrlPanel::midiTpCaption() const
{
    auto low = transposeLowKey;
    auto high = transposeHighKey;

    // In the "Scale Dependent" mode the keys start at the scale's root.
    if (readWholeNumber ("A_j", 1) > 0 && readWholeNumber ("A_k", 0) > 0)
    {
        // With root 5 the keys become 41~65; jlimit keeps both within 0–127 so they index
        // noteNames.
        const auto root = globalData.scaleRoot.load();
        low = juce::jlimit (0, 127, root + transposeLowKey);
        high = juce::jlimit (0, 127, root + transposeHighKey);
    }

    return noteNames->noteNames[(size_t) low] + "~" + noteNames->noteNames[(size_t) high];
}

void SeqCtrlPanel::updateMidiTpDisp()
{
    // Without a PluginEditor above the panel, the caption is left as it is.
    if (findParentComponentOfClass<PluginEditor>() == nullptr)
        return;

    const auto caption = midiTpCaption();

    // Setting the text only when it differs avoids a repaint on every call.
    if (caption != midiTpButton.getButtonText())
        midiTpButton.setButtonText (caption);
}

void SeqCtrlPanel::openScaleMenu()
{
    auto* editor = findParentComponentOfClass<PluginEditor>();

    // A missing or zero-sized editor means no menu is shown.
    if (editor == nullptr || editor->getWidth() <= 0 || editor->getHeight() <= 0)
        return;

    const auto quantizeOn = readWholeNumber ("A_j", 1) > 0;
    const auto mode = readWholeNumber ("A_k", 0);

    juce::PopupMenu menu;
    menu.addItem (scaleQuantizeItem, "Scale Quantize", true, quantizeOn);
    menu.addSeparator();
    menu.addSectionHeader ("MODES");
    // Both mode items are disabled while quantize is off; their ticks come from the tree at the
    // moment the menu opens.
    menu.addItem (classicItem, "Classic", quantizeOn, mode <= 0);
    menu.addItem (scaleDependentItem, "Scale Dependent", quantizeOn, mode > 0);

    const auto options = juce::PopupMenu::Options()
                             .withMinimumWidth (180)
                             .withStandardItemHeight (40)
                             .withMaximumNumColumns (16)
                             .withTargetComponent (&scaleMenuButton);

    // The menu closes later, so the callback checks that the panel still exists. quantizeOn is
    // captured as it was at opening, and the toggle flips that value.
    const juce::Component::SafePointer<SeqCtrlPanel> safe (this);

    ZoPopupMenus::show (menu, options, [safe, quantizeOn] (int result)
    {
        if (safe != nullptr)
            safe->scaleMenuChosen (result, quantizeOn);
    });

    // The button is reset to its normal state right after the menu is launched.
    scaleMenuButton.setState (juce::Button::buttonNormal);
}

void SeqCtrlPanel::scaleMenuChosen (int result, bool quantizeWasOn)
{
    // A result of 0 or less means the menu was dismissed without a choice.
    if (result <= 0)
        return;

    // Straight into the tree, without undo; listeners hear only of a changed value.
    if (result == scaleQuantizeItem)
        mainTree.setProperty ("A_j", quantizeWasOn ? 0 : 1, nullptr);
    else if (result == classicItem)
        mainTree.setProperty ("A_k", 0.0, nullptr);
    else if (result == scaleDependentItem)
        mainTree.setProperty ("A_k", 1.0, nullptr);

    // The caption depends on both "A_j" and "A_k", so it is recomputed after any of the three
    // choices.
    updateMidiTpDisp();
}

//==============================================================================
SeqCtrlPanel::Layout SeqCtrlPanel::layoutFor (int width, int height)
{
    // Negative sizes act as zero, so every box width and height below stays at or above 0.
    const auto W = (float) juce::jmax (width, 0);
    const auto H = (float) juce::jmax (height, 0);

    Layout l;

    // Top row: each take is clamped to what is left.
    const auto r1 = juce::jmin (H, rowHeight);
    // Each column takes what it can of what is left. W = 400: b1 124, x2 125, b2 124, x3 250,
    // third box 150 wide. W = 200: b2 75, x3 200, third box 0 wide. W = 100: b1 100 and every
    // later column 0.
    const auto b1 = juce::jmin (W, columnWidth);
    const auto x2 = b1 + juce::jmin (W - b1, boxGap);
    const auto b2 = juce::jmin (W - x2, columnWidth);
    const auto x3 = x2 + b2 + juce::jmin (W - x2 - b2, boxGap);

    // Second row.
    const auto y2 = r1 + juce::jmin (H - r1, boxGap);
    // H = 100: r1 76, y2 77, r2 23; the full two rows need 153.
    const auto r2 = juce::jmin (H - y2, rowHeight);

    // The bottom right box starts at x2, so it spans the second and third columns.
    l.boxes = { { { 0.0f, 0.0f, b1, r1 }, { x2, 0.0f, b2, r1 }, { x3, 0.0f, W - x3, r1 },
                  { 0.0f, y2, b1, r2 }, { x2, y2, W - x2, r2 } } };

    for (size_t i = 0; i < l.boxes.size(); ++i)
    {
        const auto& box = l.boxes[i];
        const auto band = juce::jmin (box.getHeight(), captionBand);
        // Box 0 at full size gives a caption at (8, 8). The x inset shrinks with a narrow box, but
        // the width comes from the table, so a caption may reach past its box.
        l.captions[i] = { box.getX() + juce::jmin (box.getWidth(), 8.0f), box.getY() + juce::jmin (band, 6.0f) + 2.0f,
                          captionWidths[i], captionHeight };
    }

    l.clock = valueArea (l.boxes[0]);
    l.swing = valueArea (l.boxes[1]);
    l.octave = valueArea (l.boxes[3]);
    // Box 4 at 275 wide is cut to 113, which leaves a value area 105 wide.
    l.transpose = valueArea (l.boxes[4].withWidth (juce::jmin (l.boxes[4].getWidth(), transposeBoxWidth)));

    // The drop-down, toggle and menu button keep fixed y positions and sizes; only their x follows
    // the width.
    const auto X3 = juce::roundToInt (x3);
    l.advMode = { X3 + fixedInset, advModeY, fixedWidth, fixedHeight };
    l.midiTp = { X3 + fixedInset, midiTpY, fixedWidth, fixedHeight };
    // The button is 20 wide at 24 from the right edge, so it stays 4 in from that edge.
    l.scaleMenu = { juce::jmax (width, 0) - menuButtonInset, menuButtonY, menuButtonSide, menuButtonSide };
    return l;
}

void SeqCtrlPanel::resized()
{
    const auto l = layoutFor (getWidth(), getHeight());

    // One rounded corner per box: the block's outer corners.
    const bool corners[5][4] = { { true, false, false, false }, { false, false, false, false },
                                 { false, true, false, false }, { false, false, true, false },
                                 { false, false, false, true } };
    juce::Path boxes;

    for (size_t i = 0; i < l.boxes.size(); ++i)
    {
        const auto& b = l.boxes[i];
        // The four flags are top-left, top-right, bottom-left and bottom-right, so each outer
        // corner of the block is rounded once.
        boxes.addRoundedRectangle (b.getX(), b.getY(), b.getWidth(), b.getHeight(), boxCorner, boxCorner,
                                   corners[i][0], corners[i][1], corners[i][2], corners[i][3]);
    }

    boxOutlines.setPath (boxes);

    juce::Path captions;

    for (size_t i = 0; i < l.captions.size(); ++i)
    {
        // The stored outline is copied, so fitting it into the caption area leaves the cached
        // shape unchanged for the next resize.
        auto word = storedCaption (captionOfBox[i]);
        ZoStyle::fitIntoBox (word, l.captions[i]);
        captions.addPath (word);
    }

    captionOutlines.setPath (captions);

    clockSlider.setBounds (l.clock);
    swingSlider.setBounds (l.swing);
    octaveSlider.setBounds (l.octave);
    transposeSlider.setBounds (l.transpose);
    advModeBox.setBounds (l.advMode);
    midiTpButton.setBounds (l.midiTp);
    scaleMenuButton.setBounds (l.scaleMenu);
}
