// Water that turns from clear to opaque with its depth, which the vertex colour's grey carries.

#include "Include/Surface.glsl"
#include "Include/Transparent.glsl"
#pragma default _Cull Back
#pragma default _OpaqueDepth 1.5

uniform sampler2D _NoiseTex;
uniform vec4 _ShallowColor, _DeepColor, _FoamColor;
uniform float _OpaqueDepth;

#ifdef VERTEX
void main()
{
    PlaceVertex();
}
#else
void main()
{
    float depth = color.r * 4.0 - 2.0;
    vec3 swell = texture(_NoiseTex, worldPosition.xz / 17.0 + Time * vec2(0.006, 0.004)).rgb;
    vec3 chop = texture(_NoiseTex, worldPosition.xz / vec2(23.0, 9.0) - Time * vec2(0.004, 0.012)).rgb;

    float deepness = smoothstep(0.25, _OpaqueDepth, depth + 0.3 * (swell.g - 0.8));
    vec4 water = mix(_ShallowColor, _DeepColor, deepness);
    water.rgb *= 0.96 + 0.08 * swell.r;
    water.a *= mix(0.55, 1.0, smoothstep(0.0, 0.5, depth));

    float ripples = 0.16 * smoothstep(0.43, 0.46, chop.b * swell.g);
    float lapping = 0.05 * sin(Time * 1.3 + swell.r * 14.0);
    float foam = 0.9 * smoothstep(0.13, 0.1, depth + lapping + 0.2 * (swell.b - 0.5));
    water = mix(water, _FoamColor, max(foam, ripples));
    FragmentColor = vec4(water.rgb * OutdoorLight(worldPosition, worldNormal), water.a);
}
#endif
