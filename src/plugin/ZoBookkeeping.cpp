/*
 * Counts, per thread, the open bookkeeping scopes; active() is true while any is open.
 */
#include "plugin/ZoBookkeeping.h"

namespace
{
    thread_local int depth = 0;
}

ZoBookkeeping::ZoBookkeeping() noexcept { ++depth; }
ZoBookkeeping::~ZoBookkeeping() { --depth; }

bool ZoBookkeeping::active() noexcept { return depth > 0; }
