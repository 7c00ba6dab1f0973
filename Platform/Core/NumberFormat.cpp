// Decides how numbers are written by format strings and read back, the same in every locale.

#include "Platform/Core/NumberFormat.h"

#include "Platform/Core/Text.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace ZEVO::Platform {
namespace {

/// The value 0.Digits times ten to the power `Point`. Digits has no trailing zeros, so zero has none at all.
struct Decimal {
    // 123.45 is held as Digits "12345" with Point 3, and 0.05 as "5" with Point -1.
    bool Negative = false;
    std::string Digits;
    int Point = 0;

    int Count() const { return static_cast<int>(Digits.size()); }
    // Places outside the stored digits read as '0', so callers can pad on either side without a
    // range check.
    char At(int index) const { return index >= 0 && index < Count() ? Digits[index] : '0'; }
    std::string Sign() const { return Negative && !Digits.empty() ? "-" : ""; }

    // If nothing but zeros is left, `npos + 1` wraps to 0 and all of them are erased. Point must
    // then return to 0, or a zero scaled by 2 would print as "00".
    void Normalise()
    {
        Digits.erase(Digits.find_last_not_of('0') + 1);
        if (Digits.empty())
            Point = 0;
    }

    void Scale(int powerOfTen)
    {
        Point += powerOfTen;
        Normalise();
    }

    // A `count` of 0 can still round up: 0.5 has Digits "5" and Point 0, and becomes "1" with
    // Point 1. A negative `count` leaves zero, since the place it looks at reads as '0'.
    void RoundToDigits(int count)
    {
        if (count >= Count())
            return;
        const bool up = At(count) >= '5';
        Digits.resize(std::max(count, 0));
        if (up) {
            // Nines at the end carry and become implied zeros: "1296" cut to three digits goes
            // from "129" to "12" to "13". If only nines were left, the carry needs a new place:
            // 9.99 cut to two digits becomes "1" with Point 2, which is 10.
            Digits.erase(Digits.find_last_not_of('9') + 1);
            if (Digits.empty()) {
                Digits = "0";
                ++Point;
            }
            ++Digits.back();
        }
        Normalise();
    }

    /// The digits from `first` up to `last`, with zeros on either side as needed.
    std::string Range(int first, int last) const
    {
        std::string text;
        for (int i = first; i < last; ++i)
            text += At(i);
        return text;
    }
};

template <typename T>
Decimal ToDecimal(T value)
{
    char buffer[40];
    Decimal number;
    if constexpr (std::is_integral_v<T>) {
        number.Digits.assign(buffer, std::to_chars(buffer, std::end(buffer), value).ptr);
        // The minus is taken out of the text because negating the smallest integer would overflow.
        std::erase(number.Digits, '-');
        number.Point = number.Count();
    } else {
        // Without a precision, `to_chars` gives the fewest digits that read back as the same T.
        // Rounding works on these, so 2.675 becomes 2.68 with two decimals, though its binary
        // value lies just below 2.675.
        const auto end = std::to_chars(buffer, std::end(buffer), std::abs(value), std::chars_format::scientific).ptr;
        const std::string_view text(buffer, end);
        number.Digits = text.substr(0, text.find('e'));
        std::erase(number.Digits, '.');
        // 123.45 arrives as "1.2345e+02". One is added because Digits stands for 0.12345, so Point
        // is 3.
        number.Point = *ParseInt32(text.substr(text.find('e') + 1)) + 1;
    }
    number.Negative = value < 0;
    number.Normalise();
    return number;
}

std::string WithPoint(std::string whole, const std::string& fraction)
{
    return fraction.empty() ? whole : whole + '.' + fraction;
}

std::string Fixed(Decimal number, int decimals, bool grouped = false)
{
    number.RoundToDigits(number.Point + decimals);
    // Rounding may have raised Point, so it is read only now. With no whole part, the range starts
    // one place before Point, which gives the single zero of "0.05".
    std::string whole = number.Range(std::min(0, number.Point - 1), number.Point);
    // Commas go in from the right, so that positions further left stay valid, and before the sign
    // is added, so that it does not count as a digit.
    for (int at = static_cast<int>(whole.size()) - 3; grouped && at > 0; at -= 3)
        whole.insert(at, ",");
    return WithPoint(number.Sign() + whole, number.Range(number.Point, number.Point + decimals));
}

std::string Scientific(Decimal number, int decimals, char letter, int exponentDigits)
{
    number.RoundToDigits(decimals + 1);
    // Zero has Point 0, which would otherwise give an exponent of -1.
    const int exponent = number.Digits.empty() ? 0 : number.Point - 1;
    return fmt::format("{}{}{:+0{}}", WithPoint(number.Sign() + number.At(0), number.Range(1, decimals + 1)), letter,
                       exponent, exponentDigits + 1);
}

// 0.0001 has Point -3 and stays fixed, while 0.00001 has Point -4 and becomes "1E-05". Both
// branches ask for enough decimals to show every digit, so nothing is rounded here.
std::string General(const Decimal& number, int widestWhole, char letter)
{
    if (number.Point > widestWhole || number.Point < -3)
        return Scientific(number, number.Count() - 1, letter, 2);
    return Fixed(number, std::max(0, number.Count() - number.Point));
}

/// One section of a custom pattern: its digit places, and the literal text before each and after the last.
struct Pattern {
    // Starts as one empty string and grows with each place, so there is one more text than there
    // are places.
    std::vector<std::string> Literals{1};
    std::string WholePlaces;
    std::string FractionPlaces;
    std::optional<std::size_t> PointInLiteral;
    bool Grouped = false;
    int PowerOfTen = 0;

    bool IsEmpty() const { return Literals.size() == 1 && Literals[0].empty(); }
};

std::vector<Pattern> ParsePatterns(std::string_view format)
{
    std::vector<Pattern> sections(1);
    for (std::size_t i = 0; i < format.size(); ++i) {
        // Fetched again for each character, since adding a section may move the others.
        Pattern& pattern = sections.back();
        const char c = format[i];
        if (c == ';') {
            sections.emplace_back();
        } else if (c == '0' || c == '#') {
            (pattern.PointInLiteral ? pattern.FractionPlaces : pattern.WholePlaces) += c;
            pattern.Literals.emplace_back();
        } else if (c == '.') {
            pattern.PointInLiteral = pattern.PointInLiteral.value_or(pattern.Literals.back().size());
        } else if (c == ',') {
            if (pattern.WholePlaces.empty() || pattern.PointInLiteral)
                continue;
            // In "#,##0" a place follows, so the comma groups. In "0,," none does, and each comma
            // divides by a thousand: 1234567 is written as "1".
            const std::size_t next = format.find_first_not_of(',', i);
            if (next != std::string_view::npos && (format[next] == '0' || format[next] == '#'))
                pattern.Grouped = true;
            else
                pattern.PowerOfTen -= 3;
        } else if (c == '\\') {
            // After a backslash at the very end, `substr` gives an empty text and nothing is
            // added.
            pattern.Literals.back() += format.substr(++i, 1);
        } else if (c == '\'' || c == '"') {
            // A quote that is not closed runs to the end of the format.
            const std::size_t end = std::min(format.find(c, i + 1), format.size());
            pattern.Literals.back() += format.substr(i + 1, end - i - 1);
            i = end;
        } else {
            pattern.PowerOfTen += c == '%' ? 2 : 0;
            pattern.Literals.back() += c;
        }
    }
    return sections;
}

Decimal RoundFor(const Pattern& pattern, Decimal number)
{
    // Scaling comes first, so that rounding counts places in the number as written: 0.1256 by "0%"
    // gives "13%".
    number.Scale(pattern.PowerOfTen);
    number.RoundToDigits(number.Point + static_cast<int>(pattern.FractionPlaces.size()));
    return number;
}

std::string Fill(const Pattern& pattern, const Decimal& number)
{
    const int places = static_cast<int>(pattern.WholePlaces.size());
    // Whole places from the first '0' rightwards must be written: one for "#,##0", three for
    // "#0##", none for "##", so 0.5 by "#.#" gives ".5".
    const int forced = places - static_cast<int>(std::min<std::size_t>(pattern.WholePlaces.find('0'), places));
    const int wholeDigits = std::max(number.Point, forced);
    // 1.5 by "0.00##" has one decimal of its own, but the last '0' asks for two, which gives
    // "1.50".
    const int decimals =
        std::max(number.Count() - number.Point, static_cast<int>(pattern.FractionPlaces.rfind('0') + 1));

    // Writes the whole digits from the `high`th to the `low`th, counted leftwards from the point.
    const auto whole = [&](int high, int low) {
        std::string text;
        for (int rank = std::min(high, wholeDigits); rank >= low; --rank) {
            text += number.At(number.Point - rank);
            text += pattern.Grouped && rank > 1 && rank % 3 == 1 ? "," : "";
        }
        return text;
    };

    // 12345 by "00-00" gives "123-45": the first place writes "12", the others one digit each.
    std::string text;
    // The first place takes all the digits that the pattern has no place for.
    for (int i = 0; i < places; ++i)
        text += pattern.Literals[i] + whole(i == 0 ? wholeDigits : places - i, places - i);
    std::string middle = pattern.Literals[places];
    // Without whole places, the whole digits go right before the point: 12.5 by ".00" gives
    // "12.50". The point itself is left out when no decimal follows, so 3 by "0.#" gives "3".
    if (pattern.PointInLiteral)
        middle.insert(*pattern.PointInLiteral, whole(places == 0 ? wholeDigits : 0, 1) + (decimals > 0 ? "." : ""));
    text += middle;
    for (int i = 0; i < static_cast<int>(pattern.FractionPlaces.size()); ++i) {
        if (i < decimals)
            text += number.At(number.Point + i);
        text += pattern.Literals[places + i + 1];
    }
    return text;
}

std::string Custom(const Decimal& number, std::string_view format)
{
    std::vector<Pattern> sections = ParsePatterns(format);
    // Absent sections become empty ones, which the tests below can index; sections after the third
    // are dropped.
    sections.resize(3);
    const bool ownSign = number.Negative && !sections[1].IsEmpty();
    // Zero is judged after rounding: -0.004 by "0.00;(0.00);none" gives "none".
    const Decimal rounded = RoundFor(sections[ownSign ? 1 : 0], number);
    if (rounded.Digits.empty())
        return Fill(sections[sections[2].IsEmpty() ? 0 : 2], rounded);
    // A negative section supplies its own mark, as "(0)" does. Otherwise the minus goes before all
    // the text: -5 by "$0" gives "-$5".
    return ownSign ? Fill(sections[1], rounded) : rounded.Sign() + Fill(sections[0], rounded);
}

bool IsStandard(std::string_view format)
{
    // The format must not be empty; `Format` puts "R" in its place. Setting bit 0x20 turns an
    // ASCII capital into its small letter.
    const char letter = static_cast<char>(format[0] | 0x20);
    return letter >= 'a' && letter <= 'z' && format.size() <= 3 &&
           format.find_first_not_of("0123456789", 1) == std::string_view::npos;
}

template <typename T>
std::string Format(T value, std::string_view format)
{
    // These have no digits or exponent for `ToDecimal` to read, so they leave first, whatever the
    // format.
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value))
            return std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity";
    }
    Decimal number = ToDecimal(value);
    if (format.empty())
        format = "R";
    if (!IsStandard(format))
        return Custom(number, format);

    const std::optional<int> precision = ParseInt32(format.substr(1));
    const bool lowerCase = format[0] >= 'a';
    switch (format[0] | 0x20) {
    case 'f':
        return Fixed(number, precision.value_or(2));
    case 'n':
        return Fixed(number, precision.value_or(2), true);
    case 'p':
        number.Scale(2);
        return Fixed(number, precision.value_or(2), true) + " %";
    case 'e':
        return Scientific(number, precision.value_or(6), format[0], 3);
    case 'g':
        // An absent precision compares as less than 0, so "G" and "G0" both go on to the shortest
        // form. "G3" turns 1234.5 into "1.23E+03", as four whole digits exceed three.
        if (precision > 0) {
            number.RoundToDigits(*precision);
            return General(number, *precision, lowerCase ? 'e' : 'E');
        }
        [[fallthrough]];
    case 'r':
        // 19 digits hold any 64-bit integer, so integers are not given an exponent here.
        return General(number, std::max(number.Count(), std::is_integral_v<T> ? 19 : sizeof(T) == 4 ? 7 : 15), 'E');
    }
    if constexpr (std::is_integral_v<T>) {
        // The earliest start wins: 42 by "D5" starts at -3 and gives "00042", and zero still gets
        // one digit.
        if (format[0] == 'D' || format[0] == 'd')
            return number.Sign() +
                   number.Range(std::min({0, number.Point - 1, number.Point - precision.value_or(0)}), number.Point);
        if (format[0] == 'X' || format[0] == 'x') {
            // The unsigned type shows a negative value as two's complement at its own width: an
            // `int32_t` of -1 gives "ffffffff".
            const std::string text = fmt::format("{:0{}x}", std::make_unsigned_t<T>(value), precision.value_or(1));
            return lowerCase ? text : ToUpper(text);
        }
    }
    throw std::invalid_argument(fmt::format("\"{}\" is no format for this kind of number.", format));
}

template <typename T>
std::optional<T> Parse(std::string_view text)
{
    text = Trim(text);
    // `from_chars` takes no plus sign, so one is removed here. "+-5" keeps its plus and is
    // therefore refused.
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

std::string FormatNumber(double value)
{
    return Format(value, "");
}

// Widening to double first would show digits that the float does not mean: 0.1f would read
// "0.10000000149011612".
std::string FormatNumber(float value)
{
    return Format(value, "");
}

std::string FormatNumber(double value, std::string_view format)
{
    return Format(value, format);
}

std::string FormatNumber(float value, std::string_view format)
{
    return Format(value, format);
}

std::string FormatNumber(std::int32_t value, std::string_view format)
{
    return Format(value, format);
}

std::string FormatNumber(std::int64_t value, std::string_view format)
{
    return Format(value, format);
}

std::optional<std::int32_t> ParseInt32(std::string_view text)
{
    return Parse<std::int32_t>(text);
}

std::optional<float> ParseFloat(std::string_view text)
{
    return Parse<float>(text);
}

std::optional<double> ParseDouble(std::string_view text)
{
    return Parse<double>(text);
}

} // namespace ZEVO::Platform
