#include "plugin/ZoPrivateFolder.h"

#if JUCE_LINUX || JUCE_MAC || JUCE_BSD
 #include <stdlib.h>
#endif

ZoPrivateFolder::ZoPrivateFolder (const juce::String& namePrefix) : prefix (namePrefix) {}

ZoPrivateFolder::~ZoPrivateFolder()
{
    if (owned)
        folder.deleteRecursively();
}

juce::File ZoPrivateFolder::get()
{
    // A folder given by useFolder stays as it is, usable or not.
    if (! owned && folder != juce::File())
        return folder;

    if (owned && folder.isDirectory())
        return folder;

    const auto temp = juce::File::getSpecialLocation (juce::File::tempDirectory);

   #if JUCE_LINUX || JUCE_MAC || JUCE_BSD
    // mkdtemp picks the name and makes the folder in one step, with access for this user only.
    auto pattern = temp.getChildFile (prefix + "XXXXXX").getFullPathName().toStdString();

    if (::mkdtemp (pattern.data()) == nullptr)
        return {};

    folder = juce::File (juce::String (pattern.c_str()));
   #else
    folder = temp.getNonexistentChildFile (prefix, {}, false);

    if (! folder.createDirectory())
        return {};
   #endif

    owned = true;
    return folder;
}

void ZoPrivateFolder::useFolder (const juce::File& other)
{
    if (owned)
        folder.deleteRecursively();

    folder = other;
    owned = false;
}
