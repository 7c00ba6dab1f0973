#include "Benchmarks/Support/Ratio.h"
#include "Engine/Definitions/NativeDataFile.h"
#include "Engine/Definitions/weapon.view.h"
#include "Tests/Engine/Definitions/Support/GameData.h"
#include "Tools/DataCompiler/DataCompiler.h"

#include <fmt/core.h>
#include <google/protobuf/message.h>

namespace ZEVO::Benchmarks {
namespace {

using namespace Engine;

/// Weapons of twenty set fields each, in families of ten that inherit from their first.
std::string WeaponsJson(int count)
{
    std::string json = R"({"weapons": {)";
    for (int i = 0; i < count; ++i) {
        json += fmt::format(R"({0}"Weapon{1}": {{"parent": "{2}", "family": "Ranged", "effect": "Hit{1}",
            "criticalChance": 0.1, "criticalEffect": "Crit", "channeled": true, "canFireWhileMoving": true,
            "disabled": false, "distanceCheckMode": 1, "validators": ["IsAlive", "IsEnemy"],
            "stats": {{"preSwing": 0.2, "backSwing": 0.3, "period": 1.5, "minimalRange": 1, "range": {1},
                       "scanRange": 7, "arc": 90, "bufferRange": 1, "useInitialCooldown": true}}}})",
                            i == 0 ? "" : ",", i, i % 10 == 0 ? "" : fmt::format("Weapon{}", i / 10 * 10));
    }
    return json + "}}";
}

/// Verifying, loading and merging an image, against parsing the same data from protobuf's wire form.
void LoadGameData(benchmark::State& state)
{
    const Tools::DataSource source{"weapons", WeaponsJson(10'000)};
    const Platform::Bytes image = Tools::CompileModule({&source, 1});
    const auto message = Tools::NewSchemaMessage("zevo.engine.proto.DataFile");
    Proto::ReadJson(source.Json, *message);
    const std::string wire = message->SerializeAsString();

    MeasureRatio(
        state, 1,
        [&] {
            const Native::NativeDataFile file({Native::DataModule::FromImage("level", image)});
            benchmark::DoNotOptimize(file.Weapons().Count());
        },
        [&] {
            const std::unique_ptr<Proto::Message> parsed(message->New());
            benchmark::DoNotOptimize(parsed->ParseFromString(wire));
        });
}
BENCHMARK(LoadGameData)->Unit(benchmark::kMillisecond);

constexpr int Reads = 200'000;

/// Reads the field `Reads` times. Each time the source is taken anew from memory and the value loaded into a register,
/// so that neither side can skip a load or keep its source out of memory where the other cannot. Each kind of source
/// has a copy of its own, out of line and on a boundary of its own, so that where the linker puts the code around it
/// does not move its loop against the processor's fetch blocks: the ratio then says what the read costs, not where it
/// lies.
template <typename Source, typename Read>
[[gnu::noinline, gnu::aligned(64)]] void ReadRepeatedly(Source source, Read read)
{
    for (int i = 0; i < Reads; ++i) {
        asm volatile("" : "+m"(source));
        double value = read(source);
        asm volatile("" : "+r"(value) : : "memory");
    }
}

/// A cached read of an inherited field of a sub-message, against the same read through two plain pointers. Both sources
/// are a pointer wide and taken alike, so that the two loops differ only in the read.
void ReadCachedField(benchmark::State& state)
{
    struct Plain {
        const double* Range;
    };
    struct PlainView {
        const Plain* Record;
    };
    const auto file = Testing::MakeDataFile({WeaponsJson(2)});
    const Views::Weapon weapon = file->Weapons().Find("Weapon1");
    const double range = weapon.Stats().Range();
    const Plain plain{&range};
    static_assert(sizeof(PlainView) == sizeof(Views::Weapon));

    MeasureRatio(
        state, 5, [&] { ReadRepeatedly(weapon, [](Views::Weapon view) { return view.Stats().Range(); }); },
        [&] { ReadRepeatedly(PlainView{&plain}, [](PlainView view) { return *view.Record->Range; }); });
}
BENCHMARK(ReadCachedField);

} // namespace
} // namespace ZEVO::Benchmarks
