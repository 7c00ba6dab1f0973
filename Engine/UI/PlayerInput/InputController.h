#pragma once

// The device reader of a match (`InputController`) and what it needs of the HUD (`InputHud`);
// `InputController::DragPan` decides a drag's pan.

#include "Engine/Components/InputValues.h"
#include "Engine/UI/PlayerInput/LocalInputSystem.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Input.h"

#include <map>
#include <optional>
#include <set>

namespace ZEVO::Engine::Simulation {
class PlayerCommands;
}
namespace ZEVO::Engine::ProtoNativeWithParent {
class InputSettings;
}

namespace ZEVO::Engine::UI {

/// What the input controller needs of the match HUD: which points it covers, whether the player types a command, and
/// where the joystick keys go. The HUD gives it; this base is a match without a HUD, which covers nothing.
class InputHud {
public:
    virtual ~InputHud() = default;

    /// Whether a HUD element lies under the pointer: a finger by its id, or `Platform::MousePointer`.
    virtual bool IsPointerOverUi(int /*pointerId*/) const { return false; }
    /// While the player types a text command, the keys are the text's.
    virtual bool IsCommandTextInputActive() const { return false; }
    virtual void OnJoystickButtonDown(int /*button*/) {}
    virtual void OnJoystickButtonUp(int /*button*/) {}
    /// Every frame: the held movement keys, each axis from -2 to 2, and which of the two key groups are held.
    virtual void FakeJoystickInput(float /*horizontal*/, float /*vertical*/, bool /*wasd*/, bool /*arrows*/) {}
};

/// Reads the device once a rendered frame during a match. Gestures move the camera; presses, releases and moves
/// become the local input's events, with the pointer's ray; joystick keys go to the HUD; mapped keys and the
/// pointer's ground point go to the simulation's input queue.
class InputController : public Platform::Component {
public:
    struct Links {
        CameraController& Camera;
        LocalInputSystem& LocalInput;
        Simulation::PlayerCommands& Commands;
        /// May be null.
        InputHud* Hud = nullptr;
    };

    /// What is linked must outlive the controller, or `CleanUp` must come first.
    void Initialize(Links links, const ProtoNativeWithParent::InputSettings& inputSettings, int player);
    void CleanUp();
    bool IsInitialized() const { return m_links.has_value(); }

    /// After the event system, which finds the widgets under the pointers, and before the level player, whose local
    /// input system acts on the events queued here within the same frame.
    int UpdateOrder() const override { return -10; }

protected:
    void OnUpdate() override;

private:
    /// A mouse event, or with `finger` a touch event, at the pixel.
    LocalInputSystem::InputEvent MakeEvent(LocalInputSystem::InputEventType type, Platform::Vec2 pixel,
                                           std::optional<int> finger = std::nullopt) const;
    Platform::Ray RayThrough(Platform::Vec2 pixel) const;
    void HandleTouches(const Platform::InputState& input);
    void HandleMouse(const Platform::InputState& input);
    /// False when a ray misses the ground; the rest of the frame's mouse handling is then skipped.
    bool DragPan(Platform::Vec2 mouse);
    /// With the developer's switch on, marks where the ray meets the ground: for this frame, or for a second.
    void DrawHitRay(const Platform::Ray& ray, bool oneFrame) const;
    void HandleKeyboard(const Platform::InputState& input);
    void HandleMappedKeys(const Platform::InputState& input);

    std::optional<Links> m_links;
    int m_player = 0;
    Platform::Vec2 m_inputLastPosition{};
    int m_lastValidTouchCount = 0;
    /// In the order their first mapping was read.
    std::vector<std::pair<Platform::Key, std::vector<std::string>>> m_keyMappings;
    std::vector<Components::MappedKeyEvent> m_keyEventNamesBuffer;
    std::set<Platform::Key> m_pressedKeys;
    /// The mouse buttons that went down last over the interface: their drags leave the camera alone.
    std::set<Platform::Key> m_pressedOnUi;
};

} // namespace ZEVO::Engine::UI
