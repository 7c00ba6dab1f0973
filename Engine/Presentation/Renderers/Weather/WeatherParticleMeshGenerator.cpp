// Makes the rain, snow and ripples: the drops' mesh and the ramp of their strength; `WeatherManager::SetWeather` in
// WeatherManager.cpp picks the weather.

#include "Engine/Presentation/Renderers/Weather/WeatherParticleMeshGenerator.h"

#include "Platform/Graphics/Particles/ParticleSystem.h"
#include "Platform/Scene/Assets/Fields.h"
#include "Platform/Scene/Scene.h"

#include <glm/gtc/noise.hpp>
#include <glm/gtc/random.hpp>

namespace ZEVO::Engine::Presentation {

using namespace Platform;

std::span<const std::string_view> EnumNames(MeshType)
{
    static constexpr std::string_view Names[] = {"Rain", "Snow", "Ripple"};
    return Names;
}

void WeatherParticleMeshGenerator::Describe(Fields& fields)
{
    fields.Add("MeshType", MeshType);
    fields.Add("MaxParticleRate", MaxParticleRate);
    fields.Add("RegionSize", RegionSize);
    fields.Add("RainDropHight", RainDropHight);
    fields.Add("RainDropWidth", RainDropWidth);
    fields.Add("RainDropCount", RainDropCount);
    fields.Add("GradulTime", GradulTime);
}

MeshPtr WeatherParticleMeshGenerator::GenerateMesh() const
{
    auto mesh = std::make_shared<Mesh>();
    const bool liesFlat = MeshType == Presentation::MeshType::Ripple;
    const Vec3 rise = (liesFlat ? Axis::Forward : Axis::Up) * RainDropHight;
    for (int i = 0; i < RainDropCount; ++i) {
        const Vec2 place = glm::linearRand(Vec2(-RegionSize), Vec2(RegionSize));
        const Vec3 foot{place.x, liesFlat ? 0 : (0.5f + 0.5f * glm::perlin(place)) * RainDropHight, place.y};
        if (MeshType == Presentation::MeshType::Rain) {
            for (const Vec3 offset : {rise, Axis::Right * RainDropWidth, Axis::Right * -RainDropWidth}) {
                mesh->Indices.push_back(static_cast<std::uint32_t>(mesh->Positions.size()));
                mesh->Positions.push_back(foot + offset);
            }
        } else {
            // The two upper corners, then the two lower ones, right before left.
            const Vec3 half = Axis::Right * (RainDropHight / 2);
            const auto first = static_cast<std::uint32_t>(mesh->Positions.size());
            mesh->Positions.insert(mesh->Positions.end(),
                                   {foot + rise + half, foot + rise - half, foot + half, foot - half});
            mesh->Uv0.insert(mesh->Uv0.end(), {{1, 1}, {0, 1}, {1, 0}, {0, 0}});
            mesh->Colors.insert(mesh->Colors.end(), 4, Color::White);
            mesh->Indices.insert(mesh->Indices.end(), {first, first + 2, first + 1, first + 3, first + 1, first + 2});
        }
    }
    return mesh;
}

void WeatherParticleMeshGenerator::GraduallyStart(float time)
{
    Object().SetActive(true);
    if (!m_rainMesh)
        Object().GetOrAdd<ParticleSystem>().Mesh = m_rainMesh = GenerateMesh();
    StopAllRoutines();
    StartRoutine(RampUp(time));
}

void WeatherParticleMeshGenerator::GraduallyStop(float time, float waitTimeToDeactive)
{
    StopAllRoutines();
    StartRoutine(RampDown(time, waitTimeToDeactive));
}

Routine WeatherParticleMeshGenerator::RampUp(float time)
{
    if (!(time > 0))
        SetStrength(1);
    for (float t = 0; t < time;) {
        t += GetScene().Time().Delta;
        // Taken after the frame's time is added, so the last step overshoots the full rate by up to a frame's share,
        // and the rate stays there. The particle system's own limit bounds what a very short ramp can ask for.
        Object().GetOrAdd<ParticleSystem>().EmissionRate = std::ceil(t * static_cast<float>(MaxParticleRate) / time);
        co_await NextFrame();
    }
}

Routine WeatherParticleMeshGenerator::RampDown(float time, float waitTimeToDeactive)
{
    for (float t = 0; t < time;) {
        t += GetScene().Time().Delta;
        SetStrength(std::max(1 - t / time, 0.0f));
        co_await NextFrame();
    }
    if (waitTimeToDeactive > 0)
        co_await GetScene().WaitSeconds(waitTimeToDeactive);
    Object().SetActive(false);
}

void WeatherParticleMeshGenerator::SetStrength(float strength)
{
    Object().GetOrAdd<ParticleSystem>().EmissionRate = std::ceil(strength * static_cast<float>(MaxParticleRate));
}

} // namespace ZEVO::Engine::Presentation
