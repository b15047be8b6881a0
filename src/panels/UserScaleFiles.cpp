/*
 * Does the scale editor's file work. It lists scale files through the preset folder walk and reads
 * a file's twelve switches into a semitone set (readScaleSet, then ZoStateXml::parse, then
 * setFromElement). It also builds the "Preset" tree that a scale file is written from. Before
 * anything moves, planRename works out where a rename would go, and it only queries the file
 * system.
 */
#include "panels/UserScaleFiles.h"

#include "editor/PresetFolderWalk.h"
#include "engine/ZoStateKeys.h"
#include "plugin/ZoStateXml.h"
#include "widgets/ZoUserFiles.h"

#include <filesystem>

namespace UserScaleFiles
{
const char* const extension = ".virlakscl";
const char* const wildcard = "*.virlakscl";

namespace
{
    // Every part of a relative path is a real name: not empty, ".", or "..".
    bool staysInside (const juce::String& relativePath)
    {
        for (const auto& part : juce::StringArray::fromTokens (relativePath, "/", ""))
            if (part.isEmpty() || part == "." || part == "..")
                return false;

        return true;
    }
}

juce::Array<juce::File> findScaleFiles (const juce::File& folder)
{
    std::vector<juce::String> paths;
    bool unusedTick = false;
    juce::PopupMenu unusedMenu;
    // PresetFolderWalk needs a tick flag and a menu to fill. Only the collected paths are kept
    // here, and the menu and flag are dropped when the function returns.
    PresetFolderWalk (paths, unusedTick, {}, extension).addFolder (unusedMenu, folder);

    juce::Array<juce::File> files;

    for (const auto& path : paths)
        files.add (juce::File (path));

    return files;
}

juce::File fileFromPath (const juce::String& path)
{
    // A relative path is turned into File() and never reaches the juce::File constructor, which
    // expects a full path.
    return path.isNotEmpty() && juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}

std::vector<int> setFromElement (const juce::XmlElement& element)
{
    std::vector<int> set;

    for (int semitone = 0; semitone < 12; ++semitone)
    {
        // The default "1" turns a missing switch on, so an element with no switch attributes gives
        // all twelve semitones, 0 to 11.
        const auto text = element.getStringAttribute (ZoStateKeys::scaleSwitchId (semitone).toString(), "1");

        if (ZoStateKeys::leadingInt (text) == 1)
            set.push_back (semitone);
    }

    return set;
}

std::optional<std::vector<int>> readScaleSet (const juce::File& file)
{
    // The reader refuses anything but a regular file (a pipe would block it).
    if (file.getSize() > maxFileBytes)
        return std::nullopt;

    // The size check comes before parsing, so an oversized file is never loaded. Any element the
    // parser refuses comes back as null and gives no set.
    const auto element = ZoStateXml::parse (file);

    if (element == nullptr)
        return std::nullopt;

    return setFromElement (*element);
}

juce::ValueTree makeScaleTree (const juce::String& name, int root, bool rootShift, const juce::ValueTree& scaleTree)
{
    juce::ValueTree tree ("Preset");
    tree.setProperty ("sc_presetname", name, nullptr);
    tree.setProperty ("root", root, nullptr);
    tree.setProperty ("rootshift", rootShift ? 1 : 0, nullptr);

    // The "e" switches in their order, then the "f" switches.
    for (const auto* family : { "Z_e", "Z_f" })
    {
        // The third character is the family letter after "Z_". The "e" family has 7 switches and
        // the "f" family 5, so 12 keys are written in all.
        const auto count = family[2] == 'e' ? 7 : 5;
        const auto missing = family[2] == 'e' ? 1 : 0;

        for (int m = 1; m <= count; ++m)
        {
            const juce::Identifier key (juce::String (family) + juce::String (m));
            // The stored text goes through leadingInt, so the file gets whole numbers. Example:
            // Z_e3 stored as "0" writes 0, an absent Z_e1 writes 1, and an absent Z_f2 writes 0.
            const auto value = scaleTree.hasProperty (key) ? ZoStateKeys::leadingInt (scaleTree[key].toString()) : missing;
            tree.setProperty (key, value, nullptr);
        }
    }

    return tree;
}

std::optional<RenamePlan> planRename (const juce::File& folder, const juce::File& oldFile, const juce::String& typedName)
{
    if (ZoUserFiles::isRefusedName (typedName))
        return std::nullopt;

    // The name is trimmed again after illegal characters are removed, because removing them can
    // expose spaces. Example: "Jazz :" loses the ":" and becomes "Jazz ", then "Jazz".
    const auto name = juce::File::createLegalFileName (typedName.trim()).trim();

    // A leading dot would make a hidden file, and findScaleFiles skips hidden entries.
    if (name.isEmpty() || name.startsWithChar ('.'))
        return std::nullopt;

    const auto oldName = oldFile.getFileNameWithoutExtension();

    if (oldName.isEmpty() || oldName.startsWithChar ('.') || folder == juce::File() || ! oldFile.isAChildOf (folder))
        return std::nullopt;

    // Only the part below the scale folder is renamed, and there only the folders and the file
    // that bear the old name as a whole ("Jazz/Jazz" becomes "Blues/Blues"); a folder whose
    // name merely contains it stays as it is.
    const auto oldRelative = oldFile.getParentDirectory().getChildFile (oldName).getRelativePathFrom (folder);
    // Example: folder /S and old file /S/Jazz/Jazz.virlakscl give "Jazz/Jazz". With "Blues" typed,
    // every part equal to "Jazz" is replaced, giving "Blues/Blues". A folder named "Jazz Trio"
    // would stay as it is.
    auto parts = juce::StringArray::fromTokens (oldRelative, juce::File::getSeparatorString(), {});

    for (auto& part : parts)
        if (part == oldName)
            part = name;

    const auto newRelative = parts.joinIntoString (juce::File::getSeparatorString());

    // A part that is empty, "." or ".." could resolve to the folder itself or above it, so the
    // plan stops before any target is built.
    if (! staysInside (newRelative))
        return std::nullopt;

    // The old file's extension is appended unchanged, in its original case.
    const auto target = folder.getChildFile (newRelative + oldFile.getFileExtension());

    // Both must hold on the resolved file, so the name returned is exactly the name on disk.
    if (! target.isAChildOf (folder) || target.getFileNameWithoutExtension() != name)
        return std::nullopt;

    if (target.exists() && ! ZoUserFiles::isSameFile (target, oldFile))
        return std::nullopt;

    return RenamePlan { target, name };
}
}
