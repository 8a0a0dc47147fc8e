#include "platform/memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void keepLargeBlocksForReuse() {
#if defined(__GLIBC__)
    constexpr int largestMappedBlock = 256 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, largestMappedBlock);
    mallopt(M_TRIM_THRESHOLD, 2 * largestMappedBlock);
#endif
}

void giveFreedMemoryBack() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
