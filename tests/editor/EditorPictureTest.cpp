#include "editor/EditorRig.h"

using EditorTestSupport::EditorRig;

// A few pixels of the painted editor at scale 1: the background in the gaps, a section header,
// the boxes of the bottom panel, and the About box over its backdrop.
TEST (EditorPicture, GapsBlocksAndTheAboutBox)
{
    EditorRig rig;
    rig.settle();
    auto& editor = *rig.editor;
    const juce::Colour background (0xff0d0d0d);

    const auto image = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    ASSERT_EQ (image.getBounds(), juce::Rectangle<int> (0, 0, 1142, 921));

    struct Probe { const char* name; int x, y; juce::Colour expected; };
    const Probe probes[] = {
        { "left margin", 3, 400, background },
        { "gap below GATE", 500, 296, background },
        { "gap below VELOCITY", 500, 731, background },
        { "header between logo and menu bar", 300, 40, background },
        { "inside the PITCH header", 500, 315, juce::Colour (0xff27282c) },
        { "inside the CLOCK box, left of its value", 10, 766, juce::Colour (0xff1a1b1e) },
        { "between the CLOCK and SWING boxes", 132, 766, background },
        { "inside the pattern block, below the MIDI toggle", 767, 885, juce::Colour (0xff1a1b1e) },
        { "gap between control and scale blocks", 383, 800, background },
    };

    for (const auto& p : probes)
        EXPECT_EQ (image.getPixelAt (p.x, p.y), p.expected) << p.name;

    editor.openAboutBox();
    editor.timerCallback (PluginEditor::backdropTimer);
    const auto about = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);

    // The box is opaque black inside its bounds (away from its rounded corners and its text),
    // and the blurred backdrop shows around it.
    EXPECT_EQ (about.getPixelAt (383 + 10, 250 + 90), juce::Colours::black);
    EXPECT_EQ (about.getPixelAt (383 + 366, 250 + 236), juce::Colours::black);
    EXPECT_NE (about.getPixelAt (380, 300), juce::Colours::black);
    EXPECT_NE (about.getPixelAt (760, 300), juce::Colours::black);
    EXPECT_NE (about.getPixelAt (500, 249), juce::Colours::black);
}
