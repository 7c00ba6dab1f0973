#pragma once

#include "Engine/Components/Transform.h"

#include <variant>

// What the simulation and the scripts ask of the HUD: `UiStateSystem::ExecuteCommand` in UiStateSystem.cpp shows or
// hides a view, and `HudNews::ShowUiMessages` in HudNews.cpp (both in Engine/UI) shows each `UiMessage` once. The
// reward for an early call (`CallWaveMessage`) is decided by `SpawnSystem::AwardEarlyCall` in Waves/SpawnSystem.cpp.
namespace ZEVO::Engine::Components {

enum class UiCommandType : std::int32_t {
    Invalid,
    ShowAbilitiesUi,
    HideAbilitiesUi,
    ShowPlayerUi,
    HidePlayerUi,
    ShowUnitStatusUi,
    HideUnitStatusUi,
    ShowWaveStatusUi,
    HideWaveStatusUi,
    SetCameraFocusUnit,
    ClearCameraFocusUnit,
};

/// Which unit a status view follows: the bound one, the selected one, or the one under the pointer.
enum class UnitStatusMode : std::int32_t { Unit, Selected, PreSelected };
enum class UnitAttachmentPosition : std::int32_t { Center, Top, Origin };

/// Shows or hides one view of the HUD. Each type uses a few of the fields and leaves the rest zero.
struct UiCommand {
    struct WorldOffset {
        float x = 0, y = 0, z = 0;
    };

    UiCommandType Type{};
    /// Which of the views of its kind.
    std::int32_t TypeId = 0;
    Entity BindingEntity;
    /// Seconds that the camera takes to reach its focus.
    float Duration = 0;
    /// The player who sees it; 0 is everybody.
    std::int32_t PlayerId = 0;
    Components::UnitStatusMode UnitStatusMode{};
    std::int32_t UiSlotKey = 0;
    /// For the view to interpret, such as a bar's style or a bubble's width.
    std::int32_t Property = 0;
    std::string Title;
    std::string Text;
    WorldOffset Offset;
    UnitAttachmentPosition AttachmentPosition{};
};

struct AddGoldEffectMessage {
    Entity E;
    PositionComponent Position;
    FP GoldAmount;
};

struct UnitDeathMessage {
    Entity E;
    PositionComponent Position;
    FP Bounty;
};

/// The reward for calling a wave early.
struct CallWaveMessage {
    std::int32_t AddedGold = 0;
    /// The mana restored to the ship, in whole units.
    std::int32_t AddedMane = 0;
};

struct WaveStartMessage {
    std::int32_t WaveId = 0;
    bool StartByCallWave = false;
};

/// News that the HUD shows once, in its next pass.
using UiMessage = std::variant<AddGoldEffectMessage, UnitDeathMessage, CallWaveMessage, WaveStartMessage>;

/// The answer to an order of the local player.
struct CommandFeedback {
    enum class Kind { CommandFail, CommandRally, Notification, TranslatedNotification, CommandMove };

    Kind Type{};
    /// Where a marker appears.
    FVector Position;
    /// A notification's text, or its translation key.
    std::string Text;
};

} // namespace ZEVO::Engine::Components
