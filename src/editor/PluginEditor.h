#pragma once

#include "editor/MainPanel.h"
#include "engine/GlobalData.h"
#include "style/ZoCLAF_Base.h"
#include "widgets/BlurComp.h"
#include "widgets/ZoMessageWindow.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class PluginProcessor;

// The editor window. It installs the shared base style as the default look-and-feel, so every
// text is set in the embedded font and every menu and call-out is drawn in our style; owns the
// main panel, which it lays out 1142 units wide and draws scaled to the window; keeps the
// window's size rules (the stored scale, the height of the current layout, resize limits and
// a fixed aspect ratio); answers the commands the processor posts after a state load; polls
// the undo history for the menu bar; and holds the About box and its blurred backdrop.
//
// Every asynchronous callback it starts is harmless once the host has closed it: one-shots
// hold a SafePointer, and the destructor dismisses open menus and call-out boxes.
class PluginEditor : public juce::AudioProcessorEditor,
                     public juce::MultiTimer
{
public:
    PluginEditor (PluginProcessor& processor, juce::ValueTree mainTree, GlobalData& globalData,
                  juce::UndoManager& undoManager);
    ~PluginEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void handleCommandMessage (int commandId) override;
    void timerCallback (int timerId) override;

    // Sets the window's height for the open lane section ("A_h") and the bottom panel ("A_g"),
    // keeping the width, with the resize limits and aspect ratio of that layout.
    void uiStateChanged();

    // Whether step locks are in force: "A_x" of the main tree above 0.
    bool isStepLockEnable();

    // The About box over a blurred snapshot of the editor; closing removes both.
    void openAboutBox();
    void closeAboutBox();

    // The logical height of the layout: 921, + 276 with LENGTH or VELOCITY open ("A_h" 1 or
    // 3), + 212 with HOLD open (2), - 161 with the bottom panel hidden ("A_g" not 0).
    static int layoutHeight (int openSection, int bottomHidden) noexcept;

    // The stored window scale factor as the sizes use it: at least 0.4.
    float storedScale() const noexcept;

    //==============================================================================
    // Commands the processor posts (and 1005, which 1002 handles at once).
    static constexpr int mainTreeLoadedCommand = 1000;
    static constexpr int scaleTreeLoadedCommand = 1002;
    static constexpr int undoPollCommand = 1004;
    static constexpr int mainPanelTimerCommand = 1005;

    // The editor's numbered timers.
    static constexpr int scaleRefreshTimer = 3;
    static constexpr int undoPollTimer = 7;
    static constexpr int resizeSetupTimer = 9;
    static constexpr int backdropTimer = 12;

    static constexpr int undoPollIntervalMs = 300;
    static constexpr int clickedUndoPollIntervalMs = 20;
    static constexpr int startupDelayMs = 300;

    // Resize limits: the width always 628 to 4568 (0.55 and 4 times the base width).
    static constexpr int minimumWidth = 628;
    static constexpr int maximumWidth = 4568;

    // The band kept free below a window on its monitor.
    static constexpr int monitorMargin = 32;

    //==============================================================================
    juce::SharedResourcePointer<ZoCLAF_Base> baseStyle;
    std::unique_ptr<MainPanel> mainPanel;
    std::unique_ptr<ZoMessageWindow> aboutBox;
    bool stepLockEnabled = false;
    float scaleFactor = 1.0f;
    const int baseWidth = 1142;
    const int baseHeight = 921;
    const float baseAspect = 1142.0f / 921.0f;
    juce::ValueTree mainTree;
    juce::UndoManager* undoManager;
    PluginProcessor* pluginProcessor;
    juce::Image backdropImage;
    BlurComp blurComp;

private:
    void setUpResizing();
    void shrinkToMonitor (float& width, float height);
    void storeScaleFactor();
    void pollUndo();
    void dismissFloatingWindows();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginEditor)
};
