#pragma once

#include "plugin/ZoUndoManager.h"

#include <functional>

class PluginProcessor;

// Operations on a whole pattern (clearing it, pasting another pattern onto it) as undo steps.
//
// Such an operation changes one pattern's snapshot, its rows in the model and, while
// "maintree" shows the pattern, the lane keys of "maintree". It is recorded as one action that
// holds the pattern's content before and after: the snapshot tree as it was, and, when the
// pattern was shown, the lane keys of "maintree" (present or missing). Undo and redo put that
// content back into the pattern whichever pattern is shown then: into "maintree" while the
// pattern is shown (the tree listener carries it into the model), otherwise into its snapshot
// and its rows, leaving what is shown and what plays alone.
//
// Message thread only.
namespace ZoPatternUndo
{
    // Runs `operation`, which changes the lanes of `pattern` without undo, and records what it
    // did in `undo` as an undo step of its own (the step under way is closed before the
    // operation runs, and the next change begins another). Nothing is recorded when the
    // pattern's content is as it was.
    void perform (PluginProcessor& processor, ZoUndoManager& undo, int pattern,
                  const std::function<void()>& operation);
}
