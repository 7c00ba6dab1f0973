// Bakes a figure's clips into the bone texture and animation data of a GPU-animated model (`WriteUnitModel`).

#include "Tools/SampleArt/Units/Rig.h"

#include "Platform/Core/Json.h"
#include "Tools/SampleArt/ArtFolder.h"

#include <glm/gtc/packing.hpp>

namespace ZEVO::Tools {

using namespace Platform;

namespace {

struct ClipPlan {
    Clip Kind;
    std::string_view Name;
    int Frames;
    bool Loops;
};
// Must keep the order of `Clip`. `Bake` also takes the first entry as the attack and puts its
// event at frame 18 / 2 = 9, close to the peak of `Lunge`.
constexpr ClipPlan Clips[] = {{Clip::Attack, "attack", 18, false},
                              {Clip::Death, "death", 24, false},
                              {Clip::Idle, "idle", 48, true},
                              {Clip::Walk, "walk", 20, true}};
// Each parent stands before its children in `Bone`, which `SkinOf` relies on. The root's own entry
// is never followed.
constexpr Bone Parents[BoneCount] = {Root, Root, Body, Body, Body, Root, Root};
/// A bone's matrix takes three texels, one for each of its upper rows.
constexpr int BlockWidth = 3;

// The position is in the figure's space at rest, not relative to the carrier.
struct Attachment {
    std::string_view Name;
    Bone Carrier;
    Vec3 Position;
};

/// For each bone, what takes a point from its rest to its pose.
using Skin = std::array<Mat4, BoneCount>;

class Writer {
public:
    // Copies the value's bytes as they lie in memory, so the argument's type fixes the format: `0`
    // takes four bytes and `false` one. A bare string literal would also land here, with its
    // terminator, hence the explicit `std::string_view` for the event's name.
    template <typename T>
    Writer& operator<<(const T& value)
    {
        m_bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
        return *this;
    }
    /// Up to 127 bytes, whose length takes one.
    Writer& operator<<(std::string_view text)
    {
        m_bytes += static_cast<char>(text.size());
        m_bytes += text;
        return *this;
    }
    // Narrows to four bytes, where a `std::size_t` sent directly would usually take eight.
    Writer& Count(std::size_t count) { return *this << static_cast<std::int32_t>(count); }
    const std::string& Result() const { return m_bytes; }

private:
    std::string m_bytes;
};

Skin SkinOf(const Rig& rig, const Pose& pose)
{
    Skin skin;
    for (int bone = 0; bone < BoneCount; ++bone) {
        const Vec3 joint = rig.Joints[bone];
        // Read from the right: the joint moves to the origin, the bone scales and turns there,
        // then goes back with its shift. A bone at rest gets the identity.
        const Mat4 own =
            Compose(joint + pose[bone].Shift, FromEuler(pose[bone].Turn), pose[bone].Scale) * Compose(-joint);
        // The bone's own move comes first and the parent's carries it along. The parent's matrix
        // is already final, since the loop meets it earlier.
        skin[bone] = bone == Root ? own : skin[Parents[bone]] * own;
    }
    return skin;
}

/// All frames stand side by side, in one row of blocks.
void WriteBoneTexture(Writer& file, const std::vector<Skin>& frames)
{
    // The clips have 18 + 24 + 48 + 20 = 110 frames, so the texture is 330 texels wide and 7 high,
    // at 8 bytes each. `int{}` fixes the size of the enumerator that is written.
    file.Count(0) << BlockWidth << int{BoneCount};
    file.Count(frames.size() * BlockWidth) << int{BoneCount};
    file.Count(frames.size() * BlockWidth * BoneCount * sizeof(glm::uint64));
    // Bones are the outer loop because a texture row holds one bone across all frames.
    for (int bone = 0; bone < BoneCount; ++bone) {
        for (const Skin& skin : frames) {
            // glm indexes columns, so the transpose makes `[row]` a row. The fourth is 0, 0, 0, 1
            // for these matrices and is left out.
            for (int row = 0; row < BlockWidth; ++row)
                file << glm::packHalf4x16(glm::transpose(skin[bone])[row]);
        }
    }
}

// Writes clips, event, attachment tracks and bone texture, in that order. `rig.Moves` must not be
// null, which the caller checks.
std::string Bake(const Rig& rig, std::span<const Attachment> attachments)
{
    Writer file;
    std::vector<Skin> frames;
    file.Count(std::size(Clips));
    for (const ClipPlan& clip : Clips) {
        file << clip.Name << static_cast<int>(clip.Kind) << 0 << clip.Frames << 30.0f << false << (clip.Loops ? 2 : 1);
        // Dividing by `Frames - 1` makes the last frame reach t = 1, as in 17 / 17 for the attack.
        // A clip therefore needs at least two frames.
        for (int frame = 0; frame < clip.Frames; ++frame)
            frames.push_back(
                SkinOf(rig, rig.Moves(clip.Kind, static_cast<float>(frame) / static_cast<float>(clip.Frames - 1))));
    }
    // One event, a trigger at the middle of the attack.
    file.Count(1) << static_cast<int>(Clip::Attack) << std::string_view("strike") << Clips[0].Frames / 2 << 0;

    file.Count(attachments.size());
    for (const Attachment& attachment : attachments) {
        (file << attachment.Name).Count(std::size(Clips));
        // Runs on through all clips without a reset, so both loops must visit the clips in the
        // order in which the frames were added.
        auto skin = frames.begin();
        for (const ClipPlan& clip : Clips) {
            file << clip.Frames;
            for (int frame = 0; frame < clip.Frames; ++frame, ++skin)
                file << glm::transpose((*skin)[attachment.Carrier] * Compose(attachment.Position));
        }
    }
    WriteBoneTexture(file, frames);
    return file.Result();
}

/// Gives each corner the mean normal of the faces that meet there, which an outline needs to stay closed.
void AddOutlineNormals(Mesh& mesh)
{
    for (const Vec3 corner : mesh.Positions) {
        Vec3 sum{};
        for (std::size_t i = 0; i < mesh.Positions.size(); ++i) {
            // Faces have their own copies of a shared corner; the tolerance still matches copies
            // that differ by rounding.
            if (glm::distance(mesh.Positions[i], corner) < 1e-4f)
                sum += mesh.Normals[i];
        }
        mesh.Uv1.emplace_back(Normalized(sum), 0);
    }
}

Mesh JoinParts(const Rig& rig)
{
    Mesh mesh;
    for (int bone = 0; bone < BoneCount; ++bone) {
        Mesh part = rig.Parts[bone].Result();
        // Done for each part before joining, so touching parts don't mix their normals.
        AddOutlineNormals(part);
        // Every vertex follows a single bone at full weight, which keeps the parts rigid.
        part.BoneIndices.assign(part.Positions.size(), Vec4(bone, 0, 0, 0));
        part.BoneWeights.assign(part.Positions.size(), Vec4(1, 0, 0, 0));
        mesh.Append(part);
    }
    return mesh;
}

Json ToJson(Vec3 vector)
{
    return Json::Array{vector.x, vector.y, vector.z};
}

} // namespace

void WriteUnitModel(const ArtFolder& folder, const std::string& name, const Rig& rig)
{
    const std::string address = "Assets/BakedAssets/Models/" + name;
    const Mesh mesh = JoinParts(rig);
    const Bounds box = mesh.LocalBounds();
    const Vec3 center{0, box.Center().y, 0};
    // "Overhead" hangs from the root, so it doesn't sway with the body. Names, positions and baked
    // tracks all follow this order.
    const Attachment attachments[] = {
        {"Center", Body, center}, {"Overhead", Root, {0, box.Max.y + 0.15f, 0}}, {"Weapon", RightArm, rig.Weapon}};
    Json::Array names, positions, clipNames;
    for (const Attachment& attachment : attachments) {
        names.emplace_back(attachment.Name);
        positions.push_back(ToJson(attachment.Position));
    }
    for (const ClipPlan& clip : Clips)
        clipNames.emplace_back(clip.Name);

    Json unit = Json::Object{{"type", "AnimationUnitData"},
                             {"SourceMesh", address + ".glb"},
                             {"UnitCenterPos", ToJson(center)},
                             {"UnitRadius", (box.Size().x + box.Size().z) / 4},
                             {"UseTeamColor", true}};
    folder.WriteMesh(address + ".glb", mesh);
    // A static model gets neither the `.bytes` file nor the keys that describe it.
    if (rig.Moves) {
        folder.WriteText(address + ".bytes", Bake(rig, attachments));
        unit["RawAnimationData"] = address + ".bytes";
        unit["AnimationClipNames"] = clipNames;
        unit["AttachmentNames"] = names;
        unit["AttachmentBindpose"] = positions;
    }
    folder.WriteText(address + ".asset", unit.Dump(1));
}

} // namespace ZEVO::Tools
