/*
 * Paints a step cell from stored path coverages instead of drawing it. compose accepts a recording
 * only when it is an opaque rectangle followed by non-rectangle fills. It then takes coverages
 * from artFor, which looks in the cell's own kept slots, then the process-wide SharedArts cache,
 * and otherwise builds them. It resets the per-paint colours and writes the pixels into the
 * renderer's image. build rasterises each path through an EdgeTable into per-pixel factors and
 * stores them as row spans. composeRow and writeArea blend those spans over the background one row
 * at a time, reusing a row when the next one is identical.
 */
#include "style/ZoCellArt.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <unordered_map>
#include <limits>

namespace
{
    // Takes down, for each pixel of `box`, the factor by which the renderer's solid-colour
    // filler scales the colour there (see ZoCellArt::Layer); an edge table's iteration calls it.
    struct FactorRecorder
    {
        // `out` must already hold box width × box height entries, row-major; the recorder only
        // overwrites entries and never resizes.
        FactorRecorder (juce::Rectangle<int> area, std::vector<std::uint16_t>& out) : box (area), factors (out) {}

        // The edge table calls this before each row's pixel calls, so `row` is box-relative and
        // can be negative or past the box.
        void setEdgeTableYPos (int y) noexcept { row = y - box.getY(); }

        void put (int x, int width, int factor) noexcept
        {
            // The edge table covers the whole clip bounds, which can be larger than the box, so
            // rows and columns outside the box are dropped here.
            if (! juce::isPositiveAndBelow (row, box.getHeight()))
                return;

            const auto from = juce::jmax (x, box.getX());
            const auto to = juce::jmin (x + width, box.getRight());

            for (int i = from; i < to; ++i)
                factors[(size_t) (row * box.getWidth() + i - box.getX())] = (std::uint16_t) factor;
        }

        void handleEdgeTablePixel (int x, int level) noexcept     { put (x, 1, level); }
        void handleEdgeTablePixelFull (int x) noexcept            { put (x, 1, 256); }
        // A run stores level + 1, so a run at level 255 gets 256, the same factor as a fully
        // covered pixel.
        void handleEdgeTableLine (int x, int width, int level) noexcept { put (x, width, level + 1); }
        void handleEdgeTableLineFull (int x, int width) noexcept  { put (x, width, 256); }

        juce::Rectangle<int> box;
        std::vector<std::uint16_t>& factors;
        int row = 0;
    };

    // The colour as the renderer blends it at a factor: each premultiplied component times the
    // factor, over 256, cut down.
    juce::PixelARGB scaled (juce::PixelARGB colour, std::uint32_t factor) noexcept
    {
        // The odd bytes put alpha and green in separate 16-bit lanes (0x00AA00GG), so one multiply
        // scales both. For example, alpha 255 at factor 128 gives 255 × 128 >> 8 = 127, and factor
        // 256 leaves every component unchanged.
        const auto ag = juce::maskPixelComponents (factor * colour.getOddBytes());
        const auto rb = juce::maskPixelComponents (factor * colour.getEvenBytes());
        return { (juce::uint8) (ag >> 16), (juce::uint8) (rb >> 16), (juce::uint8) ag, (juce::uint8) rb };
    }
}

//==============================================================================
bool ZoCellArt::compose (juce::Graphics& g, const ZoDeviceTransform& where, const ZoArtRecorder& recording)
{
    const auto& fills = recording.fills;

    // Returning false makes paint fall back to drawing with the style's own code. front() is
    // checked for emptiness before use, and matches and keyOf rely on that check.
    if (! recording.usable || fills.empty() || ! fills.front().isRectangle || ! fills.front().colour.isOpaque()
        || fills.front().rectangle.isEmpty())
        return false;

    // Only the first fill may be a rectangle; every later fill must be a path, because each one
    // becomes a coverage layer.
    for (size_t i = 1; i < fills.size(); ++i)
        if (fills[i].isRectangle)
            return false;

    // Coverages depend only on shapes and placement, while colours change every paint. The colours
    // must therefore be reset before writeToRenderer, which reads them through composeRow.
    const auto& art = artFor (where, recording);
    colours.reset (recording);
    writeToRenderer (g, art);
    // This counts every paint that compose writes, including one for which artFor had to build
    // coverages.
    ++keptPaintCount;
    return true;
}

namespace
{
    // A run of `count` pixels of one colour, and a copy of composed pixels, in the image's own
    // pixel type. An ARGB image holds the renderer's premultiplied pixels as they are, so a
    // run is a plain fill and a copy a plain copy.
    void fillRun (juce::PixelARGB* line, int count, juce::PixelARGB colour) noexcept
    {
        // Word by word through memcpy: a packed pixel type would otherwise be written byte by byte.
        const auto value = colour.getNativeARGB();
        auto* bytes = reinterpret_cast<char*> (line);

        for (int x = 0; x < count; ++x)
            std::memcpy (bytes + sizeof (value) * (size_t) x, &value, sizeof (value));
    }

    void copyRun (juce::PixelARGB* line, const juce::PixelARGB* from, int count) noexcept
    {
        // A zero count is possible when the picture reaches an edge of the area; memcpy of zero
        // bytes writes nothing.
        std::memcpy (line, from, (size_t) count * sizeof (juce::PixelARGB));
    }

    void fillRun (juce::PixelRGB* line, int count, juce::PixelARGB colour) noexcept
    {
        // PixelRGB::set keeps the colour channels of the ARGB pixel and has no alpha to store.
        for (int x = 0; x < count; ++x)
            line[x].set (colour);
    }

    void copyRun (juce::PixelRGB* line, const juce::PixelARGB* from, int count) noexcept
    {
        for (int x = 0; x < count; ++x)
            line[x].set (from[x]);
    }

    // Every pixel of the cell inside `area` (device pixels of the image): the background, and
    // the picture's row where the row crosses the picture.
    template <typename PixelType, typename ComposeRow>
    void writeArea (const juce::Image::BitmapData& image, juce::Rectangle<int> area, juce::Rectangle<int> artArea,
                    const std::vector<bool>& rowRepeats, juce::PixelARGB background,
                    std::vector<juce::PixelARGB>& row, ComposeRow&& composeRow)
    {
        // These are the columns of this area that the picture covers; if there are none, every row
        // is a plain background fill.
        const auto art = artArea.getHorizontalRange().getIntersectionWith (area.getHorizontalRange());
        // This holds the row last composed into `row`. The minimum value ensures the first picture
        // row of each area is always composed, because no earlier row can equal y - 1.
        auto composed = std::numeric_limits<int>::min();

        for (int y = area.getY(); y < area.getBottom(); ++y)
        {
            auto* line = reinterpret_cast<PixelType*> (image.getLinePointer (y));
            const auto inArt = y >= artArea.getY() && y < artArea.getBottom() && ! art.isEmpty();

            if (! inArt)
            {
                fillRun (line + area.getX(), area.getWidth(), background);
                continue;
            }

            // The buffer still holds row y - 1 only if that row was composed in this same call.
            // rowRepeats then says whether row y is identical to it. For example, if picture rows
            // 10–12 repeat, row 10 is composed and rows 11 and 12 are copied from the buffer.
            if (! (composed == y - 1 && rowRepeats[(size_t) (y - artArea.getY())]))
                composeRow (y, row.data());

            composed = y;

            // Each row is written in three parts: background left of the picture, picture pixels
            // taken from the buffer at the picture's offset within artArea, and background to the
            // right. For area columns 0–40 and picture columns 10–30, that gives fills of 10, a
            // copy of 20 from row[0], and 10 more.
            fillRun (line + area.getX(), art.getStart() - area.getX(), background);
            copyRun (line + art.getStart(), row.data() + (art.getStart() - artArea.getX()), art.getLength());
            fillRun (line + art.getEnd(), area.getRight() - art.getEnd(), background);
        }
    }
}

namespace
{
    using RectangleClip = juce::RenderingHelpers::SoftwareRendererSavedState::RectangleListRegionType;

    const RectangleClip* rectangleClipOf (const juce::RenderingHelpers::SoftwareRendererSavedState& state)
    {
        // Any other clip region type, such as a soft-edged one, yields null, and canWriteInto then
        // refuses.
        return dynamic_cast<const RectangleClip*> (state.clip.get());
    }
}

bool ZoCellArt::canWriteInto (juce::Graphics& g)
{
    const auto* state = zoRendererState (g);

    // A null state from zoRendererState, or a clip that is not a rectangle list, sends the paint
    // to direct drawing.
    if (state == nullptr || rectangleClipOf (*state) == nullptr)
        return false;

    const auto format = state->image.getFormat();

    if (format != juce::Image::ARGB && format != juce::Image::RGB)
        return false;

    const juce::Image::BitmapData image (state->image, juce::Image::BitmapData::readOnly);
    // writeArea steps through a line by sizeof the pixel type, so an image with any other stride
    // is refused.
    return image.pixelStride == (format == juce::Image::ARGB ? (int) sizeof (juce::PixelARGB) : (int) sizeof (juce::PixelRGB));
}

void ZoCellArt::writeToRenderer (juce::Graphics& g, const Art& art)
{
    // These are dereferenced unchecked; paint calls this only after canWriteInto accepted the same
    // context.
    const auto& state = *zoRendererState (g);
    const auto& clip = *rectangleClipOf (state);
    const auto format = state.image.getFormat();
    const juce::Image::BitmapData image (state.image, juce::Image::BitmapData::readWrite);

    // The buffer is kept across paints. At least one element is kept so data() stays usable when
    // the picture area is empty.
    rowPixels.resize ((size_t) juce::jmax (1, art.artArea.getWidth()));
    const auto composeRow = [&] (int y, juce::PixelARGB* row) { art.composeRow (y, colours, row); };
    const auto background = colours.background;

    for (const auto& r : clip.clip)
    {
        // Each clip rectangle is cut to the cell and to the image, so writeArea never addresses a
        // line or column outside the bitmap.
        const auto area = r.getIntersection (art.cellArea).getIntersection ({ image.width, image.height });

        if (area.isEmpty())
            continue;

        if (format == juce::Image::ARGB)
            writeArea<juce::PixelARGB> (image, area, art.artArea, art.rowRepeats, background, rowPixels, composeRow);
        else
            writeArea<juce::PixelRGB> (image, area, art.artArea, art.rowRepeats, background, rowPixels, composeRow);
    }
}

bool ZoCellArt::Art::matches (const ZoDeviceTransform& where, const ZoArtRecorder& recording) const
{
    const auto& fills = recording.fills;

    // Colours are deliberately not compared: a recording that differs only in colours reuses the
    // same coverages. The count check pairs fill i + 1 with layer i.
    if (where != placement || fills.front().rectangle != cellArea || fills.size() != layers.size() + 1)
        return false;

    for (size_t i = 0; i < layers.size(); ++i)
    {
        const auto& t = fills[i + 1].transform;
        const auto& u = layers[i].transform;

        // Matrix entries are compared exactly, because any change in a transform can move an
        // edge's coverage.
        if (t.mat00 != u.mat00 || t.mat01 != u.mat01 || t.mat02 != u.mat02
            || t.mat10 != u.mat10 || t.mat11 != u.mat11 || t.mat12 != u.mat12
            || fills[i + 1].path != layers[i].path)
            return false;
    }

    return true;
}

//==============================================================================
// The process's coverages, found by a key made from what a recording is made of, up to a
// bound; the oldest go first (a cell that holds one keeps it). Deleted when JUCE shuts down.
struct ZoCellArt::SharedArts : juce::DeletedAtShutdown
{
    static SharedArts& get()
    {
        // The instance is created on first use. Its destructor, run by DeletedAtShutdown, clears
        // the pointer, so a later get creates a fresh cache.
        if (instance == nullptr)
            instance = new SharedArts();

        return *instance;
    }

    ~SharedArts() override { instance = nullptr; }

    // The key mixes placement, the cell rectangle, and each path's transform and bounds, but not
    // path contents. Recordings that differ only inside equal bounds share a key, and find
    // separates them with matches.
    static std::size_t keyOf (const ZoDeviceTransform& where, const ZoArtRecorder& recording)
    {
        std::size_t key = recording.fills.size();
        const auto mix = [&key] (float v)
        {
            std::uint32_t bits;
            // The float's bits are mixed, so values that compare equal but differ in bits give
            // different keys. That only costs a rebuild.
            std::memcpy (&bits, &v, sizeof (bits));
            key ^= bits + 0x9e3779b9u + (key << 6) + (key >> 2);
        };
        const auto mixTransform = [&mix] (const juce::AffineTransform& t)
        {
            for (auto v : { t.mat00, t.mat01, t.mat02, t.mat10, t.mat11, t.mat12 })
                mix (v);
        };

        mix ((float) where.offset.x);
        mix ((float) where.offset.y);
        mixTransform (where.complexTransform);
        const auto& area = recording.fills.front().rectangle;

        for (auto v : { area.getX(), area.getY(), area.getWidth(), area.getHeight() })
            mix ((float) v);

        for (size_t i = 1; i < recording.fills.size(); ++i)
        {
            const auto bounds = recording.fills[i].path.getBounds();
            mixTransform (recording.fills[i].transform);

            for (auto v : { bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight() })
                mix (v);
        }

        return key;
    }

    std::shared_ptr<const Art> find (std::size_t key, const ZoDeviceTransform& where, const ZoArtRecorder& recording) const
    {
        const auto range = byKey.equal_range (key);

        // Walks every art under the key and returns the first that matches, or null when none
        // does.
        for (auto it = range.first; it != range.second; ++it)
            if (it->second->matches (where, recording))
                return it->second;

        return nullptr;
    }

    // What an art's coverages take in memory.
    static std::size_t bytesOf (const Art& art)
    {
        // Counts sizeof (Art) plus each layer's four vectors by their element counts.
        std::size_t bytes = sizeof (Art);

        for (const auto& layer : art.layers)
            bytes += layer.factors.size() * sizeof (std::uint16_t) + layer.spans.size() * sizeof (Span)
                   + (layer.rowStart.size() + layer.firstSpan.size()) * sizeof (int);

        return bytes;
    }

    void add (std::size_t key, std::shared_ptr<const Art> art)
    {
        const auto bytes = bytesOf (*art);
        // The raw pointer is taken before the move; it identifies this exact entry among others
        // with the same key when it is evicted.
        order.push_back ({ key, art.get(), bytes });
        byKey.emplace (key, std::move (art));
        totalBytes += bytes;

        // The oldest entries go while the count or byte bound is exceeded, but never the one just
        // added. An art larger than the 8 MiB budget therefore still stays, alone. Eviction drops
        // only the cache's reference; cells holding the art in their Kept slots keep it alive.
        while (order.size() > 1 && (order.size() > capacity || totalBytes > byteBudget))
        {
            const auto oldest = order.front();
            order.pop_front();
            totalBytes -= oldest.bytes;
            const auto range = byKey.equal_range (oldest.key);

            for (auto it = range.first; it != range.second; ++it)
                if (it->second.get() == oldest.art)
                {
                    byKey.erase (it);
                    break;
                }
        }
    }

    // Enough for every cell of the five sections at two placements, and a bound on memory for
    // large scales and for the sizes a corner drag passes through.
    static constexpr std::size_t capacity = 1024;
    static constexpr std::size_t byteBudget = 8 * 1024 * 1024;

    struct Entry
    {
        std::size_t key;
        const Art* art;
        std::size_t bytes;
    };

    // This is a multimap because different recordings can hash to the same key.
    std::unordered_multimap<std::size_t, std::shared_ptr<const Art>> byKey;
    std::deque<Entry> order;
    std::size_t totalBytes = 0;
    static inline SharedArts* instance = nullptr;
};

const ZoCellArt::Art& ZoCellArt::artFor (const ZoDeviceTransform& where, const ZoArtRecorder& recording)
{
    // useCount increases on every call and serves as the timestamp for choosing which of the
    // cell's slots to replace.
    ++useCount;

    for (auto& kept : arts)
        if (kept.art->matches (where, recording))
        {
            kept.lastUse = useCount;
            return *kept.art;
        }

    auto& shared = SharedArts::get();
    const auto key = SharedArts::keyOf (where, recording);
    auto art = shared.find (key, where, recording);

    if (art == nullptr)
    {
        // rebuildCount counts only builds made by this cell; an art found in the shared cache does
        // not count.
        ++rebuildCount;
        auto made = std::make_shared<Art>();
        made->build (where, recording);
        art = made;
        shared.add (key, art);
    }

    // A new slot starts with lastUse 0, so min_element picks it. Once maxPlacements slots exist,
    // the least recently used one is replaced; with lastUse 5, 7 and 6, the slot at 5 is replaced.
    if (arts.size() < maxPlacements)
        arts.emplace_back();

    auto& slot = *std::min_element (arts.begin(), arts.end(),
                                    [] (const Kept& a, const Kept& b) { return a.lastUse < b.lastUse; });
    slot.art = std::move (art);
    slot.lastUse = useCount;
    return *slot.art;
}

void ZoCellArt::Art::build (const ZoDeviceTransform& where, const ZoArtRecorder& recording)
{
    placement = where;
    cellArea = recording.fills.front().rectangle;
    // Members are cleared so that build fully replaces an art's contents.
    layers.clear();
    artArea = {};

    for (size_t i = 1; i < recording.fills.size(); ++i)
    {
        const auto& fill = recording.fills[i];
        Layer layer;
        layer.path = fill.path;
        layer.transform = fill.transform;
        // The box is the transformed path bounds rounded outward to whole pixels and cut to the
        // cell. A layer whose box is empty is still pushed, so layer indices keep pairing with
        // fill indices.
        layer.box = fill.path.getBoundsTransformed (fill.transform).getSmallestIntegerContainer().getIntersection (cellArea);
        if (! layer.box.isEmpty())
        {
            // The renderer rasterises a path inside the bounds of its clip (at most the cell's
            // pixels), holding whatever lies beyond them to their edges.
            std::vector<std::uint16_t> dense ((size_t) (layer.box.getWidth() * layer.box.getHeight()), 0);
            FactorRecorder recorder (layer.box, dense);
            // Rasterising over the placement's clip bounds reproduces the renderer's own edge
            // table; the recorder keeps only pixels inside the box.
            juce::EdgeTable (where.clipBounds, fill.path, fill.transform).iterate (recorder);

            const auto width = (size_t) layer.box.getWidth();

            for (int r = 0; r < layer.box.getHeight(); ++r)
            {
                const auto* row = dense.data() + (size_t) r * width;

                layer.firstSpan.push_back ((int) layer.spans.size());

                // rowStart.back() is the previous row's start, whether that row was stored or
                // shared. A row equal to it stores no new factors.
                if (r > 0 && std::equal (row, row + width, layer.factors.data() + layer.rowStart.back()))
                {
                    // The same factors: the same spans, copied so that every row's lie together.
                    const auto from = layer.firstSpan[(size_t) r - 1];
                    const auto to = layer.firstSpan[(size_t) r];
                    // An identical row shares its start. build later reads equal starts as "same
                    // row" when filling rowRepeats.
                    layer.rowStart.push_back (layer.rowStart.back());

                    for (auto span = from; span < to; ++span)
                        layer.spans.push_back (layer.spans[(size_t) span]);

                    continue;
                }

                layer.rowStart.push_back ((int) layer.factors.size());
                layer.factors.insert (layer.factors.end(), row, row + width);

                // Each maximal run of one factor becomes a span, and runs of 0 are skipped. For
                // example, factors 0 0 128 256 256 0 give spans {2, 1, 128} and {3, 2, 256}.
                for (size_t x = 0; x < width;)
                {
                    auto end = x + 1;

                    while (end < width && row[end] == row[x])
                        ++end;

                    if (row[x] != 0)
                        layer.spans.push_back ({ (int) x, (int) (end - x), row[x] });

                    x = end;
                }
            }

            // A closing entry lets the last row's spans end at firstSpan[r + 1] like every other
            // row.
            layer.firstSpan.push_back ((int) layer.spans.size());

            artArea = artArea.isEmpty() ? layer.box : artArea.getUnion (layer.box);
        }

        layers.push_back (std::move (layer));
    }

    // Row 0 never repeats. Row r repeats only if every layer either leaves out both r and r - 1,
    // or covers both with the same rowStart. Starts are equal only for rows built by the repeat
    // branch.
    rowRepeats.assign ((size_t) artArea.getHeight(), false);

    for (int r = 1; r < artArea.getHeight(); ++r)
    {
        const auto y = artArea.getY() + r;
        auto repeats = true;

        for (const auto& layer : layers)
        {
            const auto inside = y >= layer.box.getY() && y < layer.box.getBottom();
            const auto insideAbove = y - 1 >= layer.box.getY() && y - 1 < layer.box.getBottom();

            if (inside != insideAbove
                || (inside && layer.rowStart[(size_t) (y - layer.box.getY())] != layer.rowStart[(size_t) (y - 1 - layer.box.getY())]))
            {
                repeats = false;
                break;
            }
        }

        rowRepeats[(size_t) r] = repeats;
    }
}

void ZoCellArt::Colours::reset (const ZoArtRecorder& recording)
{
    const auto& recorded = recording.fills;
    // getPixelARGB gives the premultiplied form, the form the renderer blends with.
    background = recorded.front().colour.getPixelARGB();
    fills.clear();

    for (size_t i = 1; i < recorded.size(); ++i)
        fills.push_back (recorded[i].colour.getPixelARGB());

    // Stale blended entries may remain, but clearing known forces each one to be recomputed from
    // the new colours before it is read.
    blended.resize (fills.size());
    known.assign (fills.size(), {});
}

void ZoCellArt::Colours::learn (size_t layer, std::uint32_t factor)
{
    // Blending the scaled fill over the bare background gives what a pixel becomes when this layer
    // lies on nothing else. There are 257 entries, for factors 0 to 256.
    auto pixel = background;
    pixel.blend (scaled (fills[layer], factor));
    blended[layer][factor] = pixel;
    known[layer].set (factor);
}

void ZoCellArt::Art::composeRow (int y, Colours& paint, juce::PixelARGB* row) const
{
    const auto background = paint.background;
    // The row starts as background across artArea, so pixels that no span touches stay background.
    fillRun (row, artArea.getWidth(), background);

    for (size_t k = 0; k < layers.size(); ++k)
    {
        const auto& layer = layers[k];

        if (y < layer.box.getY() || y >= layer.box.getBottom())
            continue;

        const auto r = (size_t) (y - layer.box.getY());
        // The layer box is placed relative to artArea; span.x is then relative to the box.
        auto* out = row + (layer.box.getX() - artArea.getX());

        for (auto i = layer.firstSpan[r]; i < layer.firstSpan[r + 1]; ++i)
        {
            const auto& span = layer.spans[(size_t) i];
            auto* first = out + span.x;
            auto* last = first + span.length;

            // Over the bare background the blend depends on the factor alone, and the first
            // layer lies on nothing else.
            if (k == 0)
            {
                fillRun (first, span.length, paint.overBackground (k, span.factor));
                continue;
            }

            // A pixel still equal to the background takes the cached bare-background blend, which
            // gives the same result. Any other pixel, one already painted by an earlier layer, is
            // blended per pixel with the scaled fill.
            const auto over = scaled (paint.fills[k], span.factor);

            for (auto* p = first; p != last; ++p)
            {
                if (p->getNativeARGB() == background.getNativeARGB())
                    *p = paint.overBackground (k, span.factor);
                else
                    p->blend (over);
            }
        }
    }
}
