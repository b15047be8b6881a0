#pragma once

#include "style/BrioSeq_ColorTheme.h"
#include "style/ZoCellLook.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>

// Controls that brighten their colours smoothly while the mouse is over them and fade back
// when it leaves. They do not draw: each tick hands the fade to the control's style, through
// JUCE colour ids and the component property "fade" (a double, 0 to 1) for the general
// controls, through the cell's ZoCellLook for the step cells. A fade is ten ticks at the
// palette's rate (45 Hz). A general control runs its own timer while a fade is in progress; the
// step cells of the lane editors are ticked by their editor's clock, and add a playhead
// highlight (setTrigState), which holds them bright while played.
//
// A control counts as enabled when it and every parent are (juce::Component::isEnabled looks
// up the chain); a disabled control starts no fade, except that a step cell left by the pointer
// always fades its hover out. Message thread only.

// The fade shared by every control: direction and progress, one tick at a time.
struct ZoFade
{
    // 0 fading in (mouse entered), 1 fading out (mouse left).
    int fadeDirection = 0;

    // 0 when a fade starts, raised by 0.1 per tick (single precision); the fade stops once it
    // has reached 1. In single precision ten additions give 1.0000001: ten values, then a stop.
    float fadeProgress = 0.0f;

    bool finished() const noexcept { return fadeProgress >= 1.0f; }

    // Raises the progress and returns the fade level: the progress held to [0, top], or its
    // complement while fading out (never below 0).
    float advance (float top) noexcept;

    // The top of the step cells and of the slider and combo box: just below 1, so that their
    // fades never reach full level or zero by ticking.
    static constexpr float stepTop = 0.9999999f;
};

// A JUCE control with a fade timer and the palette's rate. A fade always restarts from 0.
template <typename Control>
class ZoFadingControl : public Control,
                        protected juce::Timer
{
public:
    template <typename... Args>
    explicit ZoFadingControl (Args&&... args) : Control (std::forward<Args> (args)...) {}
    ~ZoFadingControl() override { this->stopTimer(); }

    bool isFading() const noexcept { return this->isTimerRunning(); }
    const ZoFade& fadeState() const noexcept { return fade; }

protected:
    void startFade (int direction)
    {
        fade.fadeDirection = direction;
        fade.fadeProgress = 0.0f;
        this->startTimerHz (theme->fadeRateHz);
    }

    juce::SharedResourcePointer<BrioSeq_ColorTheme> theme;
    ZoFade fade;
};

// A control that shows the keyboard's highlight (ZoKeyNavigation) as it shows the mouse over it.
class ZoKeyHighlight
{
public:
    virtual ~ZoKeyHighlight() = default;

    virtual void setKeyHighlight (bool on) = 0;
    virtual bool isKeyHighlighted() const = 0;
};

// A general control: entering fades in, leaving fades out, while enabled; so do the keyboard's
// highlight coming and going, and a control that has either stays lit. The base control's own
// enter and exit handling does not run (a hovered button stays in its normal state).
template <typename Control>
class ZoHoverControl : public ZoFadingControl<Control>,
                       public ZoKeyHighlight
{
public:
    using ZoFadingControl<Control>::ZoFadingControl;

    void mouseEnter (const juce::MouseEvent&) override { hover (mouseOver, true); }
    void mouseExit (const juce::MouseEvent&) override  { hover (mouseOver, false); }

    void setKeyHighlight (bool on) override { if (on != keyHighlight) hover (keyHighlight, on); }
    bool isKeyHighlighted() const override  { return keyHighlight; }

private:
    void hover (bool& flag, bool on)
    {
        const auto other = &flag == &mouseOver ? keyHighlight : mouseOver;
        flag = on;

        if (this->isEnabled() && ! other)
            this->startFade (on ? 0 : 1);
    }

    bool mouseOver = false, keyHighlight = false;
};

// A text button whose on and off colours fade while hovered. Its top is 1: it reaches its
// full brightening and returns exactly to its resting colours.
class AniButton : public ZoHoverControl<juce::TextButton>
{
public:
    AniButton();

    // Any change of enablement ends a fade at the resting colours.
    void enablementChanged() override;

    // One fade tick (the timer's work; tests call it directly).
    void timerCallback() override;

    // The usual set-up of a button that rests at its own colours: the on and off colours
    // (JUCE's and the fade's base alike), the two text colours and the two fade gains.
    void setFadingColours (juce::Colour on, juce::Colour off, juce::Colour textOff, juce::Colour textOn,
                           float onGain, float offGain);

    juce::Colour baseOnColour { 0x00000000 };
    juce::Colour baseColour { 0x00000000 };
    float fadeOnGain = 0.0f;
    float fadeGain = 0.0f;
};

// A slider whose background colour fades while hovered. It shows no text box.
class AniSlider : public ZoHoverControl<juce::Slider>
{
public:
    AniSlider();

    void timerCallback() override;

    juce::Colour baseColour { 0x00000000 };
    float fadeGain = 0.0f;
};

// A combo box whose background colour fades while hovered. It writes no property.
class AniCombo : public ZoHoverControl<juce::ComboBox>
{
public:
    AniCombo();

    void timerCallback() override;

    juce::Colour baseColour { 0x00000000 };
    float fadeGain = 0.0f;
};

// A step cell: its background (0xff27282c at rest) fades while hovered, and the playhead holds
// it bright. A played cell follows the playhead, not the mouse.
//
// The cell keeps what it shows at the moment in its ZoCellLook, which its style reads. It has
// no timer of its own: its lane editor advances the fades of all its cells together, one tick of
// the editor's clock at a time (fadeTick), so a fade started between two ticks takes its first
// step at the next one. Nothing the cell does repaints it: the lane editor repaints the cells
// whose look changed (takeLookChange) after each tick.
template <typename Control>
class ZoStepCell : public Control,
                   public ZoCellLookHolder
{
public:
    template <typename... Args>
    explicit ZoStepCell (Args&&... args) : Control (std::forward<Args> (args)...)
    {
        cellLook.background = baseColour;
    }

    void mouseEnter (const juce::MouseEvent&) override
    {
        if (! this->isEnabled())
            return;

        if (hovered)
        {
            enteredAgain();
            return;
        }

        hovered = true;

        if (! trigState)
            startFade (0);
    }

    // A hovered cell lets go when the pointer leaves it also while disabled (a muted row): it
    // would otherwise hold its hover, and after the playhead its full brightness, for good.
    void mouseExit (const juce::MouseEvent&) override
    {
        if (! hovered)
            return;

        hovered = false;

        if (! trigState)
            startFade (1);
    }

    // One tick of the fade under way: its next level, or its end after the tenth. Nothing while
    // no fade runs.
    void fadeTick()
    {
        if (! fading)
            return;

        if (fade.finished())
        {
            fading = false;
            return;
        }

        const auto level = fade.advance (ZoFade::stepTop);
        showFade (level);
        ticked (level);
    }

    // The playhead entered (true) or left (false) the cell. The played cell, and the cell under
    // the mouse when the playhead leaves it, are at full brightness at once; any other cell
    // fades out from 0.9. From the first call on, hovers use the released gain.
    void setTrigState (bool played)
    {
        trigState = played;
        fadeGain = played ? playedGain : releasedGain;

        if (played || hovered)
        {
            fading = false;
            showFade (1.0f);
            heldBright (played);
            return;
        }

        startFade (1);
    }

    bool isHovered() const noexcept { return hovered; }
    bool isFading() const noexcept { return fading; }
    const ZoFade& fadeState() const noexcept { return fade; }

    // Whether the look changed since the last call.
    bool takeLookChange() noexcept { return std::exchange (lookChanged, false); }

    // The flag the cell raises whenever a fade starts or its look changes: its lane editor's,
    // which goes over its cells at a tick only after one of them has raised it.
    void reportActivityTo (bool& flag) noexcept { activity = &flag; }

    static constexpr float playedGain = 0.133f;
    static constexpr float releasedGain = 0.048f;

protected:
    virtual void enteredAgain() {}
    virtual void ticked (float) {}
    virtual void heldBright (bool) {}

    // A fade always restarts from 0.
    void startFade (int direction)
    {
        fade.fadeDirection = direction;
        fade.fadeProgress = 0.0f;
        fading = true;
        raiseActivity();
    }

    void showFade (float level)
    {
        cellLook.fade = (double) level;
        cellLook.background = baseColour.brighter (level * fadeGain);
        lookChanged = true;
        raiseActivity();
    }

    void raiseActivity() noexcept
    {
        if (activity != nullptr)
            *activity = true;
    }

    const juce::Colour baseColour { 0xff27282c };
    ZoFade fade;
    float fadeGain = 0.045f;
    bool fading = false;
    bool hovered = false;
    bool trigState = false;
    bool lookChanged = false;
    bool* activity = nullptr;
};

// An on/off step cell of the on/off lane editor.
class AniStepButton : public ZoStepCell<juce::TextButton>
{
public:
    AniStepButton() = default;
};

// A value bar of the value lane editor: a vertical bar without a text box from the start. Its
// bar colour (the look's `bar`) follows the fade.
class AniStepSlider : public ZoStepCell<juce::Slider>
{
public:
    AniStepSlider() : ZoStepCell<juce::Slider> (juce::Slider::LinearBarVertical, juce::Slider::NoTextBox) {}

    // The lane's colour; the bar shows it at alpha 0.5 + 0.2 x fade while it fades.
    juce::Colour thumbColour { 0x00000000 };

    // The bar colour until the playhead first passes (the lane's colour at half alpha).
    void setBarColour (juce::Colour colour);

private:
    void enteredAgain() override { repaint(); }
    void ticked (float level) override;
    void heldBright (bool played) override;
};
