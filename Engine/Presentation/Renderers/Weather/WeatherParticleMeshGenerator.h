#pragma once

// Makes the rain, snow and ripples of the weather; `WeatherManager::SetWeather` (WeatherManager.cpp) picks the weather.

#include "Engine/Presentation/Renderers/Framework/RenderTypes.h"

#include <span>

namespace ZEVO::Engine::Presentation {

enum class MeshType { Rain, Snow, Ripple };
std::span<const std::string_view> EnumNames(MeshType);

/// Drives the particle system of its object as rain, snow or ripples. Each particle is a mesh of many drops, so a few
/// particles fill the sky.
class WeatherParticleMeshGenerator : public Platform::Component {
public:
    Presentation::MeshType MeshType = Presentation::MeshType::Rain;
    /// Particles a second at full strength.
    int MaxParticleRate = 10;
    /// Drops are scattered this far each way.
    float RegionSize = 20;
    /// The height of a drop, or the edge of a flake or ripple.
    float RainDropHight = 0.5f;
    /// Half a drop's width.
    float RainDropWidth = 0.1f;
    int RainDropCount = 50;
    /// The seconds that it takes to start when it replaces another weather.
    float GradulTime = 10;

    // Each ramp replaces the one that runs.
    /// Switches the object on.
    void GraduallyStart(float time);
    /// Switches the object off at the end.
    void GraduallyStop(float time, float waitTimeToDeactive = 0);

    MeshPtr GenerateMesh() const;
    void Describe(Platform::Fields& fields) override;

private:
    Routine RampUp(float time);
    Routine RampDown(float time, float waitTimeToDeactive);
    void SetStrength(float strength);

    MeshPtr m_rainMesh;
};

} // namespace ZEVO::Engine::Presentation
