/*
 * Builds the rename dialog's children and their styles in the constructor, paints its rounded
 * background, and places a title, the field and two buttons in resized. The title is not a label:
 * it is a path of glyphs that is rebuilt on every resize and filled by titleShape. Return and both
 * buttons end the modal state with 1 or 0. The destructor gives the focus back first, then
 * detaches the children from the shared styles.
 */
#include "widgets/RenameWindow.h"

#include "style/ZoFont.h"

namespace
{
    const juce::String titleText { "Rename Preset" };
    const juce::String hintText { "Enter New Preset Name" };

    const juce::Colour backgroundColour { 0xff40434a };
    const juce::Colour textColour { 0xb2ffffff };
    const juce::Colour okColour { 0xff4d5159 };

    constexpr int margin = 12;
    constexpr int titleHeight = 16;
    constexpr int gap = 24;
    constexpr int fieldHeight = 24;
    constexpr int cancelWidth = 68;
    constexpr int okWidth = 176;

    // The same colour on and off: the buttons do not toggle.
    void setButtonColours (juce::TextButton& button, juce::Colour fill)
    {
        button.setColour (juce::TextButton::buttonOnColourId, fill);
        button.setColour (juce::TextButton::buttonColourId, fill);
        button.setColour (juce::TextButton::textColourOnId, textColour);
        button.setColour (juce::TextButton::textColourOffId, textColour);
    }
}

RenameWindow::RenameWindow()
    : juce::AlertWindow ({}, {}, juce::MessageBoxIconType::NoIcon, nullptr)
{
    // The AlertWindow's own fill is fully transparent, so only the rounded rectangle drawn in
    // paint shows, and the corners outside it stay see-through.
    setColour (juce::AlertWindow::backgroundColourId, juce::Colour (0x00000000));

    addAndMakeVisible (titleShape);
    titleShape.setFill (textColour);

    addAndMakeVisible (textEditor);
    textEditor.setSelectAllWhenFocused (true);
    // Return and Escape are not swallowed by the field, so they can also reach the dialog's own
    // key handling.
    textEditor.setEscapeAndReturnKeysConsumed (false);
    textEditor.setIndents (3, 0);
    // The children hold plain pointers into the shared styles; the destructor clears them while
    // the styles still exist.
    textEditor.setLookAndFeel (&baseStyle.get());
    textEditor.setColour (juce::TextEditor::textColourId, textColour);
    textEditor.setColour (juce::TextEditor::highlightedTextColourId, juce::Colour (0xffffffff));
    textEditor.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff1a1b1e));
    textEditor.setColour (juce::TextEditor::outlineColourId, juce::Colour (0x00000000));
    textEditor.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (0x00000000));
    textEditor.setMultiLine (false, false);
    textEditor.setJustification (juce::Justification::centredLeft);
    textEditor.setTextToShowWhenEmpty (hintText, juce::Colour (0x80ffffff));

    // JUCE delivers Return through a posted message, so this runs shortly after the key. An
    // empty field keeps the dialog open.
    textEditor.onReturnKey = [this]
    {
        if (textEditor.getText().isNotEmpty())
            exitModalState (1);
    };

    okButton.setButtonText ("OK");
    addAndMakeVisible (okButton);
    okButton.setLookAndFeel (&okStyle.get());
    okButton.setFadingColours (okColour, okColour, textColour, textColour, 0.0f, 0.08f);

    cancelButton.setButtonText ("Cancel");
    addAndMakeVisible (cancelButton);
    cancelButton.setLookAndFeel (&okStyle.get());
    setButtonColours (cancelButton, backgroundColour);

    // Any text counts, even spaces: checking the name is the caller's work.
    okButton.onClick = [this] { exitModalState (textEditor.getText().isNotEmpty() ? 1 : 0); };
    cancelButton.onClick = [this] { exitModalState (0); };

    // The callback runs later; if the dialog is destroyed within the delay, the SafePointer is
    // null and no focus is taken.
    juce::Timer::callAfterDelay (focusReleaseDelayMs, [safe = juce::Component::SafePointer<RenameWindow> (this)]
    {
        if (safe != nullptr)
            juce::Component::unfocusAllComponents();
    });
}

RenameWindow::~RenameWindow()
{
    // While the dialog's window is still there: the focus may be on it.
    focusReturn.giveBack();

    // The styles are declared before the children, so they still exist here, and each child drops
    // its pointer to them before they are released.
    textEditor.setLookAndFeel (nullptr);
    okButton.setLookAndFeel (nullptr);
    cancelButton.setLookAndFeel (nullptr);
}

void RenameWindow::paint (juce::Graphics& g)
{
    g.setColour (backgroundColour);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 4.0f);
}

// Each part takes what it can of what the part above left: a smaller dialog first shrinks the
// gaps, then the field, then the buttons.
void RenameWindow::resized()
{
    // jmax keeps the sizes at zero or more when the dialog is smaller than both margins together.
    const auto w = juce::jmax (getWidth() - 2 * margin, 0);
    const auto h = juce::jmax (getHeight() - 2 * margin, 0);

    const auto t = juce::jmin (h, titleHeight);
    juce::GlyphArrangement glyphs;
    // Fits the title on one line into the w by t strip at the top-left margin; the minimum scale
    // of 1.0 forbids squeezing the glyphs horizontally.
    glyphs.addFittedText (ZoFont::withHeight ("Regular", 13.0f), titleText, (float) margin, (float) margin,
                          (float) w, (float) t, juce::Justification::centredLeft, 1, 1.0f);
    juce::Path title;
    glyphs.createPath (title);
    // Non-zero winding fills the parts where glyph outlines overlap instead of leaving holes
    // there.
    title.setUsingNonZeroWinding (true);
    titleShape.setPath (title);

    // At the usual 292 x 136: w = 268, h = 112, t = 16, r = 96, g1 = 24, e = 24, so the field sits
    // at y 36; r2 = 48, g2 = 24, buttons at y 84 with b = 24; c = 68, g3 = 24, so Cancel is at x
    // 12 and OK is at x 104 with width 176.
    const auto r = h - t;
    const auto g1 = juce::jmin (r, gap);
    const auto e = juce::jmin (r - g1, fieldHeight);
    textEditor.setBounds (margin, margin + t + g1, w, e);

    const auto r2 = r - g1 - e;
    const auto g2 = juce::jmin (r2, gap);
    const auto buttonsY = margin + t + g1 + e + g2;
    const auto b = r2 - g2;

    const auto c = juce::jmin (w, cancelWidth);
    const auto g3 = juce::jmin (w - c, gap);
    cancelButton.setBounds (margin, buttonsY, c, b);
    okButton.setBounds (margin + c + g3, buttonsY, juce::jmin (w - c - g3, okWidth), b);
}
