/*
 * Plays a whole match service on loopback: a game server that takes JSON commands over TCP or TLS,
 * a UDP relay that gathers the players' uploads into numbered frames, and an HTTP address for
 * replays. A session logs in, then a room or a ticket pool leads to `Launch`, which creates a
 * game; its players fetch their connection id and key, and talk to the relay from then on.
 * Datagrams come in through `Arrive`, while `Tick` steps the games and sends frames out. The game
 * server and the relay share one asio thread, and what other threads read is kept under `Records`.
 */
#include "Tests/Servers/MatchServers.h"

#include "Platform/Core/Json.h"
#include "Platform/Net/Codecs.h"
#include "Tests/Servers/HttpEndpoint.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/ip/udp.hpp>
#include <asio/post.hpp>
#include <asio/ssl.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>

#include <deque>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <random>

namespace ZEVO::Testing {
namespace {

using namespace Platform;
using Tcp = asio::ip::tcp;
using Udp = asio::ip::udp;

// 31,250 microseconds, an exact division, so 32 ticks make one second with no rounding.
constexpr auto FrameTime = std::chrono::microseconds(1'000'000 / 32);
/// Keeps a datagram of frames well below the largest that UDP carries.
constexpr int MaxFramesPerDatagram = 32;
/// How many frame times a stopping game goes on sending its last frames to a player that has not said it has them all.
/// A client that has taken every frame sends nothing more, so its last word may be lost, and a second of resends loses
/// nothing in practice.
constexpr int StoppingFrameTimes = 32;

/// Cuts a stream of JSON objects that follow each other without separators.
class ObjectSplitter {
public:
    // Calls `each` with the text of each object as its last brace arrives. The state outlives the
    // call, so an object may be spread over several reads, and one read may hold several objects.
    template <typename Each>
    void Push(std::string_view text, Each each)
    {
        for (const char c : text) {
            // Between objects, whatever is not an opening brace is skipped, line breaks included.
            if (m_depth == 0 && c != '{')
                continue;
            m_pending += c;
            if (m_inString) {
                // Braces inside strings must not count: in {"a":"}"} only the last brace closes
                // the object. A quote ends the string unless a backslash escapes it, and this line
                // has to read `m_escaped` before the next one changes it. After two backslashes
                // the flag is off again, so a quote that follows them does end the string.
                m_inString = m_escaped || c != '"';
                m_escaped = !m_escaped && c == '\\';
            } else if (c == '"') {
                m_inString = true;
            } else if (c == '{') {
                ++m_depth;
            } else if (c == '}' && --m_depth == 0) {
                // The exchange empties the buffer before `each` runs, ready for the next object.
                each(std::exchange(m_pending, {}));
            }
        }
    }

private:
    std::string m_pending;
    int m_depth = 0;
    bool m_inString = false, m_escaped = false;
};

} // namespace

struct MatchServers::State {
    struct Session {
        explicit Session(asio::ssl::stream<Tcp::socket> stream, bool tls) : Stream(std::move(stream)), Tls(tls) {}

        // Plain connections use this type too, but read and write on its `next_layer`, as `Tls`
        // decides.
        asio::ssl::stream<Tcp::socket> Stream;
        bool Tls;
        // 0 until the session logs in; real ids start at 1.
        int PlayerId = 0;
        std::array<char, 1500> Buffer{};
        ObjectSplitter Splitter;
        std::deque<std::string> Outgoing;
        // Set when a read fails. The session stays in the list, because handlers may still refer
        // to it, and `SessionOf` passes over it.
        bool Closed = false;
    };

    struct Player {
        int Id = 0;
        std::string ConnectionId;
        // Empty until the player's "connect" reaches the relay. The game starts when each of its
        // players has one.
        std::optional<Udp::endpoint> Endpoint;
        // Each step sends the frames from this one on, again and again, until an "update" raises
        // it.
        int BufferedFrameId = 0;
        /// The frame that its last "update" said it plays.
        int PlayedFrameId = 0;
        bool Stopped = false;
        bool FirstConnectLost = false;
    };

    struct Game {
        std::string Id;
        AesKey Key;
        std::vector<Player> Players;
        /// By frame, then by player index: the uploads, as base64 texts.
        std::vector<std::map<int, std::vector<std::string>>> Frames;
        // Uploads taken in since the last frame was made; they become the next frame.
        std::map<int, std::vector<std::string>> Pending;
        /// By frame, then by player index.
        std::map<int, std::map<int, std::string>> Hashes;
        // -1 stands for none yet.
        int LastSyncedFrame = -1, DesyncFrame = -1;
        int StoppingFrameTimes = 0;
        bool Started = false, Stopping = false, Stopped = false;
    };

    struct Room {
        std::string Id, GameName, RoomName;
        int MaxPlayers = 0;
        // In the order of joining; the first of them is the one who may start the game.
        std::vector<int> Players;
    };

    struct Held {
        Bytes Datagram;
        /// Whom it goes to, or comes from.
        Udp::endpoint Peer;
        bool Incoming = false;
        // How many ticks are left before it is let go.
        int Frames = 0;
    };

    // Queues the first accept, receive and tick, so that the context has work when its thread
    // starts. The same seed gives the same series of random draws, which decide the datagram
    // faults and the game keys.
    State(const CertificateAuthority* authority, DatagramFaults faults)
        : Faults(faults), Random(faults.Seed), Tls(asio::ssl::context::tls_server), Secure(authority != nullptr)
    {
        if (authority) {
            Tls.use_certificate_chain_file(authority->CertificateFile());
            Tls.use_private_key_file(authority->KeyFile(), asio::ssl::context::pem);
        }
        Replays.Server().Post("/replay", [this](const httplib::Request& request, httplib::Response&) {
            // Runs on one of httplib's threads, hence the lock. Of the file itself, only the size
            // is kept.
            const std::scoped_lock lock(Records);
            Uploaded.push_back({request.get_file_value("gameId").content, request.get_file_value("playerId").content,
                                request.get_file_value("level").content,
                                request.get_file_value("file").content.size()});
        });
        Replays.Start();
        Accept();
        Receive();
        Tick(std::chrono::steady_clock::now());
    }

    // The game server.

    void Accept()
    {
        Acceptor.async_accept([this](std::error_code error, Tcp::socket socket) {
            if (error)
                return;
            // Handlers hold a reference to the session, so it needs the fixed address that a list
            // gives.
            Session& session = Sessions.emplace_back(asio::ssl::stream<Tcp::socket>(std::move(socket), Tls), Secure);
            if (!Secure) {
                Read(session);
            } else {
                session.Stream.async_handshake(asio::ssl::stream_base::server, [this, &session](std::error_code e) {
                    if (!e)
                        Read(session);
                });
            }
            // Does not wait for the handshake, so a slow client cannot hold up the next one.
            Accept();
        });
    }

    // Reads in a loop until an error. The commands in the buffer are handled before the next read
    // overwrites it.
    void Read(Session& session)
    {
        const auto done = [this, &session](std::error_code error, std::size_t size) {
            if (error) {
                session.Closed = true;
                return;
            }
            session.Splitter.Push({session.Buffer.data(), size},
                                  [&](const std::string& text) { OnCommand(session, text); });
            Read(session);
        };
        if (session.Tls)
            session.Stream.async_read_some(asio::buffer(session.Buffer), done);
        else
            session.Stream.next_layer().async_read_some(asio::buffer(session.Buffer), done);
    }

    // Adds to the session's queue and starts a write only when none is running, since overlapping
    // writes on a stream may mix. The text stays at the front of the queue until `Write` has sent
    // it.
    void Answer(Session& session, const Json& answer)
    {
        session.Outgoing.push_back(answer.Dump() + "\n");
        if (session.Outgoing.size() == 1)
            Write(session);
    }

    void Write(Session& session)
    {
        const auto done = [this, &session](std::error_code error, std::size_t) {
            if (error)
                return;
            session.Outgoing.pop_front();
            if (!session.Outgoing.empty())
                Write(session);
        };
        const auto buffer = asio::buffer(session.Outgoing.front());
        if (session.Tls)
            asio::async_write(session.Stream, buffer, done);
        else
            asio::async_write(session.Stream.next_layer(), buffer, done);
    }

    // A player who connected again can have several sessions in the list; the first open one is
    // taken. Null when there is none, and callers then skip the message.
    Session* SessionOf(int playerId)
    {
        for (Session& session : Sessions) {
            if (session.PlayerId == playerId && !session.Closed)
                return &session;
        }
        return nullptr;
    }

    void OnCommand(Session& session, const std::string& text)
    {
        {
            // Recorded before parsing, so texts that are not valid JSON show up in `Commands` too.
            const std::scoped_lock lock(Records);
            Received.push_back(text);
        }
        Json command;
        try {
            command = Json::Parse(text);
        } catch (const JsonError&) {
            return;
        }
        const std::string cmd = command.GetString("cmd");
        if (cmd == "initConnection")
            return LogIn(session, command.At("accessToken"));
        if (session.PlayerId == 0)
            return; // Nothing is done for a connection that has not said who it is.
        if (cmd == "listMultiplayerServers")
            Answer(session, Json::Object{{"code", "listMultiplayerServers"}, {"servers", Json::Array{"loopback"}}});
        else if (cmd == "create")
            CreateRoom(session, command);
        else if (cmd == "join")
            JoinRoom(session, command.GetString("roomId"));
        else if (cmd == "list")
            ListRooms(session);
        else if (cmd == "start")
            StartRoom(session, command.GetString("roomId"));
        else if (cmd == "addTicket")
            AddTicket(session, command);
        else if (cmd == "initMultiplayerServerConnection")
            GiveKeys(session, command.GetString("gameId"));
        else if (cmd == "stop")
            Stop(session.PlayerId);
        else if (cmd == "reconnect")
            Reconnect(session);
        else if (cmd == "savePlayerPreferences")
            SavePreferences(session, command);
        else if (cmd == "loadPlayerPreferences")
            LoadPreferences(session, command);
    }

    // A text token that was seen before gets its old id back, and anything else gets a new one.
    // For example, "a" gives 1, "a" again gives 1, "b" gives 2, and a login without a text token
    // gives 3.
    void LogIn(Session& session, const Json& token)
    {
        session.PlayerId =
            token.IsString() ? PlayerIds.try_emplace(token.AsString(), NextPlayerId).first->second : NextPlayerId;
        // The id equals the counter only when it was newly given out, so a returning player does
        // not use up a number.
        if (session.PlayerId == NextPlayerId)
            ++NextPlayerId;
        Answer(session, Json::Object{{"code", "gameServerConnected"}, {"playerId", session.PlayerId}});
    }

    static Json RoomJson(const Room& room)
    {
        Json::Array players;
        for (const int id : room.Players)
            players.push_back(Json::Object{{"id", id}, {"name", "Player " + std::to_string(id)}});
        return Json::Object{{"gameName", room.GameName},
                            {"roomName", room.RoomName},
                            {"roomId", room.Id},
                            {"maxPlayers", room.MaxPlayers},
                            {"players", players}};
    }

    // Rooms are never removed, so counting them gives unique ids: room-1, room-2 and so on. The
    // creator is not put in the room and has to join it like the others.
    void CreateRoom(Session& session, const Json& command)
    {
        Room& room = Rooms.emplace_back(Room{"room-" + std::to_string(Rooms.size() + 1),
                                             command.GetString("gameName"),
                                             command.GetString("roomName"),
                                             command.GetInt("maxPlayers"),
                                             {}});
        Answer(session, Json::Object{{"code", "createRoom"}, {"roomId", room.Id}});
    }

    Room* FindRoom(std::string_view id)
    {
        for (Room& room : Rooms) {
            if (room.Id == id)
                return &room;
        }
        return nullptr;
    }

    // An unknown or full room gets no answer at all. Otherwise the joiner first gets "joinRoom",
    // then each member with an open session, the joiner included, gets the new "roomInfo".
    void JoinRoom(Session& session, std::string_view roomId)
    {
        Room* const room = FindRoom(roomId);
        if (!room || std::ssize(room->Players) >= room->MaxPlayers)
            return;
        room->Players.push_back(session.PlayerId);
        Answer(session, Json::Object{{"code", "joinRoom"}, {"roomId", room->Id}});
        Json info = RoomJson(*room);
        info["code"] = "roomInfo";
        for (const int id : room->Players) {
            if (Session* const member = SessionOf(id))
                Answer(*member, info);
        }
    }

    void ListRooms(Session& session)
    {
        Json::Array rooms;
        for (const Room& room : Rooms)
            rooms.push_back(RoomJson(room));
        Answer(session, Json::Object{{"code", "listRoom"}, {"rooms", rooms}});
    }

    // Ignored unless it comes from the player who joined first.
    void StartRoom(Session& session, std::string_view roomId)
    {
        Room* const room = FindRoom(roomId);
        if (room && !room->Players.empty() && room->Players.front() == session.PlayerId)
            Launch(room->Players);
    }

    // Nothing is answered until the pool is full. The size asked for by the newest ticket decides,
    // with 2 as the least: a ticket for 0 or 1 players still waits for a second player.
    void AddTicket(Session& session, const Json& command)
    {
        std::vector<int>& pool = Pools[command.GetString("poolName")];
        if (std::ranges::find(pool, session.PlayerId) == pool.end())
            pool.push_back(session.PlayerId);
        // The exchange empties the pool as it hands the players over, so the next ticket starts a
        // new group.
        if (std::ssize(pool) >= std::max(2, command.GetInt("numPlayers")))
            Launch(std::exchange(pool, {}));
    }

    // The order of `playerIds` fixes each player's index, which the relay uses as the key for
    // uploads and hashes. The first game is "game-1", and its players get the connection ids
    // "game-1/0", "game-1/1" and so on.
    void Launch(const std::vector<int>& playerIds)
    {
        Game& game = Games.emplace_back();
        game.Id = "game-" + std::to_string(Games.size());
        game.Key = {Bytes(32), Bytes(16)};
        for (std::uint8_t& byte : game.Key.Key)
            byte = static_cast<std::uint8_t>(Random());
        for (std::uint8_t& byte : game.Key.InitializationVector)
            byte = static_cast<std::uint8_t>(Random());
        Json::Array players;
        for (const int id : playerIds) {
            game.Players.push_back({id, game.Id + "/" + std::to_string(game.Players.size())});
            players.push_back(Json::Object{{"id", id}, {"name", "Player " + std::to_string(id)}});
        }
        // A second loop, because each message carries the full list of players.
        for (const int id : playerIds)
            SendLaunch(game, id, players);
    }

    // A player without an open session misses the message, but can have it sent again with
    // "reconnect".
    void SendLaunch(const Game& game, int playerId, const Json::Array& players)
    {
        if (Session* const session = SessionOf(playerId))
            Answer(*session, Json::Object{{"code", "launchGame"},
                                          {"gameId", game.Id},
                                          {"ip", "127.0.0.1"},
                                          {"port", std::to_string(Relay.local_endpoint().port())},
                                          {"players", players}});
    }

    // Answers only a player of that game; others hear nothing. The key goes out as base64 text,
    // but the initialization vector as an array of numbers.
    void GiveKeys(Session& session, std::string_view gameId)
    {
        for (Game& game : Games) {
            for (const Player& player : game.Players) {
                if (game.Id == gameId && player.Id == session.PlayerId) {
                    Json::Array iv(game.Key.InitializationVector.begin(), game.Key.InitializationVector.end());
                    Answer(session, Json::Object{{"code", "initMultiplayerServerConnection"},
                                                 {"id", player.ConnectionId},
                                                 {"key", Json::Object{{"data", ToBase64(game.Key.Key)}}},
                                                 {"iv", Json::Object{{"data", iv}}}});
                }
            }
        }
    }

    // Sends the launch message again for each game of this player that has not stopped, so it may
    // answer several times or not at all.
    void Reconnect(Session& session)
    {
        for (const Game& game : Games) {
            if (game.Stopped ||
                std::ranges::none_of(game.Players, [&](const Player& p) { return p.Id == session.PlayerId; }))
                continue;
            Json::Array players;
            for (const Player& player : game.Players)
                players.push_back(Json::Object{{"id", player.Id}, {"name", "Player " + std::to_string(player.Id)}});
            SendLaunch(game, session.PlayerId, players);
        }
    }

    void SavePreferences(Session& session, const Json& command)
    {
        for (const auto& [key, value] : command.GetMembers("playerPreferences"))
            Preferences[session.PlayerId][key] = value;
    }

    void LoadPreferences(Session& session, const Json& command)
    {
        Json::Object found;
        for (const Json& key : command.GetItems("playerPreferenceKeys")) {
            // A key that was never saved is left out of the answer.
            if (const auto value = Preferences[session.PlayerId].find(key.AsString());
                value != Preferences[session.PlayerId].end())
                found.push_back({key.AsString(), value->second});
        }
        Answer(session, Json::Object{{"code", "userdata.loadPlayerPreferences"}, {"playerPreferences", found}});
    }

    // Only marks the games. The relay makes no new frames for them, and `Step` ends them once the
    // other players have caught up or the time is over.
    void Stop(int playerId)
    {
        for (Game& game : Games) {
            for (Player& player : game.Players) {
                if (player.Id == playerId && !game.Stopped) {
                    player.Stopped = true;
                    game.Stopping = true;
                }
            }
        }
    }

    /// Once the relay has nothing more to send.
    void TellStopped(const Game& game)
    {
        // Players who asked for the stop themselves are not told.
        for (const Player& player : game.Players) {
            if (Session* const session = SessionOf(player.Id); session && !player.Stopped)
                Answer(*session, Json::Object{{"code", "stopGame"}});
        }
    }

    // The relay.

    void Receive()
    {
        Relay.async_receive_from(asio::buffer(Datagram), Sender, [this](std::error_code error, std::size_t size) {
            // Closing the socket ends the loop here. Other errors must not, since UDP may report
            // an earlier send that failed as an error of this receive.
            if (error == asio::error::operation_aborted)
                return;
            // The bytes are copied, because the next receive reuses the buffer while a delayed
            // datagram may still wait.
            if (!error)
                Arrive(Bytes(Datagram.begin(), Datagram.begin() + static_cast<std::ptrdiff_t>(size)), Sender);
            Receive();
        });
    }

    /// What the network does on the way in.
    void Arrive(Bytes datagram, const Udp::endpoint& from)
    {
        if (Chance(Faults.Drop))
            return;
        // Held for one or two ticks, which lets later datagrams overtake it. `Tick` hands it
        // straight to `OnDatagram`, so it does not go through the faults twice.
        if (Chance(Faults.Delay))
            return HeldBack.push_back({std::move(datagram), from, true, 1 + static_cast<int>(Random() % 2)});
        const int copies = Chance(Faults.Repeat) ? 2 : 1;
        for (int copy = 0; copy < copies; ++copy)
            OnDatagram(AsText(datagram), from);
    }

    // The draw lies from 0 up to but not including 1, so a probability of 0 never happens and 1
    // always does. It uses up a random number even at 0.
    bool Chance(double probability) { return std::uniform_real_distribution<double>(0, 1)(Random) < probability; }

    // The wrapper is plain JSON: its "cid" finds the game and thereby the key for the encrypted
    // "data". An unknown id is ignored.
    void OnDatagram(std::string_view text, const Udp::endpoint& from)
    {
        try {
            const Json wrapper = Json::Parse(text);
            const std::string cid = wrapper.GetString("cid");
            for (Game& game : Games) {
                for (int index = 0; index < std::ssize(game.Players); ++index) {
                    if (game.Players[index].ConnectionId == cid)
                        return OnRelayCommand(game, index, AesDecrypt(game.Key, FromBase64(wrapper.GetString("data"))),
                                              from);
                }
            }
        } catch (const std::exception&) {
            // A datagram that cannot be read is dropped, as a lost one would be.
        }
    }

    void OnRelayCommand(Game& game, int claimed, const Bytes& plain, const Udp::endpoint& from)
    {
        const Json command = Json::Parse(AsText(plain));
        const std::string cmd = command.GetString("cmd");
        if (cmd == "connect") {
            // Loses just the first "connect" of the chosen player index, so that its client has to
            // try again.
            if (Faults.LoseFirstConnectOf == claimed && !game.Players[claimed].FirstConnectLost) {
                game.Players[claimed].FirstConnectLost = true;
                return;
            }
            // A later "connect" replaces the address, so a player who comes back from another port
            // is followed. `Started` stays true once set.
            game.Players[claimed].Endpoint = from;
            game.Started = game.Started ||
                           std::ranges::all_of(game.Players, [](const Player& p) { return p.Endpoint.has_value(); });
            return;
        }
        // Only the connection that a player connected from speaks for it, whatever the datagram claims.
        const auto sender = std::ranges::find(game.Players, std::optional(from), &Player::Endpoint);
        if (sender == game.Players.end())
            return;
        const int index = static_cast<int>(sender - game.Players.begin());
        if (cmd == "ping") {
            SendTo(game, *sender, Json(Json::Object{{"cmd", "ping"}, {"timestamp", command.At("timestamp")}}).Dump());
        } else if (cmd == "update") {
            // Datagrams may arrive late or twice, so these numbers only go up: after 40, a late 38
            // changes nothing.
            sender->BufferedFrameId = std::max(sender->BufferedFrameId, command.GetInt("bufferedFrameId"));
            sender->PlayedFrameId = std::max(sender->PlayedFrameId, command.GetInt("frameId"));
            if (!game.Stopping)
                game.Pending[index].push_back(command.GetString("data"));
            // The hash is filed under the frame before the one named: an update with frameId 5
            // reports on frame 4. Frame 0 has none before it.
            if (const Json& hash = command.At("frameHash"); hash.IsString() && command.GetInt("frameId") > 0)
                Compare(game, command.GetInt("frameId") - 1, index, hash.AsString());
        }
    }

    // Waits until each player has given a hash for the frame, then compares them and forgets them.
    // A repeated hash replaces the same player's earlier one, so it is not counted twice.
    void Compare(Game& game, int frame, int player, const std::string& hash)
    {
        std::map<int, std::string>& hashes = game.Hashes[frame];
        hashes[player] = hash;
        if (hashes.size() < game.Players.size())
            return;
        const bool agree =
            std::ranges::all_of(hashes, [&](const auto& entry) { return entry.second == hashes.begin()->second; });
        // `LastSyncedFrame` never goes back when frames complete out of order, and `DesyncFrame`
        // keeps the first mismatch that was found.
        if (agree)
            game.LastSyncedFrame = std::max(game.LastSyncedFrame, frame);
        else if (game.DesyncFrame == -1)
            game.DesyncFrame = frame;
        game.Hashes.erase(frame);
    }

    // Applies the same faults on the way out as `Arrive` does on the way in. A player that has not
    // connected has no address and is skipped, and a failed send counts as a lost datagram.
    void SendTo(const Game& game, const Player& player, const std::string& message)
    {
        if (!player.Endpoint || Chance(Faults.Drop))
            return;
        Bytes datagram = AesEncrypt(game.Key, AsBytes(message));
        if (Chance(Faults.Delay))
            return HeldBack.push_back(
                {std::move(datagram), *player.Endpoint, false, 1 + static_cast<int>(Random() % 2)});
        const int copies = Chance(Faults.Repeat) ? 2 : 1;
        for (int copy = 0; copy < copies; ++copy) {
            std::error_code ignored;
            Relay.send_to(asio::buffer(datagram), *player.Endpoint, 0, ignored);
        }
    }

    void Tick(std::chrono::steady_clock::time_point due)
    {
        // Each tick is timed from when the last one was due, not from when it ran, so delays do
        // not add up. After a long stall the overdue ticks follow at once, until the frames have
        // caught up.
        Timer.expires_at(due);
        Timer.async_wait([this, due](std::error_code error) {
            if (error)
                return;
            // A datagram taken in now may hold back an answer, which joins the new list.
            for (Held& held : std::exchange(HeldBack, {})) {
                std::error_code ignored;
                // A count of 1 is let go at the next tick, and a count of 2 goes back in the list
                // once.
                if (--held.Frames > 0)
                    HeldBack.push_back(std::move(held));
                else if (held.Incoming)
                    OnDatagram(AsText(held.Datagram), held.Peer);
                else
                    Relay.send_to(asio::buffer(held.Datagram), held.Peer, 0, ignored);
            }
            // Comes after the held datagrams, so uploads among them still get into the frame made
            // now.
            for (Game& game : Games)
                Step(game);
            Tick(due + FrameTime);
        });
    }

    // Runs at the start of a step, so a frame made in that step is seen one tick later. With
    // several games running, the last one in the list is the one shown.
    void Publish(const Game& game)
    {
        const std::scoped_lock lock(Records);
        SeenLastSynced = game.LastSyncedFrame;
        SeenDesync = game.DesyncFrame;
        SeenFrames = static_cast<int>(game.Frames.size());
    }

    /// Whether the slowest player lags so far behind that the relay makes no frame yet; it still sends those made.
    bool HoldsBack(const Game& game) const
    {
        // Zero or less turns the limit off.
        if (Faults.MaxLead <= 0)
            return false;
        // With a `MaxLead` of 10 and 50 frames made, a slowest player at frame 40 holds the relay
        // back, as 50 - 40 = 10, and one at 41 lets it go on.
        const int slowest = std::ranges::min(game.Players, {}, &Player::PlayedFrameId).PlayedFrameId;
        return std::ssize(game.Frames) - slowest >= Faults.MaxLead;
    }

    // One tick of one game: make a frame or check for the end, then send each player what it still
    // lacks.
    void Step(Game& game)
    {
        if (!game.Started || game.Stopped)
            return;
        Publish(game);
        if (!game.Stopping) {
            if (!HoldsBack(game)) {
                // A frame is made even when nobody uploaded anything, so the count keeps pace with
                // time. Uploads that come while the relay holds back stay in `Pending` and go into
                // the next frame made. The clear is needed because a moved-from map may hold
                // anything.
                game.Frames.push_back(std::move(game.Pending));
                game.Pending.clear();
            }
        } else if (++game.StoppingFrameTimes > StoppingFrameTimes ||
                   std::ranges::all_of(game.Players, [&](const Player& player) {
                       return player.Stopped || player.BufferedFrameId >= std::ssize(game.Frames) - 1;
                   })) {
            // Reached when each remaining player has the last frame, or at the 33rd stopping step.
            // With 100 frames, a `BufferedFrameId` of 99 is enough.
            game.Stopped = true;
            return TellStopped(game);
        }
        const int last = static_cast<int>(game.Frames.size()) - 1;
        for (const Player& player : game.Players) {
            if (player.Stopped)
                continue;
            Json::Object frames;
            // Starts at the player's own mark, so frames lost with one datagram come again in the
            // next. With 7 buffered and 9 as the last frame, it sends 7, 8 and 9. When there is
            // nothing to add, the message still goes out with the two sync numbers.
            for (int frame = player.BufferedFrameId;
                 frame <= std::min(last, player.BufferedFrameId + MaxFramesPerDatagram); ++frame) {
                Json::Object uploads;
                for (const auto& [index, texts] : game.Frames[frame])
                    uploads.push_back({std::to_string(index), Json::Array(texts.begin(), texts.end())});
                frames.push_back({std::to_string(frame), uploads});
            }
            SendTo(game, player,
                   Json(Json::Object{{"cmd", "gameUpdates"},
                                     {"lastSyncedFrame", game.LastSyncedFrame},
                                     {"desyncFrame", game.DesyncFrame},
                                     {"data", frames}})
                       .Dump());
        }
    }

    // Has to run on the context's thread, which the handlers share, so that no handler uses a
    // socket while it closes. Connections are cut without a TLS farewell.
    void Close()
    {
        std::error_code ignored;
        Acceptor.close(ignored);
        for (Session& session : Sessions)
            session.Stream.next_layer().close(ignored);
        Relay.close(ignored);
        Timer.cancel();
        Context.stop();
    }

    DatagramFaults Faults;
    std::mt19937 Random;
    // Declared before the sockets, the timer and the sessions, which must be destroyed before it.
    asio::io_context Context;
    asio::ssl::context Tls;
    bool Secure;
    Tcp::acceptor Acceptor{Context, {asio::ip::address_v4::loopback(), 0}};
    Udp::socket Relay{Context, {asio::ip::address_v4::loopback(), 0}};
    asio::steady_timer Timer{Context};
    // Larger than the largest UDP datagram, so none is cut short.
    std::array<std::uint8_t, 1 << 16> Datagram{};
    Udp::endpoint Sender;
    HttpEndpoint Replays;

    std::list<Session> Sessions;
    std::map<std::string, int> PlayerIds;
    int NextPlayerId = 1;
    std::list<Room> Rooms;
    std::map<std::string, std::vector<int>> Pools;
    std::list<Game> Games;
    std::map<int, std::map<std::string, Json>> Preferences;
    std::vector<Held> HeldBack;

    // Guards the records below it. The match state above belongs to the context's thread and has
    // no lock.
    mutable std::mutex Records;
    std::vector<std::string> Received;
    std::vector<Upload> Uploaded;
    // Copies for other threads, under the same lock.
    int SeenLastSynced = -1, SeenDesync = -1, SeenFrames = 0;
};

MatchServers::MatchServers(const CertificateAuthority* authority, DatagramFaults faults)
    : m_state(std::make_unique<State>(authority, faults))
{
    // The thread gets a plain pointer, so it has to be joined before the state is freed; the
    // destructor sees to that through `Vanish`.
    m_thread = std::jthread([state = m_state.get()] { state->Context.run(); });
}

MatchServers::~MatchServers()
{
    Vanish();
}

int MatchServers::GameServerPort() const
{
    // Asked from the open socket, so call it before `Vanish`; asio throws for a closed one. The
    // same holds for `RelayPort`, but not for `ReplayPort`, which is a stored number.
    return m_state->Acceptor.local_endpoint().port();
}

int MatchServers::RelayPort() const
{
    return m_state->Relay.local_endpoint().port();
}

int MatchServers::ReplayPort() const
{
    return m_state->Replays.Port();
}

std::vector<MatchServers::Upload> MatchServers::Uploads() const
{
    // The caller gets a copy made under the lock, so it can read the list while new uploads
    // arrive.
    const std::scoped_lock lock(m_state->Records);
    return m_state->Uploaded;
}

std::vector<std::string> MatchServers::Commands() const
{
    const std::scoped_lock lock(m_state->Records);
    return m_state->Received;
}

int MatchServers::LastSyncedFrame() const
{
    const std::scoped_lock lock(m_state->Records);
    return m_state->SeenLastSynced;
}

int MatchServers::DesyncFrame() const
{
    const std::scoped_lock lock(m_state->Records);
    // -1 as long as no mismatch has been published.
    return m_state->SeenDesync;
}

int MatchServers::FrameCount() const
{
    const std::scoped_lock lock(m_state->Records);
    return m_state->SeenFrames;
}

void MatchServers::Vanish()
{
    // The thread can be joined once, so later calls, the destructor's included, do nothing.
    if (!m_thread.joinable())
        return;
    asio::post(m_state->Context, [state = m_state.get()] { state->Close(); });
    m_thread.join();
    // The replay handler writes to `Uploaded` and locks `Records`, which are destroyed before
    // `Replays`, so the HTTP threads have to end here.
    m_state->Replays.Stop();
}

} // namespace ZEVO::Testing
