#pragma once

#include "Platform/Scene/Component.h"

namespace ZEVO::Tolvane {

/// Lets a level scene be started without the launch scene: it holds the scene back until the shell is up, making and
/// initialising the kernel when there is none, applies the pending level's debug save, creep level and map save data
/// through the Lua game code, then lets the scene run and removes itself.
class IngameDebugStarter final : public Platform::Component {
protected:
    void OnCreate() override;

private:
    Platform::Routine Run();

    std::vector<Platform::Handle<Platform::SceneObject>> m_roots;
};

} // namespace ZEVO::Tolvane
