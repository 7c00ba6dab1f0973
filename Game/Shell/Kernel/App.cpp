// Reads the app configuration and answers its addresses and names; see App.h.
#include "Game/Shell/Kernel/App.h"

#include "Game/Proto/configuration.pb.h"
#include "Platform/Core/Log.h"
#include "Platform/Scene/Assets/AssetCatalogue.h"

namespace ZEVO::Tolvane {

using namespace Platform;
using ConfigurationMessage = zevo::platform::proto::Configuration;

namespace {

// Holds one parsed protobuf message and answers questions from it. LoadInstance replaces the
// shared instance from the asset catalogue, and an App may also hold no message at all. The
// accessors therefore cope with a null configuration: texts and lists come back as nullopt,
// switches and the frame count as a fixed default. Texts of the outer message go through one
// helper, which takes the has and get methods as member pointers and so tells an unset field from
// one set to empty text. The build's version does not depend on the configuration.
template <typename Has, typename Get>
std::optional<std::string> TextOf(const ConfigurationMessage* configuration, Has has, Get get)
{
    if (!configuration || !(configuration->*has)())
        return std::nullopt;
    return (configuration->*get)();
}

} // namespace

App::App(ByteSpan serialized)
{
    // Zero bytes are accepted and mean no configuration, while bytes that do not parse throw.
    if (serialized.empty())
        return;
    auto configuration = std::make_unique<ConfigurationMessage>();
    if (!configuration->ParseFromArray(serialized.data(), static_cast<int>(serialized.size())))
        throw std::runtime_error("The app configuration is damaged.");
    m_configuration = std::move(configuration);
}

App::~App() = default;

void App::LoadInstance(AssetCatalogue& assets)
{
    // The old instance goes first, so a missing or unreadable asset leaves none rather than a
    // stale one.
    s_instance.reset();
    if (!assets.Exists(Address))
        return;
    try {
        const std::shared_ptr<TextAsset> asset = assets.Require<TextAsset>(Address);
        // The constructor throws on damaged bytes. The assignment then never happens, and the
        // catch below logs the error while the instance stays null.
        s_instance = std::make_unique<App>(asset->Data);
    } catch (const std::exception& error) {
        Log::Error("The game starts without its app configuration, which cannot be read: {}", error.what());
    }
}

Bytes App::Serialize() const
{
    if (!m_configuration)
        return {};
    const std::string bytes = m_configuration->SerializeAsString();
    // Copied by range, so zero bytes inside the message survive. No configuration gives an empty
    // result, which the constructor reads back as no configuration.
    return Bytes(bytes.begin(), bytes.end());
}

std::optional<std::string> App::Name() const
{
    return TextOf(Configuration(), &ConfigurationMessage::has_name, &ConfigurationMessage::name);
}

std::optional<std::string> App::Package() const
{
    return TextOf(Configuration(), &ConfigurationMessage::has_package, &ConfigurationMessage::package);
}

std::optional<std::string> App::Version() const
{
    return TextOf(Configuration(), &ConfigurationMessage::has_version, &ConfigurationMessage::version);
}

std::optional<std::string> App::EntryPoint() const
{
    return TextOf(Configuration(), &ConfigurationMessage::has_entry_point, &ConfigurationMessage::entry_point);
}

std::optional<std::string> App::HttpServerAddress() const
{
    return TextOf(Configuration(), &ConfigurationMessage::has_http_server_address,
                  &ConfigurationMessage::http_server_address);
}

std::optional<std::string> App::TcpServerAddress() const
{
    return TextOf(Configuration(), &ConfigurationMessage::has_tcp_server_address,
                  &ConfigurationMessage::tcp_server_address);
}

std::optional<std::string> App::DevHttpServerAddress() const
{
    return TextOf(Configuration(), &ConfigurationMessage::has_dev_http_server_address,
                  &ConfigurationMessage::dev_http_server_address);
}

std::optional<std::string> App::DevTcpServerAddress() const
{
    return TextOf(Configuration(), &ConfigurationMessage::has_dev_tcp_server_address,
                  &ConfigurationMessage::dev_tcp_server_address);
}

std::optional<std::string> App::HttpsServerAddress() const
{
    const auto* configuration = Configuration();
    // The address lies in the nested web message, which TextOf cannot reach, as it calls methods
    // of the outer message only. Both has checks matter: a protobuf getter does not fail on an
    // unset field but returns its default, which would pass for a real address.
    if (!configuration || !configuration->has_web() || !configuration->web().has_https_server_address())
        return std::nullopt;
    return configuration->web().https_server_address();
}

std::optional<std::string> App::DevHttpsServerAddress() const
{
    const auto* configuration = Configuration();
    if (!configuration || !configuration->has_web() || !configuration->web().has_dev_https_server_address())
        return std::nullopt;
    return configuration->web().dev_https_server_address();
}

std::optional<std::vector<std::string>> App::LoadingTips() const
{
    const auto* configuration = Configuration();
    if (!configuration)
        return std::nullopt;
    // A repeated field has no has method, so an empty vector means a configuration without tips,
    // and nullopt means no configuration.
    return std::vector<std::string>(configuration->loading_tips().begin(), configuration->loading_tips().end());
}

bool App::HasLocalization() const
{
    const auto* configuration = Configuration();
    // Off unless the configuration, its localization part and the enabled flag all say otherwise.
    return configuration && configuration->has_localization() && configuration->localization().enabled();
}

bool App::HasCustomLoadingBackground() const
{
    const auto* configuration = Configuration();
    // The message stores the opposite, a wish to hide, so a part missing at either level means
    // that the background is shown.
    return !configuration || !configuration->has_loading_background() ||
           !configuration->loading_background().hide_custom_background();
}

int App::InitializationFrameCount() const
{
    const auto* configuration = Configuration();
    // The 1 is used only when the project settings or their game part are missing; otherwise the
    // stored count is passed on unchanged.
    if (!configuration || !configuration->has_project_settings() || !configuration->project_settings().has_game())
        return 1;
    return configuration->project_settings().game().initialization_frame_count();
}

std::string BuildInfo::Version() const
{
    // A CommitSha of "abc" gives "1.0.0.abc", and an empty one leaves "1.0.0" without a trailing
    // dot.
    return CommitSha.empty() ? ApplicationVersion() : ApplicationVersion() + "." + CommitSha;
}

std::string BuildInfo::Platform()
{
    return "Linux";
}

const BuildInfo& BuildInfo::Current()
{
    // Built once, on the first call, even if several threads make it together; later calls return
    // the same object.
    static const BuildInfo info;
    return info;
}

std::string ApplicationVersion()
{
    return "1.0.0";
}

} // namespace ZEVO::Tolvane
