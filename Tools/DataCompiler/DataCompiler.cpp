// Decides which authored game data compiles: protobuf's JSON with unknown keys refused, and no definition given twice
// (`CompileModule`, `RefuseRepeatedDefinitions`).

#include "Tools/DataCompiler/DataCompiler.h"

#include "Engine/Definitions/FromProto.h"
#include "Engine/Definitions/Records.h"
#include "Engine/Definitions/SchemaDescriptorSet.h"
#include "Engine/Native/Memory/NativeObjectHandle.h"

#include <fmt/core.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>

#include <map>

namespace ZEVO::Tools {

namespace pb = google::protobuf;
using namespace Engine;

namespace {

struct Schema {
    Schema()
    {
        const Platform::ByteSpan bytes = Native::SchemaDescriptorSet();
        pb::FileDescriptorSet files;
        files.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
        // `BuildFile` looks up imports in the pool, so a file has to come after those it imports.
        for (const pb::FileDescriptorProto& file : files.file())
            Pool.BuildFile(file);
    }

    pb::DescriptorPool Pool;
    // Declared after `Pool` because it is made from it, and so destroyed before it: its message
    // types rely on the pool's descriptors.
    pb::DynamicMessageFactory Factory{&Pool};
};

std::unique_ptr<pb::Message> NewDataFile()
{
    return NewSchemaMessage(ProtoNative::DataFile::Descriptor.FullName);
}

// Adds to what `into` already holds, which lets `CompileModule` merge sources by reading them one
// after another. A `JsonError` leaves as a `runtime_error` that starts with the source's name.
void Read(const DataSource& source, pb::Message& into)
{
    try {
        Proto::ReadJson(source.Json, into, SourceJsonOptions);
    } catch (const Proto::JsonError& error) {
        throw std::runtime_error(fmt::format("{}: {}", source.Name, Proto::WithPlace(error)));
    }
}

/// Merging would keep the later of two definitions and silently lose the other.
void RefuseRepeatedDefinitions(std::span<const DataSource> sources)
{
    std::map<std::string, const DataSource*> definedIn;
    for (const DataSource& source : sources) {
        // A fresh message for each source shows what that source alone defines; in a shared one,
        // earlier entries would show up again.
        const std::unique_ptr<pb::Message> piece = NewDataFile();
        Read(source, *piece);
        for (const Proto::Field* table : Proto::PresentFields(*piece)) {
            // Definitions are the entries of map fields. Other fields are settings, which several
            // sources may give.
            if (!table->is_map())
                continue;
            for (const Proto::FieldValue& entry : Proto::GetElements(*piece, *table)) {
                const std::string name = Proto::MapKeyText(*std::get<const pb::Message*>(entry), *table);
                // The key includes the table, so the same name may stand in two tables. `emplace`
                // leaves an existing entry alone, so `first` still points to the earlier source
                // for the message.
                const auto [first, isNew] = definedIn.emplace(table->json_name() + "." + name, &source);
                if (!isNew) {
                    throw std::runtime_error(
                        fmt::format("{}: {} is already defined in {}", source.Name, first->first, first->second->Name));
                }
            }
        }
    }
}

} // namespace

Platform::Bytes CompileModule(std::span<const DataSource> sources)
{
    // One source cannot clash with another, so the extra parse is skipped.
    if (sources.size() > 1)
        RefuseRepeatedDefinitions(sources);

    const std::unique_ptr<pb::Message> message = NewDataFile();
    for (const DataSource& source : sources)
        Read(source, *message);

    // The native module is built in the handle's arena, and the image is written from that arena
    // before the handle goes out of scope.
    const Native::NativeObjectHandle<ProtoNative::DataFile> module;
    Native::FromProto(module.Arena(), *message, module.Value());
    return Native::WriteImage(module.Arena());
}

std::unique_ptr<pb::Message> NewSchemaMessage(std::string_view fullName)
{
    // Built on the first call and kept until the program ends, since the returned messages depend
    // on its pool and factory.
    static Schema schema;
    const pb::Descriptor* type = schema.Pool.FindMessageTypeByName(std::string(fullName));
    if (!type)
        throw std::invalid_argument(fmt::format("The game-data schema has no message {}.", fullName));
    return std::unique_ptr<pb::Message>(schema.Factory.GetPrototype(type)->New());
}

} // namespace ZEVO::Tools
