// The stand-in's server vote and admin commands: a called vote needs two
// yes votes (the caller's counts), every welcomed client hears its status;
// an admin logs in with the password the options give, and none otherwise.
#include "ZvkStandInServer.h"

#include <nlohmann/json.hpp>

namespace
{
using FJson = nlohmann::ordered_json;
// A call starts its count at 1, so a single further yes reaches this number.
constexpr int RequiredYes = 2;
}

void FZvkStandInServer::HandleVoteLine(FPeer&, const std::string& Type, const std::string& Line)
{
    // With exceptions turned off, broken JSON comes back as a discarded value, which is_object()
    // turns away together with arrays and bare numbers.
    const FJson Message = FJson::parse(Line, nullptr, false);
    if (!Message.is_object())
        return;
    if (Type == "vote")
    {
        const auto Yes = Message.find("yes");
        // The boolean test must come before get<bool>(), which throws on another type. A "yes"
        // that is missing or false ends here, uncounted and without a status.
        if (!Vote.bRunning || Yes == Message.end() || !Yes->is_boolean() || !Yes->get<bool>())
            return;
        ++Vote.Yes;
    }
    else
    {
        // One vote at a time: a call made while another runs is dropped without a reply.
        if (Vote.bRunning)
            return;
        const std::string Course = Message.value("course", Options.Course);
        if (Type == "vote_map" && Course.empty())
            return;
        // The new id is read from the old vote before the assignment replaces it. A "vote_map"
        // call is of kind "map" whatever its message says.
        Vote = FServerVote{Vote.Id + 1, Course, Type == "vote_map" ? "map" : Message.value("kind", "map"), 1, true};
    }
    // Both branches meet here. A fresh call has 1 >= 2, so it stays pending and running; the next
    // yes makes 2 >= 2, which passes the vote and stops it, so later yes lines are dropped.
    const bool bPassed = Vote.Yes >= RequiredYes;
    Vote.bRunning = !bPassed;
    const std::string Status = FJson{{"type", "vote_status"},
                                     {"id", Vote.Id},
                                     {"kind", Vote.Kind},
                                     {"course", Vote.Course},
                                     {"result", bPassed ? "passed" : "pending"},
                                     {"yes", Vote.Yes},
                                     {"no", 0},
                                     {"required", RequiredYes},
                                     {"seconds_left", 30}}
                                   .dump();
    ForEachWelcomedPeer([&](FPeer& Each) { Send(Each, Status); });
}

void FZvkStandInServer::HandleAdminLine(FPeer& Peer, const std::string& Line)
{
    const FJson Message = FJson::parse(Line, nullptr, false);
    if (!Message.is_object())
        return;
    const std::string Command = Message.value("command", "");
    bool& bLoggedIn = AdminPeers[&Peer];
    if (Command == "login")
    {
        // The empty test is needed because a message without a password reads as "", which would
        // equal an unset option. A failed login also ends an earlier one.
        bLoggedIn = !Options.AdminPassword.empty() && Message.value("password", "") == Options.AdminPassword;
        Send(Peer, FJson{{"type", "admin"}, {"ok", bLoggedIn}, {"admin", bLoggedIn}, {"message", bLoggedIn ? "Logged in" : "Wrong password"}}.dump());
        return;
    }
    if (!bLoggedIn)
    {
        Send(Peer, FJson{{"type", "admin"}, {"ok", false}, {"message", "Not logged in"}}.dump());
        return;
    }
    // The flag is cleared before the reply is built, so the answer to a logout already says
    // "admin" false. Other commands are only echoed.
    if (Command == "logout")
        bLoggedIn = false;
    Send(Peer, FJson{{"type", "admin"}, {"ok", true}, {"admin", bLoggedIn}, {"message", "Done: " + Command}}.dump());
}
