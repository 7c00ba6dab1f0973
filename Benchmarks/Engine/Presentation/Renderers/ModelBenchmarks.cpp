/*
 * Measures whether the cost of a drawn frame grows in step with the number of animators, and
 * whether a steady frame allocates. Each crowd owns its stage, so the two sizes share no scene,
 * and every round advances both by one frame.
 */
#include "Benchmarks/Support/Allocations.h"
#include "Benchmarks/Support/Ratio.h"
#include "Engine/Presentation/Renderers/Models/GpuAnimationManager.h"
#include "Tests/Engine/Presentation/Renderers/Support/RendererStage.h"

namespace ZEVO::Engine::Presentation {

using namespace Platform;

namespace {

/// Walkers of three models, some outlined, drawn on the null device.
class Crowd {
public:
    explicit Crowd(int size) : m_models(m_stage.AddLoaded<GpuAnimationManager>({"Goblin", "Ogre", "Soldier"}))
    {
        m_models.ApplyGraphicsSettings({});
        // Walker 130, for example, gets model 130 % 3 = 1, stands at x 2, z 2 and is outlined, as
        // 130 is a multiple of ten.
        for (int i = 0; i < size; ++i) {
            const int id = m_models.SpawnAnimator(i % 3, {Vec3(i % 64, 0, i / 64)}, false);
            m_models.PlayClip(id, "walk");
            m_models.SetOutlineRender(id, i % 10 == 0, 1, Color::Black);
        }
        // Draws a few frames ahead, so that first-frame work stays out of the measurement.
        for (int i = 0; i < 3; ++i)
            RunFrame();
    }

    void RunFrame()
    {
        m_stage.Clock.Advance(1.0 / 60);
        m_models.UpdateAllAnimator();
        m_stage.Scene.RunFrame([this] { m_stage.Graphics.RenderFrame(m_stage.Scene); });
    }

private:
    // Must stay declared before m_models, whose initializer already uses the stage.
    Testing::RendererStage m_stage;
    GpuAnimationManager& m_models;
};

void FourTimesTheAnimators(benchmark::State& state)
{
    Crowd large(4000), small(1000);
    Benchmarks::MeasureRatio(
        state, 5, [&] { large.RunFrame(); }, [&] { small.RunFrame(); });
    const std::size_t allocations = Benchmarks::CountAllocations([&] { large.RunFrame(); }).Count;
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations > 0)
        state.SkipWithError("A steady frame allocates.");
}
BENCHMARK(FourTimesTheAnimators);

} // namespace

} // namespace ZEVO::Engine::Presentation
