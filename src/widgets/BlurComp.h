#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The backdrop of the About box: it covers the editor's content with a blurred picture of the
// editor as it looked when the box opened. It paints opaque black, then the image: the editor's
// pixels, taken with the content drawn at `scale`. The backdrop lies over the content in the
// content's own units (the editor draws it at the content's scale), so the image is drawn at
// 1 / scale: each of its pixels lands where the content was, whatever band the editor had
// beside its content, and the picture follows the content if the scale changes later. What
// the image holds beyond the content (a band) is left out. It takes no mouse clicks of its own:
// a press on it is a press outside the About box, which closes the box.
class BlurComp : public juce::Component
{
public:
    BlurComp();
    ~BlurComp() override;

    void paint (juce::Graphics&) override;

    juce::Image image;
    double scale = 1.0;      // the content's scale when the image was taken; 0 or less counts as 1

    // Blurs an image in place with a stack blur: each pixel becomes the average of the pixels
    // up to `radius` away along its row and then its column, weighted by radius + 1 - distance
    // (a triangle), edges extended. A null image, or a radius below 1, is left as it is.
    static void stackBlur (juce::Image& image, int radius);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BlurComp)
};
