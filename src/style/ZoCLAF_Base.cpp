/*
 * Supplies the shared look-and-feel: typefaces from the embedded font, plus the drawing for menus,
 * combo boxes, labels, bubbles and call-out boxes. Icons are parsed from embedded path data on
 * every paint and scaled into their boxes by fitIntoBox. When the box or path is empty, nothing is
 * drawn. All single-line text goes through drawFittedLine, which drawText3 and drawText set up
 * with different fonts and squeeze limits. Fixed palette constants and sizes shared by these
 * methods live in the anonymous namespace.
 */
#include "style/ZoCLAF_Base.h"

#include "resources/ZoIconData.h"
#include "style/ZoFont.h"
#include "x11/ZoKeyboardHolder.h"

#include <ZoFontData.h>

namespace
{
    //==============================================================================
    // The typefaces. Each getter makes its own typeface from the embedded font on its first
    // call and keeps it until the program unloads; the names only sort the requests, all six
    // draw identically.
    juce::Typeface::Ptr makeEmbeddedTypeface()
    {
        // The font is read from memory. The result is checked for null below, and
        // getTypefaceForFont falls back when every getter returns null.
        auto face = juce::Typeface::createSystemTypefaceFor (ZoFontData::RobotoRegular_ttf,
                                                             (size_t) ZoFontData::RobotoRegular_ttfSize);

        // The typeface loads its glyphs lazily, as paths it keeps. Loading one now creates
        // JUCE's leak counters for those objects before the static holding the typeface is
        // complete, so they outlive it at exit and do not report its glyphs as leaks.
        if (face != nullptr)
        {
            juce::Path glyph;
            face->getOutlineForGlyph ('0', glyph);
        }

        return face;
    }

    // Each function-local static is initialised on the first call to its getter and then returns
    // the same pointer. The six getters therefore hold six separate typefaces.
    juce::Typeface::Ptr getLightFont()    { static const auto face = makeEmbeddedTypeface(); return face; }
    juce::Typeface::Ptr getRegFont()      { static const auto face = makeEmbeddedTypeface(); return face; }
    juce::Typeface::Ptr getMedFont()      { static const auto face = makeEmbeddedTypeface(); return face; }
    juce::Typeface::Ptr getSemiBoldFont() { static const auto face = makeEmbeddedTypeface(); return face; }
    juce::Typeface::Ptr getBoldFont()     { static const auto face = makeEmbeddedTypeface(); return face; }
    juce::Typeface::Ptr getNumbFont()     { static const auto face = makeEmbeddedTypeface(); return face; }

    juce::Typeface::Ptr typefaceForName (const juce::String& name)
    {
        // Matching is exact and case-sensitive, so "bold" or an empty name ends in the Regular
        // fallback below.
        if (name == "Thin" || name == "Light")   return getLightFont();
        if (name == "Regular")                   return getRegFont();
        if (name == "Medium")                    return getMedFont();
        if (name == "SemiBold")                  return getSemiBoldFont();
        if (name == "Bold" || name == "Black")   return getBoldFont();
        if (name == "Numb")                      return getNumbFont();

        return getRegFont();
    }

    //==============================================================================
    const juce::Colour menuBackground { 0xff40434a };
    const juce::Colour menuHighlight { 0x14dce8ff };
    const juce::Colour menuInkActive { 0xb2ffffff };
    const juce::Colour menuInkInactive { 0x40ffffff };
    const juce::Colour separatorDark { 0x33000000 };
    const juce::Colour separatorLight { 0x40ffffff };
    const juce::Colour sectionHeaderInk { 0x66ffffff };
    const juce::Colour comboPressed { 0xff27282c };
    const juce::Colour callOutShadow { 0x33000000 };
    const juce::Colour lassoFill { 0xff9acd32 };

    constexpr float menuTextPoints = 13.0f;
    constexpr float labelTextPoints = 13.0f;
    constexpr float comboTextPoints = 12.0f;
    // Unlike the point sizes above, this is passed to ZoFont::withHeight by
    // drawPopupMenuSectionHeader.
    constexpr float sectionHeaderHeight = 11.0f;

    // The path is parsed afresh on each call, so a caller can scale its copy in place without
    // affecting later paints.
    juce::Path loadIcon (const unsigned char* data, std::size_t size)
    {
        juce::Path p;
        p.loadPathFromData (data, size);
        return p;
    }

    // A 1-unit stroke with mitered joins and butt ends, used to outline the chevron and sub-menu
    // arrow icons.
    const juce::PathStrokeType iconStroke { 1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt };

    void drawFittedLine (juce::Graphics& g, const juce::String& text, const juce::Font& font,
                         juce::Rectangle<float> area, juce::Colour colour,
                         juce::Justification justification, float minimumHorizontalScale)
    {
        // A negative height is clamped first, so the isEmpty test below also rejects areas that
        // were turned upside down.
        area.setHeight (juce::jmax (0.0f, area.getHeight()));

        if (text.isEmpty() || area.isEmpty())
            return;

        // The toolkit sets a text holding a line break on several lines whatever the line
        // limit; this routine promises one.
        const auto oneLine = text.replaceCharacters ("\r\n", "  ");

        juce::GlyphArrangement glyphs;
        // With a one-line limit, text wider than the area is first squeezed horizontally down to
        // minimumHorizontalScale. For example, at 0.9, text 100 units wide fits a 92-unit area by
        // squeezing. Beyond that limit it is shortened.
        glyphs.addFittedText (font, oneLine, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                              justification, 1, minimumHorizontalScale);
        // The colour stays set on g after return; g's font is untouched because the glyphs carry
        // their own font.
        g.setColour (colour);
        glyphs.draw (g);
    }
}

ZoCLAF_Base::~ZoCLAF_Base() = default;

//==============================================================================
juce::Typeface::Ptr ZoCLAF_Base::getTypefaceForFont (const juce::Font& font)
{
    if (auto face = typefaceForName (font.getTypefaceName()))
        return face;

    // Only if the embedded font could not be loaded: the toolkit must never get no typeface.
    return LookAndFeel_V4::getTypefaceForFont (font);
}

void ZoCLAF_Base::fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    g.setColour (editor.findColour (juce::TextEditor::backgroundColourId));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, 2.0f);
}

void ZoCLAF_Base::drawBubble (juce::Graphics& g, juce::BubbleComponent& bubble,
                              const juce::Point<float>& tip, const juce::Rectangle<float>& body)
{
    // addBubble is given the union of the body and a 1×1 square at the tip, so the pointer can
    // reach a tip lying outside the body. The corner radius is 2 and the arrow base is 10 wide.
    const auto limit = body.getUnion ({ tip.x, tip.y, 1.0f, 1.0f });

    juce::Path p;
    p.addBubble (body, limit, tip, 2.0f, 10.0f);

    g.setColour (bubble.findColour (juce::BubbleComponent::backgroundColourId));
    g.fillPath (p);
    g.setColour (bubble.findColour (juce::BubbleComponent::outlineColourId));
    g.strokePath (p, juce::PathStrokeType (1.0f));
}

void ZoCLAF_Base::drawLasso (juce::Graphics& g, juce::Component& lasso)
{
    // An opaque fill followed by a 1-pixel black outline drawn inside the lasso's bounds.
    g.setColour (lassoFill);
    g.fillRect (lasso.getLocalBounds());
    g.setColour (juce::Colours::black);
    g.drawRect (lasso.getLocalBounds(), 1);
}

//==============================================================================
void ZoCLAF_Base::drawPopupMenuBackgroundWithOptions (juce::Graphics& g, int width, int height,
                                                      const juce::PopupMenu::Options&)
{
    // PopupMenu::backgroundColourId is not the fill: the toolkit reads only its alpha, to
    // decide whether the menu window is opaque.
    g.setColour (menuBackground);
    // The radius of 3 matches getCallOutBoxCornerSize, so menus and call-out boxes have the same
    // corners.
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, 3.0f);
}

ZoCLAF_Base::MenuItemLayout ZoCLAF_Base::getMenuItemLayout (juce::Rectangle<int> area) noexcept
{
    // The size is clamped to zero and each removal to what is left, so narrow items never produce
    // negative rectangles. For example, a width of 40 leaves 8 after both margins; the column
    // takes all 8 and the text area is 0 wide.
    area.setSize (juce::jmax (0, area.getWidth()), juce::jmax (0, area.getHeight()));
    area.removeFromLeft (juce::jmin (16, area.getWidth()));
    area.removeFromRight (juce::jmin (16, area.getWidth()));

    MenuItemLayout layout;
    layout.column = area.removeFromRight (juce::jmin (20, area.getWidth()));
    layout.textArea = area;
    return layout;
}

void ZoCLAF_Base::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                     bool isSeparator, bool isActive, bool isHighlighted, bool isTicked,
                                     bool hasSubMenu, const juce::String& text,
                                     const juce::String&, const juce::Drawable*, const juce::Colour*)
{
    // A copy with non-negative size, so the separator height checks and the highlight never see a
    // negative rectangle.
    const juce::Rectangle<int> item (area.getX(), area.getY(),
                                     juce::jmax (0, area.getWidth()), juce::jmax (0, area.getHeight()));

    // A separator is two 1-pixel lines, dark over light, which matches the height of 2 that
    // getIdealPopupMenuItemSize gives it. A 1-pixel item gets only the dark line.
    if (isSeparator)
    {
        if (item.getHeight() >= 1)
        {
            g.setColour (separatorDark);
            g.fillRect (item.withHeight (1));
        }

        if (item.getHeight() >= 2)
        {
            g.setColour (separatorLight);
            g.fillRect (item.withY (item.getY() + 1).withHeight (1));
        }

        return;
    }

    if (isHighlighted)
    {
        g.setColour (menuHighlight);
        g.fillRect (item);
    }

    const auto layout = getMenuItemLayout (item);
    const auto column = layout.column.toFloat();

    if (isTicked)
    {
        // The tick is fitted into the column inset by 4 on each side, giving a 12-unit square from
        // a full 20-unit column. It is filled, not stroked, and dims with the item.
        auto tick = loadIcon (ZoIconData::svgTick, ZoIconData::svgTickSize);

        if (fitIntoBox (tick, column.reduced (4.0f)))
        {
            g.setColour (isActive ? menuInkActive : menuInkInactive);
            g.fillPath (tick);
        }
    }

    if (hasSubMenu)
    {
        // The arrow shares the tick's column with a larger inset of 8, leaving a 4-unit square. It
        // always uses the active ink.
        auto arrow = loadIcon (ZoIconData::svgRight, ZoIconData::svgRightSize);

        if (fitIntoBox (arrow, column.reduced (8.0f)))
        {
            g.setColour (menuInkActive);
            g.strokePath (arrow, iconStroke);
        }
    }

    drawText3 (g, text, "Regular", layout.textArea.toFloat(), menuTextPoints,
               isActive ? menuInkActive : menuInkInactive, juce::Justification::centredLeft);
}

void ZoCLAF_Base::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                              const juce::String& sectionName)
{
    // The header rectangle starts 15 units in, is 16 narrower and covers the top 80% of the
    // height, with the text at its bottom. For example, a height of 20 gives a text box 16 high.
    g.setFont (ZoFont::withHeight ("Regular", sectionHeaderHeight));
    g.setColour (sectionHeaderInk);
    g.drawFittedText (sectionName,
                      { area.getX() + 15, area.getY(), area.getWidth() - 16, (int) (0.8f * (float) area.getHeight()) },
                      juce::Justification::bottomLeft, 1);
}

void ZoCLAF_Base::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator,
                                             int standardMenuItemHeight,
                                             int& idealWidth, int& idealHeight)
{
    if (isSeparator)
    {
        idealWidth = 50;
        idealHeight = 2;
        return;
    }

    // The font is measured only for the width. It is capped at 1/1.3 of the standard height, so a
    // standard height of 26 caps it at 20.
    auto font = getPopupMenuFont();

    if (standardMenuItemHeight > 0 && font.getHeight() > (float) standardMenuItemHeight / 1.3f)
        font.setHeight ((float) standardMenuItemHeight / 1.3f);

    constexpr int itemHeight = 40;
    constexpr int maximumWidth = 180;

    // Every other item is 40 high whatever standardMenuItemHeight says. Its width is the text
    // width plus 80, capped at 180. For example, text 60 wide gives 140, and text 120 wide gives
    // 180.
    idealHeight = itemHeight;
    idealWidth = juce::jmin ((int) font.getStringWidthFloat (text) + 2 * itemHeight, maximumWidth);

    // The sequencer controls' menu uses "MODES" as a short section header.
    if (text == "MODES")
        idealHeight = 20;
}

juce::Component* ZoCLAF_Base::getParentComponentForMenuOptions (const juce::PopupMenu::Options& options)
{
    // May be nullptr, which the header describes as the case where the menu gets a desktop window
    // of its own.
    return options.getParentComponent();
}

void ZoCLAF_Base::preparePopupMenuWindow (juce::Component& window)
{
    ZoKeyboardHolder::menuWindowMade (window);
}

//==============================================================================
juce::Rectangle<float> ZoCLAF_Base::getComboBoxArrowBox (int width, int height) noexcept
{
    // The zone shrinks with narrow boxes. For example, a 100×24 box centres the 8.5-unit square at
    // (95, 12), and a box 10 wide centres it at (5, 12).
    const auto zone = (float) juce::jmin (juce::jmax (0, width), 20);
    const juce::Point<float> centre ((float) width - zone * 0.5f, (float) height * 0.5f);
    return juce::Rectangle<float> (8.5f, 8.5f).withCentre (centre);
}

void ZoCLAF_Base::paintComboBox (juce::Graphics& g, juce::ComboBox& box, bool pressed, bool showArrow)
{
    const auto width = box.getWidth();
    const auto height = box.getHeight();

    // While pressed, the fixed dark colour replaces the box's own background colour.
    g.setColour (pressed ? comboPressed : box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, 2.0f);

    if (! showArrow)
        return;

    // The chevron is parsed per paint, and stroked only if it and the arrow box are non-empty.
    auto arrow = loadIcon (ZoIconData::svgMenuArrow, ZoIconData::svgMenuArrowSize);

    if (fitIntoBox (arrow, getComboBoxArrowBox (width, height)))
    {
        g.setColour (box.findColour (juce::ComboBox::arrowColourId));
        g.strokePath (arrow, iconStroke);
    }
}

void ZoCLAF_Base::drawComboBox (juce::Graphics& g, int, int, bool, int, int, int, int, juce::ComboBox& box)
{
    // The caption label lets the mouse through, so hovering the text counts as hovering the box.
    paintComboBox (g, box, box.isMouseButtonDown(), box.isMouseOver());
}

juce::Font ZoCLAF_Base::getComboBoxFont (juce::ComboBox&)
{
    return ZoFont::withPointHeight ("Regular", comboTextPoints);
}

juce::Label* ZoCLAF_Base::createComboBoxTextBox (juce::ComboBox&)
{
    // The combo box takes ownership of the returned label, as JUCE's ComboBox does with this
    // factory method.
    auto* label = new juce::Label();
    label->setInterceptsMouseClicks (false, false);
    return label;
}

void ZoCLAF_Base::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The label covers the whole box, arrow zone included, so the caption is centred on the full
    // width.
    label.setBounds (box.getLocalBounds());
}

//==============================================================================
void ZoCLAF_Base::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto width = (float) label.getWidth();
    const auto height = (float) label.getHeight();

    // The text is fitted into a 12-unit band centred vertically. For example, a label 30 high gets
    // the band from y = 9 to 21.
    drawText3 (g, label.getText(), "Regular", { 0.0f, height * 0.5f - 6.0f, width, 12.0f },
               labelTextPoints, label.findColour (juce::Label::textColourId), juce::Justification::centred);
}

// Left empty so that no resizer grip is drawn.
void ZoCLAF_Base::drawCornerResizer (juce::Graphics&, int, int, bool, bool)
{
}

//==============================================================================
void ZoCLAF_Base::drawCallOutBoxBackground (juce::CallOutBox& box, juce::Graphics& g,
                                            const juce::Path& path, juce::Image& cachedImage)
{
    // CallOutBox keeps the image between paints, so the shadow is rendered once and then reused
    // for as long as the image stays non-null.
    if (cachedImage.isNull())
    {
        const auto width = box.getWidth() - 4;
        const auto height = box.getHeight() - 4;

        // A box too small for a shadow image gets none: an image needs a positive size.
        if (width > 0 && height > 0)
        {
            cachedImage = { juce::Image::ARGB, width, height, true };
            juce::Graphics shadowGraphics (cachedImage);
            // A shadow of radius 1 shifted 2 units down, rendered into the cached image rather
            // than into g.
            juce::DropShadow (callOutShadow, 1, { 0, 2 }).drawForPath (shadowGraphics, path);
        }
    }

    // Checked again because a box too small for an image leaves cachedImage null.
    if (cachedImage.isValid())
    {
        g.setOpacity (1.0f);
        g.drawImageAt (cachedImage, 0, 0);
    }

    // The body is filled last so that it covers the shadow's inner part.
    g.setColour (menuBackground);
    g.fillPath (path);
}

int ZoCLAF_Base::getCallOutBoxBorderSize (const juce::CallOutBox&)
{
    return 0;
}

float ZoCLAF_Base::getCallOutBoxCornerSize (const juce::CallOutBox&)
{
    return 3.0f;
}

//==============================================================================
void ZoCLAF_Base::drawText3 (juce::Graphics& g, const juce::String& text,
                             const juce::String& typefaceName, juce::Rectangle<float> area,
                             float pointHeight, juce::Colour colour, juce::Justification justification)
{
    // Fits the line at 0.9 before shortening it.
    drawFittedLine (g, text, ZoFont::withPointHeight (typefaceName, pointHeight),
                    area, colour, justification, 0.9f);
}

void ZoCLAF_Base::drawText (juce::Graphics& g, const juce::String& text,
                            const juce::String& typefaceName, juce::Rectangle<float> area,
                            float heightFactor, juce::Colour colour, juce::Justification justification)
{
    // The point height follows the area. For example, a 20-unit area with a factor of 0.5 gives 10
    // points. A negative height gives 0, and drawFittedLine then draws nothing.
    const auto height = juce::jmax (0.0f, area.getHeight());
    auto font = ZoFont::withPointHeight (typefaceName, heightFactor * height);
    font.setExtraKerningFactor (0.0f);
    drawFittedLine (g, text, font, area, colour, justification, 0.6f);
}

//==============================================================================
bool ZoCLAF_Base::fitIntoBox (juce::Path& shape, juce::Rectangle<float> box)
{
    // A path whose bounds have zero width or height counts as empty here, so a perfectly flat
    // outline is not drawn.
    if (box.isEmpty() || shape.getBounds().isEmpty())
        return false;

    // Proportions are preserved (`true`), so the shape fills the box along one axis and is centred
    // on the other.
    shape.applyTransform (shape.getTransformToScaleToFit (box, true, juce::Justification::centred));
    return true;
}
