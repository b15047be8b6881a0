#pragma once

#include "widgets/AniControls.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

class PluginEditor;

// What the lane menu (one lane) and the section menu (the four lanes of a section) share: how
// they open in a call-out box beside their menu button, how their buttons and number boxes are
// styled, and how their panels are laid out: bands taken one below the other from the top, each
// as high as asked for and never more than is left.
namespace LaneMenuParts
{
    // One step of a menu's layout, from the top.
    struct Step
    {
        enum class Kind
        {
            gap,        // an empty band
            heading,    // a heading across the whole width
            pair,       // two buttons sharing the band, the first taking half (cut down)
            button,     // one button across the whole width
            row         // a caption at the left and a number box at the right end
        };

        Kind kind;
        int height;
        juce::String text {};
        juce::Component* first = nullptr;
        juce::Component* second = nullptr;
        int captionWidth = 0;
        int boxWidth = 0;

        static Step gap (int h) { return { Kind::gap, h }; }
        static Step heading (int h, const juce::String& t) { return { Kind::heading, h, t }; }
        static Step pair (int h, juce::Component& a, juce::Component& b) { return { Kind::pair, h, {}, &a, &b }; }
        static Step button (int h, juce::Component& b) { return { Kind::button, h, {}, &b }; }

        static Step row (int h, const juce::String& caption, int captionW, juce::Component& box, int boxW)
        {
            return { Kind::row, h, caption, &box, nullptr, captionW, boxW };
        }
    };

    // The fonts of the captions: "Regular" at a point height, with a kerning factor of 0.01.
    juce::Font captionFont (float pointHeight);

    // Lays the steps out inside a margin on every side of a panel of size `size`, and sets the
    // outlines of the headings and of the row captions (fitted left, on one line, squeezed down
    // to 0.9) into the two shapes.
    void layOut (const std::vector<Step>& steps, int margin, juce::Point<int> size, float headingPointHeight,
                 float captionPointHeight, juce::DrawablePath& headings, juce::DrawablePath& captions);

    // The panels' face: a rounded rectangle inset by half a point, corner 2, in 0xff40434a.
    void paintBackground (juce::Graphics& g, const juce::Component& panel);

    // The five buttons both menus have, in this order: shift left (text "0"), shift right ("1"),
    // "Randomize", "Reset" and "Reset Locks", each with its style and tooltip, resting colour
    // 0xff4d5159 (on and off), the caption in `textColour` and a faint hover. The shift buttons
    // call `shift` with 0 and 1, Randomize and Reset call `randomizeOrReset` with 0 and 1.
    struct Buttons
    {
        AniButton& shiftLeft;
        AniButton& shiftRight;
        AniButton& randomize;
        AniButton& reset;
        AniButton& resetLocks;
    };

    struct ButtonStyles
    {
        juce::LookAndFeel& nudge;
        juce::LookAndFeel& text;
        juce::LookAndFeel& resetLocks;
    };

    void setUpButtons (juce::Component& panel, Buttons buttons, ButtonStyles styles, juce::Colour textColour,
                       std::function<void (int)> shift, std::function<void (int)> randomizeOrReset,
                       std::function<void()> resetLocks);

    // A number box: its style, a vertical-drag rotary slider without a text box, its value text
    // and resting colour in `colour`, with the hover gain 0.06.
    void styleNumberBox (AniSlider& box, juce::LookAndFeel& style, juce::Colour colour);

    // The call-out box's arrow at an editor scale: 10 x scale, at least 9.
    float arrowSizeFor (float uiScale) noexcept;

    // Where the box points: the upper half of `anchor` in the editor's coordinates, moved left
    // by 2 x scale and down by half its height.
    juce::Rectangle<int> targetArea (juce::Component& anchor, PluginEditor& editor);

    // Opens `panel` in a call-out box inside the editor, pointing at the anchor's target area,
    // drawn at the editor's scale about the target's left middle; the box owns the panel. While
    // it is open it holds the keyboard (ZoKeyboardHolder, ZoKeyNavigation): the arrows move a
    // highlight over the panel's buttons and number boxes, Return presses the highlighted
    // button, Up and Down step a highlighted number box, Escape and a press outside close it.
    juce::CallOutBox& launch (std::unique_ptr<juce::Component> panel, juce::Component& anchor, PluginEditor& editor);
}
