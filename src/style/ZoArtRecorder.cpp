/*
 * Records solid-colour fills in device pixels so that a drawing can be replayed later without
 * painting it again. ZoDeviceTransform::of reads the live transform and clip out of JUCE's
 * software renderer through zoRendererState. ZoArtRecorder starts from that base transform and
 * adds each fill's own transform to it. Any fill that cannot be kept exactly clears `usable`.
 */
#include "style/ZoArtRecorder.h"

//==============================================================================
namespace
{
    // The software renderer keeps its transform in its state stack, which only a class derived
    // from it may name.
    struct RendererState : juce::LowLevelGraphicsSoftwareRenderer
    {
        // `&RendererState::stack` names the protected member through the derived class, but the
        // resulting pointer-to-member can be applied to any LowLevelGraphicsSoftwareRenderer. Its
        // `operator->` then gives the state currently on top of the stack.
        static const juce::RenderingHelpers::SoftwareRendererSavedState& of (juce::LowLevelGraphicsSoftwareRenderer& r)
        {
            return *(r.*(&RendererState::stack)).operator->();
        }
    };
}

const juce::RenderingHelpers::SoftwareRendererSavedState* zoRendererState (juce::Graphics& g)
{
    // Any other context, such as an OpenGL one or a ZoArtRecorder itself, does not pass this cast
    // and yields nullptr.
    if (auto* renderer = dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*> (&g.getInternalContext()))
        return &RendererState::of (*renderer);

    return nullptr;
}

std::optional<ZoDeviceTransform> ZoDeviceTransform::of (juce::Graphics& g)
{
    const auto* state = zoRendererState (g);

    if (state == nullptr)
        return std::nullopt;

    // The fields are copied one by one, so the result holds no reference into the renderer's
    // state, which changes as painting goes on.
    ZoDeviceTransform exact;
    exact.complexTransform = state->transform.complexTransform;
    exact.offset = state->transform.offset;
    exact.isOnlyTranslated = state->transform.isOnlyTranslated;

    // With no clip object, clipBounds keeps its default-constructed empty rectangle.
    if (state->clip != nullptr)
        exact.clipBounds = state->clip->getClipBounds();

    return exact;
}

juce::AffineTransform ZoDeviceTransform::with (const juce::AffineTransform& userTransform) const noexcept
{
    // For example, with an offset of (10, 5) and a user translation of (2, 3), the result is a
    // translation of (12, 8).
    return isOnlyTranslated ? userTransform.translated (offset) : userTransform.followedBy (complexTransform);
}

juce::Rectangle<int> ZoDeviceTransform::deviceArea (juce::Rectangle<int> r) const noexcept
{
    return isOnlyTranslated ? r + offset : r.transformedBy (complexTransform);
}

bool ZoDeviceTransform::operator== (const ZoDeviceTransform& other) const noexcept
{
    // The clip is part of equality because a path is rasterised only within clipBounds. Equal
    // matrices with different clips can therefore give different pixels.
    if (isOnlyTranslated != other.isOnlyTranslated || clipBounds != other.clipBounds)
        return false;

    // Only the representation that is in use is compared; the other one may hold stale values.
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
    // Only an integer rectangle filled with a plain colour and blending over the existing pixels
    // can be kept. A base matrix with rotation or shear would turn the rectangle into something
    // other than whole pixels.
    if (! fillType.isColour() || replaceExistingContents || base.complexTransform.mat01 != 0.0f
        || base.complexTransform.mat10 != 0.0f)
    {
        usable = false;
        return;
    }

    Fill fill;
    fill.colour = fillType.colour;
    fill.isRectangle = true;
    // The rectangle is stored already in device pixels, so replaying it needs no transform.
    fill.rectangle = base.deviceArea (r);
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
    // The path keeps its own coordinates, and the combined transform is applied when it is
    // replayed.
    fill.transform = base.with (t);
    fills.push_back (std::move (fill));
}
