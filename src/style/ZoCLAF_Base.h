#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// The look-and-feel every widget style derives from, and the editor's default look-and-feel.
//
// It maps every typeface name onto typefaces made from the one embedded font, so all text of
// the program is set in that font once this style is the default look-and-feel. It draws
// popup menus, combo boxes, labels, text-editor backgrounds, call-out boxes, bubbles and the
// lasso, and hides the corner resizer. Its two static text routines set one line of text
// into a rectangle; every style uses them.
//
// One instance per process, shared through juce::SharedResourcePointer<ZoCLAF_Base>.
// Message thread only.
class ZoCLAF_Base : public juce::LookAndFeel_V4
{
public:
    ZoCLAF_Base() = default;
    ~ZoCLAF_Base() override;

    // "Thin" and "Light" share one typeface, "Bold" and "Black" one, "Regular", "Medium",
    // "SemiBold" and "Numb" have one each; any other name gets the "Regular" one. All of
    // them are made from the same embedded font, so they draw identically.
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;

    void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawBubble (juce::Graphics&, juce::BubbleComponent&, const juce::Point<float>& tip,
                     const juce::Rectangle<float>& body) override;
    void drawLasso (juce::Graphics&, juce::Component& lasso) override;

    void drawPopupMenuBackgroundWithOptions (juce::Graphics&, int width, int height,
                                             const juce::PopupMenu::Options&) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area,
                            bool isSeparator, bool isActive, bool isHighlighted, bool isTicked,
                            bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    void drawPopupMenuSectionHeader (juce::Graphics&, const juce::Rectangle<int>& area,
                                     const juce::String& sectionName) override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator,
                                    int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;

    // The menu opens inside the parent component given in its options, or, when there is
    // none, as a window of its own on the desktop.
    juce::Component* getParentComponentForMenuOptions (const juce::PopupMenu::Options&) override;

    // Every menu window, a submenu's too, holds the keyboard and the pointer while it is open
    // (ZoKeyboardHolder): the arrows, Return and Escape reach it, a press outside closes it, and
    // a click on it leaves the X keyboard focus where it is (in a host, with the host).
    void preparePopupMenuWindow (juce::Component&) override;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;

    // The caption label lets every mouse event through to the combo box, so that hovering
    // or clicking the text counts as hovering or clicking the box.
    juce::Label* createComboBoxTextBox (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

    void drawLabel (juce::Graphics&, juce::Label&) override;
    void drawCornerResizer (juce::Graphics&, int w, int h, bool isMouseOver, bool isMouseDragging) override;

    void drawCallOutBoxBackground (juce::CallOutBox&, juce::Graphics&, const juce::Path&,
                                   juce::Image& cachedImage) override;
    int getCallOutBoxBorderSize (const juce::CallOutBox&) override;
    float getCallOutBoxCornerSize (const juce::CallOutBox&) override;

    //==============================================================================
    // Draws `text` as one line fitted into `area` (a negative height counts as 0) in the
    // named typeface, plain, at `pointHeight` points, squeezed down to 0.9 of its width
    // before it is shortened. Sets g's colour; leaves g's font as it was. An empty text or
    // area draws nothing. Line breaks in the text are drawn as spaces.
    static void drawText3 (juce::Graphics& g, const juce::String& text,
                           const juce::String& typefaceName, juce::Rectangle<float> area,
                           float pointHeight, juce::Colour colour,
                           juce::Justification justification);

    // As drawText3, but the point height is `heightFactor` times the area's height, the font
    // has no extra kerning and the text is squeezed down to 0.6 of its width.
    static void drawText (juce::Graphics& g, const juce::String& text,
                          const juce::String& typefaceName, juce::Rectangle<float> area,
                          float heightFactor, juce::Colour colour,
                          juce::Justification justification);

    //==============================================================================
    // The parts of a popup menu item: 16 units are kept clear on the left and then on the
    // right (as far as the width allows); of the rest, the rightmost 20 units at most are the
    // column for the tick and the sub-menu arrow, and the remainder holds the text.
    struct MenuItemLayout
    {
        juce::Rectangle<int> textArea, column;
    };

    static MenuItemLayout getMenuItemLayout (juce::Rectangle<int> area) noexcept;

    // The 8.5-unit square, centred in the rightmost 20 units (at most) of a combo box, into
    // which the drop-down chevron is fitted.
    static juce::Rectangle<float> getComboBoxArrowBox (int width, int height) noexcept;

    //==============================================================================
    // Colour of a step bar's value text where it overlaps the bar, by the bar's state:
    // 0 resting, 1 hovered, 2 playing.
    const std::array<juce::Colour, 3> stateColours { juce::Colour (0xff27282c),
                                                     juce::Colour (0xff2c2e33),
                                                     juce::Colour (0xff3b3f45) };

    // Height of the box into which the step-count box and the gate cells fit their numbers.
    const float glyphBoxHeight = 13.0f;

protected:
    // Fills the rounded body of a combo box in its background colour (0xff27282c while
    // pressed) and, when asked, strokes the chevron in its arrow colour.
    static void paintComboBox (juce::Graphics&, juce::ComboBox&, bool pressed, bool showArrow);

    // Scales `shape` uniformly to the largest size that fits `box` and centres it there.
    // Returns false, leaving the shape alone, when the box or the shape is empty, so that the
    // caller draws nothing rather than the shape at its raw coordinates.
    static bool fitIntoBox (juce::Path& shape, juce::Rectangle<float> box);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZoCLAF_Base)
};
