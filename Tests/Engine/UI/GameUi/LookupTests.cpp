/*
 * Checks how texts and images are found by name, and what is logged when they are not. Each test
 * sets up its sources, asks repeatedly and compares both the answers and the lines held by
 * LogCapture, since remembering a name is what keeps its message from repeating. Remote images are
 * loaded by a Routine that the tests step to its end by hand, with Serve standing in for the
 * network.
 */
#include "Platform/Core/Files.h"
#include "Platform/Scene/Localization.h"
#include "Tests/Engine/UI/GameUi/Support/HudStage.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Scene/Support/TestScene.h"

#include <fmt/format.h>

namespace ZEVO::Engine::UI {
namespace {

using namespace Testing;
using namespace Platform;
using testing::_;
using testing::ElementsAre;

// The cycle is cut where a key comes up again: loop asks for back, back asks for loop, and that
// inner loop becomes <invalid> inside the outer x and y. Empty braces are no reference and stay as
// they are.
TEST(Translations, ResolveReferencesParametersAndLineBreaks)
{
    // In this raw string the JSON holds an escaped backslash followed by n, so the text itself has
    // those two characters, and the lookup turns them into a line break.
    const auto level = LoadSharedData(R"({"localizationEntries": {
        "a": {"text": "{{b}}!\\n{{}}"}, "b": {"text": "{[n]} left"}, "loop": {"text": "x{{back}}y"},
        "back": {"text": "{{loop}}"}, "gap": {"text": "x{{none}}y"}}})");
    Translations texts;
    texts.SetDataTranslationEntries(level->ProtoData());
    LogCapture log;
    EXPECT_EQ(texts.GetTranslationResolvingReferences("a", {{"n", "3"}}), "3 left!\n{{}}");
    EXPECT_EQ(texts.GetTranslationResolvingReferences("loop"), "x<invalid>y");
    // The second round gives the same answer without a second error.
    for (int repeat = 0; repeat < 2; ++repeat)
        EXPECT_EQ(texts.GetTranslationResolvingReferences("gap"), "xy");
    EXPECT_THAT(log.Errors, ElementsAre("Detected circular localization key references: loop => back => loop",
                                        "Localization key none not found."));
}

/// Scripts may ask for a new key at every call: only the answers for known keys are remembered.
TEST(Translations, RememberOnlyKnownKeys)
{
    const auto level = LoadSharedData(R"({"localizationEntries": {"a": {"text": "A"}}})");
    Translations texts;
    texts.SetDataTranslationEntries(level->ProtoData());
    // Every round asks for a different unknown key, so remembering the misses as well would leave
    // 1001 entries instead of one.
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(texts.GetTranslationResolvingReferences(std::string(1000, 'k') + std::to_string(i)), "");
        EXPECT_EQ(texts.GetTranslationResolvingReferences("a"), "A");
    }
    EXPECT_EQ(texts.Remembered(), 1u);
}

/// The player's language chooses among the level's translations and the game's languages; untranslated texts and the
/// longest text of a key are the same whichever the player chose, and that longest text is never shorter than the one
/// shown.
TEST(Translations, GiveThePlayersLanguageTheUntranslatedTextAndTheLongestOfAllLanguages)
{
    // The key "road" is not in the level but in the game's languages, so resolving "hint" has to
    // combine both sources.
    const auto level = LoadSharedData(R"({"localizationEntries": {
        "hint": {"text": "Go {{road}}", "translations": {"fr": {"text": "Allez par {{road}} !"}, "de": {"text": "Los"}}},
        "loop": {"text": "{{loop}}"}}})");
    struct Case {
        const char* Chosen;
        const char* Hint;
        const char* Road;
    };
    // Klingon is not among the languages offered, and choosing it leaves the English texts in
    // place.
    for (const Case c : {Case{"English", "Go north", "north"}, Case{"French", "Allez par le nord !", "le nord"},
                         Case{"Klingon", "Go north", "north"}}) {
        TestScene stage;
        std::vector<std::shared_ptr<Language>> languages;
        for (const auto& [name, code, road] :
             {std::tuple{"English", "en", "north"}, std::tuple{"French", "fr", "le nord"}}) {
            // The reference is to the Language on the heap, not to the vector's element, so it
            // stays valid when the vector grows.
            auto& language = *languages.emplace_back(std::make_shared<Language>());
            language.Name = name;
            language.Code = code;
            language.Terms.Texts.Set("road", road);
        }
        stage.Scene.Create("Languages").Add<LanguageSource>().Languages = languages;
        auto& localization = stage.Scene.Service<Localization>();
        // The languages must be in the scene before this call gathers them, and gathered before
        // one can be chosen by name.
        localization.UpdateSources(stage.Scene);
        localization.ChooseLanguage(c.Chosen);

        Translations shown(&localization), untranslated(&localization, Translations::Language::Untranslated);
        shown.SetDataTranslationEntries(level->ProtoData());
        untranslated.SetDataTranslationEntries(level->ProtoData());
        LogCapture log;
        EXPECT_EQ(shown.GetTranslationResolvingReferences("hint"), c.Hint) << c.Chosen;
        EXPECT_EQ(shown.GetTranslationResolvingReferences("road"), c.Road) << c.Chosen;
        EXPECT_EQ(untranslated.GetTranslationResolvingReferences("hint"), "Go north") << c.Chosen;
        EXPECT_EQ(untranslated.GetTranslationResolvingReferences("road"), "north") << c.Chosen;
        // French, which the game offers, is the longest; German, which it does not, is never shown.
        for (Translations* texts : {&shown, &untranslated}) {
            // Each language is measured with its own terms: the French hint with the French road
            // has 19 characters, against 8 for "Go north". Mixing in the English road would give
            // only 17.
            EXPECT_EQ(texts->LongestText("hint"), std::string_view("Allez par le nord !").size()) << c.Chosen;
            EXPECT_EQ(texts->LongestText("road"), std::string_view("le nord").size()) << c.Chosen;
            EXPECT_EQ(texts->LongestText("none"), 0u) << c.Chosen;
            EXPECT_EQ(texts->LongestText("loop"), std::string_view("<invalid>").size()) << c.Chosen;
        }
        // Measuring the languages that nobody is shown logs nothing.
        EXPECT_THAT(log.Errors, testing::IsEmpty()) << c.Chosen;
    }
}

TEST(ImageLibrary, AsksItsSourcesInOrderAndWarnsOnce)
{
    const auto atlasWith = [](const char* name) {
        const auto atlas = std::make_shared<SpriteAtlas>();
        atlas->Sprites.emplace_back(std::make_shared<Sprite>(MakeSolidTexture({})))->Name = name;
        return atlas;
    };
    const auto level = LoadSharedData("");
    // "coin" is in both this atlas and the base one, so comparing the pointer below shows that the
    // base atlas is asked first.
    level->UsedAtlases["declared"] = atlasWith("coin");
    ImageLibrary images;
    images.Level = level.get();
    images.BaseSpriteAtlas = atlasWith("coin");
    images.AdditionalSpriteAtlases = {atlasWith("gem")};
    LogCapture log;
    for (int repeat = 0; repeat < 2; ++repeat) {
        EXPECT_EQ(images.FindImage("coin"), images.BaseSpriteAtlas->Sprites[0]);
        EXPECT_TRUE(images.FindImage("gem"));
        // The empty name is asked for too, since the first lookup finds nothing, yet it adds no
        // warning of its own.
        EXPECT_FALSE(images.FindImage("ghost") || images.FindImage(""));
    }
    EXPECT_THAT(log.Warnings,
                ElementsAre(testing::HasSubstr("not declared"), testing::HasSubstr(R"(ZEVO.Texture("ghost"))")));
}

/// Scripts name the images, and may name a new one at every call: the library remembers only so many names, each KiB
/// of a name counted as one more, and past them finds what it finds without warning.
TEST(ImageLibrary, RemembersOnlySoManyNames)
{
    const auto level = LoadSharedData("");
    const auto atlas = std::make_shared<SpriteAtlas>();
    atlas->Sprites.emplace_back(std::make_shared<Sprite>(MakeSolidTexture({})))->Name = "coin";
    const std::string big(100'000, 'g');
    struct Case {
        std::string Prefix;
        /// Each name counts one and each whole KiB of it one more.
        std::size_t Entries;
    };
    // 100,000 / 1024 is 97 whole KiB, so a big name counts as 98. The digits appended below are
    // too few to reach the next KiB at 100,352.
    for (const Case& c : {Case{"ghost", 1}, Case{big, 1 + big.size() / 1024}}) {
        ImageLibrary images;
        images.Level = level.get();
        images.BaseSpriteAtlas = atlas;
        LogCapture log;
        // Rounded down, because a name that does not fit whole is not kept. Were the limit 1000,
        // big names would stop at 10, holding 980 entries.
        const std::size_t remembered = ImageLibrary::MaxRememberedNames / c.Entries;
        for (std::size_t i = 0; i < remembered + 1000; ++i)
            EXPECT_FALSE(images.FindImage(c.Prefix + std::to_string(i)));
        EXPECT_TRUE(images.FindImage("coin"));
        // The first name asked for is still remembered, so it brings no new warning even now that
        // the limit is reached.
        EXPECT_FALSE(images.FindImage(c.Prefix + "0"));
        // What is held, not only what is warned of: the names are kept up to the limit and those past it let go.
        EXPECT_LE(images.RememberedEntries(), ImageLibrary::MaxRememberedNames);
        // The room left is smaller than one more name, so the library did not stop remembering too
        // early.
        EXPECT_GT(images.RememberedEntries(), ImageLibrary::MaxRememberedNames - c.Entries);
        // One warning for each remembered name and a single one for reaching the limit; the names
        // after it, and "coin", add none.
        ASSERT_EQ(log.Warnings.size(), remembered + 1);
        EXPECT_THAT(log.Warnings.back(),
                    testing::StartsWith(fmt::format("The HUD was asked for more than {} image names",
                                                    ImageLibrary::MaxRememberedNames)));
        for (const std::string& line : log.Warnings)
            EXPECT_LT(line.size(), 1000u);
    }
}

// Records the request before it suspends, then answers a frame later. A target ending in "missing"
// leaves the body unset, one ending in "junk" gets three bytes that are no PNG, and any other gets
// a 2 by 2 image. The target is taken by value because the coroutine still reads it after the
// caller has moved on; the body and the request list are references and must outlive the routine.
Routine Serve(std::string target, std::optional<Bytes>& body, std::vector<std::string>& requests)
{
    requests.push_back(target);
    co_await NextFrame();
    if (!target.ends_with("missing"))
        body = target.ends_with("junk") ? Bytes{1, 2, 3} : EncodePng(Image(2, 2));
}

TEST(ImageLibrary, RemoteImagesComeFromTheDiskOrTheNetwork)
{
    const TempDirectory folder;
    std::vector<std::string> requests, loaded;
    const auto load = [&](ImageLibrary& images, const Path& data, std::vector<std::string> names, int project = 7) {
        const auto get = [&](std::string target, std::optional<Bytes>& body) { return Serve(target, body, requests); };
        Routine routine =
            images.LoadRemoteImages({data, get}, project, names, [&](const auto& result) { loaded = result; });
        // Stepping to the end before returning keeps the local callbacks alive for as long as the
        // routine uses them. An error inside the routine comes out of Step, which the last load
        // below relies on.
        while (routine.Step()) {
        }
    };
    LogCapture log;
    ImageLibrary first, second, third;
    // Asking before the load makes the library remember the miss, which the later lookup in the
    // same library still returns.
    EXPECT_FALSE(first.FindImage("a b"));
    load(first, folder.Root(), {"a b", "missing", "junk", "../up"});
    EXPECT_THAT(loaded, ElementsAre("a b", "../up"));
    EXPECT_FALSE(first.FindImage("a b")) << "an earlier miss is remembered for the level";
    EXPECT_EQ(requests[0], "/api/public/project/7/remoteImage?key=a%20b");
    // The junk answer leaves no file here, so a later load would not find undecodable bytes on the
    // disk.
    EXPECT_THAT(ListFiles(folder.Root() / "remoteImages/7"), ElementsAre(folder.Root() / "remoteImages/7/a b"));
    EXPECT_EQ(log.Errors.size(), 2u);

    load(second, folder.Root(), {"a b"});
    EXPECT_THAT(loaded, ElementsAre("a b"));
    EXPECT_TRUE(second.FindImage("a b"));
    // Still the four requests of the first load: the second library took the image from the
    // folder.
    EXPECT_EQ(requests.size(), 4u);
    ImageLibrary otherProject;
    load(otherProject, folder.Root(), {"a b"}, 8);
    EXPECT_THAT(requests, ElementsAre(_, _, _, _, "/api/public/project/8/remoteImage?key=a%20b"))
        << "another project's image of the same name is its own";

    // A cache folder inside a file cannot be made: the routine ends with that error and calls nobody back.
    loaded = {"untouched"};
    EXPECT_THROW(load(third, folder.Root() / "remoteImages/7/a b", {"unwritable"}), std::filesystem::filesystem_error);
    EXPECT_THAT(loaded, ElementsAre("untouched"));
    // No request was added, so the folder is tried before the network is asked.
    EXPECT_EQ(requests.size(), 5u);
}

TEST(ImageLibrary, ARemoteImageThatFailsIsLoggedByTheStartOfItsName)
{
    // A script may ask for any name, and may ask again in every frame.
    for (const std::string_view ending : {"missing", "junk"}) {
        // The ending comes last so that Serve still recognises it. The log must give the full
        // length, 100,007 bytes for "missing", while the line itself stays short.
        const std::string name = std::string(100000, 'h') + std::string(ending);
        std::vector<std::string> requests;
        const auto get = [&](std::string target, std::optional<Bytes>& body) { return Serve(target, body, requests); };
        LogCapture log;
        ImageLibrary images;
        Routine routine = images.LoadRemoteImages({{}, get}, 7, {name}, [](const auto&) {});
        while (routine.Step()) {
        }
        ASSERT_EQ(log.Errors.size(), 1u) << ending;
        EXPECT_LT(log.Errors[0].size(), 2 * Log::NameBound) << ending;
        EXPECT_TRUE(log.Contains(fmt::format("({} bytes)", name.size()))) << ending;
    }
}

TEST(ImageLibrary, RemoteImagesThatFailAgainAndAgainAreLoggedOnlySoOften)
{
    std::vector<std::string> requests;
    const auto get = [&](std::string target, std::optional<Bytes>& body) { return Serve(target, body, requests); };
    LogCapture log;
    ImageLibrary images;
    // The same library serves all 30 calls, so its count of failures runs on across them. With two
    // failures a call, the 10 named in the warning are used up in the fifth call, and the
    // remaining failures bring that one warning and no errors.
    for (int call = 0; call < 30; ++call) {
        Routine routine = images.LoadRemoteImages({{}, get}, 7, {"missing", "also-missing"}, [](const auto&) {});
        while (routine.Step()) {
        }
    }
    EXPECT_EQ(requests.size(), 60u) << "each is asked for again";
    EXPECT_EQ(log.Errors.size(), ImageLibrary::ReportedFailedFetches);
    EXPECT_THAT(log.Warnings,
                ElementsAre("More than 10 remote images failed to be fetched; the others are not reported."));
}

} // namespace
} // namespace ZEVO::Engine::UI
