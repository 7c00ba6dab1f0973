// The vertex stage of a shader for Graphics::Blit.

#include "Include/Common.glsl"

uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;

VARYING vec2 uv;

#ifdef VERTEX
void main()
{
    uv = Uv0;
    gl_Position = WorldToClip(PointToWorld(Position));
}
#endif
