// What the shadows that are drawn as flat shapes on the ground share.

#include "Include/Common.glsl"
#include "Include/Transparent.glsl"
#pragma queue 2460
#pragma default _shadowColor [0.1, 0.1, 0.2, 0.3]
#pragma default _shadowHeightOffset 0.015
// Each pixel is darkened once, however many faces fall on it.
#pragma default _StencilComp NotEqual
#pragma default _StencilOp Replace
#pragma default _Ref 64
#pragma default _StencilReadMask 64
#pragma default _StencilWriteMask 64

uniform vec4 _shadowColor;
uniform float _shadowHeightOffset, _shadowAtOrigin;

#ifdef VERTEX
in float shadowHeight;

float GroundHeight()
{
    // Roads lie a little above the ground.
    return mix(shadowHeight, TransformRow1.w, _shadowAtOrigin) + _shadowHeightOffset + 0.03;
}
#endif
