#include "Engine/Definitions/NativeDataFile.h"
#include "Engine/Definitions/Records.h"
#include "Engine/Definitions/data_file.view.h"
#include "Engine/Definitions/unit.view.h"
#include "Engine/Native/Reflection/NativeValue.h"
#include "Platform/Core/Directories.h"
#include "Platform/Core/Files.h"
#include "Tests/Engine/Native/Support/Failure.h"

#include <gmock/gmock.h>

#include <cstring>

namespace ZEVO::Engine::Native {
namespace {

using Testing::FailureOf;
using ::testing::HasSubstr;

/// An image written without any of the code under test: the root in chunk 1, all else in chunk 2.
class HandMadeImage {
public:
    static constexpr int RootSize = 280;

    explicit HandMadeImage(int size) : Bytes(Body + size)
    {
        Put(0, {0x7CF0E800, RootSize});
        Put(Body - 4, {size});
    }

    void PutInRoot(int offset, std::initializer_list<std::int32_t> numbers) { Put(Root + offset, numbers); }
    void PutInBody(int offset, std::initializer_list<std::int32_t> numbers) { Put(Body + offset, numbers); }

    std::string Failure() const
    {
        return FailureOf([&] { DataModule::FromImage("level", Bytes); });
    }

    Platform::Bytes Bytes;

private:
    static constexpr int Root = 8;
    static constexpr int Body = Root + RootSize + 4;

    void Put(int position, std::initializer_list<std::int32_t> numbers)
    {
        std::memcpy(&Bytes.at(position), numbers.begin(), 4 * numbers.size());
    }
};

/// Camera settings, and a weapon "Bo" with one validator, also "Bo".
HandMadeImage SampleImage()
{
    HandMadeImage image(296);
    image.PutInRoot(232, {2, 0});
    image.PutInBody(0, {0, 0x40240000});     // focal_point_x = 10.0
    image.PutInBody(68, {9, 1, 0, 1 << 24}); // view_mode = 9, then the has-flags of both

    image.PutInRoot(8, {2, 88});
    image.PutInBody(88, {1, 1, 2, 104});     // the map's header
    image.PutInBody(104, {2, 120, 2, 144});  // its pair
    image.PutInBody(120, {2, 2, 2, 136});    // the name's header
    image.PutInBody(136, {'B' | 'o' << 16}); // its text
    image.PutInBody(144 + 72, {2, 272});     // validators
    image.PutInBody(144 + 104, {0xFF});      // disabled
    image.PutInBody(144 + 120, {1 << 8});    // its has-flag, at 121
    image.PutInBody(272, {1, 1, 2, 288});
    image.PutInBody(288, {2, 120});
    return image;
}

/// An expression "" that is a chain of sums, each with `terms` pointers to the next. The last points into chunk
/// `endChunk`, or has no terms when that is `EmptyEnd`.
constexpr std::int32_t EmptyEnd = -1;
HandMadeImage SumImage(int length, int terms, std::int32_t endChunk)
{
    const NativeMessageDescriptor& type = Views::ValidatorExpressions::Types::Expression::Descriptor;
    const NativeFieldDescriptor& add = *type.FindField("add");
    constexpr int First = 32;
    const int stride = type.RecordSize + 8 + 16 + 8 * terms;

    HandMadeImage image(First + length * stride);
    image.PutInRoot(64, {2, 0});
    image.PutInBody(0, {1, 1, 2, 16, 0, 0, 2, First});
    for (int i = 0, at = First; i < length; ++i, at += stride) {
        const int sum = at + type.RecordSize;
        image.PutInBody(at + add.Offset, {2, sum});
        image.PutInBody(at + add.CaseOffset, {add.Number});
        const bool emptyEnd = i + 1 == length && endChunk == EmptyEnd;
        image.PutInBody(sum, {2, sum + 8, emptyEnd ? 0 : terms, terms, 2, sum + 24});
        for (int term = 0; term < terms; ++term)
            image.PutInBody(sum + 24 + 8 * term, {i + 1 < length ? 2 : endChunk, i + 1 < length ? at + stride : First});
    }
    return image;
}

TEST(Image, AssembledByHandReadsCorrectly)
{
    static_assert(sizeof(ProtoNative::DataFile) == 280 && sizeof(ProtoNative::CameraSettings) == 88 &&
                  sizeof(ProtoNative::GraphicsSettings) == 28);

    const DataModule module = DataModule::FromImage("level", SampleImage().Bytes);
    EXPECT_EQ(module.Data.Value().CameraSettings.Resolve(module.Data.Arena()).FocalPointX(), 10);

    const NativeDataFile file({module});
    EXPECT_EQ(file.CameraSettings().FocalPointX(), 10);
    EXPECT_EQ(file.CameraSettings().FocalPointY(), 16);
    EXPECT_EQ(static_cast<int>(file.CameraSettings().ViewMode()), 9);
    EXPECT_TRUE(file.Weapons().Find("Bo").Disabled());
    EXPECT_TRUE(file.Weapons().Find("Bo").Validators().Contains("Bo"));
}

TEST(Image, DamageIsFoundAtLoadAndLocated)
{
    struct Case {
        int Offset;
        std::int32_t Value;
        std::string_view Complaint;
    };
    for (const Case c : {Case{88, 2, "DataFile.weapons: Invalid list header"},
                         Case{92, 0x7FFFFFFF, "DataFile.weapons: Invalid offset"},
                         Case{116, 176, "DataFile.weapons: Invalid offset"},    // the record runs off the end
                         Case{116, 148, "DataFile.weapons: Invalid offset"},    // misaligned
                         Case{112, 3, "DataFile.weapons: Invalid offset"},      // the arena's own fresh chunk
                         Case{128, 0, "DataFile.weapons: Invalid list header"}, // text without a block
                         Case{288, 4, "Weapon.validators: Invalid chunk index: 4"},
                         Case{292, -4, "Weapon.validators: Invalid offset"}}) {
        HandMadeImage image = SampleImage();
        image.PutInBody(c.Offset, {c.Value});
        EXPECT_THAT(image.Failure(), HasSubstr(c.Complaint)) << c.Offset;
    }
}

TEST(Image, EndlessShapesAreRefused)
{
    EXPECT_EQ(SumImage(100, 1, EmptyEnd).Failure(), "");
    EXPECT_THAT(SumImage(2, 1, 2).Failure(), HasSubstr("A record contains itself."));
    EXPECT_THAT(SumImage(200, 1, EmptyEnd).Failure(), HasSubstr("Records nest more than 256 deep."));
    EXPECT_THAT(SumImage(60, 2, EmptyEnd).Failure(), HasSubstr("Too many pointers lead to the same records."));
}

/// Reads every field that some layer sets, through the views, as the game would read what the data holds.
void ReadSetFields(MessageView view)
{
    const std::function<void(const NativeValue&)> read = [&](const NativeValue& value) {
        if (const auto* message = std::get_if<MessageView>(&value)) {
            ReadSetFields(*message);
        } else if (const auto* list = std::get_if<UntypedListView>(&value)) {
            for (int i = 0; i < list->Count(); ++i)
                read(list->Get(i));
        } else if (const auto* messages = std::get_if<UntypedMessageList>(&value)) {
            for (const MessageView element : *messages)
                ReadSetFields(element);
        } else if (const auto* map = std::get_if<UntypedMessageMap>(&value)) {
            for (const auto& entry : *map)
                ReadSetFields(entry.Value);
        } else if (const auto* text = std::get_if<NativeStringView>(&value)) {
            (void)text->ToString();
        }
    };
    if (view.IsNull())
        return;
    const std::span<const NativeFieldDescriptor> fields = view.ViewType().Fields;
    for (int index = 0; index < std::ssize(fields); ++index) {
        if (view.IsFieldSet(index))
            read(GetField(view, fields[index]));
    }
}

// The base module of the sample, damaged by a fuzzer: it passes the checks at load, and the view of a unit's list then
// refuses the list's header. That is an error that the level's load reports, as the game does, and never a crash.
TEST(Image, AListThatAViewRefusesIsAnError)
{
    const Platform::Path file =
        (Platform::ContentDirectory().parent_path() / __FILE__).parent_path() / "Images/ListHeaderRefusedByAView.bytes";
    const NativeDataFile data({DataModule::FromImage("Base", Platform::ReadFile(file))});
    const std::string failure = FailureOf([&] {
        for (const auto& [name, unit] : data.Units())
            ReadSetFields(unit);
    });
    EXPECT_THAT(failure, HasSubstr("Invalid list header: size 1136, capacity 0"));
}

// Views resolve these pointers whenever they are read, so a null one would throw in the middle of a game.
TEST(Image, ANullRecordWhereOneMustBeIsRefused)
{
    EXPECT_THAT(SumImage(2, 1, 0).Failure(), HasSubstr("A record that is set is missing."));
    HandMadeImage mapValue = SampleImage();
    mapValue.PutInBody(112, {0, 0});
    EXPECT_THAT(mapValue.Failure(), HasSubstr("DataFile.weapons: A record that is set is missing."));
}

TEST(Image, ANullDefinitionNameIsTheEmptyName)
{
    HandMadeImage image = SampleImage();
    image.PutInBody(104, {0, 0}); // the key of the weapon's pair
    const NativeDataFile file({DataModule::FromImage("level", image.Bytes)});
    ASSERT_EQ(file.Weapons().Count(), 1);
    EXPECT_EQ(file.Weapons()[0].Name, "");
}

// Only a name that is set is checked at load, so merging must not read one that is not.
TEST(Image, TheBytesOfAnUnsetParentNameAreNotRead)
{
    const NativeFieldDescriptor& parent = *ProtoNative::Weapon::Descriptor.FindField("parent");
    ASSERT_NE(parent.HasOffset, NativeFieldDescriptor::None);
    HandMadeImage image = SampleImage();
    image.PutInBody(144 + parent.Offset, {7, 0}); // a chunk that the image lacks
    const NativeDataFile file({DataModule::FromImage("level", image.Bytes)});
    EXPECT_TRUE(file.Weapons().Find("Bo").Disabled());
}

/// Meant for the sanitizers: whatever passes the check must be safe to read.
TEST(Image, NoChangedByteLeadsOutOfBounds)
{
    const Platform::Bytes sound = SampleImage().Bytes;
    int refused = 0;
    for (std::size_t position = 0; position < sound.size(); ++position) {
        for (const std::uint8_t byte : {0x00, 0x01, 0x02, 0x68, 0xFF}) {
            Platform::Bytes image = sound;
            image[position] = byte;
            refused += !FailureOf([&] {
                            const NativeDataFile file({DataModule::FromImage("level", image)});
                            for (const auto& [name, weapon] : file.Weapons()) {
                                weapon.Validators().Add(weapon.Effect());
                                weapon.Validators().Set(0, name);
                                weapon.Stats().SetRange(weapon.Stats().Arc());
                            }
                        }).empty();
        }
    }
    EXPECT_GT(refused, 0);
}

} // namespace
} // namespace ZEVO::Engine::Native
