#include "Engine/UI/HudManager/HudManager.h"

#include "Engine/Common/DebugToggle.h"
#include "Engine/Common/Tracing.h"
#include "Engine/Data/Actors/ActorData.h"
#include "Engine/Data/Combat/AbilityData.h"
#include "Engine/Data/Expressions/WorldView.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Engine/Presentation/Actors/ModelActorComponents.h"
#include "Engine/Presentation/Sound/SoundManager.h"
#include "Engine/Presentation/Video/SnapshotsCapturer.h"
#include "Engine/Scripting/ScriptingSystem.h"
#include "Engine/Simulation/GameWorld.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/Rules/EndGameSystem.h"
#include "Engine/Simulation/Waves/SpawnSystem.h"
#include "Engine/UI/GameUi/Bindings/BindingRegistry.h"
#include "Engine/UI/GameUi/UiAnimations.h"
#include "Engine/UI/GameUi/UiManager.h"
#include "Engine/UI/HudManager/HudMarkers.h"
#include "Engine/UI/HudManager/HudObjects.h"
#include "Engine/UI/HudManager/UnitWidgets.h"
#include "Engine/UI/HudManager/WaveIndicator.h"
#include "Engine/UI/MatchCamera/CameraController.h"
#include "Engine/UI/PlayerInput/Joystick.h"
#include "Engine/UI/PlayerInput/LocalInputSystem.h"
#include "Engine/UI/UiState/UiStateSystem.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Graphics/Components/Camera.h"
#include "Platform/Scene/Assets/AssetCatalogue.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Ui/Canvas/Canvas.h"
#include "Platform/Ui/Tween/SceneTweens.h"
#include "Platform/Ui/Widgets/Button.h"
#include "Platform/Ui/Widgets/Dropdown.h"
#include "Platform/Ui/Widgets/InputField.h"
#include "Platform/Ui/Widgets/Label.h"
#include "Platform/Ui/Widgets/UiImage.h"

#include <fmt/format.h>

#include <cmath>

namespace ZEVO::Engine::UI {

using namespace Platform;

namespace {

constexpr int RewardPoolSize = 15;

std::array<std::string, 6> Prefixed(std::string_view prefix)
{
    std::array<std::string, 6> names;
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = std::string(prefix) + HudManager::AffinityIconShortNames[i];
    return names;
}

Routine RunAfter(int frames, std::function<void()> action)
{
    for (int i = 0; i < frames; ++i)
        co_await NextFrame();
    action();
}

Routine WaitSeconds(Scene& scene, float seconds)
{
    const double end = scene.Time().UnscaledNow + seconds;
    while (scene.Time().UnscaledNow < end)
        co_await NextFrame();
}

} // namespace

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

HudManager::HudManager() = default;
HudManager::~HudManager() = default;

SceneObject* HudManager::Find(std::string_view path) const
{
    return Object().Find(path);
}

SceneObject& HudManager::Require(std::string_view path) const
{
    return RequireChild(Object(), path);
}

void HudManager::OnCreate()
{
    m_ui = Object().Get<UiManager>();
    if (!m_ui)
        throw std::runtime_error("The HUD object \"" + Object().FullPath() + "\" has no UiManager.");
    m_ui->Hud = this;
    FollowMatchCamera();

    for (std::size_t i = 0; i < PoolTemplates.size(); ++i)
        m_pools[i] = std::make_unique<GameObjectPool>(Require(PoolTemplates[i]));
    m_rewardPool.emplace(Require(RewardMessagePath), RewardPoolSize);
    m_waveIndicator = std::make_unique<WaveIndicatorController>(*this);
    m_damageNumbers = std::make_unique<FloatingTextsController>(*this, FloatingTextsController::Kind::DamageNumber);
    m_floatingTexts = std::make_unique<FloatingTextsController>(*this, FloatingTextsController::Kind::FloatingText);
    SceneObject& markers = GetScene().Create("CommandMarkers");
    for (std::size_t i = 0; i < m_commandMarkers.size(); ++i)
        m_commandMarkers[i] = std::make_unique<CommandIndicatorController>(Require(CommandMarkerPaths[i]), markers);
    m_cardStatistics = std::make_unique<CardStatisticsController>(Require(CardStatisticsPath));
    Require(ScreenMaskPath).SetActive(false);
    if (SceneObject* field = Find(TextCommandInputPath))
        field->SetActive(false);
    if (SceneObject* menu = Find(DropDownMenuPath))
        m_dropDownMenu = menu->Get<Dropdown>();
    if (m_dropDownMenu) {
        m_dropDownMenu->Object().SetActive(false);
        m_dropDownMenu->OnValueChanged.Add([this](int index) { OnDropDownValueChanged(index); });
    }
    if (SceneObject* field = Find(InputFieldPath))
        m_inputField = field->Get<InputField>();
    if (m_inputField) {
        m_inputField->Object().SetActive(false);
        m_inputField->OnValueChanged.Add([this](const std::string& text) { OnInputFieldValueChanged(text); });
    }
    Object().GetOrAdd<Presentation::SnapshotsCapturer>();
    SceneObject& question = Require(QuestionButtonPath);
    question.SetActive(false);
    RequireIn<Button>(question).OnClick.Add([this] { OnQuestionButton(); });
    for (const std::string_view path : {WaveRewardGoldPath, WaveRewardManaPath})
        Require(path).SetActive(false);

    // The canvas keeps its own scaling, which fits the whole HUD into the window at every shape and follows the window
    // when it takes another. Matched to the height of a window taller than wide instead, the HUD's top row would run
    // past the window's sides.
    // Joysticks and their buttons show once the scripts ask for them. Their input components belong to a library
    // above the one of the HUD's templates, so they are put on here.
    if (SceneObject* area = Find(JoystickTemplatePath)) {
        if (SceneObject* stick = Find(JoystickStickPath))
            stick->GetOrAdd<Joystick>();
        area->GetOrAdd<JoystickPositionController>();
        area->SetActive(false);
    }
    if (SceneObject* buttons = Find(JoystickButtonsPath)) {
        for (SceneObject* button : buttons->Children()) {
            // A group of other controls may stand beside the buttons; a button shows what is pressed.
            if (!button->Get<UiImage>())
                continue;
            auto& input = button->GetOrAdd<JoystickButton>();
            input.JoysticButtonIndex = static_cast<int>(m_joystickButtons.size());
            input.Hud = this;
            button->SetActive(false);
            m_joystickButtons.push_back(button);
        }
    }
}

void HudManager::OnDestroy()
{
    if (m_damageNumbers)
        m_damageNumbers->OnDestroy();
    if (m_floatingTexts)
        m_floatingTexts->OnDestroy();
    Tweens(GetScene()).ResumeAll();
    if (m_ui && m_ui->Hud == this)
        m_ui->Hud = nullptr;
}

void HudManager::SetWorld(Simulation::GameWorld* world)
{
    // The scripts that wait for a talking head's tap or a button's press go with their world.
    if (!world) {
        m_dismissals.clear();
        m_questionPress = nullptr;
        m_backPress = nullptr;
    }
    m_world = world;
    m_uiState = world ? world->GetExistingPresentationSystem<UiStateSystem>() : nullptr;
    m_localInput = world ? world->GetExistingPresentationSystem<LocalInputSystem>() : nullptr;
}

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
    if (const CameraController* controller = GetScene().FindFirst<CameraController>(); controller && controller->Camera)
        m_ui->Camera = controller->Camera;
}

void HudManager::OnLevelLoaded(HudLevelStart start)
{
    FollowMatchCamera();
    m_levelName = std::move(start.LevelName);
    m_level = std::move(start.Level);
    m_isDev = start.IsDev;
    // A level made for a tall screen lays its HUD out for one.
    if (start.PortraitMode)
        m_ui->UpdateCanvasSettings(750, 1334);
    if (m_panels && start.Context)
        m_panels->ShowLevelContext(*start.Context);
    CameraController* camera = GetScene().FindFirst<CameraController>();
    // The developers' choice of projection outlives the match.
    if (const Preferences* preferences = GetScene().FindService<Preferences>(); camera && preferences)
        camera->SetOrthographic(preferences->GetInt("PerspectiveCamera", 1) != 1);
    const bool skipIntro = camera && camera->SkipIntroSequence;
    UiAnimations::ShowInGameUi(Require(InGamePage), Require(WorldUi), 1, skipIntro ? 0 : 3.3f);
}

Vec3 HudManager::WorldPositionToScreenPosition(Vec3 position) const
{
    return m_ui->WorldPositionToScreenPosition(position);
}

Vec3 HudManager::WorldPositionToViewport(Vec3 position) const
{
    const Platform::Camera* camera = m_ui->ViewCamera();
    return camera ? camera->WorldToViewport(position) : Vec3(0);
}

void HudManager::RunAfterFrames(int frames, std::function<void()> action)
{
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
    if (!sim || !m_scripts || !m_uiState)
        return;
    FollowMatchCamera();
    ++m_updateCounter;
    for (const auto& [id, frame] : m_uiState->UiFrames) {
        switch (frame->Type) {
        case UiFrameType::PlayerFrame:
            ApplyPlayerFrame(static_cast<PlayerFrame&>(*frame));
            break;
        case UiFrameType::AbilitiesFrame:
            ApplyAbilitiesFrame(static_cast<AbilitiesFrame&>(*frame));
            break;
        case UiFrameType::UnitStatusFrame:
            ApplyUnitStatusFrame(static_cast<UnitStatusFrame&>(*frame));
            break;
        case UiFrameType::WaveStatusFrame:
            m_waveIndicator->Update(static_cast<WaveStatusFrame&>(*frame));
            break;
        case UiFrameType::CameraFocusFrame: {
            const auto& focus = static_cast<CameraFocusFrame&>(*frame);
            if (focus.EntityValid) {
                if (CameraController* camera = GetScene().FindFirst<CameraController>())
                    camera->SetCameraTarget(focus.Position, focus.Delay.AsFloat());
            }
            break;
        }
        case UiFrameType::Invalid:
            break;
        }
    }

    if (m_panels)
        m_panels->LateUpdate();
    const auto* twins = m_world->GetExistingPresentationSystem<Presentation::InterpolationSystem>();
    const float scaledDelta = twins ? twins->ScaledDeltaTime : 0;
    const float animationScale = twins ? twins->AnimationTimeScale : 1;
    for (const std::unique_ptr<CommandIndicatorController>& marker : m_commandMarkers)
        marker->Update(scaledDelta);
    if (m_panels)
        m_panels->UpdateFollowers();
    m_damageNumbers->Update(animationScale);
    m_floatingTexts->Update(animationScale);
    const DebugToggle* toggles = GetScene().FindService<DebugToggle>();
    const DebugToggle::Switches switches = toggles ? toggles->Current() : DebugToggle::Switches();
    m_cardStatistics->Update(switches.ShowDamageStats, sim->Statistics ? &*sim->Statistics : nullptr);

    SweepStaleWidgets();

    if (!m_gameEnded && sim->EndGame->GameEnded()) {
        m_gameEnded = true;
        StartRoutine(EndGame(sim->EndGame->GetEndStatusForPlayer(sim->Data.CurrentPlayerId)));
    }
    if (switches.DevCounter != m_lastDevCounter) {
        m_lastDevCounter = switches.DevCounter;
        if (m_gameController)
            m_gameController->OnCommand("ShowDev", {});
    }
    if (!m_restarting && switches.RestartFlag)
        RestartMatch();
    ShowUiMessages();
    UpdateTextCommandInput();
}

void HudManager::UpdateTextCommandInput()
{
    // Only for a developer's level or an editor's world: text commands reach the level's triggers on every machine,
    // and a player's developer panel does not make them a developer.
    const DebugToggle* toggles = GetScene().FindService<DebugToggle>();
    SceneObject* field = Find(TextCommandInputPath);
    InputField* input = field ? field->Get<InputField>() : nullptr;
    const bool developer = m_isDev || (toggles && toggles->IsEditorMode);
    if (!input || !developer || !GetScene().Input().WasPressed(Key::Return))
        return;
    if (!field->IsActiveSelf()) {
        field->SetActive(true);
        input->Focus();
        return;
    }
    // The text stays for the next command.
    if (!input->Text().empty())
        Sim()->Input->Commands().EnqueueTextCommand(input->Text(), Sim()->Data.CurrentPlayerId);
    field->SetActive(false);
}

void HudManager::ApplyPlayerFrame(PlayerFrame& frame)
{
    const DebugToggle* toggles = GetScene().FindService<DebugToggle>();
    if (SceneObject* status = Find(PlayerStatusPath)) {
        const bool show = toggles && toggles->Current().ShowUnitInfo;
        if (status->IsActiveSelf() != show)
            status->SetActive(show);
        if (status->IsActive()) {
            if (Label* text = status->GetInChildren<Label>()) {
                std::string info = fmt::format("Player gold: {0},\n GameTime: {1:.1f}\nTimeScale: {2}\n",
                                               frame.PlayerGold, frame.GameTime, frame.TimeScale);
                info += fmt::format("Mouse position: {:.2f}, {:.2f}\n", frame.MousePosition.x.AsFloat(),
                                    frame.MousePosition.z.AsFloat());
                info += fmt::format("Wave: {0}/{1}\n", frame.CurrentWave, frame.TotalWave);
                if (frame.HitActors) {
                    for (const Entity actor : *frame.HitActors)
                        info += FormatActorInfo(actor);
                }
                text->Text = std::move(info);
            }
        }
    }
    if (frame.PlayerGold == m_lastPlayerGold)
        return;
    // A debt shown before counts like any other value: only the first frame counts from nothing.
    const int difference = frame.PlayerGold - (m_lastPlayerGold == -1 ? 0 : m_lastPlayerGold);
    m_lastPlayerGold = frame.PlayerGold;
    SceneObject& gold = Require(GoldTextPath);
    RequireIn<Label>(gold).Text = std::to_string(frame.PlayerGold);
    if (difference > 0)
        m_goldEarned += difference;
    else
        m_goldUsed -= difference;
    UiAnimations::CollectGold(gold);
}

std::string HudManager::FormatActorInfo(Entity actor) const
{
    const auto* component = std::as_const(m_world->PresentationWorld()).TryGet<Presentation::ActorComponent>(actor);
    if (!component)
        return {};
    const Data::ActorInfo* info = Sim()->Data.ActorData.GetActorInfo(component->ActorId);
    return fmt::format("{0}: {1}\n", info ? info->Name : std::string(), actor.ToString());
}

void HudManager::ApplyAbilitiesFrame(AbilitiesFrame& frame)
{
    switch (frame.TypeId) {
    case AbilityFrameTowerMenu:
    case AbilityFrameShipSpell:
    case AbilityFrameHero:
    case AbilityJoystickButtons:
        if (m_panels)
            m_panels->UpdateAbilities(frame);
        return;
    default:
        break;
    }
    auto found = m_abilityFrameUis.find(frame.InstanceId);
    if (found == m_abilityFrameUis.end()) {
        if (frame.TypeId != AbilityFrameUpgradable)
            return;
        found = m_abilityFrameUis.emplace(frame.InstanceId, std::make_unique<UpgradableAbilityUi>(*this)).first;
    }
    found->second->Update(frame);
}

void HudManager::ApplyUnitStatusFrame(UnitStatusFrame& frame)
{
    switch (frame.TypeId) {
    case UnitStatusTypeShip:
    case UnitStatusTypeHero:
    case UnitStatusTypeBoss:
    case UnitStatusTypeBossBig:
        if (m_panels)
            m_panels->UpdateUnitStatus(frame);
        return;
    case UnitStatusTypeUiBinding:
        if (frame.UnitCount == 1 && frame.PresentationEntity) {
            Simulation::SimContext& sim = *Sim();
            const Data::WorldView view{sim.World, sim.Data, *sim.Queries};
            const Presentation::InterpolatedPosition& position = frame.UnitPosition();
            const FQuaternion& turn = frame.UnitRotation().Value;
            UnitSnapshot snapshot{
                .Unit = frame.UnitEntity,
                .View = &view,
                .Random = &m_random,
                .Center = frame.Selection().Center,
                .Top = frame.Selection().Top,
                .Origin = ToVec3(position.Value),
                .Rotation =
                    glm::normalize(Quat(turn.w.AsFloat(), turn.x.AsFloat(), turn.y.AsFloat(), turn.z.AsFloat())),
            };
            if (!m_ui->UpdateUnitStatus(snapshot))
                UnregisterEntityForUiBinding(frame.Entity);
        }
        return;
    default:
        break;
    }
    auto found = m_unitStatusFrames.find(frame.InstanceId);
    if (found == m_unitStatusFrames.end()) {
        std::unique_ptr<UnitStatusFrameUi> widget = MakeUnitStatusUi(frame);
        if (!widget)
            return;
        found = m_unitStatusFrames.emplace(frame.InstanceId, std::move(widget)).first;
    }
    found->second->Update(frame);
}

std::unique_ptr<UnitStatusFrameUi> HudManager::MakeUnitStatusUi(UnitStatusFrame& frame)
{
    using Type = UnitHealthBarUi::HealthBarType;
    const auto bar = [&](Type type, bool hideIfFull) -> std::unique_ptr<UnitStatusFrameUi> {
        if (!UnitHealthBarUi::ShouldShow(frame))
            return nullptr;
        return std::make_unique<UnitHealthBarUi>(*this, type, hideIfFull, false);
    };
    switch (frame.TypeId) {
    case UnitStatusTypeGeneral: {
        const bool hideIfFull = !(frame.Info && frame.Info->Proto.HealthBar().ShowWhenFull());
        switch (frame.Property) {
        case UnitStatusTypeGeneral:
            if (frame.UnitCount != 1)
                return nullptr;
            return bar(frame.Unit.PlayerId != -1 ? Type::TroopHealthBar : Type::CreepHealthBar, hideIfFull);
        case UnitStatusTypeShip:
            return bar(Type::ShipHealthBar, hideIfFull);
        case UnitStatusTypeHero:
            return bar(Type::HeroHealthBar, hideIfFull);
        case UnitStatusTypeDotManaBar:
            return std::make_unique<DotManaBar>(*this, hideIfFull);
        case UnitStatusTypeDotHealthBar:
            return std::make_unique<DotHealthBar>(*this, hideIfFull);
        case UnitStatusTypeHealthWithMana:
            return bar(Type::HealthWithMana, hideIfFull);
        default:
            return nullptr;
        }
    }
    case UnitStatusTypeSelected:
    case UnitStatusTypeSpeechBubble:
        return m_panels ? m_panels->MakeUnitStatusUi(frame) : nullptr;
    case UnitStatusTypeClickHelper:
        return std::make_unique<ClickHelper>(*this);
    case UnitStatusTypeDamageStats:
        return std::make_unique<UnitDamageStats>(*this);
    case UnitStatusTypeDotManaBar:
        return std::make_unique<DotManaBar>(*this, false);
    case UnitStatusTypeDotHealthBar:
        return std::make_unique<DotHealthBar>(*this, false);
    case UnitStatusTypeUnitLabel:
        return std::make_unique<UnitLabel>(*this);
    default:
        return nullptr;
    }
}

void HudManager::SweepStaleWidgets()
{
    const auto sweep = [this](auto& widgets) {
        for (auto widget = widgets.begin(); widget != widgets.end();) {
            if (widget->second->UpdateCounter == m_updateCounter) {
                ++widget;
                continue;
            }
            widget->second->Remove();
            widget = widgets.erase(widget);
        }
    };
    sweep(m_unitStatusFrames);
    sweep(m_abilityFrameUis);
}

void HudManager::ShowGoldReward(Vec3 position, int amount)
{
    if (amount < 1)
        return;
    SceneObject& reward = m_rewardPool->GetOne();
    reward.SetPosition(WorldPositionToScreenPosition(position));
    RequireIn<Label>(reward).Text = fmt::format("+{}", amount);
    UiAnimations::PopupGold(reward, GoldRewardTextScale);
}

void HudManager::ShowUiMessages()
{
    // A kind that was never posted has no list.
    const auto each = [this]<typename T>(std::type_identity<T>, auto show) {
        if (const std::optional<std::vector<T>> messages = m_uiState->GetMessages<T>()) {
            for (const T& message : *messages)
                show(message);
        }
    };
    each(std::type_identity<Components::CallWaveMessage>(), [this](const Components::CallWaveMessage& message) {
        const std::pair<std::string_view, int> rewards[] = {{WaveRewardGoldPath, message.AddedGold},
                                                            {WaveRewardManaPath, message.AddedMane}};
        for (const auto& [path, amount] : rewards) {
            if (amount < 1)
                continue;
            SceneObject& text = Require(path);
            RequireIn<Label>(text).Text = fmt::format("+{}", amount);
            text.SetActive(true);
            UiAnimations::GetBonus(text, path == WaveRewardGoldPath ? 0.5f : 0);
        }
    });
    each(std::type_identity<Components::UnitDeathMessage>(), [this](const Components::UnitDeathMessage& message) {
        ShowGoldReward(ToVec3(message.Position.Value), message.Bounty.AsInt());
    });
    each(std::type_identity<Components::AddGoldEffectMessage>(),
         [this](const Components::AddGoldEffectMessage& message) {
             ShowGoldReward(ToVec3(message.Position.Value), message.GoldAmount.AsInt());
         });
    each(std::type_identity<Components::WaveStartMessage>(), [this](const Components::WaveStartMessage& message) {
        if (!m_analytics || !m_analytics->LogDevEvents())
            return;
        m_analytics->LogEvent("Wave Start",
                              Json::Object{{"Wave", std::int64_t{message.WaveId}},
                                           {"Stage", m_level},
                                           {"Ship_Hp", std::int64_t{m_panels ? m_panels->ShipHpPercentage() : 0}},
                                           {"Type", message.StartByCallWave ? "Call_Wave" : "Auto_Start"}});
    });
    m_uiState->ClearUiMessages();
}

// Unit bindings

void HudManager::RegisterEntityForUiBinding(Entity unit)
{
    if (!m_uiState)
        return;
    Components::UiCommand command;
    command.Type = Components::UiCommandType::ShowUnitStatusUi;
    command.TypeId = UnitStatusTypeUiBinding;
    command.BindingEntity = unit;
    m_uiState->EnqueueUiCommand(command);
}

void HudManager::UnregisterEntityForUiBinding(Entity unit)
{
    if (!m_uiState)
        return;
    Components::UiCommand command;
    command.Type = Components::UiCommandType::HideUnitStatusUi;
    command.TypeId = UnitStatusTypeUiBinding;
    command.BindingEntity = unit;
    m_uiState->EnqueueUiCommand(command);
}

bool HudManager::IsPaused() const
{
    Simulation::SimContext* sim = Sim();
    return sim && sim->Input->Time().IsPaused();
}

// The end of the match

GameStats HudManager::CollectGameStats(bool victoryOrCurrent) const
{
    Simulation::SimContext& sim = *Sim();
    GameStats stats;
    stats.ShipHp = victoryOrCurrent ? static_cast<float>(sim.EndGame->Statistics.ShipHealthPercentage) : 0;
    stats.GameTime = sim.Input->Clock().GetTimeInMilliseconds();
    stats.Wave = sim.Spawn->GetCurrentWaveId();
    stats.GoldUsed = m_goldUsed;
    stats.GoldLeft = m_goldEarned - m_goldUsed;
    stats.ExtraEventAttributes = sim.EndGame->GetEndGameStats().Dump();
    stats.SnapshotsCapturer = Object().Get<Presentation::SnapshotsCapturer>();
    return stats;
}

Routine HudManager::EndGame(Components::EndStatus status)
{
    UiAnimations::HideInGameUi(Require(InGamePage), 1);
    Simulation::SimContext& sim = *Sim();
    if (!SuppressEndgamePause)
        sim.Input->Time().SystemPause();
    const int time = sim.Input->Clock().GetTimeInMilliseconds();
    const int wave = sim.Spawn->GetCurrentWaveId();
    if (auto* snapshots = Object().Get<Presentation::SnapshotsCapturer>())
        snapshots->DumpSnapshots();
    if (Presentation::MusicPlayer* music = GetScene().FindFirst<Presentation::SoundManager>())
        music->FadeMusicVolumeTo(0, 1.3f);
    co_await WaitSeconds(GetScene(), 1.5f);
    // The level may be torn down while the HUD waits; then there is nothing left to report.
    if (!Sim())
        co_return;
    if (Presentation::MusicPlayer* music = GetScene().FindFirst<Presentation::SoundManager>())
        music->StopMusic(false);
    co_await Sim()->Input->Proxy().Finish();
    if (!Sim())
        co_return;
    const bool victory = status == Components::EndStatus::Victory;
    GameStats stats = CollectGameStats(victory);
    stats.GameTime = time;
    stats.Wave = wave;
    if (!m_gameController)
        co_return;
    if (victory)
        m_gameController->OnVictory(stats, ShowVictoryContinueHelperFlag);
    else
        m_gameController->OnDefeated(stats, ShowDefeatReplayHelperFlag);
}

void HudManager::QuitMatch()
{
    Simulation::SimContext* sim = Sim();
    if (!sim)
        return;
    sim->Input->Proxy().Quit();
    if (m_gameController)
        m_gameController->Quit(CollectGameStats(true));
}

void HudManager::RestartMatch()
{
    Simulation::SimContext* sim = Sim();
    if (!sim || sim->Data.IsMultiplayer)
        return;
    m_restarting = true;
    if (m_gameController)
        m_gameController->Restart(CollectGameStats(true));
}

} // namespace ZEVO::Engine::UI
