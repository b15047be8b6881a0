#include "widgets/DdMidiFileItem.h"

#include "editor/PluginEditor.h"
#include "plugin/PluginProcessor.h"
#include "resources/ZoIconData.h"
#include "widgets/ZoFileDrag.h"
#include "widgets/ZoUserFiles.h"

namespace
{
    constexpr int ticksPerQuarterNote = 960;
    constexpr float cornerSize = 2.0f;
    constexpr float iconSide = 16.0f;

    // The top of a fade: just below 1.
    constexpr float fadeTop = 0.9999999f;
}

DdMidiFileItem::DdMidiFileItem()
{
    // Drawables take no clicks: every press reaches the tile.
    addAndMakeVisible (backShape);
    backShape.setFill (juce::Colour (backColour));
    addAndMakeVisible (iconShape);
    iconShape.setFill (juce::Colour (iconColour));

    iconPath.loadPathFromData (ZoIconData::svgDd, ZoIconData::svgDdSize);
    setTooltip ("Drag the generated Midi file into a Midi channel in any DAW.");
}

DdMidiFileItem::~DdMidiFileItem()
{
    stopTimer();
}

void DdMidiFileItem::resized()
{
    juce::Path back;
    back.addRoundedRectangle ((float) 0, (float) 0, (float) getWidth(), (float) getHeight(), cornerSize, cornerSize,
                              true, true, true, true);
    backShape.setPath (back);

    // The arrow fills a 16 by 16 square in the middle, whatever the tile's size.
    auto icon = iconPath;
    icon.applyTransform (icon.getTransformToScaleToFit ((float) getWidth() / 2.0f - iconSide / 2.0f,
                                                        (float) getHeight() / 2.0f - iconSide / 2.0f,
                                                        iconSide, iconSide, true, juce::Justification::centred));
    iconShape.setPath (icon);
}

void DdMidiFileItem::showRestingColours()
{
    const auto enabled = isEnabled();
    backShape.setFill (juce::Colour (enabled ? backColour : disabledBackColour));
    iconShape.setFill (juce::Colour (enabled ? iconColour : disabledIconColour));
}

void DdMidiFileItem::enablementChanged()
{
    showRestingColours();
}

//==============================================================================
void DdMidiFileItem::mouseEnter (const juce::MouseEvent&)
{
    if (! isEnabled())
        return;

    fadeDirection = 0;
    fadeProgress = 0.0f;
    startTimer (fadeIntervalMs);
}

void DdMidiFileItem::mouseExit (const juce::MouseEvent&)
{
    if (isEnabled())
    {
        fadeDirection = 1;
        fadeProgress = 0.0f;
        startTimer (fadeIntervalMs);
    }

    // Leaving ends the pressed look of the arrow at once.
    iconShape.setFill (juce::Colour (isEnabled() ? iconColour : disabledIconColour));
}

void DdMidiFileItem::timerCallback()
{
    if (fadeProgress >= 1.0f)
    {
        stopTimer();
        return;
    }

    fadeProgress += 0.1f;
    const auto level = juce::jlimit (0.0f, fadeTop, fadeDirection == 0 ? fadeProgress : 1.0f - fadeProgress);
    backShape.setFill (juce::Colour (backColour).brighter (level * hoverGain));
}

//==============================================================================
juce::File DdMidiFileItem::exportFile()
{
    auto* editor = findParentComponentOfClass<PluginEditor>();
    auto& folders = editor != nullptr && editor->pluginProcessor != nullptr ? editor->pluginProcessor->exportFolder
                                                                            : ownFolder;
    const auto folder = folders.get();
    return folder == juce::File() ? juce::File() : folder.getChildFile (fileName);
}

bool DdMidiFileItem::writeMidiFile (const juce::MidiMessageSequence& rendered, const juce::File& target)
{
    // The track name follows every event at tick 0: the tempo and any note starting there.
    juce::MidiMessageSequence track (rendered);
    track.addEvent (juce::MidiMessage::textMetaEvent (3, "Pattern Data"), 0.0);

    juce::MidiFile midiFile;
    midiFile.setTicksPerQuarterNote (ticksPerQuarterNote);
    midiFile.addTrack (track);

    // The target is either the old file or the whole new one, and closed once this returns.
    return ZoUserFiles::writeWhole (target, [&midiFile] (juce::OutputStream& out) { return midiFile.writeTo (out, 1); });
}

void DdMidiFileItem::mouseDown (const juce::MouseEvent&)
{
    if (! isEnabled())
        return;

    backShape.setFill (juce::Colour (pressedBackColour));
    iconShape.setFill (juce::Colour (pressedIconColour));

    juce::MidiMessageSequence rendered;

    if (auto* editor = findParentComponentOfClass<PluginEditor>())
        if (editor->pluginProcessor != nullptr)
            rendered = editor->pluginProcessor->renderedSequence;

    // The drag must start here, inside the press, for X11 to carry it.
    const auto target = exportFile();

    if (writeMidiFile (rendered, target))
        ZoFileDrag::start (juce::StringArray (target.getFullPathName()));
}
