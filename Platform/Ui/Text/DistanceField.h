#pragma once

// Distance fields of glyphs, which give outlines and shadows.

#include "Platform/Ui/Text/FontLibrary.h"

namespace ZEVO::Platform {

/// How far, in pixels of `Font::EmPixels`, a distance field reaches to each side of a glyph's edge.
constexpr int DistanceFieldSpread = 8;

/// Turns ink into distances from its edge: 128 on the edge, 255 at the full spread inside and 0 outside. One such
/// image draws a glyph sharply at any size, with outlines and shadows. The result has a margin of the spread.
GlyphBitmap ToDistanceField(const GlyphBitmap& ink);

} // namespace ZEVO::Platform
