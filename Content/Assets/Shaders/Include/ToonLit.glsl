// The lit pass of a unit model. With TEAM_RECOLOR, a vertex alpha of a half asks for the first team colour and one of
// zero for the second. _Coat is a colour that the whole model is dipped in, by as much as its alpha.

#include "Include/Common.glsl"
#include "Include/Lighting.glsl"
#include "Include/StaticShadow.glsl"
#include "Include/Skinning.glsl"
#pragma tag RenderType Unit
#pragma default _Tint [1, 1, 1, 1]
#pragma default _Coat [0, 0, 0, 0]
// Marks the model's pixels, so that an outline can keep off them.
#pragma default _StencilComp Always
#pragma default _StencilOp Replace
#pragma default _Ref 128
#pragma default _StencilWriteMask 128

uniform sampler2D _MainTex;
uniform vec4 _Tint, _Coat;

VARYING vec3 worldPosition;
VARYING vec3 worldNormal;
VARYING vec2 uv;
VARYING vec4 color;

#ifdef VERTEX
in vec4 tintColor;
in vec4 teamColor;
in vec4 secondTeamColor;

void main()
{
    mat3x4 pose = Pose();
    worldPosition = PointToWorld(vec4(Position, 1.0) * pose);
    worldNormal = NormalToWorld(vec4(Normal, 0.0) * pose);
    uv = Uv0;
    color = vec4(VertexColor.rgb, 1.0);
#ifdef TEAM_RECOLOR
    vec4 team = VertexColor.a > 0.75 ? vec4(0.0) : VertexColor.a > 0.25 ? teamColor : secondTeamColor;
    color.rgb = mix(color.rgb, team.rgb, team.a);
#endif
#ifdef SCRIPTDRAW
    color *= tintColor;
#else
    color *= _Tint;
#endif
    gl_Position = WorldToClip(worldPosition);
}
#else
void main()
{
    vec4 surface = texture(_MainTex, uv) * color;
#ifdef CUT_OUT
    if (surface.a < 0.5)
        discard;
#endif
    surface.rgb = mix(surface.rgb, _Coat.rgb, _Coat.a);
    // A bright rim lifts small figures off the ground.
    float grazing = 1.0 - abs(dot(normalize(worldNormal), normalize(CameraPosition.xyz - worldPosition)));
    vec3 light = OutdoorLight(worldPosition, worldNormal) + AmbientLight.rgb * (0.15 + 0.4 * step(0.7, grazing));
    FragmentColor = vec4(surface.rgb * light, surface.a);
}
#endif
