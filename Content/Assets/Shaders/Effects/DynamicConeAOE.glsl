// A particle cut to a sector of _Angle degrees about its v axis, with a hole of _InnerRadius times its radius.

#include "Include/Common.glsl"
#include "Include/Surface.glsl"
#include "Include/Transparent.glsl"
#pragma default _Angle 360

uniform sampler2D _MainTex;
uniform float _Angle, _InnerRadius;

#ifdef VERTEX
in vec4 _Color;

void main()
{
    PlaceVertex();
    color *= _Color;
}
#else
void main()
{
    vec2 offset = uv * 2.0 - 1.0;
    float radius = length(offset);
    if (radius > 1.0 || radius < _InnerRadius || degrees(abs(atan(offset.x, offset.y))) > _Angle / 2.0)
        discard;
    FragmentColor = texture(_MainTex, uv) * color;
}
#endif
