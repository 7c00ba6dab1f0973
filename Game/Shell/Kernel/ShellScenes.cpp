#include "Game/Shell/Kernel/ShellScenes.h"

#include "Platform/Core/Log.h"
#include "Platform/Scene/Scene.h"

namespace ZEVO::Tolvane {

using namespace Platform;

/// Switches the scene at the start of a frame, before any component's update of that frame.
class ShellSceneSwitcher final : public SceneSystem {
public:
    explicit ShellSceneSwitcher(Scene& scene) : m_scenes(scene) {}
    void Update() override { m_scenes.Switch(); }

    ShellScenes m_scenes;
};

ShellScenes& ShellScenes::Of(Scene& scene)
{
    return scene.System<ShellSceneSwitcher>().m_scenes;
}

void ShellScenes::Register(std::string name, Builder builder)
{
    m_builders.Set(std::move(name), std::move(builder));
}

void ShellScenes::Load(std::string name)
{
    if (!Has(name)) {
        Log::Error("Cannot load the scene {}: there is none of that name.", name);
        return;
    }
    m_pending = std::move(name);
}

Routine ShellScenes::LoadAsync(std::string name)
{
    const int loadsBefore = m_loads;
    Load(std::move(name));
    while (!m_pending.empty() || m_loads == loadsBefore) {
        if (m_pending.empty() && m_loads == loadsBefore)
            co_return;
        co_await NextFrame();
    }
}

void ShellScenes::Switch()
{
    if (m_pending.empty())
        return;
    const std::string name = std::exchange(m_pending, {});
    for (SceneObject* root : std::vector(m_scene.Roots())) {
        if (!root->IsKeptAcrossScenes())
            root->DestroyNow();
    }
    m_loaded = name;
    ++m_loads;
    (*m_builders.Find(name))(m_scene);
}

} // namespace ZEVO::Tolvane
