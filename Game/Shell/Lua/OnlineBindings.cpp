// Decides what the game's Lua code sees of multiplayer, sign-in and the project platform; see OnlineBindings.h.
#include "Game/Shell/Lua/OnlineBindings.h"

#include "Game/Online/IdentityManager.h"
#include "Game/Online/Multiplayer/MultiplayerFacade.h"
#include "Game/Online/Projects/PlatformManager.h"
#include "Game/Shell/Lua/LuaCallBack.h"
#include "Game/Shell/Lua/LuaMembers.h"
#include "Game/Shell/Lua/RpcBindings.h"
#include "Platform/Core/Log.h"
#include "Platform/Graphics/Files/Image.h"
#include "Platform/Lua/State.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"

namespace ZEVO::Tolvane {
namespace {

using namespace Platform;

// The records that scripts see as tables.

struct LuaPlayer {
    // A player without a name keeps `name` unset rather than empty, here and in `PlayerInfo`, so
    // that scripts can tell the two apart.
    std::int32_t id = 0;
    std::optional<std::string> name;

    // One description serves both directions: `LuaRoom` carries players out to the event callbacks
    // and back in through `JoinRoom` and `LeaveRoom`. Renaming a key therefore changes what
    // scripts read and what they must pass.
    void Describe(Lua::Fields& fields) { fields.Of("PlayerInfo")("id", id)("name", name); }
};

// A room as scripts hold it. `From` makes one for the room events and `ToRoom` turns one that a
// script passes back into the facade's type, so a member added here has to go into both, and into
// `Describe`, to survive the round trip.
struct LuaRoom {
    std::string gameName, roomName, roomId;
    std::int32_t maxPlayers = 0;
    std::vector<LuaPlayer> players;

    void Describe(Lua::Fields& fields)
    {
        fields.Of("RoomInfo")("gameName", gameName)("roomName", roomName)("roomId", roomId)("maxPlayers", maxPlayers)(
            "players", players);
    }

    static LuaRoom From(const RoomInfo& room)
    {
        // The values go in by position. The first three are all texts, so swapping two of them,
        // here or in the member list, would still compile and would show the room's id as its
        // name, for example.
        LuaRoom made{room.GameName, room.RoomName, room.RoomId, room.MaxPlayers, {}};
        for (const PlayerInfo& player : room.Players)
            made.players.push_back({player.Id, player.Name});
        return made;
    }

    RoomInfo ToRoom() const
    {
        // This goes by the member order of `RoomInfo`, with the same risk as in `From`: three
        // neighbouring texts that the compiler cannot tell apart.
        RoomInfo room{gameName, roomName, roomId, maxPlayers, {}};
        for (const LuaPlayer& player : players)
            room.Players.push_back({player.id, player.name});
        return room;
    }
};

struct LuaChatMessage {
    std::string message;
    std::int64_t createdAt = 0;

    void Describe(Lua::Fields& fields) { fields.Of("ChatMessage")("message", message)("createdAt", createdAt); }
};

// A stretch of one chat on its way to Lua, built by `OnFetchChatMessages`. No method takes it as
// an argument, so it needs no way back.
struct LuaChatMessages {
    std::string type, targetId;
    std::int64_t earliestTimestamp = 0, latestTimestamp = 0;
    std::vector<LuaChatMessage> messages;

    // The scripts read the members under the names of the server's answer, its misspelling included.
    void Describe(Lua::Fields& fields)
    {
        fields.Of("ChatMessages")("type", type)("targetId", targetId)("earlistTimestamp", earliestTimestamp)(
            "latestTimestamp", latestTimestamp)("messages", messages);
    }
};

struct LuaChatNotification {
    std::string type, targetId;

    void Describe(Lua::Fields& fields) { fields.Of("ChatNotification")("type", type)("targetId", targetId); }
};

struct LuaUser {
    std::optional<std::string> name, email, displayName;

    void Describe(Lua::Fields& fields) { fields.Of("User")("name", name)("email", email)("displayName", displayName); }
};

// A project as scripts hold it. `FetchProjectList` hands these out, and `DownloadProject`,
// `LoadProject` and `LoadImage` take them back, so whatever those calls need from the project has
// to pass through Lua in these members.
struct LuaProject {
    std::int32_t id = 0;
    std::optional<std::string> name;
    LuaUser user;
    bool hasMetadata = false;
    /// The cached vector, as base64, so that a project that Lua hands back can be loaded.
    std::string iv;

    void Describe(Lua::Fields& fields)
    {
        fields.Of("Project")("id", id)("name", name)("user", user)("hasMetadata", hasMetadata)("iv", iv);
    }

    static LuaProject From(const PlatformManager::Project& project)
    {
        const auto& user = project.User;
        // An empty vector goes out as an empty text, which `ToProject` reads as "no vector". The
        // raw bytes are turned into base64 so that they travel through Lua as plain text.
        return {project.Id,
                project.Name,
                {user.Name, user.Email, user.DisplayName},
                project.HasMetadata,
                project.IV.empty() ? std::string() : ToBase64(project.IV)};
    }

    PlatformManager::Project ToProject() const
    {
        // The constructor wants a text, so a missing name goes in as an empty one. The assignment
        // after it puts the optional back: a project whose name is nil in Lua ends with `Name`
        // unset, not with "".
        PlatformManager::Project project(name.value_or(""), id);
        project.Name = name;
        project.User = {user.name, user.email, user.displayName};
        project.HasMetadata = hasMetadata;
        // An empty text means that the project had no vector, so `IV` stays as the constructor
        // left it and nothing is decoded.
        if (!iv.empty())
            project.IV = FromBase64(iv);
        return project;
    }
};

// Scripts get the size of a loaded image, not its pixels.
struct LuaImage {
    std::int32_t width = 0, height = 0;

    void Describe(Lua::Fields& fields) { fields.Of("Image")("width", width)("height", height); }
};

// Looks the component up afresh and returns a reference into the scene. Callers use the reference
// at once and do not store it, which is what lets a component made again later be found. `name`
// serves the error text and plays no part in the search.
template <typename T>
T& Find(Scene& scene, std::string_view name)
{
    if (T* found = scene.FindFirst<T>(Search::All))
        return *found;
    throw Lua::Error(fmt::format("The game has no {}.", name));
}

// Turns names by player id into a table, and a missing map into nil. An empty map still gives an
// empty table, so a script can tell "no answer" from "nobody".
Lua::Value NamesTable(const Lua::State& state, const std::optional<PlayerNames>& names)
{
    if (!names)
        return {};
    Lua::Value table = state.NewTable();
    // The ids become the keys, so the table need not be a list: ids 7 and 12 give entries at 7 and
    // 12 and none at 1. Scripts have to walk it with `pairs`, not by counting.
    for (const auto& [id, name] : *names)
        table.Set(std::int64_t{id}, name);
    return table;
}

Lua::Value TextsTable(const Lua::State& state, const std::map<std::string, std::string>& texts)
{
    Lua::Value table = state.NewTable();
    for (const auto& [key, value] : texts)
        table.Set(key, value);
    return table;
}

std::string_view StatusName(Engine::Components::EndStatus status)
{
    // There is no default case, so that a compiler that checks switches can point out a status
    // added later. Until it gets a case, such a status reads as "Playing".
    switch (status) {
    case Engine::Components::EndStatus::Victory:
        return "Victory";
    case Engine::Components::EndStatus::Defeat:
        return "Defeat";
    case Engine::Components::EndStatus::Playing:
        break;
    }
    return "Playing";
}

// The multiplayer facade as one Lua object. The constructor registers every method by name, and
// `Get` then answers from that table alone. The registered functions hold `this`, so the object
// must stay at one address, which the shared pointer in `ExposeOnlineServices` provides.
class MultiplayerObject : public Lua::Object {
public:
    // `m_members` takes the object while it is still being built. It is declared last, so the
    // scene and state references are already set by then.
    MultiplayerObject(Scene& scene, const Lua::State& state) : m_scene(scene), m_state(state), m_members(*this)
    {
        AddRequests();
        AddQueries();
        AddFlows();
        AddEvents();
    }

    std::string TypeName() const override { return "MultiplayerManagerX"; }
    Lua::Value Get(const Lua::Value& key) override { return m_members.Get(key); }

private:
    MultiplayerManagerX& Facade() { return Find<MultiplayerManagerX>(m_scene, "multiplayer"); }

    // These methods return nothing to Lua. What comes of them arrives through the events of
    // `AddEvents`: a script that calls `ListRooms` gets rooms in the callback it gave to
    // `OnRoomListUpdate`, so it should register before it asks.
    void AddRequests()
    {
        // Scripts may call this, but it does nothing and does not look for the component, so it
        // succeeds even while the scene has no multiplayer.
        m_members.Method("Initialize", [] {});
        m_members.Method("Connect", [this] { Facade().Connect(); });
        m_members.Method("ListMultiplayerServers", [this] { Facade().ListMultiplayerServers(); });
        m_members.Method("SetMultiplayerServer", [this](std::string name) { Facade().SetMultiplayerServer(name); });
        m_members.Method("ListRooms", [this] { Facade().ListRooms(); });
        m_members.Method("CreateRoom", [this](std::string game, std::string room, std::int32_t maxPlayers) {
            Facade().CreateRoom(game, room, maxPlayers);
        });
        m_members.Method("JoinRoom", [this](LuaRoom room) { Facade().JoinRoom(room.ToRoom()); });
        m_members.Method("LeaveRoom", [this](LuaRoom room) { Facade().LeaveRoom(room.ToRoom()); });
        m_members.Method("StartGame", [this] { Facade().StartGame(); });
        m_members.Method("ListFriends", [this] { Facade().ListFriends(); });
        m_members.Method("SendFriendRequest", [this](std::int32_t id) { Facade().SendFriendRequest(id); });
        m_members.Method("AcceptFriendRequest", [this](std::int32_t id) { Facade().AcceptFriendRequest(id); });
        m_members.Method("DeleteFriend", [this](std::int32_t id) { Facade().DeleteFriend(id); });
        m_members.Method("ListIncomingFriendRequests", [this] { Facade().ListIncomingFriendRequests(); });
        m_members.Method("ListSentFriendRequests", [this] { Facade().ListSentFriendRequests(); });
        m_members.Method("DeleteSentFriendRequest", [this](std::int32_t id) { Facade().DeleteSentFriendRequest(id); });
        m_members.Method("DeleteIncomingFriendRequest",
                         [this](std::int32_t id) { Facade().DeleteIncomingFriendRequest(id); });
        m_members.Method("SendChatMessage", [this](std::string type, std::string target, std::string message,
                                                   std::vector<std::int32_t> receivers) {
            // The copy converts the fixed-width ids that the binding reads from Lua to the plain
            // `int` that the facade takes. An empty list of receivers is passed on as it is.
            const std::vector<int> ids(receivers.begin(), receivers.end());
            Facade().SendChatMessage(type, target, message, ids);
        });
        m_members.Method("FetchChatMessages", [this](std::string type, std::string target, std::int64_t latest) {
            Facade().FetchChatMessages(type, target, latest);
        });
        // Takes the raw value instead of a typed map so that the error can say what is wrong with
        // the table.
        m_members.Method("SavePlayerPreferences", [this](Lua::Value preferences) {
            PlayerPreferences saved;
            for (const auto& [key, value] : preferences.Entries()) {
                // All entries are checked before the facade is called, so one bad entry, such as
                // `{sound = true}`, throws and none of the others are saved.
                if (!key.IsString() || !value.IsString())
                    throw Lua::Error("Player preferences are texts by text keys.");
                saved[key.AsString()] = value.AsString();
            }
            Facade().SavePlayerPreferences(saved);
        });
        m_members.Method("LoadPlayerPreferences",
                         [this](std::vector<std::string> keys) { Facade().LoadPlayerPreferences(keys); });
        m_members.Method("DestroyMultiplayer", [this] { Facade().DestroyMultiplayer(); });
    }

    void AddQueries()
    {
        m_members.Method("IsGameHost", [this] { return Facade().IsGameHost(); });
        // The braces allow no narrowing, so the line would stop compiling if the facade came to
        // return a wider type than the binding hands to Lua.
        m_members.Method("GetPlayerPosition", [this] { return std::int32_t{Facade().GetPlayerPosition()}; });
        m_members.Method("GetMultiplayerServerPing",
                         [this] { return std::int32_t{Facade().GetMultiplayerServerPing()}; });
        m_members.Method("IsPlayerQuit", [this] { return Facade().IsPlayerQuit(); });
        // Returns nil while there are no results. The return type is spelled out because one path
        // returns an empty value and the other a table.
        m_members.Method("GetGameResult", [this]() -> Lua::Value {
            const auto& results = Facade().GetGameResult();
            if (!results)
                return {};
            Lua::Value table = m_state.NewTable();
            for (const auto& [player, result] : *results) {
                // Each player's id leads to a table of its own, such as `{[3] = {status =
                // "Victory"}}`. `data` is set if the result carries some, so scripts must expect
                // it to be nil.
                Lua::Value entry = m_state.NewTable();
                entry.Set("status", std::string(StatusName(result.Status)));
                if (result.Data)
                    entry.Set("data", *result.Data);
                table.Set(std::int64_t{player}, entry);
            }
            return table;
        });
    }

    // Registers the two calls that run over time. The facade returns a routine, which has to be
    // handed to its own `StartRoutine`, and progress and outcome reach Lua through the two
    // callbacks.
    void AddFlows()
    {
        // Makes the facade's status function out of a Lua callback. The inner function holds its
        // own copy of the callback, because the parameter is gone once this one returns.
        const auto status = [](Lua::Value callback) {
            return [callback](const std::string& text) { CallBack("online", callback, text); };
        };
        // The same for the outcome: Lua receives whether the connection was made, then the reason,
        // as two arguments.
        const auto result = [](Lua::Value callback) {
            return [callback](bool connected, const std::string& reason) {
                CallBack("online", callback, connected, reason);
            };
        };
        // `status` and `result` are captured by value. They are locals of `AddFlows`, which has
        // long returned when a script calls this method.
        m_members.Method("StartMatchmake", [this, status, result](Lua::Value onStatus, Lua::Value onResult) {
            Facade().StartRoutine(Facade().StartMatchmake(status(onStatus), result(onResult)));
        });
        m_members.Method("Reconnect", [this, status, result](Lua::Value onStatus, Lua::Value onResult) {
            Facade().StartRoutine(Facade().Reconnect(status(onStatus), result(onResult)));
        });
    }

    // Each of these methods takes a Lua function and registers a wrapper with the component that
    // is in the scene at that moment. The wrapper turns the facade's types into the records or
    // tables above before it calls Lua.
    void AddEvents()
    {
        m_members.Method("OnListMultiplayerServers", [this](Lua::Value callback) {
            Facade().OnListMultiplayerServers(
                [callback](const std::vector<std::string>& names) { CallBack("online", callback, names); });
        });
        m_members.Method("OnRoomListUpdate", [this](Lua::Value callback) {
            Facade().OnRoomListUpdate([callback](const std::vector<RoomInfo>& rooms) {
                std::vector<LuaRoom> listed;
                for (const RoomInfo& room : rooms)
                    listed.push_back(LuaRoom::From(room));
                CallBack("online", callback, listed);
            });
        });
        m_members.Method("OnRoomInfoUpdate", [this](Lua::Value callback) {
            Facade().OnRoomInfoUpdate(
                [callback](const RoomInfo& room) { CallBack("online", callback, LuaRoom::From(room)); });
        });
        using NamesEvent = void (MultiplayerManagerX::*)(std::function<void(const std::optional<PlayerNames>&)>);
        // Three events share one signature, so a loop over member pointers registers them. The
        // first pair spells out its type and the other two braces follow it. `event` is copied
        // into the function, since the list of pairs ends with the loop.
        for (const auto& [name, event] :
             {std::pair<const char*, NamesEvent>{"OnListFriends", &MultiplayerManagerX::OnListFriends},
              {"OnListIncomingFriendRequests", &MultiplayerManagerX::OnListIncomingFriendRequests},
              {"OnListSentFriendRequests", &MultiplayerManagerX::OnListSentFriendRequests}})
            m_members.Method(name, [this, event](Lua::Value callback) {
                (Facade().*event)([this, callback](const std::optional<PlayerNames>& names) {
                    // This wrapper needs the object as well as the callback, because `NamesTable`
                    // makes its table through `m_state`. The room events get by without it, as
                    // their records describe themselves.
                    CallBack("online", callback, NamesTable(m_state, names));
                });
            });
        m_members.Method("OnFetchChatMessages", [this](Lua::Value callback) {
            Facade().OnFetchChatMessages([callback](const ChatMessages& chat) {
                // Filled by position, with type and target first and the earliest timestamp before
                // the latest. Both pairs have matching types, so a swap would not be caught by the
                // compiler.
                LuaChatMessages made{chat.Type, chat.TargetId, chat.EarliestTimestamp, chat.LatestTimestamp, {}};
                for (const ChatMessage& message : chat.Messages)
                    made.messages.push_back({message.Message, message.CreatedAt});
                CallBack("online", callback, made);
            });
        });
        m_members.Method("OnChatNotification", [this](Lua::Value callback) {
            Facade().OnChatNotification([callback](const std::optional<std::vector<ChatNotification>>& notes) {
                // The optional is kept on the way to Lua: no list at all and a list without
                // notifications stay two different answers.
                std::optional<std::vector<LuaChatNotification>> made;
                if (notes) {
                    made.emplace();
                    for (const ChatNotification& note : *notes)
                        made->push_back({note.Type, note.TargetId});
                }
                CallBack("online", callback, made);
            });
        });
        m_members.Method("OnLoadPlayerPreferences", [this](Lua::Value callback) {
            Facade().OnLoadPlayerPreferences([this, callback](const std::optional<PlayerPreferences>& preferences) {
                // Preferences that could not be given arrive as nil, while an empty set arrives as
                // an empty table.
                CallBack("online", callback, preferences ? TextsTable(m_state, *preferences) : Lua::Value());
            });
        });
        m_members.Method("OnGameStart", [this](Lua::Value callback) {
            Facade().OnGameStart([callback] { CallBack("online", callback); });
        });
    }

    // The object owns neither the scene nor the Lua state. Both must outlive it and the functions
    // that it registered.
    Scene& m_scene;
    const Lua::State& m_state;
    LuaMembers m_members;
};

// Sign-in as one Lua object, built like `MultiplayerObject`: the constructor registers the
// members, and they find the component when used.
class IdentityObject : public Lua::Object {
public:
    IdentityObject(Scene& scene, const Lua::State& state) : m_scene(scene), m_state(state), m_members(*this)
    {
        m_members.Method("Login", [this](Lua::Value onSuccess, Lua::Value onFailure) {
            // On success Lua gets the table of `UserTable`. The failure callback is called without
            // arguments, so a script learns that the sign-in failed but not why.
            Identity().Login(Success(onSuccess), [onFailure] { CallBack("online", onFailure); });
        });
        m_members.Method("TryLoginWithoutUserPrompt", [this](Lua::Value onSuccess, Lua::Value onFailure) {
            Identity().TryLoginWithoutUserPrompt(Success(onSuccess), [onFailure] { CallBack("online", onFailure); });
        });
        m_members.Method("IsUserLoggedIn", [this] { return Identity().IsUserLoggedIn(); });
        // A field rather than a method, so scripts write `UserInfo` without parentheses. It is nil
        // while the component holds no user.
        m_members.Field("UserInfo", [this]() -> Lua::Value {
            const std::optional<Auth::UserInfo>& info = Identity().UserInfo;
            return info ? UserTable(*info) : Lua::Value();
        });
    }

    std::string TypeName() const override { return "IdentityManager"; }
    Lua::Value Get(const Lua::Value& key) override { return m_members.Get(key); }

private:
    IdentityManager& Identity() { return Find<IdentityManager>(m_scene, "identity service"); }

    // Picks the members that scripts may see, one by one. Anything else in `Auth::UserInfo` stays
    // out of Lua unless a line is added here. The id goes out under the key `sub`.
    Lua::Value UserTable(const Auth::UserInfo& info) const
    {
        Lua::Value table = m_state.NewTable();
        table.Set("sub", info.Id);
        table.Set("name", info.Name);
        table.Set("email", info.Email);
        table.Set("socialAccountId", info.SocialAccountId);
        return table;
    }

    // Shared by both ways to sign in, so that their success callbacks get the same table. The
    // function holds `this` for `UserTable`, which needs the state.
    IdentityManager::OnSuccess Success(Lua::Value callback) const
    {
        return [this, callback](const Auth::UserInfo& info) { CallBack("online", callback, UserTable(info)); };
    }

    Scene& m_scene;
    const Lua::State& m_state;
    LuaMembers m_members;
};

// The project platform as one Lua object. It needs no Lua state, unlike the other two, because
// everything it returns is a plain value or a record that describes itself.
class PlatformObject : public Lua::Object {
public:
    explicit PlatformObject(Scene& scene) : m_scene(scene), m_members(*this)
    {
        m_members.Method("FetchProjectList", [this](Lua::Value callback) {
            Platform().FetchProjectList(
                [callback](int code, std::optional<std::vector<PlatformManager::Project>> projects) {
                    // The code goes to Lua unchanged, followed by the list. Without projects the
                    // list stays unset instead of becoming empty, so a script can tell a missing
                    // answer from an account without projects.
                    std::optional<std::vector<LuaProject>> listed;
                    if (projects) {
                        listed.emplace();
                        for (const PlatformManager::Project& project : *projects)
                            listed->push_back(LuaProject::From(project));
                    }
                    CallBack("online", callback, std::int32_t{code}, listed);
                });
        });
        m_members.Method("DownloadProject", [this](LuaProject project, Lua::Value callback) {
            // The script's table becomes a project again here, so edits made in Lua to its id,
            // name or `iv` take effect in this call.
            Platform().DownloadProject(project.ToProject(),
                                       [callback](int code) { CallBack("online", callback, std::int32_t{code}); });
        });
        m_members.Method("LoadProject", [this](LuaProject project, Lua::Value callback) {
            Platform().LoadProject(project.ToProject(),
                                   [callback](int code) { CallBack("online", callback, std::int32_t{code}); });
        });
        m_members.Method("LoadImage", [this](LuaProject project, Lua::Value callback) {
            Platform().LoadImage(project.ToProject(), [callback](int code, std::optional<Image> image) {
                std::optional<LuaImage> size;
                if (image)
                    size = LuaImage{image->Width, image->Height};
                CallBack("online", callback, std::int32_t{code}, size);
            });
        });
        // This and `StripImageExtension` call static functions, so they work even while the scene
        // has no platform component. The URL methods below do need one.
        m_members.Method("SetArcadeToken",
                         [](std::string token, bool force) { PlatformManager::SetArcadeToken(token, force); });
        m_members.Method("StripImageExtension",
                         [](std::string name) { return PlatformManager::StripImageExtension(name); });
        m_members.Method("PlatformUrl", [this] { return Platform().PlatformUrl(); });
        m_members.Method("SetPlatformUrl", [this](std::string url) { Platform().SetPlatformUrl(url); });
    }

    std::string TypeName() const override { return "PlatformManager"; }
    Lua::Value Get(const Lua::Value& key) override { return m_members.Get(key); }

private:
    PlatformManager& Platform() { return Find<PlatformManager>(m_scene, "project platform"); }

    Scene& m_scene;
    LuaMembers m_members;
};

} // namespace

// Makes the objects once and hands them to `expose`, which is not kept after the call. The objects
// hold references to the scene, and two of them to the state, so both must outlive what is exposed
// here. `RpcClient` comes ready made from `MakeRpcClientClass`.
void ExposeOnlineServices(Scene& scene, const Lua::State& state,
                          const std::function<void(std::string, Lua::Value)>& expose)
{
    expose("MultiplayerManagerX", Lua::Value(std::make_shared<MultiplayerObject>(scene, state)));
    expose("IdentityManager", Lua::Value(std::make_shared<IdentityObject>(scene, state)));
    expose("PlatformManager", Lua::Value(std::make_shared<PlatformObject>(scene)));
    expose("RpcClient", MakeRpcClientClass(scene));
}

} // namespace ZEVO::Tolvane
