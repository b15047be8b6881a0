/*
 * Writes files whole through a hidden temporary beside the target that replaces it only after a
 * complete, flushed write, and turns dialog choices and typed names into files in the chosen or
 * current folder. isSameFile asks the file system and falls back to comparing paths.
 */
#include "widgets/ZoUserFiles.h"

#include <filesystem>

namespace ZoUserFiles
{
namespace
{
    bool isControlCharacter (juce::juce_wchar c) noexcept
    {
        // Tab (0x09) and 0x85 count as control characters; a space (0x20) and 0xa0 do not.
        return c < 0x20 || (c >= 0x7f && c <= 0x9f);
    }

    bool hasControlCharacter (const juce::String& text)
    {
        for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
            if (isControlCharacter (*p))
                return true;

        return false;
    }
}

bool writeWhole (const juce::File& target, const std::function<bool (juce::OutputStream&)>& write)
{
    // An empty File or a folder cannot be replaced by a file.
    if (target == juce::File() || target.isDirectory())
        return false;

    const auto folder = target.getParentDirectory();

    if (! folder.isDirectory() && folder.createDirectory().failed())
        return false;

    // Deleted again by its destructor unless it has been moved over the target.
    const juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);

    {
        // Closed before the move.
        juce::FileOutputStream out (temporary.getFile());

        // A false from `write` ends here, with the target left as it was.
        if (! out.openedOk() || ! write (out))
            return false;

        // Flushed and its status checked, so a late write error stops the move.
        out.flush();

        if (out.getStatus().failed())
            return false;
    }

    return temporary.overwriteTargetFileWithTemporary();
}

bool writeXml (const juce::XmlElement& xml, const juce::File& target)
{
    return writeWhole (target, [&xml] (juce::OutputStream& out)
    {
        xml.writeTo (out);
        return true;
    });
}

juce::File withExtension (const juce::File& chosen, const juce::String& extension)
{
    auto name = juce::File::createLegalFileName (chosen.getFileName());

    // A hidden file would be one that no preset list shows.
    if (name.isEmpty() || name.startsWithChar ('.'))
        return {};

    if (! name.endsWithIgnoreCase (extension))
        name += extension;

    return chosen.getParentDirectory().getChildFile (name);
}

bool isRefusedName (const juce::String& typedName)
{
    const auto name = typedName.trim();

    return name.isEmpty()
        || name.startsWithChar ('.')
        || name.containsAnyOf ("/\\")
        || hasControlCharacter (name);
}

juce::File siblingNamed (const juce::File& current, const juce::String& typedName)
{
    if (current == juce::File() || isRefusedName (typedName))
        return {};

    // Trimmed and checked again after createLegalFileName has changed the text, so the refusal of
    // empty and hidden names holds for the final name.
    const auto name = juce::File::createLegalFileName (typedName.trim()).trim();

    if (name.isEmpty() || name.startsWithChar ('.'))
        return {};

    // getSiblingFile reads a name beginning with "~" as a path in the home folder: only a
    // file that lands beside the current one counts.
    const auto target = current.getSiblingFile (name + current.getFileExtension());

    if (target.getParentDirectory() != current.getParentDirectory())
        return {};

    return target;
}

bool isSameFile (const juce::File& a, const juce::File& b)
{
    std::error_code error;
    const auto same = std::filesystem::equivalent (a.getFullPathName().toStdString(), b.getFullPathName().toStdString(), error);
    // On an error, for example a path that does not exist, the paths are compared instead.
    return error ? a == b : same;
}
}
