#pragma once

#include "Game/MainMenu/Public/Slots/ZvkMainMenuHost.h"
#include "Game/MainMenu/Servers/ZvkServerList.h"
#include "Platform/Ui/Controls/ZvkListView.h"
#include "Platform/Ui/Panels/ZvkSingleChildWidget.h"

#include <functional>
#include <memory>
#include <string>

// The Servers page: the tool row, the server list with its sort headers,
// the players of the selected server and the details pane with direct
// connect. Its rows follow the browser's revision, polled every 0.1 s
// while the page is painted.
class SZvkServersPage final : public hv::SingleChildWidget
{
public:
    struct FArguments
    {
        std::weak_ptr<IZvkMainMenuHost> Host;
        // Unapplied settings keep every join back.
        std::function<bool()> IsSettingsDirty;
        std::string JoinAddress = "127.0.0.1";
        int32_t JoinPort = 27961;
        // The Servers window's width; 1480 when there is none.
        std::function<float()> WindowWidth;
    };
    explicit SZvkServersPage(FArguments InArguments);
    static std::shared_ptr<SZvkServersPage> Make(FArguments Arguments);

    void Tick(const hv::UiGeometry& Geometry, double Now, float DeltaSeconds) override;
    // The two texts of the window's status bar: the counts ("ServerCount")
    // and when the list was refreshed ("ServerRefreshed").
    std::shared_ptr<hv::Widget> MakeStatusText(bool bRefreshed);

    // What the page's controls run, for the front end and tests.
    void Poll();
    void RefreshServerRows();
    void RebuildPlayers();
    void OnServerSelected(int32_t Index, bool bByUser);
    void OnServerDoubleClicked(int32_t Index);
    void ClickSortHeader(EZvkServerSortColumn Column);
    void SetHideFull(bool bOn);
    void SetShowEmpty(bool bOn);
    void ConnectDirect();
    void JoinSelected();
    bool CanJoinSelected() const;
    bool CanConnectDirect() const;
    float DetailsWidth() const;

    const FZvkServerList& GetList() const { return List; }
    const std::string& GetJoinAddress() const { return JoinAddress; }
    int32_t GetJoinPort() const { return JoinPort; }
    const std::string& GetNote() const { return Note; }
    bool IsDirectConnectShown() const { return bShowDirectConnect; }
    const std::shared_ptr<hv::ListView>& GetServerListView() const { return ServerListView; }

private:
    std::shared_ptr<hv::Widget> BuildToolRow();
    std::shared_ptr<hv::Widget> BuildServerListPane();
    std::shared_ptr<hv::Widget> BuildPlayersPane();
    std::shared_ptr<hv::Widget> BuildDetails();
    std::shared_ptr<hv::Widget> BuildSortHeader(const std::string& Label, EZvkServerSortColumn Column, float Width);
    std::shared_ptr<hv::Widget> BuildServerRow(int32_t Index);
    std::shared_ptr<hv::Widget> BuildPlayerRow(int32_t Index);

    const FZvkServerBrowser* Browser() const;
    FZvkServerBrowser* MutableBrowser() const;
    FZvkJoinedServer Joined() const;
    const FZvkServerEntries* Entries() const;
    const FZvkServerStatus* Selected() const { return List.FindSelected(Entries()); }
    bool IsJoinable(const FZvkServerStatus* Entry) const;
    void Join(const std::string& Host, int32_t Port);

    std::weak_ptr<IZvkMainMenuHost> Host;
    std::function<bool()> IsSettingsDirty;
    std::function<float()> WindowWidth;
    FZvkServerList List;
    std::string JoinAddress;
    int32_t JoinPort;
    bool bShowDirectConnect = false;
    std::string Note;
    bool bNoteIsError = false;
    bool bSelectingByProgram = false;
    int32_t LastRevision = -1;
    std::string LastKey;
    double LastPoll = -1.0;
    std::shared_ptr<hv::ListView> ServerListView;
    std::shared_ptr<hv::ListView> PlayerListView;
};
