// Decides what the game server is sent and how its answers are read: ASCII commands, the token only in the first, lines
// cut off when too long or slow, and the replay upload; see GameServerClient.h.
#include "Game/Online/Multiplayer/GameServerClient.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/Text.h"

#include <algorithm>
#include <string_view>

namespace ZEVO::Tolvane {
namespace {

using namespace Platform;

/// The server expects every member of a category in each of its commands.
Json::Object MembersOf(std::string_view category)
{
    // Text members start out as null and numbers as 0, and `Send` then writes the caller's values
    // over them.
    const Json none;
    if (category == "meta")
        return {{"gameId", none}};
    if (category == "matchmake")
        return {{"poolName", none}, {"gameName", none}, {"matchmakingTag", none}, {"numPlayers", 0}, {"players", none}};
    if (category == "room")
        return {{"roomId", none},   {"maxPlayers", 0},  {"playerId", 0},
                {"gameName", none}, {"roomName", none}, {"multiplayerServer", none}};
    if (category == "friend")
        return {{"playerId", 0}, {"friendId", 0}};
    if (category == "chat")
        return {{"receiverIds", none}, {"type", none}, {"targetId", none}, {"message", none}, {"latestTimestamp", 0}};
    // Each category not named above ends here; the client reaches it with "userdata". A new
    // category needs its own branch before this line, or its commands would carry these three
    // members.
    return {{"gameName", none}, {"playerPreferences", none}, {"playerPreferenceKeys", none}};
}

// Keeps an absent text apart from an empty one: no value becomes null, while "" stays "".
Json OrNull(const std::optional<std::string>& text)
{
    return text ? Json(*text) : Json();
}

/// The server reads ASCII only: each character outside it becomes "?", as the server's own clients send it.
std::string AsciiText(const Json& value)
{
    // The replacement works on the finished JSON text, whose syntax is all ASCII, so only the
    // contents of strings can change. Counting in UTF-16 units gives one "?" for "é", which takes
    // two bytes in UTF-8.
    const std::u16string units = ToUtf16(value.Dump());
    std::string text;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        text += unit < 0x80 ? static_cast<char>(unit) : '?';
        // A character beyond the basic plane is two units, and one "?".
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000)
            ++i;
    }
    return text;
}

// Takes its own copy, so the masking never reaches the command that is sent or the answer that is
// handled.
void LogWithoutSecrets(Json message)
{
    for (const char* key : {"accessToken", "key", "iv"}) {
        // A null stays visible as null, so the log still shows whether a token was given.
        if (Json* const secret = message.Find(key); secret && !secret->IsNull())
            *secret = "***";
    }
    Log::Info("{}", message.Dump());
}

void LogSendFailure(std::string_view reason)
{
    Log::Error("failed sending message to game server: {}", reason);
}

} // namespace

// A second call starts over: it replaces the connection, drops the text left from the earlier one
// and introduces the player again.
void GameServerClient::Connect(const std::optional<std::string>& accessToken)
{
    // The settings name no server until the player or the app configuration gives one.
    if (m_address.Host.empty())
        throw std::runtime_error("No game server is set.");
    // The callbacks hold `this`, so the client has to stay at its address for as long as it has a
    // connection.
    TcpConnection::Events events{
        .OnConnected =
            [this] {
                if (m_address.Security == TcpConnection::Security::Tls)
                    Log::Info("authenticated");
                // Sends all that `Send` queued since `Connect` in one piece and in order,
                // "initConnection" first, and leaves the queue empty.
                m_connection->Send(std::exchange(m_unsent, {}));
            },
        .OnReceived = [this](ByteSpan bytes) { OnReceived(bytes); },
        .OnUnknownHost = [this] { LogSendFailure("unknown host " + m_address.Host); },
        .OnDisconnected = [] {},
        .OnError = LogSendFailure,
        .OnHandshakeFailed =
            [](const std::string& reason, const std::string& certificateError) {
                if (!certificateError.empty())
                    Log::Error("certificate error {}", certificateError);
                Log::Error("authenticate failed: {}", reason);
            },
    };
    // Half a line left from an earlier connection would be joined to the first answer of the new
    // one, and old unsent commands would go out ahead of "initConnection".
    m_unsent.clear();
    m_bufferedTcpMessages.clear();
    m_connection.emplace(m_address.Host, m_address.Port, std::move(events), m_address.Security, m_address.CaFile);
    // Has to follow the `emplace`, since without a connection `Send` drops the command and only
    // logs it. This is the one command that fills in "accessToken".
    Send("meta", "initConnection", {{"accessToken", OrNull(accessToken)}});
}

void GameServerClient::Poll()
{
    if (m_connection) {
        m_connection->Poll();
        // A line that stopped coming is cut off too, not only one that keeps coming slowly.
        CutOffSlowLine();
    }
    // Uploads run over HTTP on their own, so they are polled with or without a game server
    // connection. A finished one leaves the list whether it worked or failed.
    m_uploads.remove_if([](HttpTransfer& upload) {
        const bool done = upload.Poll();
        if (done && !upload.Error().empty())
            Log::Error("The replay could not be uploaded: {}", upload.Error());
        return done;
    });
}

// Builds a command in layers, the later ones winning: the category's defaults, the common members,
// then the caller's. `JoinRoom("r1")` thus sends "roomId" as "r1", "maxPlayers" and "playerId" as
// 0, and the other room members and the token as null.
void GameServerClient::Send(std::string_view category, std::string_view cmd, const Json::Object& members)
{
    Json command = MembersOf(category);
    command["accessToken"] = nullptr;
    command["cmdCategory"] = category;
    command["cmd"] = cmd;
    for (const auto& [key, value] : members)
        command[key] = value;
    // Logged before the state is looked at, so a command that is dropped or queued shows up too,
    // and with its characters as they were before `AsciiText`.
    LogWithoutSecrets(command);

    const std::string text = AsciiText(command);
    // Without an open or opening connection the command is lost, not kept for a later `Connect`.
    // While the connection opens it waits in `m_unsent` for `OnConnected`.
    if (!m_connection || IsClosed())
        LogSendFailure("not connected");
    else if (m_connection->GetState() == TcpConnection::State::Connecting)
        m_unsent.insert(m_unsent.end(), text.begin(), text.end());
    else
        m_connection->Send(ToBytes(text));
}

void GameServerClient::OnReceived(ByteSpan bytes)
{
    // Taken a line at a time, each break found by the library's search: a hostile server's endless line then costs
    // little more than its copy.
    const std::string_view text = AsText(bytes);
    // Both positions are kept between rounds and searched again only once `start` has passed them.
    // A break that does not occur stays at `npos`, so the rest of the text is not searched for it
    // again at each line.
    std::size_t lineFeed = text.find('\n'), carriageReturn = text.find('\r');
    for (std::size_t start = 0; start < text.size();) {
        if (lineFeed < start)
            lineFeed = text.find('\n', start);
        if (carriageReturn < start)
            carriageReturn = text.find('\r', start);
        // Either character ends a line. "ab\r\ncd" gives the answer "ab" at the first break,
        // nothing at the second because the buffer is empty by then, and leaves "cd" buffered for
        // the next bytes.
        const std::size_t end = std::min({lineFeed, carriageReturn, text.size()});
        // A line without end would take all the memory there is; no answer of this server comes near the limit.
        if (m_bufferedTcpMessages.size() + (end - start) > MaxLineSize) {
            // The length is checked before anything is appended, so the buffer never grows past
            // the limit; a line of exactly `MaxLineSize` bytes still passes. The rest of the
            // received bytes is dropped with the connection.
            Log::Error("The game server sent a line longer than {} bytes, so the connection is closed.", MaxLineSize);
            m_bufferedTcpMessages.clear();
            m_connection->Close();
            return;
        }
        // Only the first bytes of a line start its time. Later pieces leave it alone, or a line
        // that trickles in would never be too slow.
        if (m_bufferedTcpMessages.empty() && end > start)
            m_lineStart = m_clock.Seconds();
        m_bufferedTcpMessages += text.substr(start, end - start);
        // Steps over the break, or past the end of the text when there was none, which ends the
        // loop.
        start = end + 1;
        if (end < text.size() && !m_bufferedTcpMessages.empty())
            OnAnswer(std::exchange(m_bufferedTcpMessages, {}));
    }
    // Comes after the loop, so a line that these very bytes complete is answered and not cut off.
    CutOffSlowLine();
}

void GameServerClient::CutOffSlowLine()
{
    // With a limit of 20 seconds, a line begun at second 100 is still kept at 120 and cut off at
    // the first check after that. A connection that ended by itself in the middle of a line is not
    // reported as slow.
    if (m_bufferedTcpMessages.empty() || m_clock.Seconds() - m_lineStart <= MaxLineSeconds || IsClosed())
        return;
    Log::Error("The game server has not ended a line in {} seconds, so the connection is closed.", MaxLineSeconds);
    m_bufferedTcpMessages.clear();
    m_connection->Close();
}

void GameServerClient::OnAnswer(std::string_view text)
{
    // Errors from the handlers are caught here as well as those of the parser, so an answer that
    // cannot be used is logged and skipped while the connection goes on.
    try {
        const Json answer = Json::Parse(text).Members();
        LogWithoutSecrets(answer);
        m_handlers.HandleGameServerMessage(answer);
    } catch (const std::exception& error) {
        // Text that may not even parse cannot be masked member by member, so the whole of it is
        // hidden once either name occurs in it.
        const bool holdsKeys = text.find("\"key\"") != text.npos || text.find("\"iv\"") != text.npos;
        Log::Error("failed parsing tcp {} with {}", holdsKeys ? "***" : text, error.what());
    }
}

void GameServerClient::InitMultiplayerServerConnection(std::string_view gameId)
{
    Send("meta", "initMultiplayerServerConnection", {{"gameId", gameId}});
}

void GameServerClient::Matchmake(std::string_view poolName, std::string_view gameName, int numPlayers,
                                 std::span<const PlayerInfo> players, std::string_view matchmakingTag)
{
    Json::Array list;
    for (const PlayerInfo& player : players)
        list.push_back(Json::Object{{"id", player.Id}, {"name", OrNull(player.Name)}});
    Send("matchmake", "addTicket",
         {{"poolName", poolName},
          {"gameName", gameName},
          {"numPlayers", numPlayers},
          {"players", list},
          {"matchmakingTag", matchmakingTag}});
}

void GameServerClient::CreateRoom(std::string_view gameName, std::string_view roomName, int maxPlayers)
{
    Send("room", "create", {{"gameName", gameName}, {"roomName", roomName}, {"maxPlayers", maxPlayers}});
}

void GameServerClient::StartGame(const std::optional<std::string>& roomId,
                                 const std::optional<std::string>& multiplayerServer)
{
    Send("room", "start", {{"roomId", OrNull(roomId)}, {"multiplayerServer", OrNull(multiplayerServer)}});
}

void GameServerClient::StopGame(int playerId, const std::optional<std::string>& roomId)
{
    Send("room", "stop", {{"roomId", OrNull(roomId)}, {"playerId", playerId}});
}

void GameServerClient::SendFriendCmd(std::string_view cmd, int playerId, int friendId)
{
    // The list commands leave `friendId` at 0, the same value the category's defaults give it.
    Send("friend", cmd, {{"playerId", playerId}, {"friendId", friendId}});
}

void GameServerClient::SendChatMessage(std::span<const int> receiverIds, std::string_view type,
                                       std::string_view targetId, std::string_view message)
{
    Send("chat", "sendMessage",
         {{"receiverIds", Json::Array(receiverIds.begin(), receiverIds.end())},
          {"type", type},
          {"targetId", targetId},
          {"message", message}});
}

void GameServerClient::FetchChatMessages(std::string_view type, std::string_view targetId, std::int64_t latestTimestamp)
{
    Send("chat", "fetchMessages", {{"type", type}, {"targetId", targetId}, {"latestTimestamp", latestTimestamp}});
}

void GameServerClient::SavePlayerPreferences(const PlayerPreferences& preferences)
{
    Json::Object members;
    for (const auto& [key, value] : preferences)
        members.push_back({key, value});
    Send("userdata", "savePlayerPreferences", {{"playerPreferences", members}});
}

void GameServerClient::LoadPlayerPreferences(std::span<const std::string> keys)
{
    Send("userdata", "loadPlayerPreferences", {{"playerPreferenceKeys", Json::Array(keys.begin(), keys.end())}});
}

void GameServerClient::UploadReplayFile(std::string_view gameId, int playerId, std::string_view level, ByteSpan file)
{
    // The form holds its own copy of the file, so the caller's bytes need not outlive the call.
    // `Poll` has to go on being called for the upload to finish and be removed.
    m_uploads.emplace_back(HttpRequest{.Url = ReplayUploadUrl(m_address),
                                       .Form = {{"gameId", std::string(gameId)},
                                                {"playerId", std::to_string(playerId)},
                                                {"level", std::string(level)},
                                                {"file", std::string(AsText(file)), "replay.bytes"}},
                                       .CaFile = m_address.CaFile});
}

std::string GameServerClient::ReplayUploadUrl(const GameServerAddress& address)
{
    // The scheme follows the host alone, not `Security`, and the port is `HttpPort` in both cases.
    return fmt::format("{}://{}:{}/replay", IsLoopbackHost(address.Host) ? "http" : "https", address.Host,
                       address.HttpPort);
}

} // namespace ZEVO::Tolvane
