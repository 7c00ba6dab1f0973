// A flip book along its matrix's x axis, rolled about that axis to face the camera.

#include "Include/FlipBook.glsl"

#ifdef VERTEX
void main()
{
    PickFrame();
    mat4 model = ObjectToWorld();
    vec3 point = PointToWorld(vec3(Position.x, 0.0, 0.0));
    vec3 across = cross(model[0].xyz, CameraPosition.xyz - point);
    gl_Position = WorldToClip(point + across / max(length(across), 1e-6) * length(model[1].xyz) * Position.y);
    DropUnusedUnit();
}
#endif
