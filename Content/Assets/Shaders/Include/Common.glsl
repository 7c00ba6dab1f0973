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

// A shader that draws packages of instances defines UNITS_PER_DRAW, declares each instance's value with
// PER_UNIT(type, name) and reads it as UNIT(name). With the keyword Scripted and without INSTANCING_ON a package is one
// mesh of quads, each naming its instance in its vertex colour; the values then come in arrays.
#if defined(UNITS_PER_DRAW) && defined(Scripted) && !defined(INSTANCING_ON)
#define MASTER_MESH 1
uniform mat4 worldMatrix[UNITS_PER_DRAW];
uniform int unitCount;

int Unit()
{
    return int(VertexColor.r * 256.0 + 0.5) * 256 + int(VertexColor.g * 256.0 + 0.5);
}

#define PER_UNIT(type, name) uniform type name[UNITS_PER_DRAW]
#define UNIT(name) name[Unit()]

mat4 ObjectToWorld()
{
    return worldMatrix[Unit()];
}
#else
#define PER_UNIT(type, name) in type name
#define UNIT(name) name

mat4 ObjectToWorld()
{
    return transpose(mat4(TransformRow0, TransformRow1, TransformRow2, vec4(0.0, 0.0, 0.0, 1.0)));
}
#endif

// The last step of a packaged shader's vertex stage: a quad beyond the package's instances collapses to nothing.
void DropUnusedUnit()
{
#ifdef MASTER_MESH
    if (Unit() >= unitCount)
        gl_Position = vec4(0.0, 0.0, 2.0, 1.0);
#endif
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
