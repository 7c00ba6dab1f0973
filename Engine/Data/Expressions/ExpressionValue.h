#pragma once

#include "Engine/Common/FP.h"

namespace ZEVO::Engine::Data {

/// The result of an expression. Two values combine as `FP` if either is a `Double` and as wrapping 32-bit integers
/// otherwise; true counts as 1.
class ExpressionValue {
public:
    enum class ValueType { Bool, Int32, Double };

    // Every integer is an exact `FP`, so one field holds all three kinds.
    constexpr ExpressionValue(bool value) : m_type(ValueType::Bool), m_value(value ? 1 : 0) {}
    constexpr ExpressionValue(std::int32_t value) : m_type(ValueType::Int32), m_value(value) {}
    constexpr ExpressionValue(FP value) : m_type(ValueType::Double), m_value(value) {}

    ValueType Type() const { return m_type; }
    bool AsBool() const { return m_value != 0; }
    /// Rounds toward minus infinity.
    std::int32_t AsInt() const { return m_value.AsInt(); }
    FP AsFP() const { return m_value; }
    double AsDouble() const { return m_value.AsDouble(); }

    friend bool operator==(ExpressionValue a, ExpressionValue b) { return a.m_value == b.m_value; }
    friend auto operator<=>(ExpressionValue a, ExpressionValue b) { return a.m_value <=> b.m_value; }

    friend ExpressionValue operator+(ExpressionValue a, ExpressionValue b) { return Like(a, b, a.m_value + b.m_value); }
    friend ExpressionValue operator-(ExpressionValue a, ExpressionValue b) { return Like(a, b, a.m_value - b.m_value); }
    friend ExpressionValue operator*(ExpressionValue a, ExpressionValue b) { return Like(a, b, a.m_value * b.m_value); }

    /// By zero, an integer gives 0 and a `Double` -1.
    friend ExpressionValue operator/(ExpressionValue a, ExpressionValue b)
    {
        if (!AreWhole(a, b))
            return a.m_value / b.m_value;
        return b.AsBool() ? static_cast<std::int32_t>(std::int64_t{a.AsInt()} / b.AsInt()) : 0;
    }

    /// By zero, gives `a`.
    friend ExpressionValue operator%(ExpressionValue a, ExpressionValue b) { return Like(a, b, a.m_value % b.m_value); }

    /// Always a `Double`. Throws on a negative base.
    ExpressionValue Pow(ExpressionValue pow) const { return FMath::Pow(m_value, pow.m_value); }

    /// The largest value of the kind that `a` and `b` combine to.
    static ExpressionValue Largest(ExpressionValue a, ExpressionValue b) { return Like(a, b, FP::MaxValue); }

private:
    static bool AreWhole(ExpressionValue a, ExpressionValue b)
    {
        return a.m_type != ValueType::Double && b.m_type != ValueType::Double;
    }

    static ExpressionValue Like(ExpressionValue a, ExpressionValue b, FP result)
    {
        return AreWhole(a, b) ? ExpressionValue(result.AsInt()) : ExpressionValue(result);
    }

    ValueType m_type;
    FP m_value;
};

} // namespace ZEVO::Engine::Data
