// Decides the answer to each of the player's orders (a move, fail or rally marker, or a notification) and passes
// floating texts to HudMarkers.cpp.

#include "Engine/UI/HudManager/ShortLivedMarks.h"

#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Presentation/Actors/InterpolationSystem.h"
#include "Engine/Simulation/GameWorld.h"
#include "Engine/UI/GameUi/UiManager.h"
#include "Engine/UI/HudManager/HudManager.h"
#include "Engine/UI/HudManager/HudMarkers.h"
#include "Engine/UI/HudManager/HudPaths.h"
#include "Engine/UI/HudManager/UnitWidgets.h"
#include "Platform/Scene/Scene.h"

namespace ZEVO::Engine::UI {

using namespace Platform;

ShortLivedMarks::ShortLivedMarks(HudManager& hud) : m_hud(hud) {}
// Defined here and not in the header, which only declares the controllers: their `unique_ptr`
// members need the complete types from HudMarkers.h to delete them.
ShortLivedMarks::~ShortLivedMarks() = default;

void ShortLivedMarks::OnCreate()
{
    // Both kinds run on one class: the first is only ever given `ShowDamage`, the second
    // `ShowText`.
    m_damageNumbers = std::make_unique<FloatingTextsController>(m_hud, FloatingTextsController::Kind::DamageNumber);
    m_floatingTexts = std::make_unique<FloatingTextsController>(m_hud, FloatingTextsController::Kind::FloatingText);
    SceneObject& markers = m_hud.GetScene().Create("CommandMarkers");
    // The order of `CommandMarkerPaths` gives each marker its meaning, because the
    // `ShowCommand...` methods use fixed indexes: 0 move, 1 fail, 2 rally. Reordering the paths
    // would swap the answers.
    for (std::size_t i = 0; i < m_commandMarkers.size(); ++i)
        m_commandMarkers[i] =
            std::make_unique<CommandIndicatorController>(m_hud.Require(HudPaths::CommandMarkerPaths[i]), markers);
}

void ShortLivedMarks::OnDestroy()
{
    // The checks let this run on an object whose `OnCreate` never did.
    if (m_damageNumbers)
        m_damageNumbers->OnDestroy();
    if (m_floatingTexts)
        m_floatingTexts->OnDestroy();
}

void ShortLivedMarks::Update(float scaledDelta, float animationScale)
{
    // Unlike `OnDestroy`, this tests no pointer, so `OnCreate` must have run before the first
    // update.
    for (const std::unique_ptr<CommandIndicatorController>& marker : m_commandMarkers)
        marker->Update(scaledDelta);
    m_damageNumbers->Update(animationScale);
    m_floatingTexts->Update(animationScale);
}

void ShortLivedMarks::ShowFeedback(const Components::CommandFeedback& feedback)
{
    using Kind = Components::CommandFeedback::Kind;
    // The simulation's numbers become floats here, once for the three marker kinds; notifications
    // leave the position unused.
    const Vec3 position(feedback.Position.x.AsFloat(), feedback.Position.y.AsFloat(), feedback.Position.z.AsFloat());
    switch (feedback.Type) {
    case Kind::CommandMove:
        return ShowCommandMove(position);
    case Kind::CommandFail:
        return ShowCommandFail(position);
    case Kind::CommandRally:
        return ShowCommandRally(position);
    case Kind::Notification:
        return ShowNotification(feedback.Text);
    case Kind::TranslatedNotification:
        // The text is a reference for the translations here, whereas a plain `Notification` is
        // shown word for word.
        return ShowNotification(m_hud.Ui().Texts.GetTranslationResolvingReferences(feedback.Text));
    }
}

void ShortLivedMarks::ShowCommandMove(Vec3 position)
{
    m_commandMarkers[0]->Show(position);
}

void ShortLivedMarks::ShowCommandFail(Vec3 position)
{
    m_commandMarkers[1]->Show(position);
}

void ShortLivedMarks::ShowCommandRally(Vec3 position)
{
    // The marker shows with or without the panels; only the sound depends on them.
    m_commandMarkers[2]->Show(position);
    if (m_hud.Panels())
        m_hud.Panels()->PlaySound(std::string(HudPaths::RallySoundPath), false);
}

void ShortLivedMarks::ShowNotification(const std::string& message)
{
    // Without the panels the message is dropped, not kept for later.
    if (m_hud.Panels())
        m_hud.Panels()->ShowNotification(message);
}

void ShortLivedMarks::ShowDamageNumber(Vec3 position, float number, int player)
{
    m_damageNumbers->ShowDamage(position, number, player);
}

void ShortLivedMarks::ShowFloatingText(Vec3 position, const std::string& content, Vec3 offset, float stayDuration,
                                       int animationType, float animationDuration)
{
    // The offset is added along the world's axes: position (10, 0, 5) with offset (0, 2, 0) puts
    // the text at (10, 2, 5). Mind the order of the durations: `ShowText` takes the stay last,
    // while this method takes it before the animation's type.
    m_floatingTexts->ShowText(position + offset, content, animationType, animationDuration, stayDuration);
}

void ShortLivedMarks::ShowFloatingTextAtUnit(Entity unit, const std::string& content,
                                             Components::UnitAttachmentPosition at, Vec3 offset, float stayDuration,
                                             int animationType, float animationDuration)
{
    Simulation::SimContext* sim = m_hud.Sim();
    Simulation::GameWorld* world = m_hud.World();
    // Without a world `twins` stays null, so the test below covers both, and `world` can be
    // dereferenced after it.
    const auto* twins = world ? world->GetExistingPresentationSystem<Presentation::InterpolationSystem>() : nullptr;
    // Only units that are drawn and placed, with a facing, have a place for the text.
    if (!sim || !twins || !sim->World.Exists(unit) || !sim->World.Has<PositionComponent>(unit) ||
        !sim->World.Has<RotationComponent>(unit))
        return;
    // The unit exists twice: the simulation's entity, and a twin in the presentation world that
    // carries the drawn bounds. No twin, or one without bounds, means no text.
    const Entity twin = twins->InterpolatedOf(unit);
    const Platform::World& drawn = world->PresentationWorld();
    if (twin == Entity() || !drawn.Has<UnitSelectionComponent>(twin))
        return;
    const UnitSelectionComponent& bounds = drawn.Get<UnitSelectionComponent>(twin);
    // The centre is the default. `Top` changes only the height: centre (4, 1, 6) with top 2.5
    // gives (4, 2.5, 6). `Origin` takes the whole position from the simulation's entity instead of
    // the twin.
    Vec3 position = bounds.Center;
    if (at == Components::UnitAttachmentPosition::Top)
        position.y = bounds.Top;
    else if (at == Components::UnitAttachmentPosition::Origin)
        position = ToVec3(sim->World.Get<PositionComponent>(unit).Value);
    // The offset's front follows the way the unit faces.
    const FQuaternion& facing = sim->World.Get<RotationComponent>(unit).Value();
    // The quaternion's constructor takes w first. Normalizing matters because a length slightly
    // off 1 after the conversion to float would stretch the offset as well as turn it. For a
    // quarter turn about the y axis, w and y near 0.707, an offset (0, 0, 1) becomes (1, 0, 0).
    const Quat turn =
        glm::normalize(Quat(facing.w.AsFloat(), facing.x.AsFloat(), facing.y.AsFloat(), facing.z.AsFloat()));
    ShowFloatingText(position, content, turn * offset, stayDuration, animationType, animationDuration);
}

} // namespace ZEVO::Engine::UI
