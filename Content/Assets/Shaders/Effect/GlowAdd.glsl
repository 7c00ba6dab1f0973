// Adds _BlendTex to the picture.

#include "Include/ScreenPass.glsl"
#pragma default _Intensity 1

uniform sampler2D _BlendTex;
uniform float _Intensity;

#ifdef FRAGMENT
void main()
{
    FragmentColor = texture(_MainTex, uv) + vec4(texture(_BlendTex, uv).rgb * _Intensity, 0.0);
}
#endif
