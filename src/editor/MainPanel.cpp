#include "editor/MainPanel.h"

#include "editor/PluginEditor.h"
#include "engine/ZoStateKeys.h"
#include "plugin/BrioSeq_ParamProfile.h"
#include "plugin/PluginProcessor.h"
#include "resources/ZoLogoData.h"
#include "x11/ZoPointer.h"

#include <cmath>
#include <iterator>

namespace
{
    // Host parameter index of the advance mode.
    constexpr int advModeParameter = 3;

    constexpr int midiTrigMode = 2;

    // The header logos' rule: the left logo takes the header's first 139.74 units less 20 on
    // the left, the right one at most the last 82.57 units.
    constexpr float leftLogoSpan = 139.74f;
    constexpr float rightLogoSpan = 82.57f;

    // The stack takes each block (and each gap after it) as far as the remaining height allows.
    struct Stack
    {
        int y, remaining;

        juce::Rectangle<int> take (int x, int width, int height)
        {
            const auto h = juce::jmin (height, remaining);
            const juce::Rectangle<int> r (x, y, width, h);
            y += h;
            remaining -= h;
            return r;
        }

        void skipGap()
        {
            const auto g = juce::jmin (MainPanel::gap, remaining);
            y += g;
            remaining -= g;
        }
    };
}

MainPanel::MainPanel (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree tree, GlobalData& model,
                      juce::UndoManager& undo)
    : gateSec (parameters, tree, undo, model),
      holdSec (parameters, tree, undo, model),
      lengSec (parameters, tree, undo, model),
      ptchSec (parameters, tree, undo, model),
      veloSec (parameters, tree, undo, model),
      bottomPanel (parameters, tree, model, undo),
      tooltipPanel (tree, undo),
      mainTree (tree)
{
    setOpaque (true);

    // The logos take no clicks: a press on the left one reaches this panel's About toggle.
    headerLogo = juce::Drawable::createFromImageData (ZoLogoData::kestrune2_svg, ZoLogoData::kestrune2_svgSize);

    // The logos lie in a band of the header's own, from this panel's origin: JUCE paints a
    // drawable whenever its parent paints, so directly in this panel they would draw again for
    // every repaint of the lanes.
    addAndMakeVisible (headerBand);
    headerBand.setInterceptsMouseClicks (false, false);

    if (headerLogo != nullptr)
        headerBand.addAndMakeVisible (*headerLogo);

    // The right logo's picture is decoded once; every editor's drawable shares it.
    static const auto rightLogo = juce::ImageFileFormat::loadFrom (ZoLogoData::logoright_png,
                                                                   ZoLogoData::logoright_pngSize);

    if (rightLogo.isValid())
        headerLogoRight = std::make_unique<juce::DrawableImage> (rightLogo);

    if (headerLogoRight != nullptr)
        headerBand.addAndMakeVisible (*headerLogoRight);

    for (juce::Component* c : { (juce::Component*) &gateSec, (juce::Component*) &holdSec, (juce::Component*) &lengSec,
                                (juce::Component*) &ptchSec, (juce::Component*) &veloSec, (juce::Component*) &menuPanel,
                                (juce::Component*) &bottomPanel, (juce::Component*) &tooltipPanel })
        addAndMakeVisible (c);

    startTimer (clockTimer, StepPanel::clockIntervalMs);

    const juce::Component::SafePointer<MainPanel> safe (this);

    juce::Timer::callAfterDelay (50, [safe]
    {
        if (safe != nullptr)
            if (auto* editor = safe->findParentComponentOfClass<PluginEditor>())
                editor->uiStateChanged();
    });

    juce::Timer::callAfterDelay (400, [safe]
    {
        if (safe != nullptr)
        {
            safe->laneMuteChanged();
            safe->advModeChanged();
        }
    });
}

std::vector<juce::NamedValueSet::NamedValue> MainPanel::laneKeys()
{
    std::vector<juce::NamedValueSet::NamedValue> keys;

    for (auto type : sectionBuildOrder)
        for (int track = 0; track < ZoStateKeys::numTracks; ++track)
        {
            auto row = StepPanel::boundKeys (type, track);
            keys.insert (keys.end(), std::make_move_iterator (row.begin()), std::make_move_iterator (row.end()));
        }

    return keys;
}

MainPanel::~MainPanel()
{
    stopTimer (oneShotTimer);
    stopTimer (clockTimer);
}

void MainPanel::timerCallback (int timerId)
{
    if (timerId == clockTimer)
        clockTick();
    else
        stopTimer (timerId);
}

MainPanel::MouseHeard MainPanel::mouseHeard()
{
    return { juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse(),
             juce::ModifierKeys::currentModifiers.getRawFlags() };
}

void MainPanel::clockTick()
{
    // A pointer check asks the window server where the pointer is (a round trip). The checks keep
    // the pace of about 40 ms that suits them while JUCE hears of the mouse: a pointer that moves
    // onto another component, or whose buttons or modifier keys change, may be leaving a hover, a
    // frame or the lane-length flag. When JUCE has heard nothing since the last check, the
    // pointer rests where it was, or a host has taken it for itself and tells us nothing of it:
    // a check every eighth tick (about 180 ms) then lets go of what it has left, and the server
    // is not asked at every other tick about a pointer at rest. The fades need every tick.
    ++clockTicks;
    const auto heard = mouseHeard();
    const auto checkPointer = clockTicks % restingPointerCheckTicks == 0
                           || (clockTicks % pointerCheckTicks == 0 && ! (heard == heardAtLastCheck));

    if (checkPointer)
        heardAtLastCheck = heard;

    const ZoPointer::SharedReading onePointerReading;

    for (int laneType = 0; laneType < 5; ++laneType)
        for (int track = 0; track < 4; ++track)
            laneRow (laneType, track).clockTick (checkPointer);
}

SecBase& MainPanel::section (int laneType)
{
    switch (laneType)
    {
        case 1:  return ptchSec;
        case 2:  return lengSec;
        case 3:  return holdSec;
        case 4:  return veloSec;
        default: return gateSec;
    }
}

StepPanel& MainPanel::laneRow (int laneType, int track)
{
    return section (laneType).rows[(size_t) juce::jlimit (0, 3, track)];
}

//==============================================================================
void MainPanel::layOutHeader (float width, float headerBottom)
{
    const auto centre = headerBottom / 2.0f;

    // Well around both logos, so that its edges never cut into what they draw.
    headerBand.setBounds (0, 0, (int) std::ceil (width), (int) std::ceil (juce::jmax (headerBottom, centre + 12.0f) + 8.0f));

    if (headerLogo != nullptr)
    {
        const auto span = juce::jmin (width, leftLogoSpan);
        const auto left = juce::jmin (20.0f, span);
        const juce::Rectangle<int> area (juce::roundToInt (left - 2.0f), juce::roundToInt (centre - 9.145f),
                                         juce::roundToInt (span - left), 18);
        headerLogo->setTransformToFit (area.toFloat(), juce::RectanglePlacement::centred);
    }

    if (headerLogoRight != nullptr)
    {
        const auto a = juce::jmin (width - juce::jmin (width, leftLogoSpan), rightLogoSpan);
        headerLogoRight->setTransformToFit ({ width - a + 4.0f, centre - 12.0f, a - juce::jmin (a, 20.0f), 24.0f },
                                            juce::RectanglePlacement::stretchToFit);
    }

    menuPanel.setBounds (391, 0, 480, juce::roundToInt (headerBottom));
}

void MainPanel::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (PluginEditor::backgroundColour));
}

void MainPanel::resized()
{
    const auto openSection = ZoStateKeys::leadingInt (mainTree.getProperty ("A_h").toString());
    const auto width = getWidth();
    const auto height = getHeight();

    const auto header = juce::jmin (height, headerHeight);
    layOutHeader ((float) width, (float) header);

    const auto tooltip = juce::jmin (height - header, tooltipHeight);
    tooltipPanel.setBounds (0, height - tooltip, width, tooltip);

    const auto top = header;
    const auto bottom = height - tooltip;
    const auto contentWidth = juce::jmax (width - 16, 0);
    const auto sectionWidth = juce::jmax (contentWidth - 1, 0);

    Stack stack { top, juce::jmax (bottom - top, 0) };

    const auto gateArea = stack.take (8, sectionWidth, gateHeight);
    gateSec.setBounds (gateArea);

    // Each collapsible section is first laid out open at full size, so that its lane rows have
    // their full-size bounds even while the section shows closed.
    holdSec.isOpen = true;
    holdSec.setBounds (gateArea);
    stack.skipGap();

    const auto pitchArea = stack.take (8, sectionWidth, pitchHeight);
    ptchSec.setBounds (pitchArea);
    veloSec.isOpen = true;
    veloSec.setBounds (pitchArea);
    lengSec.isOpen = true;
    lengSec.setBounds (pitchArea);
    stack.skipGap();

    lengSec.isOpen = openSection == 1;
    lengSec.setBounds (stack.take (8, contentWidth, lengSec.isOpen ? lengthOpenHeight : closedHeight));
    stack.skipGap();

    holdSec.isOpen = openSection == 2;
    holdSec.setBounds (stack.take (8, sectionWidth, holdSec.isOpen ? holdOpenHeight : closedHeight));
    stack.skipGap();

    veloSec.isOpen = openSection == 3;
    veloSec.setBounds (stack.take (8, sectionWidth, veloSec.isOpen ? velocityOpenHeight : closedHeight));

    // Hidden for any "A_g" but 0, as the toggle and the editor's height read it.
    const auto bottomShown = ZoStateKeys::leadingInt (mainTree.getProperty ("A_g").toString()) == 0;
    bottomPanel.setVisible (bottomShown);

    if (bottomShown)
    {
        stack.skipGap();
        bottomPanel.setBounds (stack.take (8, contentWidth, bottomHeight));
    }
}

//==============================================================================
void MainPanel::mouseDown (const juce::MouseEvent& e)
{
    if (! isInAboutArea (e.getEventRelativeTo (this).getPosition()))
        return;

    auto* editor = findParentComponentOfClass<PluginEditor>();

    if (editor == nullptr)
        return;

    if (editor->aboutBox != nullptr)
        editor->closeAboutBox();
    else
        editor->openAboutBox();
}

void MainPanel::setScaleVt (juce::ValueTree tree)
{
    bottomPanel.scalePanel.type1Panel.setValueTree (tree);
    menuPanel.setMainTree (tree);
}

void MainPanel::laneMuteChanged()
{
    bool active[4] = { true, true, true, true };

    if (auto* editor = findParentComponentOfClass<PluginEditor>())
        for (int track = 0; track < 4; ++track)
        {
            float mute = 0.0f;
            editor->pluginProcessor->getValueFromValueTree (mute, BrioSeq_ParamProfile::firstMuteIndex + track);
            active[track] = ! (mute > 0.5f);
        }

    for (auto laneType : { 0, 3, 2, 1, 4 })
        for (int track = 0; track < 4; ++track)
            laneRow (laneType, track).setEnabled (active[track]);
}

void MainPanel::advModeChanged()
{
    auto mode = 0;

    if (auto* editor = findParentComponentOfClass<PluginEditor>())
    {
        float value = 0.0f;
        editor->pluginProcessor->getValueFromValueTree (value, advModeParameter);
        mode = (int) value;
    }

    if (mode == midiTrigMode)
    {
        gateSec.setEnabled (false);
        gateSec.setInterceptsMouseClicks (false, false);
        return;
    }

    gateSec.setEnabled (true);
    gateSec.setInterceptsMouseClicks (true, true);
    laneMuteChanged();
}
