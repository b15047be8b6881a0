#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

// Benchmarks of the model, the engine, the state and the editor, run by hand from a Release
// build: scripts/run-bench.sh
int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juceRuntime;
    ::benchmark::Initialize (&argc, argv);

    if (::benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
