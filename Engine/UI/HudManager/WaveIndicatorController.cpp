// Decides the wave counter and the call-wave buttons: where they sit along the screen's edges, where they point, and
// the tap that calls the wave.

#include "Engine/UI/HudManager/WaveIndicatorController.h"

#include "Engine/Simulation/Waves/SpawnSystem.h"
#include "Engine/UI/GameUi/UiAnimations.h"
#include "Engine/UI/HudManager/HudManager.h"
#include "Engine/UI/HudManager/HudObjects.h"
#include "Engine/UI/HudManager/HudPaths.h"
#include "Platform/Core/Log.h"
#include "Platform/Scene/Assets/AssetCatalogue.h"
#include "Platform/Scene/Assets/ObjectTemplate.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Ui/Canvas/RectTransform.h"
#include "Platform/Ui/Widgets/Button.h"
#include "Platform/Ui/Widgets/Label.h"
#include "Platform/Ui/Widgets/UiImage.h"

#include <fmt/format.h>

#include <cmath>

namespace ZEVO::Engine::UI {

using namespace Platform;
using Affinity = ProtoNative::SpawnLane_Affinity;

namespace {

// Follows the wave status frame by frame: while a wave is pending it shows and places one button
// per entry point, and in other states it hides them and moves the counter on. `OnCreate` must run
// before `Update`, which writes to the counter found there. Buttons are copied from a template
// when more are needed and then reused; the first `m_showCount` of `m_waveButtons` are the ones on
// screen. Changes are found by comparing the frame with the last wave number and count, so the
// text, banner and animations start on a change and not in each update. A tap goes to the player's
// input, and the buttons leave when the status changes.
constexpr std::string_view LastWaveBanner = "InGamePage/Top/message_last_wave";

// Leaves out z, which holds the viewport depth here and has no part in distances on the canvas.
float LengthSquared(Vec3 v)
{
    return v.x * v.x + v.y * v.y;
}

} // namespace

// The badge `Affinity` is declared before `AffinityColors`, so it is already bound when the five
// colours are looked up inside it. The object must have a parent, whose size is the area that the
// button is placed in.
WaveIndicatorController::WaveButton::WaveButton(SceneObject& object, SceneObject& helper)
    : Object(object), Rect(RequireIn<RectTransform>(object)), Parent(RequireIn<RectTransform>(*object.Parent())),
      Button(RequireIn<Platform::Button>(object)), FillRed(RequireIn<UiImage>(object, "fill_red")),
      FillGreen(RequireIn<UiImage>(object, "fill_green")), Pointer(RequireChild(object, "pointer")),
      FlyingWave(RequireChild(object, "flying_wave")), LeftWing(RequireChild(object, "flying_wave/flying_left")),
      RightWing(RequireChild(object, "flying_wave/flying_right")), Affinity(RequireChild(object, "affinity")),
      AffinityColors{&RequireChild(Affinity, "green"), &RequireChild(Affinity, "red"), &RequireChild(Affinity, "gold"),
                     &RequireChild(Affinity, "blue"), &RequireChild(Affinity, "purple")},
      Helper(helper)
{}

void WaveIndicatorController::WaveButton::SetAffinity(ProtoNative::SpawnLane_Affinity affinity)
{
    // Before `::` the name is looked up as a type and finds the enum's alias; `Affinity.SetActive`
    // below is the member of the same name.
    if (affinity == Affinity::None || affinity == Affinity::Physical) {
        Affinity.SetActive(false);
        return;
    }
    Affinity.SetActive(true);
    // Gives the index into `AffinityColors`, so both must keep the same order. Light, for
    // instance, gives 2, the gold badge; a value not listed gives -1, which switches the five
    // colours off.
    const auto shown = [&]() -> int {
        switch (affinity) {
        case Affinity::Nature:
            return 0;
        case Affinity::Fire:
            return 1;
        case Affinity::Light:
            return 2;
        case Affinity::Water:
            return 3;
        case Affinity::Dark:
            return 4;
        default:
            return -1;
        }
    }();
    for (int i = 0; i < 5; ++i)
        AffinityColors[i]->SetActive(i == shown);
}

WaveIndicatorController::WaveIndicatorController(HudManager& manager, HudPlayerInput& input)
    : m_manager(manager), m_input(input)
{}

WaveIndicatorController::~WaveIndicatorController() = default;

// The button and hint found here serve only as templates: they stay hidden, and `NewWaveButton`
// copies them.
void WaveIndicatorController::OnCreate()
{
    m_waveText = &RequireIn<Label>(m_manager.Require(HudPaths::WaveTextPath));
    m_heroGroup = m_manager.Find(HudPaths::HeroGroupPath);
    m_manager.Require(HudPaths::WaveButtonPath).SetActive(false);
    m_manager.Require(HudPaths::WaveHelperPath).SetActive(false);
    m_waveText->Text = "0/0";
}

void WaveIndicatorController::Update(WaveStatusFrame& frame)
{
    const std::vector<Simulation::WaveIndicator> none;
    // A frame without indicators is treated as an empty list, so the code below needs no null
    // checks.
    const std::vector<Simulation::WaveIndicator>& indicators = frame.WaveIndicators ? *frame.WaveIndicators : none;
    switch (frame.Status) {
    case SpawnStatus::NotStarted:
    case SpawnStatus::CountDown:
    case SpawnStatus::Delay: {
        // While a wave is pending, the counter shows the wave before it: with wave 3 of 10 pending
        // it reads "2/10", and "3/10" once the status moves on.
        if (frame.CurrentWave != m_lastWaveNumber + 1 || frame.TotalWave != m_lastWaveCount) {
            m_lastWaveNumber = frame.CurrentWave - 1;
            m_lastWaveCount = frame.TotalWave;
            UpdateWaveText();
        }
        if (frame.Status == SpawnStatus::Delay || !Show) {
            // No animation here. As `m_showCount` falls to 0, the buttons are set up and animated
            // afresh when they may show again.
            HideAtOnce();
            return;
        }
        while (m_waveButtons.size() < indicators.size())
            NewWaveButton();
        // Starts at `m_showCount`, so a button gets its marks and its entrance once per showing;
        // later updates only place it. Making it interactable undoes the lock that a tap leaves on
        // a reused button.
        for (; m_showCount < static_cast<int>(indicators.size()); ++m_showCount) {
            WaveButton& button = *m_waveButtons[m_showCount];
            button.FlyingWave.SetActive(indicators[m_showCount].HasFlyer);
            button.SetAffinity(indicators[m_showCount].Affinity);
            button.Object.SetActive(true);
            UiAnimations::ShowWaveIndicator(button.Object);
            button.Button.Interactable = true;
        }
        for (std::size_t i = 0; i < indicators.size(); ++i)
            Place(*m_waveButtons[i], indicators[i], frame);
        return;
    }
    default:
        break;
    }
    if (frame.CurrentWave != m_lastWaveNumber || frame.TotalWave != m_lastWaveCount) {
        m_lastWaveNumber = frame.CurrentWave;
        m_lastWaveCount = frame.TotalWave;
        UpdateWaveText();
        // Reached only when the number or total has just changed, which keeps the banner from
        // starting again in each update of the last wave.
        if (frame.CurrentWave == frame.TotalWave)
            ShowLastWaveIndicator();
    }
    // After this loop the count is 0, so the exit animations are started once and not in each
    // update of the running wave.
    for (int i = 0; i < m_showCount; ++i) {
        WaveButton& button = *m_waveButtons[i];
        UiAnimations::HideWaveIndicator(button.Object);
        if (button.ShowHelper) {
            button.ShowHelper = false;
            UiAnimations::HideHandHelper(button.Helper);
        }
    }
    m_showCount = 0;
}

void WaveIndicatorController::HideAtOnce()
{
    for (int i = 0; i < m_showCount; ++i) {
        WaveButton& button = *m_waveButtons[i];
        button.Object.SetActive(false);
        button.Helper.SetActive(false);
        button.ShowHelper = false;
    }
    m_showCount = 0;
}

// Clamps x and y separately and keeps z; a point inside comes back unchanged. Unlike `std::clamp`,
// it has a defined result even if a narrow parent makes the bounds cross.
Vec3 WaveIndicatorController::AdjustInRect(float left, float right, float bottom, float top, Vec3 point)
{
    return {point.x < left ? left : std::min(right, point.x), point.y < bottom ? bottom : std::min(top, point.y),
            point.z};
}

// Clamps the point into each band and takes the closest result. In a parent of 1920 by 1080,
// (2000, 950) becomes (1692, 950) in the upper band and (1840, 918) in the middle one; the squared
// distances are 94864 and 26624, so the middle band wins.
Vec3 WaveIndicatorController::AdjustWaveIndicator(float width, float height, float heroGroupWidth, Vec3 point)
{
    const Vec3 upper = AdjustInRect(401, width - 228, height - 162, height - 80, point);
    const Vec3 middle = AdjustInRect(80, width - 80, 226, height - 162, point);
    const Vec3 lower = AdjustInRect(451, width - heroGroupWidth - 80, 80, 226, point);
    const float a = LengthSquared(upper - point);
    const float b = LengthSquared(middle - point);
    const float c = LengthSquared(lower - point);
    if (b <= a)
        return b < c ? middle : lower;
    return a < c ? upper : lower;
}

void WaveIndicatorController::Place(WaveButton& button, const Simulation::WaveIndicator& indicator,
                                    const WaveStatusFrame& frame)
{
    const Vec2 size = button.Parent.Size();
    const float heroGroupWidth = m_heroGroup ? RequireIn<RectTransform>(*m_heroGroup).Size().x : 0;
    // The lane's position is two-dimensional: its y is the world's z, on the ground at height 0.
    const Vec3 viewport =
        m_manager.WorldPositionToViewport({indicator.Position.x.AsFloat(), 0, indicator.Position.y.AsFloat()});
    const Vec3 p(viewport.x * size.x, viewport.y * size.y, viewport.z);
    const Vec3 q = AdjustWaveIndicator(size.x, size.y, heroGroupWidth, p);
    const Vec3 d = p - q;
    Vec3 position;
    Vec3 direction;
    // The allowed point is far enough from the target `p`, so the button sits there and points at
    // it. Squares are compared to save the root.
    if (LengthSquared(d) >= PointerDistance * PointerDistance) {
        position = q;
        direction = d;
    } else if (LengthSquared(d) > 0) {
        // Too close: the button backs away from the target along the same line. With `p` at (1900,
        // 500) and `q` at (1840, 500) the gap is 60, so the button moves to (1820, 500).
        const Vec3 unit = d / std::sqrt(LengthSquared(d));
        position = p - PointerDistance * unit;
        direction = PointerDistance * unit;
    } else {
        // The target lies inside the bands, so there is no direction to follow, and dividing by
        // the length would divide by zero. The button goes above the target instead: for (960,
        // 500) it sits at (960, 580) and points straight down.
        const Vec3 up = p + Vec3(0, PointerDistance, 0);
        const Vec3 adjusted = AdjustWaveIndicator(size.x, size.y, heroGroupWidth, up);
        position = LengthSquared(adjusted - up) > 1 ? adjusted : up;
        direction = p - position;
    }
    // Radians to degrees, from -180 to 180. Pointing right (0) shows only the left wing, pointing
    // left (180) only the right one, and up or down shows both.
    const float angle = std::atan2(direction.y, direction.x) * 57.29578f;
    button.LeftWing.SetActive(angle > -150 && angle < 130);
    button.RightWing.SetActive(angle > 50 || angle < -30);
    // The added 90 means that the unturned pointer stands for straight down, an angle of -90.
    button.Pointer.LocalRotation = FromEuler({0, 0, angle + 90});
    button.Rect.SetAnchoredPosition({position.x, position.y});
    if (RectTransform* helper = button.Helper.Get<RectTransform>())
        helper->SetAnchoredPosition({position.x, position.y});

    // A dead zone in the middle third keeps the hand from flipping back and forth.
    if (button.ReverseHelper && position.x < size.x / 3) {
        // In a parent 1920 wide the hand turns round past 1280 and turns back below 640.
        button.ReverseHelper = false;
        button.Helper.LocalRotation = FromEuler({0, 0, 0});
    } else if (!button.ReverseHelper && position.x > 2 * size.x / 3) {
        button.ReverseHelper = true;
        button.Helper.LocalRotation = FromEuler({0, 180, 0});
    }

    // The test for a positive total guards the divisions. With 15 of 60 seconds left the green
    // ring is at 0.25; without a running countdown both rings are full.
    if (frame.Status == SpawnStatus::CountDown && frame.TotalTime > 0) {
        const float left = frame.RemainingTime / frame.TotalTime;
        button.FillGreen.FillAmount = left;
        // The red ring shows the reward for calling the wave early: a call within the first seconds of the countdown
        // (`SpawnSystem::AwardGoldBuffer`) pays the whole bonus, so the red stops that far short of the full ring
        // until they have passed, and drains with the countdown afterwards, as the bonus falls to nothing. The gold
        // itself is decided in `SpawnSystem::AwardEarlyCall`.
        button.FillRed.FillAmount =
            std::min(left, 1 - Simulation::SpawnSystem::AwardGoldBuffer.AsFloat() / frame.TotalTime);
    } else {
        button.FillGreen.FillAmount = 1;
        button.FillRed.FillAmount = 1;
    }

    // Acts only on a change, since this runs in each update and would otherwise restart the hand's
    // animation. Hiding the buttons clears the flag, so the hand starts again with the next
    // showing.
    if (button.ShowHelper != ShowHelper) {
        button.ShowHelper = ShowHelper;
        button.Helper.SetActive(ShowHelper);
        ShowHelper ? UiAnimations::ShowHandHelper(button.Helper) : UiAnimations::HideHandHelper(button.Helper);
    }
}

// Without a total only the number is shown: "3" instead of "3/10".
void WaveIndicatorController::UpdateWaveText()
{
    m_waveText->Text = m_lastWaveCount < 1 ? fmt::format("{}", m_lastWaveNumber)
                                           : fmt::format("{}/{}", m_lastWaveNumber, m_lastWaveCount);
}

void WaveIndicatorController::NewWaveButton()
{
    SceneObject& buttonTemplate = m_manager.Require(HudPaths::WaveButtonPath);
    SceneObject& helperTemplate = m_manager.Require(HudPaths::WaveHelperPath);
    Scene& scene = buttonTemplate.GetScene();
    SceneObject& object = scene.Instantiate(buttonTemplate, buttonTemplate.Parent());
    SceneObject& helper = scene.Instantiate(helperTemplate, helperTemplate.Parent());
    WaveButton& button = *m_waveButtons.emplace_back(std::make_unique<WaveButton>(object, helper));
    button.Button.OnClick.Clear();
    // The handler may hold a reference to the button because the vector stores pointers: its
    // growth moves those, not the buttons. The tapped button locks itself until it is next shown,
    // so a second tap cannot call again.
    button.Button.OnClick.Add([this, &button] {
        button.Button.Interactable = false;
        m_input.StartSpawningWaves();
        if (SceneObject* reward = m_manager.Find(HudPaths::WaveRewardGoldPath))
            reward->SetPosition(button.Object.Position());
    });
}

void WaveIndicatorController::ShowLastWaveIndicator()
{
    if (!m_hasBoss) {
        if (SceneObject* banner = m_manager.Find(LastWaveBanner))
            UiAnimations::ShowLastWave(*banner);
        if (HudPanels* panels = m_manager.Panels())
            panels->PlaySound(std::string(LastWaveSound), false);
        return;
    }
    // The banner's template loads in the next frame; the HUD may be gone by then.
    m_manager.RunAfterFrames(1, [&manager = m_manager] { ShowBossWave(manager); });
}

// Static and given only the manager, so the delayed call does not touch the controller. If the
// template or the top bar is missing, it logs an error and plays no sound either.
void WaveIndicatorController::ShowBossWave(HudManager& manager)
{
    const auto banner = manager.GetScene().Assets().Load<ObjectTemplate>(BossWaveBanner);
    SceneObject* top = manager.Find("InGamePage/Top");
    if (!banner || !top) {
        Log::Error("The boss wave's banner {} cannot be shown.", BossWaveBanner);
        return;
    }
    UiAnimations::ShowLastWaveBoss(manager.GetScene().Instantiate(*banner, top));
    if (HudPanels* panels = manager.Panels())
        panels->PlaySound(std::string(BossWaveSound), false);
}

} // namespace ZEVO::Engine::UI
