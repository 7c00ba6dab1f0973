// Keeps a frame's draw calls in order of submission; `Graphics::GatherCommands` in CameraRendering.cpp sorts them for a
// camera.

#include "Platform/Graphics/DrawList.h"

namespace ZEVO::Platform {

void DrawList::Add(const DrawCall& call, std::span<const Mat4> transforms)
{
    if (!call.Mesh || !call.Material || !call.Material->GetShader() || transforms.empty())
        return;
    const IndexRange range = call.Range.value_or(call.Mesh->SubMesh(call.SubMesh));
    if (range.Count == 0)
        return;

    if (m_size == m_commands.size())
        m_commands.push_back(std::make_unique<DrawCommand>());
    DrawCommand& command = *m_commands[m_size++];
    command.Call = call;
    command.Call.Properties = nullptr;
    command.Call.Range = range;
    command.Transforms.assign(transforms.begin(), transforms.end());
    if (call.Properties)
        command.Properties = *call.Properties;
}

void DrawList::Truncate(std::size_t size)
{
    // Lets go of the assets, but not of the memory.
    for (; m_size > size; --m_size) {
        m_commands[m_size - 1]->Call = {};
        m_commands[m_size - 1]->Properties.Clear();
    }
}

} // namespace ZEVO::Platform
