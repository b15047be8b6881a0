#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>
#include <vector>

// Where a component's drawing lands on the device, and a graphics context that writes down what
// a style draws instead of drawing it. Together they let a cell's picture be drawn once and then
// put together again from what was recorded (ZoCellArt). Message thread only.

// The transform from a component's coordinates to device pixels while it is painted, as JUCE's
// software renderer keeps it: what is rasterised through the same matrix covers the same pixels
// as the renderer's own drawing.
struct ZoDeviceTransform
{
    // Of the paint in progress in `g`; none when `g` is not JUCE's software renderer.
    static std::optional<ZoDeviceTransform> of (juce::Graphics& g);

    // A transform given with a drawing call, followed by this one.
    juce::AffineTransform with (const juce::AffineTransform& userTransform) const noexcept;

    // A rectangle of the component's coordinates filled as whole pixels: every pixel it touches.
    juce::Rectangle<int> deviceArea (juce::Rectangle<int> r) const noexcept;

    bool operator== (const ZoDeviceTransform& other) const noexcept;
    bool operator!= (const ZoDeviceTransform& other) const noexcept { return ! operator== (other); }

    // The renderer's two ways of keeping a transform: a whole-pixel offset while nothing but
    // translations were applied, a full matrix after that.
    juce::AffineTransform complexTransform;
    juce::Point<int> offset;
    bool isOnlyTranslated = true;

    // The bounds of the renderer's clip in device pixels, within which it rasterises a path.
    juce::Rectangle<int> clipBounds;
};

// The state of JUCE's software renderer behind `g` (its transform, its clip and the image it
// draws into), or nullptr for any other context.
const juce::RenderingHelpers::SoftwareRendererSavedState* zoRendererState (juce::Graphics& g);

// A graphics context that draws nothing and keeps, in order, the solid-colour fills that are
// made through it: whole-pixel rectangles and paths, each with its device transform (the given
// base transform followed by the drawing call's). Anything else (clipping, text, images,
// gradients, transparency, a transform of the drawing's own) marks the recording as unusable,
// and the caller then draws for real.
class ZoArtRecorder : public juce::LowLevelGraphicsContext
{
public:
    ZoArtRecorder (const ZoDeviceTransform& base, float physicalPixelScale);

    struct Fill
    {
        juce::Colour colour;
        bool isRectangle = false;
        juce::Rectangle<int> rectangle;   // device pixels, when isRectangle
        juce::Path path;                  // otherwise
        juce::AffineTransform transform;  // the path's device transform
    };

    std::vector<Fill> fills;
    bool usable = true;

    //==============================================================================
    bool isVectorDevice() const override { return false; }
    void setOrigin (juce::Point<int>) override { usable = false; }
    void addTransform (const juce::AffineTransform&) override { usable = false; }
    float getPhysicalPixelScaleFactor() override { return pixelScale; }

    bool clipToRectangle (const juce::Rectangle<int>&) override { usable = false; return true; }
    bool clipToRectangleList (const juce::RectangleList<int>&) override { usable = false; return true; }
    void excludeClipRectangle (const juce::Rectangle<int>&) override { usable = false; }
    void clipToPath (const juce::Path&, const juce::AffineTransform&) override { usable = false; }
    void clipToImageAlpha (const juce::Image&, const juce::AffineTransform&) override { usable = false; }
    bool clipRegionIntersects (const juce::Rectangle<int>&) override { return true; }
    juce::Rectangle<int> getClipBounds() const override { return { -0x3fffffff, -0x3fffffff, 0x7fffffff, 0x7fffffff }; }
    bool isClipEmpty() const override { return false; }

    void saveState() override {}
    void restoreState() override {}
    void beginTransparencyLayer (float) override { usable = false; }
    void endTransparencyLayer() override { usable = false; }

    void setFill (const juce::FillType& fill) override;
    void setOpacity (float opacity) override;
    void setInterpolationQuality (juce::Graphics::ResamplingQuality) override {}

    void fillRect (const juce::Rectangle<int>& r, bool replaceExistingContents) override;
    void fillRect (const juce::Rectangle<float>&) override { usable = false; }
    void fillRectList (const juce::RectangleList<float>&) override { usable = false; }
    void fillPath (const juce::Path& path, const juce::AffineTransform& t) override;
    void drawImage (const juce::Image&, const juce::AffineTransform&) override { usable = false; }
    void drawLine (const juce::Line<float>&) override { usable = false; }

    // A font is made only when one is asked for: making one costs more than a cell's recording.
    void setFont (const juce::Font& f) override { font = std::make_unique<juce::Font> (f); }
    const juce::Font& getFont() override
    {
        if (font == nullptr)
            font = std::make_unique<juce::Font>();

        return *font;
    }
    void drawGlyph (int, const juce::AffineTransform&) override { usable = false; }

private:
    ZoDeviceTransform base;
    float pixelScale;
    juce::FillType fillType;
    std::unique_ptr<juce::Font> font;
};
