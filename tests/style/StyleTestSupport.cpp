#include "StyleTestSupport.h"

namespace StyleTestSupport
{
    namespace
    {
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
        juce::LookAndFeel::setDefaultLookAndFeel (&style.get());
        juce::Typeface::clearTypefaceCache();
    }

    void StyleFixture::TearDown()
    {
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        juce::Typeface::clearTypefaceCache();
    }

    juce::Image paint (int width, int height, juce::Colour background, float scale,
                       const std::function<void (juce::Graphics&)>& draw)
    {
        juce::Image image (juce::Image::ARGB, width, height, true);
        juce::Graphics g (image);
        g.fillAll (background);
        g.addTransform (juce::AffineTransform::scale (scale));
        draw (g);
        return image;
    }

    juce::Rectangle<int> inkBounds (const juce::Image& image, juce::Colour background, int tolerance)
    {
        return inkBounds (image, image.getBounds(), background, tolerance);
    }

    juce::Rectangle<int> inkBounds (const juce::Image& image, juce::Rectangle<int> region,
                                    juce::Colour background, int tolerance)
    {
        region = region.getIntersection (image.getBounds());
        int left = region.getRight(), top = region.getBottom(), right = region.getX(), bottom = region.getY();

        for (int y = region.getY(); y < region.getBottom(); ++y)
        {
            for (int x = region.getX(); x < region.getRight(); ++x)
            {
                if (distance (image.getPixelAt (x, y), background) > tolerance)
                {
                    left = juce::jmin (left, x);
                    right = juce::jmax (right, x + 1);
                    top = juce::jmin (top, y);
                    bottom = juce::jmax (bottom, y + 1);
                }
            }
        }

        if (right <= left || bottom <= top)
            return {};

        return { left, top, right - left, bottom - top };
    }

    juce::Colour strongestInk (const juce::Image& image, juce::Rectangle<int> region, juce::Colour background)
    {
        region = region.getIntersection (image.getBounds());
        auto best = background;

        for (int y = region.getY(); y < region.getBottom(); ++y)
            for (int x = region.getX(); x < region.getRight(); ++x)
                if (distance (image.getPixelAt (x, y), background) > distance (best, background))
                    best = image.getPixelAt (x, y);

        return best;
    }

    ::testing::AssertionResult coloursMatch (juce::Colour actual, juce::Colour expected, int tolerance)
    {
        if (distance (actual, expected) <= tolerance)
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << "colour " << actual.toDisplayString (true)
                                             << " is not " << expected.toDisplayString (true);
    }
}
