// Fixed-point numbers, vectors and rotations as text, for logs and desync reports.

#include "Engine/Common/FQuaternion.h"
#include "Platform/Core/NumberFormat.h"

#include <fmt/core.h>

namespace ZEVO::Engine::Common {
namespace {

// An empty `text` marks the first component, which gets the bracket instead of a comma. The short
// format hides low bits, so two vectors that print alike may still differ.
std::string FormatComponents(std::initializer_list<FP> components)
{
    std::string text;
    for (const FP component : components)
        text += (text.empty() ? "(" : ", ") + component.ToString("F1");
    return text + ")";
}

} // namespace

std::string FP::ToString() const
{
    return ToString("G7");
}

std::string FP::ToString(std::string_view format) const
{
    // Goes through a float with 24 significant bits, so 16777217 prints no differently from
    // 16777216.
    return Platform::FormatNumber(AsFloat(), format);
}

std::string FVector2::ToString() const
{
    return FormatComponents({x, y});
}

std::string FVector::ToString() const
{
    return FormatComponents({x, y, z});
}

std::string FVector4::ToString() const
{
    return FormatComponents({x, y, z, w});
}

std::string FQuaternion::ToString() const
{
    return FormatComponents({x, y, z, w});
}

std::string FMatrix::ToString() const
{
    // Prints raw integers rather than floats, so matrices that differ in a single low bit give
    // different texts.
    return fmt::format("{}|{}|{}|{}|{}|{}|{}|{}|{}", M11.RawValue(), M12.RawValue(), M13.RawValue(), M21.RawValue(),
                       M22.RawValue(), M23.RawValue(), M31.RawValue(), M32.RawValue(), M33.RawValue());
}

} // namespace ZEVO::Engine::Common
