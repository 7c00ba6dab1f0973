#pragma once

#include "Engine/Scripting/Runtime/ScriptTypes.h"

namespace ZEVO::Engine::Scripting {

/// The match camera of this machine, as the camera script functions see it. Floats in world units, degrees and
/// seconds; a ground point holds world x and world z. A duration below 0.001 in magnitude applies at once. This base
/// is a level without a camera: it does nothing and reads zero.
class ScriptCamera {
public:
    virtual ~ScriptCamera() = default;

    virtual void SetFocusSmooth(float /*x*/, float /*y*/, float /*duration*/, bool /*useGameTime*/) {}
    virtual void ZoomToSmooth(float /*distance*/, float /*duration*/, bool /*useGameTime*/) {}
    virtual void SetOrthographicSizeSmooth(float /*size*/, float /*duration*/, bool /*useGameTime*/) {}
    virtual void SetMinOrthographicSize(float /*size*/) {}
    virtual void SetMaxOrthographicSize(float /*size*/) {}
    virtual void SetPitchToSmooth(float /*pitch*/, float /*duration*/, bool /*useGameTime*/) {}
    virtual void SetYawToSmooth(float /*yaw*/, float /*duration*/, bool /*useGameTime*/) {}
    /// Either way the pan stops where the camera is.
    virtual void SetBlockInput(bool /*set*/) {}
    virtual void SetVisibleAreaCenter(Float2 /*centre*/) {}
    virtual void SetVisibleAreaWidth(float /*width*/, bool /*updateMaxDistance*/) {}
    virtual void SetVisibleAreaLength(float /*length*/, bool /*updateMaxDistance*/) {}

    virtual float OrthographicSize() const { return 0; }
    virtual float Pitch() const { return 0; }
    virtual float Yaw() const { return 0; }
    virtual float MaxDistance() const { return 0; }
    virtual float MinDistance() const { return 0; }
    virtual Float2 CurrentFocalPoint() const { return {}; }
    virtual Float2 VisibleAreaCenter() const { return {}; }
    virtual float VisibleAreaWidth() const { return 0; }
    virtual float VisibleAreaHeight() const { return 0; }
    virtual float TargetPointMaxDistance(Float2 /*point*/) const { return 0; }
};

} // namespace ZEVO::Engine::Scripting
