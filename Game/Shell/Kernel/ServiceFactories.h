#pragma once

// `ServiceFactories`: the kernel's services that other parts of the game make, one slot each.

#include <functional>

namespace ZEVO::Platform {
class Scene;
class SceneObject;
} // namespace ZEVO::Platform

namespace ZEVO::Tolvane {

class BaseMonoSingleton;

/// Makes the kernel's services that live in other parts of the game. The program provides this to the scene; a slot
/// left empty is a service that this program runs without. Each factory makes its service as a child of `kernel` with
/// `MonoSingleton<T>::Create` and returns it.
struct ServiceFactories {
    using Factory = std::function<BaseMonoSingleton&(Platform::Scene&, Platform::SceneObject& kernel)>;

    Factory PlatformManager;
    Factory LuaManager;
    Factory UISoundManager;
    Factory NPCManager;
    Factory IdentityManager;
    Factory MultiplayerManagerX;
};

} // namespace ZEVO::Tolvane
