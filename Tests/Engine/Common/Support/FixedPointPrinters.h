#pragma once

#include "Engine/Common/FQuaternion.h"

#include <iosfwd>

// With these in sight, a failed expectation shows numbers rather than bytes.
namespace ZEVO::Engine::Common {

void PrintTo(FP value, std::ostream* out);
void PrintTo(const FVector2& value, std::ostream* out);
void PrintTo(const FVector& value, std::ostream* out);
void PrintTo(const FQuaternion& value, std::ostream* out);

} // namespace ZEVO::Engine::Common
