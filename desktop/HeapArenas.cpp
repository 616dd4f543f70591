#include "desktop/HeapArenas.h"

#include <cstdlib>  // which C library (glibc defines __GLIBC__ from here on)

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace driver {

void shareHeapsBetweenThreads() {
#ifdef __GLIBC__
    constexpr int kHeaps = 2;
    if (!std::getenv("MALLOC_ARENA_MAX")) {
        mallopt(M_ARENA_MAX, kHeaps);
    }
#endif
}

}  // namespace driver
