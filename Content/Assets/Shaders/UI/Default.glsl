// Every widget. Uv1.x says what a quad is, so that all kinds share a draw:
//   0 plain colour, 1 picture: yzw are saturation, contrast and brightness
//   2 glyph: y is the distance field's value at the edge, z how far the edge is blurred
#include "Include/Common.glsl"
#pragma default _ZTest Off
#pragma default _ZWrite 0
#pragma default _Cull Off

VARYING vec2 uv;
VARYING vec4 tint;
VARYING vec4 effect;

#ifdef VERTEX
in vec4 Uv1;

void main()
{
    uv = Uv0;
    tint = VertexColor;
    effect = Uv1;
    gl_Position = WorldToClip(Position);
}

#else

uniform sampler2D _MainTex;
uniform sampler2D _GlyphTex;
uniform float _Cutoff;

vec3 Adjust(vec3 color)
{
    vec3 saturated = mix(vec3(dot(color, vec3(0.299, 0.587, 0.114))), color, effect.y);
    return clamp(mix(vec3(0.5), saturated, effect.z) * effect.w, 0.0, 1.0);
}

void main()
{
    vec4 color = tint;
    if (effect.x > 1.5) {
        // The field changes by 1/16 from texel to texel; the edge is blurred over about one screen pixel.
        float texels = 0.5 * length(fwidth(uv) * vec2(textureSize(_GlyphTex, 0)));
        float blur = 0.75 * texels / 16.0 + effect.z + 0.001;
        color.a *= smoothstep(max(effect.y - blur, 0.0), effect.y + blur, texture(_GlyphTex, uv).r);
    } else if (effect.x > 0.5) {
        vec4 picture = texture(_MainTex, uv);
        color *= vec4(Adjust(picture.rgb), picture.a);
    } else {
        color.rgb = Adjust(color.rgb);
    }
    if (color.a < _Cutoff)
        discard;
    FragmentColor = vec4(color.rgb * color.a, color.a);
}

#endif
