/*
 * Defines the header, row and section as plain blocks painted by ZoPlaceholder, keeping only the
 * fields that the layout and its callers read. SecBase adds the header and four rows and lays them
 * out: a header of at most 32 points, then each row one point below its rowPitch slot and one
 * point shorter.
 */
#include "lanes/SecParts.h"

#include "widgets/ZoPlaceholder.h"

// Only the name, lane type and collapsible flag are kept; the other arguments are unused.
SecHeadPanel::SecHeadPanel (juce::String headerName, juce::ValueTree, juce::UndoManager&, GlobalData&,
                            juce::Component&, int index, bool, bool isCollapsible)
    : name (headerName), sectionIndex (index), collapsible (isCollapsible)
{
}

SecHeadPanel::~SecHeadPanel() = default;

void SecHeadPanel::paint (juce::Graphics& g)
{
    ZoPlaceholder::paintBlock (g, *this);
}

//==============================================================================
StepPanel::StepPanel (int laneType, int trackIndex, juce::AudioProcessorValueTreeState&, juce::ValueTree,
                      juce::UndoManager&, GlobalData&, bool)
    : type (laneType), track (trackIndex)
{
}

StepPanel::~StepPanel() = default;

void StepPanel::paint (juce::Graphics& g)
{
    ZoPlaceholder::paintBlock (g, *this);
}

//==============================================================================
SecBase::SecBase (const juce::String& name, int type, int pitch, bool collapsible, bool firstFlag,
                  bool hasRandomRange, juce::AudioProcessorValueTreeState& parameters, juce::ValueTree tree,
                  juce::UndoManager& undo, GlobalData& data)
    : laneType (type),
      rowPitch (pitch),
      header (name, tree, undo, data, *this, type, firstFlag, collapsible),
      rows { { StepPanel (type, 0, parameters, tree, undo, data, hasRandomRange),
               StepPanel (type, 1, parameters, tree, undo, data, hasRandomRange),
               StepPanel (type, 2, parameters, tree, undo, data, hasRandomRange),
               StepPanel (type, 3, parameters, tree, undo, data, hasRandomRange) } }
{
    addAndMakeVisible (header);

    for (auto& row : rows)
        addAndMakeVisible (row);
}

SecBase::~SecBase() = default;

void SecBase::paint (juce::Graphics& g)
{
    ZoPlaceholder::paintBlock (g, *this);
}

void SecBase::layOut (bool open)
{
    if (! open)
    {
        header.setBounds (getLocalBounds());
        return;
    }

    // In a 50-high section the header takes 32, the first row gets y 33 and height 17, and the
    // other three get zero height at y 51.
    const auto headerHeight = juce::jmin (32, getHeight());
    header.setBounds (0, 0, getWidth(), headerHeight);

    auto y = headerHeight;
    auto remaining = getHeight() - headerHeight;

    for (auto& row : rows)
    {
        const auto slot = juce::jmin (rowPitch, remaining);
        // The one-point gap above each row is left uncovered by the row.
        row.setBounds (0, y + 1, getWidth(), juce::jmax (slot - 1, 0));
        y += slot;
        remaining -= slot;
    }
}
