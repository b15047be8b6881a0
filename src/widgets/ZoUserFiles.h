#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// Files that the user names: presets and user scales. Such a file stays in the folder the user
// chose, never replaces another file unasked (the caller asks), and a write that fails loses
// nothing: the old file stays as it was.
//
// writeWhole serves every file written for other programs to read (the drag tile's MIDI file
// too): a reader never sees a half-written file.
namespace ZoUserFiles
{
    // Writes a file whole: `write` fills a hidden temporary file beside `target`, which is then
    // moved over `target`. A missing folder is created. Returns false, leaving `target` as it
    // was, when the folder, the file, `write` or the move fails.
    bool writeWhole (const juce::File& target, const std::function<bool (juce::OutputStream&)>& write);

    // Writes the element (XML declaration, "\r\n" line ends, lines wrapped at 60 characters)
    // into a hidden temporary file beside `target` and moves that over `target` once it is
    // complete. A missing folder is created. Returns false, leaving `target` as it was, when
    // anything fails.
    bool writeXml (const juce::XmlElement& xml, const juce::File& target);

    // The file a save dialog's choice names: its name made legal, in the folder chosen, with
    // `extension` appended unless the name already ends in it in any letter case ("Pad" gives
    // "Pad.kst", "x.KST" stays, "x.txt" gives "x.txt.kst"). An empty file for a name that is
    // empty or starts with ".".
    juce::File withExtension (const juce::File& chosen, const juce::String& extension);

    // The file a typed name gives to `current` when it is renamed: the name trimmed, made a
    // legal file name, with `current`'s extension, in `current`'s folder. An empty file when
    // the name is refused: empty, holding a path separator or a control character, starting
    // with "." (a hidden file, "." or ".."), or not landing beside `current`.
    juce::File siblingNamed (const juce::File& current, const juce::String& typedName);

    // Whether a typed name is refused as siblingNamed refuses it.
    bool isRefusedName (const juce::String& typedName);

    // Whether two paths name the same file on disk (the same file through different spellings
    // on a file system that ignores case, or through a link); for paths that do not exist,
    // whether the paths are equal.
    bool isSameFile (const juce::File& a, const juce::File& b);
}
