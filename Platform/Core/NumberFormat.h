#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Numbers to text and back, the same in every locale.
namespace ZEVO::Platform {

/// The shortest text that reads back as the same value: "0.1", "100", "1E+15", "1E-05", "NaN", "-Infinity".
std::string FormatNumber(double value);
std::string FormatNumber(float value);

/// Formats by a standard format or a custom pattern. Halves round away from zero, judged on the shortest digits, and
/// a result of zero has no sign.
///
/// A standard format is a letter and an optional precision: F fixed, N fixed with thousands separators, P percent,
/// E exponent, G general, R (or an empty format) shortest; for integers also D zero-padded and X or x hexadecimal.
/// A custom pattern has `0` (digit), `#` (digit if significant), `.`, `,` (separators; before the point, thousands),
/// `%`, literal text (plain, in quotes or after a backslash) and up to three `;` sections: positive, negative, zero.
/// Throws `std::invalid_argument` on a standard format that does not fit the type.
std::string FormatNumber(double value, std::string_view format);
std::string FormatNumber(float value, std::string_view format);
std::string FormatNumber(std::int32_t value, std::string_view format);
std::string FormatNumber(std::int64_t value, std::string_view format);

/// The whole text must be the number; surrounding white space and a plus sign are allowed. Out of range gives nothing.
std::optional<std::int32_t> ParseInt32(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

} // namespace ZEVO::Platform
