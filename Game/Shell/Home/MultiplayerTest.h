#pragma once

// The developer's scene for trying multiplayer by hand (`MultiplayerTest`), and `DeveloperScenes`, the switches that
// lead to such scenes.

#include "Platform/Scene/Component.h"

#include <string_view>

namespace ZEVO::Platform {
class InputField;
class Scene;
} // namespace ZEVO::Platform

namespace ZEVO::Tolvane {

/// The developer's scene for trying multiplayer by hand: its text input "PlayerIdInputField" holds the player id that
/// the game code's reconnection takes. What is done with it is the game code's, through the multiplayer service.
class MultiplayerTest final : public Platform::Component {
public:
    static constexpr std::string_view SceneName = "MultiplayerTest";

    Platform::Handle<Platform::InputField> Input;

    void Describe(Platform::Fields& fields) override;
};

/// The scene's builder, with the developer's tools to go back by.
void BuildMultiplayerTestScene(Platform::Scene& scene);

/// The developer's switches for the scenes that only developers visit, drawn inside the developer's panel: a button for
/// each that the program can make.
class DeveloperScenes {
public:
    /// What a press of the scene's button does: the scene is loaded when the program can make it.
    static bool Open(Platform::Scene& scene, std::string_view name);
    /// The buttons, into the window being drawn.
    static void DrawButtons(Platform::Scene& scene);
};

} // namespace ZEVO::Tolvane
