#include "Platform/Core/Log.h"
#include "Platform/Entities/System.h"

#include <gmock/gmock.h>

namespace ZEVO::Platform {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

struct Number {
    int Value = 0;
};
struct Padded {
    bool Flag;
    std::int64_t Wide;
};
struct Marked {};

std::vector<Entity> CreateNumbers(World& world, int count)
{
    std::vector<Entity> entities;
    for (int i = 0; i < count; ++i)
        entities.push_back(world.Create(Number{i}));
    return entities;
}

std::vector<int> Numbers(const World& world, const Query& filter = {})
{
    std::vector<int> numbers;
    world.Each(filter, [&](Entity, const Number& number) { numbers.push_back(number.Value); });
    return numbers;
}

TEST(World, AnOldHandleNeverNamesTheEntityThatTookItsIndex)
{
    World world;
    const Entity old = world.Create(Number{1});
    EXPECT_EQ(old, (Entity{1, 1}));
    world.Destroy(old);
    EXPECT_EQ(world.AtIndex(1), Entity::Null);

    const Entity next = world.Create(Number{2});
    world.Destroy(old);
    world.Remove<Number>(old);
    EXPECT_EQ(next, (Entity{1, 2}));
    EXPECT_EQ(world.AtIndex(1), next);
    EXPECT_EQ(world.Get<Number>(next).Value, 2);

    for (const Entity bad : {old, Entity::Null, Entity{-1, 1}, Entity{900, 1}}) {
        EXPECT_FALSE(world.Exists(bad));
        EXPECT_EQ(world.TryGet<Number>(bad), nullptr);
        EXPECT_THROW(world.Add<Marked>(bad), std::invalid_argument);
    }
    EXPECT_THAT([&] { world.Get<Padded>(next); }, ThrowsMessage<std::invalid_argument>(HasSubstr("Padded")));
}

TEST(World, ALimitedWorldRefusesAnEntityPastItsLimitWithoutChangingAnything)
{
    World world;
    world.LimitEntities(3, [] { throw std::length_error("full"); });
    const std::vector<Entity> made = CreateNumbers(world, 3);
    EXPECT_THAT([&] { world.Create(Number{9}); }, ThrowsMessage<std::length_error>("full"));
    EXPECT_THROW(world.Create<Marked>(), std::length_error);
    EXPECT_EQ(world.LivingCount(), 3);
    EXPECT_THAT(Numbers(world), ElementsAre(0, 1, 2));
    // Room that is given back may be taken again.
    world.Destroy(made[1]);
    world.Create(Number{7});
    EXPECT_THAT(Numbers(world), ElementsAre(0, 7, 2));
    EXPECT_EQ(world.LivingCount(), 3);
}

TEST(World, ReusedStorageIsBlankToTheLastByte)
{
    World world;
    Entity entity = world.Create<Padded, DynamicBuffer<int>, std::string>();
    std::memset(&world.Get<Padded>(entity), 1, sizeof(Padded));
    world.Buffer<int>(entity).push_back(3);
    world.Get<std::string>(entity) = "left over";
    world.Destroy(entity);

    entity = world.Create<Padded, DynamicBuffer<int>, std::string>();
    const unsigned char zeros[sizeof(Padded)] = {};
    EXPECT_EQ(std::memcmp(&world.Get<Padded>(entity), zeros, sizeof zeros), 0);
    EXPECT_TRUE(world.Buffer<int>(entity).empty());
    EXPECT_EQ(world.Get<std::string>(entity), "");
}

TEST(World, TagsFilterAWalkWithoutReorderingIt)
{
    World world;
    const std::vector<Entity> entities = CreateNumbers(world, 4);
    world.Add<Marked>(entities[2]);
    world.Add<Marked>(entities[0]);

    EXPECT_THAT(Numbers(world), ElementsAre(0, 1, 2, 3));
    EXPECT_THAT(Numbers(world, Query().With<Marked>()), ElementsAre(0, 2));
    EXPECT_THAT(Numbers(world, Query().Without<Marked>()), ElementsAre(1, 3));
    EXPECT_THROW(world.Singleton<Marked>(), std::logic_error);
    world.Remove<Marked>(entities[0]);
    EXPECT_EQ(world.Singleton<Marked>(), entities[2]);
}

TEST(World, AWalkSkipsWhatIsCreatedOrDestroyedDuringItAndKeepsItsReferences)
{
    World world;
    const std::vector<Entity> entities = CreateNumbers(world, 130);
    std::vector<int> visited;
    world.Each(Query().Without<Marked>(), [&](Entity, Number& number) {
        if (number.Value == 0) {
            world.Destroy(entities[1]);
            world.Destroy(entities[100]);
            world.Add<Marked>(entities[129]);
            CreateNumbers(world, 5000); // Takes both freed indices, which the walk has still to pass.
            number.Value = -1;
        }
        visited.push_back(number.Value);
    });

    std::vector<int> expected{-1};
    for (int i = 2; i < 129; ++i) {
        if (i != 100)
            expected.push_back(i);
    }
    EXPECT_EQ(visited, expected);
    EXPECT_EQ(world.Get<Number>(entities[0]).Value, -1);
    EXPECT_EQ(world.Count(), 5128);
}

TEST(CommandBuffer, PlaysInOrderAndPassesOverDeadEntities)
{
    World world;
    const std::vector<Entity> entities = CreateNumbers(world, 2);
    CommandBuffer commands;
    commands.Add(entities[1], Number{5});
    commands.Append(entities[1], 8);
    commands.Destroy(entities[0]);
    commands.Create(Number{7}, Marked{});
    commands.Add(entities[0], Number{6});
    commands.Remove<Marked>(entities[0]);
    EXPECT_THAT(Numbers(world), ElementsAre(0, 1));

    Barrier barrier(world, "Barrier", commands);
    barrier.Update();
    barrier.Update();
    EXPECT_THAT(Numbers(world), ElementsAre(7, 5));
    EXPECT_THAT(Numbers(world, Query().With<Marked>()), ElementsAre(7));
    EXPECT_THAT(world.Buffer<int>(entities[1]), ElementsAre(8));
}

class Tracer final : public System {
public:
    Tracer(World& world, std::string_view name, std::string& trace, std::vector<Query> queries = {})
        : System(world, name), m_trace(trace)
    {
        for (const Query& query : queries)
            AddQuery(query);
    }
    ~Tracer() override { m_trace += "~" + Name(); }

private:
    void OnUpdate() override { m_trace += Name(); }

    std::string& m_trace;
};

TEST(SystemGroup, SkipsASystemWhileNoneOfItsQueriesMatches)
{
    World world;
    std::string trace;
    {
        SystemGroup group(world, "Group");
        group.Emplace<Tracer>(world, "a", trace, std::vector{Query().With<Number>(), Query().With<Marked>()});
        group.Add(group.Emplace<Tracer>(world, "b", trace));
        group.Update();
        world.Create<Marked>();
        group.Update();
    }
    EXPECT_EQ(trace, "bab~b~a");
}

struct Declared {
    std::string Name;
    SystemOrder Order;
};

struct SortCase {
    std::string Description;
    /// In the order of adding.
    std::vector<Declared> Members;
    std::vector<std::string> Sorted;
    int Warnings = 0;
};

std::vector<std::string> NamesOf(const SystemGroup& group)
{
    std::vector<std::string> names;
    for (const System* member : group.Members())
        names.push_back(member->Name());
    return names;
}

constexpr SystemOrder::Part Start = SystemOrder::Part::First, End = SystemOrder::Part::Last;

TEST(SystemGroup, SortsItsMembersByTheirDeclarationsAndThenByTheirNames)
{
    const std::vector<SortCase> cases = {
        {"shorter names first, whatever the order of adding", {{"Ccc"}, {"Aa"}, {"Bbb"}}, {"Aa", "Bbb", "Ccc"}},
        {"names of one length by their characters", {{"Bb"}, {"Ab"}, {"Ba"}}, {"Ab", "Ba", "Bb"}},
        {"the first and the last part",
         {{"Zz", {.In = End}}, {"Aa"}, {"LongFirst", {.In = Start}}, {"B", {.In = End}}},
         {"LongFirst", "Aa", "B", "Zz"}},
        {"after another", {{"Aa", {.After = {"Bbb"}}}, {"Bbb"}}, {"Bbb", "Aa"}},
        {"before another", {{"Aa"}, {"Ccc", {.Before = {"Aa"}}}}, {"Ccc", "Aa"}},
        {"the next is the shortest of those that may run",
         {{"Ccc"}, {"Dd", {.After = {"Aa"}}}, {"Aa"}, {"Eeee", {.Before = {"Dd"}}}},
         {"Aa", "Ccc", "Eeee", "Dd"}},
        {"a chain against the names",
         {{"A", {.After = {"Bb"}}}, {"Bb", {.After = {"Ccc"}}}, {"Ccc"}},
         {"Ccc", "Bb", "A"}},
        {"an order naming another part is ignored",
         {{"Ending", {.In = End}},
          {"Bb", {.After = {"Ending"}}},
          {"Aaa", {.Before = {"Opening"}}},
          {"Opening", {.In = Start}}},
         {"Opening", "Bb", "Aaa", "Ending"},
         2},
        {"an order naming no member is ignored",
         {{"Bb", {.After = {"Missing"}, .Before = {"Gone"}}}, {"Aaa"}},
         {"Bb", "Aaa"},
         2},
    };
    for (const SortCase& c : cases) {
        World world;
        std::string trace;
        SystemGroup group(world, "Group");
        for (const auto& [name, order] : c.Members)
            group.Emplace<Tracer>(world, name, trace).SetOrder(order);
        int warnings = 0;
        {
            const LogRedirect count([&](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning; });
            group.SortSystems();
        }
        EXPECT_EQ(NamesOf(group), c.Sorted) << c.Description;
        EXPECT_EQ(warnings, c.Warnings) << c.Description;
        group.Update();
        std::string inOrder;
        for (const std::string& name : c.Sorted)
            inOrder += name;
        EXPECT_EQ(trace, inOrder) << c.Description << ": the group updates in that order";
    }
}

TEST(SystemGroup, SortsTheGroupsWithinItAndRefusesACircle)
{
    World world;
    std::string trace;
    SystemGroup root(world, "Root");
    auto& inner = root.Emplace<SystemGroup>(world, "Inner");
    inner.Emplace<Tracer>(world, "Bb", trace);
    inner.Emplace<Tracer>(world, "A", trace);
    root.Emplace<Tracer>(world, "C", trace).SetOrder({.Before = {"Inner"}});
    root.SortSystems();
    EXPECT_THAT(NamesOf(root), ElementsAre("C", "Inner"));
    EXPECT_THAT(NamesOf(inner), ElementsAre("A", "Bb"));

    inner.Emplace<Tracer>(world, "D", trace).SetOrder({.After = {"E"}});
    inner.Emplace<Tracer>(world, "E", trace).SetOrder({.After = {"D"}});
    EXPECT_THAT([&] { inner.SortSystems(); },
                ThrowsMessage<std::logic_error>(HasSubstr("Inner goes round in a circle: D, E.")));
    EXPECT_THAT(NamesOf(inner), ElementsAre("A", "Bb", "D", "E"));
}

} // namespace
} // namespace ZEVO::Platform
