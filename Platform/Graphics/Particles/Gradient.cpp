// Decides a gradient's colour at a time from its colour and alpha keys.

#include "Platform/Graphics/Particles/Gradient.h"

#include "Platform/Core/Json.h"

#include <algorithm>

namespace ZEVO::Platform {

namespace {

// The search finds the first key later than `time`; its predecessor is the key at or before it.
// Before the first key or after the last, that key's value holds unchanged. The divisor is above
// zero even where keys share a time, since `next` is strictly later than `previous`. Keys at 0 and
// 0.5 asked for 0.25 mix half and half.
template <typename Key, typename ValueOf>
Vec4 Interpolate(const std::vector<Key>& keys, float time, ValueOf valueOf)
{
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::Time);
    if (next == keys.begin())
        return keys.empty() ? Vec4(1) : valueOf(*next);
    const Key& previous = *(next - 1);
    if (next == keys.end())
        return valueOf(previous);
    return glm::mix(valueOf(previous), valueOf(*next), (time - previous.Time) / (next->Time - previous.Time));
}

/// Sets the key at time 0 or 1, leaving the other end as it was.
template <typename Key>
void SetOuterKey(std::vector<Key>& keys, Key key)
{
    // An empty list first gets default keys at both ends, so the end that is not being set has a
    // value too.
    if (keys.empty())
        keys = {{0}, {1}};
    std::erase_if(keys, [&](const Key& other) { return other.Time == key.Time; });
    keys.insert(key.Time == 0 ? keys.begin() : keys.end(), key);
}

// Just an array of exactly two elements is a range: [2, 5] gives Min 2 and Max 5. Everything else
// is read as one T, which sets both ends.
template <typename T>
void ReadRange(const FieldReader& reader, Between<T>& range)
{
    if (reader.Value().IsArray() && reader.ElementCount() == 2)
        range = {reader.Element(0).Read<T>(), reader.Element(1).Read<T>()};
    else
        range = reader.Read<T>();
}

} // namespace

Color Gradient::Evaluate(float time) const
{
    const Vec4 color = Interpolate(ColorKeys, time, [](const ColorKey& key) { return key.Color.ToVector(); });
    // The alpha is spread over a Vec4 so that one `Interpolate` serves both lists; x alone is
    // used.
    const Vec4 alpha = Interpolate(AlphaKeys, time, [](const AlphaKey& key) { return Vec4(key.Alpha); });
    return Color::FromVector(color).WithAlpha(alpha.x);
}

void Gradient::SetStart(Color color)
{
    SetOuterKey(ColorKeys, {0, color});
    SetOuterKey(AlphaKeys, {0, color.A});
}

void Gradient::SetEnd(Color color)
{
    SetOuterKey(ColorKeys, {1, color});
    SetOuterKey(AlphaKeys, {1, color.A});
}

void ReadValue(const FieldReader& reader, Gradient& gradient)
{
    gradient = {};
    for (std::size_t i = 0; i < reader.ElementCount(); ++i) {
        const auto time = reader.Element(i).Element(0).Read<float>();
        const auto color = reader.Element(i).Element(1).Read<Color>();
        // Equal times pass, and make a step: at that time `Evaluate` already gives the later key's
        // colour.
        if (i > 0 && time < gradient.ColorKeys.back().Time)
            throw std::runtime_error("The keys are not in order of time.");
        gradient.ColorKeys.push_back({time, color});
        gradient.AlphaKeys.push_back({time, color.A});
    }
}

void ReadValue(const FieldReader& reader, Between<float>& range)
{
    ReadRange(reader, range);
}

void ReadValue(const FieldReader& reader, Between<Color>& range)
{
    ReadRange(reader, range);
}

} // namespace ZEVO::Platform
