#pragma once

#include "engine/ZoDataModelBase.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

// One complete, immutable set of the tables the sequence is quantised with. A new set is
// built on the message thread after every change of the scale switches and published whole;
// the audio thread takes it at the start of a block.
struct ScaleTables
{
    // List r: the switched-on semitones moved up by root r (modulo 12), ascending. Never empty.
    std::array<std::vector<int>, 12> degreeLists;

    // The quantise map without its entries equal to 12 and with runs of equal entries collapsed;
    // the keys of the "Scale Dependent" MIDI transposition are counted through it.
    std::vector<int> pitchClassList;

    std::uint64_t generation = 0;
};

// The scale model. Twelve switches in "scaletree" (semitones 0 to 11 above the root) say which
// degrees belong to the scale. 30 ms after the last switch change the tables are rebuilt on
// the message thread and published; the audio thread swaps them in at its next block, so it
// never waits, locks or allocates for a rebuild.
class ScaleData : public ZoDataModelBase,
                  public juce::MultiTimer
{
public:
    ScaleData();
    ~ScaleData() override;

    // Hears every property change of "maintree" and the trees below it. A key whose third
    // character is "e" or "f" (the twelve switches and the root shift) restarts the 30 ms wait.
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override;

    // Timer 0: the debounced rebuild.
    void timerCallback (int id) override;

    // Rebuilds the quantise map, the scale's classes and a new table set from the switches of
    // `scaleTree`, and publishes the set for the audio thread. Message thread.
    void updateType1ScaleList();

    // Audio thread, at the start of a block: takes a newly published table set, if there is
    // one, and raises the scale-changed flag. Returns true when it took one.
    bool swapPendingTables() noexcept;

    // True while a published set waits for the audio thread.
    bool isPending() const noexcept { return pendingTables.load (std::memory_order_acquire) != nullptr; }

    // The set the audio thread plays from. Read it on the audio thread, or on the message
    // thread (sets are only ever freed there).
    const ScaleTables& audioTables() const noexcept { return *frontTables.load (std::memory_order_acquire); }

    // The newest set, held by the caller for as long as it needs it. Message thread.
    std::shared_ptr<const ScaleTables> getTables() const;

    // Degree lists of the newest set. Message thread.
    const std::array<std::vector<int>, 12>& frontDegreeLists() const;

    // Name and octave of the note that a pitch-lane value 0 to 1 selects, four octaves of the
    // scale's degrees spread over the range ("B1", "C#2", "C-1").
    juce::String getScaledPitch (double value) const;

    // The note `steps` scale degrees above (below, when negative) `note`. A note outside the
    // scale starts from the first degree of its octave. The result is not limited.
    int getNoteWithOfst (int note, int steps) const;

    // The rounded number of scale degrees that a - b semitones span, signed.
    int getOfst (int a, int b) const;

    // The tree the switches are read from ("scaletree"). Message thread.
    juce::ValueTree scaleTree;

    std::atomic<int> root { 0 };               // 0 to 11, 0 = C
    std::atomic<bool> rootShift { false };
    std::atomic<bool> scaleChanged { false };  // raised on every change; the editor clears it

    // For each semitone 0 to 11, the semitone the quantiser moves it to (below 0 or from 12 up
    // when the nearest degree lies across the octave). Message thread.
    std::array<int, 12> snapTable { { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 } };

    // The switched-on semitones, ascending (all twelve when none is on). Message thread.
    std::vector<int> scaleClasses;

    const std::vector<juce::String> noteNames { "C", "C#", "D", "D#", "E", "F",
                                                "F#", "G", "G#", "A", "A#", "B" };

    static constexpr int rebuildTimer = 0;
    static constexpr int rebuildDelayMs = 30;

private:
    void publish (std::shared_ptr<const ScaleTables> tables);

    // Every set the audio thread may still reach; touched under modelLock only.
    std::vector<std::shared_ptr<const ScaleTables>> liveSets;
    std::shared_ptr<const ScaleTables> newestSet;
    std::uint64_t lastGeneration = 0;

    std::atomic<const ScaleTables*> pendingTables { nullptr };
    std::atomic<const ScaleTables*> frontTables { nullptr };

    JUCE_DECLARE_NON_COPYABLE (ScaleData)
};
