#pragma once

#include "Engine/UI/GameUi/Frames/Forward.h"
#include "Engine/UI/HudManager/ObjectPools.h"

#include <list>
#include <memory>
#include <optional>

namespace ZEVO::Platform {
class Label;
}

namespace ZEVO::Engine::UI {

class HudManager;

/// Short-lived texts over world points: damage numbers and the scripts' floating texts. Each follows its point on the
/// screen and freezes while the game is paused; its object goes back to the pool once its animation ends.
class FloatingTextsController {
public:
    enum class Kind { DamageNumber, FloatingText };

    FloatingTextsController(HudManager& manager, Kind kind);
    ~FloatingTextsController();

    /// A damage number: "-12.3", green for player 1 and red for the others.
    void ShowDamage(Vec3 position, float number, int player);
    /// Past `MaxFloatingTexts` (LevelLimits.h) live ones, each `UiTextBytesPerEntry` bytes of a text counted as one
    /// more, the oldest go at once; the first time is logged. A text past the limit on its own is not shown, and the
    /// first such is logged.
    void ShowText(Vec3 position, const std::string& content, int animationType, float animationDuration,
                  float stayDuration);
    /// `animationTimeScale` 0 or less pauses the animations.
    void Update(float animationTimeScale);
    /// Stops the animations; their ends no longer run.
    void OnDestroy();
    int LiveCount() const { return static_cast<int>(m_indicators.size()); }

private:
    struct Indicator {
        Vec3 Position{};
        bool Pause = false;
        Platform::SceneObject* Object = nullptr;
        Platform::Label* Text = nullptr;
        /// What it counts toward the limit.
        std::size_t Counted = 1;
        /// Cleared when it is made to go before its animation ends, whose end then does nothing.
        std::shared_ptr<bool> Live = std::make_shared<bool>(true);
    };
    using Indicators = std::list<Indicator>;
    /// The list's iterators stay valid, so that an animation's end finds its own at once.
    Indicators::iterator Start(Vec3 position, std::size_t counted);
    void Finish(Indicators::iterator indicator);
    /// Ends the oldest indicators before their animations do, until one that counts this much fits.
    void MakeRoom(std::size_t counted);

    HudManager& m_manager;
    Kind m_kind;
    GameObjectPool m_pool;
    /// Oldest first.
    Indicators m_indicators;
    /// What the indicators count together.
    std::size_t m_counted = 0;
    bool m_tooManyLogged = false, m_tooLongLogged = false;
    /// Shared with the animations' ends, which do nothing once the HUD is going.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

/// The one marker of a kind of command (a move, a failed command, a rally point) where it was last given, shown for
/// its effect's duration of game time.
class CommandIndicatorController {
public:
    /// Markers live under `container`, in the world.
    CommandIndicatorController(Platform::SceneObject& prototype, Platform::SceneObject& container);

    void Show(Vec3 position);
    /// `deltaTime` is scaled game time.
    void Update(float deltaTime);
    bool IsShown() const { return m_indicator.has_value(); }

private:
    struct Indicator {
        Platform::SceneObject* Object;
        float RemainingTime;
    };
    float Duration() const;

    GameObjectPool m_pool;
    Platform::SceneObject& m_container;
    std::optional<Indicator> m_indicator;
};

} // namespace ZEVO::Engine::UI
