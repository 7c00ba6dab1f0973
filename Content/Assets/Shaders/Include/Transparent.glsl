// The render state of things that are blended over the picture and seen from both sides.

#pragma queue 3000
#pragma tag RenderType Transparent
#pragma default _Src SrcAlpha
#pragma default _Dst OneMinusSrcAlpha
#pragma default _ZWrite 0
#pragma default _Cull Off
