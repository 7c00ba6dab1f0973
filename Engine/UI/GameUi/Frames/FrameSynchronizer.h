#pragma once

#include "Engine/UI/GameUi/Frames/Forward.h"
#include "Platform/Core/OrderedMap.h"

namespace ZEVO::Engine::UI {

/// The frames whose scene objects are out of date, by what has happened to them.
class FrameSynchronizer {
public:
    using Frames = Platform::OrderedSet<FramePtr>;

    Frames Destroyed;
    /// Became active in the hierarchy.
    Frames Enabled;
    /// Their children changed.
    Frames Adjusted;
    /// Their own active flag changed.
    Frames Changed;
    /// Their looks changed.
    Frames Updated;

    /// Empties the sets in the order above. A frame that joins one whose turn is over waits for the next call.
    void SynchronizeVirtualHierarchyToGameObjectHierarchy();
};

} // namespace ZEVO::Engine::UI
