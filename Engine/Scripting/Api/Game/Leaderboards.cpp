// The player's identity and the game's online leaderboards. In a game they are host commands; a level played with a
// simulated leaderboard answers them itself, from one real entry, the player's, among generated ones named "fake_"
// and their rank.
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Scripting/Api/Game/Arguments.h"
#include "Engine/Scripting/Api/Game/GameFunctions.h"
#include "Engine/Scripting/Api/Game/HostAnswers.h"
#include "Engine/Scripting/Api/LoggedValues.h"
#include "Engine/Scripting/ScriptingSystem.h"
#include "Platform/Core/Truncate.h"

#include <charconv>

namespace ZEVO::Engine::Scripting {
namespace {

using Components::TableJson;
using Platform::Json;

/// Every simulated board has as many players, and so a simulated list holds no more rows: a script that asks for more
/// than the memory holds gets these.
constexpr int SimulatedPlayerCount = 1024;
// Ids are both built and read back with this prefix: GeneratedRow writes rank 7 as "fake_7", and
// UserRow and FakeRank turn "fake_7" into rank 7 again. A change to the form of the id has to be
// made on both sides.
constexpr std::string_view FakePrefix = "fake_";

// The player's identity

/// The host's text answer, or the empty text; any other answer is an error.
std::string AskText(ScriptingApi& side, std::string_view command)
{
    const Json answer = Send(side, command, {Json(), Json(), Json()});
    if (answer.IsNull())
        return {};
    if (!answer.IsString())
        throw std::invalid_argument(fmt::format("The answer to {} must be a text.", command));
    return answer.AsString();
}

// Chosen at compile time as the template argument of GetIdentity. On a simulated board Id and Tag
// give the same text, the simulated user id.
enum class Identity { Id, Name, Tag };

template <Identity Which>
std::string GetIdentity(ScriptingApi& side)
{
    // The same text names the logged value and the command sent to the host, so one choice here
    // keeps the two in step.
    constexpr const char* command = Which == Identity::Id     ? "GetUserId"
                                    : Which == Identity::Name ? "GetUserName"
                                                              : "GetUserTag";
    return GetLoggedTriggerValue(side, command, [&] {
        // Simulated answers need no host. Before SetUserName has run, the name is the empty text
        // here, while the rows of the board carry null for it.
        if (!side.Sim.Data.SimulateLeaderBoard)
            return AskText(side, command);
        if constexpr (Which == Identity::Name)
            return side.LeaderBoard.Name.value_or("");
        return side.Sim.Data.SimulateUserId;
    });
}

// The simulated board

class SimulatedBoard {
public:
    // The board keeps references to the side's data and copies nothing, so it must not outlive the
    // side. Its rows therefore show the player's state at the moment they are built;
    // PostLeaderBoardScore relies on that.
    explicit SimulatedBoard(const ScriptingApi& side) : m_data(side.Sim.Data), m_player(side.LeaderBoard) {}

    /// The top score less the player's, truncated, plus 1: above the top score the rank is below 1.
    std::int32_t PlayerRank() const
    {
        // With a top score of 1000, a score of 990 gives 10 + 1 = 11, and 989.5 also gives 11
        // because the fraction of 10.5 is cut off before the 1 is added.
        return Platform::TruncateToInt32(m_data.SimulateLeaderBoardTopScore - m_player.Score) + 1;
    }

    // The inverse of PlayerRank for whole scores: rank 1 has the top score and each further rank
    // one point less. With a top score of 1000, rank 11 has 990, the score that would give the
    // player rank 11.
    double GeneratedScore(std::int64_t rank) const
    {
        return m_data.SimulateLeaderBoardTopScore - static_cast<double>(rank) + 1;
    }

    /// The player's own row.
    Json::Object PlayerRow() const
    {
        // The simulated player has one id, which fills both "uuid" and "tag".
        const std::string& uuid = m_data.SimulateUserId;
        return {{"rank", PlayerRank()},  {"score", m_player.Score}, {"uuid", uuid}, {"payload", m_player.Payload},
                {"time", m_player.Time}, {"name", PlayerName()},    {"tag", uuid}};
    }

    // The row depends on nothing but its arguments and the top score, so no generated player is
    // stored and the same rank has the same id and score in each list.
    Json::Object GeneratedRow(std::int64_t rank, std::int64_t time) const
    {
        const std::string uuid = fmt::format("{}{}", FakePrefix, rank);
        return {{"rank", rank}, {"score", GeneratedScore(rank)},
                {"uuid", uuid}, {"payload", ""},
                {"time", time}, {"name", uuid},
                {"tag", uuid}};
    }

    // The player takes the place of the generated one with the same rank, so a list holds no two
    // rows of one rank. The given time is then ignored, as the player's row carries the time of
    // the last simulated post.
    Json::Object RowOfRank(std::int64_t rank, std::int64_t time) const
    {
        return rank == PlayerRank() ? PlayerRow() : GeneratedRow(rank, time);
    }

    /// What the game would answer for one of its players, by id.
    Json::Object UserRow(const std::string& uuid, std::int64_t now) const
    {
        // These two fields are there for any id. An id that is neither the player's nor a
        // generated one gets a row with nothing else in it, and no error.
        Json::Object row{{"uuid", uuid}, {"tag", uuid}};
        // Tested before the prefix, so a simulated user id that itself begins with "fake_" still
        // gives the player's own row.
        if (uuid == m_data.SimulateUserId) {
            row.insert(row.end(), {{"rank", PlayerRank()},
                                   {"score", m_player.Score},
                                   {"payload", m_player.Payload},
                                   {"time", m_player.Time},
                                   {"name", PlayerName()}});
        } else if (uuid.starts_with(FakePrefix)) {
            // The rank comes from the id alone and is not compared with the player's. If the
            // player has rank 11, "fake_11" still gets a generated row here, though RowOfRank
            // would put the player there.
            const std::int64_t rank = FakeRank(uuid);
            row.insert(row.end(), {{"rank", rank},
                                   {"score", GeneratedScore(rank)},
                                   {"payload", ""},
                                   {"time", now - rank},
                                   {"name", uuid}});
        }
        return row;
    }

    std::string SingleEntry() const
    {
        Json::Object entry{{"group", m_data.SimulateLeaderBoardGroup}};
        // PlayerRow returns a fresh object that lives until the loop ends, so its fields can be
        // moved out. They land between "group" and "player_count" on one level, not in a nested
        // object.
        for (auto& field : PlayerRow())
            entry.push_back(std::move(field));
        entry.emplace_back("player_count", SimulatedPlayerCount);
        return Json(std::move(entry)).Dump();
    }

    // The count is that of the whole board, not of the rows: a list of 10 rows still reports 1024
    // players.
    std::string List(Json::Array rows) const
    {
        return Json(Json::Object{{"group", m_data.SimulateLeaderBoardGroup},
                                 {"users", Json(std::move(rows))},
                                 {"player_count", SimulatedPlayerCount}})
            .Dump();
    }

private:
    /// Null until the scripts have named the player.
    Json PlayerName() const { return m_player.Name ? Json(*m_player.Name) : Json(); }

    // The caller must have checked the prefix, since its length is cut off unseen. A minus sign is
    // accepted, so "fake_-3" gives -3; such ids occur in lists asked for with a negative skip.
    static std::int64_t FakeRank(std::string_view uuid)
    {
        const std::string_view digits = uuid.substr(FakePrefix.size());
        std::int64_t rank = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), rank);
        // from_chars succeeds at the first character that is not a digit, so the comparison of the
        // end is what rejects "fake_12x". A number too large for 64 bits is rejected through the
        // error code.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
            throw std::invalid_argument(
                fmt::format("The leaderboard id \"{}\" has no rank after \"{}\".", uuid, FakePrefix));
        return rank;
    }

    const Data::HostServices& m_data;
    const ScriptingApi::SimulatedLeaderBoard& m_player;
};

/// Registers the callback, then gives the simulated answer after the simulated latency, or sends the command.
template <typename Simulate>
void AskBoard(ScriptingApi& side, std::string command, Lua::Value callback, Json::Array arguments, Simulate simulate)
{
    // Registered before the branch because both ways need the id: the host's answer and the
    // simulated one find the callback by it.
    const int id = side.Owner.Callbacks.RegisterOnce(std::move(callback));
    if (!side.Sim.Data.SimulateLeaderBoard)
        return SendWithAnswer(side, std::move(command), id, AnswerKind::JsonTable, std::move(arguments));
    // The simulation runs here, before AskBoard returns; only the callback waits. That is why the
    // callers' lambdas may capture their parameters by reference, and why a posted score counts at
    // once. With a real host the lambda is never run.
    side.EnqueueSimulatedTriggerCallback(id, TableJson{simulate(SimulatedBoard(side))});
}

void SetUserName(ScriptingApi& side, const std::string& name, Lua::Value callback)
{
    // This does not go through AskBoard because the answer is an integer, not a JSON table.
    const int id = side.Owner.Callbacks.RegisterOnce(std::move(callback));
    if (!side.Sim.Data.SimulateLeaderBoard)
        return SendWithAnswer(side, "SetUserName", id, AnswerKind::Integer, {Json(name)});
    // The name is set at once and not with the callback, so a GetUserName that follows directly
    // already finds it. The simulated answer is 1.
    side.LeaderBoard.Name = name;
    side.EnqueueSimulatedTriggerCallback(id, 1);
}

void GetLeaderBoardScore(ScriptingApi& side, const std::string& type, Lua::Value callback)
{
    // The type goes to the host alone. The simulation has a single board, so each type gets the
    // same entry.
    AskBoard(side, "GetLeaderBoardScore", std::move(callback), {Json(type)},
             [](const SimulatedBoard& board) { return board.SingleEntry(); });
}

void GetLeaderBoardScoreList(ScriptingApi& side, const std::string& type, int skip, int limit, Lua::Value callback)
{
    AskBoard(side, "GetLeaderBoardScoreList", std::move(callback), {Json(type), Json(skip), Json(limit)},
             [&](const SimulatedBoard& board) {
                 // Read once, so that the times within one list differ by exactly the steps below.
                 const std::int64_t now = UnixSeconds();
                 Json::Array rows;
                 // Skip 20 and limit 3 give ranks 21, 22 and 23; a limit of 0 or less gives an
                 // empty list. The sum is made in 64 bits, so a large skip cannot overflow it. The
                 // time goes by the place in the list, not by the rank.
                 for (std::int64_t i = 1; i <= std::min<std::int64_t>(limit, SimulatedPlayerCount); ++i)
                     rows.emplace_back(board.RowOfRank(std::int64_t{skip} + i, now - i));
                 return board.List(std::move(rows));
             });
}

void GetLeaderBoardSurroundingUsers(ScriptingApi& side, const std::string& type, int count, Lua::Value callback)
{
    AskBoard(side, "GetLeaderBoardSurroundingUsers", std::move(callback), {Json(type), Json(count)},
             [&](const SimulatedBoard& board) {
                 const std::int64_t now = UnixSeconds();
                 // Half the count, rounded down, goes before the player. Rank 11 with count 5
                 // starts at 9 and lists 9 to 13; rank 2 would start at 0, is raised to 1 and
                 // lists 1 to 5.
                 const std::int64_t start = std::max<std::int64_t>(1, board.PlayerRank() - count / 2);
                 Json::Array rows;
                 // The end is exclusive. A count of 0 or less puts it at or before the start, and
                 // the list is empty.
                 const std::int64_t end = start + std::min<std::int64_t>(count, SimulatedPlayerCount);
                 for (std::int64_t rank = start; rank < end; ++rank)
                     rows.emplace_back(board.RowOfRank(rank, now - rank));
                 return board.List(std::move(rows));
             });
}

void GetLeaderBoardUserScores(ScriptingApi& side, const std::string& type, const std::vector<std::string>& uuids,
                              Lua::Value callback)
{
    // The host gets this copy of the ids as JSON, while the simulation reads the original vector.
    Json::Array ids(uuids.begin(), uuids.end());
    AskBoard(side, "GetLeaderBoardUserScores", std::move(callback), {Json(type), Json(std::move(ids))},
             [&](const SimulatedBoard& board) {
                 const std::int64_t now = UnixSeconds();
                 Json::Array rows;
                 // One row for each id asked for, in the same order and with repeats kept; the
                 // limit of 1024 rows does not apply here.
                 for (const std::string& uuid : uuids)
                     rows.emplace_back(board.UserRow(uuid, now));
                 return board.List(std::move(rows));
             });
}

void PostLeaderBoardScore(ScriptingApi& side, const std::string& type, double score, const std::string& payload,
                          int spentGems, Lua::Value callback)
{
    // The game takes them the other way round, with the board last.
    AskBoard(side, "PostLeaderBoardScore", std::move(callback),
             {Json(spentGems), Json(payload), Json(score), Json(type)}, [&](const SimulatedBoard& board) {
                 // Written before SingleEntry is called, because the board reads these very fields
                 // by reference: with a top score of 1000, posting 995 answers with rank 6. The
                 // new score replaces the old one even when it is lower. The spent gems play no
                 // part in the simulation.
                 side.LeaderBoard.Score = score;
                 side.LeaderBoard.Payload = payload;
                 side.LeaderBoard.Time = UnixSeconds();
                 return board.SingleEntry();
             });
}

} // namespace

void DeclareLeaderboards(Api api)
{
    // These three stay on the plain api, unlike the calls below; their values pass through
    // GetLoggedTriggerValue.
    api.Add("GetUserId", GetIdentity<Identity::Id>).Doc("Game");
    api.Add("GetUserName", GetIdentity<Identity::Name>).Doc("Game");
    api.Add("GetUserTag", GetIdentity<Identity::Tag>).Doc("Game");

    // The game's answers differ between a game and its replay, so these calls are not compared.
    const Api host = api.Unrecorded();
    host.Add("SetUserName", SetUserName, {"name", "callback"}).Doc("Game");
    host.Add("GetLeaderBoardScore", GetLeaderBoardScore, {"type", "callback"}).Doc("Game");
    host.Add("GetLeaderBoardScoreList", GetLeaderBoardScoreList, {"type", "skip", "limit", "callback"}).Doc("Game");
    host.Add("GetLeaderBoardSurroundingUsers", GetLeaderBoardSurroundingUsers, {"type", "count", "callback"})
        .Doc("Game");
    host.Add("GetLeaderBoardUserScores", GetLeaderBoardUserScores, {"type", "uuids", "callback"}).Doc("Game");
    // Scripts give score, payload and gems in this order; the turn to the host's order happens
    // inside PostLeaderBoardScore.
    host.Add("PostLeaderBoardScore", PostLeaderBoardScore, {"type", "score", "payload", "spentGems", "callback"})
        .Doc("Game");
}

} // namespace ZEVO::Engine::Scripting
