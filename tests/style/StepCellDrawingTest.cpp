#include "StyleTestSupport.h"

#include "resources/ZoIconData.h"
#include "style/ZoCLAF_StepBars.h"
#include "style/ZoCLAF_ToggleButtons.h"
#include "style/ZoCellLook.h"
#include "style/ZoFont.h"
#include "style/ZoStyleRules.h"

#include <functional>
#include <iterator>
#include <memory>
#include <vector>

// The step cells' styles draw their shapes from shapes made once per cell size (and per bar
// rectangle). Here they are compared, pixel for pixel, with the same cells drawn the plain way,
// every shape built at the paint, as the styles drew them before.

namespace
{
    using StyleTestSupport::StyleFixture;

    //==============================================================================
    // The plain drawing of a gate or hold cell.
    void plainGateCell (juce::Graphics& g, juce::Button& button, const ZoCellLook& look)
    {
        static const juce::Identifier isGateKey ("isgate");
        const auto w = (float) button.getWidth();
        const auto h = (float) button.getHeight();
        const auto enabled = button.isEnabled();

        g.setColour (look.background);
        g.fillRect (button.getLocalBounds());

        const auto buttonColour = button.findColour (juce::TextButton::buttonColourId);
        const auto c = ZoStyle::withAlphaClamped (buttonColour, 0.65 + 0.35 * look.fade);
        g.setColour (ZoCLAF_StepGateButton2::circleColour (buttonColour, look.fade, enabled));

        const auto circle = ZoStyle::centredBox (w, h, 32.0f, 32.0f);
        juce::Colour ink;

        if (ZoStyle::isOn (button))
        {
            g.fillEllipse (circle);
            ink = enabled ? button.findColour (juce::TextButton::textColourOnId) : juce::Colour (0xff1f2024);
        }
        else
        {
            g.drawEllipse (circle, 1.0f);
            ink = enabled ? c : juce::Colour (0xff373a40);
        }

        g.setColour (ink);

        if (ZoStyle::readInt (button, isGateKey, 0) == 1)
        {
            const auto text = button.getButtonText();
            auto numeral = ZoStyle::loadNumeral (ZoCLAF_StepGateButton2::numeralIndexForText (text) + 1);

            if (ZoStyle::fitIntoBox (numeral, ZoCLAF_StepGateButton2::getNumberBox (w, h, ZoStyle::leadingInt (text), 13.0f)))
                g.fillPath (numeral);

            return;
        }

        auto arrow = ZoStyle::loadIcon (ZoIconData::svgDir2, ZoIconData::svgDir2Size);

        if (ZoStyle::fitIntoBox (arrow, ZoStyle::centredBox (w, h, 20.0f, 16.0f)))
            g.strokePath (arrow, ZoStyle::plainStroke());
    }

    // The plain drawing of a value bar, its value text included.
    void plainValueBar (juce::Graphics& g, juce::Slider& slider, const ZoCellLook& look, const ZoCLAF_MSlider& style)
    {
        const auto w = (float) slider.getWidth();
        const auto h = (float) slider.getHeight();
        const auto state = ZoCLAF_MSlider::barState (slider);

        g.setColour (look.background);
        g.fillRect (slider.getLocalBounds());
        const auto barColour = slider.isEnabled() ? look.bar : juce::Colour (0xff373a40);

        const auto bar = ZoCLAF_MSlider::barArea (w, h, ZoCLAF_MSlider::proportion (slider));
        g.setColour (barColour);
        g.fillPath (ZoStyle::roundedRectangle (bar, 2.0f, { true, true, false, false }));

        if (! ZoCLAF_MSlider::showsValue (slider))
            return;

        const juce::Rectangle<float> area { 5.0f, 2.0f, juce::jmax (w - 26.0f, 0.0f), juce::jmin (juce::jmax (h - 2.0f, 0.0f), 22.0f) };
        juce::GlyphArrangement glyphs;
        glyphs.addFittedText (ZoFont::withPointHeight ("Regular", 18.0f), slider.getTextFromValue (slider.getValue()),
                              area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                              juce::Justification::centredLeft, 1, 0.8f);
        juce::Path text;
        glyphs.createPath (text);

        const auto splitY = h - bar.getHeight();
        {
            juce::Graphics::ScopedSaveState saved (g);
            g.reduceClipRegion (juce::Rectangle<float> (0.0f, splitY, w, juce::jmax (0.0f, h - splitY)).toNearestInt());
            g.setColour (style.stateColours[(size_t) state]);
            g.fillPath (text);
        }

        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (juce::Rectangle<float> (0.0f, 0.0f, w, juce::jmax (0.0f, splitY)).toNearestInt());
        g.setColour (barColour);
        g.fillPath (text);
    }

    //==============================================================================
    // Step cells of the test's own, keeping their look as the editor's cells do.
    struct GateCell : juce::TextButton, ZoCellLookHolder {};
    struct ValueBar : juce::Slider, ZoCellLookHolder
    {
        explicit ValueBar (ZoCLAF_MSlider& barStyle)
            : juce::Slider (juce::Slider::LinearBarVertical, juce::Slider::NoTextBox), style (barStyle)
        {
            setLookAndFeel (&style);
        }

        ~ValueBar() override { setLookAndFeel (nullptr); }

        // The style's bar alone, as the editor's bars paint (no outline of JUCE's own), or the
        // plain drawing.
        void paint (juce::Graphics& g) override
        {
            if (plain)
            {
                plainValueBar (g, *this, cellLook, style);
                return;
            }

            const auto position = (float) getPositionOfValue (getValue());
            style.drawLinearSlider (g, 0, 0, getWidth(), getHeight(), position, position, position, getSliderStyle(), *this);
        }

        ZoCLAF_MSlider& style;
        bool plain = false;
    };

    // How a cell is painted into the image: on its own, or through a clip with gaps cut
    // through it (a list of rectangles), or through a round clip (with soft edges).
    enum class Clip { none, gaps, round };

    // The cell painted at `scale`, its origin at (7, 3) so that every scale but 1 and 2 puts
    // its edges on fractional pixels, over a patterned image of `format`.
    juce::Image paintCell (juce::Component& cell, const std::function<void (juce::Graphics&)>& draw,
                           float scale, juce::Image::PixelFormat format, Clip clip)
    {
        const auto size = (cell.getLocalBounds().toFloat() + juce::Point<float> (9.0f, 5.0f)) * scale;
        juce::Image image (format, (int) std::ceil (size.getRight()), (int) std::ceil (size.getBottom()), false);

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                image.setPixelAt (x, y, juce::Colour ((juce::uint32) (0xff103050 + 0x01030507u * (juce::uint32) ((x * 7 + y * 3) % 31))));

        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        g.setOrigin ({ 7, 3 });
        const auto w = cell.getWidth(), h = cell.getHeight();

        if (clip == Clip::gaps)
        {
            g.excludeClipRegion ({ w / 3, -5, 2, h + 10 });
            g.excludeClipRegion ({ -5, h - h / 5, w + 10, 3 });
            g.excludeClipRegion ({ w / 2, h / 3, 5, 4 });
        }
        else if (clip == Clip::round)
        {
            juce::Path ring;
            ring.addEllipse (cell.getLocalBounds().toFloat().reduced (w * 0.1f, -h * 0.1f));
            g.reduceClipRegion (ring);
        }

        draw (g);
        return image;
    }

    // The number of pixels that differ, and where the first one is.
    juce::String differences (const juce::Image& a, const juce::Image& b)
    {
        const juce::Image::BitmapData pa (a, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData pb (b, juce::Image::BitmapData::readOnly);
        int count = 0;
        juce::String first;

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (pa.getPixelColour (x, y) != pb.getPixelColour (x, y) && count++ == 0)
                    first = " first at " + juce::String (x) + "," + juce::String (y) + ": "
                          + pa.getPixelColour (x, y).toDisplayString (true) + " against "
                          + pb.getPixelColour (x, y).toDisplayString (true);

        return count == 0 ? juce::String() : juce::String (count) + " pixels differ," + first;
    }

    // The cell as its style draws it (twice: once making or finding its shapes, once finding
    // them) against the plain drawing, at each scale, into ARGB and RGB images, through each
    // clip.
    void expectSameAsPlain (juce::Component& cell, const std::function<void (juce::Graphics&)>& styled,
                            const std::function<void (juce::Graphics&)>& plain)
    {
        for (auto scale : { 0.6f, 1.0f, 1.4f, 2.0f })
            for (auto format : { juce::Image::ARGB, juce::Image::RGB })
                for (auto clip : { Clip::none, Clip::gaps, Clip::round })
                {
                    SCOPED_TRACE ("scale " + juce::String (scale) + (format == juce::Image::RGB ? ", RGB" : ", ARGB")
                                  + ", clip " + juce::String ((int) clip));
                    const auto expected = paintCell (cell, plain, scale, format, clip);
                    EXPECT_EQ (differences (paintCell (cell, styled, scale, format, clip), expected), juce::String());
                    EXPECT_EQ (differences (paintCell (cell, styled, scale, format, clip), expected), juce::String());
                }
    }

    const juce::Colour backgrounds[] = { juce::Colour (0xff27282c), juce::Colour (0xff3c3e44), juce::Colour (0xff27282c).brighter (0.045f),
                                         juce::Colour (0x00000000), juce::Colour (0x80405060) };
    const double fades[] = { 0.0, 0.3, 0.7, 1.0 };
}

// Gate cells numbered 1 to 16 and cells whose text numbers no step, hold cells; off, on and
// held down; enabled and disabled; at several fade levels over several backgrounds (opaque,
// and not); at the cell sizes of both lane heights and of a cell one point wider, one cell
// after another, so that a size met before is drawn from shapes made for it.
TEST_F (StyleFixture, StepGateCellsDrawTheirShapesAsThePlainDrawingDoes)
{
    juce::SharedResourcePointer<ZoCLAF_StepGateButton2> style;
    GateCell cell;
    cell.setLookAndFeel (&style.get());
    cell.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff58c4dd));
    cell.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff1b1c20));

    struct Case { juce::String text; bool gate; int state; bool enabled; };   // state: 0 off, 1 on, 2 held down
    std::vector<Case> cases;

    for (int n = 1; n <= 16; ++n)
        cases.push_back ({ juce::String (n), true, n % 3, n % 5 != 0 });

    for (auto text : { "0", "", "23", "-4" })
        cases.push_back ({ text, true, 1, true });

    for (int k = 0; k < 6; ++k)
        cases.push_back ({ juce::String (k + 1), false, k % 3, k != 4 });

    const juce::Point<int> sizes[] = { { 56, 52 }, { 57, 52 }, { 56, 68 } };
    int row = 0;

    for (const auto& c : cases)
    {
        const auto size = sizes[(size_t) row % std::size (sizes)];
        SCOPED_TRACE ("case " + juce::String (row) + ": text '" + c.text + "', " + juce::String (size.x) + " x " + juce::String (size.y));

        cell.setSize (size.x, size.y);
        cell.setButtonText (c.text);
        cell.getProperties().set ("isgate", c.gate ? 1 : 0);
        cell.setToggleState (c.state == 1, juce::dontSendNotification);
        cell.setState (c.state == 2 ? juce::Button::buttonDown : juce::Button::buttonNormal);
        cell.setEnabled (c.enabled);
        cell.cellLook = { backgrounds[(size_t) row % std::size (backgrounds)], fades[(size_t) row % std::size (fades)], {} };
        ++row;

        expectSameAsPlain (
            cell, [&] (juce::Graphics& g) { cell.paintEntireComponent (g, false); },
            [&] (juce::Graphics& g) { plainGateCell (g, cell, cell.cellLook); });
    }

    // One entry per cell size and device scale, far fewer than the paints.
    EXPECT_LE (style->cachedSizes(), (size_t) 8);
}

// Value bars over ranges that end above 1, at 1 and below it, and that go below 0; at the
// ends of the range, at a value so small that the bar is its least height, and in between;
// resting, hovered and pressed (the value text over and above the bar), played, disabled; over
// several backgrounds and bar colours. One bar takes every case in turn, so a rectangle met
// before is drawn from the outline made for it, and a size or value change must not show the
// last one.
TEST_F (StyleFixture, ValueBarsDrawAsThePlainDrawingDoes)
{
    juce::SharedResourcePointer<ZoCLAF_MSlider> style;
    ValueBar bar (*style);

    struct Case { juce::Range<double> range; double value; bool hovered, pressed, played, enabled; int height; };
    const Case cases[] = {
        { { 0, 127 }, 0, false, false, false, true, 68 },
        { { 0, 127 }, 127, false, false, false, true, 68 },
        { { 0, 127 }, 0.001, true, false, false, true, 68 },
        { { 0, 127 }, 64, true, true, false, true, 68 },
        { { 0, 127 }, 64, true, true, false, true, 52 },
        { { 0, 127 }, 5, true, true, true, true, 68 },
        { { 0, 127 }, 120, true, true, false, true, 68 },
        { { 0, 127 }, 64, false, false, true, true, 68 },
        { { 0, 127 }, 64, true, true, false, false, 68 },
        { { 0, 1 }, 1, false, false, false, true, 68 },
        { { 0, 1 }, 0.37, true, false, false, true, 68 },
        { { 0, 0.5 }, 0.5, false, false, false, true, 68 },
        { { -12, 12 }, -7, true, true, false, true, 68 },
        { { -12, 12 }, 12, false, false, false, true, 68 },
        { { 0, 127 }, 127, true, true, false, true, 68 },
    };

    const juce::Colour barColours[] = { juce::Colour (0xff58c4dd).withAlpha (0.5f), juce::Colour (0xff58c4dd).withAlpha (0.7f),
                                        juce::Colour (0xffe8a33d), juce::Colour (0x00000000) };
    int row = 0;

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("case " + juce::String (row) + ": value " + juce::String (c.value) + " of "
                      + juce::String (c.range.getStart()) + " to " + juce::String (c.range.getEnd()));

        bar.setSize (56, c.height);
        bar.setRange (c.range, 0.0);
        bar.setValue (c.value, juce::dontSendNotification);
        bar.getProperties().set ("mouseover", c.hovered ? 1 : 0);
        bar.getProperties().set ("mousedown", c.pressed ? 1 : 0);
        bar.getProperties().set ("isplay", c.played ? 1 : 0);
        bar.setEnabled (c.enabled);
        bar.cellLook = { backgrounds[(size_t) row % std::size (backgrounds)], 0.0, barColours[(size_t) row % std::size (barColours)] };
        ++row;

        expectSameAsPlain (
            bar, [&] (juce::Graphics& g) { bar.paintEntireComponent (g, false); },
            [&] (juce::Graphics& g) { plainValueBar (g, bar, bar.cellLook, *style); });
    }
}

// A row of bars in a scaled parent, as a lane shows them, cut off by the image's right edge:
// each bar is clipped to its own bounds, which at most scales end inside a pixel (and the
// renderer covers the last pixel inside a clip's right edge a shade short of fully).
TEST_F (StyleFixture, ValueBarsInAScaledRowDrawAsThePlainDrawingDoes)
{
    juce::SharedResourcePointer<ZoCLAF_MSlider> style;
    juce::Component window, row;
    std::vector<std::unique_ptr<ValueBar>> bars;
    window.setSize (400, 200);
    window.addAndMakeVisible (row);
    row.setBounds (3, 2, 5 * 57, 68);

    for (int i = 0; i < 5; ++i)
    {
        auto& bar = *bars.emplace_back (std::make_unique<ValueBar> (*style));
        row.addAndMakeVisible (bar);
        bar.setBounds (57 * i + 1, 0, 56, 68);
        bar.setRange (0.0, 1.0, 0.0);
        bar.setValue (0.3 + 0.1 * i, juce::dontSendNotification);
        bar.cellLook = { juce::Colour (0xff27282c), 0.0, juce::Colour (0x8058c4dd) };
    }

    const auto paintWindow = [&] (bool plain)
    {
        for (auto& bar : bars)
            bar->plain = plain;

        juce::Image image (juce::Image::RGB, window.getWidth(), window.getHeight(), true);
        juce::Graphics g (image);
        window.paintEntireComponent (g, true);
        return image;
    };

    for (auto scale : { 0.6f, 0.75f, 0.8f, 0.909f, 1.1f, 1.25f, 1.3f, 1.4f, 1.7f, 1.9f })
    {
        SCOPED_TRACE ("scale " + juce::String (scale));
        row.setTransform (juce::AffineTransform::scale (scale));
        EXPECT_EQ (differences (paintWindow (false), paintWindow (true)), juce::String());
    }
}

// A bar dragged through ever new values keeps at most a bounded number of outlines, and still
// draws the right one once it has had to drop them.
TEST_F (StyleFixture, ValueBarOutlinesStayBoundedThroughEverNewValues)
{
    juce::SharedResourcePointer<ZoCLAF_MSlider> style;
    ValueBar bar (*style);
    bar.setSize (56, 68);
    bar.setRange (0.0, 1.0, 0.0);
    bar.cellLook = { juce::Colour (0xff27282c), 0.0, juce::Colour (0x8058c4dd) };

    juce::Image image (juce::Image::ARGB, 56, 68, false);

    for (int i = 0; i <= 2000; ++i)
    {
        bar.setValue (i / 2000.0, juce::dontSendNotification);
        juce::Graphics g (image);
        bar.paintEntireComponent (g, false);
        ASSERT_LE (style->cachedBars(), (size_t) 512);
    }

    bar.setValue (0.5, juce::dontSendNotification);
    const auto painted = [&] (bool plain)
    {
        bar.plain = plain;
        return paintCell (bar, [&] (juce::Graphics& g) { bar.paintEntireComponent (g, false); }, 1.4f, juce::Image::ARGB, Clip::none);
    };
    EXPECT_EQ (differences (painted (false), painted (true)), juce::String());
}

