#include "plugin/PluginProcessor.h"

#include "editor/PluginEditor.h"
#include "plugin/HostKind.h"
#include "plugin/MidiInputMapping.h"
#include "plugin/ZoBookkeeping.h"

#include "engine/ZoCompat.h"
#include "engine/ZoTreeReader.h"

#include <unordered_set>

namespace
{
    constexpr int timerStartPollMs = 5;
    constexpr int engineOutputBytes = 1 << 15;

    // A burst of changes (a drag, a paste, a load) reaches the host as one notice, this long
    // after its last change.
    constexpr int stateNoticeDelayMs = 50;

    // The mutes of tracks A to D, then their solos.
    MuteSoloInterlock::Parameters interlockParameters (const juce::AudioProcessorValueTreeState& state,
                                                       const juce::StringArray& mutes,
                                                       const juce::StringArray& solos)
    {
        MuteSoloInterlock::Parameters parameters {};

        for (int track = 0; track < 4; ++track)
        {
            parameters[(size_t) track] = state.getParameter (mutes[track]);
            parameters[(size_t) (4 + track)] = state.getParameter (solos[track]);
        }

        return parameters;
    }
}

PluginProcessor::PluginProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      ZoParamBase (globalData, *this),
      interlock (interlockParameters (valueTreeState, muteIds, soloIds),
                 interlockGuard,
                 applyingState,
                 getCallbackLock(),
                 [this] (const juce::String& id, float value) { globalData.parameterChanged (id, value); },
                 [this]
                 {
                     startTimerSafely (interlockGuardTimer, 100);
                     startTimerSafely (interlockWriteTimer, MuteSoloInterlock::tickMs);
                 },
                 [this] { hostValuesRefresh.valuesChanged(); })
{
    std::fill (&columnClip[0][0], &columnClip[0][0] + 20, -1.0f);
    std::fill (std::begin (cellClip), std::end (cellClip), -1.0f);
    std::fill (std::begin (laneClipValues), std::end (laneClipValues), -1.0f);
    std::fill (std::begin (laneClipLocks), std::end (laneClipLocks), -1.0f);

    // The state tree: twelve empty pattern snapshots, then the scale with every pitch class
    // on and the scale lock off. Nobody listens yet.
    mainTree = juce::ValueTree ("maintree");

    mainTree.appendChild (emptySnapshots(), nullptr);

    juce::ValueTree scaleTree (ZoStateKeys::scaleTreeType);

    for (int i = 1; i <= 7; ++i)
        scaleTree.setProperty ("Z_e" + juce::String (i), 1, nullptr);

    for (int i = 1; i <= 5; ++i)
        scaleTree.setProperty ("Z_f" + juce::String (i), 1, nullptr);

    scaleTree.setProperty ("Z_g", 0.0, nullptr);

    // The scale model hears every change of the whole tree and reads its switches from
    // "scaletree"; its first tables are built 100 ms from now.
    mainTree.addListener (&globalData.scaleData);
    globalData.scaleData.scaleTree = scaleTree;
    globalData.scaleData.startTimer (0, 100);

    globalData.patternValue.addListener (this);
    mainTree.appendChild (scaleTree, nullptr);
    undoManager.attachLanes (*this);

    // Every host parameter reaches the model, starting with its default.
    paramIdList.clearQuick();

    for (int i = 0; i < profile.paramIds.size(); ++i)
    {
        const auto& id = profile.paramIds.getReference (i);
        valueTreeState.addParameterListener (id, this);
        paramIdList.add (id);
        parameterChanged (id, profile.defaultValues[i]);
    }

    readSettingFile();

    mainEngine = std::make_unique<MainEngine> (globalData);
    mainEngine->hostSyncMode = HostKind::needsBeatSync (juce::PluginHostType());

    mainTree.addListener (this);

    startTimer (timerStartPoll, timerStartPollMs);
    loadTemplate (StateLoad::restore);

    startTimerSafely (interlockGuardTimer, 3000);
    startTimerSafely (undoPollPostTimer, 500);
    beginUndoStep();
}

PluginProcessor::~PluginProcessor()
{
    for (int id = 0; id < 16; ++id)
        stopTimer (id);

    mainTree.removeListener (this);
    mainTree.removeListener (&globalData.scaleData);
    globalData.patternValue.removeListener (this);
}

const juce::String PluginProcessor::getName() const { return "KESTRUNE"; }

//==============================================================================
void PluginProcessor::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    if (enginesPrepared && ZoCompat::approximatelyEqual (sampleRate, preparedSampleRate)
        && preparedBlockSize >= maximumBlockSize)
        return;

    preparedSampleRate = sampleRate;
    preparedBlockSize = maximumBlockSize;
    globalData.sampleRate = sampleRate;
    globalData.blockSize = maximumBlockSize;
    enginesPrepared = true;

    engineOutput.ensureSize (engineOutputBytes);

    if (mainEngine != nullptr)
        mainEngine->prepare (sampleRate, maximumBlockSize);

    midiFileGenerator.prepare (sampleRate, maximumBlockSize);
}

void PluginProcessor::releaseResources() {}

void PluginProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    interlock.blockBegins();
    hostValuesRefresh.blockProcessed();

    juce::ScopedNoDenormals noDenormals;
    buffer.clear();

    const int numSamples = buffer.getNumSamples();

    // Nothing to play, and nothing of the input may go back to the host.
    if (numSamples <= 0 || mainEngine == nullptr)
    {
        blockPoints.setAll();
        midi.clear();
        return;
    }

    juce::Optional<juce::AudioPlayHead::PositionInfo> position;

    if (auto* head = getPlayHead())
        position = head->getPosition();

    engineOutput.clear();

    const auto outcome = playInSpans (midi, position, numSamples);

    if (! requestQueue.isEmpty())
        startTimerSafely (requestTimer, 1);

    if (outcome.patternSwitched)
        startTimerSafely (patternRequestTimer, 10);

    // The engine's events replace the input. They are copied rather than swapped in, so the
    // engine's buffer keeps the room made for it in prepareToPlay.
    midi.clear();
    midi.addEvents (engineOutput, 0, -1, 0);
}

MidiInputMapping::Outcome PluginProcessor::playInSpans (juce::MidiBuffer& midi,
                                                        const juce::Optional<juce::AudioPlayHead::PositionInfo>& position,
                                                        int numSamples)
{
    using Action = MidiInputMapping::Action;
    MidiInputMapping::Outcome outcome;

    // Most blocks hold neither: they play whole.
    if (midi.isEmpty() && blockPoints.isEmpty())
    {
        globalData.scaleData.swapPendingTables();
        mainEngine->processSpan (engineOutput, position, 0, numSamples);
        return outcome;
    }

    // With the transport standing still nothing plays: the keys and points still act in their
    // order, and the engine takes the block whole.
    const bool rolling = position.hasValue() && position->getIsPlaying();

    // An event placed outside the block acts at its nearest sample.
    const auto sampleOf = [numSamples] (const juce::MidiMessageMetadata& event)
    {
        return juce::jlimit (0, numSamples - 1, event.samplePosition);
    };

    const auto apply = [&] (const juce::MidiMessageMetadata& event, int triggerOffset)
    {
        MidiInputMapping::applyEvent (event, triggerOffset, globalData, requestQueue, requestedPattern, outcome);
    };

    auto event = midi.cbegin();
    const auto events = midi.cend();
    bool triggersNext = false;

    for (int start = 0; start < numSamples;)
    {
        blockPoints.setUpTo (start);

        for (; event != events && sampleOf (*event) <= start; ++event)
            apply (*event, 0);

        // Track triggers of the next sample, taken into this span (see below).
        if (triggersNext)
        {
            for (; event != events && sampleOf (*event) == start + 1; ++event)
                apply (*event, 1);

            triggersNext = false;
        }

        // A new scale takes effect as the block begins, after the keys of its first sample.
        if (start == 0)
            globalData.scaleData.swapPendingTables();

        // The span reaches to the next point or key that changes something.
        int end = std::min (numSamples, blockPoints.nextChange());

        for (auto later = event; later != events && sampleOf (*later) < end; ++later)
        {
            if (MidiInputMapping::actionOf (*later, globalData) == Action::none)
                continue;

            const int at = sampleOf (*later);
            end = at;

            // A sample that holds only track triggers begins no span of its own: the span before
            // it ends one sample early and the next takes them one sample into it. A trigger
            // plays only in "Midi Trig" mode, where no lane moves on the clock, and so sounds
            // exactly at its sample, its note ending the note before it one sample earlier (at
            // a span's first sample it would have to wait a sample, as at a block's).
            bool onlyTriggers = true;

            for (auto same = later; same != events && sampleOf (*same) == at && onlyTriggers; ++same)
            {
                const auto action = MidiInputMapping::actionOf (*same, globalData);
                onlyTriggers = action == Action::none || action == Action::trigger;
            }

            if (onlyTriggers && at - 1 >= start)
            {
                end = at - 1;
                triggersNext = true;
            }

            break;
        }

        if (rolling && end > start)
            mainEngine->processSpan (engineOutput, position, start, end - start);

        start = end;
    }

    // Points at or past the block's end, and those that changed nothing.
    blockPoints.setAll();

    if (! rolling)
        mainEngine->processSpan (engineOutput, position, 0, numSamples);

    return outcome;
}

void PluginProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    // A bypassed block counts as a block: the host's changes still arrive with it, and the
    // interlock's outcome is written after them here as in a played block. Nothing plays, so
    // the points inside it act at once.
    blockPoints.setAll();
    interlock.blockBegins();
    hostValuesRefresh.blockProcessed();

    juce::ScopedNoDenormals noDenormals;
    buffer.clear();

    // A bypassed sequencer sends nothing, and ends what it had started so no note hangs.
    midi.clear();

    if (mainEngine != nullptr)
        mainEngine->endAllNotes (midi, buffer.getNumSamples());
}

void PluginProcessor::startTimerSafely (int timerId, int milliseconds) noexcept
{
    if (timerId < 0 || timerId >= (int) pendingTimerMs.size())
        return;

    if (juce::MessageManager::existsAndIsCurrentThread())
        startTimer (timerId, milliseconds);
    else
        pendingTimerMs[(size_t) timerId].store (std::max (milliseconds, 1), std::memory_order_release);
}

//==============================================================================
double PluginProcessor::getTailLengthSeconds() const { return 0.0; }
bool PluginProcessor::acceptsMidi() const { return true; }
bool PluginProcessor::producesMidi() const { return true; }
bool PluginProcessor::isMidiEffect() const { return true; }

juce::AudioProcessorEditor* PluginProcessor::createEditor()
{
    // The size stored last, by whichever instance stored it.
    followStoredWindowSize();
    return new PluginEditor (*this, mainTree, globalData, undoManager);
}

bool PluginProcessor::hasEditor() const { return true; }

void PluginProcessor::editorGone()
{
    paramGestures.endOpenGestures();
}

int PluginProcessor::getNumPrograms() { return 1; }
int PluginProcessor::getCurrentProgram() { return 0; }
void PluginProcessor::setCurrentProgram (int) {}

// A host-visible program needs a name: validators reject a nameless one.
const juce::String PluginProcessor::getProgramName (int) { return "Default"; }
void PluginProcessor::changeProgramName (int, const juce::String&) {}

bool PluginProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto in = layouts.getMainInputChannels();
    const auto out = layouts.getMainOutputChannels();
    return (in == 1 && out == 1) || (in == 2 && out == 2);
}

void PluginProcessor::setIComponentHandler (Steinberg::FUnknown* handler)
{
    hostValuesRefresh.setComponentHandler (handler);
}

void PluginProcessor::setIHostApplication (Steinberg::FUnknown* host)
{
    hostValuesRefresh.setHostApplication (host);
}

void PluginProcessor::editsBegin()
{
    hostValuesRefresh.editBegins ([this] { restartEchoes.expect(); });
}

//==============================================================================
void PluginProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    // The interlock hears its eight parameters itself (a loaded state's values start nothing).
    globalData.parameterChanged (parameterID, newValue);
}

void PluginProcessor::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    passToModel (tree, property);
    startTimerSafely (transactionTimer, 50);

    // Everything under "maintree" is saved, the snapshots too.
    if (! ZoBookkeeping::active())
        noteStateChange();
}

void PluginProcessor::noteStateChange()
{
    startTimerSafely (stateNoticeTimer, stateNoticeDelayMs);
}

void PluginProcessor::setPresetName (juce::String name)
{
    const bool renamed = getPresetName() != name;
    PluginSettingState::setPresetName (name);

    if (renamed && ! ZoBookkeeping::active())
        noteStateChange();
}

void PluginProcessor::passToModel (juce::ValueTree& tree, const juce::Identifier& property)
{
    // The snapshots are bookkeeping of the patterns that are not in "maintree": their stores,
    // clears and copies never reach the model's current pattern.
    const bool inSnapshots = tree.hasType (ZoStateKeys::snapMainType) || tree.getParent().hasType (ZoStateKeys::snapMainType);

    if (inSnapshots)
        return;

    const auto name = property.toString();
    float value = 0.0f;

    if (const auto* stored = tree.getPropertyPointer (property))
        value = (float) stored->toString().getDoubleValue();
    else if (const auto fallback = ZoStateKeys::keyDefault (name))
        value = (float) *fallback;      // a removed key reads as its default, not as 0

    // A lane edit belongs to the pattern whose lanes "maintree" shows. Between a pattern
    // choice and its switch (the model's 10 ms pattern timer) that is still the pattern
    // being left: the switch stores the edit with it, where the recall would overwrite it
    // in the chosen one.
    globalData.parameterChanged (name, value, patternInMainTree);
}

void PluginProcessor::createMissingKeys (const std::vector<juce::NamedValueSet::NamedValue>& keys)
{
    // While nothing is added, keys asked for in the order they are stored are found at once.
    // From the first key added on, the names the tree holds are looked up in a set, by the
    // address of their pooled text (as identifiers compare): searching the property list for
    // each key would cost as much as adding it.
    ZoTreeReader stored (mainTree);
    std::unordered_set<const void*> held;
    bool created = false;

    for (const auto& key : keys)
    {
        const void* name = key.name.getCharPointer().getAddress();

        if (! created)
        {
            if (stored.find (key.name) != nullptr)
                continue;

            held.reserve ((size_t) mainTree.getNumProperties() + keys.size());

            for (int i = 0; i < mainTree.getNumProperties(); ++i)
                held.insert (mainTree.getPropertyName (i).getCharPointer().getAddress());
        }

        if (! held.insert (name).second)
            continue;

        mainTree.setPropertyExcludingListener (this, key.name, key.value, nullptr);
        created = true;

        // Until a key is made the model holds its default for it: a key removed is passed on
        // as its default, and one never made still has the model's initial value, which is
        // that default.
        const auto fallback = ZoStateKeys::keyDefault (key.name.toString());

        if (! (fallback.has_value() && (double) key.value == *fallback))
            passToModel (mainTree, key.name);
    }

    if (created)
        startTimerSafely (transactionTimer, 50);
}

void PluginProcessor::valueChanged (juce::Value&)
{
    // The pattern switch: store the lanes of the pattern "maintree" holds (however many
    // switches were asked for since), then recall the new current pattern.
    const int current = juce::jlimit (0, 11, globalData.currentPattern.load());

    // A write of "Y_a" that leaves the pattern as it was switches nothing: the pattern
    // selectors create the key as 0 when an editor first opens on a new instance, and a store
    // and recall of the same pattern would only rewrite "maintree" with its own lanes.
    if (current == patternInMainTree)
        return;

    {
        // The lanes move between the trees; what is saved changed with "Y_a" already.
        const ZoBookkeeping switching;

        if (auto left = snapshotOf (patternInMainTree); left.isValid())
            for (int laneType = 0; laneType < ZoStateKeys::numLaneTypes; ++laneType)
                updateSnapVt (left, patternInMainTree, laneType);

        // The recalled lanes belong to the new pattern from their first key on.
        patternInMainTree = current;

        if (auto recalled = snapshotOf (current); recalled.isValid())
            for (int laneType = 0; laneType < ZoStateKeys::numLaneTypes; ++laneType)
                recallSnapState (recalled, laneType);
    }

    // Edits from here on belong to the new pattern: they start an undo step of their own.
    beginUndoStep();
}

void PluginProcessor::timerCallback (int timerId)
{
    if (timerId == timerStartPoll)
    {
        for (size_t id = 0; id < pendingTimerMs.size(); ++id)
            if (const int ms = pendingTimerMs[id].exchange (0, std::memory_order_acq_rel); ms > 0)
                startTimer ((int) id, ms);

        hostValuesRefresh.poll();
        return;
    }

    stopTimer (timerId);

    switch (timerId)
    {
        case requestTimer:         drainRequests(); break;
        case mainTreeTimer:        postToEditor (mainTreeLoadedCommand); break;
        case scaleTreeTimer:       postToEditor (scaleTreeLoadedCommand); break;
        case interlockGuardTimer:  interlock.guardDrops(); break;
        case interlockWriteTimer:
            if (interlock.tick())
                startTimer (interlockWriteTimer, MuteSoloInterlock::tickMs);
            break;

        case undoPollPostTimer:    postToEditor (undoPollCommand); break;
        case patternRequestTimer:  writeMidiRequest ("Y_a", requestedPattern.load()); break;

        case transactionTimer:
            // A gesture of the user still held closes its step as it ends, however long it
            // paused.
            if (undoManager.isPerformingUndoRedo())
                startTimer (transactionTimer, 30);
            else if (! undoManager.gestureHeld())
                beginUndoStep();
            break;

        case stateNoticeTimer:
            updateHostDisplay (juce::AudioProcessorListener::ChangeDetails().withNonParameterStateChanged (true));
            break;

        default:
            break;
    }
}

void PluginProcessor::writeMidiRequest (const juce::Identifier& key, int value)
{
    // What the MIDI keys choose is played, not edited: the saved state follows it, but the
    // host is not told that its project changed.
    const ZoBookkeeping performance;
    mainTree.setProperty (key, value, nullptr);
}

void PluginProcessor::drainRequests()
{
    MidiRequest request;

    while (requestQueue.pop (request))
    {
        if (request.kind == MidiRequest::transposition)
        {
            writeMidiRequest ("A_i", juce::jlimit (0, 24, (int) request.value));
        }
        else if (request.kind == MidiRequest::pattern)
        {
            const auto pattern = (float) (request.value - globalData.patternKeyBase);
            const auto stored = (float) mainTree.getProperty ("Y_a").toString().getDoubleValue();

            if (! ZoCompat::approximatelyEqual (stored, pattern))
                writeMidiRequest ("Y_a", (int) pattern);
        }
    }
}

void PluginProcessor::postToEditor (int commandId)
{
    // getActiveEditor takes the processor's editor lock; the post happens after it is released.
    if (auto* editor = getActiveEditor())
        editor->postCommandMessage (commandId);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new PluginProcessor();
}
