#pragma once

#include <juce_core/juce_core.h>

// A folder of one owner's own inside the system's temporary folder, for files handed to other
// applications under a fixed name. The temporary folder is shared by every instance of the
// plug-in and every user of the machine; a fixed name there would let two of them write over
// each other's file. The folder is made on first use under a fresh name, readable only by this
// user, and removed with everything in it when the owner goes.
//
// Message thread only.
class ZoPrivateFolder
{
public:
    explicit ZoPrivateFolder (const juce::String& namePrefix);
    ~ZoPrivateFolder();

    // The folder, made now if it does not exist yet; juce::File() when it cannot be made.
    juce::File get();

    // Uses this folder from now on, as it is, and never removes it (for tests).
    void useFolder (const juce::File& folder);

private:
    juce::String prefix;
    juce::File folder;
    bool owned = false;

    JUCE_DECLARE_NON_COPYABLE (ZoPrivateFolder)
};
