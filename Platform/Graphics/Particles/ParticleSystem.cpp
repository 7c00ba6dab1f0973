// Decides a particle system's emission, bursts, motion and drawing (`ParticleSystem::AdvanceCycle`,
// `ParticleSystem::Emit`).

#include "Platform/Graphics/Particles/ParticleSystem.h"

#include "Platform/Graphics/Components/Camera.h"
#include "Platform/Graphics/Graphics.h"
#include "Platform/Scene/Assets/AssetCatalogue.h"
#include "Platform/Scene/Scene.h"

#include <algorithm>

namespace ZEVO::Platform {

namespace {

// In metres per second squared.
constexpr float EarthGravity = 9.81f;

} // namespace

std::span<const std::string_view> EnumNames(EmitterShape)
{
    // In the order of the enumerators, and static because the returned span points into it.
    static constexpr std::string_view Names[] = {"Sphere", "Hemisphere", "Cone", "Circle", "Box"};
    return Names;
}

std::span<const std::string_view> EnumNames(ParticleLook)
{
    static constexpr std::string_view Names[] = {"Billboard", "Stretched", "Horizontal", "Mesh"};
    return Names;
}

void ParticleBurst::Describe(Fields& fields)
{
    fields.Add("Time", Time);
    fields.Add("Count", Count);
}

void ParticleSystem::Describe(Fields& fields)
{
    Renderer::Describe(fields);
    fields.Add("Duration", Duration);
    fields.Add("Loop", Loop);
    fields.Add("PlayOnEnable", PlayOnEnable);
    fields.Add("SimulationSpeed", SimulationSpeed);
    fields.Add("UseUnscaledTime", UseUnscaledTime);
    fields.Add("WorldSpace", WorldSpace);
    fields.Add("MaxParticles", MaxParticles);
    fields.Add("EmissionRate", EmissionRate);
    fields.Add("Bursts", Bursts);
    fields.Add("Shape", Shape);
    fields.Add("Radius", Radius);
    fields.Add("ConeAngle", ConeAngle);
    fields.Add("BoxSize", BoxSize);
    fields.Add("StartLifetime", StartLifetime);
    fields.Add("StartSpeed", StartSpeed);
    fields.Add("StartSize", StartSize);
    fields.Add("StartRotation", StartRotation);
    fields.Add("Spin", Spin);
    fields.Add("StartColor", StartColor);
    fields.Add("Gravity", Gravity);
    fields.Add("ColorOverLife", ColorOverLife);
    fields.Add("SizeOverLife", SizeOverLife);
    fields.Add("Look", Look);
    fields.Add("Stretch", Stretch);
    fields.Add("Mesh", Mesh);
}

void ParticleSystem::Begin()
{
    // Unpausing is enough while there is something to resume. A paused system with neither
    // emission nor particles goes on to start a new cycle.
    if (std::exchange(m_paused, false) && (m_emitting || !m_particles.empty()))
        return;
    if (!std::exchange(m_emitting, true))
        m_cycleTime = m_owed = 0;
}

void ParticleSystem::Play()
{
    for (ParticleSystem* system : Object().GetAllInChildren<ParticleSystem>()) {
        if (system->IsRunning())
            system->Begin();
    }
}

void ParticleSystem::Stop()
{
    // The pause ends too, so that the remaining particles of a paused system move on and die.
    for (ParticleSystem* system : Object().GetAllInChildren<ParticleSystem>())
        system->m_emitting = system->m_paused = false;
}

void ParticleSystem::Pause()
{
    // Just the motion halts: `OnLateUpdate` skips a paused system, while `Submit` still draws its
    // particles.
    for (ParticleSystem* system : Object().GetAllInChildren<ParticleSystem>())
        system->m_paused = true;
}

void ParticleSystem::Clear()
{
    for (ParticleSystem* system : Object().GetAllInChildren<ParticleSystem>())
        system->m_particles.clear();
}

void ParticleSystem::Simulate(float seconds)
{
    constexpr float Step = 0.1f;
    // Without `Stop`, `Begin` would find the system emitting and leave its cycle time where it
    // was.
    Stop();
    Clear();
    Play();
    for (ParticleSystem* system : Object().GetAllInChildren<ParticleSystem>()) {
        // Short steps keep the motion and the emission times close to those of a played effect:
        // 0.25 seconds run as 0.1, 0.1 and about 0.05. `SimulationSpeed` is not applied. A
        // one-shot whose last particle has died ends the loop early.
        for (float left = seconds; left > 0 && system->IsPlaying(); left -= Step)
            system->Advance(std::min(left, Step));
    }
}

void ParticleSystem::OnEnable()
{
    Renderer::OnEnable();
    if (PlayOnEnable)
        Begin();
}

void ParticleSystem::OnDisable()
{
    Renderer::OnDisable();
    m_emitting = m_paused = false;
    m_particles.clear();
}

void ParticleSystem::OnLateUpdate()
{
    const SceneTime& time = GetScene().Time();
    // The unscaled delta is capped here, so that one long frame does not throw the effect far
    // ahead.
    const float delta = UseUnscaledTime ? std::min(time.UnscaledDelta, time.MaxDelta) : time.Delta;
    if (IsPlaying() && delta * SimulationSpeed > 0)
        Advance(delta * SimulationSpeed);
}

void ParticleSystem::Advance(float seconds)
{
    // Particles that go with the object are stored in its space, so the world's down is turned
    // into that space by the inverse rotation.
    const Vec3 down = WorldSpace ? -Axis::Up : glm::conjugate(Object().Rotation()) * -Axis::Up;
    for (Particle& particle : m_particles) {
        particle.Age += seconds;
        particle.Velocity += down * (Gravity * EarthGravity * seconds);
        particle.Position += particle.Velocity * seconds;
        particle.Rotation += particle.Spin * seconds;
    }
    // The dead go before the emission, which makes room under `MaxParticles`. New particles come
    // after the motion, so they are first drawn at their starting places with age 0.
    std::erase_if(m_particles, [](const Particle& particle) { return particle.Age >= particle.Lifetime; });
    if (m_emitting)
        Emit(AdvanceCycle(seconds));
}

int ParticleSystem::AdvanceCycle(float seconds)
{
    const float duration = std::max(Duration, 0.01f);
    const float from = m_cycleTime;
    // A one-shot emits just up to the end of its cycle: a step of 0.3 from 0.9 with a duration of
    // 1 counts 0.1 seconds.
    const float to = Loop ? from + seconds : std::min(from + seconds, duration);
    float count = 0;
    for (const ParticleBurst& burst : Bursts) {
        // How often the burst's time of some cycle lies in [from, to).
        const float times = std::ceil((to - burst.Time) / duration) - std::ceil((from - burst.Time) / duration);
        // A burst at or past the end of the cycle is left out, as the formula would otherwise fire
        // it in a later cycle.
        count += burst.Time < duration ? times * static_cast<float>(burst.Count) : 0;
    }
    // Whole particles are paid out and the rest is carried over, so the rate holds at short
    // frames. At 10 per second and steps of 0.016, the seventh step reaches 1.12: one particle,
    // 0.12 kept. The difference is held at zero or more because a `Duration` shortened in
    // mid-cycle can put `to` before `from`.
    m_owed += std::max(0.0f, EmissionRate) * std::max(0.0f, to - from);
    count += std::floor(m_owed);
    m_owed -= std::floor(m_owed);
    m_emitting = Loop || to < duration;
    m_cycleTime = std::fmod(to, duration);
    // What does not fit under `MaxParticles` is dropped, not owed. The limit is applied before the
    // conversion to int. It may be negative after `MaxParticles` was lowered, and then `Emit` adds
    // nothing.
    return count > 0 ? static_cast<int>(std::min(count, static_cast<float>(MaxParticles - ParticleCount()))) : 0;
}

void ParticleSystem::Emit(int count)
{
    // World-space particles are placed once, here; the others keep the object's own space until
    // `Submit` transforms them.
    const Mat4 toSpace = WorldSpace ? Object().LocalToWorld() : IdentityMatrix;
    // Effects that start in one frame differ by their places, so that a run draws the same pictures every time.
    if (m_randomState == 0) {
        const glm::uvec3 bits = glm::floatBitsToUint(Object().Position());
        m_randomState = (bits.x * 31 + bits.y) * 31 + bits.z + GetScene().Time().FrameCount +
                        static_cast<std::uint32_t>(PropertyId(Object().Name).Hash);
    }
    for (int i = 0; i < count; ++i) {
        const Ray start = PickStart();
        // The random numbers are drawn in the order of these members, so reordering them changes
        // every effect. The least lifetime keeps `Submit` from dividing by zero. The tint takes a
        // single random number for all its channels, and so lies on the line between the two
        // colours.
        m_particles.push_back({.Position = TransformPoint(toSpace, start.Origin),
                               .Velocity = TransformVector(toSpace, start.Direction * Random(StartSpeed)),
                               .Age = 0,
                               .Lifetime = std::max(Random(StartLifetime), 1e-4f),
                               .Size = Random(StartSize),
                               .Rotation = Random(StartRotation),
                               .Spin = Random(Spin),
                               .Tint = Lerp(StartColor.Min, StartColor.Max, Random())});
    }
}

Ray ParticleSystem::PickStart()
{
    if (Shape == EmitterShape::Box)
        return {Vec3{Random() - 0.5f, Random() - 0.5f, Random() - 0.5f} * BoxSize, Axis::Forward};
    if (Shape == EmitterShape::Sphere || Shape == EmitterShape::Hemisphere) {
        Vec3 direction = RandomDirection();
        if (Shape == EmitterShape::Hemisphere)
            direction.z = std::abs(direction.z);
        // The cube root spreads the starts evenly through the volume: the inner half of the radius
        // holds an eighth of it, and a random 0.125 gives just that half.
        return {direction * (Radius * std::cbrt(Random())), direction};
    }
    const Vec3 outward = AngleAxis(Random({0, 360}), Axis::Forward) * Axis::Right;
    // The square root does the same for the area of a disc: 0.25 gives half the radius.
    const float share = std::sqrt(Random());
    // A cone's particles lean more the farther out they start: with an angle of 25, those halfway
    // to the rim fly at 12.5 degrees. They spread in this way even if `Radius` is 0. At 90 degrees
    // a circle's fly straight outward.
    const float tilt = (Shape == EmitterShape::Cone ? ConeAngle * share : 90) * RadiansPerDegree;
    return {outward * (Radius * share), outward * std::sin(tilt) + Axis::Forward * std::cos(tilt)};
}

Vec3 ParticleSystem::RandomDirection()
{
    // Equal slices of a sphere's height have equal areas, so an even z with an even turn about the
    // axis favours no direction.
    const float z = Random({-1, 1});
    return AngleAxis(Random({0, 360}), Axis::Forward) * Vec3(std::sqrt(1 - z * z), 0, z);
}

float ParticleSystem::Random(Between<float> range)
{
    // A Weyl sequence through an integer hash.
    std::uint32_t bits = m_randomState += 0x9E3779B9;
    bits = (bits ^ bits >> 16) * 0x85EBCA6B;
    bits = (bits ^ bits >> 13) * 0xC2B2AE35;
    // The upper 24 bits fit a float exactly, so the share runs from 0 to just below 1.
    return range.Min + (range.Max - range.Min) * (static_cast<float>(bits >> 8) / (1 << 24));
}

Quat ParticleSystem::Orient(const Particle& particle, const Mat4& toWorld, const Camera& camera) const
{
    if (Look == ParticleLook::Stretched) {
        const Vec3 along = Normalized(TransformVector(toWorld, particle.Velocity));
        const Vec3 view = camera.Object().Forward();
        // The y axis, which `Submit` stretches, follows the flight. Taking the part along the
        // flight out of the view direction turns the quad about that axis towards the camera. The
        // particle's own rotation has no effect here.
        return LookRotation(view - along * glm::dot(view, along), along);
    }
    const Quat spin = AngleAxis(-particle.Rotation, Axis::Forward);
    // The object's z axis, flattened to the ground plane, sets the heading; in world space the
    // matrix is the identity, so the heading is the world's z.
    if (Look == ParticleLook::Horizontal)
        return LookRotation(-Axis::Up, Normalized(toWorld[2] * Vec4(1, 0, 1, 0))) * spin;
    return (Look == ParticleLook::Mesh ? Object() : camera.Object()).Rotation() * spin;
}

void ParticleSystem::Submit(Graphics& graphics, const Camera& camera)
{
    if (m_particles.empty())
        return;
    const Mat4 toWorld = WorldSpace ? IdentityMatrix : Object().LocalToWorld();
    const Vec3 objectScale = glm::abs(Object().WorldScale());
    // Meshes take the object's scale on each axis; the flat looks use x alone, so that an uneven
    // scale does not distort them.
    Vec3 scale = Look == ParticleLook::Mesh ? objectScale : Vec3(objectScale.x);
    if (Look == ParticleLook::Stretched)
        scale.y *= Stretch;

    m_transforms.clear();
    m_colors.clear();
    for (const Particle& particle : m_particles) {
        // Below 1, because `Advance` has removed all that reached their lifetime. With
        // `SizeOverLife` (1, 0), a quarter of the life leaves 0.75 of the size.
        const float life = particle.Age / particle.Lifetime;
        const float size = particle.Size * glm::mix(SizeOverLife.x, SizeOverLife.y, life);
        m_transforms.push_back(
            Compose(TransformPoint(toWorld, particle.Position), Orient(particle, toWorld, camera), scale * size));
        m_colors.push_back(ColorOverLife ? particle.Tint * ColorOverLife->Evaluate(life) : particle.Tint);
    }
    if (!m_quad)
        m_quad = GetScene().Assets().Load<Platform::Mesh>("Builtin/Quad");
    Properties.SetColors(Property::Color, m_colors);
    // The instance matrices already lead to the world, hence the identity. Colours and matrices
    // match by index.
    graphics.DrawInstanced(MakeCall(Look == ParticleLook::Mesh ? Mesh : m_quad, IdentityMatrix, "Unlit/Transparent"),
                           m_transforms);
}

} // namespace ZEVO::Platform
