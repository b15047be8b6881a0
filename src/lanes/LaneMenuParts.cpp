/*
 * Provides the helpers shared by both lane menus: a top-down band layout, button and number-box
 * styling, and the opening of a call-out box. layOut cuts a panel's inner area into bands one
 * below the other. It places components into those bands and draws caption outlines into two
 * shapes. launch opens the box scaled to the editor, places it a second time in its unscaled frame
 * so it stays inside the editor, and grows it to hold the arrow's tip. It then hands the box to
 * ZoKeyboardHolder, with one close action for keys and for outside presses.
 */
#include "lanes/LaneMenuParts.h"

#include "editor/PluginEditor.h"
#include "lanes/LaneCaptions.h"
#include "style/ZoFont.h"
#include "widgets/ZoKeyNavigation.h"
#include "x11/ZoKeyboardHolder.h"

#include <cmath>

namespace LaneMenuParts
{
    namespace
    {
        const juce::Colour buttonColour (0xff4d5159);
        const juce::Colour panelColour (0xff40434a);
    }

    juce::Font captionFont (float pointHeight)
    {
        return ZoFont::withPointHeight ("Regular", pointHeight).withExtraKerningFactor (0.01f);
    }

    void layOut (const std::vector<Step>& steps, int margin, juce::Point<int> size, float headingPointHeight,
                 float captionPointHeight, juce::DrawablePath& headings, juce::DrawablePath& captions)
    {
        const auto x = margin;
        // Width and height are floored at 0, so a panel smaller than its margins gives empty bands
        // rather than negative ones.
        const auto width = juce::jmax (size.x - 2 * margin, 0);
        auto y = margin;
        auto remaining = juce::jmax (size.y - 2 * margin, 0);

        juce::Path headingOutlines, captionOutlines;

        auto addCaption = [] (juce::Path& into, float pointHeight, const juce::String& text, juce::Rectangle<int> box)
        {
            LaneCaptions::addFitted (into, captionFont (pointHeight), text, box.toFloat(),
                                     juce::Justification::centredLeft, 0.9f);
        };

        for (const auto& step : steps)
        {
            // Each band is capped by what is left; once nothing remains, later steps get
            // zero-height bounds at the bottom edge.
            const auto h = juce::jmin (step.height, remaining);
            const juce::Rectangle<int> band (x, y, width, h);
            y += h;
            remaining -= h;

            switch (step.kind)
            {
                case Step::Kind::gap:
                    break;

                case Step::Kind::heading:
                    addCaption (headingOutlines, headingPointHeight, step.text, band);
                    break;

                case Step::Kind::pair:
                {
                    // The first button takes the floor of half the width and the second takes the
                    // rest: 175 splits as 87 and 88.
                    const auto half = juce::jmin (width, (int) ((float) width * 0.5f));
                    step.first->setBounds (band.withWidth (half));
                    step.second->setBounds (band.withTrimmedLeft (half));
                    break;
                }

                case Step::Kind::button:
                    step.first->setBounds (band);
                    break;

                case Step::Kind::row:
                {
                    // The caption is cut to the width, and the box to what the caption leaves,
                    // with the box set against the right end. With a width of 176, Length's
                    // 52-point box starts 124 points in.
                    const auto captionW = juce::jmin (width, step.captionWidth);
                    const auto boxW = juce::jmin (width - captionW, step.boxWidth);
                    addCaption (captionOutlines, captionPointHeight, step.text, band.withWidth (captionW));
                    step.first->setBounds (band.withTrimmedLeft (width - boxW));
                    break;
                }
            }
        }

        // The paths are replaced rather than added to, so each resize redraws the captions instead
        // of stacking them.
        headings.setPath (headingOutlines);
        captions.setPath (captionOutlines);
    }

    void paintBackground (juce::Graphics& g, const juce::Component& panel)
    {
        g.setColour (panelColour);
        // The half-point inset keeps the rounded edge on pixel centres, and the extent is floored
        // at 0 for a zero-sized panel.
        g.fillRoundedRectangle (0.5f, 0.5f, (float) juce::jmax (panel.getWidth() - 1, 0),
                                (float) juce::jmax (panel.getHeight() - 1, 0), 2.0f);
    }

    void setUpButtons (juce::Component& panel, Buttons b, ButtonStyles styles, juce::Colour textColour,
                       std::function<void (int)> shift, std::function<void (int)> randomizeOrReset,
                       std::function<void()> resetLocks)
    {
        struct Setup
        {
            AniButton& button;
            const char* text;
            juce::LookAndFeel& style;
            const char* tooltip;
            std::function<void()> action;
        };

        // The shift callback receives 0 for left and 1 for right, and randomizeOrReset receives 0
        // for Randomize and 1 for Reset.
        const Setup setups[] = {
            { b.shiftLeft, "0", styles.nudge, "Shift the active lane values to the left.", [shift] { shift (0); } },
            { b.shiftRight, "1", styles.nudge, "Shift the active lane values to the right.", [shift] { shift (1); } },
            { b.randomize, "Randomize", styles.text,
              "Randomize all the active lane values according to the lane menu settings.",
              [randomizeOrReset] { randomizeOrReset (0); } },
            { b.reset, "Reset", styles.text, "Click to reset all the active lane values back to default.",
              [randomizeOrReset] { randomizeOrReset (1); } },
            { b.resetLocks, "Reset Locks", styles.resetLocks, "Reset all Step Locks in the corresponding lane",
              std::move (resetLocks) },
        };

        for (const auto& s : setups)
        {
            panel.addAndMakeVisible (s.button);
            s.button.setLookAndFeel (&s.style);
            s.button.setFadingColours (buttonColour, buttonColour, textColour, textColour, 0.0f, 0.07f);
            s.button.setButtonText (s.text);
            s.button.setTooltip (s.tooltip);
            // The action is copied into onClick, so the local table can go out of scope when this
            // returns.
            s.button.onClick = s.action;
        }
    }

    void styleNumberBox (AniSlider& box, juce::LookAndFeel& style, juce::Colour colour)
    {
        box.setLookAndFeel (&style);
        box.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
        box.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        box.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
        box.setColour (juce::Slider::textBoxTextColourId, colour);
        box.baseColour = colour;
        box.fadeGain = 0.06f;
    }

    float arrowSizeFor (float uiScale) noexcept
    {
        // The arrow is 9 at scale 0.8, where 8 is raised to 9, and 15 at scale 1.5.
        return juce::jmax (10.0f * uiScale, 9.0f);
    }

    juce::Rectangle<int> targetArea (juce::Component& anchor, PluginEditor& editor)
    {
        const auto s = editor.scaleFactor;
        // For a 20 × 20 anchor at scale 1, the upper half is 20 × 10, and the target becomes that
        // rectangle moved 2 left and 5 down.
        const auto upperHalf = editor.getLocalArea (&anchor, juce::Rectangle<int> (0, 0, anchor.getWidth(),
                                                                                 juce::jmax (anchor.getHeight() / 2, 0)));
        return { upperHalf.getX() - (int) (2.0f * s), upperHalf.getY() + (int) ((float) upperHalf.getHeight() * 0.5f),
                 upperHalf.getWidth(), upperHalf.getHeight() };
    }

    juce::CallOutBox& launch (std::unique_ptr<juce::Component> panel, juce::Component& anchor, PluginEditor& editor)
    {
        const auto s = editor.scaleFactor;
        const auto target = targetArea (anchor, editor);
        // The box is scaled about the target's left middle, so that point stays fixed while the
        // box grows or shrinks around it.
        const auto transform = juce::AffineTransform::scale (s, s, (float) target.getX(),
                                                             (float) target.getY() + (float) target.getHeight() * 0.5f);

        auto& box = juce::CallOutBox::launchAsynchronously (std::move (panel), target, &editor);
        box.setArrowSize (arrowSizeFor (s));
        box.setTransform (transform);
        box.setColour (juce::BubbleComponent::backgroundColourId, juce::Colours::transparentBlack);
        box.setColour (juce::BubbleComponent::outlineColourId, juce::Colours::transparentBlack);

        // JUCE placed the box for its default arrow, and as if it were drawn unscaled. Place it
        // again in its own frame, the one the scale maps onto the editor: the target and the
        // editor's area brought back through the scale. The scaled box then lies inside the
        // editor at every scale, and the tip of its arrow (of the size just set) on the target.
        const auto unscaled = transform.inverted();
        const auto area = editor.getLocalBounds().toFloat().transformedBy (unscaled);
        // Rounding the left and top up, and the right and bottom down, keeps the area inside the
        // editor after it is brought back through the scale.
        const auto left = (int) std::ceil (area.getX()), top = (int) std::ceil (area.getY());
        const auto pointedAt = target.toFloat().transformedBy (unscaled).getSmallestIntegerContainer();
        box.updatePosition (pointedAt, { left, top, (int) std::floor (area.getRight()) - left,
                                         (int) std::floor (area.getBottom()) - top });

        // With no border of the style's own, JUCE puts the arrow's tip on the box's edge, or
        // (rounded) just outside it; on the right and bottom edges the edge itself is outside
        // the box. A tip outside the box draws no arrow: the box grows to hold it.
        const auto b = box.getBounds();
        juce::Point<int> tip (pointedAt.getCentreX(), pointedAt.getBottom());         // box below

        // The one-point slack still counts a box whose edge lies a rounded point across the
        // target's edge as lying on that side.
        if (b.getRight() <= pointedAt.getX() + 1)
            tip = { pointedAt.getX(), pointedAt.getCentreY() };                          // box left
        else if (b.getX() >= pointedAt.getRight() - 1)
            tip = { pointedAt.getRight(), pointedAt.getCentreY() };                      // box right
        else if (b.getBottom() <= pointedAt.getY() + 1)
            tip = { pointedAt.getCentreX(), pointedAt.getY() };                          // box above

        // The box is grown by the 1 × 1 point at the tip, which is only needed when the tip lies
        // outside the box.
        box.setBounds (b.getUnion ({ tip.x, tip.y, 1, 1 }));

        // It holds the keyboard as a menu does, and closes on a press outside it.
        auto close = [safe = juce::Component::SafePointer<juce::CallOutBox> (&box)]
        {
            // The weak pointer makes a close that arrives after the box is gone do nothing.
            if (safe != nullptr)
                safe->dismiss();
        };

        ZoKeyboardHolder::Hold how;
        how.close = close;
        // The keys and the outside press share the same close action, so both dismiss the box the
        // same way.
        how.keys = std::make_unique<ZoKeyNavigation> (box, close);
        how.shield = true;
        ZoKeyboardHolder::hold (box, std::move (how));
        return box;
    }
}
