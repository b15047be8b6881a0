/*
 * Renders look-and-feel drawing into images and measures the result, so that style tests can check
 * pixels rather than trust the drawing calls. StyleFixture installs the shared base style as the
 * default before each test, and removes it afterwards. paint, paintButton and paintSlider draw
 * into a cleared ARGB image whose pixel size is the component size times the zoom. inkBounds,
 * strongestInk, inkCentre and coloursMatch then read that image back. All four compare colours
 * with the same distance, the largest per-channel difference, so a tolerance means the same thing
 * in each of them. TestButton and TestSlider wrap a control in a parent component and give it
 * fixed, distinct colours, so each colour found in an image can be traced to one colour id.
 */
#include "StyleTestSupport.h"

#include <cmath>

namespace StyleTestSupport
{
    namespace
    {
        // Takes the largest absolute difference over alpha, red, green and blue, which is in the
        // range 0 to 255. For example, 0xff204060 against 0xff204468 gives max(0, 0, 4, 8) = 8.
        int distance (juce::Colour a, juce::Colour b)
        {
            return juce::jmax (std::abs ((int) a.getAlpha() - (int) b.getAlpha()),
                               std::abs ((int) a.getRed() - (int) b.getRed()),
                               std::abs ((int) a.getGreen() - (int) b.getGreen()),
                               std::abs ((int) a.getBlue() - (int) b.getBlue()));
        }
    }

    void StyleFixture::SetUp()
    {
        // The fixture's SharedResourcePointer owns the style object. TearDown clears the default
        // before the fixture's members are destroyed, so the default never points at a freed
        // object.
        juce::LookAndFeel::setDefaultLookAndFeel (&style.get());
        // Clearing the cache makes typeface names resolve again through the style that was just
        // installed.
        juce::Typeface::clearTypefaceCache();
    }

    void StyleFixture::TearDown()
    {
        // Passing nullptr sets JUCE's own default look-and-feel back in place.
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        juce::Typeface::clearTypefaceCache();
    }

    juce::Image paint (int width, int height, juce::Colour background, float scale,
                       const std::function<void (juce::Graphics&)>& draw)
    {
        // The image is created cleared. It is then filled with the background before any scaling,
        // so the fill covers every pixel at any scale.
        juce::Image image (juce::Image::ARGB, width, height, true);
        juce::Graphics g (image);
        g.fillAll (background);
        // The transform applies only to what the callback draws. A caller passing zoom 2 with an
        // image of twice the size gets the whole drawing, at double size.
        g.addTransform (juce::AffineTransform::scale (scale));
        draw (g);
        return image;
    }

    juce::Rectangle<int> inkBounds (const juce::Image& image, juce::Colour background, int tolerance)
    {
        // Scans the whole image.
        return inkBounds (image, image.getBounds(), background, tolerance);
    }

    juce::Rectangle<int> inkBounds (const juce::Image& image, juce::Rectangle<int> region,
                                    juce::Colour background, int tolerance)
    {
        // Clipping the region first keeps every getPixelAt call inside the image.
        region = region.getIntersection (image.getBounds());
        // The bounds start inverted (left at the region's right edge, right at its left edge), so
        // the first ink pixel sets all four. For example, a region of 0,0,10,10 starts with left
        // 10 and right 0. If no pixel is found, right <= left still holds.
        int left = region.getRight(), top = region.getBottom(), right = region.getX(), bottom = region.getY();

        for (int y = region.getY(); y < region.getBottom(); ++y)
        {
            for (int x = region.getX(); x < region.getRight(); ++x)
            {
                // The test is strictly greater, so a tolerance of 0 counts any difference at all
                // as ink.
                if (distance (image.getPixelAt (x, y), background) > tolerance)
                {
                    left = juce::jmin (left, x);
                    // Right and bottom are exclusive. A lone ink pixel at (3, 5) gives the
                    // rectangle 3, 5, 1, 1.
                    right = juce::jmax (right, x + 1);
                    top = juce::jmin (top, y);
                    bottom = juce::jmax (bottom, y + 1);
                }
            }
        }

        // Returns empty when there is no ink, and also when the clipped region is empty.
        if (right <= left || bottom <= top)
            return {};

        return { left, top, right - left, bottom - top };
    }

    juce::Colour strongestInk (const juce::Image& image, juce::Rectangle<int> region, juce::Colour background)
    {
        region = region.getIntersection (image.getBounds());
        // Starts from the background, whose distance is 0. Only a strictly farther pixel replaces
        // it, so ties keep the first pixel in row order. When no pixel differs, the background
        // itself is returned.
        auto best = background;

        for (int y = region.getY(); y < region.getBottom(); ++y)
            for (int x = region.getX(); x < region.getRight(); ++x)
                if (distance (image.getPixelAt (x, y), background) > distance (best, background))
                    best = image.getPixelAt (x, y);

        return best;
    }

    ::testing::AssertionResult coloursMatch (juce::Colour actual, juce::Colour expected, int tolerance)
    {
        // The tolerance is inclusive: a distance equal to it still matches.
        if (distance (actual, expected) <= tolerance)
            return ::testing::AssertionSuccess();

        // The failure message prints both colours with their alpha, as hexadecimal.
        return ::testing::AssertionFailure() << "colour " << actual.toDisplayString (true)
                                             << " is not " << expected.toDisplayString (true);
    }

    //==============================================================================
    const juce::Colour TestButton::off { 0xff204060 };
    const juce::Colour TestButton::on { 0xffc08040 };
    const juce::Colour TestButton::textOff { 0xff60a0e0 };
    const juce::Colour TestButton::textOn { 0xff20e040 };

    TestButton::TestButton (const juce::String& text, int width, int height)
        : button (text)
    {
        // The parent is kept at least 1x1, while the button takes the requested size exactly, even
        // when that size is zero.
        parent.setSize (juce::jmax (1, width), juce::jmax (1, height));
        parent.addAndMakeVisible (button);
        button.setBounds (0, 0, width, height);
        // Each colour id gets its own fixed colour, so a sampled pixel shows which id the style
        // used.
        button.setColour (juce::TextButton::buttonColourId, off);
        button.setColour (juce::TextButton::buttonOnColourId, on);
        button.setColour (juce::TextButton::textColourOffId, textOff);
        button.setColour (juce::TextButton::textColourOnId, textOn);
    }

    TestButton& TestButton::withState (bool toggled, bool down, bool enabled)
    {
        // No notification is sent, so setting the state runs no button listeners.
        button.setToggleState (toggled, juce::dontSendNotification);
        // Sets the visual state directly: buttonDown when down, otherwise buttonNormal, never the
        // hovered state.
        button.setState (down ? juce::Button::buttonDown : juce::Button::buttonNormal);
        // The button's own enabled flag stays true. Only the parent changes, and the button
        // reports itself disabled through its parent.
        parent.setEnabled (enabled);
        return *this;
    }

    TestButton& TestButton::with (const juce::Identifier& key, const juce::var& value)
    {
        // Sets a named property on the button, such as "svg", for the style to read.
        button.getProperties().set (key, value);
        return *this;
    }

    juce::Image paintButton (juce::LookAndFeel& style, juce::TextButton& button, bool highlighted,
                             juce::Colour background, float zoom)
    {
        // The image size is the component size times zoom, rounded up, with a minimum of 1. A 100
        // x 26 button at zoom 2 gives a 200 x 52 image.
        const auto w = juce::jmax (1, (int) std::ceil ((float) button.getWidth() * zoom));
        const auto h = juce::jmax (1, (int) std::ceil ((float) button.getHeight() * zoom));

        return paint (w, h, background, zoom, [&] (juce::Graphics& g)
        {
            const auto down = button.getState() == juce::Button::buttonDown;
            // The background colour passed is always buttonColourId, whatever the toggle state.
            style.drawButtonBackground (g, button, button.findColour (juce::TextButton::buttonColourId), highlighted, down);
            // The text is drawn second, so it lies over the background.
            style.drawButtonText (g, button, highlighted, down);
        });
    }

    //==============================================================================
    const juce::Colour TestSlider::text { 0xff40c0ff };
    const juce::Colour TestSlider::background { 0xff503020 };
    const juce::Colour TestSlider::thumb { 0xffe0a0ff };

    TestSlider::TestSlider (juce::Range<double> range, double value, int width, int height, bool linear)
        : slider (linear ? juce::Slider::LinearBarVertical : juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox)
    {
        parent.setSize (juce::jmax (1, width), juce::jmax (1, height));
        parent.addAndMakeVisible (slider);
        slider.setBounds (0, 0, width, height);
        // An interval of 0 leaves values continuous, so the value is not snapped to steps.
        slider.setRange (range, 0.0);
        slider.setValue (value, juce::dontSendNotification);
        slider.setColour (juce::Slider::textBoxTextColourId, text);
        slider.setColour (juce::Slider::backgroundColourId, background);
        slider.setColour (juce::Slider::thumbColourId, thumb);
    }

    TestSlider& TestSlider::enabled (bool isEnabled)
    {
        parent.setEnabled (isEnabled);
        return *this;
    }

    TestSlider& TestSlider::with (const juce::Identifier& key, const juce::var& value)
    {
        slider.getProperties().set (key, value);
        return *this;
    }

    juce::Image paintSlider (juce::LookAndFeel& style, juce::Slider& slider, bool linear,
                             juce::Colour background, float zoom)
    {
        const auto w = juce::jmax (1, (int) std::ceil ((float) slider.getWidth() * zoom));
        const auto h = juce::jmax (1, (int) std::ceil ((float) slider.getHeight() * zoom));

        return paint (w, h, background, zoom, [&] (juce::Graphics& g)
        {
            if (linear)
            {
                const auto range = slider.getRange();
                // Gives the value's position within the range. For example, range 0..10 with value
                // 2.5 gives 0.25. A zero-length range gives 0 instead of dividing by zero.
                const auto proportion = range.getLength() > 0.0 ? (slider.getValue() - range.getStart()) / range.getLength() : 0.0;
                const auto height = (float) slider.getHeight();
                // The slider position is measured down from the top. A height of 100 with
                // proportion 0.25 gives position 75. The minimum position is 0 and the maximum is
                // the full height.
                style.drawLinearSlider (g, 0, 0, slider.getWidth(), slider.getHeight(), (float) (height * (1.0 - proportion)),
                                        0.0f, height, slider.getSliderStyle(), slider);
            }
            else
            {
                // Passes a fixed position of 0 and angles of 0 and 1, rather than values taken
                // from the slider.
                style.drawRotarySlider (g, 0, 0, slider.getWidth(), slider.getHeight(), 0.0f, 0.0f, 1.0f, slider);
            }
        });
    }

    juce::Point<float> inkCentre (const juce::Image& image, juce::Rectangle<int> region, juce::Colour background, int tolerance)
    {
        region = region.getIntersection (image.getBounds());
        double sx = 0.0, sy = 0.0;
        int count = 0;

        for (int y = region.getY(); y < region.getBottom(); ++y)
        {
            for (int x = region.getX(); x < region.getRight(); ++x)
            {
                if (distance (image.getPixelAt (x, y), background) > tolerance)
                {
                    // Adds 0.5 to use the pixel's centre, so a single ink pixel at (3, 4) averages
                    // to (3.5, 4.5).
                    sx += x + 0.5;
                    sy += y + 0.5;
                    ++count;
                }
            }
        }

        // Returns the origin when the region has no ink.
        return count == 0 ? juce::Point<float>() : juce::Point<float> ((float) (sx / count), (float) (sy / count));
    }
}
