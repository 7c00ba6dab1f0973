#pragma once

#include "Platform/Scene/Component.h"

namespace ZEVO::Tolvane {

/// Takes the app back to its launch state without ending the process: clouds cover the screen, an empty loading
/// scene replaces the current one, the UI root, the kernel with all its services and the language source are
/// destroyed, and the launch scene starts everything anew before the clouds leave.
class RestartManager final : public Platform::Component {
public:
    static constexpr std::string_view ObjectName = "RestartManager";
    static constexpr std::string_view CloudTemplate = "Assets/Ui/LoadingCloudCanvas.prefab";
    /// Destroyed in this order.
    static constexpr std::string_view PersistentObjects[] = {"UIRoot", "GameKernel", "LanguageSource"};

    /// Starts a restart unless one is running.
    static void Restart(Platform::Scene& scene);
    void StartRestart();

    static Platform::Routine ShowClouds(Platform::SceneObject& container);
    static Platform::Routine HideClouds(Platform::SceneObject& container);

private:
    Platform::Routine Run();
};

} // namespace ZEVO::Tolvane
