#pragma once

#include "Engine/Common/Tracing.h"
#include "Engine/Common/XorShift.h"
#include "Engine/Data/Expressions/ExpressionContext.h"
#include "Engine/Data/Expressions/ExpressionValue.h"
#include "Engine/Data/Expressions/WorldView.h"
#include "Engine/Definitions/validator_expression.view.h"

#include <optional>

namespace ZEVO::Engine::Data {

using ExpressionView = Views::ValidatorExpressions::Types::Expression;

/// Evaluates the expressions and validators of the game data, under one of two policies: `ValidateValidatorJob` and
/// `ManagedEvaluator`. Which one a rule uses is part of that rule, since they draw differently from the generator.
///
/// The presentation must pass a generator of its own, never the game's.
///
/// What each kind means is decided here: Evaluator.cpp for expressions, Validators/ValidatorWalk.cpp for validators.
/// The simulation binds them to a game in Engine/Simulation/Evaluation.h, which evaluates nothing itself.
class Evaluator {
public:
    ExpressionValue Evaluate(ExpressionView expression, const ExpressionContext& context);

    /// The sum of a list of expressions; 0 if it is empty.
    template <typename Expressions>
    FP Accumulate(const Expressions& expressions, const ExpressionContext& context)
    {
        FP sum;
        for (const ExpressionView expression : expressions)
            sum += Evaluate(expression, context).AsFP();
        return sum;
    }

    /// Id 0, which an unknown name resolves to, passes. Defined, with each condition, in Validators/ValidatorWalk.cpp.
    bool Validate(int validatorId, const ExpressionContext& context);

    /// The list holds ids, names or references. Stops at the first validator that decides.
    template <typename Validators>
    bool ValidateAll(const Validators& validators, const ExpressionContext& context)
    {
        return !AnyGives(false, validators, context);
    }

    template <typename Validators>
    bool ValidateAny(const Validators& validators, const ExpressionContext& context)
    {
        return AnyGives(true, validators, context);
    }

    const WorldView& View() const { return m_view; }

protected:
    enum class Policy { Managed, Job };

    Evaluator(const WorldView& view, FRandom& random, Policy policy);

private:
    friend class ExpressionWalk;
    friend class ValidatorWalk;

    template <typename Validators>
    bool AnyGives(bool result, const Validators& validators, const ExpressionContext& context)
    {
        for (const auto& validator : validators) {
            if (Validate(IdOf(validator), context) == result)
                return true;
        }
        return false;
    }

    template <typename T>
    int IdOf(const T& validator) const
    {
        if constexpr (std::is_integral_v<T>)
            return validator;
        else if constexpr (requires { validator.Id(); })
            return validator.Id();
        else if constexpr (requires { validator.ValidatorId; })
            return validator.ValidatorId;
        else if constexpr (requires { validator.ToString(); })
            return IdOfName(validator.ToString());
        else
            return IdOfName(validator);
    }

    int IdOfName(std::string_view name) const;

    WorldView m_view;
    Policy m_policy;
    FRandom* m_random;
    XorShift m_jobRandom;
    WorldQueries::WaveProgress m_waves;
    int m_namedExpressionDepth = 0;
    int m_validatorDepth = 0;
    bool m_endless = false;
};

/// The evaluator of nearly all rules. It uses the ids that were resolved at load, and sees the waves as they stand
/// when it is made. Making one takes exactly one draw from `random`; its random values take no more.
class ValidateValidatorJob : public Evaluator {
public:
    ValidateValidatorJob(const WorldView& view, FRandom& random) : Evaluator(view, random, Policy::Job) {}
};

/// Looks names up when it runs, so it also serves expressions that were never resolved. It draws from `random` once
/// for each random value, and a zero divisor gives the largest number.
class ManagedEvaluator : public Evaluator {
public:
    ManagedEvaluator(const WorldView& view, FRandom& random) : Evaluator(view, random, Policy::Managed) {}
};

namespace OwnJob {

/// The trace slices of a check that makes its own job: the whole check, making the job, and running it.
extern const Perfetto::PerfettoSimulationMarker ValidateMarker, AllocateMarker, RunMarker;

template <typename Check>
bool Run(const WorldView& view, FRandom& random, Check check)
{
    const auto validating = ValidateMarker.Auto();
    std::optional<ValidateValidatorJob> job;
    {
        const auto allocating = AllocateMarker.Auto();
        job.emplace(view, random);
    }
    const auto running = RunMarker.Auto();
    return check(*job);
}

} // namespace OwnJob

/// One check with a job of its own. An empty list makes no job, and so draws nothing.
template <typename Validators>
bool ValidateAll(const WorldView& view, FRandom& random, const Validators& validators, const ExpressionContext& context)
{
    return validators.begin() == validators.end() ||
           OwnJob::Run(view, random, [&](ValidateValidatorJob& job) { return job.ValidateAll(validators, context); });
}

template <typename Validators>
bool ValidateAny(const WorldView& view, FRandom& random, const Validators& validators, const ExpressionContext& context)
{
    return validators.begin() != validators.end() &&
           OwnJob::Run(view, random, [&](ValidateValidatorJob& job) { return job.ValidateAny(validators, context); });
}

/// Makes a job even for id 0, so it always takes one draw.
inline bool Validate(const WorldView& view, FRandom& random, int validatorId, const ExpressionContext& context)
{
    return OwnJob::Run(view, random, [&](ValidateValidatorJob& job) { return job.Validate(validatorId, context); });
}

} // namespace ZEVO::Engine::Data
