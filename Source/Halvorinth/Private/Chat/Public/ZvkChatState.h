#pragma once

#include "Game/Chat/Public/ZvkChatWindowPawn.h"
#include "Game/Online/Public/ZvkPrivateMessages.h"
#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// One row of the chat log: a copy of its line (the log may drop or move
// the line), and where the line stood at the last rebuild.
struct FZvkChatRow
{
    FZvkChatLine Line;
    int32_t LogIndex = -1;
};

// A line's key: its sequence number, or for an unnumbered line its log
// index with the top bit set. Selections and row colours hold keys.
uint64_t ZvkChatLineKey(const std::vector<FZvkChatLine>& Log, size_t Index);
// "[hh:mm]" of the local clock when the line arrived: the local time now
// less the line's age on the monotonic clock.
std::string ZvkFormatChatClock(int64_t LocalTicksNow, double MonotonicNow, double ArrivalTime);
// The line as plain text for the clipboard, after its clock text.
std::string ZvkFormatChatCopyLine(const FZvkChatLine& Line, const std::string& Clock);
// 320 for a line that starts with "/admin" (after blanks, letter case
// ignored, then a blank or nothing), else 240.
int32_t ZvkChatTextLimit(std::string_view Text);
// What the entry keeps of a typed or pasted text: at most the limit, cut
// between characters, broken bytes mended, control and direction marks
// made blanks.
std::string ZvkCleanEntryText(std::string_view Text);
// A message text as a row shows it: the same cleaning at 320 characters.
std::string ZvkCleanShownText(std::string_view Text);
// The key that tells two names apart the way people read them: no codes,
// no letter case, no variation selector, no blanks around.
std::string ZvkChatNameKey(std::string_view Name);
// Without a leading "Halvorinth " (letter case ignored).
std::string ZvkStripServerPrefix(std::string_view ServerName);

// The four channels' words and colours, in channel order.
const char* ZvkChatChannelLabel(int32_t Channel);
hv::LinearColor ZvkChatChannelColor(int32_t Channel);
const char* ZvkChatChannelTag(int32_t Channel);

// The rooms of other servers heard in the log in the last half hour, with
// their distinct senders, newest first.
struct FZvkRecentRoom
{
    std::string Room;
    std::vector<std::string> Names;
};
std::vector<FZvkRecentRoom> ZvkCollectRecentRooms(const std::vector<FZvkChatLine>& Log, const std::string& OwnServerName, double Now);

// The people column: rooms with their racers.
struct FZvkNickRow
{
    std::string Icon;
    std::string Name;
    std::string SubText;
    std::string Loadout;
    std::string Key;
    std::string Fingerprint;
    bool bSelf = false;
    // 1 for the second racer of a name, 2 for the third ...
    int32_t Duplicate = 0;
    // Another racer reads the same: only the fingerprint tells them apart.
    bool bSharedName = false;
};
struct FZvkNickRoom
{
    std::string Title;
    // Negative: no count shown.
    int32_t Count = -1;
    std::string Tag;
    std::vector<FZvkNickRow> Rows;
    // Two letters, or empty for no flag.
    std::string Country;
};
// The flag of another room: "US" or "DE" for a room named after an
// official room or its city, else empty.
std::string ZvkRoomFlagCountry(std::string_view Room);
std::vector<FZvkNickRoom> ZvkBuildNickRooms(const IZvkChatWindowPawn& Pawn, int32_t Channel);

// The chat window's state over the pawn's: the channel in use and the
// private recipient, the log's rows with their scroll and selection, and
// the texts that follow them. Game thread only.
class FZvkChatState
{
public:
    explicit FZvkChatState(std::weak_ptr<IZvkChatWindowPawn> InPawn) : Pawn(std::move(InPawn)) {}

    // --- Channels ---
    bool IsOffered(int32_t Channel) const;
    // Server wherever the choice is not offered (the choice is kept).
    int32_t GetChannel() const;
    // The player's choice: a tab, TAB, a temporary channel.
    void SetChannel(int32_t Channel);
    // Quietly, when the chat closes and a temporary channel is undone.
    void ApplyChannel(int32_t Channel);
    // TAB: the next offered channel, wrapping.
    void CycleChannel();
    std::string GetChannelLabel() const;
    hv::LinearColor GetChannelColor() const;

    // Nothing unless private messages are offered and the fingerprint is one.
    void SetPrivateRecipient(const std::string& Fingerprint);
    const std::string& GetPrivateRecipient() const { return PrivateRecipient; }
    // Colour-coded; empty when none is chosen or the racer is not here.
    std::string GetPrivateRecipientName() const;
    // The conversation with the recipient, as the private panel shows it;
    // read once it is shown on the private channel of an open chat.
    void RebuildPrivateLog();
    const std::vector<FZvkPmLine>& GetPrivateLines() const { return PrivateLines; }
    // The private-message client's word that a conversation changed (empty:
    // any of them).
    void OnPrivateMessagesChanged(const std::string& Fingerprint);
    bool bPrivateDirty = true;
    // The racers a private line may go to: one each, not the player, not blocked.
    std::vector<FZvkChatPerson> GetPrivateCandidates() const;

    // --- Rows ---
    // Log indices of the lines the chat shows, oldest first.
    std::vector<size_t> GatherShownLines() const;
    void RebuildRows();
    const std::vector<std::shared_ptr<FZvkChatRow>>& GetRows() const { return Rows; }
    // Positive: back towards older lines.
    void ScrollLog(int32_t Lines);
    void ScrollToNewest() { ScrollLog(-ScrollBack); }
    int32_t GetScrollBack() const { return ScrollBack; }
    int32_t GetShownCount() const { return ShownCount; }
    bool bRowsDirty = true;
    bool bNickListDirty = true;

    // --- Selection ---
    void SetSelection(uint64_t Anchor, uint64_t End);
    void ClearSelection() { SetSelection(0, 0); }
    void SelectAll();
    bool IsSelected(uint64_t Key) const { return SelectedKeys.count(Key) != 0; }
    int32_t GetSelectedCount() const { return static_cast<int32_t>(SelectedKeys.size()); }
    uint64_t GetSelectionAnchor() const { return SelectAnchor; }
    std::string GetSelectionText() const;

    // --- Texts ---
    std::string GetStatusText() const;
    // The status text before its first colon.
    std::string GetStatus() const;
    std::string GetHintText() const;
    std::string GetEntryPlaceholder() const;
    // The quick chat's: its placeholder, and the prefix before its entry
    // (on the private channel with " to " and the recipient's plain name).
    std::string GetQuickPlaceholder() const;
    std::string GetQuickPrefix() const;
    std::string GetPeopleLabel(int32_t Rows) const;

    // Sends one typed line on the channel in use; false when it did not go
    // and the entry keeps it.
    bool SubmitText(const std::string& Text, bool bQuickChat);

    std::shared_ptr<IZvkChatWindowPawn> LivePawn() const { return Pawn.lock(); }

private:
    std::weak_ptr<IZvkChatWindowPawn> Pawn;
    bool bPrivateMode = false;
    std::string PrivateRecipient;
    std::vector<FZvkPmLine> PrivateLines;
    std::vector<std::shared_ptr<FZvkChatRow>> Rows;
    std::unordered_map<uint64_t, std::shared_ptr<FZvkChatRow>> RowsBySequence;
    int32_t ScrollBack = 0;
    int32_t ShownCount = 0;
    uint64_t SelectAnchor = 0;
    uint64_t SelectEnd = 0;
    std::unordered_set<uint64_t> SelectedKeys;
};
