#include "platform/services/small_blocks.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace palisade {

// glibc keeps small freed blocks (up to 128 bytes, past the few its per-thread cache holds) in
// "fast bins", unmerged, and merges every one of them in one go when a large block is freed or
// asked for. A battle left for the menu hands back tens of thousands of such blocks over a few
// frames, and the frame that then frees a large one walks them all: 1 to 4 ms in one menu frame
// after a battle of 5,000 soldiers. With no fast bins (M_MXFAST 0, see mallopt(3)) each block is
// merged as it is freed, so the same work falls on the frames that free, a share each. A battle
// frame does the same work either way: its instruction count differs by a hundredth of a
// percent.
void mergeSmallBlocksWhenFreed() {
#if defined(__GLIBC__)
    [[maybe_unused]] static const bool done = mallopt(M_MXFAST, 0) == 1;
#endif
}

} // namespace palisade
