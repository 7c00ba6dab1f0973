// Prints and compares hashed values field by field; see ValueType.h.

#include "Engine/Simulation/CheckPoints/ValueType.h"

#include "Platform/Core/NumberFormat.h"

#include <fmt/core.h>

namespace ZEVO::Engine::Simulation {

// Without this overload the template in the header would be chosen, and it calls `ToString()`,
// which a float does not have.
std::string ToPlainString(float value)
{
    return Platform::FormatNumber(value);
}

std::string ToPlainString(FloatPair value)
{
    return fmt::format("({}, {})", Platform::FormatNumber(value.x, "F1"), Platform::FormatNumber(value.y, "F1"));
}

void DiffStruct(std::span<const Field> fields, std::string_view first, std::string_view second,
                const std::string& prefix, std::string& text)
{
    for (const Field& field : fields) {
        const ValueType& type = *field.Type;
        // A field's offset counts from the start of its own record, so nested fields are cut from
        // `a` and `b` and not from the outer images. An offset past the end of an image makes
        // `substr` throw.
        const std::string_view a = first.substr(field.Offset, type.Size);
        const std::string_view b = second.substr(field.Offset, type.Size);
        if (!type.Fields.empty()) {
            text += fmt::format("{}{}:\n", prefix, field.Name);
            DiffStruct(type.Fields, a, b, prefix + "  ", text);
        } else if (a == b) {
            text += fmt::format("{}{}: {}\n", prefix, field.Name, type.ToPlainText(a));
        } else {
            // Equality is decided by bytes, so values that differ may look alike in the plain
            // text. The exact text is used here for that reason.
            text += fmt::format("{}{}: {} vs. {} <------------------\n", prefix, field.Name, type.ToExactText(a),
                                type.ToExactText(b));
        }
    }
}

} // namespace ZEVO::Engine::Simulation
