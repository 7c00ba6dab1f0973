/*
 * Checks that a singleton is found or made per scene, and that its destruction is remembered per
 * type. IsDestroy takes no scene, so each test uses a type of its own.
 */
#include "Engine/Terrain/Scene/Singleton.h"
#include "Tests/Platform/Scene/Support/TestScene.h"

#include <gtest/gtest.h>

namespace ZEVO::Testing {

// Declared outside the unnamed namespace, so the qualified name in the object's name is plain.
class Director : public Engine::Terrain::Singleton<Director> {};
class Placed : public Engine::Terrain::Singleton<Placed> {};

namespace {

TEST(Singleton, IsMadeOnceOnAnObjectThatOutlivesTheScene)
{
    TestScene stage;
    Director& director = Director::Instance(stage.Scene);
    EXPECT_EQ(&Director::Instance(stage.Scene), &director);
    EXPECT_EQ(stage.Scene.FindAll<Director>().size(), 1u);
    EXPECT_EQ(director.Object().Name, "(singleton) ZEVO::Testing::Director");
    EXPECT_FALSE(Director::IsDestroy());

    director.Object().DestroyNow();
    EXPECT_TRUE(Director::IsDestroy());
    static_cast<void>(Director::Instance(stage.Scene));
    EXPECT_EQ(stage.Scene.FindAll<Director>().size(), 1u) << "a new one is made all the same";
}

TEST(Singleton, TakesTheScenesFirstOne)
{
    TestScene stage;
    Placed& first = stage.Scene.Create("First").Add<Placed>();
    stage.Scene.Create("Second").Add<Placed>();
    EXPECT_EQ(&Placed::Instance(stage.Scene), &first);

    TestScene other;
    // The first object is still alive here, so its address cannot have been reused by the other
    // scene's.
    EXPECT_NE(&Placed::Instance(other.Scene), &first) << "nor is it another scene's";
}

} // namespace
} // namespace ZEVO::Testing
