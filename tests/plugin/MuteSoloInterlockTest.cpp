#include "plugin/InterlockedTracks.h"
#include "plugin/MuteSoloInterlock.h"
#include "plugin/PluginProcessor.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace
{
    // Mutes A to D, then solos A to D.
    const char* const ids[] = { "A_l", "A_m", "A_n", "A_o", "A_p", "A_q", "A_r", "A_s" };
    constexpr int muteA = 0, soloA = 4;

    // Set on the thread of a block while it runs.
    thread_local bool inBlock = false;

    // The eight parameters with the interlock over them, as the processor has them: every
    // change reaches the model, and the interlock hears every value set. The test is the
    // message thread: it calls the ticks itself; each block runs on a thread of its own.
    struct Rig
    {
        enum class Writer { none, block, ticks };

        struct Forward : juce::AudioProcessorParameter::Listener
        {
            Forward (Rig& r, int s) : rig (r), slot (s) {}
            void parameterValueChanged (int, float value) override { rig.changed (slot, value); }
            void parameterGestureChanged (int, bool) override {}
            Rig& rig;
            const int slot;
        };

        Rig()
        {
            for (int slot = 0; slot < 8; ++slot)
                parameters[(size_t) slot]->addListener (forwards.emplace_back (std::make_unique<Forward> (*this, slot)).get());
        }

        ~Rig()
        {
            for (int slot = 0; slot < 8; ++slot)
                parameters[(size_t) slot]->removeListener (forwards[(size_t) slot].get());
        }

        void changed (int slot, float value)
        {
            model[(size_t) slot] = (int) value;

            if (! settingFromElsewhere)
            {
                writers[(size_t) slot] = inBlock ? Writer::block : Writer::ticks;
                ++writes[(size_t) slot];

                if (onWrite)
                    onWrite (slot);
            }
        }

        // A change from the host or the editor, as a run's trigger or over its outcome.
        void set (int slot, int value)
        {
            settingFromElsewhere = true;
            parameters[(size_t) slot]->setValueNotifyingHost ((float) value);
            settingFromElsewhere = false;
        }

        // A host's value for a block as the VST3 client hands it over: set when it differs from
        // what the parameter holds, otherwise passed to the parameter's listeners alone.
        void hostSends (int slot, int value)
        {
            auto& parameter = *parameters[(size_t) slot];
            settingFromElsewhere = true;

            if ((int) parameter.get() == value)
                parameter.sendValueChangedMessageToListeners ((float) value);
            else
                parameter.setValueNotifyingHost ((float) value);

            settingFromElsewhere = false;
        }

        // A control of the editor: the value set inside a change gesture.
        void gesture (int slot, int value)
        {
            parameters[(size_t) slot]->beginChangeGesture();
            set (slot, value);
            parameters[(size_t) slot]->endChangeGesture();
        }

        // A change that runs the interlock, as once its guard is down.
        void run (int slot, int value)
        {
            interlock.guardDrops();
            const int before = runs;
            set (slot, value);
            ASSERT_EQ (runs, before + 1);
        }

        // One block on a thread of its own, the host's changes for it applied first, as the
        // VST3 client applies them.
        void block (std::function<void()> hostChanges = {})
        {
            std::thread ([this, &hostChanges]
            {
                inBlock = true;

                if (hostChanges)
                    hostChanges();

                interlock.blockBegins();
            }).join();
        }

        std::vector<int> values() const
        {
            std::vector<int> out;

            for (const auto& parameter : parameters)
                out.push_back ((int) parameter->get());

            return out;
        }

        std::vector<Writer> writersOf (const std::vector<int>& before) const
        {
            std::vector<Writer> out;

            for (size_t slot = 0; slot < 8; ++slot)
                if (values()[slot] != before[slot])
                    out.push_back (writers[slot]);

            return out;
        }

        static std::unique_ptr<juce::AudioParameterFloat> parameter (const char* id)
        {
            return std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { id, 1 }, id, juce::NormalisableRange<float> (0.0f, 1.0f, 1.0f), 0.0f);
        }

        std::array<std::unique_ptr<juce::AudioParameterFloat>, 8> parameters { parameter (ids[0]), parameter (ids[1]), parameter (ids[2]), parameter (ids[3]),
                                                                               parameter (ids[4]), parameter (ids[5]), parameter (ids[6]), parameter (ids[7]) };
        std::vector<std::unique_ptr<Forward>> forwards;
        std::array<int, 8> model {};
        std::array<Writer, 8> writers {};
        std::array<int, 8> writes {};          // the writes of outcomes, per slot
        std::function<void (int slot)> onWrite, onHandOver;
        bool settingFromElsewhere = false;
        int runs = 0;                          // the interlock's runs that have ended

        // The owner's notices that an outcome was written: the eight values then, and who wrote.
        using Notice = std::pair<std::vector<int>, Writer>;
        std::vector<Notice> notices;

        // The owner's flag: up for the first seconds after construction, until a load.
        std::atomic<bool> outsideGuard { false }, loading { false };
        juce::CriticalSection blockLock;

        MuteSoloInterlock interlock {
            { parameters[0].get(), parameters[1].get(), parameters[2].get(), parameters[3].get(),
              parameters[4].get(), parameters[5].get(), parameters[6].get(), parameters[7].get() },
            outsideGuard,
            loading,
            blockLock,
            [this] (const juce::String& id, float value)
            {
                for (int slot = 0; slot < 8; ++slot)
                {
                    if (id == ids[slot])
                    {
                        model[(size_t) slot] = (int) value;

                        if (onHandOver)
                            onHandOver (slot);
                    }
                }
            },
            [this] { ++runs; },
            [this] { notices.emplace_back (values(), inBlock ? Writer::block : Writer::ticks); }
        };
    };

    void PrintTo (Rig::Writer writer, std::ostream* os)
    {
        const char* const names[] = { "none", "a block", "the ticks" };
        *os << names[(int) writer];
    }

    //                                               mutes A-D    solos A-D
    const std::vector<int> soloBOn                { 1, 0, 1, 1,   0, 1, 0, 0 };
    const std::vector<int> soloBAlone             { 0, 0, 0, 0,   0, 1, 0, 0 };
}

// Who writes the outcome of solo B: while blocks run, the next block (after the host's changes
// that come with it); the message thread only on its second tick in a row with no block since
// the run. The writer tells the owner once it has written the outcome. r: the run, b: a block,
// t: a tick, R: a second run (solo B off, then on again).
TEST (MuteSoloInterlock, WhoWritesTheOutcome)
{
    using Writer = Rig::Writer;
    struct Case { const char* script; Writer writer; };
    const Case cases[] = {
        { "r b",         Writer::block },
        { "r t",         Writer::none },
        { "r t t",       Writer::ticks },
        { "r t b",       Writer::block },
        { "r t b t",     Writer::block },
        { "b r t",       Writer::none },    // a block before the run does not count
        { "b r t t",     Writer::ticks },
        { "r t t b",     Writer::ticks },   // nothing left for the block
        { "r b R t",     Writer::none },    // a newer run after blocks: its own row of ticks
        { "r b R t t",   Writer::ticks },
        { "r t b R t",   Writer::none },    // the block between the ticks broke the row
        { "r t b R t t", Writer::ticks },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.script);
        Rig rig;

        for (const char step : std::string (c.script))
        {
            switch (step)
            {
                case 'r': rig.run (soloA + 1, 1); break;
                case 'R':
                    rig.run (soloA + 1, 0);
                    rig.block();
                    rig.run (soloA + 1, 1);
                    rig.notices.clear();     // those of the last run count below
                    break;

                case 'b': rig.block(); break;
                case 't': rig.interlock.tick(); break;
                default: break;
            }
        }

        // The model has the outcome at once, whoever writes it.
        EXPECT_EQ (std::vector<int> (rig.model.begin(), rig.model.end()), soloBOn);
        EXPECT_EQ (rig.values(), c.writer == Writer::none ? soloBAlone : soloBOn);
        EXPECT_EQ (rig.writersOf (soloBAlone), std::vector<Writer> (c.writer == Writer::none ? 0 : 3, c.writer));
        EXPECT_EQ (rig.interlock.hasOutcomeWaiting(), c.writer == Writer::none);

        // The owner hears once that the outcome is written, from its writer, once the
        // parameters hold all of it (a host may read them then).
        EXPECT_EQ (rig.notices, std::vector<Rig::Notice> (c.writer == Writer::none ? 0 : 1, { soloBOn, c.writer }));

        // Once the outcome is written, the ticks stop.
        if (c.writer != Writer::none)
            EXPECT_FALSE (rig.interlock.tick());
    }
}

// A change of a mute or solo from elsewhere always stands against an outcome decided before
// it: made before the slot is written, it takes the slot out of the outcome; made while the
// run is deciding (here from the model's hand-over, as another thread could at that moment),
// the run does not offer that slot.
TEST (MuteSoloInterlock, ChangesFromElsewhereStand)
{
    {
        SCOPED_TRACE ("before the write");
        Rig rig;
        rig.run (soloA + 1, 1);
        rig.set (soloA + 2, 1);         // the host's solo C, which the next block applies first
        rig.block();
        EXPECT_EQ (rig.values(), (std::vector<int> { 1, 0, 1, 1,   0, 1, 1, 0 }));
        EXPECT_EQ (rig.model[soloA + 2], 1);
    }

    {
        SCOPED_TRACE ("during the run");
        Rig rig;

        // The first value handed over is mute A's: solo D's change lands before the run gets
        // to that slot.
        rig.onHandOver = [&] (int slot) { if (slot == muteA) rig.set (soloA + 3, 1); };
        rig.run (soloA + 1, 1);
        rig.onHandOver = nullptr;
        rig.block();

        EXPECT_EQ (rig.values(), (std::vector<int> { 1, 0, 1, 1,   0, 1, 0, 1 }));
        EXPECT_EQ (rig.model[soloA + 3], 1);
    }
}

// A block that begins while the message thread writes: the block writes what the message
// thread has not claimed yet, every slot of the outcome is written once, and each writer tells
// the owner once it has written its part.
TEST (MuteSoloInterlock, BothWritersMeet)
{
    Rig rig;
    rig.run (soloA + 1, 1);
    rig.onWrite = [&] (int slot) { if (! inBlock && slot == muteA) rig.block(); };
    rig.interlock.tick();
    EXPECT_FALSE (rig.interlock.tick());

    using Writer = Rig::Writer;
    EXPECT_EQ (rig.values(), soloBOn);
    EXPECT_EQ (rig.writes, (std::array<int, 8> { 1, 1, 1, 1,   1, 0, 1, 1 }));
    EXPECT_EQ (rig.writers[muteA], Writer::ticks);      // track A first, solo then mute
    EXPECT_EQ (rig.writers[muteA + 2], Writer::block);
    EXPECT_EQ (rig.writers[muteA + 3], Writer::block);

    // Each writer tells the owner of its part once it has written it; the block, begun inside
    // the message thread's write of mute A, writes the rest first.
    EXPECT_EQ (rig.notices, (std::vector<Rig::Notice> { { soloBOn, Writer::block }, { soloBOn, Writer::ticks } }));
}

// A state load drops the outcome still waiting; the model goes back to the parameters, and
// neither a block nor the ticks write anything afterwards.
TEST (MuteSoloInterlock, ALoadDropsTheOutcomeWaiting)
{
    Rig rig;
    rig.run (soloA + 1, 1);
    rig.interlock.discardOutcome();
    EXPECT_EQ (std::vector<int> (rig.model.begin(), rig.model.end()), soloBAlone);

    rig.block();
    EXPECT_FALSE (rig.interlock.tick());
    EXPECT_EQ (rig.values(), soloBAlone);
    EXPECT_FALSE (rig.interlock.hasOutcomeWaiting());
}

// Changes within a run's guard (here each in a block of its own, as host automation sends
// them, or as a step of the editor on the message thread between blocks): every change is
// interlocked, the last one kept running once the guard drops; a change made while the outside
// guard is up starts no run, is not kept, and drops the change kept before it; a step starts
// no run, is not kept, and drops the change kept of one of its slots only. During the guard of
// the first seconds nothing is interlocked. Each case starts from solo B on (mutes 1 0 1 1,
// solos 0 1 0 0) unless it starts at construction.
TEST (MuteSoloInterlock, ChangesWithinAGuard)
{
    enum class Mode { plain, outsideGuard, step };
    struct Change { int slot; int value; Mode mode; };
    struct Case { const char* name; bool atStartUp; std::vector<Change> changes; std::vector<int> after; int runs; };
    constexpr auto plain = Mode::plain, guarded = Mode::outsideGuard, step = Mode::step;

    //                                                                                                       mutes A-D     solos A-D
    const Case cases[] = {
        { "solo moved from B to C",               false, { { soloA + 1, 0, plain }, { soloA + 2, 1, plain } },  { 1, 1, 0, 1,   0, 0, 1, 0 }, 2 },
        { "only the last change runs",            false, { { soloA + 2, 1, plain }, { muteA + 1, 1, plain } },  { 1, 1, 1, 1,   0, 0, 0, 0 }, 2 },
        { "the outside guard up",                 false, { { soloA + 1, 0, guarded }, { soloA + 2, 1, guarded } },{ 1, 0, 1, 1,   0, 0, 1, 0 }, 1 },
        { "the outside guard drops the kept",     false, { { soloA + 3, 1, plain }, { soloA + 2, 1, guarded } }, { 1, 0, 1, 1,   0, 1, 1, 1 }, 1 },
        { "steps",                                false, { { soloA + 1, 0, step }, { soloA + 2, 1, step } },    { 1, 0, 1, 1,   0, 0, 1, 0 }, 1 },
        { "a step drops the kept of its slot",    false, { { soloA + 3, 1, plain }, { soloA + 3, 0, step } },   { 1, 0, 1, 1,   0, 1, 0, 0 }, 1 },
        { "a step leaves the kept of another",    false, { { soloA + 3, 1, plain }, { soloA + 2, 1, step } },   { 1, 1, 1, 0,   0, 0, 0, 1 }, 2 },
        { "a kept change after a step",           false, { { soloA + 2, 1, step }, { muteA + 3, 0, plain } },   { 1, 0, 1, 0,   0, 0, 0, 0 }, 2 },
        { "the first seconds",                    true,  { { soloA + 1, 1, guarded }, { soloA + 2, 1, guarded } },{ 0, 0, 0, 0,   0, 1, 1, 0 }, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Rig rig;

        if (c.atStartUp)
        {
            rig.outsideGuard = true;
        }
        else
        {
            rig.run (soloA + 1, 1);
            rig.block();
        }

        for (const auto& change : c.changes)
        {
            if (change.mode == Mode::step)
            {
                // Written as it is: the step's values were at odds as they were recorded.
                MuteSoloInterlock::Step values;
                values[(size_t) change.slot] = change.value == 1;
                rig.interlock.writeStep (values, false, [&] (const MuteSoloInterlock::Step&) { rig.set (change.slot, change.value); });
                continue;
            }

            rig.block ([&]
            {
                rig.outsideGuard = change.mode == Mode::outsideGuard || c.atStartUp;
                rig.set (change.slot, change.value);
                rig.outsideGuard = false;
            });
        }

        // The guard drops (twice: a second drop finds nothing kept), then the outcome is
        // written by the next block.
        rig.outsideGuard = c.atStartUp;
        rig.interlock.guardDrops();
        EXPECT_FALSE (rig.outsideGuard.load());
        rig.interlock.guardDrops();
        rig.block();

        EXPECT_EQ (rig.values(), c.after);
        EXPECT_EQ (std::vector<int> (rig.model.begin(), rig.model.end()), c.after);
        EXPECT_EQ (rig.runs, c.runs);
        EXPECT_FALSE (rig.interlock.hasOutcomeWaiting());

        // The guard is down: the next change runs at once.
        rig.set (muteA + 2, 1 - rig.values()[muteA + 2]);
        EXPECT_EQ (rig.runs, c.runs + 1);
    }
}

// A change kept for the guard's end answers the tracks as they are when it runs. Automation
// that moves the solo from one track to another sends both changes in one block: the first
// runs, the second is kept; a solo switched off that finds another track soloed leaves that
// solo as it is. The host's solo A switched on and off again within one guard keeps "solo A
// off"; a step of the editor meanwhile (the Redo of a click on solo B, or the Undo of one that
// switched solo B off: both bring the mutes A, C and D and solo B on) stands, and the kept
// change leaves B soloed. Each ends interlocked, in either order of the changes.
TEST (MuteSoloInterlock, AKeptChangeAnswersTheTracksAsTheyAre)
{
    using Values = std::vector<std::pair<int, int>>;

    // One block that brings the host's changes, or a step of the editor.
    struct Event { Values hostChanges; Values step; };
    struct Case { const char* name; int soloedAtStart; std::vector<Event> events; std::vector<int> after; };

    const Values soloBClicked { { muteA, 1 }, { muteA + 2, 1 }, { muteA + 3, 1 }, { soloA + 1, 1 } };

    //                                              mutes A-D     solos A-D
    const std::vector<int> soloCOn                { 1, 1, 0, 1,   0, 0, 1, 0 };

    const Case cases[] = {
        { "automation moves the solo from C to B",          2, { { { { soloA + 1, 1 }, { soloA + 2, 0 } }, {} } }, soloBOn },
        { "from C to B, solo C off first",                  2, { { { { soloA + 2, 0 }, { soloA + 1, 1 } }, {} } }, soloBOn },
        { "from B to C",                                    1, { { { { soloA + 1, 0 }, { soloA + 2, 1 } }, {} } }, soloCOn },
        { "from B to C, solo C on first",                   1, { { { { soloA + 2, 1 }, { soloA + 1, 0 } }, {} } }, soloCOn },
        { "solo A on and off, then a step to solo B",       -1, { { { { soloA, 1 } }, {} }, { { { soloA, 0 } }, {} }, { {}, soloBClicked } }, soloBOn },
        { "solo A on and off, a step to solo B between",    -1, { { { { soloA, 1 } }, {} }, { {}, soloBClicked }, { { { soloA, 0 } }, {} } }, soloBOn },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Rig rig;

        if (c.soloedAtStart >= 0)
        {
            rig.run (soloA + c.soloedAtStart, 1);
            rig.block();
            rig.interlock.guardDrops();
        }

        for (const auto& event : c.events)
        {
            if (! event.step.empty())
            {
                MuteSoloInterlock::Step step;

                for (const auto& [slot, value] : event.step)
                    step[(size_t) slot] = value == 1;

                rig.interlock.writeStep (step, true, [&] (const MuteSoloInterlock::Step& writes)
                {
                    for (int slot = 0; slot < 8; ++slot)
                        if (writes[(size_t) slot].has_value())
                            rig.set (slot, *writes[(size_t) slot] ? 1 : 0);
                });
                continue;
            }

            rig.block ([&] { for (const auto& [slot, value] : event.hostChanges) rig.set (slot, value); });
        }

        // The guard drops and the kept change runs; the next block writes its outcome.
        for (int drop = 0; drop < 2; ++drop)
        {
            rig.interlock.guardDrops();
            rig.block();
        }

        EXPECT_EQ (rig.values(), c.after);
        EXPECT_EQ (std::vector<int> (rig.model.begin(), rig.model.end()), c.after);
        EXPECT_TRUE (interlocked (rig.values()));
        EXPECT_FALSE (rig.interlock.hasOutcomeWaiting());
    }
}

// A host's values for one block all stand for that block, in whatever order the client hands
// them over, whether or not they change the parameter: solo A switched off with the block
// unmutes C and D, and B's mute, sent as the parameter holds it (as automation sends every
// value with every block), keeps B muted, whether it came after solo A's run, before it, or
// before a change kept that the message thread runs while the block's values come in. Each
// case starts from solo A on, written.
TEST (MuteSoloInterlock, AHostsValuesForABlockAllStand)
{
    struct Case { const char* name; bool keptSoloAOff; std::vector<std::pair<int, int>> values; };
    const Case cases[] = {
        { "solo A off, then mute B as it is",                       false, { { soloA, 0 }, { muteA + 1, 1 } } },
        { "mute B as it is, then solo A off",                       false, { { muteA + 1, 1 }, { soloA, 0 } } },
        { "mute B as it is, then a kept solo A off runs meanwhile", true,  { { muteA + 1, 1 } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Rig rig;
        rig.run (soloA, 1);
        rig.block();

        // Within solo A's guard, the change is kept; otherwise the guard is down.
        if (c.keptSoloAOff)
            rig.set (soloA, 0);
        else
            rig.interlock.guardDrops();

        rig.block ([&]
        {
            for (const auto& [slot, value] : c.values)
                rig.hostSends (slot, value);

            // The message thread's guard drop, on a thread of its own.
            if (c.keptSoloAOff)
                std::thread ([&] { rig.interlock.guardDrops(); }).join();
        });

        //                                                 mutes A-D     solos A-D
        const std::vector<int> lanes                     { 0, 1, 0, 0,   0, 0, 0, 0 };
        EXPECT_EQ (rig.values(), lanes);
        EXPECT_EQ (std::vector<int> (rig.model.begin(), rig.model.end()), lanes);
        EXPECT_EQ (rig.runs, 2);
        EXPECT_FALSE (rig.interlock.hasOutcomeWaiting());
    }
}

// A host that recorded a step of the editor with its answer (a click on C's letter while A is
// soloed: mute C off, and the interlock's answer solo A off) plays both back, in either order,
// in one block. The replayed answer is no new change: nothing more runs, B and D stay muted as
// in the pass. An answer that a host's value took back (solo A's lane still on in the block of
// mute C's change, B's and D's mute lanes not automated) is forgotten: the lane's later "solo A
// off" is a change of its own and unmutes B and D, whether it comes with the next block or
// seconds later; likewise a mute's answer taken back, whose later replay runs and changes
// nothing. A change to the answer's value made in a gesture of the editor, or after a step, is
// the user's, and runs ("solo A off" unmutes the others). Each case starts from solo A on,
// written, its guard down.
TEST (MuteSoloInterlock, AReplayedAnswerIsNoNewChange)
{
    using Values = std::vector<std::pair<int, int>>;
    enum class Then { nothing, gesture, step, hostStopped };
    struct Case { const char* name; std::vector<Values> blocks; Then then; std::vector<int> after; int runs; };

    //                                                                                                             mutes A-D     solos A-D
    const Case cases[] = {
        { "one block, mute C first",        { { { muteA + 2, 0 }, { soloA, 0 } } },                      Then::nothing, { 0, 1, 0, 1,   0, 0, 0, 0 }, 1 },
        { "one block, solo A first",        { { { soloA, 0 }, { muteA + 2, 0 } } },                      Then::nothing, { 0, 0, 0, 0,   0, 0, 0, 0 }, 1 },
        { "taken back, solo A off a block later", { { { muteA + 2, 0 }, { soloA, 1 } }, { { soloA, 0 } } },  Then::nothing, { 0, 0, 0, 0,   0, 0, 0, 0 }, 2 },
        { "taken back, solo A off blocks later",  { { { muteA + 2, 0 }, { soloA, 1 } }, { { soloA, 1 } }, { { soloA, 1 } },
                                                    { { soloA, 0 } } },                                     Then::nothing, { 0, 0, 0, 0,   0, 0, 0, 0 }, 2 },
        { "taken back, mute C off a block later", { { { soloA, 0 }, { muteA + 1, 1 }, { muteA + 2, 1 }, { muteA + 3, 1 } },
                                                    { { muteA + 1, 1 }, { muteA + 2, 0 }, { muteA + 3, 1 } } }, Then::nothing, { 0, 1, 0, 1,   0, 0, 0, 0 }, 2 },
        { "taken back, then the host's view, stopped", { { { muteA + 2, 0 }, { soloA, 1 } } },        Then::hostStopped, { 0, 0, 0, 0,   0, 0, 0, 0 }, 2 },
        { "the editor's gesture",           { { { muteA + 2, 0 }, { soloA, 1 } } },                      Then::gesture, { 0, 0, 0, 0,   0, 0, 0, 0 }, 2 },
        { "the host after a step",          { { { muteA + 2, 0 }, { soloA, 1 } } },                      Then::step,    { 0, 0, 0, 0,   0, 0, 0, 0 }, 2 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Rig rig;
        rig.run (soloA, 1);
        rig.block();
        rig.interlock.guardDrops();
        rig.runs = 0;

        for (const auto& values : c.blocks)
        {
            rig.block ([&] { for (const auto& [slot, value] : values) rig.hostSends (slot, value); });
            rig.interlock.guardDrops();
        }

        if (c.then == Then::gesture)
        {
            rig.gesture (soloA, 0);
        }
        else if (c.then == Then::step)
        {
            // A step that writes nothing (mute D as it is).
            MuteSoloInterlock::Step step;
            step[muteA + 3] = true;
            rig.interlock.writeStep (step, false, [] (const MuteSoloInterlock::Step&) {});
            rig.block ([&] { rig.hostSends (soloA, 0); });
        }
        else if (c.then == Then::hostStopped)
        {
            // No block comes: the message thread's second quiet tick writes the outcome.
            rig.set (soloA, 0);

            for (int tick = 0; tick < 2; ++tick)
                rig.interlock.tick();
        }

        for (int drop = 0; drop < 2; ++drop)
        {
            rig.interlock.guardDrops();
            rig.block();
        }

        EXPECT_EQ (rig.values(), c.after);
        EXPECT_EQ (std::vector<int> (rig.model.begin(), rig.model.end()), c.after);
        EXPECT_EQ (rig.runs, c.runs);
    }
}

// What the outcome still waiting holds, slot by slot, and how a change from elsewhere takes a
// slot out of it.
TEST (MuteSoloInterlock, WaitingOutcome)
{
    Rig rig;
    const auto waiting = [&]
    {
        std::vector<int> out;

        for (int slot = 0; slot < 8; ++slot)
            out.push_back (rig.interlock.waitingOutcome (slot).has_value() ? (int) *rig.interlock.waitingOutcome (slot) : -1);

        return out;
    };

    EXPECT_EQ (waiting(), std::vector<int> (8, -1));
    rig.run (soloA + 1, 1);
    //                                      mutes A-D     solos A-D (-1: nothing waits)
    EXPECT_EQ (waiting(), (std::vector<int> { 1, 0, 1, 1,   0, -1, 0, 0 }));

    // Changes that start no run take their slots out too.
    rig.outsideGuard = true;
    rig.set (muteA + 2, 0);
    rig.outsideGuard = false;

    rig.set (soloA + 3, 1);
    EXPECT_EQ (waiting(), (std::vector<int> { 1, 0, -1, 1,   0, -1, 0, -1 }));
    EXPECT_FALSE (rig.interlock.waitingOutcome (-1).has_value());
    EXPECT_FALSE (rig.interlock.waitingOutcome (8).has_value());

    rig.block();
    EXPECT_EQ (waiting(), std::vector<int> (8, -1));
}

// Two runs never offer at once. A guard drop or a state load that comes while a run is under
// way (here from the model's hand-over of the run's first value, as a timer started before a
// load could fire at that moment on another thread) leaves the guard up, so a change then is
// kept, not run beside it; it runs once the run's own guard drops. A load during the run also
// stops it offering the rest of its outcome.
TEST (MuteSoloInterlock, RunsNeverOverlap)
{
    for (const bool load : { false, true })
    {
        SCOPED_TRACE (load ? "a load during the run" : "a guard drop during the run");
        Rig rig;
        int runsDuringTheRun = -1;
        bool waitingAfterLoad = true;

        bool handedOver = false;

        rig.onHandOver = [&] (int)
        {
            if (std::exchange (handedOver, true))
                return;

            if (load)
            {
                rig.interlock.discardOutcome();
                waitingAfterLoad = rig.interlock.hasOutcomeWaiting();
            }
            else
            {
                rig.interlock.guardDrops();
            }

            rig.set (soloA + 3, 1);
            runsDuringTheRun = rig.runs;
        };

        rig.run (soloA + 1, 1);
        rig.onHandOver = nullptr;
        EXPECT_EQ (runsDuringTheRun, 0);
        EXPECT_EQ (rig.runs, 1);

        if (load)
        {
            // Nothing of solo B's outcome waits or reached the model past the load.
            EXPECT_FALSE (waitingAfterLoad);
            EXPECT_FALSE (rig.interlock.hasOutcomeWaiting());
            EXPECT_EQ (std::vector<int> (rig.model.begin(), rig.model.end()), rig.values());
        }

        // The run's own guard drop runs solo D, which was kept.
        rig.interlock.guardDrops();
        EXPECT_EQ (rig.runs, 2);
        rig.block();
        //                                       mutes A-D     solos A-D
        EXPECT_EQ (rig.values(), (std::vector<int> { 1, 1, 1, 0,   0, 0, 0, 1 }));
    }
}

// A step of the editor through writeStep(), here solo C (mute C off, solo C on) over solo B's
// outcome still waiting. The step's slots stand; where they meet others at odds, the
// interlock answers (solo B goes off and B is muted); the rest of solo B's outcome is still
// written, by a block that begins on its own thread while writeStep() writes; the writes start
// no run and are not kept. A change kept of another slot (the host's mute B) answers instead
// of writeStep(), when the guard drops; one kept of a slot of the step (the host's solo C, on
// and off again within the guard) gives way to the step, which comes later.
TEST (MuteSoloInterlock, RestoreLeavesTheRestOfTheOutcomeAndTheChangeKept)
{
    struct Case { const char* name; std::vector<std::pair<int, int>> kept; std::vector<int> after; int runs; };

    //                                                                                        mutes A-D     solos A-D
    const Case cases[] = {
        { "the outcome waiting",              {},                                   { 1, 1, 0, 1,   0, 0, 1, 0 }, 1 },
        { "the host's mute B kept",           { { muteA + 1, 1 } },                 { 1, 1, 0, 1,   0, 0, 0, 0 }, 2 },
        { "the host's solo C off kept",       { { soloA + 2, 1 }, { soloA + 2, 0 } }, { 1, 1, 0, 1,   0, 0, 1, 0 }, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Rig rig;
        rig.run (soloA + 1, 1);

        for (const auto& [slot, value] : c.kept)
            rig.set (slot, value);

        MuteSoloInterlock::Step step;
        step[muteA + 2] = false;
        step[soloA + 2] = true;
        bool blockBegan = false;

        rig.interlock.writeStep (step, true, [&] (const MuteSoloInterlock::Step& writes)
        {
            for (int slot = 0; slot < 8; ++slot)
            {
                if (! writes[(size_t) slot].has_value())
                    continue;

                rig.set (slot, *writes[(size_t) slot] ? 1 : 0);

                if (! std::exchange (blockBegan, true))
                    rig.block();
            }
        });

        EXPECT_TRUE (blockBegan);
        EXPECT_FALSE (rig.interlock.hasOutcomeWaiting());
        EXPECT_EQ (rig.runs, 1);

        rig.interlock.guardDrops();
        rig.block();

        EXPECT_EQ (rig.values(), c.after);
        EXPECT_EQ (std::vector<int> (rig.model.begin(), rig.model.end()), c.after);
        EXPECT_EQ (rig.runs, c.runs);
    }
}

// In the processor, while blocks run: however long the pause between two blocks (an 8192-frame
// block at 44.1 kHz lasts 186 ms), the outcome of an editor change is written by the next
// block, after the host's changes that come with it, so the host hears it with that block's
// output parameter changes (the VST3 client passes a parameter set on the message thread to
// the host at once, as an edit of the plug-in, one set on the audio thread with the block).
// The message thread's ticks in the pauses write nothing. The test runs no message loop and
// calls the timers itself, in the order a host playing such blocks gives them:
//
//     0 ms  block
//    10     editor: solo B on
//   110     tick, guard drop
//   186     block
//   190     editor: solo D on
//   290     tick, guard drop
//   372     block, the host switching solo C on with it
//
// The tick at 290 ms is the second in a row with no block between it and the newer run, which
// writes once blocks have stopped: the block at 186 ms, between the first tick and that run,
// must start the count afresh.
TEST (MuteSoloInterlock, WhileBlocksRunTheHostHearsTheOutcomeWithTheNextBlock)
{
    constexpr int muteIndexA = 86, soloIndexA = 90, blockSize = 8192;
    PluginProcessor p;
    p.prepareToPlay (44100.0, blockSize);
    p.interlockGuard = false;

    // Which of the eight parameters the host hears of on the message thread, and how many
    // writes it hears of on the audio thread.
    struct Host : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override
        {
            if (index < muteIndexA || index >= soloIndexA + 4)
                return;

            if (juce::MessageManager::existsAndIsCurrentThread())
                onMessageThread.push_back (index);
            else
                ++onAudioThread;
        }

        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        std::vector<int> onMessageThread;
        int onAudioThread = 0;
    } host;

    // One block on an audio thread, the host's changes for it applied first, as the VST3
    // client applies them.
    const auto block = [&] (std::function<void()> hostChanges)
    {
        std::thread ([&]
        {
            hostChanges();
            juce::AudioBuffer<float> audio (2, blockSize);
            juce::MidiBuffer midi;
            p.processBlock (audio, midi);
        }).join();
    };

    const auto values = [&]
    {
        std::vector<int> out;

        for (int index = muteIndexA; index < soloIndexA + 4; ++index)
        {
            float value = -1.0f;
            p.getValueFromValueTree (value, index);
            out.push_back ((int) value);
        }

        return out;
    };

    block ([] {});
    p.addListener (&host);
    p.setValueToValueTree (soloIndexA + 1, 1.0f);      // the editor switches solo B on
    p.timerCallback (PluginProcessor::interlockWriteTimer);
    p.timerCallback (PluginProcessor::interlockGuardTimer);
    EXPECT_EQ (host.onMessageThread, std::vector<int> { soloIndexA + 1 });

    // Solo B's outcome: solos A, C and D, and mutes A to D.
    block ([] {});
    //                                       mutes A-D     solos A-D
    EXPECT_EQ (values(), (std::vector<int> { 1, 0, 1, 1,   0, 1, 0, 0 }));
    EXPECT_EQ (host.onAudioThread, 7);

    p.setValueToValueTree (soloIndexA + 3, 1.0f);      // the editor switches solo D on
    p.timerCallback (PluginProcessor::interlockWriteTimer);
    p.timerCallback (PluginProcessor::interlockGuardTimer);
    EXPECT_EQ (host.onMessageThread, (std::vector<int> { soloIndexA + 1, soloIndexA + 3 }));

    // The host switches solo C on with the next block: it stands, and its outcome follows it
    // on the audio thread in place of solo D's.
    block ([&] { p.getParameters()[soloIndexA + 2]->setValueNotifyingHost (1.0f); });
    p.removeListener (&host);

    EXPECT_EQ (values(), (std::vector<int> { 1, 1, 0, 1,   0, 0, 1, 0 }));
    EXPECT_EQ (host.onMessageThread, (std::vector<int> { soloIndexA + 1, soloIndexA + 3 }));

    // Solo C from the host, then solos A, B and D and mutes A to D from its outcome.
    EXPECT_EQ (host.onAudioThread, 7 + 8);
}
