#include "panels/ScalePanel.h"

#include "engine/ZoStateKeys.h"
#include "widgets/ZoPlaceholder.h"

ScaleType1Panel::ScaleType1Panel (GlobalData&, juce::ValueTree mainTree, juce::UndoManager&)
{
    setValueTree (mainTree);
}

ScaleType1Panel::~ScaleType1Panel()
{
    stopTimer (rootRefreshTimer);
    stopTimer (redrawTimer);
}

void ScaleType1Panel::setValueTree (juce::ValueTree mainTree)
{
    scaleTree = mainTree.getChildWithName (ZoStateKeys::scaleTreeType);
}

void ScaleType1Panel::initialize() {}

void ScaleType1Panel::timerCallback (int timerId)
{
    stopTimer (timerId);
}

//==============================================================================
ScalePanel::ScalePanel (GlobalData& globalData, juce::ValueTree tree, juce::UndoManager& undoManager)
    : type1Panel (globalData, tree, undoManager), mainTree (tree)
{
    addAndMakeVisible (type1Panel);
    type1Panel.setInterceptsMouseClicks (false, false);
}

ScalePanel::~ScalePanel() = default;

void ScalePanel::paint (juce::Graphics& g)
{
    ZoPlaceholder::paintBlock (g, *this);
}

void ScalePanel::resized()
{
    type1Panel.setBounds (getLocalBounds());
}
