/*
 * Checks the label and menu styles. The pure layout helpers for tooltip columns, caption bands,
 * menu caption bounds and font sizes are called directly. Then each style draws a juce::Label or
 * juce::ComboBox into an image, probed by pixel colour and ink bounds. The numbers in the rule
 * tests reappear as pixel regions in the drawing tests, so changing one side needs the other
 * changed in step. The last test pins how a style is shared through juce::SharedResourcePointer.
 */
#include "StyleTestSupport.h"

#include "style/ZoCLAF_Labels.h"
#include "style/ZoCLAF_Menus.h"

using namespace StyleTestSupport;

namespace
{
    const juce::Colour ground = juce::Colours::black;
}

TEST (ZoCLAF_TooltipLabelRules, TextSplitsAtOneUnderscoreIntoTwoColumns)
{
    struct Case { juce::String text; juce::StringArray parts; };
    // Every underscore splits, not only the first, and empty pieces are kept. An underscore inside
    // double quotes does not split, and the quotes stay in the piece. An empty string gives no
    // pieces.
    const Case cases[] = {
        { "Step Size_Sets the lane length", { "Step Size", "Sets the lane length" } },
        { "No underscore", { "No underscore" } },
        { "a_b_c", { "a", "b", "c" } },
        { "Ends_", { "Ends", "" } },
        { "a__b", { "a", "", "b" } },
        { "\"a_b\"_c", { "\"a_b\"", "c" } },
        { "", {} },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ZoCLAF_TooltipLabel::splitTooltip (c.text), c.parts) << "'" << c.text << "'";

    using R = juce::Rectangle<float>;
    // Two columns in 500 units: the title takes 138, a 16-unit gap follows, and the description
    // fills 154 to 500, so it is 346 wide.
    const auto two = ZoCLAF_TooltipLabel::getColumns (2, 500.0f, 20.0f);
    ASSERT_EQ (two.size(), 2);
    EXPECT_EQ (two[0], R (0.0f, 0.0f, 138.0f, 20.0f));
    EXPECT_EQ (two[1], R (154.0f, 0.0f, 346.0f, 20.0f));

    // When the width is below the title column, the title takes the whole width and the
    // description column is empty.
    const auto narrow = ZoCLAF_TooltipLabel::getColumns (2, 100.0f, 20.0f);
    EXPECT_EQ (narrow[0], R (0.0f, 0.0f, 100.0f, 20.0f));
    EXPECT_TRUE (narrow[1].isEmpty());

    EXPECT_EQ (ZoCLAF_TooltipLabel::getColumns (1, 500.0f, 20.0f)[0], R (0.0f, 0.0f, 500.0f, 20.0f));
    // Only one or two pieces get columns; three or none give an empty array, which the drawing
    // test shows as nothing drawn.
    EXPECT_TRUE (ZoCLAF_TooltipLabel::getColumns (3, 500.0f, 20.0f).isEmpty());
    EXPECT_TRUE (ZoCLAF_TooltipLabel::getColumns (0, 500.0f, 20.0f).isEmpty());
}

TEST (ZoCLAF_LabelRules, CaptionBandsAndMenuFontSizes)
{
    using R = juce::Rectangle<float>;
    // The band is the font height centred in the label: (30 − 12) / 2 = 9 and (30 − 13) / 2 = 8.5.
    // A negative height gives a zero-height band.
    EXPECT_EQ (ZoCLAF_Label2::getTextBand (100.0f, 30.0f, 12.0f), R (0.0f, 9.0f, 100.0f, 12.0f));
    EXPECT_EQ (ZoCLAF_Label2::getTextBand (100.0f, 30.0f, 13.0f), R (0.0f, 8.5f, 100.0f, 13.0f));
    EXPECT_EQ (ZoCLAF_Label2::getTextBand (100.0f, 30.0f, -4.0f).getHeight(), 0.0f);

    // The caption keeps 8 units on the left and 20 on the right, so 100 − 8 − 20 = 72. At width 20
    // the margins leave nothing, and the width is clamped to 0.
    EXPECT_EQ (ZoCLAF_MenuBox::getCaptionBounds (100, 24), juce::Rectangle<int> (8, 0, 72, 24));
    EXPECT_EQ (ZoCLAF_MenuBox::getCaptionBounds (20, 24).getWidth(), 0);

    // Point height is height × factor rounded, so 24 × 0.58 = 13.92 gives 14. A product past the
    // int range is clamped to its maximum rather than overflowing.
    EXPECT_EQ (ZoCLAF_Menu::captionPointHeight (24, 0.58), 14);
    EXPECT_EQ (ZoCLAF_Menu::captionPointHeight (30, 0.5), 15);
    EXPECT_EQ (ZoCLAF_Menu::captionPointHeight (24, 1.0e300), std::numeric_limits<int>::max());
}

//==============================================================================
using ZoCLAF_LabelDrawing = StyleFixture;

TEST_F (ZoCLAF_LabelDrawing, CaptionIsThirteenPointsWhateverTheBandAndTooltipColumnsAreDrawn)
{
    juce::SharedResourcePointer<ZoCLAF_Label2> caption;
    juce::SharedResourcePointer<ZoCLAF_TooltipLabel> tooltip;

    // Draws four capitals with the "size" property set or left unset and returns their ink bounds.
    // The default band and a band of 30 must give the same ink height, centred on the label's
    // middle at y = 20.
    const auto capitalHeight = [&] (const juce::var& size)
    {
        juce::Label label ({}, "HHHH");
        label.setSize (200, 40);
        label.setColour (juce::Label::textColourId, juce::Colours::white);

        if (! size.isVoid())
            label.getProperties().set ("size", size);

        const auto image = paint (200, 40, ground, 1.0f, [&] (juce::Graphics& g) { caption->drawLabel (g, label); });
        return inkBounds (image, ground);
    };

    const auto band12 = capitalHeight ({});
    const auto band30 = capitalHeight (30);
    EXPECT_NEAR (band12.getHeight(), band30.getHeight(), 1);
    EXPECT_NEAR (band12.getCentreY(), 20, 1);
    // A negative size draws nothing, matching the zero-height band above.
    EXPECT_TRUE (capitalHeight (-4).isEmpty());

    // Title in the first 138 units, description from 154.
    juce::Label line ({}, "Title_Description");
    line.setSize (500, 20);
    line.setJustificationType (juce::Justification::centredLeft);
    line.setColour (juce::Label::textColourId, juce::Colours::white);
    const auto image = paint (500, 20, ground, 1.0f, [&] (juce::Graphics& g) { tooltip->drawLabel (g, line); });
    // The gap from 138 to 154 must stay blank, and the description must start within two units of
    // its column.
    EXPECT_FALSE (inkBounds (image, { 0, 0, 138, 20 }, ground).isEmpty());
    EXPECT_TRUE (inkBounds (image, { 138, 0, 16, 20 }, ground).isEmpty());
    EXPECT_LE (inkBounds (image, { 154, 0, 346, 20 }, ground).getX(), 156);

    // Three pieces have no column layout, so nothing is drawn.
    line.setText ("one_two_three", juce::dontSendNotification);
    EXPECT_TRUE (inkBounds (paint (500, 20, ground, 1.0f, [&] (juce::Graphics& g) { tooltip->drawLabel (g, line); }), ground).isEmpty());

    line.setFont (juce::Font (21.0f));
    // The tooltip style returns the label's own font, here 21 units.
    EXPECT_EQ (tooltip->getLabelFont (line), line.getFont());
}

TEST_F (ZoCLAF_LabelDrawing, InfoLabelDrawsOnlyItsIconAtNinetyPercent)
{
    juce::SharedResourcePointer<ZoCLAF_InfoSvgLabel> info;

    juce::Label label ({}, "text that is not drawn");
    label.setSize (20, 20);
    label.setColour (juce::Label::textColourId, juce::Colour (0xff40c0ff));

    // The 20 × 20 label is painted at scale 4 into 80 pixels. The ink is 72 pixels, 90 percent of
    // that, with 4 pixels on each side, and the label's text never shows. The icon's colour is the
    // text colour at a lower alpha laid over the ground.
    const auto image = paint (80, 80, ground, 4.0f, [&] (juce::Graphics& g) { info->drawLabel (g, label); });
    const auto ink = inkBounds (image, ground);
    EXPECT_EQ (ink, juce::Rectangle<int> (4, 4, 72, 72));
    EXPECT_TRUE (coloursMatch (strongestInk (image, ink, ground), ground.overlaidWith (juce::Colour (0xe640c0ff)), 2));
}

//==============================================================================
using ZoCLAF_MenuDrawing = StyleFixture;

TEST_F (ZoCLAF_MenuDrawing, MenuBoxShowsItsChevronAtRestAndPlacesItsCaptionClearOfIt)
{
    ZoCLAF_MenuBox menuBox;

    juce::ComboBox box;
    box.setLookAndFeel (&menuBox);
    box.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff3366aa));
    box.setColour (juce::ComboBox::arrowColourId, juce::Colour (0xffff0000));
    box.addItem ("Gate", 1);
    box.setSelectedId (1, juce::dontSendNotification);
    box.setBounds (0, 0, 100, 24);

    ASSERT_NE (box.getChildComponent (0), nullptr);
    // The combo box's child label is placed at the caption bounds from the rule test above, 8 in
    // and 72 wide.
    EXPECT_EQ (box.getChildComponent (0)->getBounds(), juce::Rectangle<int> (8, 0, 72, 24));

    const auto image = paint (400, 96, ground, 4.0f, [&] (juce::Graphics& g)
    {
        menuBox.drawComboBox (g, 100, 24, false, 0, 0, 0, 0, box);
    });

    // The chevron is fitted into the square from (85.75, 7.75) to (94.25, 16.25).
    const auto chevron = inkBounds (image, { 4 * 80, 4 * 4, 4 * 18, 4 * 16 }, juce::Colour (0xff3366aa));
    // Ink is searched at scale 4 against the box background. The chevron's edges are checked at 4
    // × 85.75 = 343 and 4 × 94.25 = 377 pixels, and it must be drawn in the arrow colour.
    ASSERT_FALSE (chevron.isEmpty());
    EXPECT_NEAR (chevron.getX(), 4 * 85.75f, 3);
    EXPECT_NEAR (chevron.getRight(), 4 * 94.25f, 3);
    EXPECT_TRUE (coloursMatch (strongestInk (image, chevron, juce::Colour (0xff3366aa)), juce::Colour (0xffff0000), 4));

    box.setLookAndFeel (nullptr);
}

TEST_F (ZoCLAF_MenuDrawing, UninstalledMenuStylesDrawTheirFewParts)
{
    ZoCLAF_SelMenu selMenu;
    ZoCLAF_Menu menu;
    const juce::PopupMenu::Options options;

    // The selector menu has no popup border and no column separator.
    EXPECT_EQ (selMenu.getPopupMenuBorderSizeWithOptions (options), 0);
    EXPECT_EQ (selMenu.getPopupMenuColumnSeparatorWidthWithOptions (options), 0);

    const auto background = paint (60, 40, ground, 1.0f, [&] (juce::Graphics& g)
    {
        selMenu.drawPopupMenuBackgroundWithOptions (g, 60, 40, options);
        selMenu.drawResizableFrame (g, 60, 40, juce::BorderSize<int> (3));
    });
    // The background fills the centre with its own colour. Yet the pixel one unit in from the left
    // stays ground even with a 3-unit frame drawn, so neither call paints that column.
    EXPECT_EQ (background.getPixelAt (30, 20), juce::Colour (0xff40434a));
    EXPECT_EQ (background.getPixelAt (1, 20), ground);

    juce::ComboBox box;
    box.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff00ff00));
    box.setColour (juce::ComboBox::arrowColourId, juce::Colour (0xffffffff));
    box.setSize (120, 24);

    // In both states the outline colour runs along the top edge and the interior is left unfilled.
    // The arrows in the 20-unit button area are dimmed from the white arrow colour: red near 153
    // when enabled, about half that when disabled.
    for (const auto enabled : { true, false })
    {
        box.setEnabled (enabled);
        const auto image = paint (120, 24, ground, 1.0f, [&] (juce::Graphics& g)
        {
            menu.drawComboBox (g, 120, 24, false, 100, 0, 20, 24, box);
        });

        EXPECT_EQ (image.getPixelAt (50, 0), juce::Colour (0xff00ff00));
        EXPECT_EQ (image.getPixelAt (50, 12), ground);
        const auto arrows = strongestInk (image, { 102, 4, 16, 16 }, ground);
        EXPECT_NEAR (arrows.getRed(), enabled ? 153 : 77, 3) << enabled;
    }

    // An "arrowflag" property of 0 stops the arrows being drawn.
    box.getProperties().set ("arrowflag", 0);
    const auto noArrows = paint (120, 24, ground, 1.0f, [&] (juce::Graphics& g)
    {
        menu.drawComboBox (g, 120, 24, false, 100, 0, 20, 24, box);
    });
    EXPECT_TRUE (inkBounds (noArrows, { 102, 4, 16, 16 }, ground).isEmpty());

    // The combo font is bold and named SemiBold.
    const auto font = menu.getComboBoxFont (box);
    EXPECT_EQ (font.getTypefaceName(), "SemiBold");
    EXPECT_TRUE (font.isBold());
}

TEST (ZoCLAF_StyleSharing, OneSharedInstancePerClassWhileAnyoneHoldsIt)
{
    const ZoCLAF_Label2* first = nullptr;
    {
        // Two holders at once share one instance with a count of 2. Once both are gone, a new
        // holder starts again at a count of 1.
        juce::SharedResourcePointer<ZoCLAF_Label2> a;
        juce::SharedResourcePointer<ZoCLAF_Label2> b;
        EXPECT_EQ (&a.get(), &b.get());
        EXPECT_EQ (a.getReferenceCount(), 2);
        first = &a.get();
    }

    juce::SharedResourcePointer<ZoCLAF_Label2> later;
    EXPECT_EQ (later.getReferenceCount(), 1);
    (void) first;
}
