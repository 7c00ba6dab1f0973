// The `zevo-generate-views` program: generates the views of each schema file, and rewrites a file only when it changes
// (`WriteIfChanged`).

#include "Platform/Core/Files.h"
#include "Platform/Core/Text.h"
#include "Tools/ViewGenerator/Output.h"

#include <cstdio>
#include <exception>

using namespace ZEVO;

namespace {

/// Hundreds of sources include these files; one that keeps its time stamp makes none of them compile again.
void WriteIfChanged(const Platform::Path& path, const std::string& text)
{
    if (!Platform::FileExists(path) || Platform::ReadTextFile(path) != text)
        Platform::WriteTextFile(path, text);
}

void Generate(const Platform::Path& input, const Platform::Path& folder)
{
    const Platform::Bytes descriptorSet = Platform::ReadFile(input);
    const std::vector<Tools::Schema::File> files = Tools::Schema::Load(descriptorSet);

    for (const Tools::Schema::File& file : files)
        WriteIfChanged(folder / (file.Stem + ".view.h"), Tools::ViewHeader(file));
    WriteIfChanged(folder / "Forward.h", Tools::ForwardHeader(files));
    WriteIfChanged(folder / "Records.h", Tools::RecordHeader(files));
    WriteIfChanged(folder / "Descriptors.cpp", Tools::DescriptorSource(files));
    WriteIfChanged(folder / "SchemaDescriptorSet.cpp", Tools::DescriptorSetSource(descriptorSet));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        fmt::print(stderr, "Usage: zevo-generate-views DESCRIPTOR_SET OUTPUT_FOLDER\n");
        return 2;
    }
    try {
        Generate(argv[1], argv[2]);
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "error: {}\n", Platform::Escaped(error.what()));
        return 1;
    }
}
