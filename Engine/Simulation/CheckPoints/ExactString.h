#pragma once

// Texts that show every bit of a value beside a readable number. Two values that print alike still differ in these.

#include "Engine/Components/Movement.h"

namespace ZEVO::Engine::Simulation {

std::string ToExactString(bool value);
std::string ToExactString(std::int32_t value);
/// "1.5(3FC00000)"
std::string ToExactString(float value);
/// "0.75:00000000C0000000"
std::string ToExactString(FP value);
std::string ToExactString(const FVector& value);
std::string ToExactString(FloatPair value);
std::string ToExactString(const FQuaternion& value);

} // namespace ZEVO::Engine::Simulation
