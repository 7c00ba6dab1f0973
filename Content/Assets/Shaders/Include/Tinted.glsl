// A whole shader without light: the texture times the vertex colour times _Color.

#include "Include/Common.glsl"
#pragma default _Color [1, 1, 1, 1]

uniform sampler2D _MainTex;

VARYING vec2 uv;
VARYING vec4 color;

#ifdef VERTEX
in vec4 _Color;

void main()
{
    uv = Uv0;
    color = VertexColor * _Color;
    gl_Position = WorldToClip(PointToWorld(Position));
}
#else
void main()
{
    FragmentColor = texture(_MainTex, uv) * color;
}
#endif
