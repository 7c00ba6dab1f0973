// Decides how trails are copied, moved and circled, and that one plays while it emits.

#include "Engine/Presentation/Renderers/Effects/TrailManager.h"

#include "Engine/Common/DebugFlag.h"
#include "Engine/Presentation/Renderers/Effects/ParticleAnimator.h"
#include "Engine/Presentation/Renderers/Framework/Loading.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Presentation {

using namespace Platform;

using Common::EngineUtil::LogTiming;

// Colours and widths come from the template, not from the copy, because a reused copy may still
// carry the scaled widths of its last effect.
TrailAnimator::TrailAnimator(TrailRenderer& instance, const TrailRenderer& source)
    : m_trail(instance), m_colors(source.Colors), m_startWidth(source.StartWidth), m_endWidth(source.EndWidth)
{
    // An earlier user may have stopped emission on this copy, so both values are set anew.
    instance.Time = source.Time;
    instance.Emitting = source.Emitting;
}

void TrailAnimator::Destroy()
{
    if (!m_trail)
        return;
    // The copy is made ready for its next user: no old ribbon, no tint, and hidden. The widths can
    // stay, since `UpdateMatrix` works them out from the template's at the next spawn.
    m_trail->Clear();
    m_trail->Colors = m_colors;
    m_trail->Object().SetActive(false);
}

void TrailAnimator::SetEmitting(bool emitting)
{
    if (m_trail)
        m_trail->Emitting = emitting;
}

// `PlaceEffect` (ParticleAnimator.cpp) clears the ribbon on a jump of `TrailJumpDistance` or more.
void TrailAnimator::UpdateMatrix(const Placement& placement)
{
    if (!m_trail)
        return;
    PlaceEffect(m_trail->Object(), placement, m_trail.Get());
    // Scaling starts from the stored width, so repeated calls do not add up: 0.5 at scale 2 is 1
    // however often this runs.
    m_trail->StartWidth = m_startWidth * placement.Scale.x;
    m_trail->EndWidth = m_endWidth * placement.Scale.x;
}

void TrailAnimator::SetTintColorInternal()
{
    if (!m_trail || !m_trail->IsEnabled())
        return;
    // Each tint starts again from the untinted colours. A fade calls this on every step, and
    // tinting the last result would darken the ribbon further each time.
    Gradient& colors = m_trail->Colors = m_colors;
    for (Gradient::ColorKey& key : colors.ColorKeys)
        key.Color = key.Color * TintColor;
    // The ends are read from `m_colors`, since the keys in `colors` are tinted by now and would
    // take the tint twice.
    colors.SetStart(m_colors.Evaluate(0) * TintColor);
    colors.SetEnd(m_colors.Evaluate(1) * TintColor);
}

Routine TrailManager::ASyncLoadUnits(Assets::NameMap namePathMapping)
{
    OrderedMap<std::string, TemplatePtr> templates;
    co_await LoadInto(GetScene(), namePathMapping, templates);
    for (const auto& [name, source] : templates) {
        if (!source)
            continue;
        LogTiming("Load trail prefab {}", name);
        // The trail may sit below the root. Caching its own object is what lets `Spawn` find the
        // renderer directly on both the source and the copy.
        const TrailRenderer* trail = source->Root.GetInChildren<TrailRenderer>();
        if (!trail)
            throw std::runtime_error("There's no trail renderer attached to the game object");
        // A name that is already cached keeps its first template.
        if (!m_templateCaches.Contains(name))
            AddTemplateCache(name, source, trail->Object(), {});
    }
    LogTiming("Finishing loading all particle effects");
}

int TrailManager::Spawn(const std::string& unitType, const Placement& placement, bool)
{
    SceneObject& instance = TakeInstance(unitType, nullptr);
    auto animator = std::make_unique<TrailAnimator>(*instance.Get<TrailRenderer>(),
                                                    *m_templateCaches.At(unitType).Source->Get<TrailRenderer>());
    animator->Name = unitType;
    animator->UpdateMatrix(placement);
    return Animators.Add(std::move(animator), instance);
}

void TrailManager::UpdateUnitTransform(int trailId, const Placement& placement)
{
    // `Get` is used rather than `At`, so a wrong id leads to a log entry and not to an exception.
    if (TrailAnimator* animator = Animators.Get(trailId))
        animator->UpdateMatrix(placement);
    else
        Log::Error("Incorrect trailId: {0}. Check if it is mixed up with unitId.", trailId);
}

Routine TrailManager::CircularMove(int trailId)
{
    co_await NextFrame();
    // The id is looked up again after every wait, because the trail may have been removed in
    // between; that ends the routine. The angle starts at a quarter turn, where both coordinates
    // are 0, the crossing of the eight.
    for (float angle = Pi / 2; Animators.Get(trailId);) {
        // Half a turn a second makes one full figure take 2 seconds. After 0.5 seconds the angle
        // is Pi and the trail is at (-1, 0).
        angle += DeltaTime() * Pi;
        UpdateUnitTransform(trailId, {.Position = {std::cos(angle), std::sin(2 * angle), 0}});
        co_await NextFrame();
    }
}

} // namespace ZEVO::Engine::Presentation
