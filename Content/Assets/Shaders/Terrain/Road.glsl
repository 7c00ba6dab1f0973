// A road's body or border band. The vertex colour's alpha blends a body towards _SecondTex, if SECOND_TEXTURE is set.

#include "Include/Surface.glsl"
#pragma tag RenderType Road

uniform sampler2D _MainTex, _SecondTex, _NoiseTex;

#ifdef VERTEX
void main()
{
    PlaceVertex();
}
#else
void main()
{
    // Across the road the texture must not wrap round.
    vec2 place = vec2(uv.x, clamp(uv.y, 0.02, 0.98));
    vec4 surface = texture(_MainTex, place);
#ifdef SECOND_TEXTURE
    surface = mix(surface, texture(_SecondTex, place), color.a);
#endif
    vec3 noise = texture(_NoiseTex, worldPosition.xz / 6.0).rgb;
    float wear = 0.94 + 0.12 * noise.r - 0.05 * smoothstep(0.72, 0.76, noise.b);
    FragmentColor = vec4(surface.rgb * wear * OutdoorLight(worldPosition, worldNormal), surface.a);
}
#endif
