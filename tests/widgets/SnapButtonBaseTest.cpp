#include "editor/EditorRig.h"
#include "widgets/WidgetTestSupport.h"
#include "widgets/ZoModifiers.h"
#include "widgets/ZoPopupMenus.h"

using EditorTestSupport::EditorRig;
using WidgetTestSupport::mouseAt;

namespace
{
    PatternButton& grid (EditorRig& rig) { return rig.panel().bottomPanel.patternPanel.patternGrid; }
    PatternButton2& keys (EditorRig& rig) { return rig.panel().bottomPanel.patternPanel.patternKeys; }

    ZoModifiers::Keys rightButton()
    {
        ZoModifiers::Keys k;
        k.rightButton = true;
        return k;
    }

    // A right-button press and release on a slot, answering its menu with `item`.
    void menuClick (SnapButtonBase& slot, int item)
    {
        ZoPopupMenus::ScopedCapture menus;
        const ZoModifiers::ScopedHeld held (rightButton());
        const auto e = mouseAt (slot, { 5.0f, 5.0f }, juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier));
        slot.mouseDown (e);
        ASSERT_EQ (menus.shown.size(), 1u);
        slot.mouseUp (e);
        menus.choose (item);
    }

    // Properties that make a snapshot tell itself apart from an empty one and from others.
    void fillSnapshot (juce::ValueTree snapshot, int seed)
    {
        for (int s = 0; s < 16; ++s)
        {
            snapshot.setProperty ("B_A_i" + juce::String (s + 10), (s + seed) % 2, nullptr);
            snapshot.setProperty ("C_B_i" + juce::String (s + 10), 0.05 * ((s * 7 + seed) % 20), nullptr);
        }

        snapshot.setProperty ("B_A_h", 3 + seed % 10, nullptr);
    }

    // The same keys with the same values (the trees' types, "snap1" to "snap12", differ).
    bool sameProperties (const juce::ValueTree& a, const juce::ValueTree& b)
    {
        if (a.getNumProperties() != b.getNumProperties())
            return false;

        for (int i = 0; i < a.getNumProperties(); ++i)
        {
            const auto key = a.getPropertyName (i);

            if (! b.hasProperty (key) || a[key] != b[key])
                return false;
        }

        return true;
    }
}

TEST (SnapButtonBase, MenuPressNeverSelectsThePattern)
{
    EditorRig rig;
    rig.settle();
    auto& p = rig.processor;
    auto& slot = grid (rig).slotButtons[6];
    const auto before = p.mainTree.getProperty ("Y_a");

    ZoPopupMenus::ScopedCapture menus;
    const ZoModifiers::ScopedHeld held (rightButton());
    const auto e = mouseAt (slot, { 5.0f, 5.0f }, juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier));
    slot.mouseDown (e);
    EXPECT_EQ (slot.getState(), juce::Button::buttonNormal);
    slot.mouseUp (e);
    EXPECT_EQ (slot.getState(), juce::Button::buttonNormal);

    ASSERT_EQ (menus.shown.size(), 1u);
    const auto entries = WidgetTestSupport::entriesOf (menus.shown[0].menu);
    ASSERT_EQ (entries.size(), 3u);
    const char* const texts[] = { "Copy", "Paste", "Clear" };

    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ (entries[(size_t) i].id, i + 1);
        EXPECT_EQ (entries[(size_t) i].text, texts[i]);
        EXPECT_TRUE (entries[(size_t) i].enabled);      // "Paste" too, with nothing copied
        EXPECT_FALSE (entries[(size_t) i].ticked);
    }

    // Sized by the editor's width; drawn by the slot's style; "Copy" lit.
    const auto width = rig.editor->getWidth();
    EXPECT_EQ (menus.shown[0].options.getMinimumWidth(), (int) ((float) width * 0.075f));
    EXPECT_EQ (menus.shown[0].options.getStandardItemHeight(), (int) ((float) width * 0.026f));
    EXPECT_EQ (menus.shown[0].options.getTargetComponent(), &slot);
    EXPECT_EQ (menus.shown[0].options.getInitiallySelectedItemId(), SnapButtonBase::copyItem);

    menus.choose (SnapButtonBase::copyItem);
    EXPECT_FALSE (slot.getToggleState());
    EXPECT_EQ (p.mainTree.getProperty ("Y_a"), before);
}

// A right click whose release has come before its press is handled: the window system's
// buttons are all up by then, but the press and the release still carry the right button.
TEST (SnapButtonBase, AQuickRightClickOpensTheMenuAndSelectsNothing)
{
    EditorRig rig;
    rig.settle();
    auto& slot = grid (rig).slotButtons[6];
    const auto before = rig.processor.mainTree.getProperty ("Y_a");

    ZoPopupMenus::ScopedCapture menus;
    const ZoModifiers::ScopedHeld nothingHeldNow { ZoModifiers::Keys() };
    const auto e = mouseAt (slot, { 5.0f, 5.0f }, juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier));
    slot.mouseDown (e);
    slot.mouseUp (e);
    rig.settle();

    EXPECT_EQ (menus.shown.size(), 1u);
    EXPECT_EQ (slot.getState(), juce::Button::buttonNormal);
    EXPECT_FALSE (slot.getToggleState());
    EXPECT_EQ (rig.processor.mainTree.getProperty ("Y_a"), before);
}

TEST (SnapButtonBase, WhichPressesOpenTheMenu)
{
    struct Case { const char* name; bool ctrl, right; ZoModifiers::Meaning meaning; bool opens; };
    const Case cases[] = {
        { "right button",                 false, true,  ZoModifiers::Meaning::linuxAndWindows, true },
        { "Ctrl-click on Linux is no menu", true, false, ZoModifiers::Meaning::linuxAndWindows, false },
        { "Ctrl-click on macOS",          true,  false, ZoModifiers::Meaning::macOS, true },
        { "plain click",                  false, false, ZoModifiers::Meaning::linuxAndWindows, false },
    };

    EditorRig rig;
    rig.settle();
    auto& slot = grid (rig).slotButtons[3];

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ZoModifiers::Keys k;
        k.ctrl = k.cmd = c.ctrl;
        k.rightButton = c.right;
        k.leftButton = ! c.right;

        ZoPopupMenus::ScopedCapture menus;
        const ZoModifiers::ScopedHeld held (k, c.meaning);
        const juce::ModifierKeys button (c.right ? juce::ModifierKeys::rightButtonModifier
                                                 : juce::ModifierKeys::leftButtonModifier);
        slot.mouseDown (mouseAt (slot, { 5.0f, 5.0f }, button));
        EXPECT_EQ (menus.shown.size(), c.opens ? 1u : 0u);
        EXPECT_EQ (slot.getState(), c.opens ? juce::Button::buttonNormal : juce::Button::buttonDown);
        slot.setState (juce::Button::buttonNormal);
    }

    // Outside an editor a menu press shows nothing.
    SnapButtonBase loose (0);
    ZoPopupMenus::ScopedCapture menus;
    const ZoModifiers::ScopedHeld held (rightButton());
    loose.mouseDown (mouseAt (loose, {}, juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier)));
    EXPECT_TRUE (menus.shown.empty());
    EXPECT_EQ (loose.getState(), juce::Button::buttonNormal);
}

TEST (SnapButtonBase, OneCopyManyPastesAcrossViewsAndEditors)
{
    EditorRig rig;
    rig.settle();
    auto& p = rig.processor;

    // Pattern 3 is stored; pattern 1 plays.
    fillSnapshot (p.snapshotOf (2), 1);

    menuClick (grid (rig).slotButtons[2], SnapButtonBase::copyItem);
    EXPECT_EQ (p.snapCopySource, 2);
    EXPECT_EQ (p.snapshotOf (4).getNumProperties(), 0);   // Copy copies nothing yet

    // Paste in the grid, then in the keyboard view: both become the source as it is then.
    menuClick (grid (rig).slotButtons[4], SnapButtonBase::pasteItem);
    EXPECT_TRUE (sameProperties (p.snapshotOf (4), p.snapshotOf (2)));

    p.snapshotOf (2).setProperty ("B_A_h", 11, nullptr);
    menuClick (keys (rig).slotButtons[8], SnapButtonBase::pasteItem);
    EXPECT_EQ ((int) p.snapshotOf (8).getProperty ("B_A_h"), 11);
    EXPECT_EQ ((int) p.snapshotOf (4).getProperty ("B_A_h"), 4);

    // The model's rows of the target took the pasted pattern.
    EXPECT_EQ (p.globalData.gateRows[0].stepValues[8][1], 0);
    EXPECT_EQ (p.globalData.gateRows[0].stepValues[8][0], 1);

    // The source outlives the editor.
    rig.editor.reset();
    rig.editor.reset (dynamic_cast<PluginEditor*> (p.createEditor()));
    rig.settle();
    menuClick (grid (rig).slotButtons[10], SnapButtonBase::pasteItem);
    EXPECT_EQ ((int) p.snapshotOf (10).getProperty ("B_A_h"), 11);
    EXPECT_EQ ((int) p.mainTree.getProperty ("Y_a"), 0);
}

TEST (SnapButtonBase, PasteGuards)
{
    EditorRig rig;
    rig.settle();
    auto& p = rig.processor;

    // Nothing copied yet: Paste does nothing.
    fillSnapshot (p.snapshotOf (5), 2);
    const auto stored = p.snapshotOf (5).createCopy();
    menuClick (grid (rig).slotButtons[5], SnapButtonBase::pasteItem);
    EXPECT_TRUE (p.snapshotOf (5).isEquivalentTo (stored));

    // Onto the copied slot itself: nothing, not even the store of the playing pattern that a
    // paste from it would make first.
    menuClick (grid (rig).slotButtons[0], SnapButtonBase::copyItem);
    menuClick (keys (rig).slotButtons[0], SnapButtonBase::pasteItem);
    EXPECT_EQ (p.snapshotOf (0).getNumProperties(), 0);

    // A dismissed menu changes nothing either.
    menuClick (grid (rig).slotButtons[7], 0);
    EXPECT_EQ (p.snapCopySource, 0);
}

TEST (SnapButtonBase, ClearShowsAtOnceOnlyOnThePlayingPattern)
{
    EditorRig rig;
    rig.settle();
    auto& p = rig.processor;

    // Pattern 1 plays with an edited step; pattern 4 is stored with others.
    p.mainTree.setProperty ("B_A_i13", 1, nullptr);
    fillSnapshot (p.snapshotOf (3), 3);
    p.globalData.gateRows[0].stepValues[3][1] = 1;

    menuClick (grid (rig).slotButtons[3], SnapButtonBase::clearItem);
    EXPECT_EQ (p.snapshotOf (3).getNumProperties(), 0);
    EXPECT_EQ ((int) p.mainTree.getProperty ("B_A_i13"), 1);
    EXPECT_EQ (p.globalData.gateRows[0].stepValues[3][1], 0);

    menuClick (keys (rig).slotButtons[0], SnapButtonBase::clearItem);
    EXPECT_EQ ((double) p.mainTree.getProperty ("B_A_i13"), 0.0);
    EXPECT_EQ (p.globalData.gateRows[0].stepValues[0][3], 0);
    EXPECT_EQ ((int) p.mainTree.getProperty ("Y_a"), 0);
    EXPECT_TRUE (grid (rig).slotButtons[0].getToggleState());
}

TEST (SnapButtonBase, ConnectedEdgesMakeOneBlockInBothViews)
{
    const int expected[12] = { 10, 3, 3, 3, 3, 9, 6, 3, 3, 3, 3, 5 };
    PatternButton gridView;
    PatternButton2 keyView;

    for (int i = 0; i < 12; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (gridView.slotButtons[(size_t) i].getConnectedEdgeFlags(), expected[i]);
        EXPECT_EQ (keyView.slotButtons[(size_t) i].getConnectedEdgeFlags(), expected[i]);
        EXPECT_EQ (gridView.slotButtons[(size_t) i].slot, i);
        EXPECT_EQ (gridView.slotButtons[(size_t) i].getButtonText(), juce::String (i + 1));
        EXPECT_EQ ((int) gridView.slotButtons[(size_t) i].getProperties()["index"], i);
        EXPECT_EQ (gridView.slotButtons[(size_t) i].getRadioGroupId(), 1000);
    }
}
