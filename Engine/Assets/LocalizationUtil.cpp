// Puts the language source into the scene (`LoadLanguageSource`); the language itself is chosen in
// Platform/Scene/Localization.cpp.

#include "Engine/Assets/LocalizationUtil.h"

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Common/DebugFlag.h"
#include "Platform/Scene/Assets/ObjectTemplate.h"
#include "Platform/Scene/Localization.h"
#include "Platform/Scene/Scene.h"

namespace ZEVO::Engine::Assets::LocalizationUtil {

using namespace Platform;

Routine LoadLanguageSource(Scene& scene, std::function<void(LanguageSource*)> callback)
{
    Localization& localization = scene.Service<Localization>();
    // The order is the preference: the language's own file is tried only if the common one gave
    // null, which a template of another type also does.
    const std::string stems[] = {"Assets/Bundles/Data/Localization/LanguageSource",
                                 "Assets/Bundles/Data/Localization/Languages/" + localization.ChosenLanguage()};
    std::shared_ptr<ObjectTemplate> source;
    for (std::size_t i = 0; !source && i < std::size(stems); ++i) {
        // The callback writes to `source` by reference, which holds because this routine waits for
        // the load to end before it goes on. Each try is subject to the developer's pause.
        Routine load = AssetLoader::Of(scene).LoadAsset<ObjectTemplate>(
            stems[i] + std::string(ObjectTemplate::Extension), [&](auto loaded) { source = std::move(loaded); });
        co_await load;
    }
    Common::EngineUtil::LogTiming("Loaded language source.");

    LanguageSource* component = nullptr;
    if (source) {
        SceneObject& object = scene.Instantiate(*source);
        object.Name = "LanguageSource";
        object.KeepAcrossScenes();
        // Has to follow `Instantiate`, so that the new object is in the scene when the sources are
        // read.
        localization.UpdateSources(scene);
        component = object.Get<LanguageSource>();
    }
    // The default callback is empty, and calling an empty `std::function` would throw.
    if (callback)
        callback(component);
    Common::EngineUtil::LogTiming("After loaded language source.");
}

} // namespace ZEVO::Engine::Assets::LocalizationUtil
