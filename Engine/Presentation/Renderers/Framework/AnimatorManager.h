/*
 * Turns an animator id into a call on one live animator. Commands look the id up through `Find`,
 * where `Rule` decides whether an id that is not live throws or quietly ends the command. A
 * concrete manager supplies `Spawn` and registers its loaded names with `AddTypeName`, whose order
 * gives the type ids used for spawning by number. Tint commands first let the animator settle
 * which label wins, then set or fade to that colour; `UpdateAllAnimatorTintColor` moves the fades
 * on.
 */
#pragma once

// The commands that every animator manager takes by animator id (`IAnimationManager`), and what a command does with an
// id that is not live.

#include "Engine/Presentation/Renderers/Framework/AnimatorCollection.h"
#include "Engine/Presentation/Renderers/Framework/BaseAnimator.h"
#include "Engine/Presentation/Renderers/Framework/RenderManager.h"

namespace ZEVO::Engine::Presentation {

/// What a command does with an id that is not live.
enum class UnknownId { Throw, Ignore };

/// The part that all managers of animators share: type ids, and commands passed on by animator id.
template <typename Animator, typename Transform, UnknownId Rule>
class AnimatorManager : public RenderManager, public IAnimationManager {
public:
    AnimatorCollection<Animator, Transform> Animators;

    /// The loaded names, by type id.
    const NameList& TypeNames() const { return m_typeNames; }
    // Negative for a name that is not registered.
    int GetAnimationTypeId(std::string_view unitTypeName) const override { return IndexOf(m_typeNames, unitTypeName); }

    int SpawnAnimator(const std::string& unitType, const Placement& placement = {}, bool hideShadow = false)
    {
        return Spawn(unitType, placement, hideShadow);
    }
    int SpawnAnimator(int unitTypeId, const Placement& placement, bool hideShadow) override
    {
        // `at` throws for a type id out of range. A negative id becomes a huge index through the
        // cast, so it throws too.
        return Spawn(m_typeNames.at(static_cast<std::size_t>(unitTypeId)), placement, hideShadow);
    }
    void RemoveAnimator(int id) override
    {
        if (Find(id))
            Animators.Remove(id);
    }
    /// Removes every animator; what was loaded stays.
    virtual void ClearAnimators() { Animators.Clear(); }

    void SetTintColor(int id, Color tintColor, float duration, Ease easeType, float intensity, int labelId,
                      int priority) override
    {
        BaseAnimator* animator = Find(id);
        if (!animator)
            return;
        // The label is recorded first, and the colour to show may belong to another one. If label
        // 1 holds red at priority 5 and blue arrives for label 2 at priority 1, the result is red,
        // and `duration` then fades to red.
        const Color winner = animator->SetTintColorWithLabel(labelId, priority, tintColor);
        if (duration > 0)
            animator->SetTintColorWithDuration(winner, duration, easeType, intensity);
        else
            animator->SetTintColor(winner);
    }
    void ClearTintColor(int id, int labelId) override
    {
        // The next label's colour, or white, appears at once; removing a label does not fade.
        With(id, [&](BaseAnimator& animator) { animator.SetTintColor(animator.RemoveTintColorWithLabel(labelId)); });
    }
    void SetVisible(int id, bool visibility) override
    {
        With(id, [&](BaseAnimator& animator) { animator.SetVisibility(visibility); });
    }
    void Play(int id) override
    {
        With(id, [](BaseAnimator& animator) { animator.Play(); });
    }
    void PlayClip(int id, int clipId, bool /*useRealTimer*/) override
    {
        With(id, [&](BaseAnimator& animator) { animator.PlayClip(clipId); });
    }
    void Stop(int id) override
    {
        With(id, [](BaseAnimator& animator) { animator.Stop(); });
    }
    void SetAnimationSpeed(int id, float speed) override
    {
        With(id, [&](BaseAnimator& animator) { animator.SetAnimationSpeed(speed); });
    }
    bool IsFinishPlaying(int id) const override
    {
        const BaseAnimator* animator = Find(id);
        // Under `Ignore`, an id that is no longer live counts as finished, so a caller waiting for
        // a removed effect is released. Under `Throw`, `Find` has thrown before this.
        return !animator || !animator->IsPlaying();
    }

protected:
    // Creates the animator, adds it to `Animators` and returns its id.
    virtual int Spawn(const std::string& unitType, const Placement& placement, bool hideShadow) = 0;

    // Under `Throw` the result is never null, because `At` throws first. Callers still test it, as
    // `Ignore` gives null.
    Animator* Find(int id) const { return Rule == UnknownId::Throw ? &Animators.At(id) : Animators.Get(id); }

    template <typename Command>
    void With(int id, Command command)
    {
        if (Animator* animator = Find(id))
            command(*animator);
    }

    void AddTypeName(const std::string& name)
    {
        // A name registered twice keeps its first place, so type ids already handed out stay
        // right.
        if (IndexOf(m_typeNames, name) < 0)
            m_typeNames.push_back(name);
    }

    void UpdateAllAnimatorTintColor()
    {
        // Fades advance by the frame's time on each call, so a second call in one frame would run
        // them at double speed.
        Animators.ForEach([step = DeltaTime()](int, BaseAnimator& animator) { animator.UpdateTintColor(step); });
    }

    // A name's index is its type id, so entries must not be moved or erased while callers hold
    // ids.
    NameList m_typeNames;
};

} // namespace ZEVO::Engine::Presentation
