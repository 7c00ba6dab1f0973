#include "Benchmarks/Support/Ratio.h"
#include "Engine/Data/Routes/WaypointsData.h"
#include "Platform/Core/Json.h"

#include <fmt/core.h>

namespace ZEVO::Benchmarks {
namespace {

using Engine::Data::WaypointsData;

/// A route file of `count` routes of four nodes each, in the form that the roads are baked to.
Platform::Json RouteFile(int count)
{
    std::string json = "{";
    for (int i = 0; i < count; ++i) {
        json += fmt::format(R"({}"Route{}": {{"Route": [[[0, 0, {}], [4, 0, {}]], [[0, 0, 5], [4, 0, 5]],
                                                  [[1, 0, 9], [5, 0, 9]], [[2, 0, 14], [6, 0, 14]]]}})",
                            i == 0 ? "" : ",", i, i % 3, i % 3);
    }
    return Platform::Json::Parse(json + "}");
}

/// Loading a route file of four times the routes, against loading the smaller one: a file of many routes loads in time
/// that grows with its routes, not with their square, as it did while each route was searched for by its name.
void LoadManyRoutes(benchmark::State& state)
{
    constexpr int Routes = 2'000;
    const Platform::Json small = RouteFile(Routes), large = RouteFile(4 * Routes);
    const auto load = [](const Platform::Json& file) {
        WaypointsData routes;
        routes.Load(file);
        benchmark::DoNotOptimize(routes.Count());
    };
    // Four times the work, and a little more for sorting the names.
    MeasureRatio(
        state, 6, [&] { load(large); }, [&] { load(small); });
}
BENCHMARK(LoadManyRoutes)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace ZEVO::Benchmarks
