// Merges the tiles and props of a loading level into batches (`StaticBatch::Combine`), leaving out the layer `dynamic`.

#include "Engine/Terrain/Scene/SceneMeshes.h"

#include "Platform/Graphics/Components/Camera.h"
#include "Platform/Graphics/Graphics.h"
#include "Platform/Scene/Assets/Fields.h"
#include "Platform/Scene/Scene.h"

#include <algorithm>

namespace ZEVO::Engine::Terrain {

using namespace Platform;

namespace {

/// Meshes of several materials, and those that cast moving shadows, stay as they are.
bool CanBatch(const MeshRenderer& renderer)
{
    // `StaticBatch::Add` hides what it takes over, so the test of `Visible` also keeps a second
    // `Combine` from taking the same renderer again.
    return renderer.Visible && renderer.Mesh && renderer.Mesh->Primitives == Topology::Triangles &&
           renderer.Materials.size() <= 1 && !renderer.CastShadows;
}

bool IsDynamic(const SceneObject& object, const SceneObject& root)
{
    // Looks at the object and its parents up to `root`, whose own layer does not count. The object
    // must be `root` or lie below it, as nothing else ends the climb.
    return &object != &root && (object.Layer == Layers::Dynamic || IsDynamic(*object.Parent(), root));
}

} // namespace

std::shared_ptr<Mesh> ToMesh(MeshData data)
{
    auto mesh = std::make_shared<Mesh>();
    mesh->Positions = std::move(data.Positions);
    mesh->Normals = std::move(data.Normals);
    mesh->Uv0 = std::move(data.Uvs);
    mesh->Indices = std::move(data.Indices);
    // These lists have other element types than the mesh's, so they are converted one by one
    // instead of moved; each second UV is padded with two zeros.
    for (const Vec2 uv : data.Uv2s)
        mesh->Uv1.emplace_back(uv, 0, 0);
    for (const Vec4 color : data.Colors)
        mesh->Colors.push_back(Color::FromVector(color));
    return mesh;
}

Mat4 LocalToAncestor(const SceneObject& object, const SceneObject* ancestor)
{
    Mat4 matrix = IdentityMatrix;
    // Each parent's matrix goes on the left, so the object's own transform applies first. A point
    // at x = 1 under a parent scaled by 2 and placed at x = 5 lands at 7. The ancestor's own
    // transform is left out.
    for (const SceneObject* step = &object; step && step != ancestor; step = step->Parent())
        matrix = Compose(step->LocalPosition, step->LocalRotation, step->LocalScale) * matrix;
    return matrix;
}

void DrawGizmo(Scene& scene, std::shared_ptr<const Mesh> mesh, Color color, const Mat4& transform)
{
    // Without a `Graphics` service in the scene, nothing is drawn.
    if (Graphics* graphics = scene.FindService<Graphics>()) {
        PropertyBlock properties;
        properties.SetColor(Property::Color, color);
        properties.SetDepth(Comparison::Always, false);
        graphics->Draw({std::move(mesh), graphics->SharedMaterial("Unlit/Transparent"), transform, &properties});
    }
}

void StaticBatch::Combine(SceneObject& root)
{
    std::vector<StaticBatch*> batches;
    for (MeshRenderer* source : root.GetAllInChildren<MeshRenderer>(Search::All)) {
        if (!CanBatch(*source) || IsDynamic(source->Object(), root))
            continue;
        // One batch is one draw state, so material, layer and sorting order must all match.
        auto batch = std::ranges::find_if(batches, [&](const StaticBatch* candidate) {
            return candidate->GetMaterial() == source->GetMaterial() &&
                   candidate->Object().Layer == source->Object().Layer &&
                   candidate->SortingOrder == source->SortingOrder;
        });
        if (batch == batches.end()) {
            StaticBatch& added = root.CreateChild("StaticBatch").Add<StaticBatch>();
            added.Object().Layer = source->Object().Layer;
            added.SortingOrder = source->SortingOrder;
            added.Materials = source->Materials;
            added.m_mesh = std::make_shared<Mesh>();
            // Inserting may move the vector's storage, so the iterator is taken anew from
            // `insert`.
            batch = batches.insert(batch, &added);
        }
        (*batch)->Add(*source);
    }
}

void StaticBatch::Add(MeshRenderer& source)
{
    const auto first = static_cast<std::uint32_t>(m_mesh->Indices.size());
    // Vertices are baked into the space of the batch's parent, while `Submit` draws with the
    // batch's own transform. The two agree as long as the batch has no offset from its parent.
    m_mesh->Append(*source.Mesh, LocalToAncestor(source.Object(), Object().Parent()));
    // If the mesh held 300 indices and the source brings 36, the part gets first 300 and count 36.
    // Parts therefore follow each other without gaps, which `Submit` relies on.
    m_parts.push_back({source, {first, static_cast<std::uint32_t>(m_mesh->Indices.size()) - first}});
    source.Visible = false;
}

bool StaticBatch::IsEmpty() const
{
    // A source that is merely switched off still counts; a batch without parts is empty.
    return std::ranges::none_of(m_parts, [](const Part& part) { return part.Source.Get() != nullptr; });
}

void StaticBatch::Submit(Graphics& graphics, const Camera& camera)
{
    const Mat4 transform = Object().LocalToWorld();
    if (!m_mesh || !camera.MaySee(m_mesh->LocalBounds().Transformed(transform)))
        return;

    // One call for each run of parts that are shown.
    DrawCall call = MakeCall(m_mesh, transform, "Lit");
    // Asks `IsRunning` and not `Visible`, which `Add` has turned off for every source.
    const auto isShown = [](const Part& part) { return part.Source && part.Source->IsRunning(); };
    for (auto first = m_parts.begin(); (first = std::find_if(first, m_parts.end(), isShown)) != m_parts.end();) {
        const auto end = std::find_if_not(first, m_parts.end(), isShown);
        const IndexRange last = std::prev(end)->Range;
        // Parts of 36, 36 and 6 indices give one call of 78 when all are shown. With the middle
        // one hidden, there are two calls, {0, 36} and {72, 6}.
        call.Range = {first->Range.First, last.First + last.Count - first->Range.First};
        graphics.Draw(call);
        first = end;
    }
}

void StaticBatch::Describe(Fields& fields)
{
    Renderer::Describe(fields);
    // The parts' ranges are positions in this mesh's index list, so the two only make sense
    // together.
    fields.Add("Mesh", m_mesh);
    fields.Add("Parts", m_parts);
}

void StaticBatch::Part::Describe(Fields& fields)
{
    fields.Add("Source", Source);
    fields.Add("First", Range.First);
    fields.Add("Count", Range.Count);
}

} // namespace ZEVO::Engine::Terrain
