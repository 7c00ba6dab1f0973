// A Gaussian blur in two halves: pass 1 across and pass 2 up and down.

#include "Include/ScreenPass.glsl"
#pragma default _Radius 1

uniform float _Radius;

#ifdef FRAGMENT
vec4 BothSides(float pixels)
{
    vec2 offset = (PASS == 1 ? vec2(1.0, 0.0) : vec2(0.0, 1.0)) * _MainTex_TexelSize.xy * _Radius * pixels;
    return texture(_MainTex, uv - offset) + texture(_MainTex, uv + offset);
}

void main()
{
    FragmentColor = 0.2 * texture(_MainTex, uv) + 0.27 * BothSides(1.45) + 0.13 * BothSides(3.4);
}
#endif
