#pragma once

#include "editor/MainPanel.h"
#include "editor/PluginEditor.h"
#include "X11Input.h"
#include "plugin/PluginProcessor.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

// The editor opened on the display as a host shows it, with its start-up work done: a window
// of its own, or attached to a window of the host's (`hostWindow`, as a host embeds it), at
// `topLeft` of the screen or of that window.
struct OpenedEditor
{
    explicit OpenedEditor (void* hostWindow = nullptr, juce::Point<int> topLeft = { 24, 24 })
    {
        processor.windowScaleFactor = 1.0f;
        processor.prepareToPlay (48000.0, 512);
        open (hostWindow, topLeft);
    }

    ~OpenedEditor() { close(); }

    // A new editor of the processor, as a host makes one when its window opens.
    void open (void* hostWindow, juce::Point<int> topLeft)
    {
        editor.reset (dynamic_cast<PluginEditor*> (processor.createEditor()));
        editor->setTopLeftPosition (topLeft);
        editor->addToDesktop (0, hostWindow);
        editor->setVisible (true);

        // Past the layout (50 ms) and the start-up one-shots.
        TestSupport::pumpPastEditorStartUp();
    }

    // The editor deleted, as a host deletes it when its window closes; the processor stays.
    void close()
    {
        editor.reset();
        TestSupport::pumpPastOneShots (50);
    }

    // The point `at` of `c` (c's coordinates) on the screen.
    static juce::Point<int> onScreen (juce::Component& c, juce::Point<int> at)
    {
        return c.localPointToGlobal (at);
    }

    // Every lane's steps, locks, directions and lengths, as "key=value".
    juce::StringArray laneValues() const
    {
        juce::StringArray values;

        for (const auto& key : MainPanel::laneKeys())
            values.add (key.name.toString() + "=" + processor.mainTree[key.name].toString());

        return values;
    }

    // Clicks the display at a point of `c`, then lets the events arrive.
    void click (juce::Component& c, juce::Point<int> at)
    {
        const auto screen = onScreen (c, at);
        ASSERT_TRUE (X11Input::clickAt (screen.x, screen.y));
    }

    PluginProcessor processor;
    std::unique_ptr<PluginEditor> editor;
};
