#include "panels/ScalePanel.h"

#include "engine/ZoStateKeys.h"
#include "panels/FactoryScales.h"
#include "widgets/ZoParamAttacher2.h"

// The scale editor's switch logic: the keyboard shows the switches (semitones above the root)
// rotated onto the root, and writes them back; factory and user scales are loaded into the
// switches and the current set is named.

namespace
{
    // The note buttons' style draws a note name, not a switch, while this is 1.
    const juce::Identifier isTextKey ("istext");

    int mod12 (int v) noexcept { return ((v % 12) + 12) % 12; }

    bool switchIsOn (const juce::ValueTree& tree, const juce::Identifier& id)
    {
        return ! tree.hasProperty (id) || ZoStateKeys::leadingInt (tree[id].toString()) == 1;
    }
}

void ScaleType1Panel::setValueTree (juce::ValueTree mainTree)
{
    auto tree = mainTree.getChildWithName (ZoStateKeys::scaleTreeType);

    if (! tree.isValid())
    {
        tree = juce::ValueTree (ZoStateKeys::scaleTreeType);

        for (const auto& id : switchIds)
            tree.setProperty (id, 1, nullptr);

        if (mainTree.isValid())
            mainTree.appendChild (tree, nullptr);
    }

    scaleTree = tree;
    updateDrawable();
    ZoParamAttacher2::attachToButton (scaleTree, undoManager, ZoStateKeys::scaleLockId, false, scaleLockButton);
}

int ScaleType1Panel::selectedRoot() const
{
    // A stored root outside 1 to 12 selects nothing: the keyboard then counts from C.
    return juce::jmax (0, rootCombo.getSelectedItemIndex());
}

std::vector<int> ScaleType1Panel::switchedOnSemitones() const
{
    std::vector<int> set;

    for (int s = 0; s < 12; ++s)
        if (switchIsOn (scaleTree, switchIds[(size_t) s]))
            set.push_back (s);

    return set;
}

void ScaleType1Panel::updateRootNote()
{
    const auto editMode = editButton.getToggleState();

    for (auto& b : noteButtons)
    {
        b.getProperties().set (isTextKey, editMode ? 1 : 0);
        b.setEnabled (editMode);
        b.repaint();
    }

    auto& root = noteButtons[(size_t) selectedRoot()];
    root.getProperties().set (isTextKey, editMode ? 0 : 1);
    root.setEnabled (false);
    root.repaint();
}

void ScaleType1Panel::updateDrawable()
{
    keyboardComposite.removeAllChildren();

    if (isEnabled())
    {
        // The model's snap table maps every semitone above the root to a switched-on one, so
        // the pitch classes it reaches are exactly the switched-on ones (all when none is on).
        const auto root = mod12 (globalData.scaleRoot.load());
        const auto& snap = globalData.scaleData.snapTable;
        std::array<bool, 12> lit {};

        for (int j = 0; j < 12; ++j)
            lit[(size_t) mod12 (snap[(size_t) mod12 (j - root)] + root)] = true;

        for (int k = 0; k < 12; ++k)
        {
            const auto p = keyOrder[(size_t) k];
            auto& b = noteButtons[(size_t) p];
            b.setToggleState (lit[(size_t) p], juce::dontSendNotification);
            b.setBounds (k < keyRects.getNumRectangles() ? keyRects.getRectangle (k) : juce::Rectangle<int>());
        }
    }

    // The layers hold no outline: they draw nothing, and are kept as the keyboard's backdrop.
    const juce::Colour fills[3] = { juce::Colour (0x8cfac169), juce::Colour (0xe6fac169), juce::Colour (0x66fac169) };

    for (int i = 2; i < 5; ++i)
    {
        keyboardLayers[(size_t) i].setPath (juce::Path());

        if (isEnabled())
            keyboardLayers[(size_t) i].setFill (fills[i - 2]);
    }

    for (auto& layer : keyboardLayers)
    {
        layer.setVisible (true);
        keyboardComposite.addAndMakeVisible (layer);
    }
}

void ScaleType1Panel::updateVtFromButtons()
{
    const auto root = selectedRoot();

    for (int s = 0; s < 12; ++s)
        scaleTree.setProperty (switchIds[(size_t) s], noteButtons[(size_t) mod12 (s + root)].getToggleState() ? 1 : 0,
                               nullptr);
}

void ScaleType1Panel::scaleRecognition()
{
    presetButton.setButtonText (FactoryScales::recognise (switchedOnSemitones(), userScaleNames, userScales));
}

void ScaleType1Panel::loadScalePreset (int index, bool isUser)
{
    const std::vector<int>* set = nullptr;

    if (isUser)
    {
        if (index >= 0 && (size_t) index < userScales.size())
        {
            set = &userScales[(size_t) index];
            currentScaleFile = userScaleFiles[(size_t) index];
        }

        currentScaleIndex = index + FactoryScales::count;
    }
    else if (index >= 0 && index < FactoryScales::count)
    {
        set = &FactoryScales::sets()[(size_t) index];
        currentScaleIndex = index;
        currentScaleFile.clear();
    }

    if (set != nullptr)
        for (int s = 0; s < 12; ++s)
            scaleTree.setProperty (switchIds[(size_t) s], std::find (set->begin(), set->end(), s) != set->end() ? 1 : 0,
                                   nullptr);

    startTimer (rootRefreshTimer, loadRefreshDelayMs);
}

void ScaleType1Panel::preLoadPreset (int index, bool isUser)
{
    if (! isUser && index >= 0 && index < FactoryScales::count && FactoryScales::sets()[(size_t) index].size() == 12
        && globalData.scaleData.frontDegreeLists()[0].size() != 12)
    {
        startTimer (chromaticTimer, chromaticDelayMs);
        return;
    }

    loadScalePreset (index, isUser);
}

void ScaleType1Panel::editButtonClicked()
{
    updateRootNote();
    chromaticButton.setEnabled (! editButton.getToggleState());
}
