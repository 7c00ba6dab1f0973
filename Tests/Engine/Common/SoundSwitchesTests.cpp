/*
 * Checks how the sound and music switches are read from and written to the preferences. Reading is
 * lenient: a switch is off just when an integer other than 1 is stored, and a missing value,
 * another type or missing preferences leave it on. Writing stores exactly 1 or 0. The first test
 * runs the same table of stored values for both switches, and the second sets them through
 * SetSwitch and reads them back.
 */
#include "Engine/Common/SoundSwitches.h"
#include "Platform/Core/Preferences.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace ZEVO::Engine {
namespace {

using Platform::Preferences;

/// What a stored value means, for each switch under its own key; the other switch is left as it was.
TEST(SoundSwitches, OnWhenStoredAsOneOrNotStoredAtAll)
{
    struct Case {
        const char* Stored;
        // Puts the value under the given key, so that one row serves both switches.
        std::function<void(Preferences&, std::string_view key)> Store;
        bool On;
    };
    const Case cases[] = {
        {"nothing", [](Preferences&, std::string_view) {}, true},
        {"1", [](Preferences& p, std::string_view key) { p.SetInt(key, 1); }, true},
        {"0", [](Preferences& p, std::string_view key) { p.SetInt(key, 0); }, false},
        {"2", [](Preferences& p, std::string_view key) { p.SetInt(key, 2); }, false},
        {"-1", [](Preferences& p, std::string_view key) { p.SetInt(key, -1); }, false},
        {"a text", [](Preferences& p, std::string_view key) { p.SetString(key, "0"); }, true},
        {"a fraction", [](Preferences& p, std::string_view key) { p.SetFloat(key, 0.5f); }, true},
    };
    for (const auto& [which, key, other] : {std::tuple{SoundSwitch::Sound, "PlaySound", SoundSwitch::Music},
                                            std::tuple{SoundSwitch::Music, "PlayMusic", SoundSwitch::Sound}}) {
        EXPECT_EQ(StoredKey(which), key);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << key << " stored as " << c.Stored);
            // A fresh store for each row keeps the previous row's value from deciding this one.
            Preferences stored;
            c.Store(stored, key);
            EXPECT_EQ(IsSwitchedOn(which, &stored), c.On);
            EXPECT_TRUE(IsSwitchedOn(other, &stored));
        }
    }
    EXPECT_TRUE(IsSwitchedOn(SoundSwitch::Sound, nullptr));
    EXPECT_TRUE(IsSwitchedOn(SoundSwitch::Music, nullptr));
}

TEST(SoundSwitches, AreStoredAsOneOrZero)
{
    Preferences stored;
    // 2 reads as off, so SetSwitch must replace the value and cannot leave it as it is.
    stored.SetInt("PlayMusic", 2);
    SetSwitch(SoundSwitch::Music, stored, true);
    EXPECT_EQ(stored.GetInt("PlayMusic"), 1);
    SetSwitch(SoundSwitch::Sound, stored, false);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(stored.GetInt("PlaySound", -1), 0);
    EXPECT_FALSE(IsSwitchedOn(SoundSwitch::Sound, &stored));
    EXPECT_TRUE(IsSwitchedOn(SoundSwitch::Music, &stored));
}

} // namespace
} // namespace ZEVO::Engine
