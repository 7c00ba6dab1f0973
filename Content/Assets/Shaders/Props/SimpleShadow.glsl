// A round blot under a model, _modelHeight across, drawn on a flat quad.

#include "Include/GroundShadow.glsl"

uniform float _modelHeight;

VARYING vec2 offset;

#ifdef VERTEX
void main()
{
    offset = Position.xz * 2.0;
    mat4 model = ObjectToWorld();
    vec2 place = model[3].xz + Position.xz * _modelHeight * length(model[0].xyz);
    gl_Position = WorldToClip(vec3(place.x, GroundHeight(), place.y));
}
#else
void main()
{
    if (length(offset) > 1.0)
        discard;
    FragmentColor = _shadowColor;
}
#endif
