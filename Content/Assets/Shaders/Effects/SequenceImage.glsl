// A flip book. With BILLBOARD it faces the camera, however it is turned.

#define UNITS_PER_DRAW 100
#include "Include/FlipBook.glsl"

#ifdef VERTEX
void main()
{
    PickFrame();
    mat4 model = ObjectToWorld();
#ifdef BILLBOARD
    vec2 corner = Position.xy * vec2(length(model[0].xyz), length(model[1].xyz));
    gl_Position = Projection * (View * model[3] + vec4(corner, 0.0, 0.0));
#else
    gl_Position = ViewProjection * model * vec4(Position, 1.0);
#endif
    DropUnusedUnit();
}
#endif
