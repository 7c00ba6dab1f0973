#pragma once

// Tweens, sequences and the tweener that runs them; Tweener.cpp decides how they advance and end.

#include "Platform/Ui/Tween/Ease.h"

#include <glm/ext/quaternion_float.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace ZEVO::Platform {

/// What a repeating tween does at the end of each loop: start again, run back, or go on from where it arrived.
enum class LoopType { Restart, Yoyo, Incremental };

struct TweenState;

/// A handle to a running animation. It may outlive the animation; every operation then does nothing.
class Tween {
public:
    static constexpr int Forever = -1;

    Tween() = default;
    explicit Tween(std::weak_ptr<TweenState> state) : m_state(std::move(state)) {}

    /// The default is `OutQuad`.
    Tween SetEase(Ease ease) const;
    /// The start value is read when the delay is over.
    Tween SetDelay(float seconds) const;
    /// A negative count repeats for ever; 0 counts as 1.
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    /// Names what is animated, for `Tweener::Kill` and `Tweener::TogglePause`. The address is only compared.
    Tween SetTarget(const void* target) const;
    /// The tween is dropped, without any callback, as soon as `exists` returns false.
    Tween While(std::function<bool()> exists) const;
    /// Runs when the last loop is over.
    Tween OnComplete(std::function<void()> callback) const;
    /// Runs when the tween is over for any reason: after `OnComplete`, or when it is killed.
    Tween OnEnd(std::function<void()> callback) const;

    /// Stops where it is or, with `complete`, at its end value.
    void Kill(bool complete = false) const;
    bool IsActive() const;

private:
    friend class Tweener;

    std::weak_ptr<TweenState> m_state;
};

/// A random walk around a position that comes to rest where it began.
struct ShakeSettings {
    float Duration = 0.5f;
    /// The largest distance from the resting position.
    float Strength = 1;
    /// Changes of direction per second.
    int Vibrato = 10;
    /// How far, in degrees, each swing may stray from straight back.
    float Randomness = 90;
    bool FadeOut = true;
};

/// `from` at progress 0 and `to` at 1; other values carry on along the same line.
template <typename T>
T Interpolate(const T& from, const T& to, float progress)
{
    return progress == 1 ? to : from + (to - from) * progress;
}

/// Turns the shortest way.
glm::quat Interpolate(const glm::quat& from, const glm::quat& to, float progress);

/// Runs animations in the order they were started. Callbacks may start and kill tweens. `Kill` and `TogglePause` of a
/// target cost time in the number of its tweens, not in all that run; of null, which names the untargeted ones, in all.
class Tweener {
public:
    Tweener() = default;
    /// Handles that outlive it do nothing to it.
    ~Tweener();
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    /// Applies an eased progress: 0 is the start, 1 the end, and incremental loops go on to 2, 3 and so on.
    using Step = std::function<void(float progress)>;

    /// `begin` is called once, just before the first step, and returns the step.
    Tween Start(float duration, std::function<Step()> begin);

    /// Moves a property from the value that `get` returns when the tween begins to `end`.
    template <typename T, typename Get, typename Set>
    Tween To(Get get, Set set, T end, float duration)
    {
        return Start(duration, [=]() -> Step {
            return [set, start = T(get()), end](float progress) { set(Interpolate(start, end, progress)); };
        });
    }

    /// Sets a property to `start` at once and moves it to `end`.
    template <typename T, typename Set>
    Tween FromTo(Set set, T start, T end, float duration)
    {
        set(start);
        return To([start] { return start; }, set, end, duration);
    }

    /// Shakes a position in its xy plane.
    Tween Shake(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, const ShakeSettings& settings);

    /// Takes over tweens that have not begun and plays them one after another. None may repeat for ever.
    Tween Sequence(const std::vector<Tween>& parts);

    void Update(float deltaTime);

    /// Kills every tween of that target; their end callbacks run before this returns.
    void Kill(const void* target);
    void TogglePause(const void* target);
    void ResumeAll();
    int ActiveCount() const;

private:
    friend class Tween;

    /// Start numbers of one target's tweens, in start order.
    using TargetTweens = std::map<std::uint64_t, std::shared_ptr<TweenState>>;

    void Index(const std::shared_ptr<TweenState>& tween);
    void Unindex(const TweenState& tween);
    void Retarget(const std::shared_ptr<TweenState>& tween, const void* target);

    /// In start order.
    std::vector<std::shared_ptr<TweenState>> m_tweens;
    /// The tweens of `m_tweens` that have a target, by target: every one that is not over, and those that ended since
    /// the last update otherwise than by a kill.
    std::unordered_map<const void*, TargetTweens> m_byTarget;
    std::uint64_t m_started = 0;
    unsigned m_shakeSeed = 1;
};

} // namespace ZEVO::Platform
