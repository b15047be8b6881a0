#pragma once

#include "style/ZoCLAF_Base.h"

// The four value boxes of the sequencer controls: master clock division, swing, global octave
// and transposition. The value is shown as a pre-rendered label outline (ZoNumberLabels.h)
// chosen by the slider's component property "prmid" (whole number, default -1) and its value;
// any other "prmid" shows the slider's value text instead. Up and down arrows at the right
// fade in with the property "fade" (0 to 1, default 0). A disabled box shows its label in
// 0xff464646 and no arrows. Shared through juce::SharedResourcePointer; message thread only.
class ZoCLAF_CtrlBox : public ZoCLAF_Base
{
public:
    ~ZoCLAF_CtrlBox() override;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    enum class Table { none, clock, signedNumbers, numbers };

    struct LabelChoice
    {
        Table table = Table::none;
        int index = 0;
        float boxHeight = 0.0f;
    };

    // Which table entry a box shows, and the height of the box its outline is fitted into:
    //   0 clock division  clkTxts[trunc(v)], 0 to 13
    //   1 swing           swgTxts[trunc(100 v), -100 to 100, + 100]
    //   2                 numbTxts[trunc(100 v)], 0 to 100
    //   3                 numbTxts[floor(126 v + 1)], 0 to 127
    //   4 global octave   swgTxts[trunc(v), 0 to 4, + 98]       (-2 to +2)
    //   5 transposition   swgTxts[trunc(v), 0 to 24, + 88]      (-12 to +12)
    // Every index is held inside its table, so a value outside the slider's range shows the
    // nearest label. Any other prmid chooses no table.
    static LabelChoice chooseLabel (int prmid, double value) noexcept;

    // The entry's text form, or an empty string for Table::none.
    static juce::String labelText (const LabelChoice&);
};
