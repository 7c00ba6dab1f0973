// Registers the shell's scenes with the catalogue and builds one when it loads; see ShellScenes.h.
#include "Game/Shell/Kernel/ShellScenes.h"

#include "Platform/Core/Log.h"
#include "Platform/Scene/Assets/AssetCatalogue.h"
#include "Platform/Scene/Assets/Fields.h"
#include "Platform/Scene/Assets/ObjectTemplate.h"
#include "Platform/Scene/Scene.h"

namespace ZEVO::Tolvane {

using namespace Platform;

void ShellScenes::Register(std::string name, Builder builder)
{
    // The scene offered is a template with one object, whose `SceneBuilder` carries only the name.
    // The builder itself stays in `m_builders` and is looked up by that name when the scene wakes,
    // so both must be filed under the same text.
    auto scene = std::make_shared<SceneTemplate>(name);
    scene->Root.CreateChild("SceneBuilder").Add<SceneBuilder>().SceneName = name;
    m_scene.Assets().Put(fmt::format("Assets/Scenes/{}{}", name, SceneTemplate::Extension), std::move(scene));
    m_builders.Set(std::move(name), std::move(builder));
}

void ShellScenes::Build(const std::string& name)
{
    const Builder* builder = m_builders.Find(name);
    if (!builder) {
        Log::Error("There is no way to make the scene {}.", name);
        return;
    }
    try {
        (*builder)(m_scene);
    } catch (const std::bad_alloc&) {
        // Memory gone is no fault of the scene's: it ends the run.
        throw;
    } catch (const std::exception& error) {
        // A plain `throw` passes on the original exception with its type, so with no handler set
        // the failure reaches whoever woke the scene.
        if (!OnBuildFailed)
            throw;
        OnBuildFailed(name, error.what());
    }
}

void SceneBuilder::Describe(Fields& fields)
{
    fields.Add("SceneName", SceneName);
}

void SceneBuilder::OnCreate()
{
    Scene& scene = GetScene();
    // The name is copied because it lives in this component, which goes with its object.
    // Destruction is asked for before the build, so it holds even when the builder throws.
    const std::string name = SceneName;
    Object().Destroy();
    if (ShellScenes* scenes = scene.FindService<ShellScenes>())
        scenes->Build(name);
    else
        Log::Error("The scene {} is made by code, and this program has no builders.", name);
}

} // namespace ZEVO::Tolvane
