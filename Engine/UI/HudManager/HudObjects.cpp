// Finds a HUD object by path, and makes a missing one an error naming it.

#include "Engine/UI/HudManager/HudObjects.h"

namespace ZEVO::Engine::UI {

Platform::SceneObject& RequireChild(Platform::SceneObject& parent, std::string_view path)
{
    if (Platform::SceneObject* found = parent.Find(path))
        return *found;
    throw std::runtime_error("The HUD object \"" + parent.FullPath() + "\" has no \"" + std::string(path) + "\".");
}

} // namespace ZEVO::Engine::UI
