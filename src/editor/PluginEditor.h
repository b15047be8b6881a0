#pragma once

#include "engine/GlobalData.h"
#include "style/ZoCLAF_Base.h"

#include <juce_audio_processors/juce_audio_processors.h>

class PluginProcessor;

// The editor window. It installs the shared base style as the default look-and-feel, so every
// font resolves to the embedded face, sizes itself from the user's window scale, and answers
// the commands the processor posts after a state load.
class PluginEditor : public juce::AudioProcessorEditor,
                     public juce::MultiTimer
{
public:
    PluginEditor (PluginProcessor& processor, juce::ValueTree mainTree, GlobalData& model, juce::UndoManager& undoManager);
    ~PluginEditor() override;

    void paint (juce::Graphics&) override;
    void handleCommandMessage (int commandId) override;
    void timerCallback (int timerId) override;

    static constexpr int baseWidth = 1142;
    static constexpr int baseHeight = 921;
    static constexpr int undoPollTimer = 1;
    static constexpr int undoPollIntervalMs = 300;

    // Whether step locks are in force ("A_x" of the state tree above 0).
    bool isStepLockEnable() const noexcept { return stepLockEnabled; }
    bool canUndo() const noexcept { return undoAvailable; }
    bool canRedo() const noexcept { return redoAvailable; }

    PluginProcessor& pluginProcessor;

private:
    void readStepLock();

    juce::ValueTree mainTree;
    [[maybe_unused]] GlobalData& model;
    juce::UndoManager& undoManager;
    juce::SharedResourcePointer<ZoCLAF_Base> baseStyle;

    bool stepLockEnabled = false;
    bool undoAvailable = false;
    bool redoAvailable = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginEditor)
};
