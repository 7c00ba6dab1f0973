// Makes the kernel's online services from the stored settings; see OnlineServices.h.
#include "Game/Shell/Services/OnlineServices.h"

#include "Game/Online/IdentityManager.h"
#include "Game/Online/Multiplayer/MultiplayerFacade.h"
#include "Game/Online/Projects/PlatformManager.h"
#include "Game/Shell/Kernel/MonoSingleton.h"
#include "Game/Shell/Kernel/ShellSettings.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Scene/Scene.h"

namespace ZEVO::Tolvane::OnlineServices {
namespace {

using namespace Platform;

/// The kernel's service object of an online component, which the component sits on.
template <typename Online, const std::string_view& ServiceName>
class OnlineService final : public MonoSingleton<OnlineService<Online, ServiceName>> {
public:
    static constexpr std::string_view Name = ServiceName;

    void Initialize() override
    {
        // Decided at compile time: a component type without an Initialize() gets an empty body
        // here, so one template serves both kinds.
        if constexpr (requires(Online & online) { online.Initialize(); }) {
            if (Online* online = this->Object().template Get<Online>())
                online->Initialize();
        }
    }
};

// These names are template arguments by reference, so they must be objects with static storage; a
// local variable or a temporary would not compile.
constexpr std::string_view PlatformName = "PlatformManager";
constexpr std::string_view IdentityName = "IdentityManager";
constexpr std::string_view MultiplayerName = "MultiplayerManagerX";

/// Makes the service object with its component, which `setUp` configures.
template <typename Online, const std::string_view& Name, typename SetUp>
ServiceFactories::Factory Factory(SetUp setUp)
{
    // The component is added and configured before the service is returned, so Initialize(),
    // called on the result, finds its settings in place. setUp is held by copy, as the factory
    // runs after Factory has returned.
    return [setUp](Scene& scene, SceneObject& kernel) -> BaseMonoSingleton& {
        auto& service = OnlineService<Online, Name>::Create(scene, &kernel);
        setUp(scene, service.Object().template Add<Online>());
        return service;
    };
}

} // namespace

// Only stores the factories; no service is made here. The folder is captured by value because this
// parameter is gone by the time they run.
void Fill(ServiceFactories& factories, Path dataFolder)
{
    factories.PlatformManager = Factory<PlatformManager, PlatformName>(
        [dataFolder](Scene&, PlatformManager& platform) { platform.DataFolder = dataFolder; });
    factories.IdentityManager =
        Factory<IdentityManager, IdentityName>([dataFolder](Scene& scene, IdentityManager& identity) {
            // Preferences are read when the factory runs, so values stored between Fill and that
            // moment still count.
            const Preferences& preferences = scene.Service<Preferences>();
            Auth::ClientSettings settings;
            settings.AuthServerUri = preferences.GetString(AccountServerKey);
            settings.ClientSecret = preferences.GetString(AccountClientSecretKey);
            identity.Configure(std::move(settings), dataFolder / "identity.key");
        });
    factories.MultiplayerManagerX =
        Factory<MultiplayerManagerX, MultiplayerName>([](Scene& scene, MultiplayerManagerX& multiplayer) {
            const Preferences& preferences = scene.Service<Preferences>();
            const GameServerAddress defaults;
            // Looked up once, so the identity component must already be in the scene when this
            // factory runs to be found.
            multiplayer.Identity = scene.FindFirst<IdentityManager>(Search::All);
            // A server given by ShellSettings wins over the stored host. It replaces the host
            // alone: each port comes from its own preference, or from the defaults of
            // GameServerAddress when none is stored, and TLS is set regardless of the preferences.
            const std::optional<std::string> configured = ShellSettings::GameServer(preferences);
            multiplayer.Address = {.Host = configured.value_or(preferences.GetString(GameServerKey)),
                                   .Port = preferences.GetInt(GameServerPortKey, defaults.Port),
                                   .HttpPort = preferences.GetInt(ReplayUploadPortKey, defaults.HttpPort),
                                   .Security = TcpConnection::Security::Tls};
        });
}

} // namespace ZEVO::Tolvane::OnlineServices
