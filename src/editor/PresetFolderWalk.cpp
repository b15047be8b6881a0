/*
 * Builds a popup menu of preset files from a folder tree, and works out which preset the previous
 * and next arrows pick. addFolder checks the root folder with mayEnter and then hands it to walk.
 * walk recurses into sub-folders first, then lists the matching files. Every walk step shares the
 * set of real paths already entered, the folder count, and the caller's paths vector and tick
 * flag, so one object serves one menu build. arrowTarget is static and needs only a finished paths
 * list.
 */
#include "editor/PresetFolderWalk.h"

#include <algorithm>
#include <filesystem>

namespace
{
    // Letter case is ignored, as macOS orders files; two names that differ only in case keep
    // one fixed order.
    void sortByPath (juce::Array<juce::File>& files)
    {
        // Ties under the case-blind comparison fall to the case-sensitive one, so "a.x" and "A.x"
        // never compare equal and the order stays strict.
        std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b)
        {
            const auto byCase = a.getFullPathName().compareIgnoreCase (b.getFullPathName());
            return byCase != 0 ? byCase < 0 : a.getFullPathName().compare (b.getFullPathName()) < 0;
        });
    }

    std::string realPathOf (const juce::File& folder)
    {
        std::error_code error;
        // canonical resolves links and dot segments; if it fails, the path as given becomes the
        // key, so every folder still gets one.
        const auto real = std::filesystem::canonical (folder.getFullPathName().toStdString(), error);
        return error ? folder.getFullPathName().toStdString() : real.string();
    }
}

PresetFolderWalk::PresetFolderWalk (std::vector<juce::String>& p, bool& ticked, const juce::String& current,
                                    const juce::String& extension)
    : paths (p), currentTicked (ticked), currentPath (current), presetExtension (extension)
{
}

void PresetFolderWalk::addFolder (juce::PopupMenu& menu, const juce::File& folder)
{
    if (mayEnter (folder))
        walk (menu, folder, 0);
}

bool PresetFolderWalk::mayEnter (const juce::File& folder)
{
    // The root folder counts toward maxFolders too.
    if (! folder.isDirectory() || foldersEntered >= maxFolders)
        return false;

    // The real path is recorded whether or not it was new; only a link whose target was already
    // entered is refused, while a plain folder already reached through a link is entered again.
    const auto isNew = enteredFolders.insert (realPathOf (folder)).second;

    if (! isNew && folder.isSymbolicLink())
        return false;

    ++foldersEntered;
    return true;
}

void PresetFolderWalk::walk (juce::PopupMenu& menu, const juce::File& folder, int depth)
{
    // The root is depth 0; at maxDepth the sub-folders are no longer listed, but the level's files
    // still are.
    if (depth < maxDepth)
    {
        auto folders = folder.findChildFiles (juce::File::findDirectories | juce::File::ignoreHiddenFiles, false, "*");
        sortByPath (folders);

        for (const auto& sub : folders)
        {
            // A refused folder gets no sub-menu at all; once maxFolders is reached, the remaining
            // sub-folders are left out, yet files at the levels already open are still listed.
            if (! mayEnter (sub))
                continue;

            juce::PopupMenu subMenu;
            walk (subMenu, sub, depth + 1);
            menu.addSubMenu (sub.getFileName(), subMenu, true);
        }
    }

    auto files = folder.findChildFiles (juce::File::findFiles | juce::File::ignoreHiddenFiles, false, "*");
    // getFileExtension includes the leading dot, so presetExtension matches only if it carries the
    // dot too.
    files.removeIf ([this] (const juce::File& f) { return ! f.getFileExtension().equalsIgnoreCase (presetExtension); });
    sortByPath (files);

    for (const auto& file : files)
    {
        const auto path = file.getFullPathName();
        // currentTicked is shared by reference, so across several addFolder calls at most one item
        // is ticked.
        const auto tick = ! currentTicked && path == currentPath;

        if (tick)
            currentTicked = true;

        // The id is taken before the push, so ids start at 1; the third preset gets id 3 and sits
        // at paths[2].
        menu.addItem ((int) paths.size() + 1, file.getFileNameWithoutExtension(), true, tick);
        paths.push_back (path);
    }
}

int PresetFolderWalk::arrowTarget (const std::vector<juce::String>& paths, bool next, juce::String currentPath,
                                   const juce::String& name)
{
    const auto n = (int) paths.size();

    if (currentPath.isEmpty() && name.isNotEmpty())
    {
        const auto named = std::find_if (paths.begin(), paths.end(), [&name] (const juce::String& p)
                                         { return juce::File (p).getFileNameWithoutExtension() == name; });

        if (named != paths.end())
            currentPath = *named;
    }

    // With an empty list both directions return 0.
    if (currentPath.isEmpty())
        return next ? (n > 0 ? 1 : 0) : n;

    if (n == 0)
        return 0;

    // An absent path gives b == n; then next returns 1 and previous returns n. With n = 5: b = 4
    // and next gives 1 (wrap), b = 2 and previous gives 2, which is the id of paths[1].
    const auto b = (int) std::distance (paths.begin(), std::find (paths.begin(), paths.end(), currentPath));

    if (next)
        return b < n - 1 ? b + 2 : 1;

    return b > 0 ? b : n;
}
