/*
 * Builds the HUD from a scene template and couples it to a scripted match, so that tests can run
 * simulation frames and read what the screen shows. HudScene makes the HUD objects and the
 * scripts' view of the two UI hosts; HudGame adds the match, the interpolation and the UI state
 * system. Each drawn frame passes from the simulation through the outbox to the UI state, then to
 * the presentation systems and last to the stage. Tests and the HUD find objects by their path of
 * names, so renaming an object in the template breaks those lookups.
 */
#include "Tests/Engine/UI/HudManager/HudGame.h"

#include "Engine/Simulation/Input/InputSystem.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Ui/Widgets/Label.h"

#include <fmt/format.h>

namespace ZEVO::Testing {

using namespace Engine;
using namespace Engine::UI;
using namespace Platform;

namespace {

// The objects that the HUD manager needs, in the plainest look.
constexpr std::string_view HudTemplate = R"({"name": "Hud", "components": [
  {"type": "Canvas"}, {"type": "UiManager"}, {"type": "HudManager"}],
 "children": [
  {"name": "CustomWorldUi", "template": "Assets/Ui/Fill.prefab"},
  {"name": "InGameUI", "template": "Assets/Ui/InGameUi.prefab"},
  {"name": "PresentationUI", "template": "Assets/Ui/InGameUi.prefab"},
  {"name": "DebugUi", "template": "Assets/Ui/Fill.prefab", "children": [
    {"name": "PlayerStatus", "children": [{"components": [{"type": "Label"}]}]},
    {"name": "InGameUIDebugInfo", "active": false, "children": [
      {"name": "SimulationInfo", "components": [{"type": "Label"}]},
      {"name": "PresentationInfo", "components": [{"type": "Label"}]}]},
    {"name": "DropDownMenu", "components": [{"type": "RectTransform", "SizeDelta": [200, 30]}, {"type": "Image"},
      {"type": "Dropdown", "Caption": "DebugUi/DropDownMenu/Caption"}],
     "children": [{"name": "Caption", "components": [{"type": "Label"}]}]},
    {"name": "InputField", "components": [{"type": "RectTransform", "SizeDelta": [200, 30]}, {"type": "Image"},
      {"type": "InputField", "TextLabel": "DebugUi/InputField/Text"}],
     "children": [{"name": "Text", "components": [{"type": "Label"}]}]}]},
  {"name": "ScreenMask", "components": [{"type": "Image"}]},
  {"name": "InGamePage", "template": "Assets/Ui/Fill.prefab", "children": [
    {"name": "Top", "components": [{"type": "RectTransform"}], "children": [
      {"name": "Gold", "children": [{"name": "Text", "components": [{"type": "Label"}]}]},
      {"name": "Wave", "children": [
        {"name": "Text", "components": [{"type": "Label"}]},
        {"name": "RewardGold", "components": [{"type": "Label"}]},
        {"name": "RewardMana", "components": [{"type": "Label"}]}]},
      {"name": "btn_pause", "components": [{"type": "Image"}, {"type": "Button"}]},
      {"name": "btn_speed", "components": [{"type": "Image"}, {"type": "Button"}]},
      {"name": "btn_question", "components": [{"type": "Image"}, {"type": "Button"}]},
      {"name": "message_last_wave", "active": false, "components": [{"type": "Label", "Text": "Last wave"}]}]},
    {"name": "Bottom", "components": [{"type": "RectTransform"}]},
    {"name": "Joystick", "components": [{"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1]},
      {"type": "Image"}, {"type": "JoystickPositionController"}], "children": [
      {"name": "Stick", "components": [{"type": "RectTransform", "SizeDelta": [200, 200]}, {"type": "Image"},
        {"type": "Joystick"}], "children": [{"name": "Handle", "components": [{"type": "Image"}]}]}]},
    {"name": "TextCommandInput", "components": [{"type": "RectTransform", "SizeDelta": [300, 40]}, {"type": "Image"},
      {"type": "InputField"}], "children": [{"name": "Text", "components": [{"type": "Label"}]}]},
    {"name": "JoystickButtons", "children": [
      {"name": "A", "components": [{"type": "Image"}, {"type": "JoystickButton"}], "children": [
        {"name": "mask", "children": [{"name": "Image", "components": [{"type": "Image"}]}]}]},
      {"name": "B", "components": [{"type": "Image"}]},
      {"name": "Right"}]},
    {"name": "CardStatistics", "children": [{"name": "Text", "components": [{"type": "Label"}]}]}]},
  {"name": "WorldUi", "template": "Assets/Ui/Fill.prefab", "children": [
    {"name": "WaveBtnContainer", "template": "Assets/Ui/Fill.prefab", "children": [
      {"name": "WaveButton", "components": [{"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [0, 0],
        "SizeDelta": [100, 100]}, {"type": "Image"}, {"type": "Button"}], "children": [
        {"name": "fill_red", "components": [{"type": "Image"}]},
        {"name": "fill_green", "components": [{"type": "Image"}]},
        {"name": "pointer"},
        {"name": "flying_wave", "children": [{"name": "flying_left"}, {"name": "flying_right"}]},
        {"name": "affinity", "children": [{"name": "green"}, {"name": "red"}, {"name": "gold"}, {"name": "blue"},
          {"name": "purple"}]}]},
      {"name": "WaveHelper", "components": [{"type": "RectTransform"}], "children": [{"name": "hint_finger"}]}]},
    {"name": "InGameObjectsLayer", "children": [
      {"name": "UnitLabel", "children": [{"name": "text", "components": [{"type": "Label"}]}]},
      {"name": "CreepHealthBar", "children": [{"name": "fill", "components": [{"type": "Image"}]},
        {"name": "shield", "components": [{"type": "Image"}]}, {"name": "text", "components": [{"type": "Label"}]}]},
      {"name": "TroopHealthBar", "children": [{"name": "fill", "components": [{"type": "Image"}]},
        {"name": "shield", "components": [{"type": "Image"}]}, {"name": "text", "components": [{"type": "Label"}]}]},
      {"name": "HeroHealthBar", "children": [{"name": "fill", "components": [{"type": "Image"}]},
        {"name": "shield", "components": [{"type": "Image"}]}]},
      {"name": "ShipHealthBar", "children": [{"name": "fill", "components": [{"type": "Image"}]},
        {"name": "shield", "components": [{"type": "Image"}]}]},
      {"name": "HealthBarWithMana", "children": [{"name": "fill", "components": [{"type": "Image"}]},
        {"name": "shield", "components": [{"type": "Image"}]},
        {"name": "ManaBackground", "children": [{"name": "mana", "components": [{"type": "Image"}]}]}]},
      {"name": "ProgressDotBar", "components": [{"type": "RectTransform"}], "children": [
        {"name": "empty", "components": [{"type": "RectTransform", "SizeDelta": [40, 4]}]},
        {"name": "fill", "components": [{"type": "RectTransform", "SizeDelta": [40, 4]}]}]},
      {"name": "ClickHelper", "children": [{"name": "hint_finger"}]},
      {"name": "TowerUpgradePip", "components": [{"type": "Image"}]},
      {"name": "DamageStats", "children": [{"name": "Text", "components": [{"type": "Label"}]}]}]},
    {"name": "SpeechBubbleLayer", "children": [{"name": "SpeechBubble"}]},
    {"name": "RewardLayer", "children": [{"name": "RewardMessage", "components": [{"type": "Label"}]}]},
    {"name": "DamageLayer", "children": [
      {"name": "DamageNumber", "children": [{"name": "Text", "components": [{"type": "Label"}]}]},
      {"name": "FloatingText", "children": [{"name": "text", "components": [{"type": "Label"}]}]}]},
    {"name": "Markers", "children": [{"name": "Move"}, {"name": "Fail"}, {"name": "Rally"}]}]}]})";

// The asset types are registered first, because the template names prefabs that have to be found
// while it is built. The result is owned by the stage's scene; callers only hold a reference.
SceneObject& BuildHud(UiStage& stage)
{
    AddHudManagerAssetTypes(stage.Assets);
    return stage.Build(HudTemplate);
}

// Hands the match plain pointers into the scene, which keeps ownership. The scene therefore has to
// be fully constructed before this call and has to outlive the match.
ScriptedGameSetup SetupFor(HudScene& scene)
{
    ScriptedGameSetup setup;
    setup.Options.SimulationUi = scene.SimulationUi.get();
    setup.Options.PresentationUi = scene.PresentationUi.get();
    setup.Options.Hud = &scene.Input;
    return setup;
}

} // namespace

// The flag picks which of the two UI hosts the joystick belongs to, and the joysticks' answer goes
// back to the script unchanged.
std::string HudInputPort::SetOrCreateJoystick(bool presentationUi, const Scripting::JoystickOptions& options,
                                              Frame* parent)
{
    return Hud.Joysticks().SetOrCreateJoystick(Hud.Ui().GetInGameUi(presentationUi), options, parent);
}

// The reports embed this text and tests compare them whole, as in "Restart hp -1 wave 0 used 5
// left 25", so a change of wording or order breaks their expectations.
std::string RecordingController::Describe(const GameStats& stats)
{
    return fmt::format("hp {} wave {} used {} left {}", stats.ShipHp, stats.Wave, stats.GoldUsed, stats.GoldLeft);
}

// Members are set up in the order of their declaration, and each step leans on the one before: the
// stage base has to exist before the HUD is built in it, and the UI manager has to be bound before
// its two hosts are wrapped for the scripts. The root object of the template must carry both a
// UiManager and a HudManager, since the results of both lookups are dereferenced at once.
HudScene::HudScene(int width, int height)
    : UiStage(Backend::Null, width, height), HudObject(BuildHud(*this)), Ui(*HudObject.Get<UiManager>()),
      Hud(*HudObject.Get<HudManager>()), SimulationUi(std::make_unique<Scripting::ScriptedUi>(Ui.GetInGameUi(false))),
      PresentationUi(std::make_unique<Scripting::ScriptedUi>(Ui.GetInGameUi(true)))
{}

// HudScene is the first base, so its hosts and input port exist when SetupFor takes their
// addresses for the match. Among the members, the interpolation needs Time, and the UI state
// system needs the interpolation, the selection and the toggles; their order in the class provides
// for that and must not be shuffled.
HudGame::HudGame(std::string_view definitions, std::string script, int width, int height)
    : HudScene(width, height),
      ScriptedGame(TestLevel{.Definitions = std::string(definitions), .Script = std::move(script)}, SetupFor(*this)),
      Toggles(Scene.AddService<DebugToggle>()),
      Interpolation(
          Worlds.PresentationGroup().Emplace<Presentation::InterpolationSystem>(Worlds.PresentationWorld(), Sim, Time)),
      State(Worlds.PresentationGroup().Emplace<UiStateSystem>(Worlds.PresentationWorld(), Sim, Interpolation, Selection,
                                                              UiStateDeveloper{.Toggles = &Toggles}))
{
    // The local player is player 1, so scripts and tests have to address that player to see an
    // effect on this HUD.
    Sim.Data.CurrentPlayerId = 1;
    Toggles.IsPanelActive = true;
    Ui.SetLevel(&Sim.Data);
    Hud.SetGameController(&Controller);
    Hud.SetWorld(&Worlds);
    Hud.SetScriptingSystem(&System());
    // Comes after the level data, controller, world and scripting system are set, so that the HUD
    // has all of them when it handles the load.
    Hud.OnLevelLoaded({.LevelName = "Test level", .Level = "Levels/Test"});
    // Gives the HUD one stage frame before a test looks at it. No simulation frame is played here.
    RunFrames(1);
}

// The body runs before members and bases are destroyed, and the match goes before the scene that
// holds the HUD. Clearing these pointers now keeps the HUD from holding on to a world, scripting
// system or level data that no longer exists.
HudGame::~HudGame()
{
    Hud.SetWorld(nullptr);
    Hud.SetScriptingSystem(nullptr);
    Ui.SetLevel(nullptr);
}

void HudGame::Draw(int frames)
{
    for (int frame = 0; frame < frames; ++frame) {
        // The simulation goes first, so that what it puts into the outbox is shown in this same
        // frame and not one later.
        Play(1);
        // As the level's presentation passes on what the simulation tells.
        for (const Components::UiCommand& command : std::exchange(Outbox.UiCommands, {}))
            State.EnqueueUiCommand(command);
        for (const Components::UiMessage& message : std::exchange(Outbox.UiMessages, {}))
            State.AddUiMessage(message);
        // A sixteenth is exact in binary floating point, so the clock gathers no rounding error:
        // 16 frames add exactly 1. It moves before the presentation update, which then works with
        // the new time.
        Time.Now += 1.0 / 16;
        Time.Delta = 1.0f / 16;
        Worlds.GetPresentationSystemGroup().Update();
        // Runs after the presentation systems, so the HUD draws from the state they have just
        // updated, with the same step of a sixteenth.
        RunFrames(1, 1.0 / 16);
    }
}

// The path starts below the HUD's root object, as HudManager::GoldTextPath does. It has to lead to
// an existing object with a Label, because neither lookup is checked.
std::string HudGame::TextAt(std::string_view path) const
{
    return HudObject.Find(path)->Get<Label>()->Text;
}

// The path must exist here too, but the object needs no Label.
bool HudGame::IsShown(std::string_view path) const
{
    return HudObject.Find(path)->IsActive();
}

// Relies on copies standing beside their prototype and keeping its name. The prototype itself is
// left out, so a pool with two active copies and one inactive copy gives 2.
int HudGame::ShownCopies(HudManager::Pool pool) const
{
    const SceneObject& prototype = Hud.GetPool(pool).Prototype();
    int shown = 0;
    for (const SceneObject* sibling : prototype.Parent()->Children())
        shown += sibling != &prototype && sibling->Name == prototype.Name && sibling->IsActive();
    return shown;
}

} // namespace ZEVO::Testing
