// Copies a texture, for Graphics::Blit.

#include "Include/Tinted.glsl"
