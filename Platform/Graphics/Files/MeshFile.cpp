// Decides how meshes are read from and written to glTF 2: the change of handedness (`SwapConvention`) and the custom
// attributes.

#include "Platform/Graphics/Files/MeshFile.h"

#include "Platform/Core/Text.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <sstream>

namespace ZEVO::Platform {

namespace {

constexpr std::string_view JointsAttribute = "_JOINTS";

/// Calls `visit(attribute, channel)` for every vertex channel. glTF has no texture coordinates of four numbers, so
/// ours are custom attributes. So are the bones: glTF's own JOINTS_0 and WEIGHTS_0 belong to a node with a skin,
/// and our meshes name bones that the game's animations move, not nodes of the file. Files from elsewhere may have
/// JOINTS_0 and WEIGHTS_0, which are read in their place.
template <typename AnyMesh, typename Visit>
void ForEachChannel(AnyMesh& mesh, Visit visit)
{
    // Positions must come first: `ReadPrimitive` measures every later channel against their
    // number.
    visit("POSITION", mesh.Positions);
    visit("NORMAL", mesh.Normals);
    visit("COLOR_0", mesh.Colors);
    visit("TEXCOORD_0", mesh.Uv0);
    visit("_UV1", mesh.Uv1);
    visit("_UV2", mesh.Uv2);
    visit("_UV3", mesh.Uv3);
    visit(JointsAttribute.data(), mesh.BoneIndices);
    visit("_WEIGHTS", mesh.BoneWeights);
}

/// The standard name of a custom attribute that a file from elsewhere may use instead.
std::string_view StandardName(std::string_view attribute)
{
    return attribute == JointsAttribute ? "JOINTS_0" : attribute == "_WEIGHTS" ? "WEIGHTS_0" : "";
}

/// Its own inverse.
void SwapConvention(Mesh& mesh)
{
    // Mirroring one axis changes the handedness, which also turns each triangle's front to its
    // back. The swap of two corners below undoes that, so 0, 1, 2 becomes 0, 2, 1. The steps
    // belong together.
    for (Vec3& position : mesh.Positions)
        position.x = -position.x;
    for (Vec3& normal : mesh.Normals)
        normal.x = -normal.x;
    // Only `Uv0` is flipped; the custom channels hold the same numbers in the file as in memory. A
    // v of 0.25 becomes 0.75, and a second call brings it back.
    for (Vec2& uv : mesh.Uv0)
        uv.y = 1 - uv.y;
    // An incomplete triangle at the end is left as it is: of 7 indices, the loop rewinds two
    // triangles and does not touch the seventh. An empty list is skipped.
    for (std::size_t i = 0; i + 2 < mesh.Indices.size(); i += 3)
        std::swap(mesh.Indices[i + 1], mesh.Indices[i + 2]);
}

/// An accessor's numbers, checked against its buffer.
class AccessorView {
public:
    // The view keeps a reference to the accessor and a pointer into the buffer, so the model must
    // outlive it. `at` throws for an index outside its list, and also for -1, which becomes a huge
    // unsigned number.
    AccessorView(const tinygltf::Model& model, int index) : m_accessor(model.accessors.at(index))
    {
        const tinygltf::BufferView& view = model.bufferViews.at(m_accessor.bufferView);
        const Bytes& buffer = model.buffers.at(view.buffer).data;
        const int stride = m_accessor.ByteStride(view);
        // tinygltf reports a stride that it cannot work out as -1, which must be caught before the
        // cast to an unsigned type.
        if (stride <= 0 || m_accessor.sparse.isSparse)
            throw std::runtime_error("An accessor is malformed or sparse.");
        m_stride = static_cast<std::size_t>(stride);
        m_componentSize = tinygltf::GetComponentSizeInBytes(m_accessor.componentType);
        const std::size_t start = view.byteOffset + m_accessor.byteOffset;
        // The offsets and the count are first compared one by one, so that huge values from a file
        // are refused before they enter the sum. A count of 0 must be refused before `Count() -
        // 1`, which would wrap round. The last element needs only its own bytes, not a whole
        // stride: three elements of 12 bytes at a stride of 16 need 2 * 16 + 12 = 44.
        if (std::max({view.byteOffset, m_accessor.byteOffset, Count()}) > buffer.size() || Count() == 0 ||
            start + (Count() - 1) * m_stride + Width() * m_componentSize > buffer.size())
            throw std::runtime_error("An accessor reaches outside its buffer.");
        m_data = buffer.data() + start;
    }

    std::size_t Count() const { return m_accessor.count; }
    std::size_t Width() const { return tinygltf::GetNumComponentsInType(m_accessor.type); }

    // Neither argument is checked. Callers keep `element` below `Count()` and `component` below
    // `Width()`, the range that the constructor compared with the buffer.
    double At(std::size_t element, std::size_t component) const
    {
        const std::uint8_t* const bytes = m_data + element * m_stride + component * m_componentSize;
        switch (m_accessor.componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            // The second argument is the stored value that stands for 1 in a normalized accessor.
            // A normalized byte of 51 reads as 51 / 255 = 0.2, while a plain one, such as a bone's
            // index, reads as 51.
            return Read<float>(bytes, 1);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return Read<std::uint8_t>(bytes, 255);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return Read<std::uint16_t>(bytes, 65535);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
            return Read<std::uint32_t>(bytes, 1);
        default:
            throw std::runtime_error("An accessor has an unsupported component type.");
        }
    }

private:
    template <typename T>
    double Read(const std::uint8_t* bytes, double full) const
    {
        T value;
        // The bytes are copied rather than read through a cast pointer, since nothing ensures that
        // they are aligned for `T`.
        std::memcpy(&value, bytes, sizeof value);
        return m_accessor.normalized ? value / full : value;
    }

    const tinygltf::Accessor& m_accessor;
    const std::uint8_t* m_data = nullptr;
    std::size_t m_stride = 0, m_componentSize = 0;
};

Mesh ReadPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& primitive)
{
    if (primitive.mode != TINYGLTF_MODE_TRIANGLES)
        throw std::runtime_error("Only triangle lists are supported.");
    Mesh mesh;
    ForEachChannel(mesh, [&]<typename T>(const char* attribute, std::vector<T>& channel) {
        auto found = primitive.attributes.find(attribute);
        // The custom name wins when a file has both. An attribute found under neither name leaves
        // its channel empty.
        if (found == primitive.attributes.end())
            found = primitive.attributes.find(std::string(StandardName(attribute)));
        if (found == primitive.attributes.end())
            return;
        const AccessorView view(model, found->second);
        channel.resize(view.Count());
        // For POSITION the channel is `mesh.Positions` itself, so the test passes. Without
        // POSITION the number of vertices is 0, and any other channel in the file fails here.
        if (channel.size() != mesh.Positions.size())
            throw std::runtime_error(std::string(attribute) + " is not as long as POSITION.");
        for (std::size_t i = 0; i < view.Count(); ++i) {
            // Components that the file lacks keep these defaults, so a colour of three numbers
            // gets an alpha of 1. The copy below takes the first `sizeof(T)` bytes, so a channel's
            // element must consist of floats, four at most.
            float numbers[4] = {0, 0, 0, 1};
            for (std::size_t k = 0; k < std::min<std::size_t>(view.Width(), 4); ++k)
                numbers[k] = static_cast<float>(view.At(i, k));
            std::memcpy(static_cast<void*>(&channel[i]), numbers, sizeof(T));
        }
    });

    std::optional<AccessorView> indices;
    if (primitive.indices >= 0)
        indices.emplace(model, primitive.indices);
    // Without an index accessor the vertices are taken in their order, as 0, 1, 2 and so on.
    for (std::size_t i = 0; i < (indices ? indices->Count() : mesh.Positions.size()); ++i) {
        const double index = indices ? indices->At(i, 0) : static_cast<double>(i);
        // The test is written as a negation so that NaN, which an accessor of floats can hold, is
        // refused as well.
        if (!(index >= 0 && index < static_cast<double>(mesh.Positions.size())))
            throw std::runtime_error("An index names no vertex.");
        mesh.Indices.push_back(static_cast<std::uint32_t>(index));
    }
    // This must wait until the indices are read, because it rewinds them too.
    SwapConvention(mesh);
    return mesh;
}

tinygltf::Model ParseModel(ByteSpan file)
{
    tinygltf::TinyGLTF loader;
    // The file must not make us read others, and its images are of no use.
    loader.SetFsCallbacks({});
    loader.SetImageLoader([](auto...) { return true; }, nullptr);
    tinygltf::Model model;
    std::string error, warning;
    const auto size = static_cast<unsigned>(file.size());
    if (!(AsText(file).starts_with("glTF")
              ? loader.LoadBinaryFromMemory(&model, &error, &warning, file.data(), size)
              : loader.LoadASCIIFromString(&model, &error, &warning, AsText(file).data(), size, "")))
        throw std::runtime_error("Bad glTF: " + std::string(Trim(error)));
    return model;
}

// Appends the elements to buffer 0, with one view and one accessor, and returns the accessor's
// index. That is the same as the view's index only because both lists grow together here; adding
// to one of them elsewhere would break it.
template <typename T>
int AddAccessor(tinygltf::Model& model, std::span<const T> elements, int componentType, int type)
{
    Bytes& buffer = model.buffers[0].data;
    tinygltf::BufferView& view = model.bufferViews.emplace_back();
    view.buffer = 0;
    // The offset is the buffer's size before the insertion: after three positions of 12 bytes in
    // an empty buffer, the next view begins at 36. The elements written here are multiples of four
    // bytes long, so the offsets stay aligned as glTF demands.
    view.byteOffset = buffer.size();
    view.byteLength = elements.size_bytes();
    const auto* const bytes = reinterpret_cast<const std::uint8_t*>(elements.data());
    buffer.insert(buffer.end(), bytes, bytes + elements.size_bytes());

    tinygltf::Accessor& accessor = model.accessors.emplace_back();
    accessor.bufferView = static_cast<int>(model.bufferViews.size() - 1);
    accessor.componentType = componentType;
    accessor.type = type;
    accessor.count = elements.size();
    return accessor.bufferView;
}

std::map<std::string, int> AddAttributes(tinygltf::Model& model, const Mesh& mesh)
{
    using Joints = glm::vec<4, std::uint16_t>;
    std::map<std::string, int> attributes;
    ForEachChannel(mesh, [&]<typename T>(const std::string& attribute, const std::vector<T>& channel) {
        // The type of a vector is numbered by its length.
        if (!channel.empty() && attribute != JointsAttribute)
            attributes[attribute] =
                AddAccessor<T>(model, channel, TINYGLTF_COMPONENT_TYPE_FLOAT, sizeof(T) / sizeof(float));
    });
    // The bones' indices are written as 16-bit integers, not floats. The accessor is not
    // normalized, so `AccessorView::At` gives the same numbers back.
    if (const std::vector<Joints> joints(mesh.BoneIndices.begin(), mesh.BoneIndices.end()); !joints.empty())
        attributes[std::string(JointsAttribute)] =
            AddAccessor<Joints>(model, joints, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_VEC4);

    // glTF demands the least and greatest position. They must describe the converted positions: an
    // x from 1 to 3 is written as -3 to -1. `at` relies on there being positions, which
    // `EncodeGlb` checks first.
    const Bounds& bounds = mesh.LocalBounds();
    model.accessors.at(attributes.at("POSITION")).minValues = {bounds.Min.x, bounds.Min.y, bounds.Min.z};
    model.accessors.at(attributes.at("POSITION")).maxValues = {bounds.Max.x, bounds.Max.y, bounds.Max.z};
    return attributes;
}

} // namespace

std::shared_ptr<Mesh> DecodeGltf(ByteSpan file, std::string_view name)
{
    const tinygltf::Model model = ParseModel(file);
    const auto source = std::ranges::find_if(
        model.meshes, [&](const tinygltf::Mesh& mesh) { return name.empty() || mesh.name == name; });
    if (source == model.meshes.end())
        throw std::runtime_error("The file has no such mesh.");

    auto mesh = std::make_shared<Mesh>();
    const tinygltf::Primitive* previous = nullptr;
    std::uint32_t firstVertex = 0;
    for (const tinygltf::Primitive& primitive : source->primitives) {
        Mesh part = ReadPrimitive(model, primitive);
        // The indices are taken out before `Append`, so that they are added once, by the loop
        // below. They count from the primitive's own first vertex: after 4 earlier vertices, index
        // 2 becomes 6.
        const std::vector<std::uint32_t> indices = std::exchange(part.Indices, {});
        // Primitives over the same vertices keep sharing them.
        if (!previous || previous->attributes != primitive.attributes) {
            firstVertex = static_cast<std::uint32_t>(mesh->Positions.size());
            mesh->Append(part);
        }
        previous = &primitive;
        // The count is rounded down to whole triangles, so 8 indices give a sub-mesh of 6, and the
        // loop below copies no more than that.
        mesh->SubMeshes.push_back(
            {static_cast<std::uint32_t>(mesh->Indices.size()), static_cast<std::uint32_t>(indices.size() / 3 * 3)});
        for (std::size_t i = 0; i < mesh->SubMeshes.back().Count; ++i)
            mesh->Indices.push_back(firstVertex + indices[i]);
    }
    if (mesh->SubMeshes.size() == 1)
        mesh->SubMeshes.clear();
    // Normals are worked out only now, when all the parts' vertices and indices are in place and
    // already converted.
    if (mesh->Normals.empty())
        mesh->RecalculateNormals();
    return mesh;
}

Bytes EncodeGlb(const Mesh& mesh)
{
    if (mesh.Positions.empty() || mesh.Indices.empty())
        throw std::invalid_argument("An empty mesh cannot be written.");
    // The conversion works on a copy, so the caller's mesh stays as it was.
    Mesh converted = mesh;
    SwapConvention(converted);
    // glTF's vertex colours lie between 0 and 1.
    for (Color& color : converted.Colors)
        color = Color::FromVector(glm::clamp(color.ToVector(), Vec4(0), Vec4(1)));
    // This follows the changes to the positions and precedes `AddAttributes`, which asks the copy
    // for its bounds.
    converted.MarkChanged();

    tinygltf::Model model;
    model.asset.version = "2.0";
    model.buffers.emplace_back();
    model.meshes.emplace_back().name = mesh.Name;
    model.nodes.emplace_back().mesh = 0;
    model.scenes.emplace_back().nodes = {0};
    // The vertices are written once and every primitive names the same accessors. `DecodeGltf`
    // recognises the equal attributes and keeps the vertices shared.
    const std::map<std::string, int> attributes = AddAttributes(model, converted);
    for (int i = 0; i < mesh.SubMeshCount(); ++i) {
        // The original's ranges also fit the copy, since `SwapConvention` moves indices only
        // within their triangle. It counts triangles from index 0, so a sub-mesh has to begin at a
        // multiple of 3.
        const auto indices = std::span(converted.Indices).subspan(mesh.SubMesh(i).First, mesh.SubMesh(i).Count);
        tinygltf::Primitive& primitive = model.meshes[0].primitives.emplace_back();
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        primitive.attributes = attributes;
        primitive.indices =
            AddAccessor<std::uint32_t>(model, indices, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR);
    }
    std::ostringstream stream;
    tinygltf::TinyGLTF().WriteGltfSceneToStream(&model, stream, false, true);
    return ToBytes(stream.str());
}

} // namespace ZEVO::Platform
