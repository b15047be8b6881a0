#pragma once

#include "editor/GestureUndoStep.h"
#include "editor/MainPanel.h"
#include "editor/WindowSizeRules.h"
#include "editor/ZoResizeCorner.h"
#include "engine/GlobalData.h"
#include "style/ZoCLAF_Base.h"
#include "widgets/BlurComp.h"
#include "widgets/RenameWindow.h"
#include "widgets/ZoMessageWindow.h"
#include "widgets/ZoReplaceQuestion.h"
#include "x11/ZoKeyboardHolder.h"
#include "x11/ZoXErrorGuard.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class PluginProcessor;

// The editor window. It installs the shared base style as the default look-and-feel, so every
// text is set in the embedded font and every menu and call-out is drawn in our style; owns the
// main panel, which it lays out 1142 units wide and draws scaled to the window; sizes the
// window by its size rules (WindowSizeRules: the stored scale, which is the user's, the height
// of the current layout, and the fit to the monitor, which is never stored) with resize limits
// and a fixed aspect ratio; answers the commands the processor posts after a state load; makes
// each gesture of the user one undo step (GestureUndoStep); polls the undo history for the menu
// bar; runs the preset commands and the preset browser of the menu bar
// (PluginEditorPresets.cpp); and holds the About box and its blurred backdrop.
//
// Every asynchronous callback it starts is harmless once the host has closed it: one-shots
// hold a SafePointer, and the destructor dismisses open menus and call-out boxes. A change
// gesture that a control leaves open as the editor goes (a value box's drag whose release
// never comes) is ended for the host once every control has gone (goneNotice).
class PluginEditor : public juce::AudioProcessorEditor,
                     public juce::MultiTimer,
                     private WindowSizeRules::Window,
                     private juce::ValueTree::Listener,
                     private juce::AsyncUpdater
{
public:
    PluginEditor (PluginProcessor& processor, juce::ValueTree mainTree, GlobalData& globalData,
                  juce::UndoManager& undoManager);
    ~PluginEditor() override;

    // The window's background. The main panel paints it under its own content (see MainPanel).
    static constexpr juce::uint32 backgroundColour = 0xff0d0d0d;

    void paint (juce::Graphics&) override;
    void resized() override;
    void handleCommandMessage (int commandId) override;
    void timerCallback (int timerId) override;

    // Sets the window's size for the open lane section ("A_h") and the bottom panel ("A_g") at
    // the user's scale, fitted to the monitor, with the resize limits and aspect ratio of that
    // layout, and lays the content out for it even when the window's size stays (a host may
    // keep its window larger than the editor asks). It also runs, a message later, after every
    // change of "A_g" or "A_h" (an undo or redo, a loaded state), so the layout always follows
    // the tree.
    void uiStateChanged();

    // Whether step locks are in force: "A_x" of the main tree above 0.
    bool isStepLockEnable();

    // The About box over a blurred snapshot of the editor; closing removes both. While open the
    // box holds the editor's input: Escape and a press anywhere else close it (ZoModalPopup).
    void openAboutBox();
    void closeAboutBox();

    // The logical height of the layout: 921, + 276 with LENGTH or VELOCITY open ("A_h" 1 or
    // 3), + 212 with HOLD open (2), - 161 with the bottom panel hidden ("A_g" not 0).
    static int layoutHeight (int openSection, int bottomHidden) noexcept;

    //==============================================================================
    // Preset commands and the preset browser. A preset is a state file with the preset
    // extension in the preset folder or below it. No command reports a failure: one that
    // cannot proceed does nothing, and a failed write keeps the old file, the current path
    // and the name. Files are read through ZoStateXml, so a damaged or hostile file is refused
    // before JUCE's parser sees it.

    // The browser under the preset-name button and the global menu under the menu button;
    // a choice goes to menuHandler.
    void openPresetMenu (juce::TextButton* anchor);
    void openGlobalMenu (juce::TextButton* anchor);

    // The two menus as those calls show them. Building the browser rebuilds presetPaths.
    juce::PopupMenu buildPresetMenu();
    juce::PopupMenu buildGlobalMenu() const;

    // Runs a menu result: a global command, or the number of a preset to load.
    void menuHandler (int id);

    // "Save Preset" (saveId with a current preset) writes over the current file; any other
    // case asks for a file first.
    void savePreset (int id);

    // Loads entry number - 1 of presetPaths (the preset folder's list when it is empty).
    void loadMyPreset (int number);

    // Loads a preset file and makes it the current preset, shown under its file name. A file
    // that is refused, or whose root is not a state, changes nothing at all.
    void loadPresetWithFile (juce::File file);

    // The presets of the preset folder and below, walked by PresetFolderWalk's rule into
    // presetPaths (cleared first) and into the menu returned, the current path ticked. The
    // browser, the arrows and loadMyPreset all take their presets from here.
    juce::PopupMenu listPresets (const juce::String& currentPath);

    // The arrows: 0 loads the previous preset, any other value the next, in the browser's
    // list, wrapping at both ends.
    void presetArrow (int direction);

    // Opens the rename dialog for the current preset file.
    void renamePreset();

    // The completions of the dialogs: the save dialog's choice (an empty file when it was
    // dismissed) and the rename dialog's result.
    void savePresetAs (const juce::File& chosen);
    void renameResult (int result);

    // Ids of the global menu; ids from 1 up are the browser's presets.
    static constexpr int savePresetId = 100000001;
    static constexpr int savePresetAsId = 100000002;
    static constexpr int newPresetId = 100000003;
    static constexpr int renameId = 100000004;
    static constexpr int setPresetFolderId = 100000005;
    static constexpr int openPresetFolderId = 100000006;
    static constexpr int openPresetId = 100000007;
    static constexpr int saveAsDefaultId = 100000009;

    //==============================================================================
    // The editor's own command, sent at once while it handles the processor's
    // scaleTreeLoadedCommand (the commands the processor posts are declared there).
    static constexpr int mainPanelTimerCommand = 1005;

    // The editor's numbered timers.
    static constexpr int scaleRefreshTimer = 3;
    static constexpr int undoPollTimer = 7;
    static constexpr int backdropTimer = 12;
    static constexpr int settingsWriteTimer = 13;   // the stored scale, once the host's resizing pauses
    static constexpr int settingsWriteDelayMs = 400;

    static constexpr int undoPollIntervalMs = 300;
    static constexpr int clickedUndoPollIntervalMs = 20;
    static constexpr int startupDelayMs = 300;

    //==============================================================================
private:
    // Tells the processor that the editor has gone (PluginProcessor::editorGone). Declared
    // before every other member, so destroyed after them all: the main panel and every control
    // in it are gone by then, and none can end a change gesture that the processor ends, or
    // begin one after it. (JUCE's wrapper calls the processor's editorBeingDeleted before it
    // deletes the editor, while the controls still stand.)
    struct GoneNotice
    {
        PluginProcessor& processor;
        ~GoneNotice();
    };

    GoneNotice goneNotice;

public:
    juce::SharedResourcePointer<ZoCLAF_Base> baseStyle;
    std::unique_ptr<MainPanel> mainPanel;
    std::unique_ptr<juce::FileChooser> fileChooser;           // the open or save dialog in flight
    std::unique_ptr<RenameWindow> renameWindow;               // while the rename dialog is open
    std::unique_ptr<ZoReplaceQuestion> replaceQuestion;       // while a replacement is asked about
    std::unique_ptr<ZoMessageWindow> aboutBox;
    bool stepLockEnabled = false;
    bool currentPresetTicked = false;
    std::vector<juce::String> presetPaths;                    // the last walk's presets; id = index + 1
    float scaleFactor = 1.0f;   // the content's scale in the window
    static constexpr int baseWidth = WindowSizeRules::baseWidth;
    juce::ValueTree mainTree;
    juce::UndoManager* undoManager;
    PluginProcessor* pluginProcessor;
    juce::Image backdropImage;
    BlurComp blurComp;
    ZoResizeCorner resizeCorner;   // the editor's own resize corner, in every host
    WindowSizeRules windowSizeRules { static_cast<WindowSizeRules::Window&> (*this) };   // the window's sizes

private:
    ZoXErrorGuard xErrorGuard;                 // no X error of JUCE's reaches the host
    ZoKeyboardHolder::Editor keyboard { *this };   // the host keeps the keys, but for our fields and menus
    GestureUndoStep gestureUndoStep;   // each press, with all it drags, is one undo step
    bool scaleUnwritten = false;       // a new stored scale is not in the settings file yet

    juce::ValueTree listenedTree;      // the tree whose "A_g" and "A_h" the layout follows

    void setUpResizing();
    void layOutContent();
    void writeSettings();
    juce::Rectangle<int> shownContent() const;
    bool windowIsOnScreen() const;

    // The window, as its size rules see it.
    juce::Rectangle<int> windowSize() const override;
    void setWindowSize (juce::Rectangle<int>) override;
    void layOutLater() override;
    juce::Rectangle<int> monitorArea() const override;
    std::optional<int> screenTop() const override;
    bool cornerHeld() const override;
    float storedScaleFactor() const override;
    void storeScale (float) override;

    void followTree (juce::ValueTree tree);
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void handleAsyncUpdate() override;
    void pollUndo();
    void dismissFloatingWindows();

    juce::File presetFolderFile() const;
    juce::File currentPresetFile() const;
    juce::XmlElement presetElement (const juce::String& name);
    void newPreset();
    void saveAsDefault();
    void openPresetFolder();
    void openPreset();
    bool savePresetTo (const juce::File& file);
    void renamePresetTo (const juce::File& from, const juce::File& to);
    void askBeforeReplacing (const juce::File& existing, std::function<void (PluginEditor&)> replace);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginEditor)
};
