#pragma once

// Hands the heap's free pages back to the system. Freed memory otherwise stays
// resident in the allocator (every thread's arena keeps its own), so a screen
// that has gone still counts in the process's resident memory.
void releaseFreeMemory();
