#pragma once

// A terrain's lights and their fades (`LightGenerator`), and a pulsing emission (`EmissiveOscillator`).

#include "Engine/Terrain/File/TerrainFile.h"
#include "Platform/Graphics/Components/Light.h"

#include <map>

namespace ZEVO::Engine::Terrain {

/// Replaces a scene's lighting with that of a terrain file, and lets scripts fade its lights by name. A light runs at
/// most one fade of each kind; unknown names are ignored. Durations are in scaled seconds.
class LightGenerator : public Platform::Component {
public:
    /// Without a list of lights, gives one sun and a grey ambient light.
    void UnwrapAndApplyData(const std::optional<File::CustomLightDataContainer>& data);
    /// Destroys the object of every active light in the scene, whoever made it.
    void ResetLights();

    /// Null for an unknown name.
    Platform::Light* FindLight(std::string_view name) const;
    /// Black for an unknown name.
    Platform::Color GetLightColor(std::string_view name) const;
    void SetLightColor(std::string_view name, Platform::Color color, float duration);
    void SetLightIntensity(std::string_view name, float intensity, float duration);
    void SetLightPosition(std::string_view name, Platform::Vec3 position, float duration);

private:
    enum FadeKind { ColorFade, IntensityFade, PositionFade };

    struct SceneLight {
        Platform::Handle<Platform::Light> Light;
        std::array<Platform::RoutineSet::Ticket, 3> Fades;
    };

    /// Gets the share of the way, from 0 to 1.
    using FadeStep = std::function<void(Platform::Light&, float)>;

    void AddLight(const File::CustomLightData& data, std::size_t index);
    void Fade(std::string_view name, FadeKind kind, float duration, FadeStep step);
    Platform::Routine LerpLightProperty(Platform::Handle<Platform::Light> light, float duration, FadeStep step);

    std::map<std::string, SceneLight, std::less<>> m_sceneLights;
};

/// Makes its object's "_Emission" pulse between white and black, once in two seconds.
class EmissiveOscillator : public Platform::Component {
protected:
    void OnUpdate() override;
};

} // namespace ZEVO::Engine::Terrain
