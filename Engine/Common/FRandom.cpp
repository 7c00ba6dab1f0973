// Decides the game's random numbers: one output of the generator a draw, and a range by the remainder, whose slight
// bias is part of the sequence that every replay repeats.

#include "Engine/Common/FRandom.h"

#include <algorithm>

namespace ZEVO::Engine::Common {
namespace {

/// How many integers lie between the bounds; 0 stands for all 2^32.
std::uint32_t CountBetween(std::int32_t a, std::int32_t b)
{
    return static_cast<std::uint32_t>(std::max(a, b)) - static_cast<std::uint32_t>(std::min(a, b)) + 1;
}

} // namespace

FRandom::FRandom(std::int32_t seed)
{
    m_state[0] = static_cast<std::uint32_t>(seed);
    for (std::uint32_t i = 1; i < StateSize; ++i)
        m_state[i] = 1812433253u * (m_state[i - 1] ^ (m_state[i - 1] >> 30)) + i;
}

std::int32_t FRandom::Next(std::int32_t minValue, std::int32_t maxValue)
{
    if (minValue == maxValue)
        return minValue;
    // The slight bias of the remainder belongs to the sequence: rejecting draws would change every replay.
    const std::uint32_t count = CountBetween(minValue, maxValue);
    const std::uint32_t offset = count == 0 ? NextBits() : NextBits() % count;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(std::min(minValue, maxValue)) + offset);
}

FP FRandom::Next(float minValue, float maxValue)
{
    const std::int32_t a = Platform::TruncateToInt32(minValue * 1000.0f);
    const std::int32_t b = Platform::TruncateToInt32(maxValue * 1000.0f);
    // Wide bounds hold more than 2^31 thousandths, more than an FP or an int32 holds, so the count and the step from
    // the lower bound are whole numbers of 64 bits. The fraction is 0 to 1 with both ends: at exactly 1 (one draw in
    // 2^31) the step is the whole count, one thousandth past the upper bound. That is part of every replay's sequence.
    // Only past the largest int32, which no FP holds, does it stay at the upper bound.
    const std::uint64_t count = static_cast<std::uint64_t>(std::max(a, b)) - std::min(a, b) + 1;
    const auto fraction = static_cast<unsigned __int128>(NextFP().RawValue());
    const auto step = static_cast<std::int64_t>(fraction * count >> 32);
    return FP(static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{std::min(a, b)} + step, INT32_MAX))) / 1000;
}

std::uint32_t FRandom::NextBits()
{
    if (m_next == StateSize)
        Twist();
    std::uint32_t bits = m_state[m_next++];
    bits ^= bits >> 11;
    bits ^= (bits << 7) & 0x9D2C5680;
    bits ^= (bits << 15) & 0xEFC60000;
    return bits ^ (bits >> 18);
}

void FRandom::Twist()
{
    constexpr std::uint32_t Shift = 397;
    constexpr std::uint32_t Matrix = 0x9908B0DF;
    constexpr std::uint32_t UpperMask = 0x80000000;
    for (std::uint32_t i = 0; i < StateSize; ++i) {
        const std::uint32_t mixed = (m_state[i] & UpperMask) | (m_state[(i + 1) % StateSize] & ~UpperMask);
        m_state[i] = m_state[(i + Shift) % StateSize] ^ (mixed >> 1) ^ (mixed & 1 ? Matrix : 0);
    }
    m_next = 0;
}

} // namespace ZEVO::Engine::Common
