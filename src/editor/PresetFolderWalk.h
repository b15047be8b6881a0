#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <set>
#include <string>
#include <vector>

// The rule by which every preset list is built, from the preset folder down: at each level
// first the sub-folders (each as a sub-menu named after it, walked by the same rule, kept even
// when it stays empty), then the level's own preset files. Sub-folders and files are sorted by
// full path ignoring letter case; hidden ones are skipped; a preset file is one whose
// extension is the preset extension in any letter case.
//
// Each preset found is appended to `paths` (its full path) and becomes a menu item whose id is
// its position there plus 1 and whose text is its name without the extension, so the ids count
// the presets in the order a reader meets them, sub-menus expanded. The first item whose path
// equals `currentPath` exactly is ticked, and `currentTicked` records that one was.
//
// A folder reached through a link is entered only if its real folder has not been entered by
// this walk already, so a link that leads back up the tree ends there; the walk goes at most
// maxDepth folders deep and enters at most maxFolders folders.
class PresetFolderWalk
{
public:
    PresetFolderWalk (std::vector<juce::String>& paths, bool& currentTicked, const juce::String& currentPath,
                      const juce::String& presetExtension);

    // The folder's sub-folders and then its own presets.
    void addFolder (juce::PopupMenu& menu, const juce::File& folder);

    // The number (entry + 1) of the preset that the previous (next = false) or next arrow
    // loads from `paths` (the list addFolder makes, which the browser shows), or 0 for none.
    // With no current path the first entry named `name` (without extension, exact) counts as
    // current. From the last entry next wraps to the first, from the first previous wraps to
    // the last; a current preset that is not in the list steps to the first (next) or the last
    // (previous), as does no current preset at all.
    static int arrowTarget (const std::vector<juce::String>& paths, bool next, juce::String currentPath,
                            const juce::String& name);

    static constexpr int maxDepth = 16;
    static constexpr int maxFolders = 4096;

private:
    void walk (juce::PopupMenu& menu, const juce::File& folder, int depth);
    bool mayEnter (const juce::File& folder);

    std::vector<juce::String>& paths;
    bool& currentTicked;
    const juce::String currentPath;
    const juce::String presetExtension;
    std::set<std::string> enteredFolders;      // real paths
    int foldersEntered = 0;
};
