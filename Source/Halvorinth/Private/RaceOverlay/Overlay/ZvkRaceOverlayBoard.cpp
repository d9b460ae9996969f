/*
 * Ties the scoreboard to the race overlay: builds the model, the records lookup and the widget
 * around a board host, then advances them from StepBoard. Record requests go from the lookup
 * through the link to the board host; replies come back through a sink into the same lookup, which
 * reaches the model by way of the link. StepBoard compares signatures of the raced board and the
 * roster with those last seen, so a shown board is refreshed when one of them moves. Until
 * BuildBoard has been given a board host, the other calls return early or report false.
 */
#include "Game/RaceOverlay/Board/ZvkScoreboard.h"
#include "Game/RaceOverlay/Overlay/ZvkRaceOverlay.h"
#include "Platform/Ui/Core/ZvkWeakPeek.h"

namespace
{
// The lookup's road: the board host's requests, the model's rows.
class FZvkOverlayRecordsLink final : public IZvkRecordsLink
{
public:
    // Holds plain references, so the host and the model must outlive the link; the overlay's
    // member order destroys the lookup first, then the link, then its own shares of the model and
    // the host.
    FZvkOverlayRecordsLink(IZvkBoardHost& InHost, FZvkBoardModel& InModel) : Host(InHost), Model(InModel) {}
    bool SendFeatureRequest(const hv::FZvkJson& Message) override { return Host.SendRecordsRequest(Message); }
    std::shared_ptr<hv::FZvkJson> CompileQuery(std::string_view QueryText) override { return Host.CompileRecordsQuery(QueryText); }
    bool IsSelf(std::string_view Player, std::string_view Fingerprint) const override { return Host.IsSelf(Player, Fingerprint); }
    void OnBoardRecordsChanged(std::string_view) override { ++Model.RankingsRevision; }
    void OnBrowseLeft() override { Model.LeaveBrowse(); }

private:
    IZvkBoardHost& Host;
    FZvkBoardModel& Model;
};

// Changes with the roster's ids, names, pings, courses and spectating.
uint64_t RosterSignature(const IZvkBoardHost& Host)
{
    uint64_t Hash = 1469598103934665603ull;
    const auto Mix = [&Hash](std::string_view Text) {
        for (const char C : Text)
            Hash = (Hash ^ static_cast<uint8_t>(C)) * 1099511628211ull;
        // Closes each string with a byte that UTF-8 text cannot contain, so "ab" then "c" does not
        // mix the same bytes as "a" then "bc".
        Hash = (Hash ^ 0xffu) * 1099511628211ull;
    };
    if (!Host.HasServerRoster())
        return 0;
    // The mix depends on order, so a roster that is merely rearranged also counts as changed.
    for (const FZvkLobbyPlayer& P : Host.GetRoster())
    {
        Mix(P.Id);
        Mix(P.Name);
        Mix(P.Course);
        Mix(P.Mode);
        Mix(P.Loadout);
        Hash = (Hash ^ static_cast<uint64_t>(P.PingMs + 1)) * 1099511628211ull;
        // The two flags give four distinct values: 1 or 2 for spectating, plus 4 when the host
        // presents the player, so 1, 2, 5 or 6.
        Hash = (Hash ^ (P.bSpectating ? 2u : 1u) ^ (Host.PresentsShow(P.Id) ? 4u : 0u)) * 1099511628211ull;
        // Whole milliseconds, the rest cut off: 61.2345 s mixes as 61234, and a smaller difference
        // goes unnoticed.
        Hash = (Hash ^ static_cast<uint64_t>(P.BestSeconds * 1000.0)) * 1099511628211ull;
    }
    return Hash;
}

// Changes with the raced board and with its times: a finish, the server's rows.
std::string RacedSignature(const IZvkBoardHost& Host)
{
    return ZvkBrowseKey(Host.GetRacedBoard()) + "|" + Host.GetCourseId() + "|" + std::to_string(Host.GetBoardTimesRevision());
}
}

void SZvkRaceOverlay::BuildBoard(std::shared_ptr<IZvkBoardHost> InBoardHost)
{
    BoardHost = std::move(InBoardHost);
    if (!BoardHost)
        return;
    // Order matters: the link refers to the model, and the lookup is built on the link.
    BoardModel = std::make_shared<FZvkBoardModel>(*BoardHost);
    RecordsLink = std::make_unique<FZvkOverlayRecordsLink>(*BoardHost, *BoardModel);
    RecordsLookup = std::make_unique<FZvkRecordsLookup>(*RecordsLink);
    BoardModel->SetRecordsLookup(RecordsLookup.get());
    BoardModel->OnLookupStep = [this] {
        if (const auto Live = Host.lock())
            RecordsLookup->Tick(Live->Now(), BoardModel->MakeRecordsView());
    };
    // Weak, because the overlay owns a share of the board host that receives this callback; a
    // strong capture could keep both alive. shared_from_this also needs the overlay to be held by
    // a shared_ptr already, so this cannot run in its constructor.
    const std::weak_ptr<SZvkRaceOverlay> Self = std::static_pointer_cast<SZvkRaceOverlay>(shared_from_this());
    BoardHost->SetRecordsReplySink([Self](const hv::FZvkJson& Reply) {
        if (const auto Live = Self.lock())
            Live->HandleRecordsReply(Reply);
    });
    Scoreboard = SZvkScoreboard::Make(BoardModel);
    // Hidden while a menu is over the race.
    // Asked in every pass of every frame: it looks at the model and the host
    // without taking a share of them.
    const hv::WeakPeek<FZvkBoardModel> Model(BoardModel);
    const hv::WeakPeek<IZvkRaceOverlayHost> WeakHost(Host);
    Scoreboard->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind([Model, WeakHost] {
        const FZvkBoardModel* M = Model.Get();
        const IZvkRaceOverlayHost* H = WeakHost.Get();
        return M && H && M->bShown && !H->IsFrontEndOpen() ? hv::Visibility::SelfHitTestInvisible : hv::Visibility::Collapsed;
    });
    AddSlot(Scoreboard);
}

void SZvkRaceOverlay::StepBoard(IZvkRaceOverlayHost* Live)
{
    if (!Scoreboard)
        return;
    // bShown stays set here, so the board reappears by itself when the menu closes, with browsing
    // ended.
    if (BoardModel->bShown && (!Live || Live->IsFrontEndOpen()))
        BoardModel->LeaveBrowse();
    // Hidden, the board's step asks the lookup only whether the server
    // changed, which needs no clock.
    if (Live && BoardModel->bShown)
        RecordsLookup->Tick(Live->Now(), BoardModel->MakeRecordsView());
    else if (Live)
        RecordsLookup->TickHidden(BoardModel->MakeHiddenServerId(), BoardModel->bBrowsing);
    if (BoardModel->bShown)
    {
        // The raced board or the roster moved: the pawn's segmented switch,
        // a finish, a racer joining or leaving.
        const std::string Raced = RacedSignature(*BoardHost);
        const uint64_t Signature = RosterSignature(*BoardHost);
        if (Raced != SeenRacedKey)
        {
            SeenRacedKey = Raced;
            BoardHost->RequestMapRating();
            // Taking the roster's signature here too lets one refresh cover both changes;
            // otherwise the next step would bump RosterRevision as well.
            SeenRosterSignature = Signature;
            BoardModel->RefreshBoard();
        }
        else if (Signature != SeenRosterSignature)
        {
            SeenRosterSignature = Signature;
            ++BoardModel->RosterRevision;
        }
    }
    Scoreboard->Sync();
}

bool SZvkRaceOverlay::IsBoardShown() const { return BoardModel && BoardModel->bShown; }

void SZvkRaceOverlay::SetBoardShown(bool bShown)
{
    // Showing a board that is already shown must not repeat the rating request and the refresh.
    if (!BoardModel || bShown == BoardModel->bShown)
        return;
    BoardModel->bShown = bShown;
    if (bShown)
    {
        BoardModel->OnBoardShown();
        BoardHost->RequestMapRating();
        BoardModel->RefreshBoard();
        // Records what this refresh covered, so the next StepBoard does not do the same work
        // again.
        SeenRacedKey = RacedSignature(*BoardHost);
        SeenRosterSignature = RosterSignature(*BoardHost);
        return;
    }
    BoardModel->LeaveBrowse();
    BoardModel->bMouseMode = false;
}

bool SZvkRaceOverlay::IsBoardPointerMode() const { return BoardModel && BoardModel->bMouseMode; }

void SZvkRaceOverlay::SetBoardPointerMode(bool bOn)
{
    // Pointer mode needs a shown board: switching it on while hidden stores false, and hiding the
    // board clears it.
    if (BoardModel)
        BoardModel->bMouseMode = bOn && BoardModel->bShown;
}

bool SZvkRaceOverlay::HasBoardSelection() const { return BoardModel && BoardModel->bRacerPicked; }

void SZvkRaceOverlay::JoinSelectedRacer()
{
    if (BoardModel)
        BoardModel->JoinSelectedRacer();
}

void SZvkRaceOverlay::HandleBoardKey(std::string_view Key)
{
    if (!BoardModel)
        return;
    // B switches the browsed board's category; on the raced board it is
    // the pawn's segmented switch.
    if (Key == "B")
    {
        if (!BoardModel->ToggleBrowsedCategory())
            BoardHost->ToggleSegmentedBoard();
        return;
    }
    BoardModel->HandleBoardKey(Key);
}

void SZvkRaceOverlay::ScrollBoard(int32_t Steps)
{
    if (BoardModel)
        BoardModel->ScrollBoard(Steps);
}

void SZvkRaceOverlay::HandleRecordsReply(const hv::FZvkJson& Reply)
{
    // The lookup needs the race host's clock, so a reply that arrives after that host is gone is
    // dropped.
    const auto Live = Host.lock();
    if (RecordsLookup && Live)
        RecordsLookup->HandleReply(Live->Now(), BoardModel->MakeRecordsView(), Reply);
}

// Defined here, where the link and lookup types are complete; the header only forward-declares
// them, and unique_ptr needs the full type to delete.
SZvkRaceOverlay::~SZvkRaceOverlay() = default;
