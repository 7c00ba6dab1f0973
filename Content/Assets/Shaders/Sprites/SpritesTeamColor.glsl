// A sprite with a mask, whose red marks where the first team colour goes and whose green the second.

#include "Include/Common.glsl"
#include "Include/Surface.glsl"
#include "Include/Transparent.glsl"

uniform sampler2D _MainTex, _MaskTex;
uniform vec4 _Color, _TeamA, _TeamB;
uniform vec4 _SourceOffset;  // the sprite's corner in its texture
uniform vec4 _MaskOffset;    // the mask's corner, and its size over the sprite's
uniform float _UseTeamColor;

#ifdef VERTEX
void main()
{
    PlaceVertex();
}
#else
void main()
{
    vec4 picture = texture(_MainTex, uv);
    vec2 mask = texture(_MaskTex, (uv - _SourceOffset.xy) * _MaskOffset.zw + _MaskOffset.xy).rg * _UseTeamColor;
    picture.rgb *= mix(vec3(1.0), _TeamA.rgb, mask.r) * mix(vec3(1.0), _TeamB.rgb, mask.g);
    FragmentColor = picture * _Color;
}
#endif
