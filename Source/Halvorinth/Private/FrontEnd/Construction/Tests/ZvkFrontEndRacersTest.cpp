// Finding a racer's server in the server list by the name the network
// gives for it.
#include "Game/FrontEnd/Construction/ZvkFrontEndRacers.h"
#include "Game/Online/Public/ZvkServerBrowser.h"

#include <gtest/gtest.h>

namespace
{
// Fills in the name and address alone; the other fields of FZvkServerStatus keep their defaults.
FZvkServerStatus Listed(const char* Name, const char* Host, int32_t Port)
{
    FZvkServerStatus Server;
    Server.Name = Name;
    Server.Host = Host;
    Server.Port = Port;
    return Server;
}
}

TEST(ZvkFindServerNamed, MatchesWithoutCodesBlanksCaseOrTheProductsName)
{
    // The order matters. The nameless first entry has an address, so a lookup that let
    // "Halvorinth", stripped of the product's name, match an empty name would wrongly return port
    // 1. "Tundra" stands before "Halvorinth Tundra", so both spellings must give 27962, not 27963.
    const std::vector<FZvkServerStatus> Servers{
        Listed("", "10.0.0.9", 1),
        Listed("^1Halvorinth ^7Harbour #1 ", "127.0.0.1", 27961),
        Listed("Tundra", "127.0.0.2", 27962),
        Listed("Halvorinth Tundra", "127.0.0.3", 27963),
        Listed("Nameless", "", 27964),
    };
    struct FCase
    {
        const char* Name;
        const char* Host;
        int32_t Port;
    };
    // The first listed match wins; a server without an address is no match.
    const FCase Cases[] = {
        {"Halvorinth Harbour #1", "127.0.0.1", 27961}, {"harbour #1", "127.0.0.1", 27961}, {"  HALVORINTH HARBOUR #1", "127.0.0.1", 27961},
        {"Halvorinth Tundra", "127.0.0.2", 27962},     {"tundra", "127.0.0.2", 27962},      {"Harbour #2", "", 0},
        {"Halvorinth", "", 0},                         {"", "", 0},                         {"Nameless", "", 0},
    };
    for (const FCase& Case : Cases)
    {
        // Fresh for each case, so a miss has to leave them at "" and 0.
        std::string Host;
        int32_t Port = 0;
        const bool bFound = ZvkFindServerNamed(Servers, Case.Name, Host, Port);
        // An empty expected host marks a case that must not be found.
        EXPECT_EQ(bFound, *Case.Host != '\0') << Case.Name;
        EXPECT_EQ(Host, Case.Host) << Case.Name;
        EXPECT_EQ(Port, Case.Port) << Case.Name;
    }
}
