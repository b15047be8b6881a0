#include "editor/MenuPanel.h"

#include "widgets/ZoPlaceholder.h"

MenuPanel::MenuPanel()
{
    undoButton.setButtonText ("undo");
    redoButton.setButtonText ("redo");

    for (auto* button : { &undoButton, &redoButton })
    {
        addChildComponent (button);
        button->setEnabled (false);
    }
}

MenuPanel::~MenuPanel() = default;

void MenuPanel::paint (juce::Graphics& g)
{
    ZoPlaceholder::paintBlock (g, *this);
}

void MenuPanel::setMainTree (juce::ValueTree tree)
{
    mainTree = tree;
}
