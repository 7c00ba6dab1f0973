#pragma once

#include "Engine/UI/GameUi/Frames/Forward.h"
#include "Engine/UI/UiState/UiFrames.h"
#include "Platform/Scene/Handle.h"

#include <string_view>
#include <vector>

namespace ZEVO::Platform {
class Button;
class Label;
class RectTransform;
class UiImage;
} // namespace ZEVO::Platform

namespace ZEVO::Engine::UI {

class HudManager;
class HudPlayerInput;

/// The wave counter and, while the next wave is pending, one round button per entry point of that wave: at the edge
/// of the screen nearest to where the wave comes in, pointing there, with the route's affinity, a mark for flyers and
/// a draining countdown. A tap calls the wave early. The last wave, or the boss's, gets a banner and a sound.
///
/// It shows what the simulation decides: the entry points are the spawn system's `Simulation::WaveIndicator`s
/// (Simulation/Waves/WaveIndicators.cpp), and the countdown and wave numbers reach it in the UI state's
/// `WaveStatusFrame` (UiState/UiFrames.cpp).
class WaveIndicatorController {
public:
    /// Buttons keep this far from the point that they point at, in canvas units.
    static constexpr float PointerDistance = 80;
    static constexpr std::string_view BossWaveBanner = "Assets/Bundles/UI/Prefabs/InGamePage/message_boss_wave.prefab";
    static constexpr std::string_view BossWaveSound = "Assets/Bundles/Sound/UI/call_wave/call_wave_v2.wav";
    static constexpr std::string_view LastWaveSound = "Assets/Bundles/Sound/UI/call_wave/call_wave_v4.wav";

    /// A tap on a call-wave button starts the waves through the player's input.
    WaveIndicatorController(HudManager& manager, HudPlayerInput& input);
    ~WaveIndicatorController();

    /// Finds the wave counter and hides the button's and hint's templates, once, when the HUD is made.
    void OnCreate();

    void Update(WaveStatusFrame& frame);
    void SetHasBoss(bool value) { m_hasBoss = value; }

    /// Shows a hand beside each button.
    bool ShowHelper = false;
    /// The call-wave buttons are enabled.
    bool Show = true;

    /// Keeps a point out of the HUD's corners: the nearest point of three bands along the edges, within a parent of
    /// that size. `heroGroupWidth` narrows the lower band.
    static Vec3 AdjustWaveIndicator(float width, float height, float heroGroupWidth, Vec3 point);
    static Vec3 AdjustInRect(float left, float right, float bottom, float top, Vec3 point);

    struct WaveButton;
    /// What the player sees, for tests.
    const std::vector<std::unique_ptr<WaveButton>>& Buttons() const { return m_waveButtons; }

private:
    void NewWaveButton();
    void Place(WaveButton& button, const Simulation::WaveIndicator& indicator, const WaveStatusFrame& frame);
    void HideAtOnce();
    void UpdateWaveText();
    void ShowLastWaveIndicator();
    /// Copies the boss wave's banner into the HUD's top bar, and plays its sound.
    static void ShowBossWave(HudManager& manager);

    HudManager& m_manager;
    HudPlayerInput& m_input;
    std::vector<std::unique_ptr<WaveButton>> m_waveButtons;
    int m_showCount = 0;
    int m_lastWaveNumber = 0;
    int m_lastWaveCount = 0;
    bool m_hasBoss = false;
    Platform::Label* m_waveText = nullptr;
    /// Optional.
    Platform::SceneObject* m_heroGroup = nullptr;
};

struct WaveIndicatorController::WaveButton {
    WaveButton(Platform::SceneObject& object, Platform::SceneObject& helper);
    void SetAffinity(ProtoNative::SpawnLane_Affinity affinity);

    Platform::SceneObject& Object;
    Platform::RectTransform& Rect;
    Platform::RectTransform& Parent;
    Platform::Button& Button;
    Platform::UiImage &FillRed, &FillGreen;
    Platform::SceneObject &Pointer, &FlyingWave, &LeftWing, &RightWing, &Affinity;
    /// Green, red, gold, blue, purple.
    Platform::SceneObject* AffinityColors[5];
    Platform::SceneObject& Helper;
    bool ShowHelper = false;
    bool ReverseHelper = false;
};

} // namespace ZEVO::Engine::UI
