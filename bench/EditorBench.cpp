#include "editor/MonitorArea.h"
#include "editor/PluginEditor.h"
#include "OpenedEditor.h"
#include "editor/RepaintCounter.h"
#include "plugin/PluginProcessor.h"
#include "TestSupport.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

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

// What the open editor costs the message thread in one second while nothing changes
// (transport stopped, pointer away, no fades), once its start-up one-shots have run. Each
// iteration is one second of the timers that then run, each fired as often as its interval
// gives in that second (over the seconds, 1000 / interval times a second):
//   - the editor's clock (MainPanel::clockTimer, 22 ms: 45.45), which polls the 20 lane rows;
//   - the editor's undo poll (PluginEditor::undoPollTimer, 300 ms: 3 1/3);
//   - the tooltip's poll (TooltipComponent, 123 ms: 8.13);
//   - the processor's poll for timers asked for off the message thread and the model's poll
//     (PluginProcessor::timerStartPoll and GlobalData::pollTimer, 5 ms: 200 each), which share
//     the message thread with the editor.
// Every other timer of ours is a one-shot or runs only after a gesture (a hover fade, a menu,
// a drag, an export). Not modelled: JUCE's own per-window timer, which paints what was asked
// for at the display's rate, and the window system's events; neither can be driven from here.
// The "repaints" counter counts the repaints asked for inside the measured seconds only; it
// should stay 0.
static void BM_EditorIdleSecond (benchmark::State& state)
{
    juce::MessageManager::getInstance();
    OpenEditor open;
    open.editor->setVisible (true);   // repaints travel up only through visible components
    auto* counter = new EditorTestSupport::RepaintCounter();
    open.editor->setCachedComponentImage (counter);

    // The message loop runs past the start-up one-shots (the longest 500 ms) and the one-shots
    // they start, as a host's loop runs them.
    if (! TestSupport::pumpPastOneShots (1000))
    {
        state.SkipWithError ("the start-up one-shots did not run");
        return;
    }

    auto& editor = *open.editor;
    auto& processor = open.processor;
    auto& model = processor.globalData;
    auto& tooltip = editor.mainPanel->tooltipPanel.tooltip;
    // The intervals the timers run at now.
    auto& mainPanel = *editor.mainPanel;
    const auto clockMs = mainPanel.getTimerInterval (MainPanel::clockTimer);
    const auto undoMs = editor.getTimerInterval (PluginEditor::undoPollTimer);
    const auto tooltipMs = tooltip.isPolling() ? TooltipComponent::pollIntervalMs : 0;
    const auto startPollMs = processor.getTimerInterval (PluginProcessor::timerStartPoll);
    const auto modelPollMs = model.getTimerInterval (GlobalData::pollTimer);

    if (clockMs <= 0 || undoMs <= 0 || tooltipMs <= 0 || startPollMs <= 0 || modelPollMs <= 0)
    {
        state.SkipWithError ("a timer of the idle editor is not running");
        return;
    }

    // The times a timer of `intervalMs` fires in second `second` of the run.
    const auto firings = [] (int intervalMs, juce::int64 second)
    {
        return (int) ((second + 1) * 1000 / intervalMs - second * 1000 / intervalMs);
    };

    juce::int64 second = 0;

    const auto idleSecond = [&]
    {
        for (int i = firings (clockMs, second); --i >= 0;)
            mainPanel.clockTick();

        for (int i = firings (undoMs, second); --i >= 0;)
            editor.timerCallback (PluginEditor::undoPollTimer);

        for (int i = firings (tooltipMs, second); --i >= 0;)
            tooltip.timerCallback();

        for (int i = firings (startPollMs, second); --i >= 0;)
            processor.timerCallback (PluginProcessor::timerStartPoll);

        for (int i = firings (modelPollMs, second); --i >= 0;)
            model.timerCallback (GlobalData::pollTimer);

        ++second;
    };

    // One second not measured, so that whatever the first polls find to do is done, then
    // the count starts afresh: installing the counter, and the start-up's layout, repaint.
    idleSecond();
    counter->repaints = 0;

    for (auto _ : state)
        idleSecond();

    state.counters["repaints"] = counter->repaints;
    open.editor->setCachedComponentImage (nullptr);
}
BENCHMARK (BM_EditorIdleSecond)->Unit (benchmark::kMicrosecond);
