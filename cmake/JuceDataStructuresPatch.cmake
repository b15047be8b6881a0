# JUCE 7.0.5's data_structures unit is compiled from a patched copy (cmake/patches/juce-data-structures-undo.patch,
# applied at configure time by cmake/JucePatch.cmake) instead of the original. It mends
# UndoManager::undoCurrentTransactionOnly(), which takes back the transaction under way and
# brings back the redo list that the transaction's first action set aside. The manager kept
# that list until another transaction set aside one of its own, so a transaction begun with no
# redo list brought back one set aside by an older transaction, long since overtaken: a Redo
# would then have written an old step over later edits. A new transaction now starts with no
# list set aside. The undo history drops a step that changes nothing this way
# (ZoUndoManager::closeStep).

function(kestrune_patch_data_structures)
    string(CONCAT renew "Read this JUCE's juce_UndoManager.cpp again (perform, moveFutureTransactionsToStash, "
        "restoreStashedFutureTransactions, undoCurrentTransactionOnly), renew "
        "cmake/patches/juce-data-structures-undo.patch for it, and the version and checksum in "
        "cmake/JuceDataStructuresPatch.cmake.")

    # The file the patch was written against: that of JUCE 7.0.5 (Debian's juce-modules-source
    # 7.0.5+ds-1), SHA-256 of its text with CRLF line ends made LF.
    kestrune_patch_juce_unit(
        TARGET juce_data_structures
        UNIT juce_data_structures/juce_data_structures.cpp
        PATCH cmake/patches/juce-data-structures-undo.patch
        VERSION 7.0.5
        FILES juce_data_structures/undomanager/juce_UndoManager.cpp e913aa8a944e2145f03c3b664cbb3903948e8714d5ac31bd438b084688485caa
        RENEW "${renew}")
endfunction()
