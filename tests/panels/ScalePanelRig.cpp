/*
 * Provides the helpers the scale panel tests share. Some flatten a popup menu or the twelve scale
 * switches into vectors, one writes the switches and one reads the lit note toggles. MenuCatcher
 * records menus instead of showing them. ScaleRig adds setup, a scale file writer, a refresh and
 * dialog answering. The rig points the processor at a fresh temporary Scales folder before
 * settling, so the user scales are only the files a test writes.
 */
#include "ScalePanelRig.h"

#include "panels/UserScaleFiles.h"

namespace ScalePanelTestSupport
{
std::vector<MenuEntry> entriesOf (const juce::PopupMenu& menu)
{
    std::vector<MenuEntry> entries;

    // true makes the iterator descend into sub-menus, so the browser's scales appear in place
    // after their "Factory" and "User" headers.
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
    {
        const auto& item = it.getItem();
        entries.push_back ({ item.itemID, item.text, item.isEnabled, item.isTicked });
    }

    return entries;
}

std::vector<int> switchesOf (const juce::ValueTree& scaleTree)
{
    std::vector<int> on;

    for (int s = 0; s < 12; ++s)
    {
        const auto id = ZoStateKeys::scaleSwitchId (s);

        // A switch missing from the tree counts as on; otherwise only a leading integer of 1 does.
        if (! scaleTree.hasProperty (id) || ZoStateKeys::leadingInt (scaleTree[id].toString()) == 1)
            on.push_back (s);
    }

    return on;
}

void setSwitches (juce::ValueTree scaleTree, const std::vector<int>& on)
{
    // Writes all twelve: 1 when listed and 0 otherwise, so an empty list turns every switch off.
    // nullptr keeps the writes out of undo.
    for (int s = 0; s < 12; ++s)
        scaleTree.setProperty (ZoStateKeys::scaleSwitchId (s), std::find (on.begin(), on.end(), s) != on.end() ? 1 : 0,
                               nullptr);
}

std::vector<int> litKeys (const ScaleType1Panel& panel)
{
    std::vector<int> lit;

    for (int p = 0; p < 12; ++p)
        if (panel.noteButtons[(size_t) p].getToggleState())
            lit.push_back (p);

    return lit;
}

MenuCatcher::MenuCatcher (ScaleType1Panel& panel)
{
    // Replaces the panel's showMenu hook and keeps the done callback, so a test can answer through
    // ShownMenu::choose.
    panel.showMenu = [this] (juce::PopupMenu menu, juce::PopupMenu::Options options, std::function<void (int)> done)
    {
        shown.push_back ({ std::move (menu), std::move (options), std::move (done) });
    };
}

ShownMenu MenuCatcher::take()
{
    EXPECT_FALSE (shown.empty()) << "no menu was shown";

    if (shown.empty())
        return {};

    auto last = std::move (shown.back());
    // Drops earlier menus too, so a later wait on shown being non-empty waits for a new menu.
    shown.clear();
    return last;
}

ScaleRig::ScaleRig()
{
    scales = temp.folder.getChildFile ("Scales");
    scales.createDirectory();
    // The folder is set before settle(), so the panel's first user scale map already reads from
    // it.
    processor.setUserScaleFolder (scales);
    settle();
}

juce::File ScaleRig::writeScale (const juce::String& relativePath, const std::vector<int>& on)
{
    juce::ValueTree switches ("scaletree");
    setSwitches (switches, on);
    const auto file = scales.getChildFile (relativePath);
    file.getParentDirectory().createDirectory();
    EXPECT_TRUE (UserScaleFiles::makeScaleTree (file.getFileNameWithoutExtension(), 0, false, switches)
                     .createXml()->writeTo (file));
    return file;
}

void ScaleRig::refresh()
{
    processor.globalData.scaleData.updateType1ScaleList();
    scale().timerCallback (ScaleType1Panel::rootRefreshTimer);
}

void ScaleRig::answer (const juce::File& file)
{
    ASSERT_TRUE (pending.has_value()) << "no dialog was opened";
    // pending is reset before the completion runs, so a dialog that the completion opens stays
    // pending.
    auto completion = std::move (pending->second);
    pending.reset();
    completion (file);
}
}
