// A tinted sprite on each instance of a quad.

#include "Include/Common.glsl"
#include "Include/Transparent.glsl"
#pragma default _UV_Offset [0, 0, 1, 1]

uniform sampler2D _MainTex;
uniform vec4 _UV_Offset;

VARYING vec2 uv;
VARYING vec4 color;

#ifdef VERTEX
in vec4 tintColor;

void main()
{
    uv = _UV_Offset.xy + Uv0 * _UV_Offset.zw;
    color = tintColor;
    gl_Position = WorldToClip(PointToWorld(Position));
}
#else
void main()
{
    FragmentColor = texture(_MainTex, uv) * color;
}
#endif
