#include "Platform/Core/Routine.h"
#include "Platform/Core/ScopeExit.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

#include <gmock/gmock.h>

namespace ZEVO::Platform {
namespace {

Routine Inner(std::string& trail, std::function<void()> action)
{
    const ScopeExit mark([&] { trail += "~inner "; });
    trail += "inner ";
    co_await NextFrame();
    action();
    co_await EndOfFrame();
}

Routine Outer(std::string& trail, std::function<void()> action)
{
    const ScopeExit mark([&] { trail += "~outer"; });
    try {
        co_await Inner(trail, action);
        trail += "after ";
    } catch (const std::logic_error&) {
        trail += "caught ";
    }
}

TEST(Routine, StartsAtOnceAndItsWaiterGoesOnInTheSameStep)
{
    std::string trail;
    Routine routine = Outer(trail, [] {});
    EXPECT_EQ(trail, "inner ");
    EXPECT_TRUE(routine.Step(RoutinePhase::EndOfFrame));
    EXPECT_TRUE(routine.Step());
    EXPECT_TRUE(routine.Step());
    EXPECT_FALSE(routine.Step(RoutinePhase::EndOfFrame));
    EXPECT_EQ(trail, "inner ~inner after ~outer");
}

TEST(Routine, AnExceptionReachesTheWaiterOrTheLog)
{
    std::string caught, uncaught;
    Testing::LogCapture log;
    RoutineSet set;
    set.Start(Outer(uncaught, [] { throw std::runtime_error("lost"); }));
    set.Start(Outer(caught, [] { throw std::logic_error("handled"); }));
    set.Step();
    EXPECT_EQ(caught, "inner ~inner caught ~outer");
    EXPECT_THAT(log.Errors, testing::ElementsAre("lost"));
    EXPECT_TRUE(set.IsEmpty());
}

TEST(Routine, DestroyingTheOwnerCancelsTheChainEvenFromWithin)
{
    std::string first, second;
    auto owner = std::make_unique<RoutineSet>();
    owner->Start(Outer(first, [&] { owner.reset(); }));
    owner->Start(Outer(second, [] { FAIL() << "resumed after its owner was gone"; }));
    owner->Step();
    EXPECT_EQ(first, "inner ~inner ~outer");
    EXPECT_EQ(second, first);
}

TEST(Routine, WaitUntilAsksOncePerUpdate)
{
    int asked = 0;
    Routine routine = WaitUntil([&] { return ++asked == 3; });
    EXPECT_TRUE(routine.Step());
    EXPECT_FALSE(routine.Step());
}

} // namespace
} // namespace ZEVO::Platform
