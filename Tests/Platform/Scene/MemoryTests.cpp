#include "Platform/Scene/Assets/ObjectTemplate.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Scene/Support/TestScene.h"
#include "Tests/Support/AllocationWatch.h"

#include <gmock/gmock.h>

#include <new>

namespace ZEVO::Testing {
namespace {

using namespace Platform;
using testing::IsEmpty;

/// While it lives, every allocation on this thread fails, as it does once the machine's memory is gone.
class RefusingAllocations : WatchingAllocations {
public:
    RefusingAllocations() : WatchingAllocations([](std::size_t) { return false; }) {}
};

/// What the components below went through, counted without memory.
struct Tally {
    int Destroyed = 0;
    int Freed = 0;
};

/// Runs out of memory in the callback named `When` ("end": in each of its ends), and counts its ends.
struct Hungry : Component {
    Hungry(std::string when, Tally& tally) : When(std::move(when)), Counts(tally) {}
    ~Hungry() override { ++Counts.Freed; }

    void Eat(std::string_view event)
    {
        const bool ending = event == "disable" || event == "destroy" || event == "quit";
        if (event == When || (When == "end" && ending))
            throw std::bad_alloc();
    }
    void OnCreate() override
    {
        Eat("create");
        StartRoutine(EatLater());
    }
    Routine EatLater()
    {
        co_await NextFrame();
        Eat("routine");
    }
    void OnStart() override { Eat("start"); }
    void OnFixedUpdate() override { Eat("fixed"); }
    void OnUpdate() override { Eat("update"); }
    void OnLateUpdate() override { Eat("late"); }
    void OnDisable() override { Eat("disable"); }
    void OnDestroy() override
    {
        ++Counts.Destroyed;
        if (Ends)
            Ends->DestroyNow();
        Eat("destroy");
    }
    void OnQuit() override { Eat("quit"); }
    void OnLowMemory() override { Eat("low memory"); }

    std::string When;
    Tally& Counts;
    /// Destroyed from this one's end.
    Handle<SceneObject> Ends;
};

/// Cannot even say what it holds.
struct Greedy : Component {
    void Describe(Fields&) override { throw std::bad_alloc(); }
};

TEST(Memory, RunningOutInACallbackOrRoutineEndsTheFrameAndIsLoggedAsNothing)
{
    for (const char* when : {"start", "fixed", "update", "late", "routine", "low memory"}) {
        // Before the scene, whose end its components count.
        Tally tally;
        TestScene world;
        world.Scene.Create("hungry").Add<Hungry>(when, tally);
        world.Scene.Create("fed").Add<Hungry>("", tally);
        LogCapture log;
        EXPECT_THROW(
            {
                world.RunFrames(2, 0.05);
                world.Scene.NotifyLowMemory();
            },
            std::bad_alloc)
            << when;
        EXPECT_THAT(log.Errors, IsEmpty()) << when;
    }
}

TEST(Memory, ADestroyThatRunsOutEndsWholeAndThenTheFrame)
{
    for (const char* when : {"disable", "destroy"}) {
        // Before the scene, whose end its components count.
        Tally tally;
        TestScene world;
        SceneObject& parent = world.Scene.Create("parent");
        const Handle<Hungry> first = parent.CreateChild("a").Add<Hungry>(when, tally);
        const Handle<Hungry> second = parent.CreateChild("b").Add<Hungry>("", tally);
        const Handle<Hungry> third = parent.Add<Hungry>(when, tally);
        world.RunFrames(1);
        parent.Destroy();
        LogCapture log;
        EXPECT_THROW(world.RunFrames(1), std::bad_alloc) << when;
        EXPECT_EQ(tally.Destroyed, 3) << when;
        EXPECT_EQ(tally.Freed, 3) << when << ": all three are freed at the frame's end";
        EXPECT_TRUE(!first && !second && !third && world.Scene.Roots().empty()) << when;
        EXPECT_THAT(log.Errors, IsEmpty()) << when;
        // The next frame is clean.
        EXPECT_NO_THROW(world.RunFrames(1)) << when;
    }
}

TEST(Memory, ASceneEndsWholeWithNoMemoryLeft)
{
    TestContent content;
    Tally tally;
    int made = 0;
    auto scene = std::make_unique<Scene>(content.Clock, content.Assets);
    for (int root = 0; root < 3; ++root) {
        SceneObject& object = scene->Create("root");
        for (int child = 0; child < 40; ++child) {
            SceneObject& below = object.CreateChild("child");
            below.Add<Hungry>("end", tally);
            below.CreateChild("leaf").Add<Hungry>("", tally);
            made += 2;
        }
        // One that was never switched on, and one whose end ends a neighbour's tree first.
        SceneObject& off = object.CreateChild("off");
        off.SetActive(false);
        off.Add<Hungry>("", tally);
        object.Add<Hungry>("", tally).Ends = object.Children().back();
        made += 2;
    }
    scene->Create("spare").Add<Hungry>("end", tally);
    ++made;
    scene->RunFrame();
    {
        const RefusingAllocations refuse;
        scene->NotifyQuit();
        scene.reset();
    }
    EXPECT_EQ(tally.Freed, made);
    // The one never switched on was never created, and is not destroyed either.
    EXPECT_EQ(tally.Destroyed, made - 3);
}

TEST(Memory, AnAssetThatCannotBeHadForMemoryIsNoBadFile)
{
    TestScene world;
    world.Assets.AddImporter(".big", TextAsset::Type,
                             [](const AssetSource&) -> std::shared_ptr<Asset> { throw std::bad_alloc(); });
    world.Assets.AddComponentType<Greedy>("Greedy");
    world.WriteAsset("huge.big", "");
    world.WriteAsset("greedy.prefab", R"({"components": [{"type": "Greedy"}]})");
    LogCapture log;
    EXPECT_THROW(world.Assets.Load<TextAsset>("huge.big"), std::bad_alloc);
    EXPECT_THROW(world.Assets.Load<ObjectTemplate>("greedy.prefab"), std::bad_alloc);
    EXPECT_THAT(log.Errors, IsEmpty());
}

} // namespace
} // namespace ZEVO::Testing
