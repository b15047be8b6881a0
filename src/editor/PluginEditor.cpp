#include "editor/PluginEditor.h"

#include "engine/ZoStateKeys.h"
#include "plugin/PluginProcessor.h"

PluginEditor::PluginEditor (PluginProcessor& owner, juce::ValueTree tree, GlobalData& modelToUse,
                            juce::UndoManager& undo)
    : juce::AudioProcessorEditor (owner),
      pluginProcessor (owner),
      mainTree (tree),
      model (modelToUse),
      undoManager (undo)
{
    juce::LookAndFeel::setDefaultLookAndFeel (&baseStyle.get());

    const float scale = std::max (owner.windowScaleFactor, 0.4f);
    setSize ((int) ((float) baseWidth * scale), (int) ((float) baseHeight * scale));

    readStepLock();
    startTimer (undoPollTimer, undoPollIntervalMs);
}

PluginEditor::~PluginEditor()
{
    stopTimer (undoPollTimer);

    if (&juce::LookAndFeel::getDefaultLookAndFeel() == &baseStyle.get())
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

void PluginEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff1d1f23));
}

void PluginEditor::readStepLock()
{
    stepLockEnabled = ZoStateKeys::leadingInt (mainTree.getProperty ("A_x").toString()) > 0;
}

void PluginEditor::handleCommandMessage (int commandId)
{
    switch (commandId)
    {
        case PluginProcessor::mainTreeLoadedCommand:
            mainTree = pluginProcessor.mainTree;
            readStepLock();
            break;

        case PluginProcessor::scaleTreeLoadedCommand:
            // Only the panels act on a reloaded scale; none is built into this window yet.
            break;

        case PluginProcessor::undoPollCommand:
            startTimer (undoPollTimer, undoPollIntervalMs);
            break;

        default:
            break;
    }
}

void PluginEditor::timerCallback (int timerId)
{
    if (timerId == undoPollTimer)
    {
        undoAvailable = undoManager.canUndo();
        redoAvailable = undoManager.canRedo();
    }
}
