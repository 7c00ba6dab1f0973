// Decides the kernel's data patch: the cached one, the request, and the normalised answer, applied by
// `GameKernel::HandlePatchReply`.

#include "Engine/Player/ZEVOPlayer.h"
#include "Engine/Proto/Wire.h"
#include "Game/Proto/patch_data.pb.h"
#include "Game/Shell/Kernel/App.h"
#include "Game/Shell/Kernel/GameKernel.h"
#include "Game/Shell/Kernel/PatchCacheCodec.h"
#include "Game/Shell/Kernel/ShellSettings.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Net/Http.h"
#include "Platform/Scene/Localization.h"

namespace ZEVO::Tolvane {

using namespace Platform;
using zevo::tolvane::proto::PatchDataRequest;
using zevo::tolvane::proto::PatchDataResponse;

namespace {

constexpr std::string_view CacheFile = "patch.dat";
/// Far above any real patch; a reply that unpacks to more is no patch of ours.
constexpr std::size_t MaxUnpackedPatch = std::size_t{64} << 20;

/// The empty message when the bytes are not one.
PatchDataResponse SafeParseFrom(ByteSpan data)
{
    PatchDataResponse message;
    if (!message.ParseFromArray(data.data(), static_cast<int>(data.size())))
        message.Clear();
    return message;
}

/// What the request names: the stored language, English when none or an empty one is stored.
std::string StoredLanguage(const Preferences& preferences)
{
    const std::string language = preferences.GetString(Localization::PreferenceKey);
    return language.empty() ? std::string(Localization::DefaultLanguage) : language;
}

/// Moves the gzipped parts into place. Throws when one of them does not unpack or decode, or when the two unpack to
/// more than `MaxUnpackedPatch` together; an empty part is none.
void Normalize(PatchDataResponse& answer)
{
    if (!answer.use_gzip())
        return;
    std::size_t unpacked = 0;
    const std::size_t packed = answer.gzip_payload().size() + answer.patch_language_file().size();
    if (!answer.gzip_payload().empty()) {
        const Bytes payload = Gunzip(AsBytes(answer.gzip_payload()), MaxUnpackedPatch);
        unpacked += payload.size();
        PatchDataResponse inner;
        if (!inner.ParseFromArray(payload.data(), static_cast<int>(payload.size())))
            throw std::runtime_error("The patch's payload is not a patch.");
        for (PatchDataResponse::PatchFile& file : *inner.mutable_files())
            *answer.add_files() = std::move(file);
    }
    if (!answer.patch_language_file().empty()) {
        const Bytes language = Gunzip(AsBytes(answer.patch_language_file()), MaxUnpackedPatch - unpacked);
        unpacked += language.size();
        answer.set_patch_language_file(std::string(AsText(language)));
    }
    Log::Info("Received gzip patch {} => {}", unpacked, packed);
    answer.set_use_gzip(false);
    answer.set_gzip_payload("");
}

/// A language file is a JSON object of texts by term; its texts replace those of the built-in language.
void ImportLanguageTexts(Language& language, std::string_view text)
{
    try {
        const Json terms = Json::Parse(text);
        for (const Json::Member& member : terms.Members())
            language.Terms.Texts.Set(member.Key, member.Value.AsString());
    } catch (const std::exception& error) {
        Log::Error("The patch's texts of {} are not a JSON object of texts: {}", language.Name, error.what());
    }
}

} // namespace

Routine GameKernel::DownloadPatchData(float timeoutSeconds, std::function<void(const std::string&)> callback)
{
    auto done = std::make_shared<bool>(false);
    StartRoutine(DoPatchData(std::move(callback), [done] { *done = true; }));
    Scene& scene = GetScene();
    for (float remaining = timeoutSeconds; !*done && remaining > 0;) {
        co_await NextFrame();
        remaining -= scene.Time().Delta;
    }
}

std::optional<std::string> GameKernel::ApplyCachedPatch(const std::function<void(const std::string&)>& callback)
{
    const Path file = Engine::Player::PlayerServices::Of(GetScene()).DataDirectory / CacheFile;
    if (!FileExists(file))
        return std::nullopt;
    const AesKey key = ShellSettings::PatchCacheKey(Preferences());
    const PatchDataResponse cached = SafeParseFrom(PatchCacheCodec::MaybeDecode(key, ReadFile(file)));
    if (cached.client_version() != ApplicationVersion()) {
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
        return std::nullopt;
    }
    UpdatePatchData(cached);
    if (callback)
        callback(cached.patch_version());
    return cached.SerializeAsString();
}

Routine GameKernel::DoPatchData(std::function<void(const std::string&)> callback,
                                std::function<void()> completeCallback)
{
    Handle<GameKernel> self(this);
    const std::optional<std::string> cachedBytes = ApplyCachedPatch(callback);

    PatchDataRequest request;
    request.set_client_version(ApplicationVersion());
    request.set_language(StoredLanguage(Preferences()));
    if (cachedBytes) {
        PatchDataResponse cached;
        cached.ParseFromString(*cachedBytes);
        request.set_patch_version(cached.patch_version());
        if (!cached.patch_language().empty() && cached.patch_language() != request.language()) {
            Log::Info("Changed lang from {} to {}", cached.patch_language(), request.language());
            request.set_patch_version("");
        }
    }
    request.set_use_gzip(true);
    if (const std::string uuid = Preferences().GetString("uuid"); !uuid.empty())
        request.set_uuid(uuid);

    const std::string url = GetServerAddress(Preferences(), "patch");
    if (GetServerAddress(Preferences()).empty()) {
        // Offline: there is no server to ask.
    } else if (!ShellSettings::IsTrustedForCode(url)) {
        Log::Error("Patches come only over HTTPS or from this machine, not from {}.", url);
    } else {
        HttpTransfer transfer({.Url = url,
                               .Body = Engine::Proto::Encode(request),
                               .ContentType = "application/x-protobuf",
                               .CaFile = ShellSettings::CaFile(Preferences())});
        while (!transfer.Poll())
            co_await NextFrame();
        if (!self)
            co_return;
        // Only a success carries a patch: a redirect or an interim answer has a body that is none.
        if (!transfer.Error().empty() || transfer.Status() < 200 || transfer.Status() >= 300) {
            Log::Error("Download patch network error!");
            Log::Info("The patch server answered {}.",
                      transfer.Error().empty() ? fmt::format("HTTP {}", transfer.Status()) : transfer.Error());
        } else
            HandlePatchReply(transfer.Reply(), callback);
    }
    if (completeCallback)
        completeCallback();
}

bool GameKernel::HandlePatchReply(ByteSpan body, const std::function<void(const std::string&)>& callback)
{
    PatchDataResponse answer = SafeParseFrom(body);
    try {
        Normalize(answer);
    } catch (const std::exception& error) {
        Log::Error("The patch was rejected, and the cached one stays: {}", error.what());
        return false;
    }
    if (answer.files().empty() && answer.patch_language().empty())
        return true;

    const Path file = Engine::Player::PlayerServices::Of(GetScene()).DataDirectory / CacheFile;
    try {
        WriteFile(file,
                  PatchCacheCodec::Encode(ShellSettings::PatchCacheKey(Preferences()), Engine::Proto::Encode(answer)));
    } catch (const std::exception& error) {
        // The patch still holds for this run.
        Log::Error("The patch could not be cached: {}", error.what());
    }
    Log::Info("Save patch file. Patched files: {}. Patch version: {}. Download Size: {}", answer.files_size(),
              answer.patch_version(), body.size());
    UpdatePatchData(answer);
    if (callback)
        callback(answer.patch_version());
    return true;
}

void GameKernel::UpdatePatchData(const PatchDataResponse& patchData)
{
    m_patchFiles->Clear();
    for (const PatchDataResponse::PatchFile& file : patchData.files())
        m_patchFiles->Set(file.name(), Bytes(AsBytes(file.data()).begin(), AsBytes(file.data()).end()));

    LanguageSource* source = m_languageSource.Get();
    // The texts go to the language the player has chosen; before any is stored none has been, though the request
    // asked for English.
    const std::string language = Preferences().GetString(Localization::PreferenceKey);
    if (source && !patchData.patch_language().empty() && patchData.patch_language() == language) {
        for (const std::shared_ptr<Language>& entry : source->Languages) {
            if (entry->Name != language)
                continue;
            Log::Info("Load {} from patch", language);
            ImportLanguageTexts(*entry, patchData.patch_language_file());
        }
        if (auto* localization = GetScene().FindService<Localization>())
            localization->UpdateSources(GetScene());
    }
    m_patchVersion = patchData.patch_version();
    Preferences().SetString("CurrentPatchVersion", patchData.patch_version());
}

} // namespace ZEVO::Tolvane
