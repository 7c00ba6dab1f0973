// Decides which view each unit status and abilities frame gets (`MakeUnitStatusUi`), and gives views back once their
// frame is gone.

#include "Engine/UI/HudManager/UnitViews.h"

#include "Engine/Data/Expressions/WorldView.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Engine/Simulation/GameWorld.h"
#include "Engine/UI/GameUi/Bindings/BindingRegistry.h"
#include "Engine/UI/GameUi/UiManager.h"
#include "Engine/UI/HudManager/HudManager.h"
#include "Engine/UI/HudManager/HudObjects.h"
#include "Engine/UI/HudManager/UnitWidgets.h"
#include "Engine/UI/UiState/FrameTypeIds.h"
#include "Engine/UI/UiState/UiStateSystem.h"

namespace ZEVO::Engine::UI {

using namespace Platform;

UnitViews::UnitViews(HudManager& hud) : m_hud(hud) {}
UnitViews::~UnitViews() = default;

// Called for each abilities frame in a pass, before `SweepStaleWidgets`: a view whose frame was
// not applied by then counts as stale.
void UnitViews::ApplyAbilitiesFrame(AbilitiesFrame& frame)
{
    // These four types belong to the panels. They return even when there are no panels, so they
    // never get an entry in the map and the sweep never touches them.
    switch (frame.TypeId) {
    case AbilityFrameTowerMenu:
    case AbilityFrameShipSpell:
    case AbilityFrameHero:
    case AbilityJoystickButtons:
        if (m_hud.Panels())
            m_hud.Panels()->UpdateAbilities(frame);
        return;
    default:
        break;
    }
    auto found = m_abilityFrameUis.find(frame.InstanceId);
    if (found == m_abilityFrameUis.end()) {
        // Only upgradable abilities get a view here; a frame of another type is ignored on every
        // pass.
        if (frame.TypeId != AbilityFrameUpgradable)
            return;
        found = m_abilityFrameUis.emplace(frame.InstanceId, std::make_unique<UpgradableAbilityUi>(m_hud)).first;
    }
    found->second->Update(frame);
}

void UnitViews::ApplyUnitStatusFrame(UnitStatusFrame& frame)
{
    switch (frame.TypeId) {
    case UnitStatusTypeShip:
    case UnitStatusTypeHero:
    case UnitStatusTypeBoss:
    case UnitStatusTypeBossBig:
        if (m_hud.Panels())
            m_hud.Panels()->UpdateUnitStatus(frame);
        return;
    case UnitStatusTypeUiBinding:
        // A binding follows exactly one unit that has a drawn counterpart; otherwise this pass is
        // skipped, and the binding stays registered.
        if (frame.UnitCount == 1 && frame.PresentationEntity) {
            Simulation::SimContext& sim = *m_hud.Sim();
            // `view` lives on this stack frame and the snapshot only points at it, so the snapshot
            // must not be kept beyond the call below.
            const Data::WorldView view{sim.World, sim.Data, *sim.Queries};
            const Presentation::InterpolatedPosition& position = frame.UnitPosition();
            const FQuaternion& turn = frame.UnitRotation().Value;
            UnitSnapshot snapshot{
                .Unit = frame.UnitEntity,
                .View = &view,
                .Random = &m_hud.Random(),
                .Center = frame.Selection().Center,
                .Top = frame.Selection().Top,
                .Origin = ToVec3(position.Value),
                .Rotation =
                    glm::normalize(Quat(turn.w.AsFloat(), turn.x.AsFloat(), turn.y.AsFloat(), turn.z.AsFloat())),
            };
            // A false result ends the binding. The hide command is only queued, so the frame being
            // read here is not removed under our hands.
            if (!m_hud.Ui().UpdateUnitStatus(snapshot))
                UnregisterEntityForUiBinding(frame.Entity);
        }
        return;
    default:
        break;
    }
    // Views are keyed by the frame's instance: the first pass makes one, and later passes feed the
    // same one.
    auto found = m_unitStatusFrames.find(frame.InstanceId);
    if (found == m_unitStatusFrames.end()) {
        std::unique_ptr<UnitStatusFrameUi> widget = MakeUnitStatusUi(frame);
        // A refusal is not stored, so the choice is made again next pass, and a health bar held
        // back by `ShouldShow` can still appear later. Once stored, a view keeps its kind until it
        // is swept, even if the frame's type or property changes.
        if (!widget)
            return;
        found = m_unitStatusFrames.emplace(frame.InstanceId, std::move(widget)).first;
    }
    found->second->Update(frame);
}

/// Picks the view of a unit status frame, its look among the health bars included; the widgets of UnitWidgets.cpp
/// (`UnitHealthBarUi` and the others) then place and fill it each pass.
std::unique_ptr<UnitStatusFrameUi> UnitViews::MakeUnitStatusUi(UnitStatusFrame& frame)
{
    using Type = UnitHealthBarUi::HealthBarType;
    // The health bars share this gate, while the dot bars below are made without asking
    // `ShouldShow`.
    const auto bar = [&](Type type, bool hideIfFull) -> std::unique_ptr<UnitStatusFrameUi> {
        if (!UnitHealthBarUi::ShouldShow(frame))
            return nullptr;
        return std::make_unique<UnitHealthBarUi>(m_hud, type, hideIfFull, false);
    };
    switch (frame.TypeId) {
    case UnitStatusTypeGeneral: {
        // A full bar is hidden unless the unit's type asks otherwise; a frame without `Info` hides
        // it too.
        const bool hideIfFull = !(frame.Info && frame.Info->Proto.HealthBar().ShowWhenFull());
        // `Property` draws on the same ids as `TypeId`, as a second choice within general frames:
        // type General with property Hero gives a hero's health bar, whereas type Hero goes to the
        // panels and never gets here.
        switch (frame.Property) {
        case UnitStatusTypeGeneral:
            if (frame.UnitCount != 1)
                return nullptr;
            // Player id -1 marks a creep; any other id, 0 included, gets the troop bar.
            return bar(frame.Unit.PlayerId != -1 ? Type::TroopHealthBar : Type::CreepHealthBar, hideIfFull);
        case UnitStatusTypeShip:
            return bar(Type::ShipHealthBar, hideIfFull);
        case UnitStatusTypeHero:
            return bar(Type::HeroHealthBar, hideIfFull);
        case UnitStatusTypeDotManaBar:
            return std::make_unique<DotManaBar>(m_hud, hideIfFull);
        case UnitStatusTypeDotHealthBar:
            return std::make_unique<DotHealthBar>(m_hud, hideIfFull);
        case UnitStatusTypeHealthWithMana:
            return bar(Type::HealthWithMana, hideIfFull);
        default:
            return nullptr;
        }
    }
    case UnitStatusTypeSelected:
    case UnitStatusTypeSpeechBubble:
        // The panels make these views, but they are stored, fed and swept here like the rest.
        // Without panels there is no view.
        return m_hud.Panels() ? m_hud.Panels()->MakeUnitStatusUi(frame) : nullptr;
    case UnitStatusTypeClickHelper:
        return std::make_unique<ClickHelper>(m_hud);
    case UnitStatusTypeDamageStats:
        return std::make_unique<UnitDamageStats>(m_hud);
    case UnitStatusTypeDotManaBar:
        // Asked for by its own frame type, a dot bar stays visible when full; as a property of a
        // general frame it follows `hideIfFull`.
        return std::make_unique<DotManaBar>(m_hud, false);
    case UnitStatusTypeDotHealthBar:
        return std::make_unique<DotHealthBar>(m_hud, false);
    case UnitStatusTypeUnitLabel:
        return std::make_unique<UnitLabel>(m_hud);
    default:
        return nullptr;
    }
}

// Must run after all frames of the pass are applied and before the manager's counter moves on;
// earlier, it would remove views still waiting to be fed.
void UnitViews::SweepStaleWidgets()
{
    const auto sweep = [this](auto& widgets) {
        for (auto widget = widgets.begin(); widget != widgets.end();) {
            // Equality is the whole test: with the counter at 42, a view stamped 42 stays and one
            // last stamped 41 goes. A view whose `Update` does not stamp would be removed and made
            // anew each pass.
            if (widget->second->UpdateCounter == m_hud.UpdateCounter()) {
                ++widget;
                continue;
            }
            // `Remove` has to come first, as erasing destroys the view. `erase` returns the next
            // entry, so the loop advances only when it keeps one.
            widget->second->Remove();
            widget = widgets.erase(widget);
        }
    };
    sweep(m_unitStatusFrames);
    sweep(m_abilityFrameUis);
}

// Unit bindings

void UnitViews::RegisterEntityForUiBinding(Entity unit)
{
    // Nothing shows at once: the command asks the UI state for a binding frame, the type that
    // `ApplyUnitStatusFrame` passes on to the `UiManager`.
    EnqueueUiBinding(unit, Components::UiCommandType::ShowUnitStatusUi);
}

void UnitViews::UnregisterEntityForUiBinding(Entity unit)
{
    EnqueueUiBinding(unit, Components::UiCommandType::HideUnitStatusUi);
}

void UnitViews::EnqueueUiBinding(Entity unit, Components::UiCommandType type)
{
    // Without a UI state the request is dropped, and the caller is not told.
    if (!m_hud.UiState())
        return;
    Components::UiCommand command;
    command.Type = type;
    command.TypeId = UnitStatusTypeUiBinding;
    command.BindingEntity = unit;
    m_hud.UiState()->EnqueueUiCommand(command);
}

// Views that scripts look at as they are now

namespace {

UnitStatusFrame* HeroStatusFrameOf(UiStateSystem* state, Entity unit)
{
    // A missing state and a unit without a hero frame both give null, so callers need one test.
    return state ? state->GetUnitStatusFrame(UnitStatusMode::Unit, unit, UnitStatusTypeHero) : nullptr;
}

} // namespace

void UnitViews::HideHeroStatusOf(Entity unit)
{
    // The frame only supplies the slot's key; hiding is done in the panels and leaves the frame
    // unchanged.
    if (const UnitStatusFrame* hero = HeroStatusFrameOf(m_hud.UiState(), unit)) {
        if (m_hud.Panels())
            m_hud.Panels()->SetHeroStatusVisible(hero->UiSlotKey, false);
    }
}

bool UnitViews::SetHeroRespawnDuration(Entity unit, float duration)
{
    UnitStatusFrame* hero = HeroStatusFrameOf(m_hud.UiState(), unit);
    if (!hero)
        return false;
    // Written straight into the live frame, with no command queued, so whoever reads the frame
    // next sees it. False tells the caller that the unit has no hero frame and nothing was set.
    hero->RespawnDuration = duration;
    return true;
}

} // namespace ZEVO::Engine::UI
