/*
 * Renders style sheets into an image. A Sheet owns an ARGB image at twice the logical size and a
 * Graphics scaled by two that draws into it, and it lays out rows of captioned cells top to bottom
 * by advancing `y`. Each cell's paint callback runs with its origin at the cell and is clipped to
 * it. paintButton and paintSlider build a real component inside a temporary parent, give it
 * colours, let a setup change it, apply the state, and attach the style only for the draw calls.
 * finish() must come last: it drops the Graphics and crops the image to the rows drawn.
 */
#include "StyleSheetSupport.h"

#include <cmath>

namespace StyleSheet
{
    // The row count isn't known here, so the image is allocated at the full maximumHeight (4800
    // pixels at scale 2) and cleared, and finish() later crops it.
    Sheet::Sheet (const juce::String& title, int sheetWidth)
        : width (sheetWidth),
          image (juce::Image::ARGB, (int) ((float) sheetWidth * scale), (int) ((float) maximumHeight * scale), true),
          g (std::make_unique<juce::Graphics> (image))
    {
        g->fillAll (background);
        // From here on one logical unit is two pixels, so every layout number below is in logical
        // units.
        g->addTransform (juce::AffineTransform::scale (scale));
        // The title takes the band above 40, where `y` starts, so the first row begins below it.
        ZoCLAF_Base::drawText3 (*g, title, "Regular", { 20.0f, 8.0f, 600.0f, 24.0f }, 18.0f,
                                juce::Colours::white, juce::Justification::centredLeft);
    }

    void Sheet::caption (const juce::String& text, float x, float captionY, float captionWidth)
    {
        ZoCLAF_Base::drawText3 (*g, text, "Regular", { x, captionY, captionWidth, 16.0f }, 11.0f, captionInk,
                                juce::Justification::centredLeft);
    }

    void Sheet::guide (juce::Rectangle<float> area)
    {
        g->setColour (guideInk);
        g->drawRect (area.expanded (0.5f), 0.5f);
    }

    void Sheet::row (const juce::String& title, juce::Point<int> cellSize, const std::vector<Cell>& cells, int columnWidth)
    {
        caption (title, 20.0f, y, (float) width - 40.0f);
        y += 20.0f;

        // Each column is at least the cell width plus 14, and at least one cell fits per line. For
        // example, with width 800, columnWidth 110 and cells 90 wide, column is max(110, 104) =
        // 110 and perLine is 760 / 110 = 6.
        const auto column = juce::jmax (columnWidth, cellSize.x + 14);
        const auto perLine = juce::jmax (1, (width - 40) / column);

        for (size_t i = 0; i < cells.size(); ++i)
        {
            const auto x = 20 + (int) (i % (size_t) perLine) * column;
            // Each line of cells is 16 for the caption, the cell height, and 18 of spacing. In the
            // example above, cell 7 lands at x = 130 on the second line.
            const auto top = (int) y + (int) (i / (size_t) perLine) * (cellSize.y + 34);

            caption (cells[i].caption, (float) x, (float) top, (float) column - 4.0f);

            const juce::Rectangle<int> area (x, top + 16, cellSize.x, cellSize.y);
            g->setColour (panel);
            g->fillRect (area.expanded (2));
            guide (area.toFloat());

            // setOrigin is relative to the current origin, so restoring the state after each cell
            // stops origins and clips from piling up across cells.
            juce::Graphics::ScopedSaveState saved (*g);
            g->setOrigin (area.getPosition());
            g->reduceClipRegion (0, 0, cellSize.x, cellSize.y);
            cells[i].paint (*g);
        }

        // This is ceiling division, so 7 cells at 6 per line take 2 lines. With no cells, `y` only
        // advances by the title's 20 and the 8 below.
        const auto lines = ((int) cells.size() + perLine - 1) / perLine;
        y += (float) (lines * (cellSize.y + 34)) + 8.0f;
    }

    juce::Image Sheet::finish()
    {
        // The Graphics is released before the image is returned, so the sheet can't draw after
        // this.
        g.reset();
        // The kept height is `y` plus a 20 margin, scaled and capped at the allocated height.
        // Anything drawn past 2400 logical units is lost.
        const auto usedHeight = juce::jmin (image.getHeight(), (int) ((y + 20.0f) * scale));
        return image.getClippedImage ({ image.getWidth(), usedHeight });
    }

    //==============================================================================
    const std::vector<ButtonState>& everyButtonState()
    {
        // Fields after the name fill in order: toggled, down, enabled, highlighted. Omitted fields
        // keep their defaults, so enabled stays true unless a third flag is given.
        static const std::vector<ButtonState> states {
            { "resting" },
            { "hovered", false, false, true, true },
            { "pressed", false, true, true, true },
            { "on", true },
            { "on, hovered", true, false, true, true },
            { "disabled", false, false, false },
            { "disabled, on", true, false, false },
        };

        return states;
    }

    void paintButton (juce::Graphics& g, juce::LookAndFeel& style, juce::Point<int> size, const juce::String& text,
                      const ButtonState& state, const ButtonSetup& setup)
    {
        // The button sits in a parent so that disabling the parent makes the button report itself
        // disabled. Both objects live only for this call.
        juce::Component parent;
        juce::TextButton button (text);
        parent.addAndMakeVisible (button);
        parent.setSize (size.x, size.y);
        button.setBounds (0, 0, size.x, size.y);

        // The defaults are set before the setup runs, so the setup can override them.
        button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff3b3f45));
        button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffddbefd));
        button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xb2ffffff));
        button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff1a1b1e));

        if (setup)
            setup (button);

        // The state is applied after the setup, so it wins over any toggle or button state the
        // setup sets.
        button.setToggleState (state.toggled, juce::dontSendNotification);
        button.setState (state.down ? juce::Button::buttonDown
                                    : (state.highlighted ? juce::Button::buttonOver : juce::Button::buttonNormal));
        parent.setEnabled (state.enabled);

        // The style is attached only for the two draw calls and detached before the button is
        // destroyed.
        button.setLookAndFeel (&style);
        // The colour is read back rather than passed as a constant, so a setup that changes
        // buttonColourId is honoured.
        style.drawButtonBackground (g, button, button.findColour (juce::TextButton::buttonColourId),
                                    state.highlighted, state.down);
        style.drawButtonText (g, button, state.highlighted, state.down);
        button.setLookAndFeel (nullptr);
    }

    void buttonRow (Sheet& sheet, const juce::String& title, juce::LookAndFeel& style, juce::Point<int> size,
                    const juce::String& text, const std::vector<ButtonState>& states, const ButtonSetup& setup)
    {
        std::vector<Sheet::Cell> cells;

        for (const auto& state : states)
            cells.push_back ({ state.name, [&style, size, text, state, setup] (juce::Graphics& g)
                               {
                                   paintButton (g, style, size, text, state, setup);
                               } });

        sheet.row (title, size, cells, 110);
    }

    void paintSlider (juce::Graphics& g, juce::LookAndFeel& style, juce::Point<int> size, bool linear,
                      juce::Range<double> range, double value, bool enabled, const SliderSetup& setup)
    {
        juce::Component parent;
        juce::Slider slider (linear ? juce::Slider::LinearBarVertical : juce::Slider::RotaryVerticalDrag,
                             juce::Slider::NoTextBox);
        parent.addAndMakeVisible (slider);
        parent.setSize (size.x, size.y);
        slider.setBounds (0, 0, size.x, size.y);
        // An interval of 0 keeps the value continuous, so it isn't snapped.
        slider.setRange (range, 0.0);
        slider.setValue (value, juce::dontSendNotification);
        // Whole values show no decimals and others show two, so 3.0 displays as "3" and 0.25 as
        // "0.25".
        slider.setNumDecimalPlacesToDisplay (value == std::floor (value) ? 0 : 2);
        slider.setColour (juce::Slider::textBoxTextColourId, juce::Colours::white);
        slider.setColour (juce::Slider::backgroundColourId, juce::Colour (0xff27282c));
        slider.setColour (juce::Slider::thumbColourId, juce::Colour (0xffddbefd));

        if (setup)
            setup (slider);

        parent.setEnabled (enabled);
        slider.setLookAndFeel (&style);

        if (linear)
        {
            // The vertical position of the value, as the slider would compute it.
            const auto proportion = range.getLength() > 0.0 ? (value - range.getStart()) / range.getLength() : 0.0;
            // The position is measured down from the top. With a height of 100 and a value three
            // quarters through the range, the position is 25. An empty range puts it at the
            // bottom.
            style.drawLinearSlider (g, 0, 0, size.x, size.y, (float) ((double) size.y * (1.0 - proportion)), 0.0f, (float) size.y,
                                    slider.getSliderStyle(), slider);
        }
        else
        {
            // The position and angle arguments are fixed at 0, 0 and 1, so only the slider passed
            // here carries the value.
            style.drawRotarySlider (g, 0, 0, size.x, size.y, 0.0f, 0.0f, 1.0f, slider);
        }

        slider.setLookAndFeel (nullptr);
    }

    void setProperties (juce::Component& c, const Properties& properties)
    {
        // set replaces an existing key, so a later duplicate in the list wins.
        for (const auto& [key, value] : properties)
            c.getProperties().set (key, value);
    }

    Sheet::Cell sliderCell (const juce::String& caption, juce::LookAndFeel& style, juce::Point<int> size, bool linear,
                            juce::Range<double> range, double value, bool enabled, const Properties& properties,
                            const SliderSetup& setup)
    {
        // The properties are set before the caller's setup, which can therefore override them. The
        // style is held by reference.
        return { caption, [&style, size, linear, range, value, enabled, properties, setup] (juce::Graphics& g)
                 {
                     paintSlider (g, style, size, linear, range, value, enabled, [&] (juce::Slider& s)
                     {
                         setProperties (s, properties);

                         if (setup)
                             setup (s);
                     });
                 } };
    }

    Sheet::Cell buttonCell (const juce::String& caption, juce::LookAndFeel& style, juce::Point<int> size,
                            const juce::String& text, const ButtonState& state, const Properties& properties,
                            const ButtonSetup& setup)
    {
        // Works like sliderCell: the properties go first, then the caller's setup, inside the
        // button's own setup.
        return { caption, [&style, size, text, state, properties, setup] (juce::Graphics& g)
                 {
                     paintButton (g, style, size, text, state, [&] (juce::TextButton& b)
                     {
                         setProperties (b, properties);

                         if (setup)
                             setup (b);
                     });
                 } };
    }
}
