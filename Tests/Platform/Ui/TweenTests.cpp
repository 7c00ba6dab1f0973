#include "Platform/Ui/Tween/Tweener.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace ZEVO::Platform {
namespace {

TEST(Ease, MatchesValuesWorkedOutByHand)
{
    struct Case {
        Ease Curve;
        float Progress, Intensity, Expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.25f, 1, 0.25f},
        {Ease::OutQuad, 0.25f, 1, 0.4375f},
        {Ease::Unset, 0.25f, 1, 0.4375f},
        {static_cast<Ease>(37), 0.25f, 1, 0.4375f},
        {Ease::InOutSine, 0.25f, 1, 0.146447f},
        {Ease::InOutCubic, 0.75f, 1, 0.9375f},
        {Ease::OutQuart, 0.5f, 1, 0.9375f},
        {Ease::InQuint, 0.5f, 1, 0.03125f},
        {Ease::InOutExpo, 0.25f, 1, 0.015625f},
        {Ease::OutCirc, 0.4f, 1, 0.8f},
        {Ease::OutBack, 0.58f, 1, 1.100004f},
        {Ease::InBack, 0.5f, 0, 0.125f},
        {Ease::InOutBack, 0.25f, 1, -0.099682f},
        {Ease::OutElastic, 0.15f, 0, 1.353553f},
        {Ease::OutElastic, 0.075f, 1, 1.818603f},
        {Ease::InElastic, 0.925f, 1, 0.818603f},
        {Ease::OutBounce, 1.5f / 2.75f, 1, 0.75f},
        {Ease::OutBounce, 1.5f / 2.75f, 2, 0.5f},
        {Ease::OutBounce, 0.6f, 0, 1},
        {Ease::InBounce, 1.25f / 2.75f, 1, 0.25f},
        {Ease::Flash, 1 / 3.0f, 1, 1},
        {Ease::InFlash, 0.5f, 1, 0.25f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Evaluate(c.Curve, 4 * c.Progress, 4, c.Intensity), c.Expected, 1e-4) << static_cast<int>(c.Curve);
}

TEST(Ease, EveryCurveApproachesItsEnds)
{
    for (int i = 1; i <= 35; ++i) {
        EXPECT_NEAR(Evaluate(static_cast<Ease>(i), 1e-6f, 1), 0, 0.005) << i;
        EXPECT_NEAR(Evaluate(static_cast<Ease>(i), 1 - 1e-6f, 1), 1, 0.005) << i;
    }
}

TEST(Ease, NamesMatchInAnyCase)
{
    EXPECT_EQ(ParseEase("outquad"), Ease::OutQuad);
    EXPECT_EQ(ParseEase("INOUTFLASH"), Ease::InOutFlash);
    EXPECT_EQ(ParseEase("Unset"), std::nullopt);
}

class Tweens : public testing::Test {
protected:
    Tween MoveTo(float end, float duration)
    {
        return tweener.To([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear)
            .SetTarget(&value);
    }

    float After(float seconds)
    {
        tweener.Update(seconds);
        return value;
    }

    std::function<void()> Note(const char* event)
    {
        return [this, event] { events += event; };
    }

    Tweener tweener;
    float value = 0;
    std::string events;
};

TEST_F(Tweens, ReadTheStartAfterTheDelayAndEndExactly)
{
    const Tween tween = MoveTo(10, 2).SetDelay(1).OnComplete(Note("complete ")).OnEnd(Note("end"));
    EXPECT_EQ(After(0.5f), 0);
    value = 6;
    EXPECT_FLOAT_EQ(After(1.5f), 8);
    EXPECT_EQ(After(5), 10);
    EXPECT_EQ(events, "complete end");
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(Tweens, Loop)
{
    struct Case {
        LoopType Type;
        float InSecondLoop, AtEnd;
    };
    for (const Case c :
         {Case{LoopType::Restart, 2.5f, 10}, {LoopType::Yoyo, 7.5f, 0}, {LoopType::Incremental, 12.5f, 20}}) {
        value = 0;
        MoveTo(10, 1).SetLoops(2, c.Type);
        EXPECT_FLOAT_EQ(After(1.25f), c.InSecondLoop);
        EXPECT_FLOAT_EQ(After(9), c.AtEnd);
    }
    MoveTo(1, 1).SetLoops(Tween::Forever);
    After(1000);
    EXPECT_EQ(tweener.ActiveCount(), 1);
}

TEST_F(Tweens, KillingRunsOnlyTheEndCallbackAndSparesWhatItStarts)
{
    MoveTo(10, 1).OnComplete(Note("complete")).OnEnd([&] { MoveTo(-5, 1).OnEnd(Note("second")); });
    After(0.5f);
    tweener.Kill(&value);
    EXPECT_EQ(events, "");
    EXPECT_FLOAT_EQ(After(0.5f), 0);

    tweener.Kill(&value);
    MoveTo(3, 1).OnComplete(Note(" completed")).Kill(true);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(events, "second completed");
}

TEST_F(Tweens, PauseAndVanishWithTheirObject)
{
    bool exists = true;
    MoveTo(10, 1).While([&] { return exists; }).OnEnd(Note("end"));
    tweener.TogglePause(&value);
    EXPECT_EQ(After(0.5f), 0);
    tweener.ResumeAll();
    EXPECT_FLOAT_EQ(After(0.5f), 5);
    exists = false;
    EXPECT_FLOAT_EQ(After(1), 5);
    EXPECT_EQ(events, "");
}

TEST_F(Tweens, SequencePartsStartWhereTheLastEnded)
{
    tweener.Sequence({MoveTo(10, 1).OnComplete(Note("first ")), MoveTo(20, 1)}).SetLoops(2).OnEnd(Note("all"));
    EXPECT_FLOAT_EQ(After(1.5f), 15);
    EXPECT_FLOAT_EQ(After(1), 5);
    EXPECT_FLOAT_EQ(After(9), 20);
    EXPECT_EQ(events, "first all");
}

/// Kill and TogglePause find the targets that the tweens have at that moment, and end them in start order.
TEST_F(Tweens, KillAndPauseFindEachTweenByTheTargetItHasNow)
{
    int other = 0;
    Tween retargeted;
    const Tween first = MoveTo(10, 1).SetTarget(nullptr).OnEnd([&] {
        events += "first ";
        // Started before the kill, so it goes with the others.
        retargeted.SetTarget(&events);
    });
    const Tween second = MoveTo(10, 1).SetTarget(&other).OnEnd(Note("second "));
    retargeted = MoveTo(10, 1).SetTarget(&other).OnEnd(Note("third"));
    // Given in the other order, and after the start.
    second.SetTarget(&events);
    first.SetTarget(&events);
    tweener.Kill(&value);
    tweener.Kill(nullptr);
    EXPECT_EQ(events, "");
    tweener.Kill(&events);
    EXPECT_EQ(events, "first second third");
    EXPECT_FALSE(retargeted.IsActive());

    const Tween paused = MoveTo(10, 1).SetTarget(&other);
    tweener.TogglePause(&other);
    paused.SetTarget(&value);
    EXPECT_EQ(After(0.5f), 0);
    tweener.TogglePause(&value);
    EXPECT_FLOAT_EQ(After(0.5f), 5);
}

/// A target is found again after some or all of its tweens have ended and been dropped, as an address is used again.
TEST_F(Tweens, ATargetIsFoundAgainOnceItsTweensAreDropped)
{
    MoveTo(10, 0.5f).OnEnd(Note("short "));
    MoveTo(10, 2).OnEnd(Note("long "));
    After(1);
    tweener.Kill(&value);
    After(0);
    MoveTo(3, 1).OnEnd(Note("again"));
    tweener.Kill(&value);
    EXPECT_EQ(events, "short long again");
    EXPECT_EQ(tweener.ActiveCount(), 0);
}

/// A handle whose state outlives its tweener, here held by a kill whose callback destroys the tweener, changes no
/// tweener.
TEST(TweenHandles, OutliveTheirTweener)
{
    auto tweener = std::make_unique<Tweener>();
    int target = 0;
    Tween tween = tweener->Start(1, [] { return [](float) {}; }).SetTarget(&target);
    bool ended = false;
    tween.OnEnd([&] {
        tweener.reset();
        tween.SetTarget(nullptr).SetEase(Ease::Linear);
        ended = true;
    });
    tween.Kill();
    EXPECT_TRUE(ended);
    EXPECT_FALSE(tween.IsActive());
}

/// As a HUD at its limit of texts does, each new text kills the tweens of the oldest on its two targets: with thousands
/// held, each kill ends just those, in start order. What a kill among thousands costs, `zevo-bench` measures
/// (TweenerKillAmongThousands).
TEST(TweenTargets, AKillAmongThousandsEndsJustItsTargetsTweensInStartOrder)
{
    constexpr int Held = 5'000, Shown = 20'000;
    Tweener tweener;
    // An object and its label for each text.
    std::vector<std::array<char, 2>> texts(Shown);
    std::vector<int> ended;
    for (int text = 0; text < Shown; ++text) {
        if (text >= Held) {
            tweener.Kill(&texts[text - Held][0]);
            tweener.Kill(&texts[text - Held][1]);
        }
        for (const int target : {1, 0})
            tweener.Start(1000, [] { return [](float) {}; }).SetTarget(&texts[text][target]).OnEnd([&ended, text] {
                ended.push_back(text);
            });
        // A frame, which drops those killed so far.
        if (text == Shown / 2)
            tweener.Update(0.01f);
    }
    EXPECT_EQ(tweener.ActiveCount(), 2 * Held);
    std::vector<int> expected;
    for (int text = 0; text < Shown - Held; ++text)
        expected.insert(expected.end(), 2, text);
    EXPECT_TRUE(ended == expected);
}

/// As a toast shown again and again in one frame: each time kills the target's tweens and starts another. Each kill
/// ends the one tween started last, once, and only the newest is left.
TEST(TweenTargets, OneKilledAndTweenedAgainThousandsOfTimesInAFrameEndsEachOnceAndKeepsTheLast)
{
    constexpr int Shown = 10'000;
    Tweener tweener;
    int target = 0, ended = 0;
    for (int i = 0; i < Shown; ++i) {
        tweener.Kill(&target);
        EXPECT_EQ(ended, i);
        tweener.Start(1, [] { return [](float) {}; }).SetTarget(&target).OnEnd([&ended] { ++ended; });
    }
    EXPECT_EQ(tweener.ActiveCount(), 1);
}

TEST_F(Tweens, ShakeStaysWithinItsStrengthAndComesToRest)
{
    const glm::vec3 rest(3, 4, 5);
    glm::vec3 position = rest;
    tweener.Shake([&] { return position; }, [&](glm::vec3 p) { position = p; }, {.Strength = 5, .Vibrato = 50});
    float furthest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        tweener.Update(0.01f);
        furthest = std::max(furthest, glm::distance(position, rest));
    }
    EXPECT_NEAR(furthest, 5, 0.01);
    EXPECT_EQ(position, rest);
}

} // namespace
} // namespace ZEVO::Platform
