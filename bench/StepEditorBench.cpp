#include "editor/MonitorArea.h"
#include "editor/PluginEditor.h"
#include "OpenedEditor.h"
#include "plugin/PluginProcessor.h"
#include "widgets/Mbutton.h"
#include "widgets/Mslider.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
    // Collects what a component is asked to repaint (itself and its children), in its own
    // coordinates; paints nothing itself.
    struct DirtyArea : juce::CachedComponentImage
    {
        void paint (juce::Graphics&) override {}
        bool invalidateAll() override { whole = true; return false; }
        bool invalidate (const juce::Rectangle<int>& area) override { region.add (area); ++rects; return false; }
        void releaseResources() override {}

        void clear() { region.clear(); rects = 0; whole = false; }

        juce::RectangleList<int> region;
        int rects = 0;
        bool whole = false;
    };

    juce::int64 areaOf (const juce::RectangleList<int>& region)
    {
        juce::int64 area = 0;

        for (auto& r : region)
            area += (juce::int64) r.getWidth() * r.getHeight();

        return area;
    }

    PluginEditor* openedEditor (PluginProcessor& processor)
    {
        auto* editor = openEditorAtScaleOne (processor);

        // As a host shows it (without a window): a hidden component passes no repaint on.
        editor->setVisible (true);
        return editor;
    }

    // The editor at scale 1, laid out, and the step editors of track A's PITCH row (a value
    // editor) and GATE row (an on/off editor), with every third gate on.
    struct EditorWithLanes
    {
        EditorWithLanes()
        {
            for (int s = 0; s < 16; s += 3)
                processor.mainTree.setProperty ("B_A_i" + juce::String (s + 10), true, nullptr);
        }

        ~EditorWithLanes()
        {
            editor->setCachedComponentImage (nullptr);
        }

        MonitorArea::ScopedQuery monitor { [] (const juce::Component&) { return juce::Rectangle<int> (8000, 5000); } };
        PluginProcessor processor;
        std::unique_ptr<PluginEditor> editor { openedEditor (processor) };
        Mslider& values { *editor->mainPanel->ptchSec.rows[0].mslider };
        Mbutton& gates { *editor->mainPanel->gateSec.rows[0].mbutton };
    };

    // Totals of what the editor was asked to repaint over a run of steps.
    struct RepaintTally
    {
        juce::int64 rects = 0;
        juce::int64 pixels = 0;
        juce::int64 fadeTicks = 0;
        bool whole = false;
    };

    // Counts what the editor has been asked to repaint since the last call and paints it as
    // the window does: the whole editor clipped to that region (nothing asked, nothing painted).
    void paintAsked (PluginEditor& editor, DirtyArea& dirty, juce::Image& image, RepaintTally& tally)
    {
        tally.rects += dirty.rects;
        tally.pixels += areaOf (dirty.region);
        tally.whole = tally.whole || dirty.whole;

        if (! dirty.region.isEmpty())
        {
            juce::Graphics g (image);
            g.reduceClipRegion (dirty.region);
            editor.paintEntireComponent (g, true);
        }

        dirty.clear();
    }

    template <typename Cells>
    bool anyFading (const Cells& cells)
    {
        return std::any_of (cells.begin(), cells.end(), [] (const auto& cell) { return cell.isFading(); });
    }

    // One tick of the editor's clock for a step editor's cells: every running fade takes its
    // step, and the cells that changed are repainted; false when no fade was running.
    template <typename StepEditor, typename Cells>
    bool tickFades (StepEditor& stepEditor, const Cells& cells)
    {
        const auto ticked = anyFading (cells);
        stepEditor.advanceFades();
        stepEditor.repaintChangedCells();
        return ticked;
    }

    // Runs the clock's ticks (`tick` is one tick, false when no fade was running) until no fade
    // runs, counting and painting each tick's repaint. A fade is ten ticks and the tick that
    // ends it: false when they still run after far more, a fade that never ends.
    template <typename Tick>
    bool fadeOut (Tick&& tick, PluginEditor& editor, DirtyArea& dirty, juce::Image& image, RepaintTally& tally)
    {
        for (int n = 0; n < 64; ++n)
        {
            if (! tick())
                return true;

            paintAsked (editor, dirty, image, tally);
            ++tally.fadeTicks;
        }

        return false;
    }
}

// One full paint of a step editor on its own at scale 1: arg 0 the value editor (913 x 68),
// arg 1 the on/off editor (913 x 52).
static void BM_StepEditorPaint (benchmark::State& state)
{
    juce::MessageManager::getInstance();
    EditorWithLanes open;
    juce::Component& lane = state.range (0) == 0 ? (juce::Component&) open.values : (juce::Component&) open.gates;
    juce::Image image (juce::Image::ARGB, lane.getWidth(), lane.getHeight(), true);

    for (auto _ : state)
    {
        juce::Graphics g (image);
        lane.paintEntireComponent (g, true);
    }
}
BENCHMARK (BM_StepEditorPaint)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);

// A playhead step in one step editor of the open editor at scale 1 (arg 0 the value editor of
// track A's PITCH lane, arg 1 the on/off editor of its GATE lane, every third gate on): the move
// lights the new step's cell at once, and the cell it left fades out over the clock's ticks
// (45 Hz): ten that repaint it, then one that ends the fade. Each iteration is the whole step:
// the move and its repaint, then every tick and its repaint until no fade of the editor runs,
// each repaint painted by the whole editor clipped to what was asked for.
// The counters give the rectangles and the pixels repainted per move, and the fade ticks.
static void BM_PlayheadMove (benchmark::State& state)
{
    juce::MessageManager::getInstance();
    EditorWithLanes open;
    auto* dirty = new DirtyArea();
    open.editor->setCachedComponentImage (dirty);
    juce::Image image (juce::Image::ARGB, open.editor->getWidth(), open.editor->getHeight(), true);
    const auto onValues = state.range (0) == 0;
    int step = 0;
    RepaintTally tally;
    juce::int64 moves = 0;

    const auto moveTo = [&] (int next)
    {
        if (onValues)
        {
            open.values.setStepPos (next);
            open.values.repaintChangedCells();
        }
        else
        {
            open.gates.setStepPos (next);
            open.gates.repaintChangedCells();
        }
    };

    const auto tick = [&]
    {
        return onValues ? tickFades (open.values, open.values.stepSliders) : tickFades (open.gates, open.gates.stepButtons);
    };

    // The first step lit and its fades over, none of it counted.
    moveTo (step);
    RepaintTally settling;
    paintAsked (*open.editor, *dirty, image, settling);

    if (! fadeOut (tick, *open.editor, *dirty, image, settling))
        state.SkipWithError ("a fade did not end");

    for (auto _ : state)
    {
        step = (step + 1) % 16;
        moveTo (step);
        paintAsked (*open.editor, *dirty, image, tally);

        if (! fadeOut (tick, *open.editor, *dirty, image, tally))
            state.SkipWithError ("a fade did not end");

        if (tally.whole)
            state.SkipWithError ("a playhead move repainted the whole editor");

        ++moves;
    }

    const auto perMove = [&] (juce::int64 total) { return benchmark::Counter ((double) total / (double) juce::jmax<juce::int64> (moves, 1)); };
    state.counters["rects_per_move"] = perMove (tally.rects);
    state.counters["px_per_move"] = perMove (tally.pixels);
    state.counters["ticks_per_move"] = perMove (tally.fadeTicks);
}
BENCHMARK (BM_PlayheadMove)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);

// A playhead step of all 20 lanes in the open editor at scale 1, as the editor's clock meets
// it: the engine has moved every lane on by one step, and at the clock's tick each row moves its
// step editor's playhead. GATE and PITCH are open; track A's gates are on every third step, the
// other tracks' off (which gates are on changes what a repaint paints, not what is repainted).
// Each iteration is the whole step: the tick that moves the playheads and the repaint of what
// it asked for, then every tick of the fades of the cells they left and its repaint, until no
// fade of any row runs. The 12 rows of the closed sections move and fade too, but repaint
// nothing. The counters give the rectangles and the pixels repainted per step, and the ticks.
static void BM_AllLanesPlayheadStep (benchmark::State& state)
{
    juce::MessageManager::getInstance();
    EditorWithLanes open;
    auto* dirty = new DirtyArea();
    open.editor->setCachedComponentImage (dirty);
    juce::Image image (juce::Image::ARGB, open.editor->getWidth(), open.editor->getHeight(), true);
    auto& model = open.processor.globalData;

    std::vector<StepPanel*> rows;

    for (int type = 0; type < 5; ++type)
        for (int track = 0; track < 4; ++track)
            rows.push_back (&open.editor->mainPanel->laneRow (type, track));

    int step = 0;
    RepaintTally tally;
    juce::int64 steps = 0;

    const auto advanceEngine = [&] (int next)
    {
        for (auto* row : rows)
            model.withRow (row->type, row->track, [next] (auto& lane)
            {
                lane.currentStep = next;
                lane.stepChanged = 1;
            });
    };

    // A tick of the editor's clock: every row takes a step of its running fades and moves its
    // playhead where the engine moved it.
    const auto poll = [&] { open.editor->mainPanel->clockTick(); };

    // The same tick; false when no fade was running before it.
    const auto tick = [&]
    {
        auto ticked = false;

        for (auto* row : rows)
            ticked = ticked || (row->mslider != nullptr ? anyFading (row->mslider->stepSliders)
                                                        : anyFading (row->mbutton->stepButtons));

        poll();
        return ticked;
    };

    // The first step lit and its fades over, none of it counted.
    advanceEngine (step);
    poll();
    RepaintTally settling;
    paintAsked (*open.editor, *dirty, image, settling);

    if (! fadeOut (tick, *open.editor, *dirty, image, settling))
        state.SkipWithError ("a fade did not end");

    for (auto _ : state)
    {
        step = (step + 1) % 16;
        advanceEngine (step);
        poll();
        paintAsked (*open.editor, *dirty, image, tally);

        if (! fadeOut (tick, *open.editor, *dirty, image, tally))
            state.SkipWithError ("a fade did not end");

        if (tally.whole)
            state.SkipWithError ("a playhead step repainted the whole editor");

        ++steps;
    }

    const auto perStep = [&] (juce::int64 total) { return benchmark::Counter ((double) total / (double) juce::jmax<juce::int64> (steps, 1)); };
    state.counters["rects_per_step"] = perStep (tally.rects);
    state.counters["px_per_step"] = perStep (tally.pixels);
    state.counters["ticks_per_step"] = perStep (tally.fadeTicks);
}
BENCHMARK (BM_AllLanesPlayheadStep)->Unit (benchmark::kMicrosecond);
