#pragma once

#include "Engine/UI/GameUi/Bindings/ScriptValue.h"

#include <memory>
#include <optional>
#include <vector>

namespace ZEVO::Engine::UI {

class BindingRegistry;

/// A dotted path to a value that changes while the level runs: "score.total" in a script's table, or
/// "hero.Health.Current" of a bound unit.
class Expression {
public:
    /// Throws `std::invalid_argument` for an empty text or an unknown unit field.
    static std::unique_ptr<Expression> Parse(const BindingRegistry& bindings, std::string_view path);

    virtual ~Expression() = default;

    /// Applies to numbers.
    float Multiplier = 1;

    /// Nothing while a script path has not been worked out.
    std::optional<ScriptValue> GetValue(const BindingRegistry& bindings) const;
    /// Empty, 0 or false unless there is a value of that kind; only a number other than 0 is true.
    std::string GetStringValue(const BindingRegistry& bindings) const;
    double GetNumberValue(const BindingRegistry& bindings) const;
    bool GetBooleanValue(const BindingRegistry& bindings) const { return GetNumberValue(bindings) != 0; }

    /// How its numbers read when a template gives no format.
    virtual std::string Format(double value) const = 0;
    virtual void UpdateWatchCount(BindingRegistry& bindings, int change) const = 0;

private:
    virtual std::optional<ScriptValue> Read(const BindingRegistry& bindings) const = 0;
};

/// Text with expressions in braces, each with an optional format: "Gold: {player.gold:K1}". Besides the usual number
/// formats there is K, which abbreviates thousands, millions and billions; D first cuts off the fraction.
class StringExpression {
public:
    /// Throws `std::invalid_argument` for a bad expression or an open brace.
    StringExpression(const BindingRegistry& bindings, std::string_view text);

    /// The text is put together again only when a value has changed. A value that goes missing keeps its last text.
    const std::string& Evaluate(const BindingRegistry& bindings);
    void UpdateWatchCount(BindingRegistry& bindings, int change) const;

private:
    struct Part {
        std::string Text;
        /// Null for literal text.
        std::unique_ptr<Expression> Value;
        std::string Format;
        std::optional<ScriptValue> LastValue;
    };

    std::vector<Part> m_parts;
    std::optional<std::string> m_text;
};

} // namespace ZEVO::Engine::UI
