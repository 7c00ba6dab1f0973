// The shadows of the terrain and its props, as ShadowCamera publishes them.

#include "Include/Lighting.glsl"

uniform sampler2D _ShadowMap;  // how near to the light the first surface is: 1 at the shadow camera, 0 for none
uniform mat4 _ShadowVMatrix;
uniform mat4 _ShadowVPMatrix;
uniform float _OneOverFarPlane;

// How much of the sun reaches a point: 1 for all of it.
float StaticSunVisibility(vec3 position)
{
    vec2 place = (_ShadowVPMatrix * vec4(position, 1.0)).xy * vec2(0.5, -0.5) + 0.5;
    if (place != clamp(place, 0.0, 1.0))
        return 1.0;
    float nearness = max(1.0 - (_ShadowVMatrix * vec4(position, 1.0)).z * _OneOverFarPlane, 0.0);

    // The map has 256 steps, and a surface must not be shaded by its own rounding.
    float covered = 0.0;
    for (int i = 0; i < 4; ++i) {
        vec2 offset = (vec2(i & 1, i >> 1) - 0.5) / 700.0;
        covered += smoothstep(1.0, 2.5, (textureLod(_ShadowMap, place + offset, 0.0).r - nearness) * 255.0);
    }
    return 1.0 - covered / 4.0;
}

// All light on a surface, under the shadows of both the terrain and what moves on it.
vec3 OutdoorLight(vec3 position, vec3 normal)
{
    // A terrain without height has no normals left.
    normal = dot(normal, normal) > 0.01 ? normalize(normal) : vec3(0.0, 1.0, 0.0);
    float sun = min(StaticSunVisibility(position + normal * 0.08), SunVisibility(position, normal));
    return DiffuseLight(position, normal, sun);
}
