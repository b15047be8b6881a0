# JUCE 7.0.5's events unit is compiled from a patched copy (cmake/patches/juce-events-message-lock.patch,
# applied at configure time by cmake/JucePatch.cmake) instead of the original. It mends
# MessageManager::Lock, which a thread other than the message thread takes (MessageManagerLock,
# on that thread's stack) by posting a message and waiting on the lock's event until the message
# thread, running that message, says it is held. The message thread says so by setting two flags
# and then signalling the event, and the waiting thread looks at the flags before it waits: when
# the message thread got there first, the waiting thread took the lock while the signal was
# still under way, and a short hold let the lock, and the event with it, go while the message
# thread was still signalling it (a host's thread setting the edit controller's handler or
# terminating it, with the plug-in's own message thread running). The waiting thread now holds
# the critical section the message thread signals under once before it takes the lock.

function(kestrune_patch_events)
    string(CONCAT renew "Read this JUCE's juce_MessageManager.cpp again (MessageManager::Lock: "
        "BlockingMessage, tryAcquire, exit, messageCallback, abort), renew "
        "cmake/patches/juce-events-message-lock.patch for it, and the version and checksum in "
        "cmake/JuceEventsPatch.cmake.")

    # The file the patch was written against: that of JUCE 7.0.5 (Debian's juce-modules-source
    # 7.0.5+ds-1), SHA-256 of its text with CRLF line ends made LF.
    kestrune_patch_juce_unit(
        TARGET juce_events
        UNIT juce_events/juce_events.cpp
        PATCH cmake/patches/juce-events-message-lock.patch
        VERSION 7.0.5
        FILES juce_events/messages/juce_MessageManager.cpp 868e1693e10b9d579ba0317bbb04b38921f273edc0c461b70c6fa2155c87f1a8
        RENEW "${renew}")
endfunction()
