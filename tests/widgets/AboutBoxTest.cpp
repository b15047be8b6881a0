#include "editor/EditorRig.h"
#include "widgets/BlurComp.h"
#include "widgets/ZoMessageWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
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

TEST (BlurComp, PaintsBlackUntilItHasAnImageThenDrawsItBackByItsScale)
{
    BlurComp backdrop;
    backdrop.setBounds (0, 0, 40, 20);
    const auto plain = backdrop.createComponentSnapshot (backdrop.getLocalBounds(), true, 1.0f);
    EXPECT_EQ (plain.getPixelAt (5, 5), juce::Colours::black);
    EXPECT_EQ (plain.getPixelAt (39, 19), juce::Colours::black);

    // An image of 8 by 4 pixels, white in its right half, taken at scale 0.25: drawn back at 4
    // times its size, whatever the size of the component (a band beyond it is left out).
    backdrop.image = juce::Image (juce::Image::ARGB, 8, 4, true);
    backdrop.image.clear ({ 4, 0, 4, 4 }, juce::Colours::white);
    backdrop.scale = 0.25;
    const auto drawn = backdrop.createComponentSnapshot (backdrop.getLocalBounds(), true, 1.0f);
    EXPECT_EQ (drawn.getPixelAt (2, 10), juce::Colours::black);
    EXPECT_EQ (drawn.getPixelAt (10, 10), juce::Colours::black);
    EXPECT_EQ (drawn.getPixelAt (18, 10), juce::Colours::white);
    EXPECT_EQ (drawn.getPixelAt (26, 10), juce::Colours::white);
    EXPECT_EQ (drawn.getPixelAt (34, 10), juce::Colours::black);   // beyond the image

    // No usable scale: drawn as it is.
    backdrop.scale = 0.0;
    const auto unscaled = backdrop.createComponentSnapshot (backdrop.getLocalBounds(), true, 1.0f);
    EXPECT_EQ (unscaled.getPixelAt (3, 2), juce::Colours::black);
    EXPECT_EQ (unscaled.getPixelAt (5, 2), juce::Colours::white);
    EXPECT_EQ (unscaled.getPixelAt (9, 2), juce::Colours::black);   // beyond the image
}

// The backdrop shows the blurred snapshot right over what it was taken of: every pixel of the
// editor's content (outside the box) is the snapshot's pixel at the same place, at scale 1, at
// a scale of the width's, and with the window wider than the layout's aspect, where the content
// is drawn at the height's scale with a band at its right that the snapshot holds too.
TEST (BlurComp, TheBackdropLinesUpWithTheEditorsContent)
{
    struct Case { const char* name; int width, height; bool banded; };
    const Case cases[] = {
        { "scale 1", 1142, 921, false },
        { "scale 1.25", 1427, 1151, false },
        { "band at scale 1", 1400, 921, true },
        { "band at scale 1.09", 1600, 1000, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EditorTestSupport::EditorRig rig;
        rig.settle();
        auto& editor = *rig.editor;
        editor.setSize (c.width, c.height);

        const auto content = editor.getLocalArea (editor.mainPanel.get(), editor.mainPanel->getLocalBounds());
        ASSERT_EQ (content.getWidth() < editor.getWidth() - 2, c.banded) << content.toString();

        editor.openAboutBox();
        editor.timerCallback (PluginEditor::backdropTimer);
        ASSERT_EQ (editor.blurComp.getParentComponent(), &editor);

        const auto shown = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
        const auto& snapshot = editor.backdropImage;
        ASSERT_EQ (snapshot.getBounds(), editor.getLocalBounds());

        const auto box = editor.aboutBox->getBoundsInParent().expanded (2);
        auto difference = 0.0, samples = 0.0;

        for (int y = content.getY() + 3; y < content.getBottom() - 3; y += 7)
            for (int x = content.getX() + 3; x < content.getRight() - 3; x += 7)
            {
                if (box.contains (x, y))
                    continue;

                const auto a = shown.getPixelAt (x, y), b = snapshot.getPixelAt (x, y);
                difference += std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen())
                              + std::abs (a.getBlue() - b.getBlue());
                samples += 3.0;
            }

        ASSERT_GT (samples, 0.0);
        EXPECT_LT (difference / samples, 1.0);
    }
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
