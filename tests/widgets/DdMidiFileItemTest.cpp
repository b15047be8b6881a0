#include "editor/EditorRig.h"
#include "widgets/MidiFileCheck.h"
#include "widgets/WidgetTestSupport.h"
#include "widgets/ZoFileDrag.h"

#include <unistd.h>

using EditorTestSupport::EditorRig;
using WidgetTestSupport::mouseAt;

namespace
{
    juce::Colour backOf (DdMidiFileItem& tile) { return tile.backShape.getFill().colour; }
    juce::Colour iconOf (DdMidiFileItem& tile) { return tile.iconShape.getFill().colour; }

    // A tempo event, a note at tick 0 and one later.
    juce::MidiMessageSequence smallRender()
    {
        juce::MidiMessageSequence s;
        s.addEvent (juce::MidiMessage::tempoMetaEvent (500000), 0.0);
        s.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0.0);
        s.addEvent (juce::MidiMessage::noteOff (1, 60, (juce::uint8) 0), 120.0);
        s.addEvent (juce::MidiMessage::noteOn (1, 62, (juce::uint8) 90), 240.0);
        s.addEvent (juce::MidiMessage::noteOff (1, 62, (juce::uint8) 0), 360.0);
        return s;
    }

    struct TempFolder
    {
        TempFolder() { folder.createDirectory(); }
        ~TempFolder() { folder.deleteRecursively(); }

        juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                .getNonexistentChildFile ("kestrune-tile-test", {}, false);
    };
}

TEST (DdMidiFileItem, LooksByState)
{
    DdMidiFileItem tile;
    tile.setBounds (0, 0, 36, 24);
    EXPECT_EQ (tile.getTooltip(), "Drag the generated Midi file into a Midi channel in any DAW.");
    EXPECT_EQ (backOf (tile), juce::Colour (0xff27282c));
    EXPECT_EQ (iconOf (tile), juce::Colour (0xffcccccc));

    // Disabled: faint, presses ignored, no hover fade.
    tile.setEnabled (false);
    EXPECT_EQ (backOf (tile), juce::Colour (0x0affffff));
    EXPECT_EQ (iconOf (tile), juce::Colour (0x1acccccc));

    ZoFileDrag::ScopedCapture drags;
    tile.mouseEnter (mouseAt (tile));
    EXPECT_FALSE (tile.isTimerRunning());
    tile.mouseDown (mouseAt (tile));
    EXPECT_EQ (backOf (tile), juce::Colour (0x0affffff));
    EXPECT_TRUE (drags.started.empty());

    // Enabled: pressed until the pointer leaves; the arrow recovers at once, the background
    // after the ten ticks of the fade-out; the eleventh tick stops the timer.
    tile.setEnabled (true);
    EXPECT_EQ (backOf (tile), juce::Colour (0xff27282c));
    tile.mouseDown (mouseAt (tile));
    EXPECT_EQ (backOf (tile), juce::Colour (0xff737fbc));
    EXPECT_EQ (iconOf (tile), juce::Colour (0xff1a1b1e));

    tile.mouseExit (mouseAt (tile));
    EXPECT_EQ (iconOf (tile), juce::Colour (0xffcccccc));
    EXPECT_EQ (tile.getTimerInterval(), 20);

    for (int tick = 0; tick < 10; ++tick)
        tile.timerCallback();

    EXPECT_EQ (backOf (tile), juce::Colour (0xff27282c));
    EXPECT_TRUE (tile.isTimerRunning());
    tile.timerCallback();
    EXPECT_FALSE (tile.isTimerRunning());

    // A fade-in ends at the base brightened by almost 0.05.
    tile.mouseEnter (mouseAt (tile));

    for (int tick = 0; tick < 11; ++tick)
        tile.timerCallback();

    EXPECT_EQ (backOf (tile), juce::Colour (0xff313236));
    EXPECT_FALSE (tile.isTimerRunning());
}

TEST (DdMidiFileItem, ArrowStaysSixteenSquareInTheMiddle)
{
    DdMidiFileItem tile;

    for (const auto size : { juce::Point<int> (36, 24), juce::Point<int> (100, 50), juce::Point<int> (10, 10) })
    {
        SCOPED_TRACE (size.toString());
        tile.setSize (size.x, size.y);
        const auto arrow = tile.iconShape.getPath().getBounds();
        EXPECT_NEAR (arrow.getWidth(), 16.0f, 0.01f);
        EXPECT_NEAR (arrow.getHeight(), 16.0f, 0.01f);
        EXPECT_NEAR (arrow.getCentreX(), size.x / 2.0f, 0.01f);
        EXPECT_NEAR (arrow.getCentreY(), size.y / 2.0f, 0.01f);
        EXPECT_EQ (tile.backShape.getPath().getBounds(), juce::Rectangle<float> (0, 0, (float) size.x, (float) size.y));
    }

    // The stored arrow: one non-zero outline in the box (2, 3) to (18, 19).
    EXPECT_TRUE (tile.iconPath.isUsingNonZeroWinding());
    EXPECT_EQ (tile.iconPath.getBounds(), juce::Rectangle<float> (2, 3, 16, 16));
}

TEST (DdMidiFileItem, WritesOneNamedTrackAt960Ticks)
{
    TempFolder temp;
    const auto target = temp.folder.getChildFile ("file.mid");
    ASSERT_TRUE (DdMidiFileItem::writeMidiFile (smallRender(), target));

    const auto file = MidiFileCheck::read (target);
    ASSERT_TRUE (file.readOk);
    EXPECT_EQ (file.format, 1);
    EXPECT_EQ (file.numTracks, 1);
    EXPECT_EQ (file.timeFormat, 960);

    // The header as bytes: "MThd", length 6, format 1, one track, division 960.
    const unsigned char header[] = { 'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 1, 0x03, 0xc0, 'M', 'T', 'r', 'k' };
    ASSERT_GE (file.bytes.getSize(), sizeof (header));
    EXPECT_EQ (std::memcmp (file.bytes.getData(), header, sizeof (header)), 0);

    // At tick 0: the tempo, the note starting there, then the track name; the end of track last.
    const auto& track = file.track;
    ASSERT_EQ (track.getNumEvents(), 7);
    EXPECT_TRUE (track.getEventPointer (0)->message.isTempoMetaEvent());
    EXPECT_TRUE (track.getEventPointer (1)->message.isNoteOn());
    EXPECT_TRUE (track.getEventPointer (2)->message.isTrackNameEvent());
    EXPECT_EQ (track.getEventPointer (2)->message.getTextFromTextMetaEvent(), "Pattern Data");
    EXPECT_EQ (track.getEventPointer (2)->message.getTimeStamp(), 0.0);
    EXPECT_EQ (track.getEventPointer (5)->message.getTimeStamp(), 360.0);
    EXPECT_TRUE (track.getEventPointer (6)->message.isEndOfTrackMetaEvent());

    // Written again: the same bytes.
    juce::MemoryBlock first;
    target.loadFileAsData (first);
    ASSERT_TRUE (DdMidiFileItem::writeMidiFile (smallRender(), target));
    juce::MemoryBlock second;
    target.loadFileAsData (second);
    EXPECT_EQ (first, second);
}

TEST (DdMidiFileItem, AStaleFileIsReplacedWhole)
{
    TempFolder temp;
    const auto target = temp.folder.getChildFile ("file.mid");

    // A longer old file, which a write that appends or overwrites in place would leave behind.
    juce::MemoryBlock junk (100000);
    junk.fillWith (0x5a);
    ASSERT_TRUE (target.replaceWithData (junk.getData(), junk.getSize()));

    ASSERT_TRUE (DdMidiFileItem::writeMidiFile (smallRender(), target));
    const auto file = MidiFileCheck::read (target);
    ASSERT_TRUE (file.readOk);
    EXPECT_LT (file.bytes.getSize(), (size_t) 200);
    EXPECT_EQ (file.track.getNumEvents(), 7);

    // Nothing else is left in the folder.
    EXPECT_EQ (temp.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}

TEST (DdMidiFileItem, FailedWritesLeaveTheTargetAndStartNoDrag)
{
    TempFolder temp;

    // A folder in the file's place is left alone.
    const auto folderInPlace = temp.folder.getChildFile ("file.mid");
    ASSERT_TRUE (folderInPlace.createDirectory());
    EXPECT_FALSE (DdMidiFileItem::writeMidiFile (smallRender(), folderInPlace));
    EXPECT_TRUE (folderInPlace.isDirectory());

    // A folder that takes no files: one this user may not write to, a regular file in place of
    // the folder, and a folder of the kernel's (which not even root can write into).
    const auto readOnly = temp.folder.getChildFile ("read-only");
    ASSERT_TRUE (readOnly.createDirectory());
    const auto oldFile = readOnly.getChildFile ("file.mid");
    ASSERT_TRUE (oldFile.replaceWithText ("old"));
    readOnly.setReadOnly (true);

    const auto plainFile = temp.folder.getChildFile ("plain");
    ASSERT_TRUE (plainFile.replaceWithText ("x"));

    struct Case { const char* name; juce::File folder; bool skip; };
    const Case cases[] = {
        { "a read-only folder", readOnly, ::geteuid() == 0 },    // root writes anyway
        { "a file as the folder", plainFile, false },
        { "a kernel folder", juce::File ("/proc/kestrune-no-folder"), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        if (c.skip)
            continue;

        DdMidiFileItem tile;
        tile.ownFolder.useFolder (c.folder);
        ZoFileDrag::ScopedCapture drags;
        tile.mouseDown (mouseAt (tile));
        EXPECT_TRUE (drags.started.empty());
    }

    EXPECT_EQ (oldFile.loadFileAsString(), "old");
    readOnly.setReadOnly (false);
}

TEST (DdMidiFileItem, PressWritesTheRenderAndDragsTheClosedFile)
{
    EditorRig rig;
    rig.settle();
    auto& tile = rig.panel().bottomPanel.patternPanel.midiFileItem;
    rig.processor.midiFileGenerator.recEngine.outputSeq = smallRender();
    tile.setEnabled (true);

    ZoFileDrag::ScopedCapture drags;
    bool completeAtStart = false;

    drags.onStart = [&] (const juce::StringArray& files)
    {
        const juce::File file (files[0]);
        completeAtStart = ! MidiFileCheck::isOpenHere (file) && MidiFileCheck::read (file).track.getNumEvents() == 7;
    };

    tile.mouseDown (mouseAt (tile));
    ASSERT_EQ (drags.started.size(), 1u);
    ASSERT_EQ (drags.started[0].size(), 1);
    EXPECT_TRUE (completeAtStart);

    // The host sees "file.mid", in the instance's own folder inside the temporary folder.
    const juce::File dragged (drags.started[0][0]);
    EXPECT_EQ (dragged.getFileName(), "file.mid");
    EXPECT_EQ (dragged, tile.exportFile());
    EXPECT_EQ (dragged.getParentDirectory(), rig.processor.exportFolder.get());
    EXPECT_TRUE (dragged.getParentDirectory().getParentDirectory()
                     == juce::File::getSpecialLocation (juce::File::tempDirectory));

    // Another tile (another instance's editor) has a folder of its own.
    auto other = std::make_unique<DdMidiFileItem>();
    const auto otherFile = other->exportFile();
    EXPECT_NE (otherFile.getParentDirectory(), dragged.getParentDirectory());
    EXPECT_TRUE (otherFile.getParentDirectory().isDirectory());
    other.reset();
    EXPECT_FALSE (otherFile.getParentDirectory().exists());
}

// A host may keep a reference to a dropped file and read it later: the file outlives the
// editor, a new editor writes into the same folder, and the folder goes with the instance.
TEST (DdMidiFileItem, TheExportedFileLivesAsLongAsTheInstance)
{
    auto processor = std::make_unique<PluginProcessor>();
    processor->midiFileGenerator.recEngine.outputSeq = smallRender();
    juce::File dragged;

    for (int open = 0; open < 2; ++open)
    {
        std::unique_ptr<PluginEditor> editor (dynamic_cast<PluginEditor*> (processor->createEditor()));
        auto& tile = editor->mainPanel->bottomPanel.patternPanel.midiFileItem;
        tile.setEnabled (true);

        ZoFileDrag::ScopedCapture drags;
        tile.mouseDown (mouseAt (tile));
        ASSERT_EQ (drags.started.size(), 1u);

        if (open > 0)
            EXPECT_EQ (juce::File (drags.started[0][0]), dragged);

        dragged = juce::File (drags.started[0][0]);
        processor->editorBeingDeleted (editor.get());
        editor.reset();

        EXPECT_TRUE (dragged.existsAsFile());
        EXPECT_EQ (MidiFileCheck::read (dragged).track.getNumEvents(), 7);
    }

    processor.reset();
    EXPECT_FALSE (dragged.getParentDirectory().exists());
}

TEST (DdMidiFileItem, WithoutAnEditorTheFileHoldsOnlyItsName)
{
    DdMidiFileItem tile;
    ZoFileDrag::ScopedCapture drags;
    tile.mouseDown (mouseAt (tile));

    ASSERT_EQ (drags.started.size(), 1u);
    const auto file = MidiFileCheck::read (juce::File (drags.started[0][0]));
    ASSERT_TRUE (file.readOk);
    ASSERT_EQ (file.track.getNumEvents(), 2);
    EXPECT_TRUE (file.track.getEventPointer (0)->message.isTrackNameEvent());
    EXPECT_TRUE (file.track.getEventPointer (1)->message.isEndOfTrackMetaEvent());
}
