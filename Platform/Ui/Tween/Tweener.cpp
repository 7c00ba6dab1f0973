// Decides a tween's steps, delays, loops and end (`Advance`, `Seek`, `Apply`, `End`, run by `Tweener::Update`), that
// `OnEnd` runs when it is killed (`Tween::Kill`), and the index of tweens by target.

#include "Platform/Ui/Tween/Tweener.h"

#include "Platform/Core/Log.h"

#include <glm/ext/quaternion_common.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>

namespace ZEVO::Platform {

struct TweenState {
    float Duration = 0;
    std::function<Tweener::Step()> Begin;
    Tweener::Step Step;
    Ease Curve = Ease::OutQuad;
    float Delay = 0;
    int Loops = 1;
    LoopType Looping = LoopType::Restart;
    const void* Target = nullptr;
    std::function<bool()> Exists;
    std::function<void()> OnComplete;
    std::function<void()> OnEnd;
    /// A sequence's parts, which it alone advances.
    std::vector<std::shared_ptr<TweenState>> Parts;
    bool IsPart = false;
    /// Includes the delay. Double, so that an endless tween stays smooth after hours.
    double Elapsed = 0;
    bool Paused = false;
    bool Over = false;
    /// The tweener whose list holds it; cleared when it leaves that list or the tweener goes.
    Tweener* Owner = nullptr;
    /// Its place in the start order of its tweener.
    std::uint64_t Number = 0;

    double Length() const
    {
        return Loops < 0 ? std::numeric_limits<double>::infinity() : Delay + static_cast<double>(Duration) * Loops;
    }

    bool Orphaned() const { return Exists && !Exists(); }
};

namespace {

void Apply(TweenState& tween, double loop, float time)
{
    if (!tween.Step)
        tween.Step = tween.Begin();
    const bool backwards = tween.Looping == LoopType::Yoyo && std::fmod(loop, 2) == 1;
    float progress = backwards ? 0.0f : 1.0f;
    if (tween.Duration > 0)
        progress = Evaluate(tween.Curve, backwards ? tween.Duration - time : time, tween.Duration);
    tween.Step(tween.Looping == LoopType::Incremental ? progress + static_cast<float>(loop) : progress);
}

/// Shows the tween as it is `elapsed` seconds after it was started.
void Seek(TweenState& tween, double elapsed)
{
    const double time = std::max(0.0, elapsed - tween.Delay);
    if (elapsed >= tween.Length() || tween.Duration <= 0)
        return Apply(tween, std::max(tween.Loops - 1, 0), tween.Duration);
    const double loop = std::floor(time / tween.Duration);
    Apply(tween, loop, static_cast<float>(time - loop * tween.Duration));
}

void RunOnce(std::function<void()>& callback)
{
    if (const auto taken = std::exchange(callback, nullptr))
        taken();
}

void End(TweenState& tween, bool completed)
{
    if (std::exchange(tween.Over, true) || tween.Orphaned())
        return;
    for (const auto& part : tween.Parts)
        End(*part, completed);
    if (completed)
        RunOnce(tween.OnComplete);
    RunOnce(tween.OnEnd);
}

void Advance(TweenState& tween, float deltaTime)
{
    if (tween.Orphaned())
        tween.Over = true;
    if (tween.Over || tween.Paused)
        return;
    tween.Elapsed += deltaTime;
    if (tween.Elapsed < tween.Delay)
        return;
    Seek(tween, tween.Elapsed);
    if (tween.Elapsed >= tween.Length())
        End(tween, true);
}

void SeekParts(const std::vector<std::shared_ptr<TweenState>>& parts, double time, double length)
{
    // A looping sequence comes back to earlier times: undo the parts that lie ahead again, last first.
    double start = length;
    for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
        start -= (*part)->Length();
        if ((*part)->Step && time < start + (*part)->Delay && !(*part)->Orphaned())
            Seek(**part, 0);
    }
    start = 0;
    for (const auto& part : parts) {
        const double elapsed = time >= length ? part->Length() : time - start;
        if (elapsed >= part->Delay && !part->Over && !part->Orphaned()) {
            Seek(*part, elapsed);
            if (elapsed >= part->Length())
                RunOnce(part->OnComplete);
        }
        start += part->Length();
    }
}

/// The corners of a shake, relative to the resting position, which is the first and the last.
std::vector<glm::vec3> ShakePath(const ShakeSettings& settings, unsigned& seed)
{
    const auto random = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / (1 << 23) - 1;
    };
    const int swings = static_cast<int>(std::clamp(settings.Vibrato * settings.Duration, 2.0f, 4096.0f));
    std::vector<glm::vec3> path(swings + 1, glm::vec3(0));
    float angle = 180 * random();
    for (int i = 1; i < swings; ++i) {
        const float reach = settings.Strength * (settings.FadeOut ? 1 - static_cast<float>(i - 1) / swings : 1);
        path[i] = reach * glm::vec3(std::cos(glm::radians(angle)), std::sin(glm::radians(angle)), 0);
        angle += 180 + settings.Randomness * random();
    }
    return path;
}

template <typename Field, typename Value>
Tween With(const std::weak_ptr<TweenState>& handle, Field TweenState::*field, Value value)
{
    if (const auto state = handle.lock())
        (*state).*field = std::move(value);
    return Tween(handle);
}

} // namespace

Tween Tween::SetEase(Ease ease) const
{
    return With(m_state, &TweenState::Curve, ease);
}

Tween Tween::SetDelay(float seconds) const
{
    return With(m_state, &TweenState::Delay, std::max(0.0f, seconds));
}

Tween Tween::SetLoops(int count, LoopType type) const
{
    With(m_state, &TweenState::Looping, type);
    return With(m_state, &TweenState::Loops, count == 0 ? 1 : std::max(count, Forever));
}

Tween Tween::SetTarget(const void* target) const
{
    if (const auto state = m_state.lock()) {
        if (state->Owner)
            state->Owner->Retarget(state, target);
        else
            state->Target = target;
    }
    return Tween(m_state);
}

Tween Tween::While(std::function<bool()> exists) const
{
    return With(m_state, &TweenState::Exists, std::move(exists));
}

Tween Tween::OnComplete(std::function<void()> callback) const
{
    return With(m_state, &TweenState::OnComplete, std::move(callback));
}

Tween Tween::OnEnd(std::function<void()> callback) const
{
    return With(m_state, &TweenState::OnEnd, std::move(callback));
}

void Tween::Kill(bool complete) const
{
    const auto state = m_state.lock();
    if (!state || state->Over)
        return;
    if (complete && !state->Orphaned())
        Apply(*state, std::max(state->Loops - 1, 0), state->Duration);
    End(*state, complete);
    if (state->Owner)
        state->Owner->Unindex(*state);
}

bool Tween::IsActive() const
{
    const auto state = m_state.lock();
    return state && !state->Over && !state->Orphaned();
}

glm::quat Interpolate(const glm::quat& from, const glm::quat& to, float progress)
{
    return glm::normalize(glm::slerp(from, to, progress));
}

Tweener::~Tweener()
{
    // A handle or a sequence may keep a state alive after this; its target then changes without an index.
    for (const auto& tween : m_tweens)
        tween->Owner = nullptr;
}

Tween Tweener::Start(float duration, std::function<Step()> begin)
{
    auto state = std::make_shared<TweenState>();
    state->Duration = std::max(0.0f, duration);
    state->Begin = std::move(begin);
    state->Number = m_started++;
    state->Owner = this;
    // Without a target yet, so in no index.
    m_tweens.push_back(state);
    return Tween(state);
}

void Tweener::Index(const std::shared_ptr<TweenState>& tween)
{
    // Untargeted tweens, which only a kill or pause of null reaches, are found in the list instead: most get their
    // target straight after the start. A tween that is over stays so, and nothing that finds it changes it.
    if (!tween->Target || tween->Over)
        return;
    TargetTweens& tweens = m_byTarget[tween->Target];
    tweens.emplace_hint(tweens.end(), tween->Number, tween);
}

void Tweener::Unindex(const TweenState& tween)
{
    if (!tween.Target)
        return;
    const auto tweens = m_byTarget.find(tween.Target);
    if (tweens == m_byTarget.end())
        return;
    tweens->second.erase(tween.Number);
    // Addresses come and go: a target without tweens keeps no entry.
    if (tweens->second.empty())
        m_byTarget.erase(tweens);
}

void Tweener::Retarget(const std::shared_ptr<TweenState>& tween, const void* target)
{
    if (tween->Target == target)
        return;
    Unindex(*tween);
    tween->Target = target;
    Index(tween);
}

Tween Tweener::Shake(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, const ShakeSettings& settings)
{
    const auto begin = [get, set, path = ShakePath(settings, m_shakeSeed)]() -> Step {
        return [set, path, rest = get()](float progress) {
            const float along = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(path.size() - 1);
            const std::size_t corner = std::min(static_cast<std::size_t>(along), path.size() - 2);
            set(rest + Interpolate(path[corner], path[corner + 1], along - static_cast<float>(corner)));
        };
    };
    return Start(settings.Duration, begin).SetEase(Ease::Linear);
}

Tween Tweener::Sequence(const std::vector<Tween>& parts)
{
    std::vector<std::shared_ptr<TweenState>> states;
    double length = 0;
    for (const Tween& part : parts) {
        if (const auto state = part.m_state.lock()) {
            states.push_back(state);
            length += state->Length();
        }
    }
    if (std::isinf(length))
        throw std::invalid_argument("A tween in a sequence cannot repeat for ever.");
    for (const auto& state : states)
        state->IsPart = true;

    const Step step = [states, length](float progress) { SeekParts(states, progress * length, length); };
    const Tween sequence = Start(static_cast<float>(length), [step] { return step; }).SetEase(Ease::Linear);
    return With(sequence.m_state, &TweenState::Parts, std::move(states));
}

void Tweener::Update(float deltaTime)
{
    // Tweens that callbacks start wait for the next update.
    const std::size_t count = m_tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenState& tween = *m_tweens[i];
        try {
            if (!tween.IsPart)
                Advance(tween, deltaTime);
        } catch (const std::exception& error) {
            tween.Over = true;
            Log::Error("A tween was stopped by an error: {}", error.what());
        }
    }
    for (const auto& tween : m_tweens) {
        if (tween->Over || tween->IsPart) {
            Unindex(*tween);
            tween->Owner = nullptr;
        }
    }
    std::erase_if(m_tweens, [](const auto& tween) { return !tween->Owner; });
}

void Tweener::Kill(const void* target)
{
    // Those that the end callbacks start are spared. A callback may also start, retarget or kill others, so each step
    // looks the target up afresh and takes the next tween in start order.
    const std::uint64_t spared = m_started;
    if (!target) {
        for (std::size_t i = 0; i < m_tweens.size() && m_tweens[i]->Number < spared; ++i) {
            const std::shared_ptr<TweenState> tween = m_tweens[i];
            if (!tween->Target && !tween->IsPart)
                End(*tween, false);
        }
        return;
    }
    for (std::uint64_t next = 0;;) {
        const auto tweens = m_byTarget.find(target);
        if (tweens == m_byTarget.end())
            return;
        const auto found = tweens->second.lower_bound(next);
        if (found == tweens->second.end() || found->first >= spared)
            return;
        next = found->first + 1;
        // Held here, since its callback may drop it from the index.
        const std::shared_ptr<TweenState> tween = found->second;
        if (!tween->IsPart) {
            End(*tween, false);
            // At once, so that a target that is killed and tweened again many times in a frame keeps only its live
            // tweens.
            Unindex(*tween);
        }
    }
}

void Tweener::TogglePause(const void* target)
{
    if (!target) {
        for (const auto& tween : m_tweens)
            tween->Paused ^= !tween->Target;
        return;
    }
    if (const auto tweens = m_byTarget.find(target); tweens != m_byTarget.end()) {
        for (const auto& [number, tween] : tweens->second)
            tween->Paused = !tween->Paused;
    }
}

void Tweener::ResumeAll()
{
    for (const auto& tween : m_tweens)
        tween->Paused = false;
}

int Tweener::ActiveCount() const
{
    return static_cast<int>(
        std::ranges::count_if(m_tweens, [](const auto& tween) { return !tween->IsPart && Tween(tween).IsActive(); }));
}

} // namespace ZEVO::Platform
