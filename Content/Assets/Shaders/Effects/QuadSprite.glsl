// A tinted sprite on each instance of a quad.

#define UNITS_PER_DRAW 32
#include "Include/Common.glsl"
#include "Include/Transparent.glsl"
#pragma default _UV_Offset [0, 0, 1, 1]

uniform sampler2D _MainTex;
uniform vec4 _UV_Offset;

VARYING vec2 uv;
VARYING vec4 color;

#ifdef VERTEX
PER_UNIT(vec4, tintColor);

void main()
{
    uv = _UV_Offset.xy + Uv0 * _UV_Offset.zw;
    color = UNIT(tintColor);
    gl_Position = WorldToClip(PointToWorld(Position));
    DropUnusedUnit();
}
#else
void main()
{
    FragmentColor = texture(_MainTex, uv) * color;
}
#endif
