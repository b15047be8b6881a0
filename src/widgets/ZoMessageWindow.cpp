/*
 * Builds the About box's look and its close-on-click. The constructor adds a black panel shape, a
 * white text shape and, when the embedded image data parses, a logo drawable. resized() rebuilds
 * every path from the current bounds: the panel is a rounded rectangle, and the four text lines
 * plus the small print become one white outline path. A press anywhere on the box asks the owning
 * editor to close it.
 */
#include "widgets/ZoMessageWindow.h"

#include "editor/PluginEditor.h"
#include "resources/ZoLogoData.h"
#include "style/ZoFont.h"
#include "style/ZoStyleRules.h"

// These areas are fixed positions in the box's own points. resized() never scales them, so they
// only line up when the box is boxWidth by boxHeight.
const ZoMessageWindow::TextLine ZoMessageWindow::lines[4] = {
    { "1.0.0",                          { 172.0f, 62.0f, 32.0f, 16.0f } },
    { "Sequencer design: Kestrune",     { 88.5f, 106.0f, 199.0f, 20.0f } },
    { "Programming and sound (Qelt)",   { 88.5f, 126.0f, 199.0f, 20.0f } },
    { "Interface artwork: Qelt Studio", { 88.5f, 146.0f, 199.0f, 20.0f } },
};

namespace
{
    const juce::Rectangle<float> logoArea { 91.0f, 32.0f, 191.0f, 26.0f };
    const juce::Rectangle<float> smallPrintArea { 32.0f, 210.0f, 312.0f, 13.0f };
}

ZoMessageWindow::ZoMessageWindow()
{
    // The order of adding sets the painting order: the text paints over the panel, and the logo,
    // added last, paints over both.
    addAndMakeVisible (panelShape);
    addAndMakeVisible (textShape);
    panelShape.setFill (juce::Colour (0xff000000));
    textShape.setFill (juce::Colour (0xffffffff));

    logo = juce::Drawable::createFromImageData (ZoLogoData::kestrune2_svg, ZoLogoData::kestrune2_svgSize);

    // The logo is null when the data does not parse. The box then shows without it, and resized()
    // checks for null again.
    if (logo != nullptr)
        addAndMakeVisible (*logo);
}

ZoMessageWindow::~ZoMessageWindow() = default;

void ZoMessageWindow::resized()
{
    juce::Path panel;
    panel.addRoundedRectangle (getLocalBounds().toFloat(), 6.0f);
    panelShape.setPath (panel);

    if (logo != nullptr)
        logo->setTransformToFit (logoArea, juce::RectanglePlacement::centred);

    juce::GlyphArrangement glyphs;
    const auto font = ZoFont::withHeight ("Regular", 13.0f);

    // Each line is held to one line and may be narrowed to 80% of its width to fit its box.
    for (const auto& line : lines)
        glyphs.addFittedText (font, line.text, line.area.getX(), line.area.getY(), line.area.getWidth(),
                              line.area.getHeight(), juce::Justification::centred, 1, 0.8f);

    juce::Path text;
    // All the glyphs become one path so that the single white textShape fills them.
    glyphs.createPath (text);

    auto smallPrint = ZoStyle::loadIcon (ZoLogoData::svgC, ZoLogoData::svgCSize);

    // The small print is added only when fitIntoBox reports success; otherwise it is left out.
    if (ZoStyle::fitIntoBox (smallPrint, smallPrintArea))
        text.addPath (smallPrint);

    textShape.setPath (text);
}

void ZoMessageWindow::mouseDown (const juce::MouseEvent&)
{
    dismiss();
}

void ZoMessageWindow::dismiss()
{
    // Without a PluginEditor among the parents, the press does nothing.
    if (auto* editor = findParentComponentOfClass<PluginEditor>())
        editor->closeAboutBox();   // deletes this box: nothing of it is touched afterwards
}
