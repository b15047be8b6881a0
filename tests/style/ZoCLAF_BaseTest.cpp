/*
 * Tests for the ZoCLAF_Base style: how font names map to typefaces, popup menu item sizes and
 * layout, where the combo box arrow sits, how the combo box text label is set up, its colours and
 * how long a shared instance lives, plus the key icon of the MIDI key button style. Most tests use
 * the fixture's `style` instance. The geometry tests call static functions and need no fixture.
 * Typeface checks compare pointers, so equal means the very same typeface object.
 */
#include "StyleTestSupport.h"

#include "style/ZoCLAF_MidiKeyButton.h"
#include "style/ZoFont.h"

using StyleTestSupport::StyleFixture;

namespace
{
    // Asks the style which typeface it gives a font of this name and these flags. The 12-point
    // height is fixed and plays no part in the pointer comparisons.
    juce::Typeface::Ptr faceFor (ZoCLAF_Base& style, const juce::String& name, int flags = juce::Font::plain)
    {
        return style.getTypefaceForFont (juce::Font (name, 12.0f, flags));
    }
}

//==============================================================================
using ZoCLAF_BaseTypefaces = StyleFixture;

// The Regular row holds case variants, the toolkit's generic placeholder names, the empty name and
// family names the style does not map, so each of these must land on the Regular face.
TEST_F (ZoCLAF_BaseTypefaces, NamesShareTypefacesByWeightGroupAndUnknownNamesFallBackToRegular)
{
    // Names in one group share one typeface; the groups have different ones.
    const juce::StringArray groups[] = {
        { "Thin", "Light" },
        { "Regular", "regular", "REGULAR", "<Sans-Serif>", "<Serif>", "<Monospaced>", "", "Arial", "Roboto" },
        { "Medium" },
        { "SemiBold" },
        { "Bold", "Black" },
        { "Numb" },
    };

    // Faces of the groups already checked, so each new group's face can be shown to differ from
    // every earlier one.
    juce::Array<juce::Typeface*> groupFaces;

    for (const auto& group : groups)
    {
        // The first name of a group is its reference; a null face ends the test, because every
        // comparison after it would be meaningless.
        const auto first = faceFor (*style, group[0]);
        ASSERT_NE (first, nullptr) << group[0];

        for (const auto& name : group)
            EXPECT_EQ (faceFor (*style, name), first) << "'" << name << "' and '" << group[0] << "'";

        // The font's style flags play no part.
        EXPECT_EQ (faceFor (*style, group[0], juce::Font::bold | juce::Font::italic), first) << group[0];

        // The check comes before the add, so a group that shares a face with any earlier group
        // fails here.
        EXPECT_FALSE (groupFaces.contains (first.get())) << group[0];
        groupFaces.add (first.get());
    }
}

TEST_F (ZoCLAF_BaseTypefaces, EveryFontOfTheProgramIsSetInTheEmbeddedFont)
{
    const auto regular = faceFor (*style, "Regular");
    // The Regular face reports the embedded family name.
    EXPECT_EQ (regular->getName(), "Roboto");

    // With the base style as the default look-and-feel the toolkit resolves names through it:
    // the default font and any named font come out in the embedded face.
    EXPECT_EQ (juce::Font (14.0f).getTypefacePtr(), regular);
    // A font made through ZoFont with the name Light must resolve to the same face the style gives
    // for Light.
    EXPECT_EQ (ZoFont::withPointHeight ("Light", 13.0f).getTypefacePtr(), faceFor (*style, "Light"));

    // A second instance (styles are separate objects) maps to the same typefaces, which
    // outlive every style.
    ZoCLAF_Base other;
    // This only holds if the two instances share typefaces and Bold and Black fall in one group.
    EXPECT_EQ (faceFor (other, "Bold"), faceFor (*style, "Black"));
}

//==============================================================================
using ZoCLAF_BaseMenus = StyleFixture;

TEST_F (ZoCLAF_BaseMenus, IdealItemSizes)
{
    const auto textWidth = [] (const juce::String& text, float height)
    {
        // The width is truncated to int to match the method's integer outputs.
        return (int) ZoFont::withHeight ("Regular", height).getStringWidthFloat (text);
    };

    // The expected width and height for an item's text, separator flag and standard height.
    struct Case { juce::String text; bool separator; int standardHeight; int width; int height; };
    // Separators are 50 by 2 whatever the standard height. Text items are the text width plus 80
    // and 40 high, so empty text gives 80 by 40. Upper-case "MODES" gets height 20 while "modes"
    // gets 40. A standard height of 13 measures the text at height 10. The 100-character text
    // stops at 180.
    const Case cases[] = {
        { "Anything", true, 0, 50, 2 },
        { "Anything", true, 30, 50, 2 },
        { "Copy Lane", false, 0, textWidth ("Copy Lane", 17.0f) + 80, 40 },
        // A standard height shrinks the font that measures the text, not the item.
        { "Copy Lane", false, 13, textWidth ("Copy Lane", 10.0f) + 80, 40 },
        { "MODES", false, 0, textWidth ("MODES", 17.0f) + 80, 20 },
        { "modes", false, 0, textWidth ("modes", 17.0f) + 80, 40 },
        { "", false, 0, 80, 40 },
        { juce::String::repeatedString ("Wide ", 20), false, 0, 180, 40 },
    };

    for (const auto& c : cases)
    {
        // Seeded with -1, so an output the method leaves unset fails the comparison.
        int width = -1, height = -1;
        style->getIdealPopupMenuItemSize (c.text, c.separator, c.standardHeight, width, height);
        EXPECT_EQ (width, c.width) << "'" << c.text << "' separator " << c.separator;
        EXPECT_EQ (height, c.height) << "'" << c.text << "' separator " << c.separator;
    }

    // Shows that the long text really is wider than 180, so the 180 above comes from a limit and
    // not from the text.
    EXPECT_GT (textWidth (juce::String::repeatedString ("Wide ", 20), 17.0f), 300);
}

// From the cases: a 16-unit left margin, text, a 20-wide column, then 16 more units. At 200 wide
// the text covers 16 to 164 and the column 164 to 184. At 40 wide the column gets 40 - 32 = 8. At
// 10 wide both collapse onto the right edge.
TEST (ZoCLAF_BaseGeometry, MenuItemKeepsMarginsAndAColumnForTickAndArrow)
{
    struct Case { juce::Rectangle<int> area, text, column; };
    const Case cases[] = {
        { { 0, 0, 200, 40 }, { 16, 0, 148, 40 }, { 164, 0, 20, 40 } },
        { { 10, 80, 200, 24 }, { 26, 80, 148, 24 }, { 174, 80, 20, 24 } },
        { { 0, 0, 52, 40 }, { 16, 0, 0, 40 }, { 16, 0, 20, 40 } },
        // 32 wide or narrower: no room for text, the column shrinks too.
        { { 0, 0, 40, 40 }, { 16, 0, 0, 40 }, { 16, 0, 8, 40 } },
        { { 0, 0, 32, 40 }, { 16, 0, 0, 40 }, { 16, 0, 0, 40 } },
        { { 0, 0, 10, 40 }, { 10, 0, 0, 40 }, { 10, 0, 0, 40 } },
        // Negative sizes count as 0.
        { { 5, 5, -30, -10 }, { 5, 5, 0, 0 }, { 5, 5, 0, 0 } },
    };

    for (const auto& c : cases)
    {
        const auto layout = ZoCLAF_Base::getMenuItemLayout (c.area);
        EXPECT_EQ (layout.textArea, c.text) << c.area.toString();
        EXPECT_EQ (layout.column, c.column) << c.area.toString();
    }
}

// The arrow box is 8.5 square. Its centre is 10 in from the right edge and at half the height (31
// gives 15.5). A 12-wide box centres it at 6, its middle.
TEST (ZoCLAF_BaseGeometry, ComboBoxArrowSitsCentredInTheRightmostTwentyUnits)
{
    struct Case { int width, height; juce::Point<float> centre; };
    const Case cases[] = {
        { 120, 24, { 110.0f, 12.0f } },
        { 40, 31, { 30.0f, 15.5f } },
        { 12, 20, { 6.0f, 10.0f } },
    };

    for (const auto& c : cases)
    {
        const auto box = ZoCLAF_Base::getComboBoxArrowBox (c.width, c.height);
        EXPECT_EQ (box.getCentre(), c.centre) << c.width << " x " << c.height;
        EXPECT_FLOAT_EQ (box.getWidth(), 8.5f);
        EXPECT_FLOAT_EQ (box.getHeight(), 8.5f);
    }
}

// Options without a parent give null; options with one give that component.
TEST_F (ZoCLAF_BaseMenus, MenuOpensInItsParentComponentOrOnTheDesktop)
{
    juce::Component parent;
    EXPECT_EQ (style->getParentComponentForMenuOptions (juce::PopupMenu::Options()), nullptr);
    EXPECT_EQ (style->getParentComponentForMenuOptions (juce::PopupMenu::Options().withParentComponent (&parent)),
               &parent);
}

//==============================================================================
using ZoCLAF_BaseComboBox = StyleFixture;

TEST_F (ZoCLAF_BaseComboBox, TextCoversTheBoxAndNeverTakesTheMouse)
{
    juce::ComboBox box;
    box.setLookAndFeel (&style.get());
    box.addItem ("Clock", 1);
    box.setSelectedId (1);
    box.setSize (120, 24);
    box.setVisible (true);

    // The only child is the text label.
    ASSERT_EQ (box.getNumChildComponents(), 1);
    auto* label = dynamic_cast<juce::Label*> (box.getChildComponent (0));
    ASSERT_NE (label, nullptr);

    // The label fills the box, which together with the flags below sends every click to the box.
    EXPECT_EQ (label->getBounds(), box.getLocalBounds());
    EXPECT_EQ (label->getText(), "Clock");

    // Seeded true, so both flags must be written false.
    bool self = true, children = true;
    label->getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_FALSE (children);

    // A click anywhere on the text lands on the box itself.
    for (const auto& p : { juce::Point<int> (5, 12), juce::Point<int> (60, 12), juce::Point<int> (118, 2) })
        EXPECT_EQ (box.getComponentAt (p), &box) << p.toString();

    // After a resize the label again covers the whole box.
    box.setSize (60, 30);
    EXPECT_EQ (label->getBounds(), box.getLocalBounds());

    box.setLookAndFeel (nullptr);
}

TEST_F (ZoCLAF_BaseComboBox, FreshTextBoxIsEmptyAndComboFontIsTwelvePoints)
{
    juce::ComboBox box;
    // The caller owns the returned label.
    std::unique_ptr<juce::Label> label (style->createComboBoxTextBox (box));
    EXPECT_TRUE (label->getName().isEmpty());
    EXPECT_TRUE (label->getText().isEmpty());

    // The box is 90 high, yet the font stays 12 points, so the font does not follow the box
    // height.
    box.setSize (300, 90);
    const auto font = style->getComboBoxFont (box);
    EXPECT_EQ (font.getTypefaceName(), "Regular");
    EXPECT_NEAR (font.getHeightInPoints(), 12.0f, 0.01f);
    EXPECT_EQ (font.getStyleFlags(), juce::Font::plain);
}

//==============================================================================
TEST (ZoCLAF_BaseObject, OwnMembersAndToolkitColours)
{
    // The three state colours and the glyph box height are checked by exact value.
    const ZoCLAF_Base style;
    EXPECT_EQ (style.stateColours[0], juce::Colour (0xff27282c));
    EXPECT_EQ (style.stateColours[1], juce::Colour (0xff2c2e33));
    EXPECT_EQ (style.stateColours[2], juce::Colour (0xff3b3f45));
    EXPECT_EQ (style.glyphBoxHeight, 13.0f);

    // No colour of its own: JUCE's default dark scheme supplies every colour.
    const juce::LookAndFeel_V4 toolkit;
    // Each id is compared with a fresh LookAndFeel_V4, so a colour the style set itself would show
    // as a difference.
    for (const int id : { (int) juce::ComboBox::backgroundColourId, (int) juce::ComboBox::arrowColourId,
                          (int) juce::PopupMenu::backgroundColourId, (int) juce::Label::textColourId,
                          (int) juce::TextEditor::backgroundColourId, (int) juce::BubbleComponent::outlineColourId })
        EXPECT_EQ (style.findColour (id), toolkit.findColour (id)) << juce::String::toHexString (id);
}

TEST (ZoCLAF_BaseObject, SharedInstanceLivesWhileAnyHolderDoes)
{
    constexpr auto marker = juce::Label::outlineColourId;
    // Read from a plain LookAndFeel_V4, for comparison with the rebuilt instance at the end.
    const auto untouched = juce::LookAndFeel_V4().findColour (marker);

    {
        // Held through unique_ptr so this holder can be dropped partway through the scope.
        auto first = std::make_unique<juce::SharedResourcePointer<ZoCLAF_Base>>();
        juce::SharedResourcePointer<ZoCLAF_Base> second;

        EXPECT_EQ (&first->get(), &second.get());
        EXPECT_EQ (second.getReferenceCount(), 2);

        // Mark the shared object, so that a rebuilt one can be told from it.
        second->setColour (marker, juce::Colours::hotpink);

        // With one holder gone, the object stays alive and keeps its mark.
        first.reset();
        EXPECT_EQ (second.getReferenceCount(), 1);
        EXPECT_EQ (second->findColour (marker), juce::Colours::hotpink);
    }

    // The last holder has gone: the next one gets a new object.
    juce::SharedResourcePointer<ZoCLAF_Base> later;
    // One holder and the default marker colour show this is a new object.
    EXPECT_EQ (later.getReferenceCount(), 1);
    EXPECT_EQ (later->findColour (marker), untouched);
}

//==============================================================================
TEST (ZoCLAF_MidiKeyButton, KeyIconIsAFramedKeyboardFilledEvenOdd)
{
    juce::SharedResourcePointer<ZoCLAF_MidiKeyButton> style;
    juce::SharedResourcePointer<ZoCLAF_Base> base;
    // The key-button style has its own shared instance, apart from the base style's instance.
    EXPECT_NE (static_cast<ZoCLAF_Base*> (&style.get()), &base.get());

    const auto& icon = style->keyIcon;
    EXPECT_EQ (icon.getBounds(), juce::Rectangle<float> (0.0f, 0.0f, 14.0f, 14.0f));
    // Even-odd filling makes inner outlines cut holes, so the white keys and the bottom notches
    // stay unfilled.
    EXPECT_FALSE (icon.isUsingNonZeroWinding());

    struct Case { float x, y; bool filled; const char* what; };
    const Case cases[] = {
        { 0.5f, 7.0f, true, "left edge of the frame" },
        { 13.5f, 7.0f, true, "right edge of the frame" },
        { 7.0f, 0.5f, true, "top edge of the frame" },
        { 2.0f, 13.5f, true, "bottom edge of the frame" },
        { 2.0f, 5.0f, false, "white key left of the black keys" },
        { 7.0f, 11.0f, false, "white key between the separators" },
        { 12.0f, 11.0f, false, "white key on the right" },
        { 4.5f, 4.0f, true, "left black key" },
        { 9.5f, 4.0f, true, "right black key" },
        { 4.5f, 11.0f, true, "separator below the left black key" },
        { 9.5f, 11.0f, true, "separator below the right black key" },
        { 4.5f, 13.5f, false, "notch in the bottom edge on the left" },
        { 9.5f, 13.5f, false, "notch in the bottom edge on the right" },
    };

    // Each sample point must fall inside or outside the filled icon as the case expects.
    for (const auto& c : cases)
        EXPECT_EQ (icon.contains (c.x, c.y), c.filled) << c.what;
}
