#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The small rules that every widget style shares: how a style reads the drawing state that a
// widget leaves in its component properties, how numbers become indices, how an alpha given as
// a number is applied, and how an icon is loaded. Pure functions; message thread or any.
namespace ZoStyle
{
    //==============================================================================
    // Component properties are read through their text form, so writers may store numbers or
    // text alike.

    // The whole number that a text begins with: optional leading spaces, an optional sign and
    // the decimal digits that follow ("1.0" reads as 1, "12ab" as 12); 0 when there are no
    // digits. Saturates at the limits of int instead of overflowing.
    int leadingInt (const juce::String& text) noexcept;

    // A whole-number property read as leadingInt of its text, or `fallback` when absent.
    int readInt (const juce::Component&, const juce::Identifier& key, int fallback);

    // A number property read as a floating-point number from its text, or `fallback` when absent.
    double readNumber (const juce::Component&, const juce::Identifier& key, double fallback);

    // A text property, or `fallback` when absent.
    juce::String readText (const juce::Component&, const juce::Identifier& key, const juce::String& fallback);

    // A colour property held as hexadecimal ARGB text without prefix ("ff27282c"); characters
    // that are not hexadecimal digits are skipped, so a text without any reads as transparent.
    juce::Colour readColour (const juce::Component&, const juce::Identifier& key, const juce::String& fallback);

    // A component's colour by its id, as juce::Component::findColour (id) finds it, and setting
    // one as juce::Component::setColour does (telling the component when it changed). JUCE
    // makes the property's name anew, through its string pool, on every call; these name each
    // id once, which matters to the step cells that are drawn and faded many times a second.
    juce::Colour findColour (const juce::Component&, int colourId);
    void setColour (juce::Component&, int colourId, juce::Colour);

    //==============================================================================
    // The value cut towards zero and held inside the range of int; NaN gives 0. Values far
    // outside a widget's range must not become undefined conversions.
    int truncToInt (double value) noexcept;

    // The colour with its alpha replaced: `alpha` is clamped to 0 to 1 (NaN counts as 0) and
    // rounded to a byte, as juce::Colour::withAlpha does for values in range.
    juce::Colour withAlphaClamped (juce::Colour colour, double alpha) noexcept;

    //==============================================================================
    // An icon outline loaded from its binary path data: one of the program's icon tables,
    // which live, unchanged, as long as the program (each is read only the first time).
    juce::Path loadIcon (const unsigned char* data, std::size_t size);

    // An icon chosen by a style, with the box it is fitted into. No data means no icon.
    struct IconChoice
    {
        const unsigned char* data = nullptr;
        std::size_t size = 0;
        juce::Rectangle<float> box;
        bool stroked = false;

        bool exists() const noexcept { return data != nullptr; }
        juce::Path load() const { return exists() ? loadIcon (data, size) : juce::Path(); }
    };

    // Scales `shape` uniformly to the largest size that fits `box` and centres it there.
    // Returns false, leaving it alone, when the box or the shape has no area: the caller then
    // draws nothing rather than the shape at its own coordinates, which would spill out of
    // the widget.
    bool fitIntoBox (juce::Path& shape, juce::Rectangle<float> box);

    // Maps the shape's bounds exactly onto `box` (proportions not kept). Returns false, leaving
    // it alone, when the box or the shape has no area.
    bool stretchIntoBox (juce::Path& shape, juce::Rectangle<float> box);

    // The rectangle with each size clamped at 0.
    juce::Rectangle<float> nonNegative (juce::Rectangle<float> r) noexcept;

    // A rectangle of size a x b centred on (W / 2, H / 2) of a component of that size.
    juce::Rectangle<float> centredBox (float width, float height, float a, float b) noexcept;

    // The numeral 1 to 16 (n clamped into that range) as a filled outline, 13 units tall.
    juce::Path loadNumeral (int n);

    // The icon of a lane's play direction: 0 forward (right arrow), 1 reverse (left arrow), 2
    // and 3 the two pendulum kinds, 4 random, 5 shuffle; an empty path for any other number.
    // The first four are open strokes, the last two filled outlines.
    juce::Path loadDirectionIcon (int direction);
    bool isDirectionIconStroked (int direction) noexcept;

    //==============================================================================
    // Which corners of a rounded shape are rounded. A corner is rounded only when neither of
    // its two edges is joined to a neighbour (JUCE's connected-edge flags of a button).
    struct Corners
    {
        bool topLeft = true, topRight = true, bottomLeft = true, bottomRight = true;

        bool operator== (const Corners& other) const noexcept
        {
            return topLeft == other.topLeft && topRight == other.topRight
                && bottomLeft == other.bottomLeft && bottomRight == other.bottomRight;
        }
    };

    Corners cornersForConnectedEdges (int connectedEdgeFlags) noexcept;

    juce::Path roundedRectangle (juce::Rectangle<float> r, float corner, Corners corners);

    //==============================================================================
    // The button states that the button styles read from the button itself.
    bool isDown (const juce::Button&) noexcept;

    // Toggled or held down.
    bool isOn (const juce::Button&) noexcept;

    // The strokes the styles use: one unit, mitred and butt-ended; curved joints with butt
    // ends (the value-box arrows); curved joints with round ends (the direction icons).
    const juce::PathStrokeType& plainStroke();
    const juce::PathStrokeType& curvedStroke();
    const juce::PathStrokeType& roundStroke();
}
