#include "widgets/BlurComp.h"

#include <cstdlib>
#include <vector>

namespace
{
    // One line of `count` pixels, `stride` bytes apart, of `channels` bytes each, blurred in
    // place with a triangle of weights 1, 2, ..., r + 1, ..., 2, 1 (sum (r + 1)^2). Running
    // sums make it cost the same for any radius: `sum` is the weighted window, `rising` the
    // pixels on its leading half (their weights grow as the window moves), `falling` the others.
    void blurLine (juce::uint8* first, int count, int stride, int channels, int radius,
                   std::vector<juce::uint32>& copy)
    {
        const auto divisor = (juce::uint32) ((radius + 1) * (radius + 1));

        for (int c = 0; c < channels; ++c)
        {
            copy.resize ((size_t) count);

            for (int i = 0; i < count; ++i)
                copy[(size_t) i] = first[i * stride + c];

            auto at = [&] (int i) { return copy[(size_t) juce::jlimit (0, count - 1, i)]; };

            // The window centred on pixel 0.
            juce::uint32 sum = 0, rising = 0, falling = 0;

            for (int d = -radius; d <= radius; ++d)
            {
                const auto v = at (d);
                sum += v * (juce::uint32) (radius + 1 - std::abs (d));

                if (d > 0)
                    rising += v;
                else
                    falling += v;
            }

            for (int i = 0; i < count; ++i)
            {
                first[i * stride + c] = (juce::uint8) ((sum + divisor / 2) / divisor);

                // Move the centre from i to i + 1: every pixel left of and at i loses one
                // weight, every pixel right of it gains one, and a new pixel enters.
                const auto entering = at (i + radius + 1);
                sum = sum - falling + rising + entering;
                falling = falling - at (i - radius) + at (i + 1);
                rising = rising - at (i + 1) + entering;
            }
        }
    }
}

BlurComp::BlurComp() = default;
BlurComp::~BlurComp() = default;

void BlurComp::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);

    if (! image.isValid())
        return;

    const auto unscaled = scale > 0.0 ? (float) (1.0 / scale) : 1.0f;
    g.drawImageTransformed (image, juce::AffineTransform::scale (unscaled));
}

void BlurComp::stackBlur (juce::Image& image, int radius)
{
    if (! image.isValid() || radius < 1)
        return;

    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);
    const auto channels = data.pixelStride;
    std::vector<juce::uint32> copy;

    for (int y = 0; y < data.height; ++y)
        blurLine (data.getLinePointer (y), data.width, data.pixelStride, channels, radius, copy);

    for (int x = 0; x < data.width; ++x)
        blurLine (data.getPixelPointer (x, 0), data.height, data.lineStride, channels, radius, copy);
}
