#include "Benchmarks/Support/Ratio.h"
#include "Engine/Definitions/NativeDataFile.h"
#include "Engine/Definitions/weapon.view.h"
#include "Tests/Engine/Definitions/Support/GameData.h"
#include "Tools/DataCompiler/DataCompiler.h"

#include <fmt/core.h>
#include <google/protobuf/message.h>

#include <bit>
#include <cstdint>
#include <type_traits>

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

/// A zero that the processor only knows once `value` is known. The value is first held in a floating-point register,
/// where a caller would take it, so that no side can load it straight into an integer register where another cannot.
std::uintptr_t ZeroAfter(double value)
{
#if defined(__aarch64__)
    asm volatile("" : "+w"(value));
#else
    asm volatile("" : "+x"(value));
#endif
    auto zero = std::bit_cast<std::uintptr_t>(value);
#if defined(__aarch64__)
    asm volatile("and %0, %0, xzr" : "+r"(zero));
#else
    asm volatile("and $0, %0" : "+r"(zero));
#endif
    return zero;
}

/// Reads the field `Reads` times, each read after the last: the next source is the last one plus a zero that waits
/// for the value, so that each side's loop is a chain of dependent loads whose length is what a read costs. Reads that
/// did not wait would overlap, as many at a time as the core has load units free, and on a loaded machine that number
/// changes from run to run and moves the ratio with it. Each kind of source has a copy of its own, out of line and on a
/// boundary of its own, so that where the linker puts the code around it does not move its loop against the
/// processor's fetch blocks either.
template <typename Source, typename Read>
[[gnu::noinline, gnu::aligned(64)]] void ReadRepeatedly(Source source, Read read)
{
    static_assert(sizeof(Source) == sizeof(std::uintptr_t) && std::is_trivially_copyable_v<Source>);
    auto address = std::bit_cast<std::uintptr_t>(source);
    for (int i = 0; i < Reads; ++i)
        address += ZeroAfter(read(std::bit_cast<Source>(address)));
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
