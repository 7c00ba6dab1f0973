// Reads what the game server tells a client (players, rooms, chat, the launch of a game) and calls the listeners; see
// Handlers.h. The lockstep client acts on a launch in `MultiplayerClient::AddDefaultHandlers` (MultiplayerClient.cpp).
#include "Game/Online/Multiplayer/Handlers.h"

#include "Platform/Net/Codecs.h"

#include <fmt/format.h>

#include <charconv>

namespace ZEVO::Tolvane {
namespace {

using Platform::Json;

/// Ids may come as numbers.
std::string TextOf(const Json& value)
{
    // A string is taken as it is, without the quotes that `Dump` would add; the number 42 becomes
    // "42".
    return value.IsString() ? value.AsString() : value.Dump();
}

std::string TextAt(const Json& object, std::string_view key)
{
    const Json* const value = object.Find(key);
    // A missing member and a null one both read as empty. Without the null check `TextOf` would
    // return the word "null".
    return value && !value->IsNull() ? TextOf(*value) : "";
}

std::int64_t TimestampAt(const Json& object, std::string_view key)
{
    const Json* const value = object.Find(key);
    return value && !value->IsNull() ? value->AsInt64() : 0;
}

template <typename Read>
auto ListAt(const Json& object, std::string_view key, Read read)
{
    // `read(object)` only names the element type here and is not run; the calls are those in the
    // loop, which keep the order of the items.
    std::vector<decltype(read(object))> list;
    for (const Json& item : object.GetItems(key))
        list.push_back(read(item));
    return list;
}

// Tells a missing member, which gives no map, from an empty one, which gives an empty map.
// `readKey` decides the key type: with `ParseDecimal`, {"7": "x"} becomes the entry 7 with "x".
// One key that it refuses throws and so gives up the whole answer.
template <typename Read>
auto TextsAt(const Json& object, std::string_view key, Read readKey)
{
    std::optional<std::map<decltype(readKey("")), std::string>> texts;
    if (object.Find(key)) {
        texts.emplace();
        for (const auto& [name, value] : object.GetMembers(key))
            (*texts)[readKey(name)] = TextOf(value);
    }
    return texts;
}

PlayerInfo ReadPlayer(const Json& player)
{
    return {player.GetInt("id"), TextAt(player, "name")};
}

// Serves the entries of "listRoom" and also "roomInfo", whose room members stand beside "code" in
// the answer itself.
RoomInfo ReadRoom(const Json& room)
{
    return {TextAt(room, "gameName"), TextAt(room, "roomName"), TextAt(room, "roomId"), room.GetInt("maxPlayers"),
            ListAt(room, "players", ReadPlayer)};
}

ChatMessage ReadChatMessage(const Json& message)
{
    return {TextAt(message, "message"), TimestampAt(message, "createdAt")};
}

ChatNotification ReadChatNotification(const Json& notification)
{
    return {TextAt(notification, "type"), TextAt(notification, "targetId")};
}

Platform::Bytes ReadBytes(const Json& holder)
{
    // The bytes come in one of two forms under "data": a Base64 text, or a list of numbers such as
    // [1, 255].
    if (holder.At("data").IsString())
        return Platform::FromBase64(holder.At("data").AsString());
    return ListAt(holder, "data", [](const Json& item) {
        const int byte = item.AsInt();
        // Checked before the cast, which would quietly turn 256 into 0.
        if (byte < 0 || byte > 255)
            throw std::runtime_error(fmt::format("{} is not a byte.", byte));
        return static_cast<std::uint8_t>(byte);
    });
}

/// A port that does not fit would reach another one.
int PortAt(const Json& answer)
{
    // Going through the text accepts 8080 and "8080" alike, and refuses a number with a fraction.
    const int port = ParseDecimal(TextOf(answer.At("port")));
    if (port < 1 || port > 65535)
        throw std::runtime_error(fmt::format("{} is not a port.", port));
    return port;
}

} // namespace

int ParseDecimal(std::string_view text)
{
    int value = 0;
    // `from_chars` stops at the first character that does not fit, so the end is compared too:
    // "12a" would otherwise pass as 12. Empty text, a leading space or "+", and a number too large
    // for an `int` are refused as well, while "-5" is read as -5.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw std::runtime_error("Not a number: " + std::string(text));
    return value;
}

// Picks the listener by "code"; an answer with a missing or unlisted code calls none and raises no
// error. The arguments are read before the listener runs, so a "launchGame" with port 0 throws
// without reaching `OnGameLaunch`, and `GameServerClient::OnAnswer` logs the reason.
void Handlers::HandleGameServerMessage(const Json& answer) const
{
    const std::string code = TextAt(answer, "code");
    if (code == "gameServerConnected")
        OnGameServerConnected(answer.At("playerId").AsInt());
    else if (code == "listMultiplayerServers")
        OnListMultiplayerServers(ListAt(answer, "servers", TextOf));
    else if (code == "listRoom")
        OnRoomListUpdate(ListAt(answer, "rooms", ReadRoom));
    else if (code == "roomInfo")
        OnRoomInfoUpdate(ReadRoom(answer));
    else if (code == "createRoom")
        OnCreateRoom(TextOf(answer.At("roomId")));
    else if (code == "joinRoom")
        OnJoinRoom(TextOf(answer.At("roomId")));
    else if (code == "launchGame")
        OnGameLaunch(TextOf(answer.At("gameId")), TextOf(answer.At("ip")), PortAt(answer),
                     ListAt(answer, "players", ReadPlayer));
    else if (code == "initMultiplayerServerConnection")
        OnInitMultiplayerServerConnection(TextOf(answer.At("id")), ReadBytes(answer.At("key")),
                                          ReadBytes(answer.At("iv")));
    else if (code == "stopGame")
        OnGameStop();
    else if (code == "listFriends")
        OnListFriends(TextsAt(answer, "data", ParseDecimal));
    else if (code == "listIncomingFriendRequests")
        OnListIncomingFriendRequests(TextsAt(answer, "data", ParseDecimal));
    else if (code == "listSentFriendRequests")
        OnListSentFriendRequests(TextsAt(answer, "data", ParseDecimal));
    else if (code == "chat.fetchMessages")
        OnFetchChatMessages({TextAt(answer, "type"), TextAt(answer, "targetId"),
                             TimestampAt(answer, "earlistTimestamp"), TimestampAt(answer, "latestTimestamp"),
                             ListAt(answer, "messages", ReadChatMessage)});
    else if (code == "chat.notifications")
        OnChatNotifications(answer.Find("notifications")
                                ? std::optional(ListAt(answer, "notifications", ReadChatNotification))
                                : std::nullopt);
    else if (code == "userdata.loadPlayerPreferences")
        OnLoadPlayerPreferences(TextsAt(answer, "playerPreferences", [](std::string key) { return key; }));
}

} // namespace ZEVO::Tolvane
