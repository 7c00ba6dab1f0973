/*
 * Checks how game data split over several modules becomes one data file. Each test compiles JSON
 * texts with MakeDataFile, which names them module0, module1 and so on, and reads the merged
 * result through views. An entry's layers come from its namesakes in earlier modules or from a
 * named parent. Validator lists serve as a trace of those layers, because each layer appends to
 * them. Cycles and overlong chains are checked by the exact text that they log or throw.
 */
#include "Engine/Definitions/data_file.view.h"
#include "Tests/Engine/Definitions/Support/GameData.h"
#include "Tests/Engine/Native/Support/Failure.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

#include <gmock/gmock.h>

namespace ZEVO::Engine::Native {
namespace {

using namespace Testing;
using ::testing::ElementsAre;
using ::testing::Pair;

/// Each test layer adds one validator, so the list shows a weapon's chain from its base up.
std::string ChainOf(const NativeDataFile& file, std::string_view weapon)
{
    std::string chain;
    for (const NativeStringView layer : file.Weapons().Find(weapon).Validators())
        chain += (chain.empty() ? "" : " ") + layer.ToString();
    return chain;
}

TEST(Merge, LaterModulesOverrideFieldsAndAppendToLists)
{
    const auto file = MakeDataFile({
        R"({"cameraSettings": {"focalPointX": 10, "allowZoom": false}, "ingameSettings": {"extraHeros": ["A"]},
            "weapons": {"Bow": {"stats": {"range": 5, "arc": 90}, "validators": ["0"]}, "Axe": {}}})",
        R"({"weapons": {"Club": {}, "Bow": {"validators": ["1"]}}})",
        R"({"cameraSettings": {"focalPointX": 20}, "ingameSettings": {"extraHeros": ["B"]},
            "weapons": {"Bow": {"stats": {"range": 6}, "validators": ["2"]}}})",
    });
    EXPECT_EQ(file->CameraSettings().FocalPointX(), 20);
    // No module sets focalPointY or any player setting, so 16 and 1 are schema defaults, while
    // allowZoom still comes from module0.
    EXPECT_EQ(file->CameraSettings().FocalPointY(), 16);
    EXPECT_FALSE(file->CameraSettings().AllowZoom());
    EXPECT_EQ(file->IngameSettings().ExtraHeros().Count(), 2);
    EXPECT_EQ(file->PlayerSettings().PlayerCount(), 1);

    EXPECT_EQ(file->Weapons().Find("Bow").Stats().Range(), 6);
    // The nested stats merge field by field: range 6 comes from module2 and arc 90 from module0,
    // although module1's Bow has no stats at all.
    EXPECT_EQ(file->Weapons().Find("Bow").Stats().Arc(), 90);
    EXPECT_EQ(ChainOf(*file, "Bow"), "0 1 2");
    EXPECT_TRUE(file->Weapons().Find("bow").IsNull());
    // Entries stand in the order in which their names first appear, but each maps to the last
    // module that defines it. Bow is first because of module0, yet belongs to module2.
    EXPECT_THAT(file->GetItemNameToModuleMapping(file->Weapons().Table()),
                ElementsAre(Pair("Bow", "module2"), Pair("Axe", "module0"), Pair("Club", "module1")));
}

TEST(Merge, ANamedParentReplacesTheNamesake)
{
    // The capture has to exist before the data file is made, because merging happens while the
    // file is built.
    const LogCapture log;
    const auto file = MakeDataFile({
        R"({"weapons": {"X": {"validators": ["X0"]}, "Y": {"validators": ["Y0"]}, "Z": {"validators": ["Z0"]}}})",
        R"({"weapons": {"X": {"parent": "Y", "validators": ["X1"]}, "Z": {"parent": "Nobody", "validators": ["Z1"]}}})",
        R"({"weapons": {"Y": {"validators": ["Y2"]}}})",
    });
    // Naming Y as parent drops X0. Y counts with all its layers, including Y2 from a module loaded
    // after the one that holds X1.
    EXPECT_EQ(ChainOf(*file, "X"), "Y0 Y2 X1");
    // A parent that no module defines leaves the link to the namesake in place, and does so
    // without an error.
    EXPECT_EQ(ChainOf(*file, "Z"), "Z0 Z1");
    EXPECT_THAT(log.Errors, ::testing::IsEmpty());
}

TEST(Merge, CyclesAreLoggedAndBroken)
{
    const LogCapture log;
    const auto file = MakeDataFile({
        R"({"weapons": {"X": {"validators": ["X0"]}}})",
        R"({"units": {"A": {"parent": "B", "prefix": "a"}, "B": {"parent": "A", "comment": "b"}},
            "weapons": {"X": {"parent": "X", "validators": ["X1"]}}})",
    });
    // One link is cut for each cycle. B loses its parent A while A keeps B, so A reads the comment
    // "b" and B sees no prefix.
    EXPECT_THAT(log.Errors, ElementsAre("Found circular dependency: A@module1 => B@module1 =>  => A@module1.",
                                        "B@module1's parent A is ignored due to circular dependency.",
                                        "Found circular dependency: X@module1 =>  => X@module1.",
                                        "X@module1's parent X is ignored due to circular dependency."));
    EXPECT_EQ(file->Units().Find("A").Comment().ToString(), "b");
    EXPECT_TRUE(file->Units().Find("B").Prefix().Empty());
    // X's link to itself is cut without going back to the namesake in module0, so X0 is not in the
    // chain.
    EXPECT_EQ(ChainOf(*file, "X"), "X1");
}

TEST(Merge, BoundsTheLengthOfAChain)
{
    const auto chain = [](int length, bool baseFirst) {
        std::string links = R"("W0": {"stats": {"range": 8}})";
        // The length counts W0 as well: 1000 layers end at W999, and a length of 1001 adds W1000,
        // the first name over the limit.
        for (int i = 1; i < length; ++i) {
            const std::string link = fmt::format(R"("W{}": {{"parent": "W{}"}})", i, i - 1);
            // Both orders are built so that the limit holds whether a parent is declared before or
            // after its child.
            links = baseFirst ? links + "," + link : link + "," + links;
        }
        return MakeDataFile({R"({"weapons": {)" + links + "}}"});
    };
    for (const bool baseFirst : {true, false}) {
        // The range is set in W0 alone, so reading 8 at W999 proves that the whole chain is
        // connected.
        EXPECT_EQ(chain(1000, baseFirst)->Weapons().Find("W999").Stats().Range(), 8);
        EXPECT_EQ(FailureOf([&] { chain(1001, baseFirst); }), "The parent chain of W1000 is longer than 1000 layers.");
    }
}

TEST(Merge, GivesEveryFieldButTheFolders)
{
    const NativeDataFile file({DataModule::Empty("default")});
    for (const NativeFieldDescriptor& field : Views::DataFile::Descriptor.Fields) {
        if (field.JsonName == "folders")
            EXPECT_EQ(FailureOf([&] { file.Get(field); }), "Unknown DataFile field: folders");
        else if (field.IsMap)
            EXPECT_TRUE(file.Get(field).Table->Entries().empty());
        else
            EXPECT_EQ(&file.Get(field).Settings.ViewType(), field.MessageType);
    }
}

} // namespace
} // namespace ZEVO::Engine::Native
