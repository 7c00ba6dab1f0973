/*
 * Runs the packer as a process of its own in a temporary folder, and judges it by its exit status,
 * what it prints and the files it leaves. `RunProgram` sends the two streams to files that the
 * next run overwrites, so `Errors` and `Output` speak of the latest run only. The tests expect
 * status 0 for success, 1 when something could not be packed and 2 for a wrong command line.
 * Several tests run the program more than once over one folder, so the order of their steps
 * matters.
 */
#include "Engine/Definitions/NativeDataFile.h"
#include "Engine/Definitions/data_file.view.h"
#include "Platform/Core/Text.h"
#include "Tests/Platform/Core/Support/Sanitizers.h"
#include "Tests/Platform/Core/Support/TempDirectory.h"
#include "Tools/Packer/Packer.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>

namespace ZEVO::Tools {
namespace {

using namespace Engine;
using ::testing::HasSubstr;

class Packer : public ::testing::Test {
protected:
    /// Runs the real program and gives its exit status.
    int RunProgram(std::string_view arguments, std::string_view before = {})
    {
        // The packer is found from the place of the test program, so the tests do not depend on
        // the directory they are started in.
        const Platform::Path tests = std::filesystem::read_symlink("/proc/self/exe").parent_path();
        // `before` runs in the same shell as the program, after the change of folder, so a limit
        // set there holds for the program and ends with that shell. It has to bring its own "&& ".
        // The arguments are not quoted, so the shell splits them at spaces.
        const std::string command =
            fmt::format("cd '{}' && {}'{}' {} > output.txt 2> errors.txt", m_folder.Root().string(), before,
                        (tests / "../bin/zevo-pack").string(), arguments);
        // `std::system` gives a wait status, not an exit status: a program that exits with 1 comes
        // back as 256 on Linux.
        return WEXITSTATUS(std::system(command.c_str()));
    }

    std::string Errors() const { return Platform::ReadTextFile(m_folder / "errors.txt"); }
    std::string Output() const { return Platform::ReadTextFile(m_folder / "output.txt"); }

    // `dependencies` goes into the JSON list as it stands, so the caller writes the quotes: `"d",
    // "b"` makes a list of two names, and an empty text makes an empty list. `name` may be a path
    // of several folders.
    void WriteModule(std::string_view name, std::string_view dependencies)
    {
        m_folder.Write(fmt::format("{}/Definitions/Settings.json", name),
                       fmt::format(R"({{"settings": {{"dependencies": [{}]}}}})", dependencies));
    }

    Testing::TempDirectory m_folder;
};

TEST_F(Packer, CompilesDefinitionsInFileOrderAndCopiesTheRest)
{
    // Written before a.json on purpose: the expected order must come from the file names, not from
    // the order in which the files were made.
    m_folder.Write("level/Definitions/b.json", R"({"weapons": {"Axe": {}}, "cameraSettings": {"focalPointX": 2}})");
    m_folder.Write("level/Definitions/a.json", R"({"weapons": {"Spear": {}, "Bow": {}},
        "camera_settings": {"focalPointX": 1, "viewMode": "PerspectiveOnly"},
        "settings": {"type": "MODULE"}})");
    m_folder.Write("level/Scripts/main.lua", "print(1)");
    ASSERT_EQ(RunProgram("level/ out"), 0) << Errors();

    EXPECT_THAT(Platform::ListFiles(m_folder / "out", true),
                ::testing::ElementsAre(m_folder / "out/Scripts/main.lua", m_folder / "out/data.bytes"));
    const Platform::Bytes image = Platform::ReadFile(m_folder / "out/data.bytes");
    const Native::NativeDataFile file({Native::DataModule::FromImage("level", image)});
    std::string order;
    for (const auto& [name, weapon] : file.Weapons())
        order += name + " ";
    // The names of a.json come first, in the order of its text, then those of b.json. Sorted names
    // would give "Axe Bow Spear".
    EXPECT_EQ(order, "Spear Bow Axe ");
    // Both files set the camera under two spellings of one key. The later file wins for the member
    // that it repeats, 2 over 1, and the view mode that only a.json gives is kept.
    EXPECT_EQ(file.CameraSettings().FocalPointX(), 2);
    EXPECT_EQ(file.CameraSettings().ViewMode(), Views::CameraSettings::Types::ViewMode::PerspectiveOnly);
    EXPECT_EQ(file.Settings().Type(), Views::MapSettings::Types::Type::Module);

    // Packs the same source within the test's own process, so bytes that hang on addresses or
    // other state of one process would differ here.
    PackFolder(m_folder / "level", m_folder / "again");
    EXPECT_EQ(Platform::ReadFile(m_folder / "again/data.bytes"), image) << "another process gave other bytes";
}

TEST_F(Packer, BadSourceIsNamedAndLeavesNoOutput)
{
    struct Case {
        std::string_view Json, Complaint;
    };
    // Stays in place and valid through every case. The last case is wrong only because this file
    // already defines Axe.
    m_folder.Write("level/Definitions/first.json", R"({"weapons": {"Axe": {}}})");
    m_folder.Write("level/Terrain.txt", "flat");
    // In turn: an unknown member deep inside a definition, a value of the wrong type, a syntax
    // error on the third line of the text, and a name defined in two files.
    for (const Case c :
         {Case{R"({"weapons": {"Bow": {"stats": {"rnge": 1}}}})", "rnge"},
          Case{R"({"weapons": {"Bow": {"disabled": "maybe"}}})", "disabled"}, Case{"{\n\"weapons\": {\n,}}", "line 3"},
          Case{R"({"weapons": {"Axe": {}}})", "weapons.Axe is already defined in"}}) {
        m_folder.Write("level/Definitions/second.json", c.Json);
        EXPECT_EQ(RunProgram("level out"), 1) << c.Json;
        EXPECT_THAT(Errors(), ::testing::AllOf(HasSubstr("second.json"), HasSubstr(c.Complaint)));
        // Checked after each case, so that output left by one cannot pass unnoticed into the next.
        EXPECT_FALSE(Platform::DirectoryExists(m_folder / "out"));
    }
}

TEST_F(Packer, RefusesLevelJsonThatDoesNotParse)
{
    for (const char* name : {"Waypoints.json", "GameEntityList.json"}) {
        // The folder is named after the file it tests, so each round has a level of its own and
        // the expected path reads "Waypoints.json/Waypoints.json".
        m_folder.Write(fmt::format("{}/Definitions/Settings.json", name), "{}");
        // The comma missing between 2 and 3 is on the third line, where the message has to point.
        m_folder.Write(fmt::format("{}/{}", name, name), "{\n\"a\": [1,\n 2 3]}");
        EXPECT_EQ(RunProgram(fmt::format("{} out", name)), 1);
        EXPECT_THAT(Errors(), ::testing::AllOf(HasSubstr(fmt::format("{}/{}: ", name, name)), HasSubstr("line 3")));
        EXPECT_FALSE(Platform::DirectoryExists(m_folder / "out"));
    }
    // Valid JSON with a null where a route would be: only text that does not parse is refused.
    m_folder.Write("fine/Waypoints.json", R"({"a": {"Route": null}})");
    EXPECT_EQ(RunProgram("fine out"), 0) << "values of the wrong kind are the level's to forgive";
}

TEST_F(Packer, AFileTooLargeForTheMemoryLeftIsNamed)
{
    // The sanitizer reserves a vast range of addresses at its start, far more than the cap below
    // allows.
    if (Testing::UnderAddressSanitizer)
        GTEST_SKIP() << Testing::NoCapUnderAddressSanitizer;
    // Eight megabytes of route that read as about 190 MB of values, under a cap of 100 MB, which the program alone
    // stays well within.
    m_folder.Write("level/Definitions/Settings.json", "{}");
    std::string route = R"({"a": {"Route": [0)";
    // Starts from 1 because the opening text already holds the first zero. Four million values of
    // two bytes each make the eight megabytes.
    for (int i = 1; i < 4'000'000; ++i)
        route += ",0";
    m_folder.Write("level/Waypoints.json", route + "]}}");
    m_folder.Write("small/Definitions/Settings.json", "{}");
    m_folder.Write("small/Waypoints.json", R"({"a": {"Route": [0]}})");
    // `ulimit -v` counts in units of 1024 bytes, so 100 << 10, or 102400, is 100 MB of address
    // space.
    const std::string cap = fmt::format("ulimit -v {} && ", 100 << 10);
    // The control run: a small level packs under the same cap, so the failure that follows is due
    // to the size of the route.
    EXPECT_EQ(RunProgram("small small-out", cap), 0) << Errors();
    EXPECT_EQ(RunProgram("level out", cap), 1);
    // Compared whole, so that the run has to end with this one message and nothing beside it.
    EXPECT_EQ(Errors(), "zevo-pack: level/Waypoints.json: the machine has no memory left to read it (the file is too "
                        "large to pack).\n");
    EXPECT_FALSE(Platform::DirectoryExists(m_folder / "out"));
}

TEST_F(Packer, RefusesModulesThatDependOnThemselves)
{
    struct Case {
        std::string_view Dependencies, Complaint;
    };
    WriteModule("b", R"("c")");
    // "unpacked" exists nowhere and stands first, so the search has to pass over a module that it
    // cannot find before it reaches the one that closes the ring.
    WriteModule("c", R"("unpacked", "a")");
    WriteModule("d", "");
    // In the second case d has no dependencies and is searched first. It must not show up in the
    // reported chain, which holds only the modules of the ring.
    for (const Case c : {Case{R"("a")", "The module a names itself as a dependency."},
                         Case{R"("d", "b")", "The module a depends on itself: a -> b -> c -> a."}}) {
        WriteModule("a", c.Dependencies);
        EXPECT_EQ(RunProgram("a out/a"), 1) << c.Dependencies;
        EXPECT_THAT(Errors(), HasSubstr(c.Complaint));
    }
    // The same ring entered at another place: the chain starts and ends with the module being
    // packed.
    EXPECT_EQ(RunProgram("c out/c"), 1);
    EXPECT_THAT(Errors(), HasSubstr("The module c depends on itself: c -> a -> b -> c."));

    // A module that is only packed is read from beside the output.
    WriteModule("a", R"("d")");
    // With c gone and the source of b moved away from its neighbours, the packed out/b becomes the
    // only place where b's dependency on c can be read.
    std::filesystem::remove_all(m_folder / "c");
    std::filesystem::create_directory(m_folder / "only");
    std::filesystem::rename(m_folder / "b", m_folder / "only/b");
    ASSERT_EQ(RunProgram("only/b out/b"), 0) << Errors();
    WriteModule("a", R"("b")");
    EXPECT_EQ(RunProgram("a out/a"), 0) << "c is neither packed nor a source, so the cycle is not seen";
    // Brings c back and closes the ring: c and a are read from their sources, b from its packed
    // form.
    WriteModule("c", R"("a")");
    ASSERT_EQ(RunProgram("c out/c"), 1);
    EXPECT_THAT(Errors(), HasSubstr("The module c depends on itself: c -> a -> b -> c.")) << "b read from out/b";
}

TEST_F(Packer, PacksAFolderOfLevelsAndListsThoseThatFail)
{
    WriteModule("levels/One", "");
    WriteModule("levels/Group/Two", "");
    // A level inside the assets of another level, which has to be packed by itself and not copied
    // as one of the outer level's files.
    WriteModule("levels/Group/Two/Assets/Three", "");
    m_folder.Write("levels/Group/Broken/Definitions/Settings.json", "{");
    // Definitions without a Settings.json do not make a level, so this folder is not counted: four
    // levels remain, and each is a quarter of the progress.
    m_folder.Write("levels/NoLevel/Definitions/Units.json", "{}");
    EXPECT_EQ(RunProgram("--levels levels out"), 1);
    EXPECT_THAT(Errors(), ::testing::AllOf(HasSubstr("Failed to convert map data to bytes: levels/Group/Broken\n"),
                                           HasSubstr("Failed to convert map data of some maps to bytes:\n"),
                                           HasSubstr("\n\tlevels/Group/Broken\n")));
    // The levels come in the order of their paths. The broken one takes its share of the progress,
    // but after a failure no "Done" is printed.
    EXPECT_EQ(Output(), " 25% levels/Group/Broken\n 50% levels/Group/Two\n 75% levels/Group/Two/Assets/Three\n"
                        "100% levels/One\n");
    for (const char* packed : {"out/One", "out/Group/Two", "out/Group/Two/Assets/Three"})
        EXPECT_TRUE(Platform::FileExists(m_folder / packed / "data.bytes")) << packed;
    EXPECT_THAT(Platform::ListFiles(m_folder / "out/Group/Two/Assets/Three", true),
                ::testing::ElementsAre(m_folder / "out/Group/Two/Assets/Three/data.bytes"))
        << "the nested level is packed, not copied with its sources";
    EXPECT_FALSE(Platform::DirectoryExists(m_folder / "out/NoLevel"));

    std::filesystem::remove_all(m_folder / "levels/Group/Broken");
    // The folder given is itself a level, so its files go straight into the output folder, with no
    // "One" beneath it.
    ASSERT_EQ(RunProgram("--levels levels/One/ again"), 0) << Errors();
    EXPECT_EQ(Output(), "100% levels/One/\n100% Done\n");
    EXPECT_TRUE(Platform::FileExists(m_folder / "again/data.bytes"));
    EXPECT_EQ(RunProgram("--levels levels"), 2);
}

TEST_F(Packer, NamesEachFolderOfLevelsThatItPassesOverAndFails)
{
    WriteModule("levels/One", "");
    // The documentation's example as it was once written, with no Settings.json among its definitions.
    m_folder.Write("levels/Duel/Definitions/Duel.json", R"({"settings": {"dependencies": ["One"]}})");
    m_folder.Write("levels/Duel/Trigger.lua.txt", "");
    m_folder.Write("levels/Flat/Settings.json", "{}");
    m_folder.Write("levels/Scripted/Trigger.lua.txt", "");
    std::filesystem::create_directory(m_folder / "levels/Linked");
    // The target is read from the folder that holds the link, so it means levels/Gone, which does
    // not exist.
    std::filesystem::create_directory_symlink("../Gone", m_folder / "levels/Linked/Definitions");
    // Neither a packed module nor a folder that a level packs with its files is passed over.
    m_folder.Write("levels/Packed/Trigger.lua.txt", "");
    // The packed image beside the script marks the folder as already packed. levels/Scripted has
    // the same script without it, and is reported.
    m_folder.Write("levels/Packed/data.bytes", "");
    m_folder.Write("levels/One/Assets/Scripts/Trigger.lua.txt", "");
    EXPECT_EQ(RunProgram("--levels levels out"), 1);
    EXPECT_EQ(Output(), "100% levels/One\n") << "no Done";
    EXPECT_TRUE(Platform::FileExists(m_folder / "out/One/Assets/Scripts/Trigger.lua.txt"));
    // Each folder is named twice, once as an error of its own and once in the closing list. The
    // text is compared whole, which also proves that levels/Packed and the scripts inside
    // levels/One draw no complaint.
    EXPECT_EQ(Errors(),
              "error: Not packed: levels/Duel looks like a level, but its Definitions folder holds no Settings.json; "
              "a level to pack holds Definitions/Settings.json.\n"
              "error: Not packed: levels/Flat looks like a level, but it holds Settings.json with no Unit.json beside "
              "it, and no Definitions folder; a level to pack holds Definitions/Settings.json.\n"
              "error: Not packed: levels/Linked looks like a level, but its Definitions folder is a symbolic link "
              "that leads to no folder; a level to pack holds Definitions/Settings.json.\n"
              "error: Not packed: levels/Scripted looks like a level, but it holds Trigger.lua.txt and no Definitions "
              "folder; a level to pack holds Definitions/Settings.json.\n"
              "zevo-pack: Failed to convert map data of some maps to bytes:\n"
              "\tlevels/Duel is not packed: its Definitions folder holds no Settings.json\n"
              "\tlevels/Flat is not packed: it holds Settings.json with no Unit.json beside it, and no Definitions "
              "folder\n"
              "\tlevels/Linked is not packed: its Definitions folder is a symbolic link that leads to no folder\n"
              "\tlevels/Scripted is not packed: it holds Trigger.lua.txt and no Definitions folder\n");

    // The example alone: nothing is written, and the run says so.
    EXPECT_EQ(RunProgram("--levels levels/Duel duel"), 1);
    // With no level to pack there is no progress to print either.
    EXPECT_EQ(Output(), "");
    EXPECT_THAT(Errors(), HasSubstr("levels/Duel is not packed"));
    EXPECT_FALSE(std::filesystem::exists(m_folder / "duel"));
}

TEST_F(Packer, WhatItPrintsOfAFolderOfLevelsIsEscaped)
{
    // A folder's name may hold any byte but the slash: line breaks, commands for the terminal, marks that turn a line.
    const std::string hostile = "Evil\n\x1B]0;owned\x07\r\u202E\u200B\xFF";
    // What the terminal should get, with real backslashes. Line breaks get their short forms,
    // other control bytes two hex digits, and the invisible marks their code points. 0xFF can be
    // no part of UTF-8, so it is shown as a byte.
    const std::string escaped = "Evil\\n\\x1B]0;owned\\x07\\r\\u{202E}\\u{200B}\\xFF";
    // The digit is joined on at run time. Written inside the literal, it would be read as one more
    // digit of the \xFF escape.
    WriteModule("levels/" + hostile + "1", "");
    m_folder.Write("levels/" + hostile + "2/Definitions/Settings.json", "{");
    m_folder.Write("levels/" + hostile + "3/Trigger.lua.txt", "");
    EXPECT_EQ(RunProgram("--levels levels out"), 1);
    // Only two folders count towards the progress, since the third has no definitions and is
    // passed over.
    EXPECT_EQ(Output(), fmt::format(" 50% levels/{0}1\n100% levels/{0}2\n", escaped));
    // Escaping is for print alone: the folder on disk keeps its raw name.
    EXPECT_TRUE(Platform::FileExists(m_folder / "out" / (hostile + "1") / "data.bytes"));
    const std::string errors = Errors();
    EXPECT_THAT(errors, ::testing::AllOf(HasSubstr("Not packed: levels/" + escaped + "3 looks like a level"),
                                         HasSubstr("Failed to convert map data to bytes: levels/" + escaped + "2\n"),
                                         HasSubstr("\n\tlevels/" + escaped + "2\n")));
    // Each line is one of the program's own, and no byte of it commands the terminal.
    ASSERT_TRUE(errors.ends_with('\n'));
    // The last line break is cut off first, since splitting with it would give an empty last line
    // that starts with none of the prefixes.
    for (const std::string_view line : Platform::Split(std::string_view(errors).substr(0, errors.size() - 1), '\n')) {
        EXPECT_TRUE(line.starts_with("error: ") || line.starts_with("zevo-pack: ") || line.starts_with('\t')) << line;
        // Where `char` is signed, the bytes of a longer UTF-8 character are negative. Without the
        // test for `c >= 0` they would count as control bytes.
        EXPECT_TRUE(std::ranges::none_of(line, [](char c) { return (c >= 0 && c < 0x20 && c != '\t') || c == 0x7F; }))
            << line;
        EXPECT_TRUE(Platform::IsValidUtf8(line)) << line;
    }
}

TEST_F(Packer, TakesTheNamedDefinitionFilesBesideSettingsAndUnit)
{
    // Every piece a level needs, with the optional ones left out.
    for (const char* name : {"Actor", "Weapon", "Effect", "Behavior", "Upgrade", "SpawnPatterns", "Ability", "Mover",
                             "Validator", "Settings"})
        m_folder.Write(fmt::format("levels/Named/{}.json", name), "{}");
    // Settings.json and Unit.json side by side make this folder a level, without a Settings.json
    // in its Definitions.
    m_folder.Write("levels/Named/Unit.json", R"({"units": {"Goblin": {}}})");
    m_folder.Write("levels/Named/Weapon.json", R"({"weapons": {"Club": {}}})");
    m_folder.Write("levels/Named/Notes.json", "{}");
    m_folder.Write("levels/Named/Definitions/More.json", R"({"weapons": {"Axe": {}}})");
    ASSERT_EQ(RunProgram("--levels levels out"), 0) << Errors();
    EXPECT_EQ(Output(), "100% levels/Named\n100% Done\n");
    // The named files are compiled into the image and not copied. Notes.json is none of those
    // names, so it is copied like any other file.
    EXPECT_THAT(Platform::ListFiles(m_folder / "out/Named", true),
                ::testing::ElementsAre(m_folder / "out/Named/Notes.json", m_folder / "out/Named/data.bytes"));
    const Platform::Bytes image = Platform::ReadFile(m_folder / "out/Named/data.bytes");
    const Native::NativeDataFile file({Native::DataModule::FromImage("Named", image)});
    EXPECT_TRUE(file.Units().Contains("Goblin"));
    std::string weapons;
    for (const auto& [name, weapon] : file.Weapons())
        weapons += name + " ";
    // Club comes from Weapon.json and Axe from the Definitions folder: the named files are read
    // first.
    EXPECT_EQ(weapons, "Club Axe ");

    // An empty Mover.json was enough above, but the file has to be there. This run packs the
    // folder without "--levels", so the rule holds for a single level too.
    std::filesystem::remove(m_folder / "levels/Named/Mover.json");
    EXPECT_EQ(RunProgram("levels/Named again"), 1);
    EXPECT_THAT(Errors(), HasSubstr("levels/Named/Mover.json is missing"));
}

TEST_F(Packer, RefusesWrongArguments)
{
    m_folder.Write("level/Terrain.txt", "flat");
    // A missing argument is a wrong command line, status 2. The runs after it have both arguments
    // but name folders that will not do, status 1.
    EXPECT_EQ(RunProgram("level"), 2);
    EXPECT_EQ(RunProgram("missing out"), 1);
    // The output may be neither the source folder nor a folder within it, or the packer would
    // write among the files that it reads.
    EXPECT_EQ(RunProgram("level level"), 1);
    EXPECT_EQ(RunProgram("level level/out"), 1);
    // Still just Terrain.txt: the refused runs left no file in the source.
    EXPECT_EQ(Platform::ListFiles(m_folder / "level", true).size(), 1u);
}

} // namespace
} // namespace ZEVO::Tools
