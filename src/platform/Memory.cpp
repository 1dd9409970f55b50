/*
 * Calls glibc's malloc_trim, and does nothing with other C libraries.
 */
#include "platform/Memory.h"

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void releaseFreeMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
