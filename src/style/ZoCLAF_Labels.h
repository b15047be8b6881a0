#pragma once

#include "style/ZoCLAF_Base.h"

// Label styles. They draw only the label's text or icon: no background, no outline, and no
// difference while the label is being edited. Each is shared through
// juce::SharedResourcePointer; message thread only.

// A caption whose typeface ("font", default "Regular") and band height ("size", default 12,
// at least 0) come from component properties: the text is set at 13 points in the band of
// that height centred vertically, with the label's own colour and justification.
class ZoCLAF_Label2 : public ZoCLAF_Base
{
public:
    ~ZoCLAF_Label2() override;

    void drawLabel (juce::Graphics&, juce::Label&) override;

    static juce::Rectangle<float> getTextBand (float width, float height, float bandHeight) noexcept;
};

// An information icon in place of the label's text, in the text colour at alpha 0xe6.
class ZoCLAF_InfoSvgLabel : public ZoCLAF_Base
{
public:
    ~ZoCLAF_InfoSvgLabel() override;

    void drawLabel (juce::Graphics&, juce::Label&) override;
};

// The tooltip strip's text line. A tooltip "title_description" is drawn in two columns: the
// title within the first 138 units, the description 16 units after it. A text without "_"
// uses the whole width; one with more parts than two draws nothing. An underscore inside
// double quotes does not split.
class ZoCLAF_TooltipLabel : public ZoCLAF_Base
{
public:
    ~ZoCLAF_TooltipLabel() override;

    void drawLabel (juce::Graphics&, juce::Label&) override;
    juce::Font getLabelFont (juce::Label&) override;

    static juce::StringArray splitTooltip (const juce::String& text);

    // The column of each part for a text of `parts` parts; empty for anything but 1 or 2.
    static juce::Array<juce::Rectangle<float>> getColumns (int parts, float width, float height);
};

// A label style that the lane control panel keeps but installs on nothing; it draws as the
// base style does.
class ZoCLAF_NameLabel : public ZoCLAF_Base
{
public:
    ~ZoCLAF_NameLabel() override;
};
