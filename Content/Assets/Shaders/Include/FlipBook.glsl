// A sheet of frames, read in rows from the top left. The including shader places the quad and calls PickFrame.

#ifndef UNITS_PER_DRAW
#define UNITS_PER_DRAW 32
#endif
#include "Include/Common.glsl"
#include "Include/Transparent.glsl"
#pragma default _RowCount 1
#pragma default _ColCount 1
#pragma default _Duration 1

uniform sampler2D _MainTex;
uniform float _RowCount, _ColCount;

VARYING vec2 uv;
VARYING vec4 color;

#ifdef VERTEX
PER_UNIT(vec4, tintColor);
PER_UNIT(float, _FrameIndex);

void PickFrame()
{
    uv = Uv0;
    color = UNIT(tintColor);
#ifdef Animated
    float frame = mod(UNIT(_FrameIndex) + 0.5, _RowCount * _ColCount);
    vec2 cell = floor(vec2(mod(frame, _ColCount), frame / _ColCount));
    uv = (uv + vec2(cell.x, _RowCount - 1.0 - cell.y)) / vec2(_ColCount, _RowCount);
#endif
}
#else
void main()
{
    FragmentColor = texture(_MainTex, uv) * color;
}
#endif
