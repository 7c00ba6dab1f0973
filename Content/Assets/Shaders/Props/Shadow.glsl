// Flattens a model onto the ground along the sun's rays. _shadowLightOffset lengthens the shadow.

#include "Include/GroundShadow.glsl"
#include "Include/Lighting.glsl"
#include "Include/Skinning.glsl"

uniform float _shadowLightOffset;

#ifdef VERTEX
void main()
{
    vec3 point = PointToWorld(vec4(Position, 1.0) * Pose());
    vec3 ray = LightCount > 0 && LightPositions[0].w == 0.0 ? LightDirections[0].xyz : vec3(0.0, -1.0, 0.0);
    float ground = GroundHeight();
    point.xz += ray.xz / max(-ray.y, 0.25) * (1.0 + _shadowLightOffset) * max(point.y - ground, 0.0);
    gl_Position = WorldToClip(vec3(point.x, ground, point.z));
}
#else
void main()
{
    FragmentColor = _shadowColor;
}
#endif
