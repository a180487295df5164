// Handing freed heap pages back to the system. The software renderer's textures, and the art made on
// worker threads, live in the C heap, whose allocator keeps what is freed for later allocations (in each
// thread's own arena); what the game lets go of should leave its memory too. Well under a millisecond.
#pragma once

#ifdef __GLIBC__
#include <malloc.h>
#endif

inline void GiveFreedHeapBack() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}
