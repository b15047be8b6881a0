#pragma once

#include "plugin/ZoPrivateFolder.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

// The tile from which the musician drags the last rendered pattern into the host as a standard
// MIDI file. A press writes the processor's rendered sequence as "file.mid" (format 1, one
// track named "Pattern Data", 960 ticks per quarter note) and hands that file to the operating
// system's drag and drop. The tile is enabled by its owner only while a finished render exists.
//
// It draws itself with two shapes, a rounded background and a four-way move arrow, and
// brightens the background a little while the pointer is over it (ten ticks of 20 ms).
//
// The file lies in the processor's export folder (see ZoPrivateFolder), private to the user
// and to the plug-in instance and kept as long as the instance, under the name the host shows;
// a tile without a processor above it uses a folder of its own. It is written whole under a temporary name and then moved into place, so a file that
// a host still reads is never changed under it and an old file never leaves bytes behind; on
// any failure no drag starts.
class DdMidiFileItem : public juce::Component,
                       public juce::DragAndDropContainer,
                       public juce::SettableTooltipClient,
                       public juce::Timer
{
public:
    DdMidiFileItem();
    ~DdMidiFileItem() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override {}
    void enablementChanged() override;
    void resized() override;

    // One fade tick (the timer's work; tests call it directly).
    void timerCallback() override;

    // Writes the rendered sequence, with the track name added, as a type-1 MIDI file at 960
    // ticks per quarter note to `target`, replacing whatever file was there. The file is
    // complete and closed when this returns true; on false `target` is unchanged.
    static bool writeMidiFile (const juce::MidiMessageSequence& rendered, const juce::File& target);

    // The file a press writes and drags: in the processor's export folder, or in the tile's own
    // folder when no editor with a processor holds the tile.
    juce::File exportFile();

    static constexpr const char* fileName = "file.mid";
    static constexpr int fadeIntervalMs = 20;

    static constexpr juce::uint32 backColour = 0xff27282c;
    static constexpr juce::uint32 iconColour = 0xffcccccc;
    static constexpr juce::uint32 disabledBackColour = 0x0affffff;
    static constexpr juce::uint32 disabledIconColour = 0x1acccccc;
    static constexpr juce::uint32 pressedBackColour = 0xff737fbc;
    static constexpr juce::uint32 pressedIconColour = 0xff1a1b1e;
    static constexpr float hoverGain = 0.05f;

    juce::Path iconPath;
    juce::DrawablePath backShape;
    juce::DrawablePath iconShape;
    int fadeDirection = 0;          // 0 fading in (entered), 1 fading out (left)
    float fadeProgress = 0.0f;
    ZoPrivateFolder ownFolder { "Kestrune-export-" };

private:
    void showRestingColours();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DdMidiFileItem)
};
