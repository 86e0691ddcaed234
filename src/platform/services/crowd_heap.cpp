#include "platform/services/crowd_heap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace palisade {

// Two habits of glibc's allocator put a leave's work into single frames (see mallopt(3)):
//  - It keeps small freed blocks (up to 128 bytes, past the few its per-thread cache holds) in
//    "fast bins", unmerged, and merges every one of them in one go when a large block is freed
//    or asked for. A battle left for the menu hands back tens of thousands of them over a few
//    frames, and the frame that then frees a large one walks them all: 1 to 4 ms of one menu
//    frame after a battle of 5,000 soldiers. With no fast bins (M_MXFAST 0) each block is merged
//    as it is freed, a share in each frame that frees.
//  - It gives the top of the heap back to the system as soon as a little of it is free, and
//    holds the heap's lock while the system unmaps the pages. The helper thread that frees a
//    battle's physics world (PhysicsWorld) did so, and the menu frame's own frees waited for it:
//    0.5 to 1.2 ms after a battle of 1,000 soldiers. Keeping up to 32 MB (M_TOP_PAD) leaves that
//    memory for the next battle, which would map it again anyway.
// A battle frame does the same work either way: its instruction count differs by a hundredth of
// a percent, and its time not measurably.
void prepareHeapForCrowds() {
#if defined(__GLIBC__)
    constexpr int kKeptAtTop = 32 << 20;
    [[maybe_unused]] static const bool done = [] {
        mallopt(M_MXFAST, 0);
        mallopt(M_TOP_PAD, kKeptAtTop);
        return true;
    }();
#endif
}

} // namespace palisade
