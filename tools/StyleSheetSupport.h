#pragma once

// Shared pieces of the style sheets that kestrune_style_sheet renders: a sheet that grows in
// rows of captioned cells, and helpers that paint a real button, slider or label through a
// style in a chosen state, the way the toolkit's own painting would (clipped to the
// component, in its coordinates).

#include "style/ZoCLAF_Base.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace StyleSheet
{
    const juce::Colour background { 0xff1e1f22 };
    const juce::Colour panel { 0xff121212 };
    const juce::Colour captionInk { 0x99ffffff };
    const juce::Colour guideInk { 0x40ff8040 };

    class Sheet
    {
    public:
        Sheet (const juce::String& title, int width);

        juce::Graphics& graphics() { return *g; }

        void caption (const juce::String& text, float x, float y, float width = 260.0f);
        void guide (juce::Rectangle<float> area);

        // One row: a title, then cells side by side, each with its caption above it.
        struct Cell
        {
            juce::String caption;
            std::function<void (juce::Graphics&)> paint;
        };

        void row (const juce::String& title, juce::Point<int> cellSize, const std::vector<Cell>& cells, int columnWidth = 0);
        void gap (float height) { y += height; }

        juce::Image finish();

    private:
        static constexpr float scale = 2.0f;
        static constexpr int maximumHeight = 2400;

        int width;
        juce::Image image;
        std::unique_ptr<juce::Graphics> g;
        float y = 40.0f;
    };

    //==============================================================================
    // The states a button is drawn in.
    struct ButtonState
    {
        const char* name;
        bool toggled = false, down = false, enabled = true, highlighted = false;
    };

    // Resting, hovered, pressed, on, on and hovered, disabled, disabled and on.
    const std::vector<ButtonState>& everyButtonState();

    // A text button of the given size and text, with the sheet's default colours (which the
    // setup may change), painted through `style` in `state`.
    using ButtonSetup = std::function<void (juce::TextButton&)>;
    void paintButton (juce::Graphics&, juce::LookAndFeel& style, juce::Point<int> size, const juce::String& text,
                      const ButtonState& state, const ButtonSetup& setup = {});

    // A row of cells, one per state.
    void buttonRow (Sheet&, const juce::String& title, juce::LookAndFeel& style, juce::Point<int> size,
                    const juce::String& text, const std::vector<ButtonState>& states, const ButtonSetup& setup = {});

    // A slider of the given size, style, range and value, enabled or not, painted through
    // `style`'s rotary or linear drawing.
    using SliderSetup = std::function<void (juce::Slider&)>;
    void paintSlider (juce::Graphics&, juce::LookAndFeel& style, juce::Point<int> size, bool linear,
                      juce::Range<double> range, double value, bool enabled, const SliderSetup& setup = {});

    // Component properties to set before painting.
    using Properties = std::vector<std::pair<juce::Identifier, juce::var>>;
    void setProperties (juce::Component&, const Properties&);

    Sheet::Cell sliderCell (const juce::String& caption, juce::LookAndFeel& style, juce::Point<int> size, bool linear,
                            juce::Range<double> range, double value, bool enabled, const Properties& properties = {},
                            const SliderSetup& setup = {});

    Sheet::Cell buttonCell (const juce::String& caption, juce::LookAndFeel& style, juce::Point<int> size,
                            const juce::String& text, const ButtonState& state, const Properties& properties = {},
                            const ButtonSetup& setup = {});

    // The sheets, one per family of styles.
    juce::Image renderBaseSheet (ZoCLAF_Base&);
    juce::Image renderIconSheet();
    juce::Image renderValueBoxSheet();
    juce::Image renderStepBarSheet();
    juce::Image renderToggleButtonSheet();
    juce::Image renderTextOrIconButtonSheet();
    juce::Image renderTextButtonSheet();
    juce::Image renderIconButtonSheet();
    juce::Image renderPatternButtonSheet();
    juce::Image renderLabelAndMenuSheet();
}
