#pragma once

// The particle system component and its settings.

#include "Platform/Graphics/Components/Renderer.h"
#include "Platform/Graphics/Particles/Gradient.h"

namespace ZEVO::Platform {

/// Where particles start and which way they fly. A cone opens along z; a circle lies across z and sends them outward;
/// a box sends them along z.
enum class EmitterShape { Sphere, Hemisphere, Cone, Circle, Box };

/// A billboard faces the camera, a stretched one lies along its flight, and a horizontal one lies flat.
enum class ParticleLook { Billboard, Stretched, Horizontal, Mesh };

std::span<const std::string_view> EnumNames(EmitterShape);
std::span<const std::string_view> EnumNames(ParticleLook);

struct ParticleBurst {
    /// Seconds into each cycle.
    float Time = 0;
    int Count = 10;

    void Describe(Fields& fields);
};

/// Emits, moves and draws particles, in one instanced draw that gives each its "_Color". Any setting may change at any
/// time. Its random numbers are its own.
class ParticleSystem : public Renderer {
public:
    /// The length of a cycle, in seconds.
    float Duration = 1;
    bool Loop = true;
    bool PlayOnEnable = true;
    float SimulationSpeed = 1;
    bool UseUnscaledTime = false;
    /// Particles stay behind when the object moves, rather than go with it.
    bool WorldSpace = false;
    int MaxParticles = 1000;

    /// Particles per second.
    float EmissionRate = 10;
    std::vector<ParticleBurst> Bursts;
    EmitterShape Shape = EmitterShape::Sphere;
    float Radius = 0;
    /// Between a cone's axis and its side.
    float ConeAngle = 25;
    Vec3 BoxSize{1, 1, 1};

    Between<float> StartLifetime = 1.0f;
    Between<float> StartSpeed = 1.0f;
    Between<float> StartSize = 1.0f;
    Between<float> StartRotation;
    /// Degrees per second.
    Between<float> Spin;
    Between<Color> StartColor;

    /// The downward acceleration, as a multiple of the earth's.
    float Gravity = 0;
    /// Multiplies the start colour.
    std::optional<Gradient> ColorOverLife;
    /// The factor on the start size at birth (x) and at death (y).
    Vec2 SizeOverLife{1, 1};

    ParticleLook Look = ParticleLook::Billboard;
    /// A stretched particle's length over its width.
    float Stretch = 2;
    std::shared_ptr<Platform::Mesh> Mesh;

    // These five also reach the systems of all active objects below this one.

    /// Resumes a paused system, starts a new cycle in one that does not emit, and leaves one that does.
    void Play();
    /// Ends the emission; the particles live on.
    void Stop();
    void Pause();
    /// Removes the particles.
    void Clear();
    /// Starts afresh, and runs that long at once.
    void Simulate(float seconds);

    /// Not paused, and emitting or still having particles: a one-shot stops playing when its last one has died.
    bool IsPlaying() const { return !m_paused && (m_emitting || !m_particles.empty()); }
    bool IsEmitting() const { return m_emitting; }
    int ParticleCount() const { return static_cast<int>(m_particles.size()); }

    void Submit(Graphics& graphics, const Camera& camera) override;
    void Describe(Fields& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// Late, so that particles start where the object ends up in this frame.
    void OnLateUpdate() override;

private:
    struct Particle {
        Vec3 Position, Velocity;
        float Age, Lifetime, Size, Rotation, Spin;
        Color Tint;
    };

    void Begin();
    void Advance(float seconds);
    int AdvanceCycle(float seconds);
    void Emit(int count);
    Ray PickStart();
    Vec3 RandomDirection();
    float Random(Between<float> range = {0, 1});
    Quat Orient(const Particle& particle, const Mat4& toWorld, const Camera& camera) const;

    std::vector<Particle> m_particles;
    bool m_emitting = false;
    bool m_paused = false;
    float m_cycleTime = 0;
    /// The fraction of a particle that the rate has earned.
    float m_owed = 0;
    std::uint32_t m_randomState = 0;

    std::shared_ptr<const Platform::Mesh> m_quad;
    std::vector<Mat4> m_transforms;
    std::vector<Color> m_colors;
};

} // namespace ZEVO::Platform
