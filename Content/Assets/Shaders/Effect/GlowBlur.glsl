// A box blur over _Size pixels each way.

#include "Include/ScreenPass.glsl"
#pragma default _Size 1

uniform float _Size;

#ifdef FRAGMENT
void main()
{
    FragmentColor = vec4(0.0);
    for (int i = 0; i < 9; ++i)
        FragmentColor += texture(_MainTex, uv + vec2(i % 3 - 1, i / 3 - 1) * _Size * _MainTex_TexelSize.xy) / 9.0;
}
#endif
