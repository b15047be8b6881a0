#pragma once

#include "style/BrioSeq_ColorTheme.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Controls that brighten their colours smoothly while the mouse is over them and fade back
// when it leaves. They do not draw: each tick hands the fade to the control's style through
// JUCE colour ids and the component properties "fade" (a double, 0 to 1) and "bgc" (an ARGB
// colour as lowercase hexadecimal text). A fade is ten ticks at the palette's rate (45 Hz);
// the timer runs only while a fade is in progress. The step cells of the lane editors add a
// playhead highlight (setTrigState), which holds them bright while played.
//
// Message thread only.

// The fade shared by every control: direction and progress, one tick at a time.
struct ZoFade
{
    // 0 fading in (mouse entered), 1 fading out (mouse left).
    int fadeDirection = 0;

    // 0 when a fade starts, raised by 0.1 per tick (single precision); the fade stops once it
    // has reached 1.
    float fadeProgress = 0.0f;

    // Whether the fade has run its course (the tick then stops the timer).
    bool finished() const noexcept { return fadeProgress >= 1.0f; }

    // Raises the progress and returns the fade level: the progress held to [0, top], or its
    // complement while fading out (never below 0).
    float advance (float top) noexcept;

    // `colour` brightened by `amount` (juce::Colour::brighter).
    static juce::Colour brightened (juce::Colour colour, float amount);

    // The colour as a step cell's "bgc" text: lowercase hexadecimal without leading zeros.
    static juce::String colourText (juce::Colour colour);
};

// A text button whose on and off colours fade while hovered.
class AniButton : public juce::TextButton,
                  private juce::Timer
{
public:
    AniButton();
    ~AniButton() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void enablementChanged() override;

    // One fade tick (the timer's work; tests call it directly).
    void timerCallback() override;

    juce::Colour baseOnColour { 0x00000000 };
    juce::Colour baseColour { 0x00000000 };
    float fadeOnGain = 0.0f;
    float fadeGain = 0.0f;

    bool isFading() const noexcept { return isTimerRunning(); }
    const ZoFade& fadeState() const noexcept { return fade; }

private:
    void startFade (int direction);

    juce::SharedResourcePointer<BrioSeq_ColorTheme> theme;
    ZoFade fade;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AniButton)
};

// A slider whose background colour fades while hovered.
class AniSlider : public juce::Slider,
                  private juce::Timer
{
public:
    AniSlider();
    ~AniSlider() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void timerCallback() override;

    juce::Colour baseColour { 0x00000000 };
    float fadeGain = 0.0f;

    bool isFading() const noexcept { return isTimerRunning(); }

private:
    void startFade (int direction);

    juce::SharedResourcePointer<BrioSeq_ColorTheme> theme;
    ZoFade fade;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AniSlider)
};

// A combo box whose background colour fades while hovered. It writes no property.
class AniCombo : public juce::ComboBox,
                 private juce::Timer
{
public:
    AniCombo();
    ~AniCombo() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void timerCallback() override;

    juce::Colour baseColour { 0x00000000 };
    float fadeGain = 0.0f;

    bool isFading() const noexcept { return isTimerRunning(); }

private:
    void startFade (int direction);

    juce::SharedResourcePointer<BrioSeq_ColorTheme> theme;
    ZoFade fade;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AniCombo)
};

// An on/off step cell: its "bgc" background fades while hovered and is held bright while the
// playhead is on it.
class AniStepButton : public juce::TextButton,
                      private juce::Timer
{
public:
    AniStepButton();
    ~AniStepButton() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void timerCallback() override;

    // The playhead entered (true) or left (false) the cell.
    void setTrigState (bool played);

    bool isFading() const noexcept { return isTimerRunning(); }
    bool isHovered() const noexcept { return hovered; }

    // The gains of a played cell and, once a cell has been played, of its hover.
    static constexpr float playedGain = 0.133f;
    static constexpr float releasedGain = 0.048f;

private:
    void startFade (int direction);
    void writeFade (float level);

    juce::SharedResourcePointer<BrioSeq_ColorTheme> theme;
    const juce::Colour baseColour { 0xff27282c };
    float fadeGain = 0.045f;
    ZoFade fade;
    bool hovered = false;
    bool trigState = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AniStepButton)
};

// A value bar of the value lane editor: as AniStepButton, and its thumb colour follows the fade.
class AniStepSlider : public juce::Slider,
                      private juce::Timer
{
public:
    AniStepSlider();
    ~AniStepSlider() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void timerCallback() override;

    void setTrigState (bool played);

    // The lane's colour; the thumb shows it at alpha 0.5 + 0.2 x fade.
    juce::Colour thumbColour { 0x00000000 };

    bool isFading() const noexcept { return isTimerRunning(); }
    bool isHovered() const noexcept { return hovered; }

private:
    void startFade (int direction);
    void writeFade (float level);

    juce::SharedResourcePointer<BrioSeq_ColorTheme> theme;
    const juce::Colour baseColour { 0xff27282c };
    float fadeGain = 0.045f;
    ZoFade fade;
    bool hovered = false;
    bool trigState = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AniStepSlider)
};
