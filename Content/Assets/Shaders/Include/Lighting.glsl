#include "Include/Common.glsl"

const int MaxLights = 8;

uniform vec4 AmbientLight;
uniform int LightCount;                   // directional lights come first
uniform vec4 LightPositions[MaxLights];   // w: 1 / range, or 0 for a directional light
uniform vec4 LightDirections[MaxLights];  // where it shines to; w: cosine at the cone's rim
uniform vec4 LightColors[MaxLights];      // times the intensity; w: cosine at the cone's core

uniform sampler2D SunShadowMap;
uniform mat4 SunShadowMatrix;
uniform vec4 SunShadow;                   // strength, depth bias, texel size, normal bias in world units
uniform float ReceiveShadows;

// How much of the sun gets past the draws that cast shadows: 1 for all of it. `normal` is the surface's, of unit
// length: the point moves along it so that a surface does not find itself in the map's coarse steps.
float SunVisibility(vec3 position, vec3 normal)
{
    float strength = SunShadow.x * ReceiveShadows;
    if (strength <= 0.0)
        return 1.0;
    vec3 place = (SunShadowMatrix * vec4(position + normal * SunShadow.w, 1.0)).xyz;
    if (place.xy != clamp(place.xy, 0.0, 1.0))
        return 1.0;
    // The map ends behind the last caster, but shadows fall further.
    float depth = min(place.z - SunShadow.y, 1.0);
    float covered = 0.0;
    for (int i = 0; i < 4; ++i) {
        vec2 offset = (vec2(i & 1, i >> 1) - 0.5) * SunShadow.z;
        covered += textureLod(SunShadowMap, place.xy + offset, 0.0).r < depth ? 0.25 : 0.0;
    }
    return 1.0 - covered * strength;
}

// The ambient and diffuse light at a point. `sunVisibility` dims the directional lights.
vec3 DiffuseLight(vec3 position, vec3 normal, float sunVisibility)
{
    vec3 light = AmbientLight.rgb;
    for (int i = 0; i < LightCount; ++i) {
        vec3 toLight = -LightDirections[i].xyz;
        float reach = sunVisibility;
        if (LightPositions[i].w > 0.0) {
            vec3 offset = LightPositions[i].xyz - position;
            toLight = normalize(offset);
            reach = max(0.0, 1.0 - length(offset) * LightPositions[i].w);
            reach *= reach * smoothstep(LightDirections[i].w, LightColors[i].w, -dot(toLight, LightDirections[i].xyz));
        }
        light += LightColors[i].rgb * reach * max(0.0, dot(normal, toLight));
    }
    return light;
}
