#pragma once

#include "style/ZoArtRecorder.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <vector>

// The picture of one lane step cell, kept so that a paint costs little more than copying
// pixels. A cell is repainted ten times a second and more while the playhead passes and its
// fades run, and each time only its colours change: the shapes it is made of (a circle, a
// numeral, a bar) stay as they are. So the cell keeps what each shape covers of each device
// pixel, as the renderer would fill it, and puts the picture together from those coverages and
// the colours of the moment.
//
// A paint runs the style's own drawing code into a ZoArtRecorder. When that drew an opaque
// background rectangle and then solid-colour paths, and the context is JUCE's software
// renderer clipped to a list of rectangles, the cell's pixels are put together row by row, the
// paths blended over the background in the renderer's own arithmetic, and written straight
// into the renderer's image: the same pixels as drawing them. The coverages are made again
// whenever a shape or its place on the device changes (another value, another scale, the cell
// moved). Anything else (text, clipping, a background that is not opaque, a clip with soft
// edges, another kind of context) is drawn directly by the style's code.
//
// A cell holds one (ZoCellArtHolder). Message thread only.
class ZoCellArt
{
public:
    // Paints the cell as `draw` (a callable taking a juce::Graphics&) draws it.
    template <typename Draw>
    void paint (juce::Graphics& g, Draw&& draw)
    {
        if (directDrawing == 0 && canWriteInto (g))
        {
            const auto placement = *ZoDeviceTransform::of (g);
            ZoArtRecorder recorder (placement, g.getInternalContext().getPhysicalPixelScaleFactor());

            {
                juce::Graphics recording (recorder);
                draw (recording);
            }

            if (compose (g, placement, recorder))
                return;
        }

        draw (g);
    }

    // Paints `c` through its cell art when it holds one (ZoCellArtHolder), otherwise directly.
    template <typename Draw>
    static void paintCell (juce::Graphics& g, juce::Component& c, Draw&& draw);

    // While one lives, every cell is drawn directly by its style's code (for tests that compare
    // the kept pictures with what the style draws).
    struct ScopedDirectDrawing
    {
        ScopedDirectDrawing() noexcept { ++directDrawing; }
        ~ScopedDirectDrawing() { --directDrawing; }
        ScopedDirectDrawing (const ScopedDirectDrawing&) = delete;
        ScopedDirectDrawing& operator= (const ScopedDirectDrawing&) = delete;
    };

    // How many times this cell made coverages, and how many of its paints were written from
    // kept coverages (for tests).
    int rebuilds() const noexcept { return rebuildCount; }
    int keptPaints() const noexcept { return keptPaintCount; }

    // How many device placements a cell keeps coverages for. A window repaints a cell from
    // whole-pixel origins that change with what else is repainted at the same time, and the
    // rounding of each origin can move an edge's coverage, so the last few are kept.
    static constexpr size_t maxPlacements = 3;

private:
    // One path's coverage of the pixels of `box`, as the factor the renderer scales the fill
    // colour by: the coverage level for a pixel of its own, level + 1 for a run of pixels at
    // one level, 256 for a fully covered pixel (0 for none). Rows that repeat the row above are
    // kept once: row r of the box starts at rowStart[r] in factors.
    // Pixels of a box row that a path covers at one factor: `length` from x (box coordinates).
    struct Span
    {
        int x, length;
        std::uint32_t factor;
    };

    struct Layer
    {
        juce::Path path;
        juce::AffineTransform transform;
        juce::Rectangle<int> box;
        std::vector<std::uint16_t> factors;
        std::vector<int> rowStart;
        std::vector<Span> spans;
        std::vector<int> firstSpan;   // row r's spans are firstSpan[r] up to firstSpan[r + 1]
    };

    // The colours of one paint: the background and each layer's fill, and what a layer's fill
    // blended over the bare background gives at each factor, worked out as first needed.
    struct Colours
    {
        void reset (const ZoArtRecorder&);

        juce::PixelARGB overBackground (size_t layer, std::uint32_t factor)
        {
            if (! known[layer][factor])
                learn (layer, factor);

            return blended[layer][factor];
        }

        void learn (size_t layer, std::uint32_t factor);

        juce::PixelARGB background;
        std::vector<juce::PixelARGB> fills;
        std::vector<std::array<juce::PixelARGB, 257>> blended;
        std::vector<std::bitset<257>> known;
    };

    // The coverages of one recording at one placement.
    struct Art
    {
        bool matches (const ZoDeviceTransform&, const ZoArtRecorder&) const;
        void build (const ZoDeviceTransform&, const ZoArtRecorder&);
        // The picture's pixels of device row y (within artArea) into `row`, artArea's width.
        void composeRow (int y, Colours& paint, juce::PixelARGB* row) const;

        ZoDeviceTransform placement;
        juce::Rectangle<int> cellArea;   // the background's device pixels
        std::vector<Layer> layers;
        juce::Rectangle<int> artArea;    // every layer's box, within cellArea
        std::vector<bool> rowRepeats;    // artArea's row r comes out as row r - 1
    };

    // Coverages made once are shared by every cell of every editor of the process that meets
    // the same shapes at the same place on the device (an editor opened again, above all).
    struct SharedArts;

    struct Kept
    {
        std::shared_ptr<const Art> art;
        std::uint64_t lastUse = 0;
    };

    bool compose (juce::Graphics&, const ZoDeviceTransform&, const ZoArtRecorder&);

    // Whether `g` is JUCE's software renderer clipped to a list of rectangles over an ARGB or RGB
    // image, which a cell's pixels can be written into. A clip with soft edges, for one, blends
    // every shape with its edge in turn, which a finished picture cannot.
    static bool canWriteInto (juce::Graphics&);

    // Writes the cell's pixels within the clip straight into the renderer's image (one that
    // canWriteInto accepts).
    void writeToRenderer (juce::Graphics&, const Art&);

    const Art& artFor (const ZoDeviceTransform&, const ZoArtRecorder&);

    static inline int directDrawing = 0;

    std::vector<Kept> arts;
    std::vector<juce::PixelARGB> rowPixels;
    Colours colours;
    std::uint64_t useCount = 0;
    int rebuildCount = 0;
    int keptPaintCount = 0;
};

// What a cell component derives from to keep its picture.
struct ZoCellArtHolder
{
    virtual ~ZoCellArtHolder() = default;
    ZoCellArt cellArt;
};

template <typename Draw>
void ZoCellArt::paintCell (juce::Graphics& g, juce::Component& c, Draw&& draw)
{
    if (auto* holder = dynamic_cast<ZoCellArtHolder*> (&c))
        holder->cellArt.paint (g, draw);
    else
        draw (g);
}
