#pragma once

#include "engine/GlobalData.h"
#include "style/BrioSeq_ColorTheme.h"
#include "style/ZoCLAF_IconButtons.h"
#include "style/ZoCLAF_Labels.h"
#include "style/ZoCLAF_Menus.h"
#include "style/ZoCLAF_TextButtons.h"
#include "style/ZoCLAF_TextOrIconButtons.h"
#include "style/ZoCLAF_ToggleButtons.h"
#include "widgets/AniControls.h"
#include "widgets/RenameWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class PluginEditor;

// The scale editor in the middle of the bottom panel. It edits "scaletree", whose twelve
// switches are the semitones above the root that belong to the scale (the model quantises the
// pitch lanes to them), and the main tree's root "Z_d", root shift "Z_e" and before/after
// choice "Z_b".
//
// It shows a one-octave keyboard of twelve note toggles rotated onto the root (clickable only
// in edit mode, the pen button), the root box, the scale lock, and a button with the name the
// switch set is recognised as: one of 36 factory scales, one of the user's scale files, or
// "Custom Scale". That button opens the browser of factory and user scales; the menu button
// offers saving, renaming, the root shift, "Initialize" and the user scale folder.
//
// Its numbered timers do the deferred work: the keyboard follows the model only once the model
// has rebuilt its tables (30 ms after a switch change), so every refresh comes later than that.
// Everything runs on the message thread; menus and file dialogs call back through a
// SafePointer and do nothing once the panel is gone.
class ScaleType1Panel : public juce::Component,
                        public juce::ComponentListener,
                        public juce::MultiTimer,
                        public juce::Value::Listener
{
public:
    ScaleType1Panel (GlobalData& globalData, juce::ValueTree mainTree, juce::UndoManager& undoManager);
    ~ScaleType1Panel() override;

    void enablementChanged() override;
    void resized() override;
    void timerCallback (int timerId) override;

    // The root shift's toggle value is listened to, and nothing follows from it.
    void valueChanged (juce::Value&) override {}

    //==============================================================================
    // Switches, factory scales and recognition.

    // Takes (or creates) the "scaletree" child of the main tree, shows it and binds the scale
    // lock to its "Z_g".
    void setValueTree (juce::ValueTree mainTree);

    // Labels and enables the note buttons: in edit mode every key but the root's is clickable
    // and named; outside it every key is inert and only the root's is named.
    void updateRootNote();

    // Lights the note toggles from the model's scale rotated onto the model's root and places
    // them on the keyboard. A disabled panel keeps its toggles and positions.
    void updateDrawable();

    // Writes the twelve switches from the note toggles, rotated back from the root, without undo.
    void updateVtFromButtons();

    // Shows the name of the current switch set on the name button.
    void scaleRecognition();

    // Writes factory scale `index` (0 to 35), or user scale `index`, into the switches without
    // undo and refreshes 350 ms later.
    void loadScalePreset (int index, bool isUser);

    // The browser's and the step buttons' way in: "Chromatic" chosen while the scale is not yet
    // chromatic waits 300 ms; everything else loads at once.
    void preLoadPreset (int index, bool isUser);

    // The pen button's action.
    void editButtonClicked();

    // The root the switches are rotated by: the root box's selection, C when it has none.
    int selectedRoot() const;

    // The switched-on semitones of the scale tree, ascending (a missing switch is on).
    std::vector<int> switchedOnSemitones() const;

    //==============================================================================
    // User scale files.

    // Rebuilds the user scale map from the user scale folder (the processor's, when the panel
    // is inside an editor).
    void updateUserScaleMap();

    // Rebuilds the map when the processor's user scale folder is no longer the one it was read
    // from (another instance has set another since).
    void followUserScaleFolder();

    // Appends the scale files of a folder and its sub-folders to the names and paths.
    void checkAndUpdateUserScaleMap (juce::String folderPath);

    // Shows `name` on the name button and returns the current scale as a "Preset" element.
    std::unique_ptr<juce::XmlElement> getXmlStateForSaveingPreset (const juce::String& name);

    // "Save Scale": the overwrite menu when the shown scale has a file of the map, else the
    // save dialog.
    void saveScale();

    // 1000 overwrites the current scale file; anything else opens the save dialog.
    void savePreset (int mode);

    // The "Overwrite" / "Save as new" menu at the anchor.
    void openOverWritePresetWndw (juce::Component& anchor);
    juce::PopupMenu buildOverwriteMenu() const;
    juce::PopupMenu::Options overwriteMenuOptions (juce::Component& anchor) const;

    // The save dialog's completion with the chosen file (none when it was cancelled). When the
    // extension has to be added and a file of that name exists, it asks before replacing it.
    void saveAsChosen (const juce::File& chosen);

    // Opens the rename dialog for the user scale the name button shows.
    void renamePreset();

    // The rename dialog's completion for map entry `index` with the name the user typed: the
    // rename of the file, then the map read again, whatever the rename did.
    void renameChosen (int index, const juce::String& typedName);
    void renameUserScaleFile (int index, const juce::String& typedName);

    // "Set Scale Folder": the folder dialog, and its completion with the chosen folder.
    void setScaleFolder();
    void scaleFolderChosen (const juce::File& folder);

    // "Open Scale Folder": shows the user scale folder in the system's file browser.
    void openScaleFolder();

    // The folder "Open Scale Folder" shows: the processor's user scale folder inside an
    // editor, else the panel's copy; no file when it names nothing that exists.
    juce::File folderToOpen() const;

    //==============================================================================
    // Menus.

    // The menu button's action: the scale menu, when the panel is inside an editor of some size.
    void openScaleMenu();
    juce::PopupMenu buildScaleMenu() const;
    juce::PopupMenu::Options scaleMenuOptions();
    void menuHandler (int result, juce::TextButton& button, juce::Component* component);

    // The name button's action: the browser of factory and user scales, at the mouse pointer.
    void openPresetsBrowser();
    juce::PopupMenu buildPresetsBrowser() const;
    juce::PopupMenu::Options presetsBrowserOptions (juce::Point<int> mousePosition);
    void presetsBrowserResult (int result);

    // Steps to the previous (direction 0) or next (1) scale: the factory scales, then the user
    // scales, wrapping around at both ends.
    void stepScale (int direction);

    // Back to the default scale: every switch on, the name "Preset", root C and root shift on,
    // all through the undo manager (one undo step).
    void initialize();

    //==============================================================================
    static constexpr int rootRefreshTimer = 0;
    static constexpr int redrawTimer = 1;
    static constexpr int noteEditTimer = 2;
    static constexpr int chromaticTimer = 3;
    static constexpr int userRescanTimer = 4;
    static constexpr int menuHoverTimer = 5;

    static constexpr int startupRefreshDelayMs = 400;
    static constexpr int loadRefreshDelayMs = 350;
    static constexpr int chromaticDelayMs = 300;
    static constexpr int rescanDelayMs = 100;

    // Scale menu ids (results of the scale menu and of the overwrite menu).
    static constexpr int saveId = 1000;
    static constexpr int saveAsId = 1001;
    static constexpr int openFolderId = 1002;
    static constexpr int setFolderId = 1003;
    static constexpr int initializeId = 1004;
    static constexpr int renameId = 1005;
    static constexpr int rootShiftId = 3000;

    // Presets browser ids: 2000 + factory index, 5000 + user index.
    static constexpr int factoryItemBase = 2000;
    static constexpr int userItemBase = 5000;

    //==============================================================================
    juce::SharedResourcePointer<ZoCLAF_Label2> labelStyle;
    juce::SharedResourcePointer<BrioSeq_ColorTheme> theme;
    juce::SharedResourcePointer<ZoCLAF_DirButton> dirButtonStyle;
    juce::SharedResourcePointer<ZoCLAF_ScaleNoteButton> noteButtonStyle;
    juce::SharedResourcePointer<ZoCLAF_IconMenuButton> iconMenuStyle;
    juce::SharedResourcePointer<ZoCLAF_ClkGateButton> toggleStyle;
    ZoCLAF_MenuBox menuBoxStyle;
    juce::SharedResourcePointer<ZoCLAF_ScalePresetButton> presetButtonStyle;

    juce::RectangleList<int> keyRects;
    std::array<juce::DrawablePath, 5> keyboardLayers;
    juce::DrawablePath scaleCaption;
    juce::DrawableComposite keyboardComposite;
    juce::Label scaleLabel, transposeLabel;
    AniCombo beforeAfterCombo;
    AniButton menuButton;
    AniButton editButton;
    AniButton scaleLockButton;
    AniButton chromaticButton;
    AniCombo rootCombo;
    juce::TextButton rootShiftButton;
    AniButton presetButton;
    AniButton prevScaleButton, nextScaleButton;

    int currentScaleIndex = -1;
    const juce::String scaleExtension;
    const juce::String scaleWildcard;
    juce::Colour captionColour;
    juce::ValueTree scaleTree;
    GlobalData& globalData;

    // Key slot to pitch class: the white keys C to B, then the black keys C# to A#.
    static constexpr std::array<int, 12> keyOrder { { 0, 2, 4, 5, 7, 9, 11, 1, 3, 6, 8, 10 } };

    std::array<AniButton, 12> noteButtons;

    const juce::Identifier presetNameId { "sc_presetname" };
    std::array<juce::Identifier, 12> switchIds;

    std::vector<juce::String> userScaleNames;
    std::vector<std::vector<int>> userScales;
    std::vector<juce::String> userScaleFiles;

    juce::String userFolderPath;
    juce::String currentScaleFile;
    std::unique_ptr<juce::FileChooser> fileChooser;
    std::unique_ptr<RenameWindow> renameWindow;
    juce::UndoManager& undoManager;

    // How the panel shows its popup menus: asynchronously, the result going to the callback
    // (0 when dismissed). Tests replace it to see the menu and to choose from it.
    using MenuPresenter = std::function<void (juce::PopupMenu, juce::PopupMenu::Options, std::function<void (int)>)>;
    MenuPresenter showMenu;

    // The keys are this many units square.
    static constexpr int keySize = 34;

private:
    void styleCommonButton (juce::TextButton& button);
    PluginEditor* findEditor() const;
    void writeScaleTo (const juce::File& file);
    void confirmReplacing (const juce::File& target);
    int lastUserIndexOf (const juce::String& name) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScaleType1Panel)
};

// The scale block of the bottom panel: a dark rounded background with the scale editor over
// its whole area. It keeps the main tree that the editor hands to the scale editor after a
// state load.
class ScalePanel : public juce::Component
{
public:
    ScalePanel (GlobalData& globalData, juce::ValueTree mainTree, juce::UndoManager& undoManager);
    ~ScalePanel() override;

    void resized() override;

    juce::DrawablePath background;
    ScaleType1Panel type1Panel;
    juce::ValueTree mainTree;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScalePanel)
};
