#include "panels/UserScaleFiles.h"

#include "engine/ZoStateKeys.h"
#include "plugin/ZoStateXml.h"

#include <set>

#if ! JUCE_WINDOWS
 #include <climits>
 #include <cstdlib>
 #include <sys/stat.h>
#endif

namespace UserScaleFiles
{
const char* const extension = ".virlakscl";
const char* const wildcard = "*.virlakscl";

namespace
{
    // The path with every link resolved, so that a folder reached twice is recognised.
    juce::String resolvedPath (const juce::File& folder)
    {
       #if ! JUCE_WINDOWS
        char buffer[PATH_MAX];

        if (::realpath (folder.getFullPathName().toRawUTF8(), buffer) != nullptr)
            return juce::String::fromUTF8 (buffer);
       #endif

        return folder.getFullPathName();
    }

    // A plain file: not a folder, and no pipe or device, which could block a read.
    bool isRegularFile (const juce::File& file)
    {
       #if ! JUCE_WINDOWS
        struct stat info;
        return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode);
       #else
        return file.existsAsFile();
       #endif
    }

    // Ascending by full path without regard to case; paths that differ only in case (possible
    // on Linux) keep a fixed order among themselves.
    void sortByPath (juce::Array<juce::File>& files)
    {
        std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b)
        {
            const auto& pa = a.getFullPathName();
            const auto& pb = b.getFullPathName();
            const auto c = pa.compareIgnoreCase (pb);
            return c != 0 ? c < 0 : pa.compare (pb) < 0;
        });
    }

    void scanFolder (const juce::File& folder, int depth, std::set<juce::String>& visited,
                     juce::Array<juce::File>& found)
    {
        if (depth > maxFolderDepth || ! folder.isDirectory() || ! visited.insert (resolvedPath (folder)).second)
            return;

        auto folders = folder.findChildFiles (juce::File::findDirectories | juce::File::ignoreHiddenFiles, false, "*");
        sortByPath (folders);

        for (const auto& sub : folders)
            scanFolder (sub, depth + 1, visited, found);

        // JUCE matches wildcards with case on Linux; the extension is compared here instead.
        auto files = folder.findChildFiles (juce::File::findFiles | juce::File::ignoreHiddenFiles, false, "*");
        files.removeIf ([] (const juce::File& f) { return ! hasScaleExtension (f); });
        sortByPath (files);
        found.addArray (files);
    }

    bool hasControlCharacter (const juce::String& text)
    {
        for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
            if (*p < 0x20 || *p == 0x7f)
                return true;

        return false;
    }

    // Every part of a relative path is a real name: not empty, ".", or "..".
    bool staysInside (const juce::String& relativePath)
    {
        for (const auto& part : juce::StringArray::fromTokens (relativePath, "/", ""))
            if (part.isEmpty() || part == "." || part == "..")
                return false;

        return true;
    }
}

bool hasScaleExtension (const juce::File& file)
{
    return file.getFileExtension().equalsIgnoreCase (extension);
}

juce::Array<juce::File> findScaleFiles (const juce::File& folder)
{
    juce::Array<juce::File> found;
    std::set<juce::String> visited;
    scanFolder (folder, 0, visited, found);
    return found;
}

juce::File folderFromPath (const juce::String& path)
{
    return path.isNotEmpty() && juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}

std::vector<int> setFromElement (const juce::XmlElement& element)
{
    std::vector<int> set;

    for (int semitone = 0; semitone < 12; ++semitone)
    {
        const auto text = element.getStringAttribute (ZoStateKeys::scaleSwitchId (semitone).toString(), "1");

        if (ZoStateKeys::leadingInt (text) == 1)
            set.push_back (semitone);
    }

    return set;
}

std::optional<std::vector<int>> readScaleSet (const juce::File& file)
{
    if (! isRegularFile (file) || file.getSize() > maxFileBytes)
        return std::nullopt;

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
        const auto count = family[2] == 'e' ? 7 : 5;
        const auto missing = family[2] == 'e' ? 1 : 0;

        for (int m = 1; m <= count; ++m)
        {
            const juce::Identifier key (juce::String (family) + juce::String (m));
            const auto value = scaleTree.hasProperty (key) ? ZoStateKeys::leadingInt (scaleTree[key].toString()) : missing;
            tree.setProperty (key, value, nullptr);
        }
    }

    return tree;
}

bool writeScaleFile (const juce::XmlElement& element, const juce::File& file)
{
    if (! file.getParentDirectory().createDirectory())
        return false;

    return element.writeTo (file, {}) && file.existsAsFile();
}

juce::File withScaleExtension (const juce::File& chosen)
{
    if (hasScaleExtension (chosen))
        return chosen;

    return juce::File (chosen.getFullPathName() + extension);
}

std::optional<RenamePlan> planRename (const juce::File& folder, const juce::File& oldFile, const juce::String& typedName)
{
    auto name = typedName.trim();

    if (name.isEmpty() || name.containsAnyOf ("/\\") || name.startsWithChar ('.') || hasControlCharacter (name))
        return std::nullopt;

    name = juce::File::createLegalFileName (name).trim();

    if (name.isEmpty() || name.startsWithChar ('.'))
        return std::nullopt;

    const auto oldName = oldFile.getFileNameWithoutExtension();

    if (oldName.isEmpty() || oldName.startsWithChar ('.') || folder == juce::File() || ! oldFile.isAChildOf (folder))
        return std::nullopt;

    // Only the part below the scale folder is renamed; the folder's own path stays as it is.
    const auto oldRelative = oldFile.getParentDirectory().getChildFile (oldName).getRelativePathFrom (folder);
    const auto newRelative = oldRelative.replace (oldName, name);

    if (! staysInside (newRelative))
        return std::nullopt;

    const auto target = folder.getChildFile (newRelative + oldFile.getFileExtension());

    if (! target.isAChildOf (folder) || target.getFileNameWithoutExtension() != name)
        return std::nullopt;

    if (target.exists() && ! isSameFile (target, oldFile))
        return std::nullopt;

    return RenamePlan { target, name };
}

bool isSameFile (const juce::File& a, const juce::File& b)
{
   #if ! JUCE_WINDOWS
    struct stat sa, sb;

    if (::stat (a.getFullPathName().toRawUTF8(), &sa) == 0 && ::stat (b.getFullPathName().toRawUTF8(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
   #endif

    return a == b;
}
}
