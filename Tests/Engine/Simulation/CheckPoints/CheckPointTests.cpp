/*
 * Checks how the state of units is hashed, stored in snapshots and compared, down to exact hash
 * values, bytes and log texts. UnitHasher hashes a world and can fill a snapshot on the way, with
 * blocks of bytes in the order of HashedTypes; ReportSnapshotDifferences then sets two snapshots
 * side by side and logs what differs. ReplayCollector compares a running hash with a recorded
 * stream instead. The constants follow the order and layout of the hashed types, so a change to
 * those needs new values here.
 */
#include "Engine/Simulation/CheckPoints/HashedTypes.h"
#include "Engine/Simulation/CheckPoints/NamedValues.h"
#include "Engine/Simulation/CheckPoints/SnapshotDifferences.h"
#include "Engine/Simulation/Input/LocalInputProxy.h"
#include "Tests/Engine/Simulation/Input/InputRig.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

#include <gmock/gmock.h>

namespace ZEVO::Engine::Simulation {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

// These index both the list of hashed types and the component blocks of a snapshot, so the two
// share one order, and a type inserted ahead of them moves them.
constexpr int TagBlock = 15;
constexpr int ChildrenBlock = 31;

FrameSnapshot SnapshotOf(const World& world)
{
    FrameSnapshot snapshot;
    // The snapshot is a by-product of hashing; the hash itself is dropped.
    UnitHasher().Hash(world, &snapshot);
    return snapshot;
}

TEST(UnitHash, IsTheSameInEveryBuild)
{
    World world;
    // Entities with a UnitComponent and nothing else do not count as units: the hash stays 0.
    for (int i = 0; i < 4; ++i)
        world.Create<UnitComponent>();
    EXPECT_EQ(UnitHasher().Hash(world), 0);

    const std::vector unit{CreateUnitEntity(world)};
    world.Get<UnitTagComponent>(unit[0]).LastEffectTreeId = 7;
    world.Buffer<ChildrenEntityBufferElement>(unit[0]) = {{{9, 1}}, {{10, 1}}};

    std::string block;
    EXPECT_EQ(HashedTypes()[TagBlock].HashAndSnapshot(world, unit, nullptr).ToString(), "787655+1");
    EXPECT_EQ(HashedTypes()[ChildrenBlock].HashAndSnapshot(world, unit, &block).ToString(), "171561557+3");
    // The block is a count of 2 in 8 bytes, low byte first, then an index and a version of 4 bytes
    // each for the two children: 8 + 2 * 8 = 24. The escapes are octal, so \11 and \12 are 9 and
    // 10. The length is passed because a plain literal would end at its first zero byte.
    EXPECT_EQ(block, std::string("\2\0\0\0\0\0\0\0\11\0\0\0\1\0\0\0\12\0\0\0\1\0\0\0", 24));

    world.Get<PositionComponent>(unit[0]) = PositionComponent({1, 0, -2});
    EXPECT_EQ(UnitHasher().Hash(world), 78928624);
}

/// Fails where the fields leave a gap that alignment does not explain, which is where one is missing from its list.
void ExpectFieldsCover(const ValueType& type, const std::string& path)
{
    // Rounds an offset up to the next multiple: 5 aligned to 4 gives (5 + 3) / 4 * 4 = 8, and 8
    // stays 8.
    const auto aligned = [](std::size_t offset, std::size_t to) { return (offset + to - 1) / to * to; };
    std::size_t end = 0;
    for (const Field& field : type.Fields) {
        const std::string name = path + "." + std::string(field.Name);
        // After a 1-byte field at 0, one aligned to 4 must sit at 4; at 8 it would leave four
        // bytes that no listed field accounts for.
        EXPECT_EQ(field.Offset, aligned(end, field.Type->Alignment)) << name;
        end = field.Offset + field.Type->Size;
        // A nested type is checked by itself, with offsets that start again from 0.
        if (!field.Type->Fields.empty())
            ExpectFieldsCover(*field.Type, name);
    }
    // Behind the last field there may be no more than the padding that the type's own alignment
    // asks for.
    EXPECT_EQ(type.Size, aligned(end, type.Alignment)) << path;
}

TEST(HashedTypes, ListEveryField)
{
    // Has to be changed by hand when the list grows or shrinks.
    EXPECT_EQ(HashedTypes().size(), 34u);
    for (const HashedType& type : HashedTypes())
        ExpectFieldsCover(type.Value(), std::string(type.Name));
}

TEST(CheckPointSystem, NamesTheUnhashedTypesOnceThereIsAUnit)
{
    Testing::LogCapture log;
    InputRig game(std::make_unique<LocalInputProxy>());
    // The rig comes with a unit, which has to go before the first tick.
    game.World.Destroy(game.Unit);
    game.Tick();
    EXPECT_FALSE(log.Contains("CheckPointSystem"));

    CreateUnitEntity(game.World);
    // Two ticks, while the exact list below has room for one line per type: the report is not
    // repeated.
    game.Tick(2);
    // Both are left out on purpose, so a sound game names them only where the log's details are asked for.
    const std::string text = "CheckPointSystem is missing component type: ZEVO::Engine::Components::";
    EXPECT_THAT(log.Infos, ElementsAre(text + "UnitAttachStateComponent", text + "MoverMotionOverlay"));
    EXPECT_TRUE(log.Warnings.empty());
    EXPECT_TRUE(log.Errors.empty());
}

TEST(SnapshotDifferences, ListTheFieldsOfEachValueThatDiffers)
{
    World world;
    const Entity unit = CreateUnitEntity(world);
    world.Buffer<ChildrenEntityBufferElement>(unit) = {{{9, 1}}};
    // Taken with one child in the list. The second one, added below, has no counterpart and is
    // compared with zeros, hence "Index: 0 vs. 10".
    const FrameSnapshot before = SnapshotOf(world);
    world.Get<UnitComponent>(unit).Info.UnitType = UnitType::Structure;
    world.Buffer<ChildrenEntityBufferElement>(unit).push_back({{10, 0}});
    world.Get<RvoComponent>(unit).Target = {1.5f, -0.1f};
    world.Get<RallyPointComponent>(unit).RallyPointLocalPosition.y = -1;

    Testing::LogCapture log;
    ReportSnapshotDifferences(before, SnapshotOf(world));
    // The lines come in the order of the hashed types, not in that of the changes above. Numbers
    // are shown with their bits: -1 in fixed point with 32 fraction bits is FFFFFFFF00000000, and
    // 1.5 as a float is 3FC00000.
    EXPECT_THAT(log.Errors, ElementsAre("Snapshot difference found:\n"
                                        "  Entity: Entity(1:1) vs Entity(1:1)\n"
                                        "  UnitComponent:\n"
                                        "    TeamId: 0\n"
                                        "    PlayerId: 0\n"
                                        "    Info:\n"
                                        "      UnitType: Unit vs. Structure <------------------\n"
                                        "      TypeId: 0\n"
                                        "      CardId: 0\n",
                                        "UnitComponent: found differences.",
                                        HasSubstr("vs. (0:0000000000000000,-1:FFFFFFFF00000000,0:0000000000000000) <"),
                                        "RallyPointComponent: found differences.",
                                        HasSubstr("vs. (1.5(3FC00000),-0.1(BDCCCCCD)) <"),
                                        "RvoComponent: found differences.", HasSubstr("Index: 0 vs. 10 <"),
                                        "ChildrenEntityBufferElement [Buffer]: found differences."));
    EXPECT_THAT(log.Infos, Contains("PositionComponent: no change."));
}

TEST(SnapshotDifferences, CountAUnitThatWasMadeAgainAsTwo)
{
    World world;
    const Entity unit = CreateUnitEntity(world);
    world.Get<UnitTagComponent>(unit).LastEffectTreeId = 7;
    const FrameSnapshot before = SnapshotOf(world);
    world.Destroy(unit);
    // The new unit takes the index of the old one with the next version, 1:2 after 1:1. Matching
    // by index alone would report changes in one unit instead of one gone and one come.
    CreateUnitEntity(world);

    Testing::LogCapture log;
    ReportSnapshotDifferences(before, SnapshotOf(world));
    EXPECT_THAT(log.Errors, Contains(HasSubstr("Entity(1:1) vs Entity.Null")).Times(1));
    EXPECT_THAT(log.Errors, Contains(HasSubstr("Entity.Null vs Entity(1:2)")).Times(27));
}

TEST(SnapshotDifferences, SurviveAnyBytesAndRefuseBlocksThatDoNotAddUp)
{
    Testing::LogCapture log;
    World world;
    CreateUnitEntity(world);
    const FrameSnapshot sound = SnapshotOf(world);
    // Replaces one block in a copy, so that the sound snapshot stays whole for the next case.
    const auto report = [&](int block, std::string bytes) {
        FrameSnapshot damaged = sound;
        damaged.mutable_chunks(0)->set_components(block, bytes);
        ReportSnapshotDifferences(damaged, sound);
    };
    const auto malformed = ThrowsMessage<std::runtime_error>(HasSubstr("malformed"));
    // Three sizes that do not fit: too few bytes for the component, no room for the 8-byte count,
    // and a count of all one bits with just 8 bytes behind it.
    EXPECT_THAT([&] { report(TagBlock, "abc"); }, malformed);
    EXPECT_THAT([&] { report(ChildrenBlock, ""); }, malformed);
    EXPECT_THAT([&] { report(ChildrenBlock, std::string(16, '\xFF')); }, malformed);

    // The size is right this time, so the block must be printed whatever its bytes hold: a bool of
    // 0xFF reads as True, and an enum value without a name appears as its number.
    report(14, std::string(sizeof(TdBehaviorComponent), '\xFF'));
    EXPECT_TRUE(log.Contains("Enabled: True vs. False"));
    EXPECT_TRUE(log.Contains("BehaviorState: -1 vs. RandomAttack"));

    FrameSnapshot shorter = sound;
    shorter.mutable_chunks(0)->mutable_components()->RemoveLast();
    EXPECT_THAT([&] { ReportSnapshotDifferences(sound, shorter); },
                ThrowsMessage<std::runtime_error>("Snapshot has an unexpected number of components."));
}

TEST(ReplayCollector, ReportsTheFirstDifferenceAndThenTheHash)
{
    // One record is a hash of 5, the length and text of the name, then the length and bytes of the
    // value 5: 4 + 4 + 5 + 4 + 4 = 21 bytes.
    const std::string recorded("\5\0\0\0\5\0\0\0Count\4\0\0\0\5\0\0\0", 21);
    struct Case {
        std::string stream;
        const char* name;
        SnapshotCollector::Value value;
        const char* error;
    };
    // Hash, name and data are read in this order, and the last three cases fail at one of them: a
    // bool meets 4 recorded bytes, a name has a length of all one bits, and an empty stream has no
    // hash.
    const Case cases[] = {
        {recorded, "Count", 6, "data of Rvo@Count doesn't match from replay\n  m_value: 5 vs. 6 <------------------\n"},
        {recorded, "Other", 6, "Desync detected: Rvo@Other: Other vs. replay Count"},
        {recorded, "Count", true, "failed to read replay data of Rvo@Count from replay."},
        {recorded.substr(0, 4) + "\xFF\xFF\xFF\xFF", "Count", 6,
         "failed to read replay name of Rvo@Count from replay."},
        {"", "Count", 6, "failed to read replay hash of Rvo@Count from replay."},
    };
    for (const Case& c : cases) {
        Testing::LogCapture log;
        FrameSnapshot snapshot;
        snapshot.add_chunks()->set_entities(recorded + c.stream);
        int mismatches = 0;
        ReplayCollector collector("Rvo", 99, &snapshot, [&] { ++mismatches; });
        // The recorded name is Count, yet nothing is logged here: while the hashes agree, names
        // are not compared.
        collector.Add("Renamed", 5);
        collector.Add(c.name, c.value);
        collector.Add("Later", 1.0f);
        collector.Finish();
        EXPECT_THAT(log.Errors, ElementsAre(EndsWith(c.error), EndsWith("vs. replay 99")));
        // The callback runs once although two errors are logged, and the value added after the
        // first difference brings no third.
        EXPECT_EQ(mismatches, 1);
    }
}

} // namespace
} // namespace ZEVO::Engine::Simulation
