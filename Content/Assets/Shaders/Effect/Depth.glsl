// Writes the static shadow map: how near to the light a surface is.

#include "Include/Common.glsl"
#pragma tag RenderType Opaque

uniform float _OneOverFarPlane;

VARYING float nearness;

#ifdef VERTEX
void main()
{
    vec3 position = PointToWorld(Position);
    nearness = 1.0 - (View * vec4(position, 1.0)).z * _OneOverFarPlane;
    gl_Position = WorldToClip(position);
}
#else
void main()
{
    FragmentColor = vec4(nearness);
}
#endif
