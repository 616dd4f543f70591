#pragma once

namespace driver {

// Pictures are decoded on threads of their own and freed on the one that draws. glibc gives each
// thread a heap and keeps there what is freed, so a pack of large pictures left some 90 MB held
// that nobody used; two heaps hold the same pictures without the threads waiting on each other.
// A MALLOC_ARENA_MAX the user set wins. Call before any thread starts.
void shareHeapsBetweenThreads();

}  // namespace driver
