#pragma once

#include "Engine/Scripting/ScriptHud.h"

#include <map>

namespace ZEVO::Testing {

/// A game around the level that answers each command at once with the answer set for it, and keeps what it was
/// sent; "answer" stands for each answer function, which `Later` keeps.
struct GameLayer : Engine::Scripting::ScriptHud {
    Platform::Json SendCommand(std::string_view command, const Platform::Json::Array& arguments) override
    {
        Sent.push_back(std::string(command) + Platform::Json(arguments).Dump());
        const auto answer = Answers.find(std::string(command));
        return answer == Answers.end() ? Platform::Json() : answer->second;
    }

    void SendCommandWithAnswers(std::string_view command, std::vector<Answer> answers,
                                const Platform::Json::Array& arguments) override
    {
        Platform::Json::Array shown(answers.size(), Platform::Json("answer"));
        shown.insert(shown.end(), arguments.begin(), arguments.end());
        Sent.push_back(std::string(command) + Platform::Json(shown).Dump());
        Later.insert(Later.end(), answers.begin(), answers.end());
        if (const auto found = Answers.find(std::string(command)); found != Answers.end())
            answers.front()(found->second);
    }

    std::map<std::string, Platform::Json> Answers;
    std::vector<std::string> Sent;
    std::vector<Answer> Later;
};

} // namespace ZEVO::Testing
