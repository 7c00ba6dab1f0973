// Reads the baked animation file: clips, events, attachments and the bone texture; a clip of an unknown name is left
// out.

#include "Engine/Presentation/Renderers/Models/BakedAnimation.h"

#include "Engine/Presentation/Renderers/Models/AnimationClips.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Truncate.h"

#include <algorithm>
#include <cstring>

namespace ZEVO::Engine::Presentation {

using namespace Platform;

namespace {

// A `Reader` passes over the bytes once, front to back, so the reading functions must run in the
// file's order: clips, events, attachments, bind poses, texture. All clips are first held in file
// order, because events and attachments refer to them by that place. Only then does
// `KeepKnownClip` move those with standard names into the model's info and number their events. A
// failed check throws, and `LoadAnimationInfoFromTemplate` wraps the cause in an error that names
// the asset and the unit.
constexpr int LoopWrapMode = 2;
/// Shaders get frame numbers as floats, which are exact up to here.
constexpr int MaxFrames = 1 << 24;

// Views the bytes without owning them, so the data must outlive the reader.
class Reader {
public:
    explicit Reader(ByteSpan data) : m_rest(data) {}

    ByteSpan Take(std::size_t size)
    {
        if (size > m_rest.size())
            throw std::runtime_error("The data ends too early.");
        // The old span is returned, cut to `size`, while the member moves on: with 10 bytes left,
        // taking 4 returns those 4 and leaves 6.
        return std::exchange(m_rest, m_rest.subspan(size)).first(size);
    }

    template <typename T>
    T Read()
    {
        T value;
        // Copied rather than cast, since a value may start at an address that does not suit its
        // type.
        std::memcpy(&value, Take(sizeof value).data(), sizeof value);
        return value;
    }

    /// The number of records that follow, each of which takes at least `recordSize` bytes.
    std::size_t ReadCount(std::size_t recordSize)
    {
        const int count = Read<std::int32_t>();
        // Checked before the caller sizes a vector by it, so a bad count cannot ask for huge
        // memory. Dividing avoids an overflowing product: 100 bytes left at 22 a record allow 4
        // records at most.
        if (count < 0 || static_cast<std::size_t>(count) > m_rest.size() / recordSize)
            throw std::runtime_error(fmt::format("A count of {} does not fit the data.", count));
        return static_cast<std::size_t>(count);
    }

    std::string ReadString()
    {
        std::size_t length = 0;
        // The length comes in groups of 7 bits, lowest first, and a set top bit means that another
        // byte follows. The bytes 0xAC 0x02 give 44 + (2 << 7) = 300. Five bytes are the limit.
        for (int shift = 0; shift < 35; shift += 7) {
            const auto group = Read<std::uint8_t>();
            length |= std::size_t{group & 0x7Fu} << shift;
            if (group < 0x80)
                return std::string(AsText(Take(length)));
        }
        throw std::runtime_error("A text's length is malformed.");
    }

    /// The file holds them row by row.
    std::vector<Mat4> ReadMatrices()
    {
        std::vector<Mat4> matrices(ReadCount(sizeof(Mat4)));
        // GLM stores matrices by column, so the rows of the file have to be turned.
        for (Mat4& matrix : matrices)
            matrix = glm::transpose(Read<Mat4>());
        return matrices;
    }

private:
    ByteSpan m_rest;
};

std::vector<AnimationClipInfo> ReadClips(Reader& reader)
{
    // The smallest clip record: 1 byte for an empty name, 8 skipped, 4 for the frames, 4 for the
    // rate, 1 skipped and 4 for the wrap mode.
    std::vector<AnimationClipInfo> clips(reader.ReadCount(22));
    if (clips.empty())
        throw std::runtime_error("There are no clips.");
    int frames = 0;
    for (AnimationClipInfo& clip : clips) {
        clip.AnimationName = reader.ReadString();
        reader.Take(8); // The baking tool's own animation and texture numbers.
        clip.TotalFrame = reader.Read<std::int32_t>();
        clip.Fps = TruncateToInt32(reader.Read<float>());
        reader.Take(1); // Root motion.
        clip.IsLoop = reader.Read<std::int32_t>() == LoopWrapMode;
        // Limits the sum over all clips, not just this one; subtracting keeps the test itself from
        // overflowing.
        if (clip.TotalFrame < 1 || clip.TotalFrame > MaxFrames - frames)
            throw std::runtime_error(fmt::format("The clip {} has {} frames.", clip.AnimationName, clip.TotalFrame));
        // Clips of 30 and 20 frames start at 0 and 30. Clips that are dropped later count too,
        // since their frames still take up room in the texture.
        clip.StartFrame = std::exchange(frames, frames + clip.TotalFrame);
    }
    return clips;
}

void ReadEvents(Reader& reader, std::vector<AnimationClipInfo>& clips)
{
    // The smallest event: 4 bytes for the clip, 1 for an empty name and 4 each for the frame and
    // the type.
    for (std::size_t count = reader.ReadCount(13); count > 0; --count) {
        // Read as unsigned, so that a negative number becomes a large one and fails the same
        // check.
        const auto clip = reader.Read<std::uint32_t>();
        if (clip >= clips.size())
            throw std::runtime_error(fmt::format("An event names clip {}, which does not exist.", clip));
        AnimationEvent& event = clips[clip].EventList.emplace_back();
        event.EventName = reader.ReadString();
        event.TriggerFrame = reader.Read<std::int32_t>();
        event.EventType = static_cast<AnimEventType>(reader.Read<std::int32_t>());
    }
}

void ReadAttachments(Reader& reader, std::vector<AnimationClipInfo>& clips, AnimationInfo& info)
{
    // An attachment's id is its place in the file. The smallest record is 1 byte for an empty name
    // and 4 for the count of covered clips.
    for (std::size_t attachment = 0, count = reader.ReadCount(5); attachment < count; ++attachment) {
        const std::string name = reader.ReadString();
        const std::size_t coveredClips = reader.ReadCount(4);
        if (coveredClips > clips.size())
            throw std::runtime_error(fmt::format("The attachment {} covers more clips than there are.", name));
        // One that covers no clip gets no name entry but still uses up its id, so the ids after it
        // do not shift.
        if (coveredClips > 0)
            info.AttachmentNameDict.Set(name, static_cast<int>(attachment));
        // Coverage is a run from the first clip of the file on. The matrices of clips with unknown
        // names must be read too, or the reader would lose its place.
        for (AnimationClipInfo& clip : std::span(clips).first(coveredClips))
            clip.AttachmentMatrixList[static_cast<int>(attachment)] = reader.ReadMatrices();
    }
}

void KeepKnownClip(AnimationClipInfo clip, AnimationInfo& info)
{
    // An unknown clip is dropped along with its events, which therefore take no event index.
    const std::optional<int> id = FindClipId(clip.AnimationName);
    if (!id)
        return Log::Error("Asset {} has unknown animation clip name {}.", info.TemplateName, clip.AnimationName);
    // Compared by id, so a file with both "die" and "death" fails as well.
    if (info.GetClipIndex(*id) >= 0)
        throw std::runtime_error(fmt::format("The clip {} occurs twice.", clip.AnimationName));
    clip.Id = *id;
    for (AnimationEvent& event : clip.EventList) {
        if (std::ranges::count(info.EventNames, event.EventName) > 0)
            throw std::runtime_error(fmt::format("The event {} occurs twice.", event.EventName));
        // Numbering runs on across clips: if the first kept clip has two events, 0 and 1, the next
        // clip's events start at 2. The index is also the event's place in `EventNames`.
        event.Index = static_cast<int>(info.EventNames.size());
        info.EventNames.push_back(event.EventName);
    }
    info.Clips.push_back(std::move(clip));
}

AnimationInfo ReadAnimationInfo(const std::string& assetName, Reader& reader)
{
    AnimationInfo info;
    info.TemplateName = assetName;
    std::vector<AnimationClipInfo> clips = ReadClips(reader);
    ReadEvents(reader, clips);
    ReadAttachments(reader, clips, info);
    // Must come last, because it moves the clips away and drops some, after which the file's clip
    // numbers no longer fit.
    for (AnimationClipInfo& clip : clips)
        KeepKnownClip(std::move(clip), info);
    return info;
}

AnimationTexture ReadAnimationTexture(const std::string& assetName, Reader& reader)
{
    reader.Take(reader.ReadCount(sizeof(Mat4)) * sizeof(Mat4)); // The bind poses, which are baked into the texture.
    const int blockWidth = reader.Read<std::int32_t>(), blockHeight = reader.Read<std::int32_t>();
    const int width = reader.Read<std::int32_t>(), height = reader.Read<std::int32_t>();
    const ByteSpan texels = reader.Take(reader.ReadCount(1));
    const std::size_t texelSize = BytesPerPixel(TextureFormat::RgbaHalf);
    // Multiplied in 64 bits, since two large sides would overflow an int. At 8 bytes a texel, 4 x
    // 2 needs 64 bytes.
    if (width < 1 || height < 1 || std::int64_t{width} * height != static_cast<std::int64_t>(texels.size() / texelSize))
        throw std::runtime_error(fmt::format("{} bytes are no bone texture of {} x {}.", texels.size(), width, height));
    auto texture =
        std::make_shared<Texture>(width, height, TextureFormat::RgbaHalf, Bytes(texels.begin(), texels.end()));
    texture->Name = assetName;
    // Texels hold parts of bone matrices, so blending neighbouring ones would give wrong numbers.
    texture->Filter = TextureFilter::Point;
    return {std::move(texture), blockWidth, blockHeight};
}

} // namespace

int AnimationInfo::GetClipId(std::string_view name) const
{
    // Compares with the name as written in the file: a clip stored as "die" is not found as
    // "death", though both have the same id.
    const auto clip = std::ranges::find(Clips, name, &AnimationClipInfo::AnimationName);
    return clip == Clips.end() ? -1 : clip->Id;
}

int AnimationInfo::GetClipIndex(int clipId) const
{
    const auto clip = std::ranges::find(Clips, clipId, &AnimationClipInfo::Id);
    return clip == Clips.end() ? -1 : static_cast<int>(clip - Clips.begin());
}

void AnimationTexture::SendTo(PropertyBlock& properties) const
{
    static constexpr PropertyId Texels = "_boneTexture", Width = "_boneTextureWidth", Height = "_boneTextureHeight",
                                BlockColumns = "_boneTextureBlockWidth", BlockRows = "_boneTextureBlockHeight";
    if (!BoneTexture)
        return;
    properties.SetTexture(Texels, BoneTexture);
    properties.SetInt(Width, BoneTexture->Width());
    properties.SetInt(Height, BoneTexture->Height());
    properties.SetInt(BlockColumns, BlockWidth);
    properties.SetInt(BlockRows, BlockHeight);
}

BakedAnimation LoadAnimationInfoFromTemplate(const std::string& templateName, const Assets::AnimationUnitData& unit)
{
    BakedAnimation baked;
    baked.Info.TemplateName = templateName;
    // A static model: it has its name, but no clips and no texture.
    if (!unit.RawAnimationData)
        return baked;
    const std::string& assetName = unit.RawAnimationData->Name;
    try {
        Reader reader(unit.RawAnimationData->Data);
        // Replaces the whole info, including the name set above, which becomes the asset's. The
        // binding positions are not in this data and have to be filled in afterwards.
        baked.Info = ReadAnimationInfo(assetName, reader);
        baked.Info.AttachmentBindingPos = unit.AttachmentBindpose;
        // Goes on with the same reader, which now stands just behind the attachments.
        baked.Texture = ReadAnimationTexture(assetName, reader);
    } catch (const std::exception&) {
        std::throw_with_nested(std::runtime_error(
            fmt::format("Failed to load animation info of {} for unit {}", assetName, templateName)));
    }
    // Without a clip there is no frame to show but the mesh as it is.
    if (baked.Info.Clips.empty())
        baked.Texture = {};
    return baked;
}

} // namespace ZEVO::Engine::Presentation
