#pragma once

namespace palisade {

// Sets the C library's allocator up so that a crowd handed back over the frames after a leave
// costs each of them only its share: small blocks are merged as they are freed, and memory freed
// at the top of the heap is kept for the next battle rather than given back to the system. Once
// per process; later calls do nothing. Where the C library is another (the browser build), it
// does nothing.
void prepareHeapForCrowds();

} // namespace palisade
