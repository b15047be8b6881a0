/*
 * Paints the label styles declared in the header, each drawing only text or an icon in drawLabel.
 * Label2 reads its band height and typeface from component properties and hands the band to
 * drawText3. The info label fits an icon into the label inset by one unit. The tooltip label
 * splits its text at underscores, asks getColumns for one rectangle per part and draws each part
 * into its column. In every case the colour comes from the label's textColourId.
 */
#include "style/ZoCLAF_Labels.h"

#include "resources/ZoIconData.h"
#include "style/ZoStyleRules.h"

namespace
{
    const juce::Identifier sizeKey ("size");
    const juce::Identifier fontKey ("font");

    juce::Colour textColourOf (const juce::Label& label)
    {
        return label.findColour (juce::Label::textColourId);
    }
}

//==============================================================================
ZoCLAF_Label2::~ZoCLAF_Label2() = default;

juce::Rectangle<float> ZoCLAF_Label2::getTextBand (float width, float height, float bandHeight) noexcept
{
    // A negative band height is held at 0, and a band taller than the label gets a negative top
    // and overhangs it evenly. Example: width 80, height 20 and band 12 give (0, 4, 80, 12).
    const auto s = juce::jmax (0.0f, bandHeight);
    return { 0.0f, (height - s) * 0.5f, width, s };
}

void ZoCLAF_Label2::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto band = getTextBand ((float) label.getWidth(), (float) label.getHeight(),
                                   (float) ZoStyle::readNumber (label, sizeKey, 12.0));

    // The point size passed is 13 whatever "size" says; the band only bounds where the text is
    // set.
    drawText3 (g, label.getText(), ZoStyle::readText (label, fontKey, "Regular"), band, 13.0f,
               textColourOf (label), label.getJustificationType());
}

//==============================================================================
ZoCLAF_InfoSvgLabel::~ZoCLAF_InfoSvgLabel() = default;

void ZoCLAF_InfoSvgLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    auto icon = ZoStyle::loadIcon (ZoIconData::infoSvgData, ZoIconData::infoSvgDataSize);
    // The icon box is inset by one unit on every side.
    const auto box = ZoStyle::nonNegative ({ 1.0f, 1.0f, (float) label.getWidth() - 2.0f, (float) label.getHeight() - 2.0f });

    if (! ZoStyle::fitIntoBox (icon, box))
        return;

    // The text colour's own alpha is replaced by 0.9, not multiplied by it.
    g.setColour (textColourOf (label).withAlpha (0.9f));
    g.fillPath (icon);
}

//==============================================================================
ZoCLAF_TooltipLabel::~ZoCLAF_TooltipLabel() = default;

juce::StringArray ZoCLAF_TooltipLabel::splitTooltip (const juce::String& text)
{
    juce::StringArray parts;
    // Each underscore outside quotes splits: "a_b" gives two parts, and "a_b_c" gives three, for
    // which getColumns returns no columns.
    parts.addTokens (text, "_", "\"");
    return parts;
}

juce::Array<juce::Rectangle<float>> ZoCLAF_TooltipLabel::getColumns (int parts, float width, float height)
{
    juce::Array<juce::Rectangle<float>> columns;

    if (parts == 1)
    {
        columns.add ({ 0.0f, 0.0f, width, height });
    }
    else if (parts == 2)
    {
        // Example: width 400 gives a 138-wide title column and a description column starting at
        // 154, 246 wide. At width 100 the title takes everything and the second column is 0 wide
        // at x 100.
        const auto a = juce::jmin (width, 138.0f);
        const auto rest = width - a;
        const auto gap = juce::jmin (rest, 16.0f);
        columns.add ({ 0.0f, 0.0f, a, height });
        columns.add ({ a + gap, 0.0f, rest - gap, height });
    }

    return columns;
}

void ZoCLAF_TooltipLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto parts = splitTooltip (label.getText());
    const auto columns = getColumns (parts.size(), (float) label.getWidth(), (float) label.getHeight());

    // The loop runs over columns rather than parts, so the number of parts drawn never exceeds the
    // number of columns.
    for (int i = 0; i < columns.size(); ++i)
        drawText3 (g, parts[i], "Regular", columns[i], 13.0f, textColourOf (label), label.getJustificationType());
}

juce::Font ZoCLAF_TooltipLabel::getLabelFont (juce::Label& label)
{
    // Returns the label's own font unchanged rather than a font chosen by the style.
    return label.getFont();
}

//==============================================================================
ZoCLAF_NameLabel::~ZoCLAF_NameLabel() = default;
