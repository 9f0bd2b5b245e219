// Counts the allocations of the whole test program, so that a test can show that a stretch of
// code allocates nothing.
#pragma once

// Number of calls to operator new since the program started.
long allocationCount();
