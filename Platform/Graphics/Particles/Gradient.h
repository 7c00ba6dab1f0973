#pragma once

// Colours that change over a particle's life.

#include "Platform/Scene/Assets/Fields.h"

namespace ZEVO::Platform {

/// A colour that changes over the times 0 to 1. Colour and alpha have keys of their own, each in order of time;
/// without keys it is opaque white.
struct Gradient {
    struct ColorKey {
        float Time = 0;
        /// Its alpha is not used.
        Platform::Color Color;
    };
    struct AlphaKey {
        float Time = 0;
        float Alpha = 1;
    };

    std::vector<ColorKey> ColorKeys;
    std::vector<AlphaKey> AlphaKeys;

    Color Evaluate(float time) const;
    /// Sets the colour and alpha at time 0 or 1, adding keys where there are none.
    void SetStart(Color color);
    void SetEnd(Color color);
};

/// A list of [time, colour] pairs.
void ReadValue(const FieldReader& reader, Gradient& gradient);

/// Two values to pick between; a single value stands for both.
template <typename T>
struct Between {
    Between(T value = {}) : Min(value), Max(value) {}
    Between(T min, T max) : Min(min), Max(max) {}

    T Min, Max;
};

/// One value, or [min, max].
void ReadValue(const FieldReader& reader, Between<float>& range);
void ReadValue(const FieldReader& reader, Between<Color>& range);

} // namespace ZEVO::Platform
