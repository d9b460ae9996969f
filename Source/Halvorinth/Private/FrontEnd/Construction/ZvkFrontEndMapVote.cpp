/*
 * Joins the pawn's map vote slot to a card view layered on the UI app, through one object that
 * serves both sides: the pawn's lobby code calls it to show, refresh and hide the cards, and the
 * view calls it back for the vote state and the player's picks. The view is handed only a weak
 * pointer to that object, so the two do not keep each other alive. The object holds plain
 * references to the pawn and the app, so detaching has to happen while both still exist.
 */
#include "Game/FrontEnd/Construction/ZvkFrontEndMapVote.h"

#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Lobby/Public/ZvkLobbyVotes.h"
#include "Game/Lobby/Public/ZvkPawnLobby.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/QuickMenu/Public/Slots/ZvkMapVoteMaker.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/World/ZvkKeyNames.h"
#include "Platform/Ui/Core/ZvkUiApp.h"

namespace
{
constexpr int32_t MapVoteLayer = 35;

// The overlay's questions answered by the pawn, and the pawn's widget slot
// answered by the overlay.
class FMapVoteCards final : public IZvkMapVoteWidget, public IZvkMapVoteHost, public std::enable_shared_from_this<FMapVoteCards>
{
public:
    FMapVoteCards(AZvkPawn& InPawn, hv::UiApp& InApp) : Pawn(InPawn), App(InApp) {}

    void Show(int32_t) override
    {
        // The view is made on the first Show and kept for later ones, so its layer is added once.
        // With no maker, or one that gives no view, nothing is added and the next Show tries
        // again.
        if (!View)
        {
            const FZvkMapVoteMaker Maker = ZvkGetMapVoteMaker();
            if (!Maker)
                return;
            // A weak pointer to this object exists only because the attach function creates it
            // with make_shared.
            View = Maker(weak_from_this());
            if (!View)
                return;
            App.AddLayer(View->GetWidget(), MapVoteLayer);
        }
        View->Refresh();
    }
    void Hide() override
    {
        if (!View)
            return;
        // The layer is removed while View can still name its widget; after the reset a second Hide
        // returns early.
        App.RemoveLayer(View->GetWidget());
        View.reset();
    }
    void Refresh() override
    {
        if (View)
            View->Refresh();
    }
    void TakeFocus(bool) override
    {
        if (View)
            App.SetKeyboardFocus(View->GetWidget());
    }

    const FZvkMapVoteState* GetMapVote() const override
    {
        const FZvkLobbyClient* Client = Pawn.GetLobbyClient();
        // Votes is reached only for an online pawn with a lobby client; otherwise the view gets
        // null.
        return Pawn.IsOnline() && Client ? Client->Votes->GetMapVote(hv::MonotonicSeconds()) : nullptr;
    }
    double Now() const override { return hv::MonotonicSeconds(); }
    void PickOption(int32_t Option) override { Pawn.PickMapVoteOption(Option); }
    void OpenQuickMenu() override { Pawn.SetFrontEndOpen(true, true); }
    std::optional<std::string> FindActionForKey(std::string_view Key) const override
    {
        return FZvkLocalProfile::Get().GetPreferences().FindActionForKey(hv::FZvkKey(Key));
    }
    // The chat windows are not in this build; their keys still pick no card.
    void OpenChat(bool) override {}
    bool NeedsCourseDownload(const std::string& CourseId) const override { return !FZvkCourseCatalog::Get().Find(CourseId); }

    bool FocusView()
    {
        // A view can exist and still be collapsed, so its existence alone does not count as cards
        // being up.
        if (!View || View->GetWidget()->GetVisibility() == hv::Visibility::Collapsed)
            return false;
        App.SetKeyboardFocus(View->GetWidget());
        return true;
    }

private:
    AZvkPawn& Pawn;
    hv::UiApp& App;
    std::shared_ptr<IZvkMapVoteView> View;
};
}

void ZvkAttachMapVoteCards(AZvkPawn& Pawn, hv::UiApp& App)
{
    if (Pawn.PawnLobby)
        Pawn.PawnLobby->MapVoteWidget.Set(std::make_shared<FMapVoteCards>(Pawn, App));
}

void ZvkDetachMapVoteCards(AZvkPawn& Pawn)
{
    if (!Pawn.PawnLobby)
        return;
    // Hide has to come before the slot is emptied: the object's destructor does not remove the
    // layer, so the widget would stay in the app.
    Pawn.PawnLobby->MapVoteWidget->Hide();
    Pawn.PawnLobby->MapVoteWidget.Set(nullptr);
}

bool ZvkFocusMapVoteCards(AZvkPawn& Pawn)
{
    if (!Pawn.PawnLobby)
        return false;
    // The slot is typed to the interface and may hold something other than these cards; the cast
    // then gives null and the answer is false.
    auto* Cards = dynamic_cast<FMapVoteCards*>(Pawn.PawnLobby->MapVoteWidget.operator->());
    return Cards && Cards->FocusView();
}
