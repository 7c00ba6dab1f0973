#include "Include/Tinted.glsl"
#pragma tag RenderType Opaque
