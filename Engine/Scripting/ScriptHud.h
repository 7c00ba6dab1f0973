#pragma once

#include "Engine/Common/FVector.h"
#include "Engine/Scripting/ScriptCamera.h"
#include "Engine/UI/GameUi/Frames/Forward.h"
#include "Platform/Core/Json.h"
#include "Platform/Entities/Entity.h"

#include <functional>
#include <optional>

namespace ZEVO::Engine::Scripting {

/// What the game's script functions need of the local player's screen and input, and of the program around the level.
/// It differs between machines. This base is a level that nobody watches.
class ScriptHud {
public:
    struct MultiplayerPlayer {
        int Id = -1;
        std::string Name;
    };
    using Names = std::vector<std::string>;

    virtual ~ScriptHud() = default;

    /// With its references resolved; empty for an unknown key.
    virtual std::string Translate(const std::string& /*key*/) { return {}; }
    virtual void ShowNotification(const std::string& /*message*/) {}
    virtual void SetDisablePanClip(bool /*disable*/) {}
    virtual void SetSpeedTurbo(bool /*turbo*/) {}
    /// Calls back with the images that were loaded, unless the level has ended by then.
    virtual void LoadRemoteImages(int /*projectId*/, const Names& /*images*/, std::function<void(Names)> onDone)
    {
        onDone({});
    }

    /// The point on the ground under the pointer.
    virtual FVector2 TargetPosition() const { return {}; }
    virtual FVector2 TouchSwipePosition() const { return {}; }
    virtual void ActivateAbilityForUnit(Platform::Entity /*unit*/, int /*abilityId*/) {}
    virtual void ExitTargetingMode() {}

    /// The match camera; the base's does nothing.
    virtual ScriptCamera& CameraPort()
    {
        static ScriptCamera none;
        return none;
    }

    /// Pointer events that the local input passes to scripts as well as acting on them.
    enum class PointerEvent { Down, Up };
    /// `button` is 0 for the left, 1 for the right and 2 for the middle button.
    virtual void SetMouseOverride(int /*button*/, PointerEvent /*event*/) {}
    virtual void SetTouchOverride(PointerEvent /*event*/) {}
    virtual void EnableTouchSwipe() {}

    /// Places the on-screen joystick of `options.joystick_id` in one side's script-built interface, as a frame under
    /// `parent` when that is given. Gives an error text, or nothing.
    virtual std::string SetOrCreateJoystick(bool /*presentationUi*/, const JoystickOptions& /*options*/,
                                            UI::Frame* /*parent*/)
    {
        return {};
    }
    virtual void SetOrAddJoystickTap(int /*joystickId*/, float /*duration*/, float /*radius*/) {}
    virtual void SetOrAddJoystickSwipe(int /*joystickId*/, float /*duration*/) {}
    virtual int SupportedJoystickButtonCount() const { return 0; }
    virtual void BindJoystickButton(int /*buttonId*/, const std::string& /*icon*/) {}

    virtual std::string Level() const { return {}; }
    virtual std::string LevelName() const { return {}; }
    /// Nothing outside a multiplayer match.
    virtual std::optional<std::vector<MultiplayerPlayer>> MultiplayerPlayers() const { return std::nullopt; }
    virtual void PlayLevel(const std::string& /*path*/, const std::string& /*displayName*/) {}
    virtual void PlayLevelWithData(const std::string& /*path*/, const std::string& /*displayName*/,
                                   const std::optional<std::string>& /*data*/,
                                   const std::optional<Names>& /*usedUnits*/)
    {}
    /// Gives the game's answer, or null.
    virtual Platform::Json SendCommand(std::string_view /*command*/, const Platform::Json::Array& /*arguments*/)
    {
        return {};
    }
    /// Takes an answer of the game, on the main thread, at once or later, and as often as the game gives one.
    using Answer = std::function<void(const Platform::Json& answer)>;
    /// A command that the game answers through `answers`, which it gets before the arguments, in their order. Without
    /// a game around the level none is called.
    virtual void SendCommandWithAnswers(std::string_view /*command*/, std::vector<Answer> /*answers*/,
                                        const Platform::Json::Array& /*arguments*/)
    {}
    void SendCommandWithAnswer(std::string_view command, Answer answer, const Platform::Json::Array& arguments)
    {
        std::vector<Answer> answers;
        answers.push_back(std::move(answer));
        SendCommandWithAnswers(command, std::move(answers), arguments);
    }

    /// How long the level's data took to load, in milliseconds; 0 for a level that was not loaded from files.
    virtual double LevelDataLoadingTime() const { return 0; }
};

} // namespace ZEVO::Engine::Scripting
