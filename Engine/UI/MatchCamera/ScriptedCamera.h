#pragma once

// Forwards the camera script functions to the match camera; their port is `ScriptCamera`
// (Engine/Scripting/ScriptCamera.h) and `CameraController` decides every move.

#include "Engine/Scripting/ScriptCamera.h"
#include "Engine/UI/MatchCamera/CameraController.h"

namespace ZEVO::Engine::UI {

/// Lets the camera script functions act on a match camera. Without a live controller it does nothing and reads zero.
class ScriptedCamera final : public Scripting::ScriptCamera {
public:
    Platform::Handle<CameraController> Controller;

    void SetFocusSmooth(float x, float y, float duration, bool useGameTime) override;
    void ZoomToSmooth(float distance, float duration, bool useGameTime) override;
    void SetOrthographicSizeSmooth(float size, float duration, bool useGameTime) override;
    void SetMinOrthographicSize(float size) override;
    void SetMaxOrthographicSize(float size) override;
    void SetPitchToSmooth(float pitch, float duration, bool useGameTime) override;
    void SetYawToSmooth(float yaw, float duration, bool useGameTime) override;
    void SetBlockInput(bool set) override;
    void SetVisibleAreaCenter(Scripting::Float2 centre) override;
    void SetVisibleAreaWidth(float width, bool updateMaxDistance) override;
    void SetVisibleAreaLength(float length, bool updateMaxDistance) override;

    float OrthographicSize() const override;
    float Pitch() const override;
    float Yaw() const override;
    float MaxDistance() const override;
    float MinDistance() const override;
    Scripting::Float2 CurrentFocalPoint() const override;
    Scripting::Float2 VisibleAreaCenter() const override;
    float VisibleAreaWidth() const override;
    float VisibleAreaHeight() const override;
    float TargetPointMaxDistance(Scripting::Float2 point) const override;

private:
    template <typename Action>
    void Act(Action action)
    {
        if (CameraController* controller = Controller.Get())
            action(*controller);
    }
    template <typename Read>
    auto Get(Read read) const -> decltype(read(std::declval<const CameraController&>()))
    {
        const CameraController* controller = Controller.Get();
        return controller ? read(*controller) : decltype(read(*controller))();
    }
};

} // namespace ZEVO::Engine::UI
