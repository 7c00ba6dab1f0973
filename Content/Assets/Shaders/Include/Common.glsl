// What every shader may use. Drivers count vertex inputs even if unused, so Uv1 to Uv3 are declared where needed.

uniform mat4 View;            // world to camera; z is the distance ahead
uniform mat4 Projection;
uniform mat4 ViewProjection;  // the identity in a blit
uniform vec4 CameraPosition;
uniform vec4 CameraClip;      // near, far, 1 if orthographic
uniform vec4 TargetSize;      // width, height, 1 / width, 1 / height
uniform float Time;           // scaled seconds

#ifdef VERTEX
#define VARYING out

in vec3 Position;
in vec3 Normal;
in vec4 VertexColor;
in vec2 Uv0;
in vec4 BoneIndices;
in vec4 BoneWeights;

// The instance's transform, without its constant last row.
in vec4 TransformRow0;
in vec4 TransformRow1;
in vec4 TransformRow2;

mat4 ObjectToWorld()
{
    return transpose(mat4(TransformRow0, TransformRow1, TransformRow2, vec4(0.0, 0.0, 0.0, 1.0)));
}

vec3 PointToWorld(vec3 point)
{
    return (ObjectToWorld() * vec4(point, 1.0)).xyz;
}

vec3 NormalToWorld(vec3 normal)
{
    mat3 m = mat3(ObjectToWorld());
    mat3 cofactors = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    return normalize(cofactors * normal) * sign(dot(m[0], cofactors[0]));
}

vec4 WorldToClip(vec3 point)
{
    return ViewProjection * vec4(point, 1.0);
}

#else
#define VARYING in

out vec4 FragmentColor;
#endif
