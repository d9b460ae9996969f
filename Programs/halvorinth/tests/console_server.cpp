// halvorinth_console_server: the stand-in game server for the test that
// drives the game program's console. It listens on 127.0.0.1, seats a
// racer of its own named Pacer, answers each line it waits for with a
// server chat line "heard ..." that the game prints, and ends once the
// game left, or after a minute. It then names each line heard and each one
// missing; status 1 when one is missing or the game never left.
//
//   halvorinth_console_server
#include "ZvkStandInServer.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace
{
using FJson = nlohmann::json;

constexpr double LifetimeSeconds = 60.0;
constexpr const char* RacerId = "pacer";

std::string Text(const FJson& Message, const char* Key)
{
    const auto Found = Message.find(Key);
    return Found != Message.end() && Found->is_string() ? Found->get<std::string>() : std::string();
}

bool IsTrue(const FJson& Message, const char* Key)
{
    const auto Found = Message.find(Key);
    return Found != Message.end() && Found->is_boolean() && Found->get<bool>();
}

// One line the game must send, and what the server says when it comes.
struct FExpected
{
    const char* Heard;
    std::function<bool(const FJson&)> Matches;
    bool bCame = false;
};

std::string ServerChat(const std::string& Said)
{
    return FJson{{"type", "chat"}, {"player", "Stand-in"}, {"id", "server"}, {"text", Said}}.dump();
}
}

int main()
{
    std::vector<FExpected> Expected = {
        {"hello", [](const FJson& Line) { return Text(Line, "type") == "hello"; }},
        {"say hello", [](const FJson& Line) { return Text(Line, "type") == "chat" && Text(Line, "text") == "hello"; }},
        {"chat over the network",
         [](const FJson& Line) { return Text(Line, "type") == "chat" && Text(Line, "text") == "over the network" && Text(Line, "channel") == "global"; }},
        {"callvote map hv_first_steps",
         [](const FJson& Line) { return Text(Line, "type") == "callvote" && Text(Line, "kind") == "map" && Text(Line, "course") == "hv_first_steps"; }},
        {"vote hv_first_steps", [](const FJson& Line) { return Text(Line, "type") == "vote_map" && Text(Line, "course") == "hv_first_steps"; }},
        {"yes", [](const FJson& Line) { return Text(Line, "type") == "vote" && IsTrue(Line, "yes"); }},
        {"follow Pacer",
         [](const FJson& Line) { return Text(Line, "type") == "spectate" && IsTrue(Line, "on") && Text(Line, "watch") == RacerId; }},
    };

    FZvkStandInOptions Options;
    Options.LifetimeSeconds = LifetimeSeconds;
    Options.IdleSeconds = LifetimeSeconds;
    Options.Course = "hv_first_steps";
    Options.Features = {"roster", "spectate_info", "callvote", "network_chat"};
    FZvkStandInServer Server(Options);
    Server.AnswerLine = [&Expected](const std::string& Line) {
        const FJson Message = FJson::parse(Line, nullptr, false);
        for (FExpected& Each : Expected)
            if (!Each.bCame && Message.is_object() && Each.Matches(Message))
            {
                Each.bCame = true;
                // The welcome answers the hello: a chat line before it would go unread.
                return Text(Message, "type") == "hello" ? std::string() : ServerChat(std::string("heard ") + Each.Heard);
            }
        return std::string();
    };
    std::string Error;
    if (!Server.Listen(Error))
    {
        std::fprintf(stderr, "halvorinth_console_server: %s\n", Error.c_str());
        return 1;
    }
    Server.SeatRacer(RacerId, "Pacer");
    std::printf("listening on 127.0.0.1:%d\n", Server.Port());
    std::fflush(stdout);

    // Nothing comes after the game left: its one connection closing ends the wait.
    while (Server.Step(20) && Server.ConnectionsClosed == 0)
    {
    }

    int Missing = 0;
    for (const FExpected& Each : Expected)
    {
        std::printf("%s: %s\n", Each.bCame ? "heard" : "missing", Each.Heard);
        Missing += Each.bCame ? 0 : 1;
    }
    const bool bLeft = Server.ConnectionsClosed > 0;
    std::printf("%s: the game leaving the server\n", bLeft ? "heard" : "missing");
    std::fflush(stdout);
    return Missing == 0 && bLeft ? 0 : 1;
}
