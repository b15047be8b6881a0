#pragma once

#include "editor/MonitorArea.h"
#include "editor/PluginEditor.h"
#include "editor/RepaintCounter.h"
#include "plugin/PluginProcessor.h"

#include <gtest/gtest.h>

#include <memory>

namespace EditorTestSupport
{
    // A processor with its editor, opened at a stored scale on a monitor of a given size
    // (large enough for every layout unless a test says otherwise). settle() does what the
    // main panel's start-up one-shot would do: the layout for the tree's state.
    struct EditorRig
    {
        explicit EditorRig (float storedScale = 1.0f, int monitorHeight = 5000, int monitorWidth = 8000);
        ~EditorRig();

        void settle();

        // Lets the processor's start-up clearing of the undo history pass, then clears it, so
        // that what a test does next is all the history holds.
        void startUndoHistoryHere();
        MainPanel& panel() { return *editor->mainPanel; }

        // The settings file's stored scale factor, or -1 when the file has none.
        double savedScaleFactor() const;

        // Every rig starts without a settings file, so that what it writes can be checked.
        bool settingsRemoved = PluginSettingState::getSettingsFile().deleteFile();
        int monitorHeight, monitorWidth;
        MonitorArea::ScopedQuery monitor;
        PluginProcessor processor;
        std::unique_ptr<PluginEditor> editor;
    };

    // A new processor clears its undo history 100 ms after it is made, from a timer: a test
    // that makes undo steps while it runs the message loop could lose them to it. This clears
    // the history at once and stops that timer.
    void dropStartUpUndoClearing (PluginProcessor& processor);

    // A mouse press on `c` at `position` (c's coordinates).
    void pressAt (juce::Component& c, juce::Point<int> position);
}
