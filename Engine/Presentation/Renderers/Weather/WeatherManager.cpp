// Decides the weather and the time of day: which one, the hand-over from rain to snow, and the colours' fades.
// WeatherParticleMeshGenerator.cpp makes the rain and snow.

#include "Engine/Presentation/Renderers/Weather/WeatherManager.h"

#include "Engine/Presentation/Renderers/Framework/Loading.h"
#include "Platform/Graphics/Graphics.h"
#include "Platform/Scene/Assets/Fields.h"
#include "Platform/Scene/Assets/ObjectTemplate.h"
#include "Platform/Scene/Scene.h"

namespace ZEVO::Engine::Presentation {

using namespace Platform;

namespace {

/// The seconds in which rain gives way to snow, or snow to rain.
constexpr float HandOverTime = 1;
/// Clouds and stars are run this long at once, so that the sky is full from the start.
constexpr float BackdropLeadTime = 12;

// Weather counts only at noon: night with snow still gives `Sky::Night`. The result refers to a
// constant, so callers may keep the reference.
const SkyColors& ColorsOf(TimeOfTheDay timeOfDay, WeatherState weather)
{
    if (timeOfDay != TimeOfTheDay::Noon)
        return timeOfDay == TimeOfTheDay::Night ? Sky::Night : Sky::Void;
    return weather == WeatherState::Rain ? Sky::Rain : weather == WeatherState::Snow ? Sky::Snow : Sky::Noon;
}

// Relies on `Noon` being the first enumerator and `Void` the last. Level data and scripts supply
// plain integers, so values outside that range can arrive here.
bool IsKnown(TimeOfTheDay timeOfDay)
{
    return timeOfDay >= TimeOfTheDay::Noon && timeOfDay <= TimeOfTheDay::Void;
}

// Brightness without alpha. The weights add up to 1, so a grey keeps its value: 0.45 in each
// channel gives 0.45.
float Luma(Color color)
{
    return 0.299f * color.R + 0.587f * color.G + 0.114f * color.B;
}

} // namespace

void WeatherManager::Describe(Fields& fields)
{
    fields.Add("Cam", Cam);
    fields.Add("BackgroundQuad", BackgroundQuad);
}

void WeatherManager::OnStart()
{
    if (!BackgroundQuad) {
        BackgroundQuad = Object().Add<Presentation::BackgroundQuad>();
        // Starts disabled because `FadeBlurredScreen` reads the enabled flag as "the blurred
        // screen is shown".
        BackgroundQuad->SetEnabled(false);
    }
}

// The effects are loaded before the weather is set, because `StartRaining` and `StartSnowing` do
// nothing without their controllers.
Routine WeatherManager::LoadDataAndInit(int timeOfDay, int weather, bool hasRain, bool hasSnow, bool hasCloud,
                                        bool hasStar)
{
    co_await LoadController(RainTemplatePath, hasRain, RainController);
    co_await LoadController(RippleTemplatePath, hasRain, RippleController);
    co_await LoadController(SnowTemplatePath, hasSnow, SnowController);
    // Matters when an earlier load left rain running; `StopRaining` does nothing unless rain is
    // the current weather. The same holds for snow below.
    if (!hasRain)
        StopRaining(DefaultDayNightChangeTime);
    if (!hasSnow)
        StopSnowing(DefaultDayNightChangeTime);
    co_await NextFrame();
    co_await LoadBackdrop(CloudTemplatePath, hasCloud, CloudParticle);
    co_await LoadBackdrop(StarTemplatePath, hasStar, StarParticle);

    if (!Cam || !Cam->IsRunning())
        Cam = Camera::Main(GetScene());
    // Sets the colours of clear weather at once; the weather's own are then faded in by
    // `SetWeather`, if it is noon.
    InitTimeOfTheDay(static_cast<TimeOfTheDay>(timeOfDay));
    if (static_cast<WeatherState>(weather) != WeatherState::Normal)
        SetWeather(weather, DefaultDayNightChangeTime);
}

// Fills the handle only if the effect is wanted and not there yet, so a repeated load keeps the
// existing one. The handle is a reference used after a suspension and must outlive the routine, as
// the manager's members do.
Routine WeatherManager::LoadController(std::string_view path, bool wanted,
                                       Handle<WeatherParticleMeshGenerator>& controller)
{
    std::shared_ptr<ObjectTemplate> source;
    if (wanted && !controller)
        co_await LoadInto(GetScene(), path, source);
    if (!source)
        co_return;
    SceneObject& copy = GetScene().Instantiate(*source);
    copy.SetParent(&Object(), Keep::WorldPose);
    // Stays inactive until `GraduallyStart` switches it on.
    copy.SetActive(false);
    controller = copy.Get<WeatherParticleMeshGenerator>();
}

// Unlike a rain or snow controller, a backdrop that is no longer wanted is destroyed, and its
// handle is emptied first.
Routine WeatherManager::LoadBackdrop(std::string_view path, bool wanted, Handle<ParticleSystem>& emitter)
{
    if (!wanted && emitter)
        std::exchange(emitter, nullptr)->Object().Destroy();
    std::shared_ptr<ObjectTemplate> source;
    if (wanted && !emitter)
        co_await LoadInto(GetScene(), path, source);
    if (!source)
        co_return;
    SceneObject& copy = GetScene().Instantiate(*source);
    copy.SetParent(&Object(), Keep::WorldPose);
    if ((emitter = copy.GetInChildren<ParticleSystem>(Search::All))) {
        emitter->Object().SetActive(true);
        emitter->Simulate(BackdropLeadTime);
    }
}

// Always starts from the colours of clear weather, whatever weather is current. An unknown value
// is recorded but leaves fades and colours as they are.
void WeatherManager::InitTimeOfTheDay(TimeOfTheDay timeOfDay)
{
    m_timeOfDay = timeOfDay;
    if (!IsKnown(timeOfDay))
        return;
    // The fades of a weather that was just stopped would paint over these colours.
    for (const Ticket& fade : {m_ambientFade, m_backgroundFade, m_cloudFade})
        StopRoutine(fade);
    const SkyColors& colors = ColorsOf(timeOfDay, WeatherState::Normal);
    SetAmbientLight(colors.Ambient);
    // The colour is also remembered, as the one that `ResetToWeatherBackgroundColor` goes back to.
    SetBackgroundColor(m_weatherBackgroundColor = colors.Background);
    // At noon a freshly loaded cloud keeps the colours of its template.
    if (timeOfDay != TimeOfTheDay::Noon)
        SetCloudColor(colors.Cloud);
}

// True means that the request was a known, different weather, not that it took effect: without a
// rain controller, asking for rain answers true and changes nothing.
bool WeatherManager::SetWeather(int weatherStateId, float duration)
{
    const auto weather = static_cast<WeatherState>(weatherStateId);
    if (weather == m_weather)
        return false;
    switch (weather) {
    case WeatherState::Normal:
        // At most one of the two calls acts, since each first checks that its own weather is the
        // current one.
        StopSnowing(duration);
        StopRaining(duration);
        return true;
    case WeatherState::Rain:
        StartRaining(duration);
        return true;
    case WeatherState::Snow:
        StartSnowing(duration);
        return true;
    }
    return false;
}

bool WeatherManager::SetTimeOfTheDay(int timeOfTheDayId, float duration)
{
    const auto timeOfDay = static_cast<TimeOfTheDay>(timeOfTheDayId);
    if (timeOfDay == m_timeOfDay || !IsKnown(timeOfDay))
        return false;
    // Must be stored before `ChangeColors`, which picks the colours from it.
    m_timeOfDay = timeOfDay;
    ChangeColors(duration);
    return true;
}

// From clear weather, rain and colours both take `duration`. After snow it is ignored: the snow
// ends in 1 second, the rain grows over its controller's `GradulTime`, and the colours take 4
// seconds.
void WeatherManager::StartRaining(float duration)
{
    if (RainController && m_weather == WeatherState::Normal)
        ChangeWeather(WeatherState::Rain, 0, duration, duration);
    else if (RainController && m_weather == WeatherState::Snow)
        ChangeWeather(WeatherState::Rain, HandOverTime, RainController->GradulTime, DefaultDayNightChangeTime);
}

void WeatherManager::StartSnowing(float duration)
{
    if (SnowController && m_weather == WeatherState::Normal)
        ChangeWeather(WeatherState::Snow, 0, duration, duration);
    else if (SnowController && m_weather == WeatherState::Rain)
        ChangeWeather(WeatherState::Snow, HandOverTime, SnowController->GradulTime, DefaultDayNightChangeTime);
}

// `duration` applies to the rain and ripples only: `StopRaining(2)` thins them out over 2 seconds
// while the colours take 4. `StopSnowing` uses its duration for both.
void WeatherManager::StopRaining(float duration)
{
    if (RainController && m_weather == WeatherState::Rain)
        ChangeWeather(WeatherState::Normal, duration, 0, DefaultDayNightChangeTime);
}

void WeatherManager::StopSnowing(float duration)
{
    if (SnowController && m_weather == WeatherState::Snow)
        ChangeWeather(WeatherState::Normal, duration, 0, duration);
}

void WeatherManager::ChangeWeather(WeatherState weather, float stopTime, float startTime, float colorTime)
{
    // Particle ramps run on their own effects, so one that is ending an earlier weather goes on.
    for (const Ticket& fade : {m_ambientFade, m_backgroundFade, m_cloudFade, m_blurFade})
        StopRoutine(fade);
    // The exchange hands the old weather to `ControllersOf` and stores the new one in the same
    // step, so `ChangeColors` below already sees the new weather.
    for (WeatherParticleMeshGenerator* controller : ControllersOf(std::exchange(m_weather, weather)))
        controller->GraduallyStop(stopTime);
    for (WeatherParticleMeshGenerator* controller : ControllersOf(weather))
        controller->GraduallyStart(startTime);
    // At other times `ColorsOf` gives the same colours for every weather, so there is nothing to
    // fade to.
    if (m_timeOfDay == TimeOfTheDay::Noon)
        ChangeColors(colorTime);
}

// Missing effects are removed, so callers can use each pointer unchecked. Rain without ripples
// gives one entry, and clear weather an empty list.
std::vector<WeatherParticleMeshGenerator*> WeatherManager::ControllersOf(WeatherState weather) const
{
    std::vector<WeatherParticleMeshGenerator*> controllers;
    if (weather == WeatherState::Rain)
        controllers = {RainController.Get(), RippleController.Get()};
    else if (weather == WeatherState::Snow)
        controllers = {SnowController.Get()};
    std::erase(controllers, nullptr);
    return controllers;
}

void WeatherManager::ChangeColors(float duration)
{
    const SkyColors& colors = ColorsOf(m_timeOfDay, m_weather);
    SetOverrideLightColor(colors.Ambient, duration);
    // Remembered even while an override hides it, so that a later reset goes to the colour of the
    // current sky, not to that of the time when the override began.
    m_weatherBackgroundColor = colors.Background;
    if (!m_useOverrideBackgroundColor)
        ChangeBackgroundColor(colors.Background, duration);
    // The colour at the gradient's start stands for the whole cloud, because `SetCloudColor` gives
    // every key the same colour.
    if (CloudParticle && CloudParticle->ColorOverLife)
        Restart(m_cloudFade, Fade(CloudParticle->ColorOverLife->Evaluate(0), colors.Cloud, duration,
                                  &WeatherManager::SetCloudColor));
}

Color WeatherManager::GetCurrentAmbientColor() const
{
    const Graphics* graphics = GetScene().FindService<Graphics>();
    return graphics ? graphics->AmbientLight : Sky::Noon.Ambient;
}

void WeatherManager::SetOverrideLightColor(Color ambientColor, float duration)
{
    const Color current = GetCurrentAmbientColor();
    // Lights of equal brightness are switched at once, even if their hues differ, because a time
    // of 0 makes `Fade` skip its loop.
    const float time = Luma(current) == Luma(ambientColor) ? 0 : duration;
    Restart(m_ambientFade, Fade(current, ambientColor, time, &WeatherManager::SetAmbientLight));
}

void WeatherManager::SetOverrideBackgroundColor(Color destColor, float totalTime)
{
    // While this is set, `ChangeColors` leaves the camera alone and only records the sky's colour.
    m_useOverrideBackgroundColor = true;
    ChangeBackgroundColor(destColor, totalTime);
}

void WeatherManager::ResetToWeatherBackgroundColor(float totalTime)
{
    m_useOverrideBackgroundColor = false;
    ChangeBackgroundColor(m_weatherBackgroundColor, totalTime);
}

// Starts from the colour the camera has now, so a fade that replaces an unfinished one goes on
// without a jump.
void WeatherManager::ChangeBackgroundColor(Color destColor, float totalTime)
{
    if (Cam)
        Restart(m_backgroundFade,
                Fade(Cam->BackgroundColor, destColor, totalTime, &WeatherManager::SetBackgroundColor));
}

void WeatherManager::SetBlurredScreenAsBackground(bool set, float duration)
{
    if (BackgroundQuad)
        Restart(m_blurFade, FadeBlurredScreen(set, duration));
}

// Keeps one routine per ticket; two at once would write the same value in turn each frame.
void WeatherManager::Restart(Ticket& ticket, Routine routine)
{
    StopRoutine(ticket);
    ticket = StartRoutine(std::move(routine));
}

// With a total of 1 and frames of 0.4 seconds, it applies the mix at 0, 0.4 and 0.8, then leaves
// the loop at 1.2 and applies `to` exactly. A total of zero or less goes straight to `to`, without
// dividing by it.
Routine WeatherManager::Fade(Color from, Color to, float totalTime, void (WeatherManager::*apply)(Color))
{
    for (float t = 0; t < totalTime;) {
        (this->*apply)(Lerp(from, to, t / totalTime));
        t += GetScene().Time().Delta;
        co_await NextFrame();
    }
    (this->*apply)(to);
}

// Uses the quad unchecked; `SetBlurredScreenAsBackground` has made sure that there is one.
Routine WeatherManager::FadeBlurredScreen(bool set, float totalTime)
{
    if (set == BackgroundQuad->IsEnabled())
        co_return;
    // Set before the quad is enabled, so that it does not appear with the blend of an earlier
    // fade.
    BackgroundQuad->SetBlend(set ? 0 : 1);
    if (set) {
        BackgroundQuad->SetBlurScreenAsTexture();
        BackgroundQuad->SetEnabled(true);
    }
    for (float t = 0; t < totalTime;) {
        // Blends up when showing and down when hiding: 0.5 seconds into a 2-second fade gives 0.25
        // or 0.75.
        BackgroundQuad->SetBlend(set ? t / totalTime : 1 - t / totalTime);
        t += GetScene().Time().Delta;
        co_await NextFrame();
    }
    // The loop stops short of the end value, so showing is completed here; hiding ends by
    // disabling the quad.
    if (set)
        BackgroundQuad->SetBlend(1);
    else
        BackgroundQuad->SetEnabled(false);
}

void WeatherManager::SetAmbientLight(Color color)
{
    if (Graphics* graphics = GetScene().FindService<Graphics>())
        graphics->AmbientLight = color;
}

void WeatherManager::SetBackgroundColor(Color color)
{
    if (Cam)
        Cam->BackgroundColor = color;
}

// Recolours each key but leaves its place in the gradient alone.
void WeatherManager::SetCloudColor(Color cloudColor)
{
    if (CloudParticle && CloudParticle->ColorOverLife) {
        for (Gradient::ColorKey& key : CloudParticle->ColorOverLife->ColorKeys)
            key.Color = cloudColor;
    }
}

} // namespace ZEVO::Engine::Presentation
