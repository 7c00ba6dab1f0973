// The ground: a base, three layers whose alpha frays their edges, an overlay whose alpha is its opacity, and rock
// where it is steep. Keywords leave out what a tile does not need. The vertex colour says, for each layer, which corners
// of the tile are painted; a tile-set patch gives each face a brightness in Uv1.x and its height in Uv1.y.

#include "Include/Surface.glsl"
#pragma tag RenderType Opaque
#pragma default _TextureSize 7

uniform sampler2D _BaseTex, _CliffTex, _Layer0, _Layer1, _Layer2, _Layer3;
uniform float _TextureSize;  // in world units

flat VARYING mat4 paintedCorners;  // a column for each layer: the corners (1,0), (0,0), (1,1) and (0,1)
VARYING vec2 facet;

#ifdef VERTEX
in vec4 Uv1;
// The reverse of EncodeToColorChannel.
vec4 DecodeCorners(float channel)
{
    int code = int(channel * 256.0 + 0.5);
    vec4 corners = vec4(ivec4(code >> 2, code >> 3, code, code >> 1) & 1);
    for (int turn = code >> 5 & 3; turn > 0; --turn)
        corners = corners.zxwy;
    return (code & 16) != 0 ? corners.yxwz : corners;
}

void main()
{
    PlaceVertex();
    for (int layer = 0; layer < 4; ++layer)
        paintedCorners[layer] = DecodeCorners(VertexColor[layer]);
    facet = Uv1.xy;
}
#else
float Coverage(vec4 corners)
{
    vec2 inTile = (uv - 0.5) / 0.9375 + 0.5;
    vec2 rows = mix(corners.yw, corners.xz, inTile.x);
    return mix(rows.x, rows.y, inTile.y);
}

vec3 Paint(vec3 below, vec4 layer, vec4 corners)
{
    return mix(below, layer.rgb, smoothstep(0.47, 0.53, Coverage(corners) + clamp(layer.a * 1.6 - 0.8, -0.4, 0.4)));
}

void main()
{
    vec2 ground = worldPosition.xz / _TextureSize;
    vec3 surface = vec3(0.0);
#ifdef USE_BASE_ON
    surface = texture(_BaseTex, ground).rgb;
#endif
#ifdef USE_LAYER_0_ON
    surface = Paint(surface, texture(_Layer0, ground), paintedCorners[0]);
#endif
#ifdef USE_LAYER_1_ON
    surface = Paint(surface, texture(_Layer1, ground), paintedCorners[1]);
#endif
#ifdef USE_LAYER_2_ON
    surface = Paint(surface, texture(_Layer2, ground), paintedCorners[2]);
#endif
#ifdef USE_LAYER_3_ON
    vec4 overlay = texture(_Layer3, ground);
    surface = mix(surface, overlay.rgb, overlay.a * smoothstep(0.25, 0.45, Coverage(paintedCorners[3])));
#endif
#ifdef USE_CLIFF_ON
    vec3 rock = texture(_CliffTex, vec2(ground.x + ground.y, worldPosition.y)).rgb * (0.9 + 0.2 * facet.y + 0.06 * facet.x);
    float isRock = smoothstep(0.72, 0.66, worldNormal.y) * smoothstep(0.88, 0.86, facet.y);
    surface = mix(surface, rock, isRock > 0.0 ? isRock : 0.0);
#endif
    FragmentColor = vec4(surface * OutdoorLight(worldPosition, worldNormal), 1.0);
}
#endif
