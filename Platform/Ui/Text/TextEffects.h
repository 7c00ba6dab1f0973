#pragma once

// Outlines and shadows of text.

#include "Platform/Scene/Math.h"

namespace ZEVO::Platform {

class Fields;

// The widths, softnesses and offsets of outlines and shadows are in sixths of the font size. An outline and a shadow's
// dilation together reach no further than 1.

struct TextOutline {
    bool Enabled = false;
    /// False lets it eat into the letters a little.
    bool Outside = false;
    Color Tint = Color::Black;
    float Width = 0.35f;
    float Softness = 0;

    void Describe(Fields& fields);
};

struct TextShadow {
    bool Enabled = false;
    Color Tint{0, 0, 0, 0.5f};
    float Dilate = 0;
    float Softness = 0.1f;
    Vec2 Direction{0, -0.5f};

    void Describe(Fields& fields);
};

} // namespace ZEVO::Platform
