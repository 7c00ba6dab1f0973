/*
 * Gives test failures a readable form of fixed-point values. Vectors and quaternions hand their
 * components to one helper, which prints each number through the overload for a single value.
 */
#include "Tests/Engine/Common/Support/FixedPointPrinters.h"

#include <fmt/core.h>

#include <ostream>

namespace ZEVO::Engine::Common {
namespace {

void PrintComponents(std::initializer_list<FP> components, std::ostream* out)
{
    // Starts as the opening bracket and becomes a comma after the first component, so no special
    // case for the first is needed.
    const char* separator = "(";
    for (const FP component : components) {
        *out << separator;
        PrintTo(component, out);
        separator = ", ";
    }
    *out << ")";
}

} // namespace

// The raw part shows differences that the decimal may hide; 1.5 prints as "1.5 [raw 0x180000000]".
void PrintTo(FP value, std::ostream* out)
{
    *out << fmt::format("{} [raw {:#x}]", value.AsDouble(), value.RawValue());
}

void PrintTo(const FVector2& value, std::ostream* out)
{
    PrintComponents({value.x, value.y}, out);
}

void PrintTo(const FVector& value, std::ostream* out)
{
    PrintComponents({value.x, value.y, value.z}, out);
}

void PrintTo(const FQuaternion& value, std::ostream* out)
{
    PrintComponents({value.x, value.y, value.z, value.w}, out);
}

} // namespace ZEVO::Engine::Common
