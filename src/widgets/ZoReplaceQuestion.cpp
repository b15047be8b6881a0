/*
 * Builds a warning dialog naming the existing file and its folder, with Replace ending it as
 * replaceResult and Cancel or Escape as 0.
 */
#include "widgets/ZoReplaceQuestion.h"

ZoReplaceQuestion::ZoReplaceQuestion (const juce::File& existing)
    : juce::AlertWindow ("Replace File",
                         "\"" + existing.getFileName() + "\" already exists in \""
                             + existing.getParentDirectory().getFileName() + "\". Replace it?",
                         juce::MessageBoxIconType::WarningIcon, nullptr)
{
    addButton ("Replace", replaceResult);
    addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));
}

ZoReplaceQuestion::~ZoReplaceQuestion()
{
    // Gives the keyboard focus back as the dialog goes away.
    focusReturn.giveBack();
}
