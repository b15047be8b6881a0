#include "editor/MonitorArea.h"
#include "editor/PluginEditor.h"
#include "plugin/PluginProcessor.h"
#include "widgets/Mbutton.h"
#include "widgets/Mslider.h"

#include <benchmark/benchmark.h>

#include <memory>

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

    // The editor at scale 1, laid out, with a step editor of each kind mounted where the lane
    // rows will hold them: the value editor in track A's PITCH row, the on/off editor in track
    // A's GATE row (96 points from the row's left edge, 912 wide).
    struct EditorWithLanes
    {
        EditorWithLanes()
        {
            processor.windowScaleFactor = 1.0f;
            editor.reset (dynamic_cast<PluginEditor*> (processor.createEditor()));
            editor->timerCallback (PluginEditor::resizeSetupTimer);
            editor->uiStateChanged();

            // As a host shows it (without a window): a hidden component passes no repaint on.
            editor->setVisible (true);

            auto& pitchRow = editor->mainPanel->ptchSec.rows[0];
            values.setAttachment (processor.mainTree, processor.undoManager, "C_A_i", 1, 0, 0.26f, { 0.0, 1.0, 0.0, 1.0 });
            values.setPitchFlag();
            pitchRow.addAndMakeVisible (values);
            values.setBounds (96, 0, 912, pitchRow.getHeight());

            auto& gateRow = editor->mainPanel->gateSec.rows[0];
            gates.setAttachment (processor.mainTree, processor.undoManager, "B_A_i", 0, 0);
            gateRow.addAndMakeVisible (gates);
            gates.setBounds (96, 0, 912, gateRow.getHeight());

            for (int s = 0; s < 16; s += 3)
                processor.mainTree.setProperty ("B_A_i" + juce::String (s + 10), true, nullptr);
        }

        ~EditorWithLanes()
        {
            editor->setCachedComponentImage (nullptr);
        }

        MonitorArea::ScopedQuery monitor { [] (const juce::Component&) { return 5000; } };
        PluginProcessor processor;
        std::unique_ptr<PluginEditor> editor;
        Mslider values { processor.globalData, processor.undoManager };
        Mbutton gates { processor.undoManager };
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
