#pragma once

#include "Tests/Servers/CertificateAuthority.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace ZEVO::Testing {

/// What the relay does to datagrams, as a network might, in both directions and to every command, "connect" included.
/// Each is a chance from 0 to 1, drawn from a generator with this seed. `MaxLead` is how the relay paces itself.
struct DatagramFaults {
    double Drop = 0;
    /// Sent, or taken, twice.
    double Repeat = 0;
    /// Held back for one or two frames, so that later ones overtake it.
    double Delay = 0;
    std::uint32_t Seed = 1;
    /// The place in the game's list, from 0, of a player whose first "connect" is lost whatever the chances.
    std::optional<int> LoseFirstConnectOf;
    /// When above 0, the relay makes no new frame while it is this many frames ahead of the frame that a player last
    /// said it plays. A relay makes frames by the clock; a test that plays a whole match sets this, so that a build
    /// that plays slower than the clock, such as one under the sanitizers on a loaded machine, does not see the match
    /// end by its time limit before the commands given early in it have landed.
    int MaxLead = 0;
};

/// The servers of a match, on free ports of the loopback address, all on one thread of their own:
///
/// - the game server: JSON commands in, one JSON answer a line out; with an authority, over TLS. It logs players in
///   (one id for each access token, a new one for a connection without), keeps rooms, matches two tickets of a pool,
///   launches games on the relay, and tells the other players "stopGame" once the relay has stopped;
/// - the relay: enciphered datagrams. It starts a game once all its players have sent "connect", then sends frames
///   from 0, 32 a second, to each player from the `bufferedFrameId` that it last reported on, and files commands and
///   hashes by the connection that they came on. A "stop" ends its new frames; it stops sending once every other
///   player has said that it has all of them, or a second later, since a client that has taken the last frame says
///   nothing more;
/// - the replay upload: multipart forms posted to "/replay" over plain HTTP.
class MatchServers {
public:
    explicit MatchServers(const CertificateAuthority* authority = nullptr, DatagramFaults faults = {});
    ~MatchServers();

    int GameServerPort() const;
    int RelayPort() const;
    int ReplayPort() const;

    struct Upload {
        std::string GameId, PlayerId, Level;
        std::size_t FileSize = 0;
    };
    std::vector<Upload> Uploads() const;
    /// The text of every command that the game server was sent, in order.
    std::vector<std::string> Commands() const;
    /// The verdicts on the players' hashes of the newest game; -1 while there is none.
    int LastSyncedFrame() const;
    int DesyncFrame() const;
    /// Frames made so far for the newest game.
    int FrameCount() const;

    /// Every server closes its ports and answers nothing more.
    void Vanish();

private:
    struct State;

    std::unique_ptr<State> m_state;
    std::jthread m_thread;
};

} // namespace ZEVO::Testing
