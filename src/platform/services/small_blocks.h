#pragma once

namespace palisade {

// Has the C library's allocator merge each small block with its free neighbours as it is freed,
// rather than hold them unmerged and merge them all at once in whichever frame next frees or
// asks for a large block. Once per process; later calls do nothing. Where the C library holds
// no such blocks (the browser build), it does nothing.
void mergeSmallBlocksWhenFreed();

} // namespace palisade
