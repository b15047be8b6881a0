#include "editor/MonitorArea.h"
#include "editor/PluginEditor.h"
#include "OpenedEditor.h"
#include "editor/RepaintCounter.h"
#include "plugin/PluginProcessor.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
    // The editor at scale 1 on a monitor tall enough for it, laid out as its start-up timers
    // would leave it. Nothing here opens a window.
    struct OpenEditor
    {
        MonitorArea::ScopedQuery monitor { [] (const juce::Component&) { return juce::Rectangle<int> (8000, 5000); } };
        PluginProcessor processor;
        std::unique_ptr<PluginEditor> editor { openEditorAtScaleOne (processor) };
    };
}

// Opening the editor: construction, the resize set-up and layout, and the first full paint.
static void BM_EditorOpen (benchmark::State& state)
{
    juce::MessageManager::getInstance();
    MonitorArea::ScopedQuery monitor ([] (const juce::Component&) { return juce::Rectangle<int> (8000, 5000); });
    PluginProcessor processor;
    juce::Image image (juce::Image::ARGB, 1142, 921, true);

    for (auto _ : state)
    {
        std::unique_ptr<PluginEditor> editor (openEditorAtScaleOne (processor));

        juce::Graphics g (image);
        editor->paintEntireComponent (g, true);

        state.PauseTiming();
        editor.reset();
        state.ResumeTiming();
    }
}
BENCHMARK (BM_EditorOpen)->Unit (benchmark::kMillisecond);

// One full paint of the whole editor into an image, at the scale given (1 or 2).
static void BM_EditorPaint (benchmark::State& state)
{
    OpenEditor open;
    const auto scale = (float) state.range (0);
    juce::Image image (juce::Image::ARGB, (int) (1142 * scale), (int) (921 * scale), true);

    for (auto _ : state)
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        open.editor->paintEntireComponent (g, true);
    }
}
BENCHMARK (BM_EditorPaint)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);

// What the open editor costs in one second while nothing changes (transport stopped, no
// fades): the work of the timers that run, three undo polls and eight tooltip polls. The
// "repaints" counter should stay at 0.
static void BM_EditorIdleSecond (benchmark::State& state)
{
    OpenEditor open;
    open.editor->setVisible (true);   // repaints travel up only through visible components
    auto* counter = new EditorTestSupport::RepaintCounter();
    open.editor->setCachedComponentImage (counter);
    auto& tooltip = open.editor->mainPanel->tooltipPanel.tooltip;

    for (auto _ : state)
    {
        for (int i = 0; i < 3; ++i)
            open.editor->timerCallback (PluginEditor::undoPollTimer);

        for (int i = 0; i < 8; ++i)
            tooltip.timerCallback();
    }

    state.counters["repaints"] = counter->repaints;
    open.editor->setCachedComponentImage (nullptr);
}
BENCHMARK (BM_EditorIdleSecond)->Unit (benchmark::kMicrosecond);
