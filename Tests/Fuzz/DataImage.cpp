// A module's data.bytes, read and verified as the level loader reads it, then read field by field through the views
// that the game uses. Verification refuses most damage; what it lets through, a view refuses when it is read, with an
// error that ends the level's load as the game ends it ("Invalid list header"), and that is caught here as there.

#include "Engine/Definitions/NativeDataFile.h"
#include "Engine/Definitions/Records.h"
#include "Engine/Native/Reflection/NativeValue.h"

#include <stdexcept>

using namespace ZEVO::Engine::Native;

namespace {

// Deeper than any real record.
constexpr int MaxDepth = 24;

void ReadAll(MessageView view, int depth);

void ReadValue(const NativeValue& value, int depth)
{
    if (const auto* message = std::get_if<MessageView>(&value)) {
        ReadAll(*message, depth + 1);
    } else if (const auto* list = std::get_if<UntypedListView>(&value)) {
        for (int i = 0; i < list->Count(); ++i)
            ReadValue(list->Get(i), depth);
    } else if (const auto* messages = std::get_if<UntypedMessageList>(&value)) {
        for (const MessageView element : *messages)
            ReadAll(element, depth + 1);
    } else if (const auto* map = std::get_if<UntypedMessageMap>(&value)) {
        for (const auto& entry : *map)
            ReadAll(entry.Value, depth + 1);
    } else if (const auto* text = std::get_if<NativeStringView>(&value)) {
        (void)text->ToString();
    }
}

void ReadAll(MessageView view, int depth)
{
    if (view.IsNull() || depth > MaxDepth)
        return;
    // An unset message field still gives an empty view, and the schema nests deeply, so only what some layer sets is
    // followed, as the game follows only what the data holds.
    const std::span<const NativeFieldDescriptor> fields = view.ViewType().Fields;
    for (int index = 0; index < std::ssize(fields); ++index) {
        if (view.IsFieldSet(index))
            ReadValue(GetField(view, fields[index]), depth);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<DataModule> modules;
    try {
        modules.push_back(DataModule::FromImage("Fuzz", ZEVO::Platform::ByteSpan(data, size)));
    } catch (const std::exception&) {
        return 0;
    }
    const NativeDataFile file(std::move(modules));
    for (const NativeFieldDescriptor& field : ZEVO::Engine::ProtoNative::DataFile::Descriptor.Fields) {
        NativeDataFile::Member member;
        try {
            member = file.Get(field);
        } catch (const std::exception&) {
            continue; // Not merged; the game never reads it.
        }
        try {
            ReadAll(member.Settings, 0);
            if (member.Table) {
                for (const DefinitionTable::Entry& entry : member.Table->Entries())
                    ReadAll(entry.View, 0);
            }
        } catch (const std::runtime_error&) {
            return 0;
        }
    }
    return 0;
}
