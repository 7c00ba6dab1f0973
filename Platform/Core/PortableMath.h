#pragma once

/// Elementary functions that give the same bits on every processor, which the C library's do not. Use them wherever a
/// result can reach simulation state. Square roots, remainders and rounding are exact in <cmath> and need no twin.
namespace ZEVO::Platform::PortableMath {

float Sin(float x);
float Cos(float x);
float Tan(float x);
float Asin(float x);
float Acos(float x);
float Atan(float x);
float Exp(float x);
float Log(float x);
float Log2(float x);
float Log10(float x);
float Atan2(float y, float x);
float Pow(float base, float exponent);

double Sin(double x);
double Cos(double x);
double Tan(double x);
double Asin(double x);
double Acos(double x);
double Atan(double x);
double Exp(double x);
double Log(double x);
double Log2(double x);
double Log10(double x);
double Atan2(double y, double x);
double Pow(double base, double exponent);

} // namespace ZEVO::Platform::PortableMath
