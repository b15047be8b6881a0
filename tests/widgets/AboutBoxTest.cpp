#include "widgets/BlurComp.h"
#include "widgets/ZoMessageWindow.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
    // An independent reference of the blur: each pass a direct weighted sum over the window,
    // weights radius + 1 - distance, edges extended, rounded to the nearest byte.
    std::vector<int> referenceBlur (std::vector<int> pixels, int width, int height, int radius)
    {
        const auto divisor = (radius + 1) * (radius + 1);

        auto pass = [&] (bool rows)
        {
            auto out = pixels;
            const auto lines = rows ? height : width;
            const auto length = rows ? width : height;

            for (int line = 0; line < lines; ++line)
                for (int i = 0; i < length; ++i)
                {
                    auto sum = 0;

                    for (int d = -radius; d <= radius; ++d)
                    {
                        const auto j = juce::jlimit (0, length - 1, i + d);
                        const auto index = rows ? line * width + j : j * width + line;
                        sum += pixels[(size_t) index] * (radius + 1 - std::abs (d));
                    }

                    out[(size_t) (rows ? line * width + i : i * width + line)] = (sum + divisor / 2) / divisor;
                }

            pixels = out;
        };

        pass (true);
        pass (false);
        return pixels;
    }
}

TEST (BlurComp, StackBlurMatchesADirectTriangleBlur)
{
    constexpr int width = 23, height = 14;
    juce::Random random (7);
    juce::Image image (juce::Image::ARGB, width, height, false);
    std::vector<int> red ((size_t) (width * height));

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const auto r = (juce::uint8) random.nextInt (256);
            red[(size_t) (y * width + x)] = r;
            image.setPixelAt (x, y, juce::Colour (r, (juce::uint8) 0, (juce::uint8) 0, (juce::uint8) 255));
        }

    for (auto radius : { 1, 4, 30 })
    {
        SCOPED_TRACE (radius);
        auto copy = image.createCopy();
        BlurComp::stackBlur (copy, radius);
        const auto expected = referenceBlur (red, width, height, radius);

        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                ASSERT_EQ ((int) copy.getPixelAt (x, y).getRed(), expected[(size_t) (y * width + x)]) << x << "," << y;
                ASSERT_EQ (copy.getPixelAt (x, y).getAlpha(), 255);
            }
    }

    // Nothing to blur: left alone.
    juce::Image null;
    BlurComp::stackBlur (null, 4);
    auto same = image.createCopy();
    BlurComp::stackBlur (same, 0);
    EXPECT_EQ (same.getPixelAt (3, 3), image.getPixelAt (3, 3));
}

TEST (BlurComp, PaintsBlackUntilItHasAnImageThenStretchesIt)
{
    BlurComp backdrop;
    backdrop.setBounds (0, 0, 40, 20);
    const auto plain = backdrop.createComponentSnapshot (backdrop.getLocalBounds(), true, 1.0f);
    EXPECT_EQ (plain.getPixelAt (5, 5), juce::Colours::black);
    EXPECT_EQ (plain.getPixelAt (39, 19), juce::Colours::black);

    backdrop.image = juce::Image (juce::Image::ARGB, 4, 2, true);
    backdrop.image.clear ({ 2, 0, 2, 2 }, juce::Colours::white);
    const auto stretched = backdrop.createComponentSnapshot (backdrop.getLocalBounds(), true, 1.0f);
    EXPECT_EQ (stretched.getPixelAt (35, 10), juce::Colours::white);   // the right half, stretched
    EXPECT_EQ (stretched.getPixelAt (5, 10), juce::Colours::black);
}

TEST (ZoMessageWindow, LaysOutPanelLogoAndTextInTheirBoxes)
{
    ZoMessageWindow box;
    box.setVisible (true);
    box.setBounds (0, 0, ZoMessageWindow::boxWidth, ZoMessageWindow::boxHeight);

    EXPECT_EQ (box.panelShape.getPath().getBounds(), juce::Rectangle<float> (0, 0, 376, 246));
    ASSERT_NE (box.logo, nullptr);

    // The logo fitted into (91, 32, 191, 26), centred with its proportions.
    const auto logo = box.logo->getDrawableBounds().transformedBy (box.logo->getTransform());
    const juce::Rectangle<float> logoArea (91, 32, 191, 26);
    EXPECT_TRUE (logoArea.expanded (0.01f).contains (logo)) << logo.toString();
    EXPECT_NEAR (logo.getCentreX(), logoArea.getCentreX(), 0.01);
    EXPECT_NEAR (logo.getCentreY(), logoArea.getCentreY(), 0.01);

    // Every text lies between the top of the version and the foot of the small print, centred on x 188.
    const auto text = box.textShape.getPath().getBounds();
    EXPECT_GE (text.getY(), 62.0f);
    EXPECT_LE (text.getBottom(), 223.0f);
    EXPECT_GE (text.getX(), 32.0f);
    EXPECT_LE (text.getRight(), 344.0f);
    EXPECT_NEAR (text.getCentreX(), 188.0f, 1.0f);

    // Drawables take no clicks: every press inside the box reaches the box.
    EXPECT_EQ (box.getComponentAt (200, 45), &box);
    EXPECT_EQ (box.getComponentAt (188, 215), &box);
}
