/*
 * Paints the icon-faced buttons declared in the header. Each drawButtonBackground reads the
 * button's text to pick an icon from ZoIconData and loads it into a fresh path. It fits or
 * stretches that path into a box centred on the button with ZoStyle helpers, then fills or strokes
 * it in a colour taken from the button's TextButton colour ids and its state. Hover strength comes
 * from the "fade" component property through fadeOf, and the direction chooser reads its place
 * from "index". The static helpers hold the geometry and colour rules, so they can be called
 * without a button or a Graphics context.
 */
#include "style/ZoCLAF_IconButtons.h"

#include "resources/ZoIconData.h"

namespace
{
    // The hover strength is read as a number, with 0 meaning no hover; each style scales it by its
    // own factor.
    const juce::Identifier fadeKey ("fade");
    // The direction segment's place in the chooser, 0 to 5, which decides which corners are
    // rounded.
    const juce::Identifier indexKey ("index");
    const juce::Colour disabledIcon { 0xff51565e };

    // A button without a "fade" property reads as 0, so its hover layers come out fully
    // transparent and are skipped.
    double fadeOf (const juce::Button& b)
    {
        return ZoStyle::readNumber (b, fadeKey, 0.0);
    }

    // Shrinks a box by dx on the left and right and by dy on the top and bottom, keeping its
    // centre. Each side is held at 0, so a box smaller than the inset collapses to a point instead
    // of turning inside out. Example: a 10 x 4 box with dx 1.1 and dy 1 becomes 7.8 x 2.
    juce::Rectangle<float> shrunk (juce::Rectangle<float> r, float dx, float dy)
    {
        return r.withSizeKeepingCentre (juce::jmax (0.0f, r.getWidth() - 2.0f * dx),
                                        juce::jmax (0.0f, r.getHeight() - 2.0f * dy));
    }

    // Scales the already fitted icon about the button's centre, not its own, so an icon centred on
    // the button stays centred. With scale 0.9 each side ends 10 percent shorter. The path is
    // taken by value, so the caller's path is left untouched.
    void fillScaledAboutCentre (juce::Graphics& g, juce::Path icon, const juce::Button& b, float scale)
    {
        icon.applyTransform (juce::AffineTransform::scale (scale, scale, (float) b.getWidth() * 0.5f, (float) b.getHeight() * 0.5f));
        g.fillPath (icon);
    }
}

//==============================================================================
ZoCLAF_IconButton::~ZoCLAF_IconButton() = default;

juce::Rectangle<float> ZoCLAF_IconButton::getCentreSquare (float width, float height) noexcept
{
    // Example: a 20 x 30 button gives the square (0, 5, 20, 20). A button wider than it is tall
    // gives a negative top and a square taller than the button.
    return { 0.0f, height * 0.5f - width * 0.5f, width, width };
}

juce::Colour ZoCLAF_IconButton::squareColour (bool on, double fade) noexcept
{
    // While the button is off, fade 0 yields alpha 0, which drawButtonBackground tests for so it
    // can skip the fill; fade 1 gives alpha 0.08.
    return on ? juce::Colour (0xff3b3f45) : ZoStyle::withAlphaClamped (juce::Colours::white, fade * 0.08);
}

void ZoCLAF_IconButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    using namespace ZoIconData;
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    const auto text = button.getButtonText();

    // The square behind the dice and the menu icon (transparent while off and at rest, when it
    // is not drawn).
    if (text == "dice" || text == "menu")
    {
        // The square follows the toggle state alone, while the icon colour below goes through
        // ZoStyle::isOn.
        if (const auto square = squareColour (button.getToggleState(), fadeOf (button)); ! square.isTransparent())
        {
            g.setColour (square);
            g.fillRoundedRectangle (getCentreSquare (w, h), 2.0f);
        }
    }

    // A disabled button ignores its colour ids and uses the fixed grey for every icon.
    if (! button.isEnabled())
        g.setColour (disabledIcon);
    else
        g.setColour (button.findColour (ZoStyle::isOn (button) ? juce::TextButton::buttonOnColourId
                                                               : juce::TextButton::buttonColourId));

    juce::Path icon;

    if (text == "menu")
    {
        // The menu icon is stretched, not fitted, into a 3-wide, 14-high box and then scaled to
        // 0.9 about the centre. It returns here so it is not fitted a second time below.
        icon = ZoStyle::loadIcon (svgMenu, svgMenuSize);

        if (ZoStyle::stretchIntoBox (icon, ZoStyle::centredBox (w, h, 3.0f, 14.0f)))
            fillScaledAboutCentre (g, icon, button, 0.9f);

        return;
    }

    // Each icon has its own square box side. Text that matches none of the names leaves the path
    // empty and the side at 0, and anything is drawn only if fitIntoBox reports success.
    float side = 0.0f;

    if (text == "dice")       { icon = ZoStyle::loadIcon (svgDice, svgDiceSize);   side = 13.0f; }
    else if (text == "pen")   { icon = ZoStyle::loadIcon (svgPen, svgPenSize);     side = 16.0f; }
    else if (text == "close") { icon = ZoStyle::loadIcon (svgClose, svgCloseSize); side = 12.0f; }
    else if (text == "lock")  { icon = ZoStyle::loadIcon (svgLock, svgLockSize);   side = 16.0f; }

    if (ZoStyle::fitIntoBox (icon, ZoStyle::centredBox (w, h, side, side)))
        g.fillPath (icon);
}

void ZoCLAF_IconButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}

//==============================================================================
ZoCLAF_IconMenuButton::~ZoCLAF_IconMenuButton() = default;

void ZoCLAF_IconMenuButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    using namespace ZoIconData;
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    const auto text = button.getButtonText();
    // This uses the same square geometry as ZoCLAF_IconButton, so both styles place their squares
    // alike.
    const auto square = ZoCLAF_IconButton::getCentreSquare (w, h);

    // Unlike in ZoCLAF_IconButton, the square is always filled in the button colour, whatever the
    // state.
    g.setColour (button.findColour (juce::TextButton::buttonColourId));
    g.fillRoundedRectangle (square, 2.0f);

    // The hover layer (transparent at rest, when it is not drawn).
    if (text == "dice" || text == "menu" || text == "pen")
    {
        // The dice button gets the hover layer but no icon below, since only menu and pen load
        // one.
        if (const auto hover = ZoStyle::withAlphaClamped (juce::Colours::white, fadeOf (button) * 0.08); ! hover.isTransparent())
        {
            g.setColour (hover);
            g.fillRoundedRectangle (square, 2.0f);
        }
    }

    juce::Path icon;
    juce::Rectangle<float> box;

    // Both icons are stretched into their boxes rather than fitted. For any other text, the box
    // stays default-constructed and the path stays empty.
    if (text == "menu")     { icon = ZoStyle::loadIcon (svgMenu, svgMenuSize); box = ZoStyle::centredBox (w, h, 3.0f, 14.0f); }
    else if (text == "pen") { icon = ZoStyle::loadIcon (svgPen, svgPenSize);   box = ZoStyle::centredBox (w, h, 16.0f, 16.0f); }

    if (! ZoStyle::stretchIntoBox (icon, box))
        return;

    // The icon colour follows the toggle state only; the enabled state is not consulted anywhere
    // in this style.
    g.setColour (button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId
                                                            : juce::TextButton::textColourOffId));
    fillScaledAboutCentre (g, icon, button, 0.9f);
}

void ZoCLAF_IconMenuButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}

//==============================================================================
ZoCLAF_DirSvgButton::~ZoCLAF_DirSvgButton() = default;

ZoStyle::Corners ZoCLAF_DirSvgButton::cornersForIndex (int index) noexcept
{
    // An index outside 0 to 5 rounds no corner.
    return { index == 0, index == 5, index == 0, index == 5 };
}

juce::Rectangle<float> ZoCLAF_DirSvgButton::getIconBox (int direction, float width, float height) noexcept
{
    // The icon box is the full width minus 0.56 x height wide and 0.44 x height high, centred on
    // the button. Example: a 40 x 25 segment gives a 26 x 11 box.
    const auto box = ZoStyle::centredBox (width, height, juce::jmax (0.0f, width - 0.56f * height),
                                          juce::jmax (0.0f, 0.44f * height));

    // Directions 0 and 1 lose 1.1 at each side and 1 at the top and bottom; 4 and 5 lose 1.5 all
    // round. For the 40 x 25 example that gives 23.8 x 9 and 23 x 8.
    switch (direction)
    {
        case 0:
        case 1:  return shrunk (box, 1.1f, 1.0f);
        case 4:
        case 5:  return shrunk (box, 1.5f, 1.5f);
        default: return box;
    }
}

void ZoCLAF_DirSvgButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    // The text's leading number picks the icon, while the "index" property picks the rounded
    // corners, so the two are set independently.
    const auto direction = ZoStyle::leadingInt (button.getButtonText());
    const auto segment = ZoStyle::roundedRectangle ({ 0.0f, 0.0f, w, h }, 4.0f,
                                                    cornersForIndex (ZoStyle::readInt (button, indexKey, 0)));

    g.setColour (button.findColour (juce::TextButton::buttonColourId));
    g.fillPath (segment);

    auto icon = ZoStyle::loadDirectionIcon (direction);

    // ZoStyle decides for each direction whether its icon is an outline, which is stroked, or a
    // shape, which is filled.
    if (ZoStyle::fitIntoBox (icon, getIconBox (direction, w, h)))
    {
        g.setColour (button.findColour (juce::TextButton::buttonOnColourId));

        if (ZoStyle::isDirectionIconStroked (direction))
            g.strokePath (icon, ZoStyle::roundStroke());
        else
            g.fillPath (icon);
    }

    // The white wash is laid over the icon as well as the fill, so a lit segment lightens both.
    if (ZoStyle::isOn (button))
    {
        g.setColour (juce::Colour (0x26ffffff));
        g.fillPath (segment);
    }
}

void ZoCLAF_DirSvgButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}

//==============================================================================
ZoCLAF_NudgeButton::~ZoCLAF_NudgeButton() = default;

juce::Colour ZoCLAF_NudgeButton::arrowColour (bool lit, bool mouseOver, double fade,
                                              juce::Colour textOn, juce::Colour textOff) noexcept
{
    // Any positive fade overrides both lit and mouse-over. Example: fade 0.5 gives the text-off
    // colour brightened by 0.55, even while the button is lit.
    if (fade > 0.0)
        return textOff.brighter ((float) (fade * 1.1));

    return lit || mouseOver ? textOn : textOff;
}

void ZoCLAF_NudgeButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    using namespace ZoIconData;
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    const auto lit = ZoStyle::isOn (button);
    const auto n = ZoStyle::leadingInt (button.getButtonText());

    // A lit button swaps both the box colour and, through arrowColour, the arrow colour.
    g.setColour (button.findColour (lit ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId));
    // The box is inset by half a unit on every side, so it is 1 unit smaller overall than the
    // button.
    g.fillRoundedRectangle (ZoStyle::nonNegative ({ 0.5f, 0.5f, w - 1.0f, h - 1.0f }), 2.0f);

    juce::Path arrow;

    // Text 0 loads svgDir1 and text 1 loads svgDir2; any other number leaves the path empty.
    if (n == 0)      arrow = ZoStyle::loadIcon (svgDir1, svgDir1Size);
    else if (n == 1) arrow = ZoStyle::loadIcon (svgDir2, svgDir2Size);

    if (! ZoStyle::fitIntoBox (arrow, ZoStyle::centredBox (w, h, 14.0f, 16.0f)))
        return;

    g.setColour (arrowColour (lit, button.isMouseOver(), fadeOf (button),
                              button.findColour (juce::TextButton::textColourOnId),
                              button.findColour (juce::TextButton::textColourOffId)));
    // The arrow is stroked rather than filled, so it shows as an open outline.
    g.strokePath (arrow, ZoStyle::roundStroke());
}

void ZoCLAF_NudgeButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}

//==============================================================================
ZoCLAF_GenButton::~ZoCLAF_GenButton() = default;

void ZoCLAF_GenButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    // There is no background: only the icon is painted, and a failed fit leaves the button blank.
    auto icon = ZoStyle::loadIcon (ZoIconData::svgGen, ZoIconData::svgGenSize);

    if (! ZoStyle::fitIntoBox (icon, ZoStyle::centredBox ((float) button.getWidth(), (float) button.getHeight(), 15.0f, 15.0f)))
        return;

    // Only the pressed state changes the colour here; the toggle state plays no part.
    g.setColour (ZoStyle::isDown (button) ? juce::Colour (0x80ffffff) : button.findColour (juce::TextButton::buttonColourId));
    g.fillPath (icon);
}

void ZoCLAF_GenButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
