#include "Engine/Definitions/NativeDataFile.h"
#include "Engine/Definitions/data_file.view.h"
#include "Tests/Platform/Core/Support/TempDirectory.h"
#include "Tools/Packer/Packer.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sys/wait.h>

#include <cstdlib>

namespace ZEVO::Tools {
namespace {

using namespace Engine;
using ::testing::HasSubstr;

class Packer : public ::testing::Test {
protected:
    /// Runs the real program and gives its exit status.
    int RunProgram(std::string_view arguments)
    {
        const Platform::Path tests = std::filesystem::read_symlink("/proc/self/exe").parent_path();
        const std::string command = fmt::format("cd '{}' && '{}' {} 2> errors.txt", m_folder.Root().string(),
                                                (tests / "../bin/zevo-pack").string(), arguments);
        return WEXITSTATUS(std::system(command.c_str()));
    }

    std::string Errors() const { return Platform::ReadTextFile(m_folder / "errors.txt"); }

    Testing::TempDirectory m_folder;
};

TEST_F(Packer, CompilesDefinitionsInFileOrderAndCopiesTheRest)
{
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
    EXPECT_EQ(order, "Spear Bow Axe ");
    EXPECT_EQ(file.CameraSettings().FocalPointX(), 2);
    EXPECT_EQ(file.CameraSettings().ViewMode(), Views::CameraSettings::Types::ViewMode::PerspectiveOnly);
    EXPECT_EQ(file.Settings().Type(), Views::MapSettings::Types::Type::Module);

    PackFolder(m_folder / "level", m_folder / "again");
    EXPECT_EQ(Platform::ReadFile(m_folder / "again/data.bytes"), image) << "another process gave other bytes";
}

TEST_F(Packer, BadSourceIsNamedAndLeavesNoOutput)
{
    struct Case {
        std::string_view Json, Complaint;
    };
    m_folder.Write("level/Definitions/first.json", R"({"weapons": {"Axe": {}}})");
    m_folder.Write("level/Terrain.txt", "flat");
    for (const Case c :
         {Case{R"({"weapons": {"Bow": {"stats": {"rnge": 1}}}})", "rnge"},
          Case{R"({"weapons": {"Bow": {"disabled": "maybe"}}})", "disabled"}, Case{"{\n\"weapons\": {\n,}}", "line 3"},
          Case{R"({"weapons": {"Axe": {}}})", "weapons.Axe is already defined in"}}) {
        m_folder.Write("level/Definitions/second.json", c.Json);
        EXPECT_EQ(RunProgram("level out"), 1) << c.Json;
        EXPECT_THAT(Errors(), ::testing::AllOf(HasSubstr("second.json"), HasSubstr(c.Complaint)));
        EXPECT_FALSE(Platform::DirectoryExists(m_folder / "out"));
    }
}

TEST_F(Packer, RefusesWrongArguments)
{
    m_folder.Write("level/Terrain.txt", "flat");
    EXPECT_EQ(RunProgram("level"), 2);
    EXPECT_EQ(RunProgram("missing out"), 1);
    EXPECT_EQ(RunProgram("level level"), 1);
    EXPECT_EQ(RunProgram("level level/out"), 1);
    EXPECT_EQ(Platform::ListFiles(m_folder / "level", true).size(), 1u);
}

} // namespace
} // namespace ZEVO::Tools
