// Fills the view with _MainTex, which fades in and turns into _SecondTex as _BlendValue rises to 1.

#include "Include/Common.glsl"
#include "Include/Transparent.glsl"
#pragma default _ZTest Always

uniform sampler2D _MainTex, _SecondTex;
uniform float _BlendValue;

VARYING vec2 uv;

#ifdef VERTEX
void main()
{
    uv = Uv0;
    gl_Position = vec4(Position.xy * 2.0, 0.0, 1.0);
}
#else
void main()
{
    FragmentColor = vec4(mix(texture(_MainTex, uv), texture(_SecondTex, uv), _BlendValue).rgb, _BlendValue);
}
#endif
