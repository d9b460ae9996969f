/*
 * Answers the quick menu's host interface by passing each question or command on to the pawn, the
 * local profile, the app or the optional front-end links. It keeps no copy of game state, so the
 * menu sees the current values whenever it asks. The host refers to the pawn without owning it and
 * must not be called once the pawn is gone.
 */
#include "Game/FrontEnd/Construction/ZvkFrontEndQuickMenu.h"

#include "Game/Demos/Public/ZvkDemoPlayback.h"
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Lobby/Public/ZvkVoteLines.h"
#include "Game/Pawn/Public/ZvkModule.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkPreferencesChangeMask.h"
#include "Game/QuickMenu/Public/Slots/ZvkQuickMenuMaker.h"
#include "Platform/App/ZvkAppExit.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "zvk.h"

namespace
{
class FPawnQuickMenuHost final : public IZvkQuickMenuHost
{
public:
    FPawnQuickMenuHost(AZvkPawn& InPawn, FZvkQuickMenuFrontEndLinks InLinks) : Pawn(InPawn), Links(std::move(InLinks)) {}

    FZvkLobbyClient* GetLobbyClient() const override { return Pawn.GetLobbyClient(); }
    bool IsOnline() const override { return Pawn.IsOnline(); }
    double Now() const override { return hv::MonotonicSeconds(); }
    bool IsSpectating() const override { return Pawn.Mode().Is(EZvkPawnMode::Spectate); }
    std::string GetCourseId() const override { return Pawn.GetCourseId(); }
    std::string GetStyleName() const override { return Pawn.Run().GetStyleName(); }
    std::string GetPlayerName() const override { return FZvkLocalProfile::Get().GetPreferences().player; }
    std::string GetRoomCourse() const override
    {
        // Any existing client is asked, connected or not; the empty string covers the case of no
        // client at all.
        const FZvkLobbyClient* Client = Pawn.GetLobbyClient();
        return Client ? Client->GetRoomCourseId() : std::string();
    }
    bool IsMapVoteShown() const override { return Pawn.IsMapVoteVisible(); }
    std::optional<bool> GetVoteAnswer(uint32_t VoteId) const override { return Pawn.Chat().GetVoteNotices().GetAnswer(VoteId); }
    void CastVote(bool bYes) override { Pawn.CastVote(bYes); }
    void CloseMenu() override { Pawn.SetFrontEndOpen(false, false); }
    void OpenConsole() override
    {
        // ToggleConsole switches both ways, so without this test a call with the console already
        // up would close it.
        if (!Pawn.Mode().HasOverlay(EZvkPawnOverlay::Console))
            Pawn.ToggleConsole();
    }
    void LeaveServer() override
    {
        // The lobby is left first, then the Play page is opened.
        Pawn.disconnectlobby();
        Pawn.OpenFrontEndWindow("play");
    }
    // Opens the same page as LeaveServer but does not disconnect from the lobby.
    void LeaveRace() override { Pawn.OpenFrontEndWindow("play"); }
    // Requests the exit at once; a menu that wants a confirmation has to ask for it before calling
    // this.
    void QuitGame() override { hv::RequestAppExit(); }
    uint32_t GetModifierSet() const override
    {
        uint32_t Mask = 0;
        const std::string& Chosen = FZvkLocalProfile::Get().GetPreferences().movementWeapons;
        // Keeps the lowest four bits of the parsed loadout: a mask of 27 (binary 11011) gives 11
        // (binary 1011). Empty text is not parsed, and text that fails to parse gives 0 whatever
        // the parser left in Mask.
        return !Chosen.empty() && zvk_loadout_parse(Chosen.c_str(), &Mask) ? Mask & 15u : 0u;
    }
    std::string GetLoadoutName() const override { return Pawn.Run().GetLoadoutName(); }
    std::string GetModeLabel() const override { return Pawn.GetModeLabel(); }
    // RogueRun can be null, which counts as no such run.
    bool IsRogueliteRun() const override { return Pawn.RogueRun && Pawn.RogueRun->IsActive(); }
    bool AreMovementWeaponsSupported() const override { return ZvkMovementWeaponsSupported(); }
    void ApplyMovementStyle(const std::string& StyleName) override { Pawn.move(StyleName); }
    void ApplyLoadout(const std::string& Which) override { Pawn.loadout(Which); }
    void PostNotice(const std::string& Tag, const std::string& Text) override { Pawn.PostNotice(Tag, Text); }
    void OpenFrontEndWindow(const std::string& Page) override { Pawn.OpenFrontEndWindow(Page); }
    void OpenRecordBook() override
    {
        // The links are optional and default to empty, and calling an empty std::function throws,
        // so both are tested before use.
        if (Links.OpenRecordBook)
            Links.OpenRecordBook();
    }
    // A missing link gives the same -1 as a list before its first refresh, so the menu cannot tell
    // the two apart and must not read -1 as a count.
    int32_t CountServersOnline() const override { return Links.CountServersOnline ? Links.CountServersOnline() : -1; }
    void StartSpectating() override { Pawn.Spectating->StartSpectating(); }
    void StopSpectating() override { Pawn.Spectating->StopSpectating(); }
    double GetBestSeconds() const override { return Pawn.GetBestSeconds(); }
    std::vector<std::pair<std::string, std::string>> ListPresentations() const override { return Pawn.GetDemoPlayback().ListPresentations(); }
    void WatchPresentation(const std::string& ShowId) override { Pawn.GetDemoPlayback().WatchPresentation(ShowId); }
    void SelectCourse(const std::string& CourseId, const std::string& StyleName) override { Pawn.SelectCourse(CourseId, StyleName); }
    // Returned by value, so the menu can edit its copy without touching the profile; changes take
    // effect through ApplyPreferences.
    FZvkPreferences GetStoredPreferences() const override { return FZvkLocalProfile::Get().GetPreferences(); }
    void ApplyPreferences(const FZvkPreferences& Preferences, bool bStore) override
    {
        // With bStore the pawn's full ApplyPreferences runs. Without it the core step is called
        // directly, with a mask of what differs between the profile's preferences and the given
        // ones. The mask is an argument, so it is worked out before the core step runs and
        // compares against the profile as it was until then.
        if (bStore)
            Pawn.ApplyPreferences(Preferences);
        else
            Pawn.ApplyPreferencesCore(Preferences, false, ZvkPreferencesChangeMask(FZvkLocalProfile::Get().GetPreferences(), Preferences));
    }

private:
    AZvkPawn& Pawn;
    FZvkQuickMenuFrontEndLinks Links;
};
}

// The host class is local to this source, so callers hold it only through its interface. Left out,
// Links is empty: opening the Record Book from the menu then does nothing.
std::shared_ptr<IZvkQuickMenuHost> ZvkMakeQuickMenuHost(AZvkPawn& Pawn, FZvkQuickMenuFrontEndLinks Links)
{
    return std::make_shared<FPawnQuickMenuHost>(Pawn, std::move(Links));
}
