#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <optional>
#include <vector>

// The user's scale files: small XML files with the extension ".virlakscl" in the user scale
// folder and its sub-folders, each holding one element "Preset" whose twelve switch
// attributes ("Z_e1" .. "Z_e7", "Z_f1" .. "Z_f5", the same keys as "scaletree") say which
// semitones above the root belong to the scale. The name a scale shows is its file name.
//
// These functions do the file work of the scale editor on files and names given to them, so
// they can be checked on a temporary folder. Scale files come from outside: they are read
// through ZoStateXml, never handed to JUCE's parser directly. They are written, and save-as
// names are made, by the rules all user files follow (ZoUserFiles). Message thread.
namespace UserScaleFiles
{
    extern const char* const extension;   // ".virlakscl"
    extern const char* const wildcard;    // "*.virlakscl"

    // A scale file is a few hundred bytes; anything larger than this is no scale file.
    constexpr juce::int64 maxFileBytes = 64 * 1024;

    // The scale files of a folder and of all its sub-folders, in the order the preset lists
    // use (PresetFolderWalk): the contents of the sub-folders (ordered by full path without
    // regard to case) before the folder's own files (ordered the same way), an extension of
    // ".virlakscl" in any case, hidden entries skipped. Linked folders are followed, but a link
    // that leads back to a folder already entered is not, and the depth is bounded. A folder
    // that does not exist gives nothing.
    juce::Array<juce::File> findScaleFiles (const juce::File& folder);

    // The file or folder a stored path names, or no file (File()) for a path that is empty or
    // relative.
    juce::File fileFromPath (const juce::String& path);

    // The semitones (0 to 11, ascending) that a file's switches turn on: a switch is on when its
    // text reads as the whole number 1 by its leading digits ("1", "1.0"), and a missing one is
    // on. Nothing for a path that is not a regular file, is larger than maxFileBytes, or does
    // not hold acceptable XML (any tag is accepted).
    std::optional<std::vector<int>> readScaleSet (const juce::File& file);

    // The same reading of an element already parsed.
    std::vector<int> setFromElement (const juce::XmlElement& element);

    // The "Preset" tree a scale file holds, in the order written: "sc_presetname", "root",
    // "rootshift", then the twelve switches as whole numbers from `scaleTree` (a missing "Z_e"
    // switch written as 1, a missing "Z_f" switch as 0).
    juce::ValueTree makeScaleTree (const juce::String& name, int root, bool rootShift, const juce::ValueTree& scaleTree);

    // Where a rename of `oldFile` to the name the user typed leads, inside `folder`.
    struct RenamePlan
    {
        juce::File target;    // the file to write
        juce::String name;    // the scale's new name: the target's file name without extension
    };

    // The name is refused as ZoUserFiles refuses a typed name (empty once trimmed, a path
    // separator or control character, a leading "."); the rest is made a legal file name. The old name is replaced by the new one only inside
    // the path relative to `folder` (a scale Jazz in a sub-folder Jazz moves to Blues/Blues), and
    // the old file's extension is kept. Refused as well: an old file outside `folder`, a result
    // outside it, and a target that already exists as another file (renaming onto a scale of
    // the same name, or a folder). A target that is the old file itself is allowed.
    std::optional<RenamePlan> planRename (const juce::File& folder, const juce::File& oldFile,
                                          const juce::String& typedName);
}
