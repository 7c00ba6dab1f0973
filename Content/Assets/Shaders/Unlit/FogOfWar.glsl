// A dark, slowly drifting veil.

#include "Include/Common.glsl"
#include "Include/Surface.glsl"
#include "Include/Transparent.glsl"
#pragma default _Color [0.07, 0.07, 0.13, 0.75]

uniform vec4 _Color;

#ifdef VERTEX
void main()
{
    PlaceVertex();
}
#else
void main()
{
    vec2 drift = worldPosition.xz + Time * vec2(0.3, 0.2);
    float billow = sin(drift.x + sin(drift.y * 1.3)) * sin(drift.y + sin(drift.x * 0.7));
    FragmentColor = vec4(_Color.rgb, _Color.a + 0.06 * billow);
}
#endif
