#include "editor/MonitorArea.h"
#include "editor/PluginEditor.h"
#include "OpenedEditor.h"
#include "plugin/PluginProcessor.h"
#include "widgets/Mbutton.h"
#include "widgets/Mslider.h"

#include <benchmark/benchmark.h>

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

    void paintRegion (PluginEditor& editor, juce::Image& image, const juce::RectangleList<int>& region)
    {
        juce::Graphics g (image);
        g.reduceClipRegion (region);
        editor.paintEntireComponent (g, true);
    }
}

// One full paint of a step editor on its own at scale 1: arg 0 the value editor (912 x 69),
// arg 1 the on/off editor (912 x 52).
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

// A playhead move in the open editor at scale 1 (arg 0 the value editor, arg 1 the on/off
// editor): the move lights the new step at once, and the step it left starts a fade whose
// first tick follows 22 ms later. Each iteration is the move, its repaint, the first tick and
// its repaint, all painted by the whole editor clipped to what was asked for. The counters
// give the rectangles and the pixels repainted per move.
static void BM_PlayheadMove (benchmark::State& state)
{
    juce::MessageManager::getInstance();
    EditorWithLanes open;
    auto* dirty = new DirtyArea();
    open.editor->setCachedComponentImage (dirty);
    juce::Image image (juce::Image::ARGB, open.editor->getWidth(), open.editor->getHeight(), true);
    const auto onValues = state.range (0) == 0;
    int step = 0;
    juce::int64 pixels = 0, rects = 0, moves = 0;

    const auto moveTo = [&] (int next)
    {
        if (onValues)
            open.values.setStepPos (next);
        else
            open.gates.setStepPos (next);
    };

    const auto tick = [&] (int left)
    {
        if (onValues)
            open.values.stepSliders[(size_t) left].timerCallback();
        else
            open.gates.stepButtons[(size_t) left].timerCallback();
    };

    moveTo (step);

    for (auto _ : state)
    {
        const auto left = step;
        step = (step + 1) % 16;

        dirty->clear();
        moveTo (step);
        pixels += areaOf (dirty->region);
        rects += dirty->rects;
        paintRegion (*open.editor, image, dirty->region);

        dirty->clear();
        tick (left);
        pixels += areaOf (dirty->region);
        rects += dirty->rects;
        paintRegion (*open.editor, image, dirty->region);

        if (dirty->whole)
            state.SkipWithError ("a playhead move repainted the whole editor");

        ++moves;
    }

    state.counters["rects_per_move"] = benchmark::Counter ((double) rects / (double) juce::jmax<juce::int64> (moves, 1));
    state.counters["px_per_move"] = benchmark::Counter ((double) pixels / (double) juce::jmax<juce::int64> (moves, 1));
}
BENCHMARK (BM_PlayheadMove)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);

// A playhead step of all 20 lanes in the open editor at scale 1, as the rows' 40 ms polls meet
// it: the engine has moved every lane on by one step, and each row's poll moves its step
// editor's playhead. Each iteration is the 20 polls and the repaint of what they asked for,
// then the first fade tick of the 20 cells they left and its repaint (the rows of the closed
// sections move too, but nothing of them is seen). The counters give the rectangles and the
// pixels repainted per step.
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
    juce::int64 pixels = 0, rects = 0, steps = 0;

    const auto advanceEngine = [&] (int next)
    {
        for (auto* row : rows)
            model.withRow (row->type, row->track, [next] (auto& lane)
            {
                lane.currentStep = next;
                lane.stepChanged = 1;
            });
    };

    const auto poll = [&]
    {
        for (auto* row : rows)
            row->timerCallback (StepPanel::playheadTimer);
    };

    advanceEngine (step);
    poll();

    for (auto _ : state)
    {
        const auto left = (size_t) step;
        step = (step + 1) % 16;
        advanceEngine (step);

        dirty->clear();
        poll();
        pixels += areaOf (dirty->region);
        rects += dirty->rects;
        paintRegion (*open.editor, image, dirty->region);

        dirty->clear();

        for (auto* row : rows)
        {
            if (row->mslider != nullptr)
                row->mslider->stepSliders[left].timerCallback();
            else
                row->mbutton->stepButtons[left].timerCallback();
        }

        pixels += areaOf (dirty->region);
        rects += dirty->rects;
        paintRegion (*open.editor, image, dirty->region);

        if (dirty->whole)
            state.SkipWithError ("a playhead step repainted the whole editor");

        ++steps;
    }

    state.counters["rects_per_step"] = benchmark::Counter ((double) rects / (double) juce::jmax<juce::int64> (steps, 1));
    state.counters["px_per_step"] = benchmark::Counter ((double) pixels / (double) juce::jmax<juce::int64> (steps, 1));
}
BENCHMARK (BM_AllLanesPlayheadStep)->Unit (benchmark::kMicrosecond);
