#pragma once

// The pointer shapes of aiming (`ScenePointer`) and `PresentationDevEvents`, the presentation's developer events.

#include "Engine/Common/DebugFlag.h"
#include "Engine/UI/PlayerInput/DevEventLog.h"
#include "Engine/UI/PlayerInput/Picking.h"

#include <array>
#include <cstdint>
#include <vector>

namespace ZEVO::Platform {
class Scene;
}

namespace ZEVO::Engine::Player {

class LevelPresentation;

/// The pointer shapes the player's aiming shows.
enum class PointerShape { Default, SelectUnit, Invalid, SelectLocation };

/// A small RGBA image, rows top first, drawn here so the game needs no art for it. The default and unit pointers are
/// arrows whose hot spot is the tip at the top-left pixel; the invalid and location pointers are marks centred on a hot
/// spot at half the default pointer's size.
struct PointerImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Rgba;
    int HotX = 0;
    int HotY = 0;
};

PointerImage DrawPointer(PointerShape shape);

/// Changes the window's pointer as the targeting asks. Where the scene has no host (headless), nothing changes.
class ScenePointer final : public UI::CursorControl {
public:
    /// The scene must outlive this.
    explicit ScenePointer(const Platform::Scene& scene);

    void ShowDefaultCursor() override { Show(PointerShape::Default); }
    void ShowSelectUnitCursor() override { Show(PointerShape::SelectUnit); }
    void ShowInvalidCursor() override { Show(PointerShape::Invalid); }
    void ShowSelectLocationCursor() override { Show(PointerShape::SelectLocation); }

private:
    void Show(PointerShape shape);

    const Platform::Scene& m_scene;
    std::array<PointerImage, 4> m_images;
    /// The targeting asks every frame; the window is told only of changes.
    int m_shown = -1;
};

/// Developers' events logged while "enable_log_dev_events.txt" is in the data folder, or the switch is set.
extern Common::EngineUtil::DebugFlag LogDevEventsFlag;

/// Hands the player's developer events to the level presentation's event log.
class PresentationDevEvents final : public UI::DevEventLog {
public:
    /// The presentation must outlive this.
    PresentationDevEvents(LevelPresentation& presentation, const Common::EngineUtil::DebugFlag& enabled)
        : m_presentation(presentation), m_enabled(enabled)
    {}

    bool LogDevEvents() const override { return m_enabled.Value(); }
    std::string StageName() const override;
    void LogEvent(std::string_view name, const Fields& fields) override;

private:
    LevelPresentation& m_presentation;
    const Common::EngineUtil::DebugFlag& m_enabled;
};

} // namespace ZEVO::Engine::Player
