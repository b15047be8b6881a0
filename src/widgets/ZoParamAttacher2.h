#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Binds a slider, combo box or button to a property of a value tree (as a rule "maintree")
// through an undo manager: every edit made with the control is written through the undo
// manager (a lane key of "maintree" with the pattern it was made in, see ZoUndoManager), and
// every change of the property (undo, redo, a loaded preset, a recalled pattern)
// moves the control. A missing property is first created, without undo, with the binding's
// default: a slider's default as a double, the int 1 for a combo box, the int 0 for a button.
// An existing property is never touched.
//
// The binding lives in the control's own juce::Value; nothing of the binder stays behind.
// Message thread only.
struct ZoParamAttacher2
{
    static void attachToSlider (juce::ValueTree& tree, juce::UndoManager& undo, const juce::Identifier& property,
                                float defaultValue, juce::NormalisableRange<double> range, juce::Slider& slider);

    // The int argument does not enter the result: a missing property is created as 1.
    static void attachToComboBox (juce::ValueTree& tree, juce::UndoManager& undo, const juce::Identifier& property,
                                  int unused, juce::ComboBox& comboBox);

    // The bool argument does not enter the result: a missing property is created as 0 (off).
    static void attachToButton (juce::ValueTree& tree, juce::UndoManager& undo, const juce::Identifier& property,
                                bool unused, juce::TextButton& button);
};
