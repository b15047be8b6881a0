#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

class PluginProcessor;

// Turns each gesture of the editor on the host parameters into one undo step of its own.
//
// The editor's parameter controls begin and end a change gesture around what the user does (a
// button click, a slider or box drag, a combo box choice); a letter-strip click holds an Edit
// around the mutes and solos it writes. The step is recorded when the last open gesture or
// Edit ends, with the values from before the first one began (nothing is, when every value is
// back where it was), and closed at once, so the next edit is a step of its own.
// Changes without a gesture (the host's automation and its parameter window, MIDI input, the
// interlock's outcome, a load) never enter the history. Before the host hears the first gesture
// of a step, a host that undoes from a copy of the values of its own may read them again
// (PluginProcessor::editsBegin), so that its own entries go back to what played.
//
// A gesture on a mute or a solo looks at all eight of them, before and after it, with what the
// interlock has decided and has yet to write (PluginProcessor::settledValue), and records
// those that changed, so that Undo brings back the tracks as they played; it also notes
// whether the eight were interlocked on each side.
//
// Undo and Redo write the values back as edits of the user (begin, perform, end), so the host
// hears them as it heard the gesture; mutes and solos go through the interlock's writeStep(),
// which may add its answer to them. Message thread only; gestures on other threads are not the
// editor's and are passed by.
//
// It counts how many times each parameter's gesture has begun and not ended, so that the
// gestures an editor leaves open (a drag whose release never comes, the editor closed under
// it) can be ended as often as they began (endOpenGestures): the host hears an end for every
// begin it heard.
class ZoParamGestures : private juce::AudioProcessorParameter::Listener
{
public:
    // One parameter's normalised value before and after a step.
    struct Change
    {
        int index;
        float before, after;
    };

    // The interlock's slot of the host parameter at `index` (0 to 7: the mutes of tracks A to
    // D, then their solos), or -1 for any other parameter.
    static int muteSoloSlot (int index) noexcept;
    static bool isMuteOrSolo (int index) noexcept { return muteSoloSlot (index) >= 0; }

    // Listens to the first `count` parameters of the processor (the profile's, in its order).
    ZoParamGestures (PluginProcessor& processor, int count);
    ~ZoParamGestures() override;

    // While one exists, the gestures within it are one step with it, recorded against the
    // values from before it began, as a gesture on parameter `index` that the host does not
    // hear of. For an edit that tells the host only of the parameters it changes, and decides
    // which those are only as it writes them (the letter strip's click). Message thread.
    class Edit
    {
    public:
        Edit (ZoParamGestures& gestures, int index);
        ~Edit();

    private:
        ZoParamGestures& gestures;
        JUCE_DECLARE_NON_COPYABLE (Edit)
    };

    // Ends every gesture still open, as many times as it began, through the parameter
    // (endChangeGesture), so that all its listeners hear each end: the host's endEdit through
    // the plug-in wrapper, and this, whose last end records the step as a release would have.
    // For an editor that has gone, with every control of it, in the middle of a drag, which
    // will never end it.
    void endOpenGestures();

private:
    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int index, bool starting) override;

    // The first gesture or Edit to open notes the values before it; the last to close records.
    void opening (int index);
    void closed();
    void record();

    PluginProcessor& processor;
    std::vector<juce::AudioProcessorParameter*> parameters;
    std::vector<float> before;   // every parameter's settled value when the first open
                                 // gesture began
    struct OpenGesture
    {
        int index;
        int begun;   // times it has begun and not ended, at least 1
    };

    std::vector<OpenGesture> open;   // parameters whose gesture has begun and not ended, in the
                                     // order they began
    int openEdits = 0;
    std::vector<int> touched;    // parameters that had a gesture since then

    JUCE_DECLARE_NON_COPYABLE (ZoParamGestures)
};
