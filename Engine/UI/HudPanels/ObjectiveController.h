#pragma once

#include "Engine/UI/HudPanels/PanelHost.h"

namespace ZEVO::Platform {
class Label;
}

namespace ZEVO::Engine::UI {

/// The banner that states what the player is to do.
class ObjectiveController {
public:
    /// `island` holds the label "text".
    explicit ObjectiveController(SceneObject& island);

    void ShowObjective(const std::string& text);
    void HideObjective();

private:
    SceneObject* m_island;
    Platform::Label* m_islandText;
};

} // namespace ZEVO::Engine::UI
