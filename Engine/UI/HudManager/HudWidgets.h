#pragma once

#include "Engine/UI/UiState/UiFrames.h"

namespace ZEVO::Engine::UI {

class HudManager;

/// A HUD view of one unit status frame. The manager feeds it every frame that the frame exists; `Update` stamps the
/// view with the manager's counter, and a view not stamped in a pass is removed at the end of that pass.
class UnitStatusFrameUi {
public:
    explicit UnitStatusFrameUi(HudManager& manager) : Manager(manager) {}
    virtual ~UnitStatusFrameUi() = default;
    UnitStatusFrameUi(const UnitStatusFrameUi&) = delete;
    UnitStatusFrameUi& operator=(const UnitStatusFrameUi&) = delete;

    virtual void Update(UnitStatusFrame& frame) = 0;
    /// Gives its objects back to their pools, or destroys them. The view is dropped after it.
    virtual void Remove() = 0;

    HudManager& Manager;
    int UpdateCounter = 0;

protected:
    /// Marks the view as fed in this pass.
    void Stamp();
};

/// The same for abilities frames.
class AbilityFrameUi {
public:
    explicit AbilityFrameUi(HudManager& manager) : Manager(manager) {}
    virtual ~AbilityFrameUi() = default;
    AbilityFrameUi(const AbilityFrameUi&) = delete;
    AbilityFrameUi& operator=(const AbilityFrameUi&) = delete;

    virtual void Update(AbilitiesFrame& frame) = 0;
    virtual void Remove() = 0;

    HudManager& Manager;
    int UpdateCounter = 0;

protected:
    void Stamp();
};

} // namespace ZEVO::Engine::UI
