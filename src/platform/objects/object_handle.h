#pragma once

#include <cstdint>
#include <functional>

namespace palisade {

// Refers to a game object without owning it. Once the object is destroyed its slot's
// generation moves on, so every handle to it reads as empty from then on.
struct ObjectHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0; // 0 is never a live generation: a default handle is empty

    bool isNull() const { return generation == 0; }
    std::uint64_t packed() const { return (std::uint64_t(generation) << 32) | index; }
    static ObjectHandle unpack(std::uint64_t v) { return {std::uint32_t(v), std::uint32_t(v >> 32)}; }

    friend bool operator==(ObjectHandle a, ObjectHandle b) = default;
};

} // namespace palisade
