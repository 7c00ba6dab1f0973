// A ribbon that lies flat between two points, and reaches half its width beyond each for the cap.

#define UNITS_PER_DRAW 32
#include "Include/Common.glsl"
#include "Include/Transparent.glsl"
#pragma default _UV_Offset [0, 0, 1, 1]

uniform sampler2D _MainTex;
uniform vec4 _UV_Offset;

VARYING vec2 place;       // along the line from its start, and across it from its middle
flat VARYING vec4 shape;  // length, width, 1 for round caps, sprites per unit of length
flat VARYING vec4 color;

#ifdef VERTEX
PER_UNIT(vec4, _StartPt);
PER_UNIT(vec4, _EndPt);
PER_UNIT(vec4, tintColor);
PER_UNIT(float, _Width);
PER_UNIT(float, _RoundEnd);
PER_UNIT(float, _TexMultiplier);

void main()
{
    vec4 _StartPt = UNIT(_StartPt), _EndPt = UNIT(_EndPt), tintColor = UNIT(tintColor);
    float _Width = UNIT(_Width), _RoundEnd = UNIT(_RoundEnd), _TexMultiplier = UNIT(_TexMultiplier);
    vec3 span = _EndPt.xyz - _StartPt.xyz;
    vec3 along = length(span) > 1e-6 ? normalize(span) : vec3(1.0, 0.0, 0.0);
    vec3 across = length(along.xz) > 1e-6 ? normalize(vec3(-along.z, 0.0, along.x)) : vec3(0.0, 0.0, 1.0);
    shape = vec4(length(span), _Width, _RoundEnd, _TexMultiplier);
    place = vec2(Uv0.x * shape.x, 0.0) + Position.xz * _Width;
    color = tintColor;
    gl_Position = WorldToClip(_StartPt.xyz + along * place.x + across * place.y);
    // A line drawn at the height of the ground must win against it.
    gl_Position.z -= 1e-4 * gl_Position.w;
    DropUnusedUnit();
}
#else
void main()
{
    if (shape.z > 0.5 && distance(place, vec2(clamp(place.x, 0.0, shape.x), 0.0)) > shape.y / 2.0)
        discard;
    vec2 uv = vec2(fract(place.x * shape.w), place.y / shape.y + 0.5);
    FragmentColor = textureLod(_MainTex, _UV_Offset.xy + uv * _UV_Offset.zw, 0.0) * color;
}
#endif
