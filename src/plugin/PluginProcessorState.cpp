// The processor's saved state: the host chunk, the state element shared with preset files,
// and the default template.

#include "engine/ZoCompat.h"
#include "plugin/PluginProcessor.h"
#include "plugin/ZoBookkeeping.h"
#include "plugin/ZoStateXml.h"
#include "plugin/ZoStateWriter.h"

#include <cstring>
#include <deque>
#include <optional>

namespace
{
    constexpr char chunkMagic[4] = { 'V', 'C', '2', '!' };
    constexpr int chunkHeaderSize = 8;

    // The plug-in's version text folded into one number: "1.0.0" gives 1.0.
    double foldedVersion (const juce::String& version)
    {
        const auto tokens = juce::StringArray::fromTokens (version, ".", {});

        auto fraction = [] (const juce::String& token)
        {
            const int digits = std::max (token.length(), 1);
            return token.getDoubleValue() / std::pow (10.0, digits + 1);
        };

        if (tokens.size() == 3)
            return tokens[0].getDoubleValue() + tokens[1].getDoubleValue() * 0.1 + fraction (tokens[2]);

        if (tokens.size() == 2)
            return tokens[0].getDoubleValue() + fraction (tokens[1]);

        return 1.0;
    }

    double numberOf (const juce::ValueTree& tree, const juce::Identifier& key, double fallback)
    {
        return tree.hasProperty (key) ? tree.getProperty (key).toString().getDoubleValue() : fallback;
    }

    // The snapshot of the pattern that "Y_a" of the tree names, if there is one.
    juce::ValueTree currentSnapshot (const juce::ValueTree& tree, int& pattern)
    {
        pattern = ZoCompat::truncToInt (numberOf (tree, "Y_a", 0.0));
        return PluginProcessor::snapshotIn (tree, pattern);
    }

    // The trees as JUCE's elements under the state element, each under its tag.
    void addChildTrees (juce::XmlElement& xml, const std::vector<ZoStateWriter::Child>& trees)
    {
        for (const auto& tree : trees)
            if (auto element = tree.tree.createXml())
            {
                if (tree.tag.isNotEmpty())
                    element->setTagName (tree.tag);

                xml.addChildElement (element.release());
            }
    }

    juce::XmlElement* firstChildNamedIgnoringCase (const juce::XmlElement& xml, const juce::String& name)
    {
        for (auto* child : xml.getChildIterator())
            if (child->getTagName().equalsIgnoreCase (name))
                return child;

        return nullptr;
    }

    const char* const scaleSwitchKeys[] = { "Z_e1", "Z_e2", "Z_e3", "Z_e4", "Z_e5", "Z_e6", "Z_e7",
                                            "Z_f1", "Z_f2", "Z_f3", "Z_f4", "Z_f5" };

    // Template files: a breadth-first walk, sorted by name in each folder, that never enters a
    // linked folder and stops after a bounded number of folders, so a link cycle or a huge
    // tree cannot hold the plug-in up.
    juce::File findTemplate (const juce::File& root, const juce::String& extension)
    {
        constexpr int maxFolders = 4096;
        constexpr int maxDepth = 16;

        std::deque<std::pair<juce::File, int>> folders { { root, 0 } };
        int visited = 0;

        while (! folders.empty() && visited < maxFolders)
        {
            const auto [folder, depth] = folders.front();
            folders.pop_front();
            ++visited;

            auto entries = folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*");
            std::sort (entries.begin(), entries.end(), [] (const juce::File& a, const juce::File& b)
                       { return a.getFileName().compare (b.getFileName()) < 0; });

            for (const auto& entry : entries)
                if (entry.existsAsFile() && entry.getFileName().endsWithIgnoreCase (extension))
                    return entry;

            if (depth < maxDepth)
                for (const auto& entry : entries)
                    if (entry.isDirectory() && ! entry.isSymbolicLink())
                        folders.emplace_back (entry, depth + 1);
        }

        return {};
    }
}

//==============================================================================
void PluginProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // The state trees belong to the message thread, and a host may call from a thread of its
    // own while the plug-in's message thread runs (on Linux, until an editor opens, JUCE
    // services the plug-in's messages on a thread of its own): hold the message thread while
    // the trees are read.
    const juce::MessageManagerLock messageThread;
    writeChunk (destData);
}

void PluginProcessor::writeChunk (juce::MemoryBlock& destData)
{
    // The snapshot of the playing pattern is refreshed in a copy of the tree, so saving never
    // changes what the editor shows.
    juce::XmlElement root (stateTag);
    std::vector<ZoStateWriter::Child> trees;
    prepareStateElement (root, trees);

    std::string text;
    text.reserve (48 * 1024);

    if (! ZoStateWriter::write (text, root, trees))
    {
        addChildTrees (root, trees);
        text = root.toString().toStdString();
    }

    // The chunk: magic, the text's length (little-endian), the text and a zero byte.
    const juce::uint32 littleEndianLength = juce::ByteOrder::swapIfBigEndian ((juce::uint32) text.size());
    destData.setSize (chunkHeaderSize + text.size() + 1);
    auto* bytes = static_cast<char*> (destData.getData());
    std::memcpy (bytes, chunkMagic, 4);
    std::memcpy (bytes + 4, &littleEndianLength, 4);
    std::memcpy (bytes + chunkHeaderSize, text.data(), text.size());
    bytes[chunkHeaderSize + text.size()] = 0;
}

void PluginProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // A host that answers a restart by reading the state and loading it back hands back, while
    // the restart the plug-in asked for runs, what it has just read: nothing to load, and what
    // the audio thread wrote meanwhile stands.
    if (data == nullptr || sizeInBytes < chunkHeaderSize + 1 || hostValuesRefresh.restartingHere())
        return;

    const auto* bytes = static_cast<const char*> (data);

    if (std::memcmp (bytes, chunkMagic, 4) != 0)
        return;

    const auto count = (juce::int32) juce::ByteOrder::littleEndianInt (bytes + 4);

    if (count <= 0)
        return;

    const auto available = std::min ((size_t) count, (size_t) sizeInBytes - chunkHeaderSize);

    // As when saving: the trees are read and changed only while the message thread is held.
    const juce::MessageManagerLock messageThread;

    // The very state a save writes now, handed back (Qtractor does so at every restart, and
    // after a project opens), changes nothing: a load would empty the undo history, rebuild the
    // editor and drop what the interlock still owes. Saves are deterministic (a load of a saved
    // state saves the same bytes again), so only a state that differs loads; the cost is one
    // save per state handed over, less than the parse it spares an unchanged one. As any load,
    // it still tells that the host has restored its project: the interlock's outside guard
    // drops.
    juce::MemoryBlock current;
    writeChunk (current);

    if (current.getSize() == (size_t) sizeInBytes && std::memcmp (current.getData(), data, current.getSize()) == 0)
    {
        interlockGuard = false;
        return;
    }

    // The text is read only if it has the shape of a state of ours; anything else (text that
    // is not UTF-8, not XML, nested or sized far beyond any state) changes nothing.
    if (auto xml = ZoStateXml::parse (bytes + chunkHeaderSize, available))
        loadStateFromXML (xml.get(), StateLoad::restore);
}

//==============================================================================
void PluginProcessor::saveStateToXML (juce::XmlElement& xml)
{
    // On the message thread the live snapshot of the playing pattern is refreshed too.
    int current = 0;

    if (const auto snapshot = currentSnapshot (mainTree, current); snapshot.isValid())
    {
        // The snapshot takes the rows the save would write anyway.
        const ZoBookkeeping refreshing;

        for (int laneType = 0; laneType < ZoStateKeys::numLaneTypes; ++laneType)
            updateSnapVt (snapshot, current, laneType);
    }

    writeStateElement (xml);
}

juce::XmlElement PluginProcessor::getXmlStateForSaveingPreset()
{
    juce::XmlElement xml (stateTag);
    saveStateToXML (xml);
    return xml;
}

void PluginProcessor::writeStateElement (juce::XmlElement& xml)
{
    std::vector<ZoStateWriter::Child> trees;
    prepareStateElement (xml, trees);
    addChildTrees (xml, trees);
}

void PluginProcessor::prepareStateElement (juce::XmlElement& xml, std::vector<ZoStateWriter::Child>& trees)
{
    auto treeToWrite = mainTree.createCopy();

    xml.setTagName (stateTag);
    xml.setAttribute ("pluginVersion", foldedVersion (JucePlugin_VersionString));
    xml.setAttribute ("pname", getPresetName());

    // copyState brings every parameter's value into the state tree under the state's lock.
    trees.push_back ({ valueTreeState.copyState(), "mainparams" });

    // The playing pattern's snapshot holds its latest lanes.
    int current = 0;
    const auto snapshot = currentSnapshot (treeToWrite, current);

    // So does the pattern being left, when its switch is still under way: its last edits are
    // in its rows, which the switch has yet to store.
    if (patternInMainTree != current)
        if (const auto left = snapshotIn (treeToWrite, patternInMainTree); left.isValid())
            for (int laneType = 0; laneType < ZoStateKeys::numLaneTypes; ++laneType)
                updateSnapVt (left, patternInMainTree, laneType);

    if (snapshot.isValid())
        for (int laneType = 0; laneType < ZoStateKeys::numLaneTypes; ++laneType)
        {
            updateSnapVt (snapshot, current, laneType);
            copySnapshotLanes (snapshot, treeToWrite, laneType);
        }

    if (! treeToWrite.hasProperty ("Y_a"))
        treeToWrite.setProperty ("Y_a", 0, nullptr);

    if (! treeToWrite.hasProperty ("A_y"))
        treeToWrite.setProperty ("A_y", 15, nullptr);

    // A load writes the scale lock back as a whole number.
    if (auto scale = treeToWrite.getChildWithName (ZoStateKeys::scaleTreeType); scale.hasProperty ("Z_g"))
        scale.setProperty ("Z_g", numberOf (scale, "Z_g", 0.0) > 0.5 ? 1 : 0, nullptr);

    trees.push_back ({ treeToWrite, {} });
}

//==============================================================================
bool PluginProcessor::isStateElement (const juce::XmlElement& xml) const
{
    return xml.getTagName().equalsIgnoreCase (stateTag);
}

void PluginProcessor::loadStateFromXML (juce::XmlElement* xml, StateLoad how)
{
    stopTimer (transactionTimer);

    // A restored state is the host's project as it saved it, or where a new instance starts.
    std::optional<ZoBookkeeping> restoring;

    if (how == StateLoad::restore)
        restoring.emplace();

    struct Applying
    {
        explicit Applying (std::atomic<bool>& f) : flag (f) { flag = true; }
        ~Applying() { flag = false; }
        std::atomic<bool>& flag;
    } applying (applyingState);

    // The loaded mutes and solos stand; an interlock outcome still waiting is dropped.
    interlock.discardOutcome();

    if (xml != nullptr && isStateElement (*xml))
    {
        if (xml->hasAttribute ("pname"))
            setPresetName (xml->getStringAttribute ("pname"));

        const auto oldScale = mainTree.getChildWithName (ZoStateKeys::scaleTreeType).createCopy();
        const bool scaleLocked = oldScale.isValid() && numberOf (oldScale, "Z_g", 0.0) > 0.5;
        const double oldRoot = numberOf (mainTree, "Z_d", 1.0);
        const double oldChoice = numberOf (mainTree, "Z_b", 1.0);

        // The scale lock keeps the musician's scale through the presets they choose; a
        // restored state brings back its own scale, lock and all.
        const bool keepScale = how == StateLoad::choice && scaleLocked;

        if (auto* treeXml = firstChildNamedIgnoringCase (*xml, "maintree"))
        {
            auto loaded = juce::ValueTree::fromXml (*treeXml);

            if (! loaded.hasProperty ("A_y"))
                loaded.setProperty ("A_y", 15, nullptr);

            mainTree.copyPropertiesFrom (loaded, nullptr);
            mainTree.removeAllChildren (nullptr);

            for (const auto& child : loaded)
                mainTree.appendChild (child.createCopy(), nullptr);

            mainTree.setProperty ("Y_a", loaded.getProperty ("Y_a", 0), nullptr);

            if (! mainTree.getChildWithName (ZoStateKeys::snapMainType).isValid())
                mainTree.appendChild (emptySnapshots(), nullptr);

            for (int pattern = 0; pattern < 12; ++pattern)
                if (const auto snapshot = snapshotOf (pattern); snapshot.isValid())
                    globalData.loadSinglePatternDataFromVt (snapshot, pattern);

            auto newScale = mainTree.getChildWithName (ZoStateKeys::scaleTreeType);

            if (newScale.isValid() && how == StateLoad::choice)
            {
                newScale.setProperty ("Z_g", scaleLocked ? 1 : 0, nullptr);

                if (keepScale)
                    for (const auto* key : scaleSwitchKeys)
                        if (newScale.hasProperty (key))
                            newScale.setProperty (key, oldScale.getProperty (key, 1), nullptr);
            }

            if (newScale.isValid())
            {
                globalData.scaleData.scaleTree = newScale;
                globalData.scaleData.startTimer (0, 100);
            }
        }

        if (auto* paramsXml = firstChildNamedIgnoringCase (*xml, "mainparams"))
        {
            auto params = juce::ValueTree::fromXml (*paramsXml);

            // Values from a file are brought into their parameter's range; one that is not a
            // number is dropped, so the parameter takes its default.
            for (auto param : params)
            {
                const int index = paramIdList.indexOf (param.getProperty ("id").toString());

                if (index < 0 || ! param.hasProperty ("value"))
                    continue;

                const double value = param.getProperty ("value").toString().getDoubleValue();
                const auto& range = profile.paramRanges.getReference (index);

                if (std::isfinite (value))
                    param.setProperty ("value", juce::jlimit ((double) range.start, (double) range.end, value), nullptr);
                else
                    param.removeProperty ("value", nullptr);
            }

            valueTreeState.replaceState (params);

            if (keepScale)
            {
                mainTree.setProperty ("Z_d", oldRoot, nullptr);
                mainTree.setProperty ("Z_b", oldChoice, nullptr);
            }
        }
    }

    interlockGuard = false;
    undoManager.clearUndoHistory();
    startTimerSafely (mainTreeTimer, 100);
    startTimerSafely (scaleTreeTimer, 10);
    startTimerSafely (undoPollPostTimer, 500);

    const int current = juce::jlimit (0, 11, ZoStateKeys::leadingInt (mainTree.getProperty ("Y_a").toString()));

    if (const auto snapshot = snapshotOf (current); snapshot.isValid())
    {
        patternInMainTree = current;

        for (int laneType = 0; laneType < ZoStateKeys::numLaneTypes; ++laneType)
            recallSnapState (snapshot, laneType);
    }

    beginUndoStep();

    // A preset the musician chose is a change of the project, even one that holds what the
    // project held already. Its parameter values are no edits: a host that caches the values
    // reads them again.
    if (how == StateLoad::choice)
    {
        noteStateChange();
        hostValuesRefresh.valuesChanged();
    }
}

void PluginProcessor::loadTemplate (StateLoad how)
{
    const auto path = getPresetFolderPath();
    const juce::File folder (path);

    if (path.isNotEmpty() && folder.isDirectory())
    {
        const auto parent = folder.getParentDirectory();
        const auto root = parent.isDirectory() ? parent : folder;

        if (const auto file = findTemplate (root, templateExtension); file.existsAsFile())
            if (auto xml = ZoStateXml::parse (file))
                loadStateFromXML (xml.get(), how);
    }

    // Without a template the state stays, but what comes next starts a history of its own.
    undoManager.clearUndoHistory();

    // A template chosen ("New preset") comes after the editor has set every parameter to its
    // default, which stand when there is no template: either way no edits, so a host that
    // caches the values reads them again.
    if (how == StateLoad::choice)
        hostValuesRefresh.valuesChanged();
}
