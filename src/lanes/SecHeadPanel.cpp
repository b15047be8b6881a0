/*
 * Sets up a lane section's title strip and handles clicks on it. The menu button toggles on when
 * clicked and opens the section menu for this header; timer 0 later switches it back off without a
 * click notification. A click on a collapsible header toggles the shared "A_h" value in the main
 * panel's tree. resized draws the strip's shape, its name outline and the button.
 */
#include "lanes/SecHeadPanel.h"

#include "editor/MainPanel.h"
#include "editor/PluginEditor.h"
#include "engine/ZoStateKeys.h"
#include "lanes/LaneCaptions.h"
#include "lanes/LaneCtrlPanel2.h"
#include "style/ZoFont.h"
#include "style/ZoStyleRules.h"

SecHeadPanel::SecHeadPanel (juce::String headerName, juce::ValueTree tree, juce::UndoManager& undo, GlobalData& data,
                            juce::Component& owningSection, int index, bool, bool isCollapsible)
    : collapsible (isCollapsible),
      sectionIndex (index),
      name (headerName),
      globalData (data),
      mainTree (tree),
      undoManager (undo),
      section (owningSection)
{
    addAndMakeVisible (background);
    addAndMakeVisible (nameShape);
    addAndMakeVisible (menuButton);

    background.setFill (palette->colours[3]);
    nameShape.setFill (juce::Colour (0xffcccccc));

    const juce::Colour light (0xffcccccc);
    menuButton.setLookAndFeel (&iconStyle.get());

    for (auto id : { juce::TextButton::buttonOnColourId, juce::TextButton::buttonColourId,
                     juce::TextButton::textColourOffId, juce::TextButton::textColourOnId })
        ZoStyle::setColour (menuButton, id, light);

    menuButton.setButtonText ("menu");
    menuButton.fadeOnGain = 0.19f;
    menuButton.fadeGain = 0.8f;
    menuButton.setTooltip ("Open the lane menu to set randomization, range and default values.");
    menuButton.setClickingTogglesState (true);
    // After all four colours are set light, the on colour is overridden with mid grey so the
    // toggled state shows.
    ZoStyle::setColour (menuButton, juce::TextButton::buttonOnColourId, juce::Colour (0xff7f7f7f));
    ZoStyle::setColour (menuButton, juce::TextButton::buttonColourId, light);
    menuButton.baseOnColour = light;
    menuButton.baseColour = light;
    menuButton.onClick = [this] { LaneCtrlPanel2::open (*this); };
}

SecHeadPanel::~SecHeadPanel()
{
    stopTimer (menuButtonOffTimer);
}

void SecHeadPanel::mouseDown (const juce::MouseEvent&)
{
    if (collapsible && sectionIndex >= 0)
    {
        if (auto* mainPanel = findParentComponentOfClass<MainPanel>())
        {
            // A missing or negative stored value counts as 0, none open. For HOLD, index 3 gives
            // accordionValue 2: an "A_h" of 2 becomes 0, and any other value becomes 2.
            const auto open = juce::jmax (ZoStateKeys::leadingInt (mainPanel->mainTree.getProperty ("A_h").toString()), 0);
            const auto mine = accordionValue();

            // Bookkeeping of the window's layout, not an edit: no undo step.
            mainPanel->mainTree.setProperty ("A_h", open == mine ? 0 : mine, nullptr);

            if (auto* editor = mainPanel->findParentComponentOfClass<PluginEditor>())
                editor->uiStateChanged();
        }
    }
}

void SecHeadPanel::timerCallback (int timerId)
{
    if (timerId != menuButtonOffTimer)
        return;

    stopTimer (menuButtonOffTimer);
    // Without a notification, so onClick does not open the menu again.
    menuButton.setToggleState (false, juce::dontSendNotification);
}

void SecHeadPanel::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    juce::Path shape;
    // Radius 2 on the top corners only.
    shape.addRoundedRectangle (0.0f, 0.0f, (float) w, (float) h, 2.0f, 2.0f, true, true, false, false);
    background.setPath (shape);

    const auto nameX = juce::jmin (w, 12);
    nameShape.setPath (LaneCaptions::fitted (ZoFont::withPointHeight ("Light", 13.0f), name,
                                             { (float) nameX, 0.0f, (float) juce::jmin (w - nameX, 68), (float) h },
                                             juce::Justification::centredLeft, 1.0f));

    // At the usual height of 32 the button is 24 by 24 and starts 36 points from the right edge;
    // in a narrow strip it shrinks to zero width rather than a negative one.
    const auto span = juce::jmin (w, 40);
    menuButton.setBounds (w - span + 4, 4, juce::jmax (span - 16, 0), juce::jmax (h - 8, 0));
}
