// Ties the HUD together: hands each late update's frames to the classes of their topics (`UpdateWidgets`), takes the
// level and keeps what the classes share; each class decides in its own file.

#include "Engine/UI/HudManager/HudManager.h"

#include "Engine/Common/DebugToggle.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Presentation/Video/SnapshotsCapturer.h"
#include "Engine/Scripting/ScriptingSystem.h"
#include "Engine/Simulation/GameWorld.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/UI/GameUi/UiAnimations.h"
#include "Engine/UI/GameUi/UiManager.h"
#include "Engine/UI/HudManager/CardStatisticsController.h"
#include "Engine/UI/HudManager/HudMarkers.h"
#include "Engine/UI/HudManager/HudObjects.h"
#include "Engine/UI/HudManager/HudPaths.h"
#include "Engine/UI/MatchCamera/CameraController.h"
#include "Engine/UI/PlayerInput/Joystick.h"
#include "Engine/UI/UiState/UiStateSystem.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Graphics/Components/Camera.h"
#include "Platform/Scene/Assets/AssetCatalogue.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Ui/Canvas/Canvas.h"
#include "Platform/Ui/Tween/SceneTweens.h"

namespace ZEVO::Engine::UI {

using namespace Platform;

namespace {

// Puts the prefix before each short name and keeps the order, so that one index means the same
// affinity in every array: "icon_affinity_" gives "icon_affinity_brown" at 0 and
// "icon_affinity_red" at 1.
std::array<std::string, 6> Prefixed(std::string_view prefix)
{
    std::array<std::string, 6> names;
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = std::string(prefix) + HudManager::AffinityIconShortNames[i];
    return names;
}

/// The HUD works without its panels, and then has none of what they show.
template <auto Operation, typename... Values>
void ToPanels(HudPanels* panels, const Values&... values)
{
    if (panels)
        (panels->*Operation)(values...);
}

// The action is taken by value because a coroutine keeps its parameters in its own frame. A
// reference would dangle once `RunAfterFrames` has returned, long before the action runs.
Routine RunAfter(int frames, std::function<void()> action)
{
    for (int i = 0; i < frames; ++i)
        co_await NextFrame();
    action();
}

} // namespace

// This has to stay above the three arrays below. Statics of one file are initialised in the order
// of their definitions, and `Prefixed` reads this array while the others are being built.
const std::array<std::string, 6> HudManager::AffinityIconShortNames{"brown", "red", "blue", "green", "gold", "purple"};
const std::array<std::string, 6> HudManager::AffinityIconNames = Prefixed("icon_affinity_");
const std::array<std::string, 6> HudManager::TowerSlotAffinityIconNames = Prefixed("icon_towerslot_affinity_");
const std::array<std::string, 6> HudManager::TowerSlotPriceIconNames = Prefixed("icon_towerslot_price_");

void AddHudManagerAssetTypes(AssetCatalogue& assets)
{
    AddGameUiAssetTypes(assets);
    assets.AddComponentType<HudManager>("HudManager");
    assets.AddComponentType<Joystick>("Joystick");
    assets.AddComponentType<JoystickPositionController>("JoystickPositionController");
    assets.AddComponentType<JoystickButton>("JoystickButton");
}

// Defined here, where `CardStatisticsController` is a complete type: the `std::unique_ptr` that
// owns it needs that to destroy it.
HudManager::HudManager() = default;
HudManager::~HudManager() = default;

SceneObject* HudManager::Find(std::string_view path) const
{
    return Object().Find(path);
}

// For the parts the HUD cannot do without, as it gives a reference. Use `Find` for parts that a
// HUD may lack, and test its result for null.
SceneObject& HudManager::Require(std::string_view path) const
{
    return RequireChild(Object(), path);
}

void HudManager::OnCreate()
{
    // This comes first, because `FollowMatchCamera` below uses `m_ui` without testing it, and so
    // do later methods.
    m_ui = Object().Get<UiManager>();
    if (!m_ui)
        throw std::runtime_error("The HUD object \"" + Object().FullPath() + "\" has no UiManager.");
    m_ui->Hud = this;
    FollowMatchCamera();

    // Pool i is made from template i, so whoever picks a pool by index relies on the order of
    // `PoolTemplates`.
    for (std::size_t i = 0; i < PoolTemplates.size(); ++i)
        m_pools[i] = std::make_unique<GameObjectPool>(Require(PoolTemplates[i]));
    m_waveIndicator.OnCreate();
    m_marks.OnCreate();
    m_cardStatistics = std::make_unique<CardStatisticsController>(Require(HudPaths::CardStatisticsPath));
    m_elements.OnCreate();
    m_developer.OnCreate();
    Object().GetOrAdd<Presentation::SnapshotsCapturer>();
    m_news.OnCreate();
    m_pauseMenu.OnCreate();
    // The canvas keeps its own scaling, which fits the whole HUD into the window at every shape and follows the window
    // when it takes another. Matched to the height of a window taller than wide instead, the HUD's top row would run
    // past the window's sides.
    m_joysticks.OnCreate();
}

void HudManager::OnDestroy()
{
    m_marks.OnDestroy();
    // The tweens are those of the scene and not of this HUD, so a pause left on them could outlast
    // it.
    Tweens(GetScene()).ResumeAll();
    // The link is cleared only if it still points here; another HUD may have put itself in its
    // place since `OnCreate`.
    if (m_ui && m_ui->Hud == this)
        m_ui->Hud = nullptr;
}

void HudManager::SetWorld(Simulation::GameWorld* world)
{
    // The scripts that wait for a talking head's tap or a button's press go with their world.
    if (!world) {
        m_dismissals.clear();
        m_pauseMenu.ForgetScriptPresses();
    }
    m_world = world;
    // Looked up once for each world and kept, so both must be replaced together with `m_world`. A
    // system the world lacks gives null, and without the UI state `UpdateWidgets` does nothing.
    m_uiState = world ? world->GetExistingPresentationSystem<UiStateSystem>() : nullptr;
    m_localInput = world ? world->GetExistingPresentationSystem<LocalInputSystem>() : nullptr;
}

// Null while no world is set, so callers test the result before each use.
Simulation::SimContext* HudManager::Sim() const
{
    return m_world ? &m_world->Sim() : nullptr;
}

void HudManager::FollowMatchCamera()
{
    // Widgets over units go through the camera that shows the match. Another camera marked main (one left by the
    // screen before the level, or a tool's) sees the ground from elsewhere, and they would sit away from their units.
    if (m_ui->Camera)
        return;
    // When no such controller is found, the camera stays unset and the next call tries again. That
    // is why this is called on creation, on level load and in each late update that has a world:
    // the match camera may come later than the HUD.
    if (const CameraController* controller = GetScene().FindFirst<CameraController>(); controller && controller->Camera)
        m_ui->Camera = controller->Camera;
}

void HudManager::OnLevelLoaded(HudLevelStart start)
{
    FollowMatchCamera();
    // The name and the level are moved out of `start`, so code below must read `m_levelName` and
    // `m_level` instead.
    m_levelName = std::move(start.LevelName);
    m_level = std::move(start.Level);
    m_isDev = start.IsDev;
    // A level made for a tall screen lays its HUD out for one. Any other level keeps its layout and its pause button on
    // a tall screen: the canvas fits the whole layout into any window (`UiManager::UpdateCanvasSettings`).
    if (start.PortraitMode)
        m_ui->UpdateCanvasSettings(750, 1334);
    if (m_panels && start.Context)
        m_panels->ShowLevelContext(*start.Context);
    // May be null, and then the projection is left alone. A missing preference reads as 1, and 1
    // != 1 is false, so the camera is not made orthographic by default; a stored 0 makes it so.
    CameraController* camera = GetScene().FindFirst<CameraController>();
    // The developers' choice of projection outlives the match.
    if (const Preferences* preferences = GetScene().FindService<Preferences>(); camera && preferences)
        camera->SetOrthographic(preferences->GetInt("PerspectiveCamera", 1) != 1);
    // Without a camera controller the intro counts as not skipped, so the call below gets 3.3 and
    // not 0.
    const bool skipIntro = camera && camera->SkipIntroSequence;
    UiAnimations::ShowInGameUi(Require(HudPaths::InGamePage), Require(HudPaths::WorldUi), 1, skipIntro ? 0 : 3.3f);
}

Vec3 HudManager::WorldPositionToScreenPosition(Vec3 position) const
{
    return m_ui->WorldPositionToScreenPosition(position);
}

Vec3 HudManager::WorldPositionToViewport(Vec3 position) const
{
    const Platform::Camera* camera = m_ui->ViewCamera();
    // Without a view camera the result is the zero vector, which a caller cannot tell apart from a
    // real point with those coordinates.
    return camera ? camera->WorldToViewport(position) : Vec3(0);
}

void HudManager::RunAfterFrames(int frames, std::function<void()> action)
{
    // Zero or fewer frames runs the action at once, before this method returns, so the caller must
    // be ready for it by then. With 2, it waits for two frames first.
    if (frames <= 0) {
        action();
        return;
    }
    StartRoutine(RunAfter(frames, std::move(action)));
}

// The late update

void HudManager::UpdateWidgets()
{
    Simulation::SimContext* sim = Sim();
    // Between worlds, or before the scripts are set, the whole update is left out, the counter
    // below included.
    if (!sim || !m_scripts || !m_uiState)
        return;
    FollowMatchCamera();
    // Raised once per update and before any frame is applied, so everything done in one pass sees
    // the same number.
    ++m_updateCounter;
    for (const auto& [id, frame] : m_uiState->UiFrames) {
        // The casts below are not checked at run time: `Type` has to name the frame's real class,
        // or the wrong fields are read.
        switch (frame->Type) {
        case UiFrameType::PlayerFrame:
            m_developer.ShowPlayerStatus(static_cast<PlayerFrame&>(*frame));
            m_gold.ShowGold(static_cast<PlayerFrame&>(*frame));
            break;
        case UiFrameType::AbilitiesFrame:
            m_unitViews.ApplyAbilitiesFrame(static_cast<AbilitiesFrame&>(*frame));
            break;
        case UiFrameType::UnitStatusFrame:
            m_unitViews.ApplyUnitStatusFrame(static_cast<UnitStatusFrame&>(*frame));
            break;
        case UiFrameType::WaveStatusFrame:
            m_waveIndicator.Update(static_cast<WaveStatusFrame&>(*frame));
            break;
        case UiFrameType::CameraFocusFrame: {
            const auto& focus = static_cast<CameraFocusFrame&>(*frame);
            // A focus frame without a valid entity leaves the camera's target as it was.
            if (focus.EntityValid) {
                if (CameraController* camera = GetScene().FindFirst<CameraController>())
                    camera->SetCameraTarget(focus.Position, focus.Delay.AsFloat());
            }
            break;
        }
        // There is no default case, so a compiler can point out a frame type that was added and
        // not handled here.
        case UiFrameType::Invalid:
            break;
        }
    }

    if (m_panels)
        m_panels->LateUpdate();
    const auto* twins = m_world->GetExistingPresentationSystem<Presentation::InterpolationSystem>();
    // Without the interpolation system the marks get a time step of 0 and the neutral animation
    // scale of 1.
    const float scaledDelta = twins ? twins->ScaledDeltaTime : 0;
    const float animationScale = twins ? twins->AnimationTimeScale : 1;
    m_marks.Update(scaledDelta, animationScale);
    if (m_panels)
        m_panels->UpdateFollowers();
    const DebugToggle* toggles = GetScene().FindService<DebugToggle>();
    // Without the toggle service, default switches are used, so the calls below need no test of
    // their own.
    const DebugToggle::Switches switches = toggles ? toggles->Current() : DebugToggle::Switches();
    // `&*` turns the held statistics into a plain pointer; when there are none, null is passed on.
    m_cardStatistics->Update(switches.ShowDamageStats, sim->Statistics ? &*sim->Statistics : nullptr);

    // This has to follow the loop above, so that the widgets are looked at after this update's
    // ability and status frames have been applied to them.
    m_unitViews.SweepStaleWidgets();

    m_matchEnd.NoticeEnd(*sim);
    m_developer.NoticeDevCounter(switches.DevCounter);
    m_matchEnd.NoticeRestartSwitch(switches.RestartFlag);
    m_news.ShowUiMessages();
    m_developer.UpdateTextCommandInput();
}

bool HudManager::IsPaused() const
{
    Simulation::SimContext* sim = Sim();
    // Without a simulation the answer is false: nothing is running that could be paused.
    return sim && sim->Input->Time().IsPaused();
}

// The application

void HudManager::OnFocusChanged(bool hasFocus)
{
    // A listener may remove itself.
    const auto listeners = m_focusListeners;
    // The loop walks the copy, so adding or removing listeners during a call cannot upset it. A
    // listener removed by an earlier one in the same round is still called this once.
    for (const auto& [id, listener] : listeners)
        listener(hasFocus);
}

int HudManager::AddFocusListener(std::function<void(bool)> listener)
{
    // The number only goes up, so an id is not given out again after its listener is removed, and
    // a late removal with an old id does not hit a newer listener.
    m_focusListeners.emplace(++m_nextFocusListener, std::move(listener));
    return m_nextFocusListener;
}

void HudManager::RemoveFocusListener(int id)
{
    m_focusListeners.erase(id);
}

void HudManager::ClickMusic()
{
    ToPanels<&HudPanels::ClickMusic>(m_panels);
}

void HudManager::ClickSound()
{
    ToPanels<&HudPanels::ClickSound>(m_panels);
}

// The wave indicator

void HudManager::SetWaveIndicatorHelper(bool show)
{
    m_waveIndicator.ShowHelper = show;
}

void HudManager::SetCallWaveIndicators(bool show)
{
    m_waveIndicator.Show = show;
}

void HudManager::SetHasBoss(bool hasBoss)
{
    m_waveIndicator.SetHasBoss(hasBoss);
}

// The canvas

bool HudManager::SetupCanvasForPortraitMode(SceneObject& canvasObject, float width, float height)
{
    Canvas* canvas = canvasObject.Get<Canvas>();
    const Vec2 screen = canvasObject.GetScene().Screen().Size();
    // Only a screen that is truly taller than wide is changed; a square one of 1000 by 1000 gives
    // false and keeps its scaling.
    if (!canvas || screen.y <= screen.x)
        return false;
    // A match of 1 scales by height alone: with a reference height of 1000, a screen 2000 high
    // gives a factor of 2, whatever its width.
    canvas->SetScaler({.Mode = ScreenMatch::MatchWidthOrHeight, .ReferenceResolution = {width, height}, .Match = 1});
    return true;
}

float HudManager::CanvasScaleFactor() const
{
    const Canvas* canvas = Object().Get<Canvas>();
    // Without a canvas the factor is 1, which leaves sizes unchanged for callers that multiply or
    // divide by it.
    return canvas ? canvas->ScaleFactor() : 1;
}

// Forwarded to the panels

void HudManager::ShowObjective(const std::string& text)
{
    ToPanels<&HudPanels::ShowObjective>(m_panels, text);
}

void HudManager::HideObjective()
{
    ToPanels<&HudPanels::HideObjective>(m_panels);
}

void HudManager::ShowMessage(const std::string& title, const std::string& content, const std::string& button,
                             const std::vector<std::string>& images)
{
    ToPanels<&HudPanels::ShowMessage>(m_panels, title, content, button, images);
}

void HudManager::ShowMessageClickHelper(bool show)
{
    ToPanels<&HudPanels::ShowMessageClickHelper>(m_panels, show);
}

void HudManager::ShowPositionHelper(Vec3 position)
{
    ToPanels<&HudPanels::ShowPositionHelper>(m_panels, position);
}

void HudManager::HidePositionHelper()
{
    ToPanels<&HudPanels::HidePositionHelper>(m_panels);
}

void HudManager::DisableQuitButton()
{
    ToPanels<&HudPanels::DisableQuitButton>(m_panels);
}

void HudManager::SetShipSpellMenuShown(bool shown, bool animated)
{
    ToPanels<&HudPanels::SetShipSpellMenuShown>(m_panels, shown, animated);
}

void HudManager::BlockAllShipSpells()
{
    ToPanels<&HudPanels::BlockAllShipSpells>(m_panels);
}

void HudManager::UnblockAllShipSpells()
{
    ToPanels<&HudPanels::UnblockAllShipSpells>(m_panels);
}

void HudManager::ShowHeroClickHelper(int slot, bool show)
{
    ToPanels<&HudPanels::ShowHeroClickHelper>(m_panels, slot, show);
}

void HudManager::ShowHeroSkillClickHelper(int slot, bool show)
{
    ToPanels<&HudPanels::ShowHeroSkillClickHelper>(m_panels, slot, show);
}

void HudManager::ShowTowerMenuHelper(Entity tower, int abilityId)
{
    ToPanels<&HudPanels::ShowTowerMenuHelper>(m_panels, tower, abilityId);
}

void HudManager::HideTowerMenuHelper()
{
    ToPanels<&HudPanels::HideTowerMenuHelper>(m_panels);
}

void HudManager::ShowShipSpellHelper(Entity ship, int abilityId)
{
    ToPanels<&HudPanels::ShowShipSpellHelper>(m_panels, ship, abilityId);
}

void HudManager::HideShipSpellHelper()
{
    ToPanels<&HudPanels::HideShipSpellHelper>(m_panels);
}

void HudManager::UnblockShipSpell(int abilityId)
{
    ToPanels<&HudPanels::UnblockShipSpell>(m_panels, abilityId);
}

void HudManager::ShowBigHeadMessage(const std::string& title, const std::string& message, const std::string& image,
                                    const BigHeadMessageOptions& options, std::function<void()> onDismiss)
{
    // A new message replaces the one shown, whose tap can then never come.
    m_dismissals.clear();
    // The panels get a number instead of the function and hand it back through
    // `OnBigHeadMessageDismissed`. The value -1 means nobody waits; it is not stored, so the
    // lookup there finds nothing.
    int dismissCallback = -1;
    if (onDismiss) {
        // Each waiting message gets a new number, so a late tap cannot answer for its successor:
        // if message 5 was replaced by message 6, a dismissal of 5 finds no entry.
        dismissCallback = ++m_lastDismissal;
        m_dismissals.emplace(dismissCallback, std::move(onDismiss));
    }
    ToPanels<&HudPanels::ShowBigHeadMessage>(m_panels, title, message, image, options, dismissCallback);
}

void HudManager::OnBigHeadMessageDismissed(int dismissCallback)
{
    const auto found = m_dismissals.find(dismissCallback);
    if (found == m_dismissals.end())
        return;
    // Taken out of the map before it is called, since the callback may show another message. That
    // clears `m_dismissals` and would destroy the function while it runs. It also means that a
    // repeated dismissal does nothing.
    const std::function<void()> onDismiss = std::move(found->second);
    m_dismissals.erase(found);
    onDismiss();
}

void HudManager::HideBigHeadMessage()
{
    // Hiding does not run or drop the waiting callback. It stays in `m_dismissals` until it is
    // dismissed, another message replaces it or the world goes.
    ToPanels<&HudPanels::HideBigHeadMessage>(m_panels);
}

void HudManager::SetHeroStatusVisible(int slotKey, bool visible)
{
    ToPanels<&HudPanels::SetHeroStatusVisible>(m_panels, slotKey, visible);
}

void HudManager::SetAllHeroStatusVisible(bool visible)
{
    ToPanels<&HudPanels::SetAllHeroStatusVisible>(m_panels, visible);
}

} // namespace ZEVO::Engine::UI
