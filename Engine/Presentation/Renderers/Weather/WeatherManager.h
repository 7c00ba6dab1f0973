#pragma once

// The weather and the time of day: `WeatherManager::SetWeather` and `SetTimeOfTheDay` decide them;
// WeatherParticleMeshGenerator.h makes the rain and snow.

#include "Engine/Presentation/Renderers/Screen/BackgroundQuad.h"
#include "Engine/Presentation/Renderers/Weather/WeatherParticleMeshGenerator.h"
#include "Platform/Graphics/Components/Camera.h"
#include "Platform/Graphics/Particles/ParticleSystem.h"

namespace ZEVO::Engine::Presentation {

// Level data and scripts hold the numbers of these enumerators.
enum class WeatherState { Normal, Rain, Snow };
enum class TimeOfTheDay { Noon, Night, Void };

struct SkyColors {
    Color Ambient, Background, Cloud;
};

namespace Sky {
inline constexpr SkyColors Noon{{0.45f, 0.45f, 0.45f, 1}, {0.17f, 0.67f, 1, 1}, {1, 1, 1, 1}};
inline constexpr SkyColors Night{{0.2f, 0.25f, 0.55f, 1}, {0.16f, 0.17f, 0.27f, 1}, {0.3f, 0.3f, 0.4f, 1}};
inline constexpr SkyColors Void{{0.29f, 0.25f, 0.34f, 1}, {0.16f, 0.11f, 0.17f, 1}, {0.34f, 0.12f, 0.27f, 1}};
// The weather colours the sky only at noon.
inline constexpr SkyColors Rain{{0.31f, 0.31f, 0.31f, 0.31f}, {0.6f, 0.66f, 0.7f, 1}, {0.69f, 0.69f, 0.745f, 1}};
inline constexpr SkyColors Snow{{0.28f, 0.48f, 0.62f, 1}, {0.64f, 0.94f, 1, 1}, {1, 1, 1, 1}};
} // namespace Sky

/// Owns a level's sky: weather, time of day, ambient light, the camera's background, clouds and stars. Durations are
/// in scaled seconds. What depends on a missing effect or camera is left undone.
class WeatherManager : public Platform::Component {
public:
    static constexpr float DefaultDayNightChangeTime = 4;
    static constexpr std::string_view RainTemplatePath = "Assets/BakedAssets/Weather/rain.prefab";
    static constexpr std::string_view RippleTemplatePath = "Assets/BakedAssets/Weather/ripple.prefab";
    static constexpr std::string_view SnowTemplatePath = "Assets/BakedAssets/Weather/snow.prefab";
    static constexpr std::string_view CloudTemplatePath =
        "Assets/Bundles/Terrain/Prefabs/Effect/vfx_cloud_In_background.prefab";
    static constexpr std::string_view StarTemplatePath =
        "Assets/Bundles/Terrain/Prefabs/Effect/vfx_voidstars_In_background.prefab";

    /// The main camera, unless an active one is set before the load.
    Handle<Platform::Camera> Cam;
    Handle<WeatherParticleMeshGenerator> RainController, RippleController, SnowController;
    Handle<Platform::ParticleSystem> CloudParticle, StarParticle;
    /// Shows the blurred screen. The component's start adds one if none is set.
    Handle<Presentation::BackgroundQuad> BackgroundQuad;

    /// Loads the effects that are asked for, ends those that are not, sets the time of day and starts the weather.
    Routine LoadDataAndInit(int timeOfDay, int weather, bool hasRain, bool hasSnow, bool hasCloud, bool hasStar);

    int GetCurrentWeather() const { return static_cast<int>(m_weather); }
    int GetCurrentTimeOfTheDay() const { return static_cast<int>(m_timeOfDay); }
    // Both answer false for the current value and for an unknown one.
    bool SetWeather(int weatherStateId, float duration);
    bool SetTimeOfTheDay(int timeOfTheDayId, float duration);

    // Rain that follows snow, and snow that follows rain, take their own time.
    void StartRaining(float duration);
    void StartSnowing(float duration);
    void StopRaining(float duration);
    void StopSnowing(float duration);
    /// Without any fade.
    void InitTimeOfTheDay(TimeOfTheDay timeOfDay);
    void SetCloudColor(Color cloudColor);

    Color GetCurrentAmbientColor() const;
    /// Lasts until the weather or the time of day changes the light.
    void SetOverrideLightColor(Color ambientColor, float duration);
    /// Lasts until `ResetToWeatherBackgroundColor`.
    void SetOverrideBackgroundColor(Color destColor, float totalTime);
    void ResetToWeatherBackgroundColor(float totalTime);
    void SetBlurredScreenAsBackground(bool set, float duration);

    void Describe(Platform::Fields& fields) override;

protected:
    void OnStart() override;

private:
    using Ticket = Platform::RoutineSet::Ticket;

    Routine LoadController(std::string_view path, bool wanted, Handle<WeatherParticleMeshGenerator>& controller);
    Routine LoadBackdrop(std::string_view path, bool wanted, Handle<Platform::ParticleSystem>& emitter);
    void ChangeWeather(WeatherState weather, float stopTime, float startTime, float colorTime);
    std::vector<WeatherParticleMeshGenerator*> ControllersOf(WeatherState weather) const;
    void ChangeColors(float duration);
    void Restart(Ticket& ticket, Routine routine);
    void SetAmbientLight(Color color);
    void ChangeBackgroundColor(Color destColor, float totalTime);
    Routine Fade(Color from, Color to, float totalTime, void (WeatherManager::*apply)(Color));
    void SetBackgroundColor(Color color);
    Routine FadeBlurredScreen(bool set, float totalTime);

    WeatherState m_weather = WeatherState::Normal;
    TimeOfTheDay m_timeOfDay = TimeOfTheDay::Noon;
    Color m_weatherBackgroundColor = Sky::Noon.Background;
    bool m_useOverrideBackgroundColor = false;
    Ticket m_ambientFade, m_backgroundFade, m_cloudFade, m_blurFade;
};

} // namespace ZEVO::Engine::Presentation
