#pragma once

#include "engine/GlobalData.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// The parts of a lane section: the header strip, the lane rows and the base of the five
// sections. For now the header and the rows are plain blocks in their final places; the
// sections lay them out as they will (a header of 32 points above four rows, each one point
// shorter than its slot).

// A section's title strip. `index` is the lane type of the section.
class SecHeadPanel : public juce::Component
{
public:
    SecHeadPanel (juce::String name, juce::ValueTree mainTree, juce::UndoManager& undo, GlobalData& data,
                  juce::Component& section, int index, bool firstFlag, bool collapsible);
    ~SecHeadPanel() override;

    void paint (juce::Graphics&) override;

    const juce::String name;
    const int sectionIndex;
    const bool collapsible;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SecHeadPanel)
};

// One lane row: lane type `type` (0 to 4) of track `track` (0 to 3). The main panel enables
// and disables it with the track's mute.
class StepPanel : public juce::Component
{
public:
    StepPanel (int type, int track, juce::AudioProcessorValueTreeState& parameters, juce::ValueTree tree,
               juce::UndoManager& undoManager, GlobalData& globalData, bool hasRandomRange);
    ~StepPanel() override;

    void paint (juce::Graphics&) override;

    const int type;
    const int track;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepPanel)
};

// The base of the five lane sections: a header and four lane rows, one per track.
class SecBase : public juce::Component
{
public:
    SecBase (const juce::String& name, int laneType, int rowPitch, bool collapsible, bool firstFlag,
             bool hasRandomRange, juce::AudioProcessorValueTreeState& parameters, juce::ValueTree tree,
             juce::UndoManager& undo, GlobalData& data);
    ~SecBase() override;

    void paint (juce::Graphics&) override;

    const int laneType;
    const int rowPitch;
    SecHeadPanel header;
    std::array<StepPanel, 4> rows;

protected:
    // Header on top (at most 32 high), then the four rows in slots of rowPitch, each row
    // starting one point below its slot and one point shorter. Closed, the header takes the
    // whole section and the rows keep their bounds.
    void layOut (bool open);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SecBase)
};
