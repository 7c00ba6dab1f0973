// Vertex-coloured scenery.

#include "Include/Surface.glsl"
#pragma tag RenderType Opaque
#pragma default _Color [1, 1, 1, 1]
#pragma default _Tint [1, 1, 1, 1]
#pragma default _Emission [0, 0, 0, 0]

uniform vec4 _Color, _Tint, _Emission;

#ifdef VERTEX
void main()
{
    PlaceVertex();
}
#else
void main()
{
    vec3 surface = color.rgb * _Color.rgb * _Tint.rgb;
    FragmentColor = vec4(surface * OutdoorLight(worldPosition, worldNormal) + _Emission.rgb, 1.0);
}
#endif
