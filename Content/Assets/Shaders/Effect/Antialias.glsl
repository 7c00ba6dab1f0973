// Smooths stair-stepped edges by blurring along them.

#include "Include/ScreenPass.glsl"

#ifdef FRAGMENT
vec3 At(vec2 pixels)
{
    return texture(_MainTex, uv + pixels * _MainTex_TexelSize.xy).rgb;
}

void main()
{
    vec4 around = vec3(0.3, 0.59, 0.11) * mat4x3(At(vec2(-0.5, -0.5)), At(vec2(0.5, -0.5)), At(vec2(-0.5, 0.5)), At(vec2(0.5)));
    vec2 gradient = vec2(around.y + around.w - around.x - around.z, around.z + around.w - around.x - around.y);
    vec2 along = clamp(vec2(-gradient.y, gradient.x) / (min(abs(gradient.x), abs(gradient.y)) + 0.08), -1.5, 1.5);
    FragmentColor = vec4((At(vec2(0.0)) + At(along * 0.6) + At(along * -0.6)) / 3.0, 1.0);
}
#endif
