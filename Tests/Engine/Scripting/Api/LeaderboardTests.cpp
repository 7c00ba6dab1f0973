/*
 * Runs the leaderboard functions of the Lua scripts against a simulated board and checks the
 * answers. A test posts a score or asks for rows; the answer arrives in a callback after a
 * simulated delay, is kept in the Lua global `answer` and is then read by Lua expressions. With
 * the top score of 100, the made-up row of rank r has the score 101 - r.
 */
#include "Engine/Data/Shared/SharedData.h"
#include "Tests/Engine/Scripting/Support/ScriptedGame.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace ZEVO::Engine::Scripting {
namespace {

using namespace Testing;

/// A level that simulates the leaderboard: top score 100, group 3, the player "me". `Ask` runs a call whose callback
/// is `got`, and waits for the answer, which scripts then read as `answer`.
class SimulatedBoard : public testing::Test {
protected:
    SimulatedBoard()
    {
        m_game.Play();
        m_game.Run(R"(
            got = function(value) answer = value end
            function ranks() local r = {} for _, u in ipairs(answer.users) do r[#r + 1] = u.rank end
                             return table.concat(r, ' ') end)");
    }

    void Ask(const std::string& call)
    {
        // Clearing `answer` first keeps a reply that never arrives from passing for the one before
        // it.
        m_game.Run("answer = nil " + call);
        m_game.Play(3);
    }

    void Post(double score) { Ask(fmt::format("ZEVO.PostLeaderBoardScore('week', {}, 'p', 0, got)", score)); }

    void Expect(std::initializer_list<LuaCase> cases) const { m_game.Expect(cases); }

private:
    ScriptedGame m_game{TestLevel{}, {.Game = {.Prepare = [](SharedData& data) {
                                          data.SimulateLeaderBoard = true;
                                          data.SimulateUserId = "me";
                                          data.SimulateLeaderBoardTopScore = 100;
                                          data.SimulateLeaderBoardGroup = 3;
                                          data.SimulateNetworkLatency = 0.05;
                                      }}}};
};

TEST_F(SimulatedBoard, RanksThePlayerByTheTopScore)
{
    // Nothing is posted yet, so the player ranks as with a score of 0: 100 - 0 + 1 = 101.
    Ask("ZEVO.GetLeaderBoardScore('week', got)");
    Expect({{"answer.rank, answer.group, answer.player_count, answer.uuid, answer.tag", "101,3,1024,me,me"},
            {"answer.name, answer.payload", "nil,"}});
    struct Case {
        double Score;
        const char* Rank;
    };
    // The rank is 100 - score + 1 with the fraction dropped: 99.5 gives 1.5 and so 1, and 96 gives
    // 5. It is not held at 1, so 150 gives -49.
    for (const Case c : {Case{100, "1"}, Case{99.5, "1"}, Case{96, "5"}, Case{150, "-49"}}) {
        Post(c.Score);
        Expect({{"answer.rank, answer.payload, answer.player_count", fmt::format("{},p,1024", c.Rank).c_str()}});
    }
    // Above the top score no row of a list is the player's.
    Ask("ZEVO.GetLeaderBoardScoreList('week', 0, 3, got)");
    Expect({{"ranks(), answer.users[1].uuid, answer.users[3].score", "1 2 3,fake_1,98.0"}});
}

TEST_F(SimulatedBoard, ListsRowsByRankAndAroundThePlayer)
{
    Ask("ZEVO.GetLeaderBoardScoreList('week', 10, 3, got)");
    Expect({{"ranks(), answer.group, answer.player_count", "11 12 13,3,1024"},
            {"answer.users[1].time - answer.users[2].time, answer.users[2].name", "1,fake_12"}});
    Ask("ZEVO.GetLeaderBoardScoreList('week', 0, 0, got)");
    Expect({{"#answer.users", "0"}});
    // No more rows than the board has players, however many are asked for.
    Ask("ZEVO.GetLeaderBoardScoreList('week', 5, 2147483647, got)");
    // The start counts from zero, so 5 begins at rank 6. The number of rows is capped at 1024 but
    // the start is not moved back, so the ranks run on to 1029.
    Expect({{"#answer.users, answer.users[1].rank, answer.users[1024].rank", "1024,6,1029"}});
    Ask("ZEVO.GetLeaderBoardSurroundingUsers('week', 2147483647, got)");
    Expect({{"#answer.users, answer.users[1].rank, answer.users[1024].rank", "1024,1,1024"}});

    struct Case {
        double Score;
        int Count;
        const char* Ranks;
    };
    // The list starts half the count, rounded down, above the player, but not before rank 1: rank
    // 5 with 4 rows starts at 5 - 2 = 3, and rank 1 with 3 rows at 1 instead of 0.
    for (const Case c : {Case{96, 4, "3 4 5 6"}, Case{100, 3, "1 2 3"}, Case{94, 1, "7"}}) {
        Post(c.Score);
        Ask(fmt::format("ZEVO.GetLeaderBoardSurroundingUsers('week', {}, got)", c.Count));
        Expect({{"ranks()", c.Ranks}});
    }
    Expect({{"answer.users[1].uuid, answer.users[1].payload", "me,p"}});
}

TEST_F(SimulatedBoard, FindsPlayersByIdAndRefusesAFakeIdWithoutRank)
{
    Post(96);
    // A fake id carries its rank, so fake_12 scores 101 - 12 = 89. An unknown id still gets a row,
    // but one without a rank.
    Ask("ZEVO.GetLeaderBoardUserScores('week', {'fake_12', 'me', 'other'}, got)");
    Expect({{"answer.users[1].rank, answer.users[1].score, answer.users[1].name", "12,89.0,fake_12"},
            {"answer.users[2].rank, answer.users[2].tag, answer.users[2].payload", "5,me,p"},
            {"answer.users[3].uuid, answer.users[3].tag, answer.users[3].rank", "other,other,nil"}});
    // There is no number in fake_x to take a rank from. The call itself fails, so there is no
    // answer to wait for with Ask.
    Expect({{"ZEVO.GetLeaderBoardUserScores('week', {'fake_x'}, got)", "error: "}});
}

TEST_F(SimulatedBoard, TheNameIsEmptyUntilTheScriptsSetIt)
{
    Ask("ZEVO.GetLeaderBoardScore('week', got)");
    // An unset name reads as an empty text from GetUserName but as nil in the answer.
    Expect({{"ZEVO.GetUserName(), ZEVO.GetUserId(), answer.name", ",me,nil"}});
    Ask("ZEVO.SetUserName('Ada', got)");
    Expect({{"answer", "1"}, {"ZEVO.GetUserName()", "Ada"}});
    Ask("ZEVO.GetLeaderBoardScore('week', got)");
    Expect({{"answer.name", "Ada"}});
}

} // namespace
} // namespace ZEVO::Engine::Scripting
