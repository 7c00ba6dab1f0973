#pragma once

// The hash primitives of check points: a value's words folded one at a time, and what hashing a type gives
// (`HashResult`).

#include "Engine/Components/Basics.h"

#include <cstring>

namespace ZEVO::Engine::Simulation {

constexpr std::int32_t HashCombine(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * 397u) ^ b;
}

/// Folds the bytes of a value as they lie in memory, a 32-bit word at a time.
template <typename T>
std::int32_t FastHash(const T& value)
{
    static_assert(sizeof(T) == 1 || sizeof(T) % 4 == 0);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
    if constexpr (sizeof(T) == 1) {
        return *bytes;
    } else {
        std::int32_t hash = 0;
        for (std::size_t offset = 0; offset < sizeof(T); offset += 4) {
            std::int32_t word;
            std::memcpy(&word, bytes + offset, 4);
            hash = HashCombine(hash, word);
        }
        return hash;
    }
}

/// The running hash of one component type.
struct HashResult {
    std::int32_t Hash = 0;
    std::int32_t Count = 0;

    template <typename T>
    void Add(Entity entity, const T& value)
    {
        Hash = HashCombine(HashCombine(Hash, FastHash(entity)), FastHash(value));
        ++Count;
    }

    std::string ToString() const { return std::to_string(Hash) + "+" + std::to_string(Count); }

    friend bool operator==(HashResult, HashResult) = default;
};

} // namespace ZEVO::Engine::Simulation
