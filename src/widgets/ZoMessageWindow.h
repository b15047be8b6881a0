#pragma once

#include "widgets/ZoModalPopup.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The About box: a black rounded panel of 376 by 246 points with the wordmark, the version,
// three credit lines and a line of small print, all text drawn in white as outlines. A click
// anywhere on the box closes it and takes the blurred backdrop away (the editor owns both);
// so do Escape and a press anywhere else, which does nothing more (see ZoModalPopup).
class ZoMessageWindow : public ZoModalPopup
{
public:
    ZoMessageWindow();
    ~ZoMessageWindow() override;

    void mouseDown (const juce::MouseEvent&) override;
    void resized() override;

    static constexpr int boxWidth = 376;
    static constexpr int boxHeight = 246;

    // The texts and the boxes they are centred in, in the box's own points.
    struct TextLine
    {
        const char* text;
        juce::Rectangle<float> area;
    };

    static const TextLine lines[4];

    juce::DrawablePath panelShape;
    juce::DrawablePath textShape;
    std::unique_ptr<juce::Drawable> logo;

private:
    void dismiss() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZoMessageWindow)
};
