#include "style/ZoArtRecorder.h"

#include <cmath>

//==============================================================================
namespace
{
    // The software renderer keeps its transform in its state stack, which only a class derived
    // from it may name.
    struct RendererState : juce::LowLevelGraphicsSoftwareRenderer
    {
        static const juce::RenderingHelpers::SoftwareRendererSavedState& of (juce::LowLevelGraphicsSoftwareRenderer& r)
        {
            return *(r.*(&RendererState::stack)).operator->();
        }
    };
}

const juce::RenderingHelpers::SoftwareRendererSavedState* zoRendererState (juce::Graphics& g)
{
    if (auto* renderer = dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*> (&g.getInternalContext()))
        return &RendererState::of (*renderer);

    return nullptr;
}

ZoDeviceTransform ZoDeviceTransform::of (juce::Graphics& g, const juce::Component& c)
{
    if (auto* rendererState = zoRendererState (g))
    {
        const auto& state = *rendererState;
        ZoDeviceTransform exact;
        exact.complexTransform = state.transform.complexTransform;
        exact.offset = state.transform.offset;
        exact.isOnlyTranslated = state.transform.isOnlyTranslated;

        if (state.clip != nullptr)
            exact.clipBounds = state.clip->getClipBounds();

        return exact;
    }

    juce::Array<const juce::Component*> chain;

    for (auto* p = &c; p->getParentComponent() != nullptr; p = p->getParentComponent())
        chain.add (p);

    const auto walk = [&chain] (ZoDeviceTransform start)
    {
        for (int i = chain.size(); --i >= 0;)
        {
            const auto& child = *chain.getUnchecked (i);

            if (child.isTransformed())
                start.addTransform (child.getTransform());

            start.setOrigin (child.getPosition());
        }

        return start;
    };

    auto placement = walk ({});

    // The context's scale that the components' own transforms do not account for, applied
    // before the top-level component is painted. A whole-number ratio is taken as exact.
    const auto own = placement.isOnlyTranslated ? 1.0 : std::sqrt (std::abs ((double) placement.complexTransform.getDeterminant()));
    const auto context = (double) g.getInternalContext().getPhysicalPixelScaleFactor();
    auto ratio = own > 0.0 && context > 0.0 ? context / own : 1.0;

    if (std::abs (ratio - std::round (ratio)) < 1.0e-4)
        ratio = std::round (ratio);

    if (ratio != 1.0)
    {
        ZoDeviceTransform scaled;
        scaled.addTransform (juce::AffineTransform::scale ((float) ratio));
        placement = walk (scaled);
    }

    return placement;
}

void ZoDeviceTransform::setOrigin (juce::Point<int> delta) noexcept
{
    if (isOnlyTranslated)
        offset += delta;
    else
        complexTransform = juce::AffineTransform::translation (delta).followedBy (complexTransform);
}

void ZoDeviceTransform::addTransform (const juce::AffineTransform& t) noexcept
{
    if (isOnlyTranslated && t.isOnlyTranslation())
    {
        const auto tx = (int) (t.getTranslationX() * 256.0f);
        const auto ty = (int) (t.getTranslationY() * 256.0f);

        if (((tx | ty) & 0xf8) == 0)
        {
            offset += juce::Point<int> (tx >> 8, ty >> 8);
            return;
        }
    }

    complexTransform = with (t);
    isOnlyTranslated = false;
}

juce::AffineTransform ZoDeviceTransform::with (const juce::AffineTransform& userTransform) const noexcept
{
    return isOnlyTranslated ? userTransform.translated (offset) : userTransform.followedBy (complexTransform);
}

juce::Rectangle<int> ZoDeviceTransform::deviceArea (juce::Rectangle<int> r) const noexcept
{
    return isOnlyTranslated ? r + offset : r.transformedBy (complexTransform);
}

bool ZoDeviceTransform::operator== (const ZoDeviceTransform& other) const noexcept
{
    if (isOnlyTranslated != other.isOnlyTranslated || clipBounds != other.clipBounds)
        return false;

    if (isOnlyTranslated)
        return offset == other.offset;

    const auto& a = complexTransform;
    const auto& b = other.complexTransform;
    return a.mat00 == b.mat00 && a.mat01 == b.mat01 && a.mat02 == b.mat02
        && a.mat10 == b.mat10 && a.mat11 == b.mat11 && a.mat12 == b.mat12;
}

//==============================================================================
ZoArtRecorder::ZoArtRecorder (const ZoDeviceTransform& baseTransform, float physicalPixelScale)
    : base (baseTransform),
      pixelScale (physicalPixelScale)
{
}

void ZoArtRecorder::setFill (const juce::FillType& fill)
{
    fillType = fill;
}

void ZoArtRecorder::setOpacity (float opacity)
{
    fillType.setOpacity (opacity);
}

void ZoArtRecorder::fillRect (const juce::Rectangle<int>& r, bool replaceExistingContents)
{
    if (! fillType.isColour() || replaceExistingContents || base.complexTransform.mat01 != 0.0f
        || base.complexTransform.mat10 != 0.0f)
    {
        usable = false;
        return;
    }

    Fill fill;
    fill.colour = fillType.colour;
    fill.isRectangle = true;
    fill.rectangle = base.deviceArea (r);
    fill.userRectangle = r;
    fills.push_back (std::move (fill));
}

void ZoArtRecorder::fillPath (const juce::Path& path, const juce::AffineTransform& t)
{
    if (! fillType.isColour())
    {
        usable = false;
        return;
    }

    Fill fill;
    fill.colour = fillType.colour;
    fill.path = path;
    fill.transform = base.with (t);
    fills.push_back (std::move (fill));
}
