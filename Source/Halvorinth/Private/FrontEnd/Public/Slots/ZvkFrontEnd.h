#pragma once

#include "Game/FrontEnd/Windows/ZvkMenus.h"
#include "Game/FrontEnd/Windows/ZvkRaceOverlay.h"
#include "Game/FrontEnd/Windows/ZvkWindowManager.h"

#include <cstdint>
#include <string>

// The desktop, its windows, the lobby and master-server views, the notices
// and the lagometer; the pawn keeps whether it is open.
class IZvkFrontEnd
{
public:
    virtual ~IZvkFrontEnd() = default;

    // Once when the pawn begins play, and once when it ends.
    virtual void Build() = 0;
    virtual void TearDown() = 0;
    virtual void Tick(float DeltaSeconds) = 0;
    // After the pawn opened or closed the front end.
    virtual void OnFrontEndOpenChanged(bool /*bOpen*/, bool /*bQuickMenu*/) {}

    virtual IZvkWindowManager& GetWindowManager() = 0;
    virtual IZvkRaceOverlay& GetRaceOverlay() = 0;
    virtual IZvkMenus& GetMenus() = 0;

    // The server list's server of that name (colour codes and the product
    // prefix aside): false when the list knows none.
    virtual bool FindServerNamed(const std::string& /*Name*/, std::string& /*OutHost*/, int32_t& /*OutPort*/) const { return false; }
    // The two-letter country of the server list's row at that address;
    // empty when the list has none.
    virtual std::string FindServerCountry(const std::string& /*Host*/, int32_t /*Port*/) const { return {}; }
    // The player is sent to the server list to find a racer: the sentence
    // that says so, and a first look for servers when none came yet.
    virtual void PointToServerList(const std::string& /*Sentence*/) {}
    virtual void OpenRecordBook() {}
    // The Record Book at a racer's profile.
    virtual void ShowRacerProfile(const std::string& /*Fingerprint*/) {}
};

// Does nothing: no front end is built or drawn until the front end lands.
class FZvkNullFrontEnd final : public IZvkFrontEnd
{
public:
    void Build() override {}
    void TearDown() override {}
    void Tick(float) override {}

    IZvkWindowManager& GetWindowManager() override { return WindowManager; }
    IZvkRaceOverlay& GetRaceOverlay() override { return RaceOverlay; }
    IZvkMenus& GetMenus() override { return Menus; }

private:
    FZvkNullWindowManager WindowManager;
    FZvkNullRaceOverlay RaceOverlay;
    FZvkNullMenus Menus;
};
