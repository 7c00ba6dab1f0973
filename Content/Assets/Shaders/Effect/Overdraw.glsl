// Adds _OverDrawColor wherever anything is drawn, so that bright places are the costly ones.

#include "Include/Common.glsl"
#pragma default _Src One
#pragma default _Dst One
#pragma default _ZTest Always
#pragma default _ZWrite 0

uniform vec4 _OverDrawColor;

void main()
{
#ifdef VERTEX
    gl_Position = WorldToClip(PointToWorld(Position));
#else
    FragmentColor = _OverDrawColor;
#endif
}
