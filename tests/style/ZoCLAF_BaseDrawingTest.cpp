/*
 * Checks the shared drawing in ZoCLAF_Base: text fitting with drawText and drawText3, label text,
 * popup menu items, separators, section headers and background, combo boxes, call-out boxes, the
 * corner resizer, the lasso and the text-editor background. Each check paints into an image, using
 * the fixture's style or the static helpers and mostly at four times magnification, then compares
 * pixel colours or ink bounds with the known ground. The colours in the anonymous namespace are
 * the ones the style is expected to paint, so any change to its palette shows up here.
 */
#include "StyleTestSupport.h"

#include "style/ZoFont.h"

using namespace StyleTestSupport;

namespace
{
    // The expected popup-menu and call-out fill, the inks for active and inactive item text, and
    // the highlight laid over a highlighted item.
    const juce::Colour menuBackground { 0xff40434a };
    const juce::Colour activeInk { 0xb2ffffff };
    const juce::Colour inactiveInk { 0x40ffffff };
    const juce::Colour highlight { 0x14dce8ff };

    // Everything is drawn four times magnified, so that one-unit strokes cover whole pixels.
    constexpr float zoom = 4.0f;

    // Scales a rectangle in units to the pixels of a magnified image.
    juce::Rectangle<int> zoomed (juce::Rectangle<int> r)
    {
        return r * (int) zoom;
    }
}

//==============================================================================
using ZoCLAF_BaseText = StyleFixture;

TEST_F (ZoCLAF_BaseText, TooWideTextIsSqueezedUpToItsLimitBeforeItIsShortened)
{
    const juce::String text ("HHHHHHHH");
    // The text's natural width at 13 points; each case sets the area's width as a fraction of it.
    const auto natural = ZoFont::withPointHeight ("Regular", 13.0f).getStringWidthFloat (text);

    // drawText's point height is a factor of the area's height: 13 points in a 20-unit area.
    struct Case { bool fitted3; float widthFraction; bool shortened; };
    // drawText3 squeezes the text to fit at 0.93 of its natural width but shortens it at 0.8;
    // drawText still fits it whole at 0.65 and shortens it at 0.5. At 1.1 the text fits as it is.
    const Case cases[] = {
        { true, 1.1f, false },
        { true, 0.93f, false },
        { true, 0.8f, true },
        { false, 0.8f, false },
        { false, 0.65f, false },
        { false, 0.5f, true },
    };

    for (const auto& c : cases)
    {
        const juce::Rectangle<float> area (2.0f, 2.0f, natural * c.widthFraction, 20.0f);
        const auto image = paint (120 * (int) zoom, 24 * (int) zoom, juce::Colours::black, zoom, [&] (juce::Graphics& g)
        {
            if (c.fitted3)
                ZoCLAF_Base::drawText3 (g, text, "Regular", area, 13.0f, juce::Colours::white, juce::Justification::centredLeft);
            else
                ZoCLAF_Base::drawText (g, text, "Regular", area, 13.0f / 20.0f, juce::Colours::white, juce::Justification::centredLeft);
        });

        const auto ink = inkBounds (image, juce::Colours::black);
        ASSERT_FALSE (ink.isEmpty());
        // In every case the ink stays within half a unit of the area's right edge.
        EXPECT_LE ((float) ink.getRight(), (area.getRight() + 0.5f) * zoom) << c.widthFraction;

        // A shortened line ends in an ellipsis, whose dots sit low; an H reaches up to the top.
        const auto lastColumns = ink.withLeft (ink.getRight() - 2 * (int) zoom);
        // Ink in the last two units of the drawn text.
        const auto tail = inkBounds (image, lastColumns, juce::Colours::black);
        const bool endsLow = tail.getY() > ink.getY() + ink.getHeight() / 2;
        EXPECT_EQ (endsLow, c.shortened) << (c.fitted3 ? "drawText3 " : "drawText ") << c.widthFraction;
    }
}

TEST_F (ZoCLAF_BaseText, SetsOneLineInItsColourAndLeavesTheFontAlone)
{
    const juce::Rectangle<float> area (0.0f, 0.0f, 100.0f, 20.0f);
    const auto red = juce::Colour (0xffff0000);

    const auto oneLine = paint (100, 60, juce::Colours::black, 1.0f, [&] (juce::Graphics& g)
    {
        // A different font is set first, so that the check below shows drawText3 leaves the
        // context's font as it found it.
        const auto font = ZoFont::withHeight ("Bold", 31.0f);
        g.setFont (font);
        ZoCLAF_Base::drawText3 (g, "Ab", "Regular", area, 13.0f, red, juce::Justification::centred);
        // Checked inside the paint callback, while the context is still in use.
        EXPECT_EQ (g.getCurrentFont(), font);
    });

    const auto withBreak = paint (100, 60, juce::Colours::black, 1.0f, [&] (juce::Graphics& g)
    {
        // The line break must not start a second line: the ink stays within the 20-high area.
        ZoCLAF_Base::drawText3 (g, "A\nb", "Regular", area, 13.0f, red, juce::Justification::centred);
    });

    const auto inkA = inkBounds (oneLine, juce::Colours::black);
    const auto inkB = inkBounds (withBreak, juce::Colours::black);
    ASSERT_FALSE (inkB.isEmpty());
    EXPECT_LE (inkB.getBottom(), 20);
    // "A\nb" is as tall as "Ab", so it is set on one line.
    EXPECT_NEAR (inkB.getHeight(), inkA.getHeight(), 1);
    // The glyphs take the colour that was passed in.
    EXPECT_TRUE (coloursMatch (strongestInk (oneLine, inkA, juce::Colours::black), red));
}

TEST_F (ZoCLAF_BaseText, EmptyTextOrAreaDrawsNothing)
{
    struct Case { juce::String text; juce::Rectangle<float> area; };
    // Empty text, then negative, zero, zero and negative sizes: neither text function may draw
    // anything.
    const Case cases[] = {
        { "", { 0.0f, 0.0f, 100.0f, 20.0f } },
        { "Text", { 0.0f, 10.0f, 100.0f, -6.0f } },
        { "Text", { 0.0f, 10.0f, 100.0f, 0.0f } },
        { "Text", { 10.0f, 0.0f, 0.0f, 20.0f } },
        { "Text", { 10.0f, 0.0f, -40.0f, 20.0f } },
    };

    for (const auto& c : cases)
    {
        for (const bool fitted3 : { true, false })
        {
            const auto image = paint (120, 30, juce::Colours::black, 1.0f, [&] (juce::Graphics& g)
            {
                if (fitted3)
                    ZoCLAF_Base::drawText3 (g, c.text, "Regular", c.area, 13.0f, juce::Colours::white, juce::Justification::centred);
                else
                    ZoCLAF_Base::drawText (g, c.text, "Regular", c.area, 0.8f, juce::Colours::white, juce::Justification::centred);
            });

            EXPECT_TRUE (inkBounds (image, juce::Colours::black).isEmpty()) << c.area.toString();
        }
    }
}

TEST_F (ZoCLAF_BaseText, LabelTextIsCentredInATwelveUnitBandAcrossTheMiddle)
{
    // The label asks for topLeft justification and a red background, to show that the style
    // ignores both.
    juce::Label label ({}, "HHHH");
    label.setLookAndFeel (&style.get());
    label.setJustificationType (juce::Justification::topLeft);
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    label.setColour (juce::Label::backgroundColourId, juce::Colours::red);
    label.setSize (200, 30);

    const auto image = paint (200 * (int) zoom, 30 * (int) zoom, juce::Colours::black, zoom, [&] (juce::Graphics& g)
    {
        style->drawLabel (g, label);
    });

    // Capitals stand inside the band from 9 to 21, centred whatever the label's justification;
    // no background is drawn.
    const auto ink = inkBounds (image, juce::Colours::black);
    ASSERT_FALSE (ink.isEmpty());
    EXPECT_GE (ink.getY(), 9 * (int) zoom);
    EXPECT_LE (ink.getBottom(), 21 * (int) zoom);
    EXPECT_NEAR (ink.getCentreX(), 100 * (int) zoom, 2 * zoom);
    EXPECT_NEAR (ink.getCentreY(), 15 * (int) zoom, 2 * zoom);
    EXPECT_EQ (image.getPixelAt (1, 1), juce::Colours::black);

    // Detaches the style from the label before the label goes out of scope.
    label.setLookAndFeel (nullptr);
}

//==============================================================================
using ZoCLAF_BaseMenuDrawing = StyleFixture;

TEST_F (ZoCLAF_BaseMenuDrawing, ItemStatesChooseHighlightTickArrowAndTextInks)
{
    const juce::Rectangle<int> item (0, 0, 200, 40);
    // getMenuItemLayout splits the item into a text area and a right-hand column for the tick and
    // the sub-menu arrow.
    const auto layout = ZoCLAF_Base::getMenuItemLayout (item);

    struct Case { bool active, highlighted, ticked, subMenu; };
    // Active and inactive items with the highlight, tick and sub-menu arrow in several
    // combinations.
    const Case cases[] = {
        { true, false, false, false },
        { true, true, true, false },
        { false, true, false, false },
        { false, false, true, false },
        { false, false, false, true },
        { true, false, false, true },
    };

    for (const auto& c : cases)
    {
        const auto image = paint (item.getWidth() * (int) zoom, item.getHeight() * (int) zoom, menuBackground, zoom,
                                  [&] (juce::Graphics& g)
        {
            style->drawPopupMenuItem (g, item, false, c.active, c.highlighted, c.ticked, c.subMenu,
                                      "Paste Lane", "Ctrl+V", nullptr, nullptr);
        });

        // A highlighted item shows the highlight over the menu background, and ink is measured
        // against that.
        const auto ground = c.highlighted ? menuBackground.overlaidWith (highlight) : menuBackground;
        const auto text = c.active ? activeInk : inactiveInk;
        const auto what = juce::String ("active ") + (c.active ? "1" : "0") + " highlighted " + (c.highlighted ? "1" : "0")
                        + " ticked " + (c.ticked ? "1" : "0") + " sub-menu " + (c.subMenu ? "1" : "0");

        // The highlight covers the whole item, margins included.
        EXPECT_TRUE (coloursMatch (image.getPixelAt (1, 1), ground, 1)) << what;
        // The opposite corner, one pixel in, shows the same ground.
        EXPECT_TRUE (coloursMatch (image.getPixelAt (image.getWidth() - 2, image.getHeight() - 2), ground, 1)) << what;

        const auto textInk = inkBounds (image, zoomed (layout.textArea), ground);
        ASSERT_FALSE (textInk.isEmpty()) << what;
        // The item text is the active or inactive ink over the ground.
        EXPECT_TRUE (coloursMatch (strongestInk (image, textInk, ground), ground.overlaidWith (text), 4)) << what;

        // Nothing outside the text area and the column; the shortcut text is not drawn.
        EXPECT_TRUE (inkBounds (image, zoomed (item.withLeft (layout.column.getRight())), ground).isEmpty()) << what;

        const auto columnInk = inkBounds (image, zoomed (layout.column), ground);
        // The column shows ink only for a tick or a sub-menu arrow.
        EXPECT_EQ (columnInk.isEmpty(), ! c.ticked && ! c.subMenu) << what;

        // The tick uses the same ink as the text, so it dims on an inactive item.
        if (c.ticked)
            EXPECT_TRUE (coloursMatch (strongestInk (image, zoomed (layout.column), ground), ground.overlaidWith (text), 4)) << what;

        // The sub-menu arrow keeps the active ink on an inactive item.
        if (c.subMenu)
            EXPECT_TRUE (coloursMatch (strongestInk (image, zoomed (layout.column), ground), ground.overlaidWith (activeInk), 4)) << what;
    }
}

TEST_F (ZoCLAF_BaseMenuDrawing, NarrowItemShowsNeitherTextNorStrayIcons)
{
    // 32 wide: no text area and no column. The tick must not be drawn unscaled at the
    // origin either.
    const juce::Rectangle<int> item (60, 10, 32, 40);

    const auto image = paint (100, 60, menuBackground, 1.0f, [&] (juce::Graphics& g)
    {
        style->drawPopupMenuItem (g, item, false, true, false, true, true, "Paste Lane", {}, nullptr, nullptr);
    });

    // Nothing in the whole image differs from the background, with no tolerance.
    EXPECT_TRUE (inkBounds (image, menuBackground, 0).isEmpty());
}

TEST_F (ZoCLAF_BaseMenuDrawing, SeparatorIsADarkAndALightLine)
{
    const auto dark = menuBackground.overlaidWith (juce::Colour (0x33000000));
    const auto light = menuBackground.overlaidWith (juce::Colour (0x40ffffff));

    // rows holds the expected colour of each pixel row at x 30, inside the item.
    struct Case { int height; std::vector<juce::Colour> rows; };
    // Height 4 gives a dark line in row 0 and a light line in row 1; height 2 gives the same two
    // lines; height 1 gives only the dark line; height 0 draws nothing.
    const Case cases[] = {
        { 4, { dark, light, menuBackground, menuBackground } },
        { 2, { dark, light, menuBackground } },
        { 1, { dark, menuBackground } },
        { 0, { menuBackground } },
    };

    for (const auto& c : cases)
    {
        const auto image = paint (60, 6, menuBackground, 1.0f, [&] (juce::Graphics& g)
        {
            style->drawPopupMenuItem (g, { 10, 0, 40, c.height }, true, true, true, true, true, "x", {}, nullptr, nullptr);
        });

        for (int row = 0; row < (int) c.rows.size(); ++row)
        {
            EXPECT_TRUE (coloursMatch (image.getPixelAt (30, row), c.rows[(size_t) row], 1)) << c.height << " row " << row;
            // x 5 is left of the item, which starts at 10, so nothing may spill outside it.
            EXPECT_TRUE (coloursMatch (image.getPixelAt (5, row), menuBackground, 0)) << c.height << " row " << row;
        }
    }
}

TEST_F (ZoCLAF_BaseMenuDrawing, SectionHeaderSitsInTheUpperFourFifthsPastTheMargin)
{
    const juce::Rectangle<int> area (0, 0, 200, 60);
    const auto image = paint (200, 60, menuBackground, 1.0f, [&] (juce::Graphics& g)
    {
        style->drawPopupMenuSectionHeader (g, area, "MODES");
    });

    const auto ink = inkBounds (image, menuBackground);
    ASSERT_FALSE (ink.isEmpty());
    // The header keeps a margin: its text starts at x 15 or later.
    EXPECT_GE (ink.getX(), 15);
    // The text's bottom lies between 44 and 48, inside four fifths of the 60-high area (48).
    EXPECT_LE (ink.getBottom(), 48);
    EXPECT_GE (ink.getBottom(), 44);
}

TEST_F (ZoCLAF_BaseMenuDrawing, BackgroundIsARoundedFillWhateverTheMenuColour)
{
    // The menu colour is made transparent: if the style used it, the centre would stay
    // transparent.
    style->setColour (juce::PopupMenu::backgroundColourId, juce::Colours::transparentBlack);

    const auto image = paint (100, 50, juce::Colours::transparentBlack, 1.0f, [&] (juce::Graphics& g)
    {
        style->drawPopupMenuBackgroundWithOptions (g, 100, 50, juce::PopupMenu::Options());
    });

    // The centre gets menuBackground all the same, and the corners stay mostly transparent because
    // the fill has rounded corners.
    EXPECT_TRUE (coloursMatch (image.getPixelAt (50, 25), menuBackground, 0));
    EXPECT_LT (image.getPixelAt (0, 0).getAlpha(), 128);
    EXPECT_LT (image.getPixelAt (99, 49).getAlpha(), 128);

    // Restores LookAndFeel_V4's default menu colour, so the changed colour does not stay on the
    // style.
    style->setColour (juce::PopupMenu::backgroundColourId,
                      juce::LookAndFeel_V4().findColour (juce::PopupMenu::backgroundColourId));
}

//==============================================================================
namespace
{
    // A using-declaration exposes paintComboBox, so the test can call it with explicit pressed and
    // arrow flags.
    struct ComboPainter : ZoCLAF_Base
    {
        using ZoCLAF_Base::paintComboBox;
    };
}

using ZoCLAF_BaseComboDrawing = StyleFixture;

TEST_F (ZoCLAF_BaseComboDrawing, PressedBoxTurnsDarkAndTheArrowShowsOnlyWhenAsked)
{
    const auto fill = juce::Colour (0xff3366aa);
    const auto arrow = juce::Colour (0xffff0000);
    const auto outside = juce::Colour (0xff000000);

    juce::ComboBox box;
    box.setColour (juce::ComboBox::backgroundColourId, fill);
    box.setColour (juce::ComboBox::arrowColourId, arrow);
    box.setSize (100, 24);

    struct Case { bool pressed, arrowShown; };
    // All four combinations of pressed and arrow shown.
    for (const auto& c : { Case { false, false }, Case { true, false }, Case { false, true }, Case { true, true } })
    {
        const auto image = paint (100 * (int) zoom, 24 * (int) zoom, outside, zoom, [&] (juce::Graphics& g)
        {
            ComboPainter::paintComboBox (g, box, c.pressed, c.arrowShown);
        });

        // When pressed, the body is a fixed dark colour instead of the box's background colour.
        const auto body = c.pressed ? juce::Colour (0xff27282c) : fill;
        EXPECT_TRUE (coloursMatch (image.getPixelAt (40 * (int) zoom, 12 * (int) zoom), body, 0)) << c.pressed;

        // Searched 2 units in from the edges, any ink that differs from the body is the arrow.
        const auto arrowInk = inkBounds (image, zoomed ({ 0, 0, 100, 24 }).reduced (8), body);
        EXPECT_EQ (arrowInk.isEmpty(), ! c.arrowShown) << c.pressed << c.arrowShown;

        if (c.arrowShown)
        {
            // The chevron is fitted to the 8.5-unit square centred at (90, 12).
            const auto expected = ZoCLAF_Base::getComboBoxArrowBox (100, 24) * zoom;
            // The arrow's centre and width are compared, within a unit or two, with the box from
            // getComboBoxArrowBox.
            EXPECT_NEAR (arrowInk.getCentreX(), expected.getCentreX(), zoom);
            EXPECT_NEAR (arrowInk.getWidth(), expected.getWidth(), 2 * zoom);
            EXPECT_TRUE (coloursMatch (strongestInk (image, arrowInk, body), arrow, 3));
        }
    }

    // Not under the mouse and not pressed: the real drawing shows the resting box.
    const auto resting = paint (100, 24, outside, 1.0f, [&] (juce::Graphics& g)
    {
        // drawComboBox for a box that is neither pressed nor under the mouse.
        style->drawComboBox (g, 0, 0, true, 0, 0, 0, 0, box);
    });
    // Inside the box nothing differs from the fill: the arrow is not drawn at rest.
    EXPECT_TRUE (inkBounds (resting, { 2, 2, 96, 20 }, fill).isEmpty());
}

//==============================================================================
using ZoCLAF_BaseOtherDrawing = StyleFixture;

TEST_F (ZoCLAF_BaseOtherDrawing, CallOutShadowNeedsRoomAndTheBoxIsFilledFlat)
{
    juce::Component parent, content;
    parent.setSize (300, 300);
    content.setSize (60, 40);
    juce::CallOutBox box (content, { 100, 100, 10, 10 }, &parent);

    // The call-out box has no border and a corner radius of 3.
    EXPECT_EQ (style->getCallOutBoxBorderSize (box), 0);
    EXPECT_EQ (style->getCallOutBoxCornerSize (box), 3.0f);

    struct Case { int width, height; bool shadow; };
    // The shadow cache is made only when both sides are at least 5 units.
    for (const auto& c : { Case { 80, 60, true }, Case { 5, 5, true }, Case { 4, 60, false }, Case { 3, 2, false } })
    {
        box.setSize (c.width, c.height);
        juce::Path outline;
        outline.addRectangle (0.0f, 0.0f, (float) c.width, (float) c.height);

        juce::Image cache;
        const auto image = paint (100, 100, juce::Colours::black, 1.0f, [&] (juce::Graphics& g)
        {
            style->drawCallOutBoxBackground (box, g, outline, cache);
        });

        // drawCallOutBoxBackground fills the cache image; it stays invalid when the box is too
        // small.
        EXPECT_EQ (cache.isValid(), c.shadow) << c.width << " x " << c.height;

        if (c.shadow)
        {
            // The shadow image is 4 units smaller on each axis: 80 x 60 gives 76 x 56, and 5 x 5
            // gives 1 x 1.
            EXPECT_EQ (cache.getWidth(), c.width - 4);
            EXPECT_EQ (cache.getHeight(), c.height - 4);
        }

        // In every case the box body is flat menuBackground at its centre.
        EXPECT_TRUE (coloursMatch (image.getPixelAt (c.width / 2, c.height / 2), menuBackground, 0));
    }
}

TEST_F (ZoCLAF_BaseOtherDrawing, ResizerIsInvisibleLassoStaysInsideAndTextEditorBackgroundIsRounded)
{
    const auto resizer = paint (20, 20, juce::Colours::black, 1.0f, [&] (juce::Graphics& g)
    {
        style->drawCornerResizer (g, 20, 20, true, true);
    });
    // The corner resizer draws nothing at all.
    EXPECT_TRUE (inkBounds (resizer, juce::Colours::black, 0).isEmpty());

    juce::Component lasso;
    lasso.setSize (20, 10);
    const auto lassoImage = paint (40, 20, juce::Colours::white, 1.0f, [&] (juce::Graphics& g)
    {
        style->drawLasso (g, lasso);
    });
    // The 20 x 10 lasso is filled with a fixed colour inside, outlined in black at its corners,
    // and leaves (30, 15), outside it, white.
    EXPECT_EQ (lassoImage.getPixelAt (10, 5), juce::Colour (0xff9acd32));
    EXPECT_EQ (lassoImage.getPixelAt (0, 0), juce::Colours::black);
    EXPECT_EQ (lassoImage.getPixelAt (19, 9), juce::Colours::black);
    EXPECT_EQ (lassoImage.getPixelAt (30, 15), juce::Colours::white);

    juce::TextEditor editor;
    editor.setColour (juce::TextEditor::backgroundColourId, juce::Colours::white);
    const auto background = paint (40, 20, juce::Colours::black, 1.0f, [&] (juce::Graphics& g)
    {
        style->fillTextEditorBackground (g, 40, 20, editor);
    });
    EXPECT_EQ (background.getPixelAt (20, 10), juce::Colours::white);
    // The corner is not pure white, which shows the background is rounded.
    EXPECT_NE (background.getPixelAt (0, 0), juce::Colours::white);
}
