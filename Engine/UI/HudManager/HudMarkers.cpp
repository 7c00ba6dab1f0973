// Decides the floating texts and damage numbers (at most `MaxFloatingTexts` of a kind) and the order markers with their
// duration.

#include "Engine/UI/HudManager/HudMarkers.h"

#include "Engine/Simulation/LevelLimits.h"
#include "Engine/UI/GameUi/UiAnimations.h"
#include "Engine/UI/HudManager/HudManager.h"
#include "Engine/UI/HudManager/HudObjects.h"
#include "Engine/UI/HudManager/HudPaths.h"
#include "Platform/Core/Log.h"
#include "Platform/Graphics/Particles/ParticleSystem.h"
#include "Platform/Ui/Tween/SceneTweens.h"
#include "Platform/Ui/Widgets/Label.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace ZEVO::Engine::UI {

using namespace Platform;

// One controller serves one kind of text. The kind picks the template that the pool copies, and
// `Require` throws when the HUD has no object at that path.
FloatingTextsController::FloatingTextsController(HudManager& manager, Kind kind)
    : m_manager(manager), m_kind(kind),
      m_pool(manager.Require(kind == Kind::DamageNumber ? HudPaths::DamageNumberPath : HudPaths::FloatingTextPath))
{}

// The finish callbacks hold their own copy of this shared flag, so one that fires after the
// controller is gone can still read it and leaves `this` alone.
FloatingTextsController::~FloatingTextsController()
{
    *m_alive = false;
}

namespace {

std::size_t CountOf(std::string_view text)
{
    // A text weighs one plus the entries for its length, so a text whose length makes 2 entries
    // takes 3 places of the limit.
    return 1 + Simulation::EntriesOfUiText(text.size());
}

} // namespace

// Drops texts from the front of the list, where the oldest are, until the newcomer's weight fits.
// Were the limit 100, with 98 counted and 5 to come, texts would go until at most 95 remained. The
// newcomer must not outweigh the limit by itself, or even an empty list would leave no room.
void FloatingTextsController::MakeRoom(std::size_t counted)
{
    constexpr auto most = static_cast<std::size_t>(Simulation::MaxFloatingTexts);
    if (m_counted + counted <= most)
        return;
    if (!std::exchange(m_tooManyLogged, true))
        Log::Warning("The HUD shows {} {} at once, the most that it shows (each {} bytes of a text counted as one "
                     "more): the oldest goes to make room for each new one.",
                     Simulation::MaxFloatingTexts, m_kind == Kind::DamageNumber ? "damage numbers" : "floating texts",
                     Simulation::UiTextBytesPerEntry);
    while (!m_indicators.empty() && m_counted + counted > most) {
        // Its flag is cleared before its tweens are killed, so a finish callback that still runs
        // for it does not finish it a second time through an erased iterator.
        Indicator& oldest = m_indicators.front();
        *oldest.Live = false;
        // Those of the text's object and of its label, so that none goes on with the object once it is used again.
        KillTweens(oldest.Text->Object());
        KillTweens(*oldest.Text);
        Finish(m_indicators.begin());
    }
}

// Makes room before adding, which keeps `m_counted` equal to the sum of the listed weights and
// within the limit. New texts join at the back, so the list stays in order of age.
FloatingTextsController::Indicators::iterator FloatingTextsController::Start(Vec3 position, std::size_t counted)
{
    MakeRoom(counted);
    Indicator& indicator = m_indicators.emplace_back();
    indicator.Position = position;
    indicator.Counted = counted;
    m_counted += counted;
    indicator.Object = &m_pool.Allocate();
    indicator.Text = &RequireIn<Label>(*indicator.Object, m_kind == Kind::DamageNumber ? "Text" : "text");
    indicator.Object->SetActive(true);
    indicator.Object->SetPosition(m_manager.WorldPositionToScreenPosition(position));
    return std::prev(m_indicators.end());
}

// The iterator is invalid afterwards, so the object and the weight are read before the erase.
void FloatingTextsController::Finish(Indicators::iterator indicator)
{
    indicator->Object->SetActive(false);
    m_pool.Deallocate(*indicator->Object);
    m_counted -= indicator->Counted;
    m_indicators.erase(indicator);
}

void FloatingTextsController::ShowDamage(Vec3 position, float number, int player)
{
    std::string text = fmt::format("-{:.1f}", number);
    // Counted before the text is moved away. A number of 12.34 gives "-12.3".
    const Indicators::iterator indicator = Start(position, CountOf(text));
    indicator->Text->Text = std::move(text);
    indicator->Text->Tint = player == 1 ? Color(0, 1, 0, 1) : Color(1, 0, 0, 1);
    UiAnimations::ShowDamageText(indicator->Text->Object(),
                                 [this, alive = m_alive, live = indicator->Live, at = indicator] {
                                     // `at` is used only while both the controller and this text
                                     // live. It has to stay valid while other texts come and go,
                                     // so the container must keep its iterators stable.
                                     if (*alive && *live)
                                         Finish(at);
                                 });
}

void FloatingTextsController::ShowText(Vec3 position, const std::string& content, int animationType,
                                       float animationDuration, float stayDuration)
{
    const std::size_t counted = CountOf(content);
    // Such a text would push out all the others and still not fit, so it is refused before `Start`
    // touches the list.
    if (counted > static_cast<std::size_t>(Simulation::MaxFloatingTexts)) {
        if (!std::exchange(m_tooLongLogged, true))
            Log::Warning("The HUD does not show a floating text of {} bytes, past its limit of {} floating texts at "
                         "once on its own (each {} bytes of a text counted as one more).",
                         content.size(), Simulation::MaxFloatingTexts, Simulation::UiTextBytesPerEntry);
        return;
    }
    const Indicators::iterator indicator = Start(position, counted);
    indicator->Text->Text = content;
    UiAnimations::ShowFloatingText(*indicator->Text, animationType, animationDuration, stayDuration,
                                   [this, alive = m_alive, live = indicator->Live, at = indicator] {
                                       if (*alive && *live)
                                           Finish(at);
                                   });
}

void FloatingTextsController::Update(float animationTimeScale)
{
    const bool paused = animationTimeScale <= 0;
    for (Indicator& indicator : m_indicators) {
        // Recomputed in each update, so the text stays on its world position while the camera
        // moves.
        indicator.Object->SetPosition(m_manager.WorldPositionToScreenPosition(indicator.Position));
        // The tween calls are toggles, so they may run only when the state changes; a second call
        // in the same pause would set the tweens going again.
        if (paused != indicator.Pause) {
            indicator.Pause = paused;
            // The label's fade is the label's own.
            ToggleTweensPaused(indicator.Text->Object());
            ToggleTweensPaused(*indicator.Text);
        }
    }
}

// The flag falls first, so no callback of a tween killed here reaches `Finish` and changes the
// list during the loop.
void FloatingTextsController::OnDestroy()
{
    *m_alive = false;
    for (Indicator& indicator : m_indicators)
        KillTweens(indicator.Text->Object());
}

CommandIndicatorController::CommandIndicatorController(SceneObject& prototype, SceneObject& container)
    : m_pool(prototype), m_container(container)
{}

float CommandIndicatorController::Duration() const
{
    // Read from the pool's template, so it is known before a copy exists. A template without a
    // particle effect gives a duration of 1.
    const ParticleSystem* effect = m_pool.Prototype().GetInChildren<ParticleSystem>(Search::All);
    return effect ? effect->Duration : 1;
}

// At most one marker exists. A new order during its time moves the same object, stops its effect
// to play it afresh and restarts the full duration. The position is set as given, without the
// conversion to the screen that the texts need.
void CommandIndicatorController::Show(Vec3 position)
{
    if (!m_indicator) {
        m_indicator = Indicator{&m_pool.Allocate(&m_container), Duration()};
    } else {
        if (ParticleSystem* effect = m_indicator->Object->GetInChildren<ParticleSystem>(Search::All))
            effect->Stop();
        m_indicator->RemainingTime = Duration();
    }
    m_indicator->Object->SetActive(true);
    m_indicator->Object->SetPosition(position);
    if (ParticleSystem* effect = m_indicator->Object->GetInChildren<ParticleSystem>())
        effect->Play();
}

void CommandIndicatorController::Update(float deltaTime)
{
    if (!m_indicator)
        return;
    m_indicator->RemainingTime -= deltaTime;
    // With a duration of 1 and steps of 0.4, the remaining time goes 0.6, 0.2, -0.2, and the third
    // update takes the marker away.
    if (m_indicator->RemainingTime > 0)
        return;
    if (ParticleSystem* effect = m_indicator->Object->GetInChildren<ParticleSystem>(Search::All))
        effect->Stop();
    m_pool.Deallocate(*m_indicator->Object);
    // Emptied only after the object is back in the pool; the next `Show` then allocates anew.
    m_indicator.reset();
}

} // namespace ZEVO::Engine::UI
