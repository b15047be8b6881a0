#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The backdrop of the About box: it covers the whole editor with a blurred picture of the
// editor as it looked when the box opened. It paints opaque black, then the image stretched
// over the whole component. It takes no mouse clicks of its own: a click on it does nothing.
class BlurComp : public juce::Component
{
public:
    BlurComp();
    ~BlurComp() override;

    void paint (juce::Graphics&) override;

    juce::Image image;
    double scale = 1.0;      // the editor's scale factor when the image was taken; not drawn with

    // Blurs an image in place with a stack blur: each pixel becomes the average of the pixels
    // up to `radius` away along its row and then its column, weighted by radius + 1 - distance
    // (a triangle), edges extended. A null image, or a radius below 1, is left as it is.
    static void stackBlur (juce::Image& image, int radius);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BlurComp)
};
