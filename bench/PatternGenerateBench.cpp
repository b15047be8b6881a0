#include "editor/MonitorArea.h"
#include "editor/PluginEditor.h"
#include "plugin/PluginProcessor.h"
#include "BusyPattern.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

// The pattern panel's Generate action as the musician runs it: an open editor on a processor
// prepared at 48 kHz in blocks of 512 and the engine benchmarks' busy pattern (BusyPattern.h),
// so that its figures stand beside BM_OfflineRender16Bars. The argument is the Bar Size value:
// 4 renders 16 bars, 7 renders 128. It runs on the message thread while the window waits, so
// its time is what the musician waits for.
static void BM_PatternGenerate (benchmark::State& state)
{
    juce::MessageManager::getInstance();
    MonitorArea::ScopedQuery monitor ([] (const juce::Component&) { return juce::Rectangle<int> (8000, 5000); });
    PluginProcessor processor;
    processor.windowScaleFactor = 1.0f;
    processor.prepareToPlay (48000.0, 512);

    // The editor's lane rows bind to the lane keys as it opens (creating missing ones with
    // their defaults, which reach the model): the pattern goes in after that.
    std::unique_ptr<PluginEditor> editor (dynamic_cast<PluginEditor*> (processor.createEditor()));
    auto& panel = editor->mainPanel->bottomPanel.patternPanel;
    fillBusyPattern (processor.globalData);
    const auto barSize = (int) state.range (0);
    panel.barSizeSlider.setValue (barSize);

    double seconds = 0.0;

    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        panel.generate();
        seconds += std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize (processor.renderedSequence.getNumEvents());
    }

    if (processor.renderedSequence.getNumEvents() == 0)
        state.SkipWithError ("the render played no note");

    // The bars last 2 s each when played at 120 BPM.
    const auto bars = 1 << barSize;
    state.counters["bars"] = bars;
    state.counters["events"] = processor.renderedSequence.getNumEvents();
    state.counters["share_of_playing_percent"] = 100.0 * seconds / (double) state.iterations() / (2.0 * bars);
}
BENCHMARK (BM_PatternGenerate)->Arg (4)->Arg (7)->Unit (benchmark::kMillisecond);
