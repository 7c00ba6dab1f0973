// Decides the elementary functions that reach simulation state: SLEEF's variants that give the same bits on every
// processor.

#include "Platform/Core/PortableMath.h"

#include <sleef.h>

// The "cinz" and "purec" variants are those that never use a fused multiply-add.
namespace ZEVO::Platform::PortableMath {

// In SLEEF's names `u10` stands for an error bound of 1.0 ULP and `f1` for one float at a time. A
// result may thus differ from the nearest float; what counts is that it is the same everywhere.
// Another variant may change the last bits, and with them simulation state.
float Sin(float x)
{
    return Sleef_cinz_sinf1_u10purec(x);
}

float Cos(float x)
{
    return Sleef_cinz_cosf1_u10purec(x);
}

float Tan(float x)
{
    return Sleef_cinz_tanf1_u10purec(x);
}

float Asin(float x)
{
    return Sleef_cinz_asinf1_u10purec(x);
}

float Acos(float x)
{
    return Sleef_cinz_acosf1_u10purec(x);
}

float Atan(float x)
{
    return Sleef_cinz_atanf1_u10purec(x);
}

float Exp(float x)
{
    return Sleef_cinz_expf1_u10purec(x);
}

// Zero gives negative infinity and a negative argument NaN, as in the C library.
float Log(float x)
{
    return Sleef_cinz_logf1_u10purec(x);
}

float Log2(float x)
{
    return Sleef_cinz_log2f1_u10purec(x);
}

float Log10(float x)
{
    return Sleef_cinz_log10f1_u10purec(x);
}

float Atan2(float y, float x)
{
    return Sleef_cinz_atan2f1_u10purec(y, x);
}

float Pow(float base, float exponent)
{
    return Sleef_cinz_powf1_u10purec(base, exponent);
}

// The argument's type picks the overload, and the two precisions give different results, so
// changing a variable from float to double changes what is computed. An integer argument fits both
// equally and does not compile without a cast.
double Sin(double x)
{
    return Sleef_cinz_sind1_u10purec(x);
}

double Cos(double x)
{
    return Sleef_cinz_cosd1_u10purec(x);
}

double Tan(double x)
{
    return Sleef_cinz_tand1_u10purec(x);
}

double Asin(double x)
{
    return Sleef_cinz_asind1_u10purec(x);
}

double Acos(double x)
{
    return Sleef_cinz_acosd1_u10purec(x);
}

double Atan(double x)
{
    return Sleef_cinz_atand1_u10purec(x);
}

double Exp(double x)
{
    return Sleef_cinz_expd1_u10purec(x);
}

double Log(double x)
{
    return Sleef_cinz_logd1_u10purec(x);
}

double Log2(double x)
{
    return Sleef_cinz_log2d1_u10purec(x);
}

double Log10(double x)
{
    return Sleef_cinz_log10d1_u10purec(x);
}

double Atan2(double y, double x)
{
    return Sleef_cinz_atan2d1_u10purec(y, x);
}

double Pow(double base, double exponent)
{
    return Sleef_cinz_powd1_u10purec(base, exponent);
}

} // namespace ZEVO::Platform::PortableMath
