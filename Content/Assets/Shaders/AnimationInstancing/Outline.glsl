// A model blown up along its normals. A flat-shaded mesh would come apart, so it brings smoothed normals in Uv1.
// One unit of width is 0.02 in the world or, with _HeightMode, 0.002 of the screen's height.

#include "Include/Common.glsl"
#include "Include/Skinning.glsl"
#pragma queue 2465
#pragma default _ZWrite 0
#pragma default _Ref 128
#pragma default _StencilReadMask 128

uniform float _HeightMode;

VARYING vec4 color;

#ifdef VERTEX
in vec4 Uv1;
in float outlineWidth;
in vec4 outlineColor;

void main()
{
    mat3x4 pose = Pose();
    vec3 point = PointToWorld(vec4(Position, 1.0) * pose);
    vec3 normal = NormalToWorld(vec4(dot(Uv1.xyz, Uv1.xyz) > 0.0 ? Uv1.xyz : Normal, 0.0) * pose);
    float unit = _HeightMode > 0.0 ? 0.004 * WorldToClip(point).w / abs(Projection[1][1]) : 0.02;
    color = outlineColor;
    gl_Position = WorldToClip(point + normal * outlineWidth * unit);
}
#else
void main()
{
    FragmentColor = color;
}
#endif
