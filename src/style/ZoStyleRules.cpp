/*
 * Implements the helpers every style shares: reading component properties through their text,
 * colour lookups that reuse a cached property name instead of building one per call, conversions
 * that saturate rather than overflow, fitting paths into boxes, choosing rounded corners from
 * connected-edge flags, and the shared stroke types. Icons and numerals come from byte tables and
 * are decoded once per thread, then copied out. readNumber keeps a small fixed table per thread
 * whose slots are overwritten; the colour-name and icon caches only ever grow.
 */
#include "style/ZoStyleRules.h"

#include "resources/ZoIconData.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace ZoStyle
{
    int leadingInt (const juce::String& text) noexcept
    {
        auto p = text.getCharPointer();

        // A text made only of spaces, or of spaces and a sign with no digits, falls through to a
        // magnitude of 0.
        while (p.isWhitespace())
            ++p;

        bool negative = false;

        if (*p == '-' || *p == '+')
        {
            negative = *p == '-';
            ++p;
        }

        long long magnitude = 0;
        // The cap is INT_MAX + 1 so that a negative text can reach INT_MIN exactly: "-2147483648"
        // gives 2147483648, negated to INT_MIN, while "+99999999999" stops at 2147483648 and is
        // then clamped to INT_MAX.
        constexpr long long limit = (long long) std::numeric_limits<int>::max() + 1;

        while (p.isDigit())
        {
            // Because magnitude never exceeds 2^31, magnitude * 10 + 9 always fits in a long long,
            // however long the run of digits.
            magnitude = juce::jmin (limit, magnitude * 10 + (long long) (*p - '0'));
            ++p;
        }

        const auto value = negative ? -magnitude : magnitude;
        return (int) juce::jlimit ((long long) std::numeric_limits<int>::min(),
                                   (long long) std::numeric_limits<int>::max(), value);
    }

    int readInt (const juce::Component& c, const juce::Identifier& key, int fallback)
    {
        // A property that is present but has no leading digits (for example "abc") reads as 0, not
        // as `fallback`.
        if (const auto* v = c.getProperties().getVarPointer (key))
            return leadingInt (v->toString());

        return fallback;
    }

    double readNumber (const juce::Component& c, const juce::Identifier& key, double fallback)
    {
        const auto* v = c.getProperties().getVarPointer (key);

        if (v == nullptr)
            return fallback;

        // Ints, strings and other non-double values are parsed from their text on every call; only
        // doubles use the cache below.
        if (! v->isDouble())
            return v->toString().getDoubleValue();

        // A double goes through its text (15 significant digits), which costs more than a
        // cell's paint can afford; the few values that are read over and over (the fade
        // levels) keep what their text reads as.
        struct Reading
        {
            double stored, read;
            bool valid;
        };

        // A direct-mapped table of 32 slots per thread: a value that hashes to an occupied slot
        // simply replaces it, so a collision costs one extra parse and never a wrong result.
        thread_local std::array<Reading, 32> readings {};
        const auto stored = (double) *v;
        std::uint64_t bits;
        std::memcpy (&bits, &stored, sizeof (bits));
        // The shifted copies are folded in so that the slot depends on more than the lowest five
        // bits of the double.
        auto& slot = readings[(size_t) ((bits ^ (bits >> 29) ^ (bits >> 41)) % readings.size())];

        // Comparing the bytes rather than with == lets a NaN hit its own slot and keeps 0.0 and
        // -0.0 apart; `valid` marks slots that were never filled.
        if (! slot.valid || std::memcmp (&slot.stored, &stored, sizeof (stored)) != 0)
            slot = { stored, v->toString().getDoubleValue(), true };

        return slot.read;
    }

    namespace
    {
        // JUCE's property name of a colour id: "jcclr_" and the id in lowercase hexadecimal.
        const juce::Identifier& colourPropertyName (int colourId)
        {
            // Per thread, owned by a static (a thread_local with a destructor would keep the
            // library loaded for as long as the host's thread lives).
            static juce::ThreadLocalValue<std::vector<std::pair<int, juce::Identifier>>> perThread;
            // A linear search is enough because only a handful of colour ids are ever looked up.
            auto& names = perThread.get();

            for (const auto& entry : names)
                if (entry.first == colourId)
                    return entry.second;

            names.emplace_back (colourId, juce::Identifier ("jcclr_" + juce::String::toHexString ((int) (juce::uint32) colourId)));
            // The returned reference points into this thread's vector, so it stays valid only
            // until this thread adds another id; callers use it at once.
            return names.back().second;
        }
    }

    juce::Colour findColour (const juce::Component& c, int colourId)
    {
        // setColour stores the ARGB as an int, so the value is read back through int and
        // reinterpreted as uint32 to keep the alpha bits.
        if (const auto* v = c.getProperties().getVarPointer (colourPropertyName (colourId)))
            return juce::Colour ((juce::uint32) static_cast<int> (*v));

        // Ids never set through this helper still resolve through JUCE's own lookup.
        return c.findColour (colourId);
    }

    void setColour (juce::Component& c, int colourId, juce::Colour colour)
    {
        // NamedValueSet::set returns true only when the stored value actually changes, so a fade
        // step that writes the same colour again does not call colourChanged.
        if (c.getProperties().set (colourPropertyName (colourId), (int) colour.getARGB()))
            c.colourChanged();
    }

    juce::String readText (const juce::Component& c, const juce::Identifier& key, const juce::String& fallback)
    {
        if (const auto* v = c.getProperties().getVarPointer (key))
            return v->toString();

        return fallback;
    }

    juce::Colour readColour (const juce::Component& c, const juce::Identifier& key, const juce::String& fallback)
    {
        // For example, "ff27282c" gives opaque 0xff27282c, and the fallback "0" gives fully
        // transparent black.
        return juce::Colour ((juce::uint32) readText (c, key, fallback).getHexValue32());
    }

    //==============================================================================
    int truncToInt (double value) noexcept
    {
        // The NaN test must come first: jlimit passes a NaN through unchanged, because every
        // comparison with it is false, and casting NaN to int is undefined.
        if (std::isnan (value))
            return 0;

        // Both limits are exact as doubles, so 3e10 becomes 2147483647 and -2.7 is truncated to
        // -2.
        return (int) juce::jlimit ((double) std::numeric_limits<int>::min(),
                                   (double) std::numeric_limits<int>::max(), std::trunc (value));
    }

    juce::Colour withAlphaClamped (juce::Colour colour, double alpha) noexcept
    {
        // The negated test catches NaN as well as zero and negative values.
        if (! (alpha > 0.0))
            return colour.withAlpha ((juce::uint8) 0);

        // Values above 1 are capped first, so 2.5 gives alpha 255.
        return colour.withAlpha ((float) juce::jmin (1.0, alpha));
    }

    //==============================================================================
    juce::Path loadIcon (const unsigned char* data, std::size_t size)
    {
        // The icon tables never change, so each is read once and then copied: a few dozen
        // icons, drawn many times each.
        static juce::ThreadLocalValue<std::vector<std::pair<const unsigned char*, juce::Path>>> perThread;
        // Entries are keyed by the data pointer alone; the size is used only when an entry is
        // first decoded.
        auto& read = perThread.get();

        for (const auto& icon : read)
            if (icon.first == data)
                return icon.second;

        juce::Path p;
        p.loadPathFromData (data, size);
        read.emplace_back (data, p);
        return p;
    }

    juce::Path loadNumeral (int n)
    {
        struct Icon { const unsigned char* data; std::size_t size; };
        using namespace ZoIconData;
        static const Icon numerals[] = {
            { svgNum1, svgNum1Size },   { svgNum2, svgNum2Size },   { svgNum3, svgNum3Size },   { svgNum4, svgNum4Size },
            { svgNum5, svgNum5Size },   { svgNum6, svgNum6Size },   { svgNum7, svgNum7Size },   { svgNum8, svgNum8Size },
            { svgNum9, svgNum9Size },   { svgNum10, svgNum10Size }, { svgNum11, svgNum11Size }, { svgNum12, svgNum12Size },
            { svgNum13, svgNum13Size }, { svgNum14, svgNum14Size }, { svgNum15, svgNum15Size }, { svgNum16, svgNum16Size },
        };

        // Out-of-range values are clamped, not rejected: 0 draws the numeral 1 and 20 draws 16.
        const auto& icon = numerals[juce::jlimit (1, 16, n) - 1];
        return loadIcon (icon.data, icon.size);
    }

    juce::Path loadDirectionIcon (int direction)
    {
        using namespace ZoIconData;

        // The tables are chosen by this switch, not by their number suffix: direction 0 uses
        // svgDir2 and direction 1 uses svgDir1.
        switch (direction)
        {
            case 0: return loadIcon (svgDir2, svgDir2Size);
            case 1: return loadIcon (svgDir1, svgDir1Size);
            case 2: return loadIcon (svgDir3, svgDir3Size);
            case 3: return loadIcon (svgDir4, svgDir4Size);
            case 4: return loadIcon (svgDir5, svgDir5Size);
            case 5: return loadIcon (svgDir6, svgDir6Size);
            default: return {};
        }
    }

    bool isDirectionIconStroked (int direction) noexcept
    {
        // Any direction outside 0 to 3, including those for which loadDirectionIcon returns an
        // empty path, counts as filled.
        return direction >= 0 && direction <= 3;
    }

    bool fitIntoBox (juce::Path& shape, juce::Rectangle<float> box)
    {
        if (box.isEmpty() || shape.getBounds().isEmpty())
            return false;

        shape.applyTransform (shape.getTransformToScaleToFit (box, true, juce::Justification::centred));
        return true;
    }

    bool stretchIntoBox (juce::Path& shape, juce::Rectangle<float> box)
    {
        if (box.isEmpty() || shape.getBounds().isEmpty())
            return false;

        // Passing false to getTransformToScaleToFit drops the aspect ratio, so each axis is scaled
        // separately.
        shape.applyTransform (shape.getTransformToScaleToFit (box, false));
        return true;
    }

    juce::Rectangle<float> nonNegative (juce::Rectangle<float> r) noexcept
    {
        // The position is kept; only a negative width or height is raised to 0.
        return r.withSize (juce::jmax (0.0f, r.getWidth()), juce::jmax (0.0f, r.getHeight()));
    }

    juce::Rectangle<float> centredBox (float width, float height, float a, float b) noexcept
    {
        // For example, a 40 x 20 component with a = 10 and b = 6 gives {15, 7, 10, 6}.
        return { width * 0.5f - a * 0.5f, height * 0.5f - b * 0.5f, a, b };
    }

    //==============================================================================
    Corners cornersForConnectedEdges (int flags) noexcept
    {
        const bool left = (flags & juce::Button::ConnectedOnLeft) != 0;
        const bool right = (flags & juce::Button::ConnectedOnRight) != 0;
        const bool top = (flags & juce::Button::ConnectedOnTop) != 0;
        const bool bottom = (flags & juce::Button::ConnectedOnBottom) != 0;

        // For example, ConnectedOnLeft alone squares the top-left and bottom-left corners and
        // leaves both right corners rounded.
        return { ! (left || top), ! (right || top), ! (left || bottom), ! (right || bottom) };
    }

    juce::Path roundedRectangle (juce::Rectangle<float> r, float corner, Corners corners)
    {
        juce::Path p;
        // The same radius is used along both axes.
        p.addRoundedRectangle (r.getX(), r.getY(), r.getWidth(), r.getHeight(), corner, corner,
                               corners.topLeft, corners.topRight, corners.bottomLeft, corners.bottomRight);
        return p;
    }

    //==============================================================================
    bool isDown (const juce::Button& b) noexcept
    {
        return b.getState() == juce::Button::buttonDown;
    }

    bool isOn (const juce::Button& b) noexcept
    {
        // A button that is pressed but not toggled counts as on, so it draws lit for as long as it
        // is held.
        return b.getToggleState() || isDown (b);
    }

    const juce::PathStrokeType& plainStroke()
    {
        // Each stroke is built on its first use and shared by every later caller.
        static const juce::PathStrokeType stroke (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
        return stroke;
    }

    const juce::PathStrokeType& curvedStroke()
    {
        static const juce::PathStrokeType stroke (1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::butt);
        return stroke;
    }

    const juce::PathStrokeType& roundStroke()
    {
        static const juce::PathStrokeType stroke (1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
        return stroke;
    }
}
