/*
 * Turns short JSON texts into the objects that the definition tests read. Whole data files go
 * through the data compiler and the image loader, while single views are filled straight from a
 * schema message.
 */
#include "Tests/Engine/Definitions/Support/GameData.h"

#include "Engine/Definitions/FromProto.h"
#include "Tools/DataCompiler/DataCompiler.h"

#include <fmt/core.h>
#include <google/protobuf/message.h>

namespace ZEVO::Testing {

using namespace Engine::Native;

DataModule MakeModule(std::string name, std::string_view json)
{
    // The source keeps its own copy of the name, because the parameter is moved away in the next
    // statement.
    const Tools::DataSource source{name, std::string(json)};
    return DataModule::FromImage(std::move(name), Tools::CompileModule({&source, 1}));
}

std::unique_ptr<NativeDataFile> MakeDataFile(std::initializer_list<std::string_view> modules)
{
    // The list's size before each push gives the module its number, so the first text becomes
    // module0.
    std::vector<DataModule> loaded;
    for (const std::string_view json : modules)
        loaded.push_back(MakeModule("module" + std::to_string(loaded.size()), json));
    return std::make_unique<NativeDataFile>(std::move(loaded));
}

MessageView MakeView(NativeArena& arena, const NativeMessageDescriptor& type, std::string_view json, MessageView parent)
{
    const auto message = Tools::NewSchemaMessage(type.FullName);
    Engine::Proto::ReadJson(json, *message, Tools::SourceJsonOptions);
    // The view comes first because it supplies the record that the message is copied into. The
    // parent's record is not written.
    const MessageView view(arena, type, {}, parent);
    CopyFromProto(view.SharedState()->Record, type, *message);
    return view;
}

int RecordingResolver::Resolve(std::string_view tag, NativeStringView name)
{
    // The call is stored before it is counted, so answers start at 1 and an id of 0 can stand for
    // "not resolved".
    Calls.push_back(fmt::format("{}:{}", tag, name.ToString()));
    return static_cast<int>(Calls.size());
}

} // namespace ZEVO::Testing
