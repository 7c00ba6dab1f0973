// For static models. Batches of them set SCRIPTDRAW; a prop is tinted by _Tint.

#include "Include/ToonLit.glsl"
