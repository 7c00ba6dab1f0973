// Fog that thickens with the distance from a perspective camera.

#include "Include/ScreenPass.glsl"
#pragma default _FogColor [0.75, 0.82, 0.9, 1]
#pragma default _FogDensity 0.015

uniform sampler2D CameraDepthTexture;
uniform vec4 _FrustumCorners[4];  // on the far plane: bottom left, bottom right, top left, top right
uniform vec4 _FogColor;
uniform float _FogDensity;

#ifdef FRAGMENT
void main()
{
    vec4 toFarPlane = mix(mix(_FrustumCorners[0], _FrustumCorners[1], uv.x), mix(_FrustumCorners[2], _FrustumCorners[3], uv.x), uv.y);
    float shareOfFar = CameraClip.x / mix(CameraClip.y, CameraClip.x, texture(CameraDepthTexture, uv).r);
    FragmentColor = mix(_FogColor, texture(_MainTex, uv), exp(-_FogDensity * length(toFarPlane) * shareOfFar));
}
#endif
