#include "editor/PluginEditor.h"

#include "editor/MonitorArea.h"
#include "engine/ZoStateKeys.h"
#include "plugin/HostKind.h"
#include "plugin/PluginProcessor.h"
#include "x11/ZoXWindow.h"

namespace
{
    int readInt (const juce::ValueTree& tree, const char* key)
    {
        return ZoStateKeys::leadingInt (tree.getProperty (key).toString());
    }

    bool hostMayResize()
    {
        return HostKind::mayResizeEditor (juce::PluginHostType());
    }
}

PluginEditor::PluginEditor (PluginProcessor& owner, juce::ValueTree tree, GlobalData& globalData,
                            juce::UndoManager& undo)
    : juce::AudioProcessorEditor (owner),
      goneNotice { owner },
      mainTree (tree),
      undoManager (&undo),
      pluginProcessor (&owner),
      resizeCorner (*this, { [this] { return shownContent(); },
                             [this] (int width)
                             {
                                 windowSizeRules.cornerDragged (width);
                                 uiStateChanged();
                             },
                             [this] { writeSettings(); },
                             [this] { return windowIsOnScreen(); } }),
      gestureUndoStep (*this, owner.undoManager)
{
    // The editor consumes no key: in a host's window the keys belong to the host, except
    // while a text field of ours is typed into or a menu is open (ZoKeyboardHolder).
    setWantsKeyboardFocus (false);

    // Every component without a style of its own, and every menu, alert window and call-out
    // box, is drawn by the base style.
    juce::LookAndFeel::setDefaultLookAndFeel (&baseStyle.get());
    baseStyle->setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0x0040434a));
    baseStyle->setColour (juce::CaretComponent::caretColourId, juce::Colour (0xffd9d9d9));

    // A new instance's tree lacks the lane rows' keys. They are made at once, before any
    // control binds to "maintree": made as each control binds, every new key would be announced
    // to all the controls bound before it.
    owner.createMissingKeys (MainPanel::laneKeys());

    mainPanel = std::make_unique<MainPanel> (owner.valueTreeState, mainTree, globalData, undo);
    addAndMakeVisible (*mainPanel);
    addAndMakeVisible (resizeCorner);

    // The size of the stored scale, and at once the resize limits, the aspect ratio and the
    // height of the stored layout, with the content laid out. A host asks whether it may
    // resize the window, and how large the view is, as soon as it has the view, before any
    // timer of ours has run; some keep those first answers for the window's life (Ardour
    // never lets its window shrink below the first size). The stored scale is the user's as
    // the window can take it; the fit to the monitor that uiStateChanged may add is not.
    {
        const WindowSizeRules::OwnSize own (windowSizeRules);
        windowSizeRules.openAtStoredScale();
        setUpResizing();
    }

    uiStateChanged();
    followTree (mainTree);

    // The scale as the editor opens with it is stored at once, not after a pause.
    if (scaleUnwritten)
        writeSettings();

    blurComp.setVisible (false);

    juce::Timer::callAfterDelay (startupDelayMs, [safe = juce::Component::SafePointer<PluginEditor> (this)]
    {
        if (safe == nullptr)
            return;

        if (safe->mainPanel != nullptr)
            safe->mainPanel->setScaleVt (safe->mainTree);

        safe->handleCommandMessage (PluginProcessor::undoPollCommand);
    });
}

PluginEditor::~PluginEditor()
{
    listenedTree.removeListener (this);

    for (auto id : { scaleRefreshTimer, undoPollTimer, backdropTimer, settingsWriteTimer })
        stopTimer (id);

    dismissFloatingWindows();

    // A scale still to be written: the host's resizing had not paused yet, or the corner is
    // still held and its drag will never end.
    if (pluginProcessor != nullptr && scaleUnwritten)
        writeSettings();

    // The default look-and-feel is left alone: JUCE holds it weakly, so it falls back to its
    // own once the last holder of the shared base style lets go, and another open editor
    // keeps using it until then. The change gestures the controls leave open are ended once
    // they are all gone (goneNotice).
}

PluginEditor::GoneNotice::~GoneNotice()
{
    processor.editorGone();
}

void PluginEditor::dismissFloatingWindows()
{
    // A menu's callback runs later, after this editor is gone: every callback holds a
    // SafePointer and checks it. Another editor's menu stays open (one menu is open at a time).
    if (! ZoKeyboardHolder::menusAreAnotherEditors (*this))
        juce::PopupMenu::dismissAllActiveMenus();

    // Call-out boxes open inside the editor; close them now, not on their next timer tick.
    auto& modal = *juce::ModalComponentManager::getInstance();

    for (int i = modal.getNumModalComponents(); --i >= 0;)
        if (auto* box = dynamic_cast<juce::CallOutBox*> (modal.getModalComponent (i)))
            if (isParentOf (box))
            {
                box->setVisible (false);
                box->exitModalState (0);
                removeChildComponent (box);
            }
}

int PluginEditor::layoutHeight (int openSection, int bottomHidden) noexcept
{
    auto m = 921;

    if (openSection == 1 || openSection == 3)
        m += 276;
    else if (openSection == 2)
        m += 212;

    return bottomHidden != 0 ? m - 161 : m;
}

//==============================================================================
void PluginEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));
}

void PluginEditor::resized()
{
    windowSizeRules.takeSizeFromOutside();
    layOutContent();

    constexpr int cornerSize = 18;
    resizeCorner.setBounds (getWidth() - cornerSize, getHeight() - cornerSize, cornerSize, cornerSize);
}

// The content is laid out 1142 units wide and as high as the layout of "A_h" and "A_g", and
// drawn at the width's scale. A host that keeps its window wider than the layout's aspect
// ratio allows (Ardour never lets its window become narrower than it first was) would cut the
// content's bottom off: the content is then drawn at the height's scale instead, whole, with
// room to its right. A window taller than the layout shows a band below it.
void PluginEditor::layOutContent()
{
    const auto width = getWidth();
    const auto height = getHeight();

    if (width <= 0 || height <= 0)
        return;

    const auto contentHeight = layoutHeight (readInt (mainTree, "A_h"), readInt (mainTree, "A_g"));
    scaleFactor = (float) width / (float) baseWidth;

    if ((float) contentHeight * scaleFactor > (float) height + 1.0f)
        scaleFactor = (float) height / (float) contentHeight;

    const auto transform = juce::AffineTransform::scale (scaleFactor);

    if (mainPanel != nullptr)
    {
        mainPanel->setBounds (0, 0, baseWidth, contentHeight);
        mainPanel->setTransform (transform);
    }

    blurComp.setBounds (0, 0, baseWidth, contentHeight);
    blurComp.setTransform (transform);
}

// Only the window's own keys, over what the file holds now: another instance's choices stay.
void PluginEditor::writeSettings()
{
    stopTimer (settingsWriteTimer);
    scaleUnwritten = false;
    pluginProcessor->storeWindowSize();
}

// The content as the window shows it: it may be smaller than the window, with a band below it
// or room to its right, where the host keeps its window larger.
juce::Rectangle<int> PluginEditor::shownContent() const
{
    const auto contentHeight = layoutHeight (readInt (mainTree, "A_h"), readInt (mainTree, "A_g"));
    return { juce::roundToInt ((float) baseWidth * scaleFactor), juce::roundToInt ((float) contentHeight * scaleFactor) };
}

//==============================================================================
juce::Rectangle<int> PluginEditor::windowSize() const
{
    return getLocalBounds();
}

void PluginEditor::setWindowSize (juce::Rectangle<int> size)
{
    setBounds (getX(), getY(), size.getWidth(), size.getHeight());
}

// Outside the host's call that gave the window its size, where the plug-in wrapper passes the
// new size on to the host.
void PluginEditor::layOutLater()
{
    triggerAsyncUpdate();
}

juce::Rectangle<int> PluginEditor::monitorArea() const
{
    return MonitorArea::areaFor (*this);
}

// A host hides its window around the editor without telling JUCE (Ardour, on close): the
// editor's window is then mapped but not on the screen.
bool PluginEditor::windowIsOnScreen() const
{
    auto* peer = getPeer();
    return peer != nullptr && ZoXWindow::isOnScreen (*peer);
}

std::optional<int> PluginEditor::screenTop() const
{
    return isShowing() ? std::optional<int> (getScreenY()) : std::nullopt;
}

bool PluginEditor::cornerHeld() const
{
    return resizeCorner.isHeld();
}

float PluginEditor::storedScaleFactor() const
{
    return pluginProcessor->windowScaleFactor;
}

// The settings file is written once the resizing is over: at the end of a drag of the editor's
// corner, or when the host's sizes pause (a drag of the host window's edges), or as the editor
// closes.
void PluginEditor::storeScale (float scale)
{
    pluginProcessor->windowScaleFactor = scale;
    scaleUnwritten = true;

    if (! cornerHeld())
        startTimer (settingsWriteTimer, settingsWriteDelayMs);
}

//==============================================================================
void PluginEditor::setUpResizing()
{
    using Rules = WindowSizeRules;
    setResizeLimits (Rules::minimumWidth, windowSizeRules.minimumHeight(), Rules::maximumWidth, 4 * Rules::baseHeight);
    getConstrainer()->setFixedAspectRatio ((double) Rules::baseWidth / (double) Rules::baseHeight);

    // JUCE's limits make every host able to resize; this decides it, after them. The corner
    // is the editor's own (resizeCorner), in every host.
    setResizable (hostMayResize(), false);
    resized();
}

void PluginEditor::uiStateChanged()
{
    const auto bottomHidden = readInt (mainTree, "A_g");
    const auto openSection = readInt (mainTree, "A_h");
    const auto m = layoutHeight (openSection, bottomHidden);
    const auto size = windowSizeRules.sizeForLayout (m);

    // The limits change without touching the bounds (setResizeLimits would first fit them to
    // the new limits at the old aspect ratio): a host follows every size the window takes,
    // and the only one it should see is the new one. Whether the host may resize was settled
    // once, before the host had the view (setUpResizing): a host asks it from a thread of its
    // own, as Ardour does while it packs the view, and nothing here writes it again.
    auto& limits = *getConstrainer();
    limits.setSizeLimits (WindowSizeRules::minimumWidth, windowSizeRules.minimumHeight(), WindowSizeRules::maximumWidth, 4 * m);

    if (size.getHeight() > 0)
        limits.setFixedAspectRatio ((double) size.getWidth() / (double) size.getHeight());

    // Fitted to the monitor while the layout needs it; the stored scale stays the user's. The
    // content is laid out here too: when the size does not change, no resized() follows.
    windowSizeRules.setOwnSize (windowSizeRules.fittedToMonitor (size.getWidth(), size.getHeight()));
    layOutContent();

    if (mainPanel != nullptr)
        mainPanel->resized();
}

// The tree's "A_g" and "A_h" change by a click (whose own handler sizes the window at once),
// and also by undo and redo or a state being loaded, perhaps on another thread: the layout
// follows once the change is complete, on the message thread. A size from outside that needs
// a fit to the monitor asks for the layout the same way (layOutLater).
void PluginEditor::followTree (juce::ValueTree tree)
{
    if (listenedTree == tree)
        return;

    listenedTree.removeListener (this);
    listenedTree = tree;
    listenedTree.addListener (this);
}

void PluginEditor::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    static const juce::Identifier bottomKey ("A_g"), sectionKey ("A_h");

    if (tree == listenedTree && (property == bottomKey || property == sectionKey))
        triggerAsyncUpdate();
}

void PluginEditor::handleAsyncUpdate()
{
    uiStateChanged();
}

bool PluginEditor::isStepLockEnable()
{
    stepLockEnabled = readInt (mainTree, "A_x") > 0;
    return stepLockEnabled;
}

//==============================================================================
void PluginEditor::handleCommandMessage (int commandId)
{
    switch (commandId)
    {
        case PluginProcessor::mainTreeLoadedCommand:
            if (mainPanel != nullptr)
                mainPanel->setScaleVt (pluginProcessor->mainTree);

            mainTree = pluginProcessor->mainTree;
            followTree (mainTree);
            stepLockEnabled = readInt (mainTree, "A_x") > 0;
            break;

        case PluginProcessor::scaleTreeLoadedCommand:
            if (mainPanel == nullptr)
                break;

            mainPanel->resized();
            {
                auto& scaleEditor = mainPanel->bottomPanel.scalePanel.type1Panel;
                scaleEditor.setValueTree (mainPanel->bottomPanel.scalePanel.mainTree);
                scaleEditor.startTimer (ScaleType1Panel::redrawTimer, 100);
                scaleEditor.startTimer (ScaleType1Panel::rootRefreshTimer, 200);
            }
            uiStateChanged();
            handleCommandMessage (mainPanelTimerCommand);
            break;

        case PluginProcessor::undoPollCommand:
            startTimer (undoPollTimer, undoPollIntervalMs);
            break;

        case mainPanelTimerCommand:
            if (mainPanel != nullptr)
                mainPanel->startTimer (MainPanel::oneShotTimer, 100);
            break;

        default:
            break;
    }
}

void PluginEditor::timerCallback (int timerId)
{
    switch (timerId)
    {
        case scaleRefreshTimer:
            stopTimer (scaleRefreshTimer);

            if (mainPanel != nullptr)
                mainPanel->bottomPanel.scalePanel.type1Panel.startTimer (ScaleType1Panel::rootRefreshTimer, 100);
            break;

        case undoPollTimer:
            pollUndo();
            break;

        case settingsWriteTimer:
            writeSettings();
            break;

        case backdropTimer:
            stopTimer (backdropTimer);
            blurComp.image = backdropImage;   // its scale came with the snapshot
            blurComp.setVisible (true);
            addAndMakeVisible (blurComp);
            blurComp.setVisible (true);
            break;

        default:
            break;
    }
}

// The menu bar's undo and redo buttons follow the history; only a change touches them.
void PluginEditor::pollUndo()
{
    if (mainPanel == nullptr)
        return;

    auto follow = [] (juce::Button& button, bool available)
    {
        if (button.isEnabled() != available)
        {
            button.setEnabled (available);
            button.repaint();
        }
    };

    follow (mainPanel->menuPanel.undoButton, undoManager->canUndo());
    follow (mainPanel->menuPanel.redoButton, undoManager->canRedo());
}

//==============================================================================
void PluginEditor::openAboutBox()
{
    // An earlier box, and its backdrop with a snapshot of another scale, go first.
    closeAboutBox();
    aboutBox = std::make_unique<ZoMessageWindow>();

    // The snapshot holds the editor's pixels, content and any band beside it, at the scale the
    // content is drawn at now: the backdrop draws it back over the content by that scale.
    backdropImage = createComponentSnapshot (getLocalBounds(), true, 1.0f);
    BlurComp::stackBlur (backdropImage, 4);
    blurComp.scale = scaleFactor;

    addAndMakeVisible (*aboutBox);
    aboutBox->toFront (false);

    const auto s = scaleFactor;
    const auto centreX = getWidth() / 2;
    const auto top = (int) (250.0f * s);
    aboutBox->setBounds (centreX - ZoMessageWindow::boxWidth / 2, top, ZoMessageWindow::boxWidth,
                         ZoMessageWindow::boxHeight);
    aboutBox->setTransform (juce::AffineTransform::scale (s, s, (float) centreX, (float) top));
    aboutBox->setAlwaysOnTop (true);

    // Escape and a press anywhere else close it (ZoModalPopup).
    aboutBox->holdInput();

    startTimer (backdropTimer, 100);
}

void PluginEditor::closeAboutBox()
{
    // A backdrop still on its way would otherwise appear after the box has gone.
    stopTimer (backdropTimer);

    if (aboutBox != nullptr)
    {
        aboutBox->releaseInput();
        removeChildComponent (aboutBox.get());
        aboutBox->setVisible (false);
        aboutBox->setEnabled (false);
        aboutBox.reset();
    }

    if (blurComp.isVisible())
        removeChildComponent (&blurComp);
}
