#include "lanes/CtrlPanel.h"

#include "editor/MainPanel.h"
#include "editor/PluginEditor.h"
#include "lanes/LaneCaptions.h"
#include "plugin/PluginProcessor.h"
#include "style/ZoFont.h"
#include "style/ZoStyleRules.h"
#include "widgets/ZoModifiers.h"

namespace
{
    const char* const modeTooltips[6] = {
        "Play mode: Forward.",
        "Play mode: Backward.",
        "Play mode: Pendulum (no step repeat).",
        "Play mode: Pendulum (repeats the first and last step ).",
        "Play mode: Random.",
        "Play mode: Random (no step repeat).",
    };

    const char* const muteIds[4] = { "A_l", "A_m", "A_n", "A_o" };

    const juce::Identifier indexKey ("index");

    constexpr int modeRadioGroup = 1000;

    // The hover brightening of the play-mode buttons, on and off.
    constexpr float modeOnGain = 0.2f;
    constexpr float modeOffGain = 0.08f;

    // Takes the open popup (any strip's) off the editor; it stops holding the input first.
    void removeOpenPopup (juce::Component& editor, juce::Component& open)
    {
        if (auto* popup = dynamic_cast<DirSelWindow*> (&open))
            popup->releaseInput();

        editor.removeChildComponent (&open);
    }
}

//==============================================================================
DirSelWindow::DirSelWindow (CtrlPanel& o)
    : owner (o)
{
    for (int i = 0; i < (int) buttons.size(); ++i)
    {
        auto& b = buttons[(size_t) i];
        addAndMakeVisible (b);
        b.setLookAndFeel (&buttonStyle.get());
        b.setRadioGroupId (modeRadioGroup);
        b.setButtonText (juce::String (i));
        b.getProperties().set (indexKey, i);
        b.setTooltip (modeTooltips[i]);
        b.fadeOnGain = modeOnGain;
        b.fadeGain = modeOffGain;
        b.onClick = [this, i] { owner.selectMode (i); };
    }
}

void DirSelWindow::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (backgroundColour));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 4.0f);
}

// The direction controls keep their presses: a click on one closes the popup or opens that
// lane's instead, as it does with no popup held open.
bool DirSelWindow::canModalEventBeSentToComponent (const juce::Component* c)
{
    return dynamic_cast<const CtrlPanel::PopupSlider*> (c) != nullptr;
}

void DirSelWindow::dismiss()
{
    owner.closeDirSelWindow();
}

void DirSelWindow::resized()
{
    const auto width = getWidth();
    const auto each = (int) ((float) width * 0.1666666f);
    auto x = 0;

    for (size_t i = 0; i < buttons.size(); ++i)
    {
        const auto w = i + 1 < buttons.size() ? each : juce::jmax (width - x, 0);
        buttons[i].setBounds (x, 0, w, getHeight());
        x += w;
    }
}

//==============================================================================
void CtrlPanel::PopupSlider::mouseDown (const juce::MouseEvent&)
{
    owner.dirClicked();
}

CtrlPanel::CtrlPanel (juce::AudioProcessorValueTreeState& parameters, int laneType, int trackIndex)
    : type (laneType),
      track (trackIndex),
      trackColour (palette->colours[(size_t) (12 + juce::jlimit (0, 3, trackIndex))])
{
    addAndMakeVisible (dirSlider);
    dirSlider.setName ("Directions");
    dirSlider.setLookAndFeel (&dirStyle.get());
    dirSlider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    dirSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    ZoStyle::setColour (dirSlider, juce::Slider::textBoxTextColourId, trackColour);
    dirSlider.baseColour = juce::Colour (0xff27282c);
    dirSlider.fadeGain = 0.06f;
    dirSlider.setDoubleClickReturnValue (false, 0.0);
    dirSlider.setTooltip ("Play direction. Click to open the play mode menu.");

    addAndMakeVisible (letterPath);
    letterPath.setFill (trackColour);

    muteAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (
        parameters, muteIds[juce::jlimit (0, 3, track)], muteButton);

    // Every change of this track's mute, whoever made it, re-enables the rows of all tracks.
    muteButton.onClick = [this]
    {
        if (auto* mainPanel = findParentComponentOfClass<MainPanel>())
            mainPanel->laneMuteChanged();
    };
}

CtrlPanel::~CtrlPanel()
{
    // An open popup belongs to the editor's children; it must not outlive this strip there.
    // Its hold on the input ends without a word to the other components, some of which may
    // be going too (JUCE drops the modal state of a component taken off the screen or deleted,
    // as this one is next).
    if (auto* parent = dirWindow.getParentComponent())
        parent->removeChildComponent (&dirWindow);

    muteButton.onClick = nullptr;
    muteAttachment.reset();
}

void CtrlPanel::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    static const char* const letters[4] = { "A", "B", "C", "D" };
    const juce::Rectangle<float> letterBox (8.0f, 15.0f, (float) juce::jmin (juce::jmax (w - 16, 0), 32),
                                            (float) juce::jmax (h - 30, 0));
    letterPath.setPath (LaneCaptions::fitted (ZoFont::withPointHeight ("Regular", 16.0f),
                                              letters[juce::jlimit (0, 3, track)], letterBox,
                                              juce::Justification::centred, 1.0f));

    dirSlider.setBounds (52, juce::jmax (h - 30, 0) / 2 - 1, 32, 32);
}

void CtrlPanel::parentSizeChanged()
{
    closeDirSelWindow();
}

void CtrlPanel::enablementChanged()
{
    letterPath.setFill (isEnabled() ? trackColour : juce::Colour (disabledLetterColour));
}

//==============================================================================
void CtrlPanel::dirClicked()
{
    if (! isEnabled())
        return;

    auto* editor = findParentComponentOfClass<PluginEditor>();

    if (editor == nullptr)
        return;

    if (auto* open = editor->findChildWithID (DirSelWindow::windowId))
    {
        const int openType = open->getProperties().getWithDefault (DirSelWindow::laneTypeProperty, -1);
        removeOpenPopup (*editor, *open);

        if (openType == type)
        {
            dirWindow.setVisible (false);
            return;
        }
    }

    const auto editorWidth = (float) editor->getWidth();
    const auto editorHeight = (float) editor->getHeight();
    const auto control = editor->getLocalArea (&dirSlider, dirSlider.getLocalBounds());

    dirWindow.setComponentID (DirSelWindow::windowId);
    dirWindow.getProperties().set (DirSelWindow::laneTypeProperty, type);
    dirWindow.track = track;

    for (auto& b : dirWindow.buttons)
        b.setFadingColours (trackColour, juce::Colour (DirSelWindow::backgroundColour), trackColour, trackColour,
                            modeOnGain, modeOffGain);

    const auto current = juce::jlimit (0, 5, (int) dirSlider.getValue());
    dirWindow.buttons[(size_t) current].setToggleState (true, juce::dontSendNotification);

    dirWindow.setVisible (true);
    editor->addAndMakeVisible (dirWindow);

    const auto popupWidth = editorWidth * 0.239006f;
    dirWindow.setBounds (control.getX() - (int) (editorWidth * 0.031f),
                         control.getBottom() + (int) (editorHeight * 0.007f),
                         (int) popupWidth,
                         (int) (popupWidth * 0.16666666f));

    // Escape and a press anywhere else close it.
    dirWindow.holdInput();
}

void CtrlPanel::selectMode (int mode)
{
    dirSlider.setValue ((double) mode, juce::sendNotificationAsync);
    closeDirSelWindow();
}

void CtrlPanel::closeDirSelWindow()
{
    auto* editor = findParentComponentOfClass<PluginEditor>();

    if (editor == nullptr)
    {
        dirWindow.setVisible (false);
        return;
    }

    if (auto* open = editor->findChildWithID (DirSelWindow::windowId))
    {
        removeOpenPopup (*editor, *open);
        dirWindow.setVisible (false);
    }
}

//==============================================================================
void CtrlPanel::mouseDown (const juce::MouseEvent& e)
{
    writeMuteSolo (ZoModifiers::of (e).alt);
}

void CtrlPanel::writeMuteSolo (bool alt)
{
    auto* editor = findParentComponentOfClass<PluginEditor>();

    if (editor == nullptr || editor->pluginProcessor == nullptr)
        return;

    auto& processor = *editor->pluginProcessor;

    // The tracks as they play: what the interlock has decided and not yet written counts.
    const auto muted = [&processor] (int t) { return processor.settledValue (firstMuteIndex + t) > 0.5f; };

    // Slots as the interlock's: the mutes of tracks A to D, then their solos.
    MuteSoloInterlock::Step values;

    if (! alt)
    {
        values[(size_t) track] = ! muted (track);

        for (int t = 0; t < 4; ++t)
            values[(size_t) (4 + t)] = false;
    }
    else
    {
        auto othersMuted = true;

        for (int t = 0; t < 4; ++t)
            if (t != track && ! muted (t))
                othersMuted = false;

        const auto clearAll = muted (track) || othersMuted;

        for (int t = 0; t < 4; ++t)
        {
            const auto own = t == track;
            values[(size_t) t] = ! clearAll && ! own;
            values[(size_t) (4 + t)] = ! clearAll && own;
        }
    }

    // One edit: the interlock is not run on it, and the host hears of what changes.
    processor.editMutesAndSolos (values);
}
