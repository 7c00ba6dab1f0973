// Vertex-coloured scenery.

#include "Include/Surface.glsl"
#pragma tag RenderType Opaque
#pragma default _Color [1, 1, 1, 1]
#pragma default _Emission [0, 0, 0, 0]

uniform vec4 _Color, _Emission;

#ifdef VERTEX
void main()
{
    PlaceVertex();
}
#else
void main()
{
    FragmentColor = vec4(color.rgb * _Color.rgb * OutdoorLight(worldPosition, worldNormal) + _Emission.rgb, 1.0);
}
#endif
