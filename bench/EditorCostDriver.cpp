#include "BusyHost.h"
#include "plugin/HostedController.h"
#include "plugin/HostedView.h"
#include "X11Input.h"
#include "X11Support.h"

#include <valgrind/callgrind.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

// The program scripts/callgrind-editor.sh runs under callgrind. It hosts the built bundle as a
// VST3 host does (JUCE's hosting for the processor, a connected edit controller of the bundle
// for the editor's view) and shows the editor, in its default layout (GATE and PITCH open), in
// an X window of its own, serving the plug-in's messages from its own loop as a host's run loop
// does. It marks the phases of its work with callgrind dumps named after the phase they close:
//
//   open: "warming" just before the first open in the process, the editor of an instance
//         kept only for it; "opening" before a first open of a fresh instance (its step keys
//         not yet made) and "reopening" before a later one of that instance. The script runs
//         this with a dump after every paint as well, so the dump after each mark holds what
//         that open cost to its first paint. The process's first open includes what happens
//         once per process whichever instance opens first, above all JUCE's scan of the
//         system's font files when the first typeface is made; the warm-up instance takes
//         that, so that the fresh instance's first open counts what every new instance costs.
//   play: the pointer rests on a step cell of the editor throughout (gate B, step 8), as a
//         musician's often does: the cell is hovered and the lane rows' polls watch for the
//         pointer leaving it.
//         "settled" once the open editor has run its start-up, "idle" after some seconds with
//         the transport stopped, "warmed" after a whole bar of 16 playhead steps (every step
//         cell has then been lit and faded once, as in a session that has played a while: a
//         cell keeps its picture's coverages from then on) and "playing" after the
//         steps measured. While playing, another thread plays one block of a sixteenth at
//         120 BPM (6000 samples at 48 kHz: one playhead step) each time the message thread has
//         run for the step's wall time, slowed down from 125 ms so that the message thread
//         keeps up under callgrind; the script takes the idle rate off.
//
//         With a section (1 LENGTH, 2 HOLD, 3 VELOCITY), that section is opened by a press of
//         its title before "settled", so that GATE, PITCH and it are open.
//
// It prints the wall times and the loop's wake-ups by the plug-in of each phase as
// "name value" lines.
// Usage: kestrune_editor_cost open | play [steps] [idle seconds] [step ms] [section]
namespace juce
{
    // JUCE's own dispatch step: with false it sleeps until the next event and handles it.
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace
{
    double nowMs() { return juce::Time::getMillisecondCounterHiRes(); }

    // Serves the plug-in's messages for about `milliseconds`, sleeping between them as a host's
    // run loop does (no polling of its own).
    void runFor (double milliseconds)
    {
        const auto end = nowMs() + milliseconds;

        while (nowMs() < end)
            juce::dispatchNextMessageOnSystemQueue (false);
    }

    // The editor's view in a window of the host's: made by the connected controller, attached
    // on open() and removed and released on close().
    struct EditorWindow
    {
        explicit EditorWindow (PluginHost::HostedController& c) : controller (c) {}
        ~EditorWindow() { close(); }

        bool open()
        {
            view = controller.controller->createView (Steinberg::Vst::ViewType::kEditor);

            if (view == nullptr)
                return false;

            view->setFrame (&frame);
            return view->attached (window.nativeHandle(), Steinberg::kPlatformTypeX11EmbedWindowID) == Steinberg::kResultTrue;
        }

        void close()
        {
            if (view == nullptr)
                return;

            view->removed();
            view->setFrame (nullptr);
            view->release();
            view = nullptr;
        }

        PluginHost::HostedController& controller;
        PluginHost::HostFrame frame;
        X11Support::HostWindow window { 0, 0, 1142, 921 };
        Steinberg::IPlugView* view = nullptr;
    };

    void print (const char* name, double value) { std::printf ("%s %.1f\n", name, value); }

    // Opens and closes an editor of `controller` once, marked `mark` just before it opens.
    bool openAndClose (PluginHost::HostedController& controller, const char* mark)
    {
        EditorWindow editor (controller);

        if (! editor.window.isOpen())
        {
            std::fprintf (stderr, "no display\n");
            return false;
        }

        runFor (100);
        CALLGRIND_DUMP_STATS_AT (mark);

        if (! editor.open())
        {
            std::fprintf (stderr, "the editor did not open\n");
            return false;
        }

        runFor (1500);
        editor.close();
        runFor (500);
        return true;
    }

    int measureOpens()
    {
        // The instance whose editor opens first in the process; it stays loaded while the
        // other is measured, so nothing of the bundle is unloaded in between.
        PluginHost::HostedRig warmUp;
        PluginHost::HostedRig rig;   // a fresh instance: its editor makes the step keys

        for (auto* r : { &warmUp, &rig })
        {
            if (r->plugin == nullptr)
            {
                std::fprintf (stderr, "%s\n", r->error.toRawUTF8());
                return 1;
            }
        }

        PluginHost::HostedController warmUpController (*warmUp.plugin);
        PluginHost::HostedController controller (*rig.plugin);

        if (! warmUpController.connected || ! controller.connected)
        {
            std::fprintf (stderr, "no edit controller\n");
            return 1;
        }

        runFor (300);

        if (! openAndClose (warmUpController, "warming"))
            return 1;

        for (const auto* mark : { "opening", "reopening" })
            if (! openAndClose (controller, mark))
                return 1;

        return 0;
    }

    // The middle of a closed section's title bar above step 6, at scale 1 in the editor's default
    // layout (1 LENGTH, 2 HOLD, 3 VELOCITY): the closed bars are 32 high, 8 apart, from 624. The
    // same on the screen, the host window lying at the screen's origin.
    juce::Point<int> closedSectionTitle (int section)
    {
        return { 418, 640 + 40 * (section - 1) };
    }

    int measurePlaying (int steps, double idleSeconds, double stepMs, int section)
    {
        BusyHost host (false, 6000);

        if (host.error.isNotEmpty())
        {
            std::fprintf (stderr, "%s\n", host.error.toRawUTF8());
            return 1;
        }

        PluginHost::HostedController controller (*host.rig.plugin);
        EditorWindow editor (controller);

        if (! controller.connected || ! editor.window.isOpen() || ! editor.open())
        {
            std::fprintf (stderr, "the editor did not open\n");
            return 1;
        }

        // The section asked for is opened by a press of its title, as a musician opens it.
        if (section > 0)
        {
            runFor (1500);
            const auto title = closedSectionTitle (section);

            if (! X11Input::clickAt (title.x, title.y))
            {
                std::fprintf (stderr, "the display offers no XTEST\n");
                return 1;
            }
        }

        // Gate B's step 8 at scale 1, the host window lying at the screen's origin.
        if (! X11Input::moveTo (531, 160))
        {
            std::fprintf (stderr, "the display offers no XTEST\n");
            return 1;
        }

        runFor (1500);
        CALLGRIND_DUMP_STATS_AT ("settled");

        auto wakeUps = editor.frame.wakeUps;
        auto start = nowMs();
        runFor (idleSeconds * 1000.0);
        CALLGRIND_DUMP_STATS_AT ("idle");
        print ("idle_ms", nowMs() - start);
        print ("idle_wakeups", editor.frame.wakeUps - wakeUps);

        // The audio thread plays a block each time it is asked to; only it touches the
        // transport from now on.
        std::atomic<bool> running { true };
        juce::WaitableEvent blockAsked, blockPlayed;

        std::thread audio ([&]
        {
            host.rig.playHead.playing = true;

            while (true)
            {
                blockAsked.wait();

                if (! running.load())
                    break;

                host.processBlock();
                blockPlayed.signal();
            }
        });

        const auto playStep = [&]
        {
            blockAsked.signal();
            blockPlayed.wait();
            runFor (stepMs);
        };

        for (int i = 0; i < 16; ++i)
            playStep();

        CALLGRIND_DUMP_STATS_AT ("warmed");

        wakeUps = editor.frame.wakeUps;
        start = nowMs();

        for (int i = 0; i < steps; ++i)
            playStep();

        CALLGRIND_DUMP_STATS_AT ("playing");
        print ("play_ms", nowMs() - start);
        print ("play_wakeups", editor.frame.wakeUps - wakeUps);
        print ("steps", steps);

        running = false;
        blockAsked.signal();
        audio.join();
        return 0;
    }
}

int main (int argc, char** argv)
{
    X11Support::installForgivingErrorHandler();
    juce::ScopedJuceInitialiser_GUI juceRuntime;

    const auto mode = argc > 1 ? std::string (argv[1]) : std::string ("play");

    if (mode == "open")
        return measureOpens();

    if (mode == "play")
        return measurePlaying (argc > 2 ? std::max (std::atoi (argv[2]), 1) : 16,
                               argc > 3 ? std::max (std::atof (argv[3]), 1.0) : 4.0,
                               argc > 4 ? std::max (std::atof (argv[4]), 125.0) : 1500.0,
                               argc > 5 ? juce::jlimit (0, 3, std::atoi (argv[5])) : 0);

    std::fprintf (stderr, "usage: %s open | play [steps] [idle seconds] [step ms] [section]\n", argv[0]);
    return 2;
}
