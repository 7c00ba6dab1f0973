// Decides binding paths and texts with paths in braces, and their number formats (`K1`, `D2`, `F1`).

#include "Engine/UI/GameUi/Bindings/Expression.h"

#include "Engine/UI/GameUi/Bindings/BindingRegistry.h"
#include "Engine/UI/GameUi/Bindings/UnitExpression.h"
#include "Platform/Core/NumberFormat.h"
#include "Platform/Core/Text.h"
#include "Platform/Core/Truncate.h"

#include <stdexcept>

namespace ZEVO::Engine::UI {
namespace {

using Platform::FormatNumber;

// A path whose first segment is a script table. The registry looks it up whole, so it must be
// spelled the same when it is watched and when it is read.
class LuaExpression : public Expression {
public:
    explicit LuaExpression(std::string_view path) : m_path(path) {}

    std::string Format(double value) const override { return FormatNumber(value, "G15"); }

    void UpdateWatchCount(BindingRegistry& bindings, int change) const override
    {
        bindings.UpdatePathWatchCount(m_path, change);
    }

private:
    std::optional<ScriptValue> Read(const BindingRegistry& bindings) const override
    {
        const ScriptValue* value = bindings.GetDataBindingValue(m_path);
        return value ? std::optional(*value) : std::nullopt;
    }

    std::string m_path;
};

/// The value if it is a `T`, and else an empty one.
template <typename T>
T ValueOr(const std::optional<ScriptValue>& value)
{
    // A missing value and one of another type look alike here: both give 0 for a number and an
    // empty text for a string.
    return value && std::holds_alternative<T>(*value) ? std::get<T>(*value) : T();
}

std::string FormatKMB(double value, int digits)
{
    // Units are tried from the largest, so the first that fits wins: 1500000 with one digit
    // becomes 1.5M, and 999 falls through to a plain 999.
    for (const auto& [unit, suffix] : {std::pair(1e9, 'B'), {1e6, 'M'}, {1e3, 'K'}}) {
        if (value >= unit)
            return FormatNumber(value / unit, "F" + std::to_string(digits)) + suffix;
    }
    return FormatNumber(value, "F0");
}

std::string ToText(const ScriptValue& value, const Expression& expression, std::string_view format)
{
    // Formats apply to numbers only. A string passes through as it is, and any other type gives an
    // empty text.
    if (!std::holds_alternative<double>(value))
        return ValueOr<std::string>(value);
    const double number = std::get<double>(value);
    if (format.empty())
        return expression.Format(number);
    // The digits after the K are optional: `K1` turns 1500 into 1.5K, and a bare `K` uses two
    // decimals.
    if (format.starts_with('K'))
        return FormatKMB(number, Platform::ParseInt32(format.substr(1)).value_or(2));
    // This format takes whole numbers, so the fraction is cut off first: 3.9 with `D2` is
    // formatted as 3.
    if (format.starts_with('D'))
        return FormatNumber(Platform::TruncateToInt64(number), format);
    return FormatNumber(number, format);
}

} // namespace

std::unique_ptr<Expression> Expression::Parse(const BindingRegistry& bindings, std::string_view path)
{
    if (path.empty())
        throw std::invalid_argument("Expression cannot be empty.");
    const std::vector<std::string_view> segments = Platform::Split(path, '.');
    // The first segment alone decides the kind of expression. Whatever is not a known script table
    // is parsed as a unit expression, which gets the segments already split.
    if (bindings.IsDataBindingVariable(segments[0]))
        return std::make_unique<LuaExpression>(path);
    return ParseUnitExpression(segments);
}

std::optional<ScriptValue> Expression::GetValue(const BindingRegistry& bindings) const
{
    std::optional<ScriptValue> value = Read(bindings);
    // Only numbers are scaled. The change is made to the local copy that `Read` returned, so the
    // registry's value stays as it was and repeated reads do not multiply twice.
    if (double* number = value ? std::get_if<double>(&*value) : nullptr)
        *number *= Multiplier;
    return value;
}

std::string Expression::GetStringValue(const BindingRegistry& bindings) const
{
    return ValueOr<std::string>(GetValue(bindings));
}

double Expression::GetNumberValue(const BindingRegistry& bindings) const
{
    return ValueOr<double>(GetValue(bindings));
}

StringExpression::StringExpression(const BindingRegistry& bindings, std::string_view text)
{
    // Each pass adds a fixed part and a value part, then cuts them off the front, so `open` always
    // counts from the remaining text. "a {b.c:F1} d" becomes "a ", the path b.c with format F1,
    // and " d"; a text without braces is a single fixed part.
    for (std::size_t open = text.find('{'); open != text.npos; open = text.find('{')) {
        const std::size_t close = text.find('}', open);
        if (close == text.npos)
            throw std::invalid_argument("Missing closing }");
        const std::vector<std::string_view> pieces = Platform::Split(text.substr(open + 1, close - open - 1), ':');
        m_parts.push_back({std::string(text.substr(0, open))});
        m_parts.push_back(
            {{}, Expression::Parse(bindings, pieces[0]), std::string(pieces.size() > 1 ? pieces[1] : "")});
        text.remove_prefix(close + 1);
    }
    m_parts.push_back({std::string(text)});
}

const std::string& StringExpression::Evaluate(const BindingRegistry& bindings)
{
    for (Part& part : m_parts) {
        std::optional<ScriptValue> value = part.Value ? part.Value->GetValue(bindings) : std::nullopt;
        // A value that is missing leaves the part's last text in place, and an unchanged one costs
        // no formatting.
        if (value && value != part.LastValue) {
            // Stored first, so that a bad format fails once for each value rather than in every frame.
            part.LastValue = std::move(value);
            part.Text = ToText(*part.LastValue, *part.Value, part.Format);
            m_text.reset();
        }
    }
    // The parts are joined again only after one of them changed. The returned reference is to this
    // cached text, so a later call can change what it shows.
    if (!m_text) {
        m_text.emplace();
        for (const Part& part : m_parts)
            *m_text += part.Text;
    }
    return *m_text;
}

void StringExpression::UpdateWatchCount(BindingRegistry& bindings, int change) const
{
    // Fixed parts have no expression and watch nothing. Each positive change needs a matching
    // negative one later, or the paths go on being fetched.
    for (const Part& part : m_parts) {
        if (part.Value)
            part.Value->UpdateWatchCount(bindings, change);
    }
}

} // namespace ZEVO::Engine::UI
