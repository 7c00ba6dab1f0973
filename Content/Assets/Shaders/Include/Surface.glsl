// The vertex stage that the terrain's shaders share.

#include "Include/StaticShadow.glsl"

VARYING vec3 worldPosition;
VARYING vec3 worldNormal;
VARYING vec2 uv;
VARYING vec4 color;

#ifdef VERTEX
void PlaceVertex()
{
    worldPosition = PointToWorld(Position);
    worldNormal = NormalToWorld(Normal);
    uv = Uv0;
    color = VertexColor;
    gl_Position = WorldToClip(worldPosition);
}
#endif
