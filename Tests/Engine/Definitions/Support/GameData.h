#pragma once

#include "Engine/Definitions/NativeDataFile.h"
#include "Engine/Native/Views/NativeListView.h"

#include <initializer_list>
#include <string>
#include <vector>

// Game data from a few lines of JSON, through the packer's own compiler and the real image reader.

namespace ZEVO::Testing {

/// `json` is a `DataFile`: R"({"units": {"Soldier": {...}}})". Throws for JSON that the packer would refuse.
Engine::Native::DataModule MakeModule(std::string name, std::string_view json);

/// Merges one module for each text, named "module0", "module1" and so on; later ones override earlier ones.
std::unique_ptr<Engine::Native::NativeDataFile> MakeDataFile(std::initializer_list<std::string_view> modules);

Engine::Native::MessageView MakeView(Engine::Native::NativeArena& arena,
                                     const Engine::Native::NativeMessageDescriptor& type, std::string_view json,
                                     Engine::Native::MessageView parent);

/// A view of one message of any type: `MakeView<Views::Effect>(arena, R"({"damage": {}})")`.
template <typename View>
View MakeView(Engine::Native::NativeArena& arena, std::string_view json, View parent = {})
{
    return MakeView(arena, View::Descriptor, json, parent).template As<View>();
}

/// Notes each question as "tag:name" and answers it with its number, from 1.
struct RecordingResolver final : Engine::Native::IReferenceResolver {
    int Resolve(std::string_view tag, Engine::Native::NativeStringView name) override;

    std::vector<std::string> Calls;
};

} // namespace ZEVO::Testing
