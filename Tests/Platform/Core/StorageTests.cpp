#include "Platform/Core/OrderedMap.h"
#include "Platform/Core/Preferences.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Core/Support/TempDirectory.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ZEVO::Platform {
namespace {

using namespace testing;

TEST(Files, AFailedWriteNamesThePathAndLeavesNothingBehind)
{
    const Testing::TempDirectory folder;
    folder.Write("a/b.txt", "old");
    EXPECT_EQ(ReadTextFile(folder.Write("a/b.txt", "\xEF\xBB\xBFnew")), "new");
    EXPECT_THAT([&] { folder.Write("a", "over a folder"); }, ThrowsMessage<std::runtime_error>(HasSubstr("/a: ")));
    EXPECT_THAT(ListFiles(folder.Root(), true), ElementsAre(folder / "a/b.txt"));
    EXPECT_THROW(ReadFile(folder / "a"), std::runtime_error);
}

TEST(Files, JoinInsideRefusesToLeaveTheFolder)
{
    EXPECT_EQ(JoinInside("root", "a/../b/..c"), Path("root/b/..c"));
    for (const char* name : {"", ".", "..", "a/..", "../root/x", "a/../../x", "/etc/passwd"})
        EXPECT_EQ(JoinInside("root", name), std::nullopt) << name;
    EXPECT_EQ(JoinInside("root", std::string_view("..\0x", 4)), std::nullopt);
}

TEST(Files, StaysInsideFollowsEveryLinkAndEveryDotDot)
{
    namespace fs = std::filesystem;
    const Testing::TempDirectory folder;
    const Path level = folder / "level";
    const Path outside = folder / "elsewhere";
    folder.Write("level/in/a.json", "");
    folder.Write("elsewhere/file", "");
    fs::create_directory_symlink(level / "in", level / "inner");
    fs::create_directory_symlink("in", level / "relative");
    fs::create_directory_symlink(outside, level / "out");
    fs::create_symlink(outside / "new.json", level / "in/dangling.json");
    fs::create_symlink(outside / "file", level / "in/file.json");
    fs::create_symlink("loop", level / "loop");

    struct Case {
        const char* Path;
        bool Inside;
    };
    for (const Case c : {Case{"in/a.json", true}, Case{"in/new.json", true}, Case{"missing/deeper/a.json", true},
                         Case{"inner/a.json", true}, Case{"relative/a.json", true}, Case{"in/../in/b.json", true},
                         Case{"out/a.json", false}, Case{"out/../a.json", false}, Case{"out/../level/a.json", true},
                         Case{"in/../../elsewhere/a.json", false}, Case{"missing/../../elsewhere", false},
                         Case{"in/dangling.json", false}, Case{"in/file.json", false}, Case{"loop", false}})
        EXPECT_EQ(StaysInside(level, level / c.Path), c.Inside) << c.Path;
    // Through a link to the level itself, and from a level that is not there.
    fs::create_directory_symlink(level, folder / "shortcut");
    EXPECT_TRUE(StaysInside(folder / "shortcut", level / "in/a.json"));
    EXPECT_FALSE(StaysInside(folder / "gone", folder / "gone/a.json"));
}

TEST(Files, AWriteGoesAroundALinkWhereItsDraftWouldBe)
{
    // Links in the names that the drafts of this process take next would lead a write that opened them outside.
    const Testing::TempDirectory folder;
    const Path outside = folder.Write("elsewhere/secret", "kept");
    std::filesystem::create_directory(folder / "level");
    for (int serial = 0; serial < 64; ++serial)
        std::filesystem::create_symlink(outside, folder / fmt::format("level/.{}-{}.draft", getpid(), serial));
    WriteTextFile(folder / "level/a.json", "new");
    EXPECT_EQ(ReadTextFile(folder / "level/a.json"), "new");
    EXPECT_EQ(ReadTextFile(outside), "kept");
}

TEST(Files, APipeInTheFilesPlaceIsWrittenIntoNeverReplaced)
{
    const Testing::TempDirectory folder;
    const Path pipe = folder / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Nobody reads it: the write fails at once, and says why.
    EXPECT_THAT([&] { WriteTextFile(pipe, "lost"); }, ThrowsMessage<std::runtime_error>(HasSubstr("pipe: ")));
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));

    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    WriteTextFile(pipe, "read");
    char text[8] = {};
    EXPECT_EQ(::read(reader, text, sizeof text), 4);
    ::close(reader);
    EXPECT_STREQ(text, "read");
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
    EXPECT_THAT(ListFiles(folder.Root()), IsEmpty()) << "no draft left beside it";

    // A link to the pipe, as /dev/stdout is to the standard output, is written through and stays a link; one to a
    // file is replaced, and the file left as it was.
    std::filesystem::create_symlink(pipe, folder / "stream");
    EXPECT_TRUE(IsWrittenInPlace(folder / "stream"));
    const int again = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(again, 0);
    WriteTextFile(folder / "stream", "through");
    char through[16] = {};
    EXPECT_EQ(::read(again, through, sizeof through), 7);
    ::close(again);
    EXPECT_STREQ(through, "through");
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "stream"));
    const Path file = folder.Write("file", "kept");
    std::filesystem::create_symlink(file, folder / "to-file");
    EXPECT_FALSE(IsWrittenInPlace(folder / "to-file"));
    WriteTextFile(folder / "to-file", "new");
    EXPECT_FALSE(std::filesystem::is_symlink(folder / "to-file"));
    EXPECT_EQ(ReadTextFile(file), "kept");
}

TEST(Files, AnEndWhereTheProcessStandsRemovesOnlyTheFilesStillUnfinished)
{
    const Testing::TempDirectory folder;
    const Path finished = folder.Write("finished", "");
    {
        const UnfinishedFile once(finished);
    }
    const Path unfinished = folder.Write("unfinished", "");
    const UnfinishedFile held(unfinished);
    RemoveUnfinishedFiles();
    EXPECT_THAT(ListFiles(folder.Root()), ElementsAre(finished));
}

TEST(Files, APlainFileNameHasNoFolderDriveOrControlCharacter)
{
    for (const char* name : {"save.dat", "..c", "a b", "r\u00e9plays"})
        EXPECT_TRUE(IsPlainFileName(name)) << name;
    for (const char* name : {"", ".", "..", "a/b", "a\\b", "C:x", "line\nbreak"})
        EXPECT_FALSE(IsPlainFileName(name)) << name;
    EXPECT_FALSE(IsPlainFileName(std::string_view("a\0b", 3)));
}

TEST(Preferences, SurviveARestartWithTheirKinds)
{
    const Testing::TempDirectory folder;
    {
        Preferences first(folder / "p.json");
        first.SetInt("count", 3);
        first.SetFloat("volume", 2);
        first.SetString("gone", "soon");
        first.DeleteKey("gone");
    }
    const Preferences second(folder / "p.json");
    EXPECT_EQ(second.GetInt("count"), 3);
    EXPECT_EQ(second.GetFloat("volume"), 2);
    EXPECT_EQ(second.GetString("count", "other kind"), "other kind");
    EXPECT_FALSE(second.HasKey("gone"));
}

TEST(Preferences, OnlyTheUserMayReadThem)
{
    // They hold secrets. An older version's file is closed to others as soon as it is read.
    const Testing::TempDirectory folder;
    const Path older = folder.Write("older.json", "{}");
    std::filesystem::permissions(older, std::filesystem::perms(0644));
    const Preferences read(older);
    Preferences(folder / "new.json").SetInt("a", 1);
    for (const Path& file : {older, folder / "new.json"})
        EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms(0600))
            << file;
}

TEST(Preferences, ADamagedFileIsSetAsideBesideTheEarlierOnes)
{
    // Starts in turn on one file: each damaged file is kept, the same bytes once, and the copies are the user's alone.
    const Testing::TempDirectory folder;
    struct Case {
        const char* Text;
        const char* KeptAs;
    };
    for (const Case c : {Case{"{\"a\": 1,", "p.json.damaged"}, Case{"{\"a\": 1,", "p.json.damaged"},
                         Case{"[2", "p.json.damaged.2"}, Case{"three", "p.json.damaged.3"}}) {
        Testing::LogCapture log;
        Preferences(folder.Write("p.json", c.Text)).SetInt("b", 2);
        ASSERT_EQ(log.Errors.size(), 1u) << c.Text;
        EXPECT_THAT(log.Errors[0], HasSubstr(std::string("kept as ") + c.KeptAs));
        EXPECT_EQ(ReadTextFile(folder / c.KeptAs), c.Text);
        EXPECT_EQ(std::filesystem::status(folder / c.KeptAs).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms(0600));
        EXPECT_EQ(Preferences(folder / "p.json").GetInt("b"), 2) << "started afresh";
    }
    EXPECT_EQ(ReadTextFile(folder / "p.json.damaged"), "{\"a\": 1,");
    EXPECT_EQ(ReadTextFile(folder / "p.json.damaged.2"), "[2");
    EXPECT_FALSE(FileExists(folder / "p.json.damaged.4"));
}

TEST(Json, KeepsMemberOrderAndKindsOfNumber)
{
    const std::string text = R"({"z":1,"a":[2.0,4294967297,true,null,{}],"m":"\"é\n"})";
    const Json json = Json::Parse(text);
    EXPECT_EQ(json.Dump(), text);
    EXPECT_EQ(Json::Parse(json.Dump(2)), json);
    EXPECT_EQ(json.At("z").Type(), JsonType::Int);
    EXPECT_EQ(json.At("a").At(0).Type(), JsonType::Double);
    EXPECT_EQ(json.At("a").At(1).Type(), JsonType::Long);
    EXPECT_EQ(Json::Parse(R"({"a":1,"b":2,"a":3})").Dump(), R"({"a":3,"b":2})");
    EXPECT_EQ(Json(Json::Object{{"f", 0.1f}, {"s", "x"}}).Dump(), R"({"f":0.1,"s":"x"})");
}

TEST(Json, ErrorsSayWhere)
{
    EXPECT_THAT([] { Json::Parse("{\n\"a\": 1,}"); }, ThrowsMessage<JsonError>(HasSubstr("line 2, column 8")));
    EXPECT_THAT([] { Json::Parse(R"({"size": 1.5})").GetInt("size"); }, ThrowsMessage<JsonError>(HasSubstr("size")));
    struct Case {
        std::string Text;
        std::string Error;
    };
    const std::string nul = "a NUL byte, which JSON text cannot hold (a string writes it \\u0000)";
    for (const Case& c : {
             // The parser would take a NUL for the end of the text, and read on no further.
             Case{std::string("123\0", 4), "JSON parse error at line 1, column 4: " + nul},
             Case{std::string("{\"a\":1}\0garbage", 15), "JSON parse error at line 1, column 8: " + nul},
             Case{std::string("{\"a\":\n 1\0}", 10), "JSON parse error at line 2, column 3: " + nul},
             Case{std::string("[\"a\0\"]", 6), "JSON parse error at line 1, column 4: " + nul},
             // A fault before the NUL is told as it is.
             Case{std::string("[1 2\0]", 6),
                  "JSON parse error at line 1, column 4: syntax error while parsing array - unexpected number literal; "
                  "expected ']'"},
             // The bracket that goes past the limit; those in a string do not count.
             Case{std::string(100000, '['), "JSON parse error at line 1, column 257: nested more than 256 deep"},
             Case{"{\"x\": \"[[[\",\n \"y\": " + std::string(300, '['),
                  "JSON parse error at line 2, column 262: nested more than 256 deep"},
             Case{"[1,\n 1e999]", "JSON parse error at line 2, column 6: number overflow parsing '1e999'"},
             // A bad number of any length is quoted cut, as names are.
             Case{"[1." + std::string(100000, '5') + "e]", "JSON parse error at line 1, column 100005: syntax error "
                                                           "while parsing value - invalid number; expected "
                                                           "'+', '-', or digit after exponent; last read: '1." +
                                                               std::string(198, '5') + "\u2026 (100004 bytes)'"},
         }) {
        try {
            Json::Parse(c.Text);
            ADD_FAILURE() << c.Error;
        } catch (const JsonError& error) {
            EXPECT_EQ(error.what(), c.Error);
        }
    }
}

TEST(OrderedMap, KeepsFirstInsertionOrderThroughChanges)
{
    OrderedMap<std::string, int> map{{"c", 1}, {"a", 2}, {"b", 3}};
    map.Set("a", 20);
    EXPECT_FALSE(map.Add("b", 30));
    EXPECT_TRUE(map.Remove("c"));
    map["c"] += 4;
    EXPECT_EQ(std::vector(map.begin(), map.end()),
              (std::vector<std::pair<std::string, int>>{{"a", 20}, {"b", 3}, {"c", 4}}));
    EXPECT_EQ(map.At("b"), 3);

    const OrderedSet<int> set{5, 1, 5, 3};
    EXPECT_THAT(std::vector(set.begin(), set.end()), ElementsAre(5, 1, 3));
}

} // namespace
} // namespace ZEVO::Platform
