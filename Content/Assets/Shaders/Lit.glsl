// Diffuse lighting of a texture times the vertex colour times _Color. With ALPHA_TEST, pixels below _Cutoff are holes.

#include "Include/Lighting.glsl"
#pragma tag RenderType Opaque
#pragma default _Color [1, 1, 1, 1]
#pragma default _Emission [0, 0, 0, 0]
#pragma default _Cutoff 0.5

uniform sampler2D _MainTex;
uniform vec4 _Emission;
uniform float _Cutoff;

VARYING vec2 uv;
VARYING vec4 color;
VARYING vec3 worldPosition;
VARYING vec3 worldNormal;

#ifdef VERTEX
in vec4 _Color;

void main()
{
    uv = Uv0;
    color = VertexColor * _Color;
    worldPosition = PointToWorld(Position);
    worldNormal = NormalToWorld(Normal);
    gl_Position = WorldToClip(worldPosition);
}
#else
void main()
{
    vec4 surface = texture(_MainTex, uv) * color;
#ifdef ALPHA_TEST
    if (surface.a < _Cutoff)
        discard;
#endif
    vec3 normal = normalize(worldNormal);
    vec3 light = DiffuseLight(worldPosition, normal, SunVisibility(worldPosition, normal));
    FragmentColor = vec4(surface.rgb * light + _Emission.rgb, surface.a);
}
#endif
