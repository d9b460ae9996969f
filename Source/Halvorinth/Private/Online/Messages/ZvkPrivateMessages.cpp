/*
 * Keeps private conversations, the block policy and the player roster for one lobby client. Create
 * loads blocked.json and then hooks into the client, whose messages arrive through
 * HandleLobbyMessage and go on to the roster, result and incoming handlers. The server must
 * confirm the current block policy before Send works, and a new connection, a new roster epoch or
 * a changed policy drops that confirmation. Sent messages wait in three maps that share the
 * message id as key until they are forgotten together. Tick drives what no message triggers:
 * noticing a lost connection, expiring messages, repeating the sync and rebuilding the roster.
 */
#include "Game/Online/Public/ZvkPrivateMessages.h"

#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Lobby/Public/ZvkLobbyMessages.h"
#include "Game/Profile/Public/ZvkLobbyNumbers.h"
#include "Game/Profile/Public/ZvkLobbyText.h"
#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Game/Profile/Public/ZvkProfileFiles.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Services/ZvkGuid.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

namespace
{
constexpr size_t MostBlocked = 256;
constexpr size_t MostConversations = 128;
constexpr size_t MostLines = 256;
constexpr size_t MostRecent = 512;
constexpr size_t MostRosterPlayers = 512;
constexpr size_t MostPending = 64;
constexpr size_t LongestText = 240;
constexpr double SyncRetrySeconds = 5.0;
constexpr double PendingSeconds = 60.0;
constexpr const char* Sending = "Sending\xE2\x80\xA6";
constexpr const char* NoResponse = "No response; retry sends a new message ID";
// A fingerprint holds only digits, A to F and dashes, so a key with this prefix cannot be mistaken
// for one.
constexpr const char* PendingPrefix = "pending:";

// A missing key, a value that is no string and a message that is no object all give an empty
// string, so handlers can read server data without checking its shape first.
std::string Member(const hv::FZvkJson& Object, const char* Key)
{
    const std::string* Text = Object.is_object() ? ZvkJsonString(Object, Key) : nullptr;
    return Text != nullptr ? *Text : std::string();
}

// Only a JSON true counts: a number 1 or the string "true" reads as false.
bool Flag(const hv::FZvkJson& Object, const char* Key)
{
    const auto Found = Object.find(Key);
    return Found != Object.end() && Found->is_boolean() && Found->get<bool>();
}

bool IsPolicy(const std::string& Policy)
{
    return hv::ZvkEqualsIgnoreCase(Policy, "all") || hv::ZvkEqualsIgnoreCase(Policy, "room") || hv::ZvkEqualsIgnoreCase(Policy, "none");
}

// At the limit the oldest line makes room: the 257th line pushes out the first.
void AppendLine(FZvkPmConversation& Conversation, FZvkPmLine Line)
{
    Conversation.Lines.push_back(std::move(Line));
    if (Conversation.Lines.size() > MostLines)
        Conversation.Lines.erase(Conversation.Lines.begin());
}

// The form in which names are compared, without name codes and case, so "^1ANN" and "Ann" both
// become "ann".
std::string PlainName(const std::string& Name) { return hv::ZvkLowerAscii(ZvkStripNameCodes(Name)); }

// blocked.json as read: false when it cannot be read or is no JSON object;
// an absent file gives true and no object.
bool ReadBlockFile(const std::string& Path, std::shared_ptr<hv::FZvkJson>& OutObject, std::string& OutDigest)
{
    bool bMalformed = false;
    std::string Error;
    OutObject.reset();
    return ZvkReadProfileJson(Path, ZvkBlockedFileLimit, OutObject, OutDigest, bMalformed, Error) && !bMalformed;
}
}

bool ZvkIsFingerprint(std::string_view Text)
{
    // Four groups of four characters and three dashes make 19, which puts the dashes at 4, 9 and
    // 14.
    if (Text.size() != 19)
        return false;
    for (size_t At = 0; At < Text.size(); ++At)
    {
        const char C = Text[At];
        const bool bDash = At == 4 || At == 9 || At == 14;
        if (bDash ? C != '-' : !((C >= '0' && C <= '9') || (C >= 'A' && C <= 'F')))
            return false;
    }
    return true;
}

// Attach must come after the shared pointer exists, because weak_from_this gives an empty pointer
// inside the constructor. Loading comes first so that the policy is in place before any lobby
// message is handled.
std::shared_ptr<FZvkPrivateMessages> FZvkPrivateMessages::Create(FZvkLobbyClient* Lobby, const std::string& ProfileDir)
{
    std::shared_ptr<FZvkPrivateMessages> Made(new FZvkPrivateMessages(Lobby, ProfileDir));
    Made->LoadBlockList();
    Made->Attach();
    return Made;
}

FZvkPrivateMessages::FZvkPrivateMessages(FZvkLobbyClient* InLobby, std::string InProfileDir)
    : Lobby(InLobby), ProfileDir(std::move(InProfileDir))
{
}

FZvkPrivateMessages::~FZvkPrivateMessages() = default;

void FZvkPrivateMessages::Attach()
{
    if (!Lobby)
        return;
    Lobby->bPrivateMessagesAttached = true;
    // The client keeps these callbacks after this object is gone. A weak pointer avoids both a
    // dangling call and keeping the object alive; once it is gone, messages are ignored and no
    // sender counts as blocked.
    const std::weak_ptr<FZvkPrivateMessages> Weak = weak_from_this();
    Lobby->OnFeatureMessage.push_back([Weak](const hv::FZvkJson& Message) {
        if (const auto Self = Weak.lock())
            Self->HandleLobbyMessage(Message);
    });
    Lobby->IsSenderBlocked = [Weak](const std::string& Fingerprint) {
        const auto Self = Weak.lock();
        return Self && Self->IsBlocked(Fingerprint);
    };
}

double FZvkPrivateMessages::Now() const { return hv::MonotonicSeconds(); }

std::string FZvkPrivateMessages::BlockedPath() const { return hv::ZvkJoinPath(ProfileDir, "blocked.json"); }

void FZvkPrivateMessages::Broadcast(const std::vector<std::function<void(const std::string&)>>& Listeners,
                                    const std::string& Value)
{
    // A listener may add listeners (a window made for a new conversation):
    // those hear the next change, and the list being walked stays whole.
    const std::vector<std::function<void(const std::string&)>> Called = Listeners;
    for (const auto& Listener : Called)
        Listener(Value);
}

// An unreadable file closes messages instead of opening them to everyone: the policy becomes
// "none" and bPolicyLoaded stays unset, which stops the sync and with it Send. An absent file
// counts as loaded and leaves the defaults.
void FZvkPrivateMessages::LoadBlockList()
{
    std::shared_ptr<hv::FZvkJson> Object;
    std::string Digest;
    if (!ReadBlockFile(BlockedPath(), Object, Digest))
    {
        AcceptPolicy = "none";
        return;
    }
    bPolicyLoaded = true;
    if (!Object)
        return;
    const std::string Accept = Member(*Object, "accept");
    if (IsPolicy(Accept))
        AcceptPolicy = hv::ZvkLowerAscii(Accept);
    const auto List = Object->find("fingerprints");
    if (List == Object->end() || !List->is_array())
        return;
    // The limit counts distinct valid entries, since the set swallows duplicates and invalid ones
    // are skipped.
    for (const hv::FZvkJson& Element : *List)
        if (Blocked.size() < MostBlocked && Element.is_string() && ZvkIsFingerprint(Element.get<std::string>()))
            Blocked.insert(Element.get<std::string>());
}

// Reads the file again and replaces only the two members kept here, so others in it survive. The
// digest handed to the writer belongs to this same read. An unreadable file is left untouched.
bool FZvkPrivateMessages::SaveBlockList(std::string& OutError)
{
    std::shared_ptr<hv::FZvkJson> Object;
    std::string Digest;
    if (!ReadBlockFile(BlockedPath(), Object, Digest))
    {
        OutError = "Block policy unreadable; existing file preserved.";
        return false;
    }
    hv::FZvkJson Written = Object ? *Object : hv::FZvkJson::object();
    Written["fingerprints"] = hv::FZvkJson::array();
    for (const std::string& Fingerprint : Blocked)
        Written["fingerprints"].push_back(Fingerprint);
    Written["accept"] = AcceptPolicy;
    return ZvkWriteProfileJson(BlockedPath(), Written, ZvkBlockedFileLimit, Digest, OutError);
}

bool FZvkPrivateMessages::IsAvailable() const
{
    return Lobby && Lobby->bConnected && Lobby->Features.Offers("private_messages");
}

bool FZvkPrivateMessages::IsBlocked(const std::string& Fingerprint) const
{
    return std::any_of(Blocked.begin(), Blocked.end(), [&](const std::string& Kept) { return hv::ZvkEqualsIgnoreCase(Kept, Fingerprint); });
}

// Without a feature offer or a loaded policy nothing is sent, and the deadline stays as it was.
// Otherwise the deadline moves even if the send fails, so Tick waits five seconds before it tries
// again.
void FZvkPrivateMessages::SendBlockSync(double At)
{
    if (!IsAvailable() || !bPolicyLoaded)
        return;
    hv::FZvkJson Sync = {{"type", "pm_block_sync"}, {"accept", AcceptPolicy}, {"fingerprints", hv::FZvkJson::array()}};
    for (const std::string& Fingerprint : Blocked)
        Sync["fingerprints"].push_back(Fingerprint);
    bSyncInFlight = Lobby->SendFeatureRequest(Sync);
    SyncDeadline = At + SyncRetrySeconds;
}

// An unknown policy returns false with an empty error. If saving fails the previous policy
// returns, so memory and file do not drift apart.
bool FZvkPrivateMessages::SetAcceptPolicy(const std::string& Policy, std::string& OutError)
{
    OutError.clear();
    if (!IsPolicy(Policy))
        return false;
    const std::string Previous = AcceptPolicy;
    AcceptPolicy = hv::ZvkLowerAscii(Policy);
    if (!SaveBlockList(OutError))
    {
        AcceptPolicy = Previous;
        return false;
    }
    bPolicyLoaded = true;
    // The server still holds the old policy, so sending stays closed until it confirms the new
    // one.
    bSyncConfirmed = false;
    SendBlockSync(Now());
    return true;
}

bool FZvkPrivateMessages::SetBlocked(const std::string& Fingerprint, bool bBlock, std::string& OutError)
{
    // A full list refuses only new entries: blocking someone already listed and unblocking both
    // still work with 256 entries.
    if (!ZvkIsFingerprint(Fingerprint) || (bBlock && !IsBlocked(Fingerprint) && Blocked.size() >= MostBlocked))
    {
        OutError = "Invalid fingerprint or block list full.";
        return false;
    }
    const std::set<std::string> Previous = Blocked;
    if (bBlock)
        Blocked.insert(Fingerprint);
    else
        Blocked.erase(Fingerprint);
    if (!SaveBlockList(OutError))
    {
        Blocked = Previous;
        return false;
    }
    bPolicyLoaded = true;
    bSyncConfirmed = false;
    SendBlockSync(Now());
    Broadcast(OnChanged, Fingerprint);
    return true;
}

// Activity changes only once the request has been handed over, so a refused or failed call leaves
// the last state sent.
bool FZvkPrivateMessages::SetActivity(const std::string& State)
{
    static const char* const States[] = {"racing", "menu", "demo", "away", "hidden"};
    if (std::none_of(std::begin(States), std::end(States), [&](const char* Known) { return hv::ZvkEqualsIgnoreCase(State, Known); }))
        return false;
    if (!Lobby || !Lobby->bConnected || !Lobby->Features.Offers("activity"))
        return false;
    const std::string Lower = hv::ZvkLowerAscii(State);
    if (!Lobby->SendFeatureRequest(hv::FZvkJson{{"type", "activity"}, {"state", Lower}}))
        return false;
    Activity = Lower;
    return true;
}

// Returns null for an invalid fingerprint, or when a new conversation would exceed the limit;
// existing ones are still found then. Callers have to handle null.
FZvkPmConversation* FZvkPrivateMessages::FindOrAddConversation(const std::string& Fingerprint, const std::string& Name)
{
    if (!ZvkIsFingerprint(Fingerprint))
        return nullptr;
    const auto Found = Conversations.find(Fingerprint);
    if (Found != Conversations.end())
    {
        // Someone addressed by fingerprint brings that fingerprint as the name, which must not
        // replace a real name learned earlier.
        if (!Name.empty() && !hv::ZvkEqualsIgnoreCase(Name, Fingerprint))
            Found->second.Name = Name;
        return &Found->second;
    }
    if (Conversations.size() >= MostConversations)
        return nullptr;
    FZvkPmConversation& Added = Conversations[Fingerprint];
    Added.Fingerprint = Fingerprint;
    Added.Name = Name.empty() ? Fingerprint : Name;
    return &Added;
}

// Listeners are told even if no such conversation exists.
void FZvkPrivateMessages::MarkRead(const std::string& Fingerprint)
{
    const auto Found = Conversations.find(Fingerprint);
    if (Found != Conversations.end())
        Found->second.Unread = 0;
    Broadcast(OnChanged, Fingerprint);
}

// Succeeds with an empty fingerprint when no roster name fits, which tells Send to let the server
// resolve the name. Only a tie is an error.
bool FZvkPrivateMessages::ResolveRecipient(const std::string& Target, std::string& OutFingerprint, std::string& OutError) const
{
    OutFingerprint.clear();
    if (ZvkIsFingerprint(Target))
    {
        OutFingerprint = Target;
        return true;
    }
    const std::string Wanted = PlainName(Target);
    // Sets of fingerprints, so one player listed twice is no tie. Any exact match outranks
    // prefixes: with Ann and Anna present, "ann" means Ann, while "anna" can only mean Anna.
    std::set<std::string> Exact;
    std::set<std::string> Prefix;
    for (const FZvkRosterPlayer& Player : Roster)
    {
        const std::string Name = PlainName(Player.Name);
        if (Name == Wanted)
            Exact.insert(Player.Fingerprint);
        if (Name.starts_with(Wanted))
            Prefix.insert(Player.Fingerprint);
    }
    const std::set<std::string>& Deciding = !Exact.empty() ? Exact : Prefix;
    if (Deciding.size() > 1)
    {
        OutError = "Ambiguous name; use the full name or fingerprint.";
        return false;
    }
    if (Deciding.size() == 1)
        OutFingerprint = *Deciding.begin();
    return true;
}

// Every check comes before the request goes out, and the pending maps are filled only after it was
// accepted, so a failed send leaves no trace. With the conversation limit reached the message
// still goes out, but without a line to show it.
bool FZvkPrivateMessages::Send(const std::string& Recipient, const std::string& Text, std::string& OutError)
{
    if (!IsAvailable() || !bSyncConfirmed)
    {
        OutError = "Private messages unavailable or policy sync pending.";
        return false;
    }
    const std::string Trimmed = ZvkTrimSpaces(Text);
    // The limit counts code points, not bytes, so 240 accented letters pass although they take
    // more than 240 bytes.
    if (Trimmed.empty() || Trimmed.front() == '/' || ZvkCodePointCount(Trimmed) > LongestText)
    {
        // The literal is split because a hex escape takes in every hex digit after it: unsplit,
        // the 240 would become part of the dash.
        OutError = "Use 1\xE2\x80\x93" "240 characters, without a slash command.";
        return false;
    }
    std::string Fingerprint;
    if (!ResolveRecipient(Recipient, Fingerprint, OutError))
        return false;
    if (!Fingerprint.empty() && IsBlocked(Fingerprint))
    {
        OutError = "Unblock this player before sending.";
        return false;
    }
    const std::string Id = hv::FZvkGuid::NewGuid().ToDigits();
    hv::FZvkJson Message = {{"type", "pm"}, {"id", Id}, {"text", Trimmed}};
    if (!Fingerprint.empty())
        Message["to"] = Fingerprint;
    else
        Message["to"] = hv::FZvkJson{{"name", Recipient}};
    // Without a fingerprint there is no conversation to file this under, so the id makes a
    // placeholder key that HandleResult replaces once the server names the player.
    const std::string Key = !Fingerprint.empty() ? Fingerprint : PendingPrefix + Id;
    if (PendingRecipients.size() >= MostPending)
    {
        OutError = "Too many pending messages; wait for responses.";
        return false;
    }
    if (!Lobby->SendFeatureRequest(Message))
    {
        OutError = "Disconnected.";
        return false;
    }
    PendingRecipients[Id] = Key;
    PendingTexts[Id] = Trimmed;
    PendingSentAt[Id] = Now();
    if (!Fingerprint.empty())
        if (FZvkPmConversation* Conversation = FindOrAddConversation(Fingerprint, Recipient))
        {
            AppendLine(*Conversation, {Id, "You", Trimmed, Sending, true});
            Broadcast(OnChanged, Key);
        }
    Broadcast(OnMessageSent, Key);
    OutError.clear();
    return true;
}

// Splits at the first space, so a command with nothing after it gets the usage text. Names with
// spaces need quotes. The message itself is checked by Send.
bool FZvkPrivateMessages::HandleChatCommand(const std::string& Line, std::string& OutError)
{
    const size_t Space = Line.find(' ');
    if (Space == std::string::npos)
    {
        OutError = "Use /msg name message, /w name message, or /r message.";
        return false;
    }
    const std::string Command = Line.substr(0, Space);
    const std::string Rest = Line.substr(Space + 1);
    if (hv::ZvkEqualsIgnoreCase(Command, "/r"))
    {
        if (ReplyTarget.empty())
        {
            OutError = "Nobody to reply to yet.";
            return false;
        }
        return Send(ReplyTarget, Rest, OutError);
    }
    if (!hv::ZvkEqualsIgnoreCase(Command, "/msg") && !hv::ZvkEqualsIgnoreCase(Command, "/w"))
    {
        OutError = "Not a private-message command.";
        return false;
    }
    if (!Rest.empty() && Rest.front() == '"')
    {
        const size_t Close = Rest.find('"', 1);
        // A closing quote at 1 means an empty name. For "Ann Lee" in quotes it is at 8, and the
        // seven characters from 1 on are the name.
        if (Close == std::string::npos || Close == 1)
        {
            OutError = "Close the quoted player name.";
            return false;
        }
        return Send(Rest.substr(1, Close - 1), ZvkTrimSpaces(Rest.substr(Close + 1)), OutError);
    }
    const size_t NameEnd = Rest.find(' ');
    if (NameEnd == std::string::npos)
    {
        OutError = "Message is empty.";
        return false;
    }
    return Send(Rest.substr(0, NameEnd), Rest.substr(NameEnd + 1), OutError);
}

std::string FZvkPrivateMessages::CurrentOwnId() const { return Lobby && Lobby->bConnected ? Lobby->OwnId : std::string(); }

// The roster epoch and pending messages are kept. A zero deadline lets the next Tick sync at once.
void FZvkPrivateMessages::ResetConnection()
{
    NetworkRoster.clear();
    bRosterKnown = false;
    bSyncConfirmed = false;
    bSyncInFlight = false;
    SyncDeadline = 0.0;
}

void FZvkPrivateMessages::HandleLobbyMessage(const hv::FZvkJson& Message)
{
    const std::string Type = Member(Message, "type");
    const double At = Now();
    if (Type == "welcome")
    {
        // Storing the id here keeps the next Tick from taking it for a new connection and throwing
        // away the sync just sent.
        OwnId = Lobby ? Lobby->OwnId : std::string();
        ResetConnection();
        SendBlockSync(At);
    }
    else if (Type == "pm_blocks_result")
    {
        // An answer without a sync in flight says nothing about the current policy and is ignored.
        // A refusal leaves sending closed, and Tick asks again after the deadline.
        if (!bSyncInFlight)
            return;
        bSyncConfirmed = Flag(Message, "ok");
        bSyncInFlight = false;
    }
    else if (Type == "network_roster")
        HandleRoster(Message, At);
    else if (Type == "pm_result")
        HandleResult(Message);
    else if (Type == "pm")
        HandleIncoming(Message);
}

void FZvkPrivateMessages::HandleRoster(const hv::FZvkJson& Message, double At)
{
    // A changed epoch makes the earlier confirmation worthless, so the policy is sent again even
    // though the connection is the same.
    if (Message.contains("epoch") && Message["epoch"].is_string() &&
        !hv::ZvkEqualsIgnoreCase(Message["epoch"].get<std::string>(), RosterEpoch))
    {
        RosterEpoch = Message["epoch"].get<std::string>();
        bSyncConfirmed = false;
        SendBlockSync(At);
    }
    // Each message replaces the network roster as a whole, so one without rooms empties it.
    NetworkRoster.clear();
    bRosterKnown = true;
    const auto Rooms = Message.find("rooms");
    if (Rooms != Message.end() && Rooms->is_array())
        for (const hv::FZvkJson& Room : *Rooms)
        {
            if (!Room.is_object() || !Room.contains("players") || !Room["players"].is_array())
                continue;
            for (const hv::FZvkJson& Player : Room["players"])
            {
                // Leaves only this room's loop; later rooms stop at their first player, since the
                // list is still full.
                if (NetworkRoster.size() >= MostRosterPlayers)
                    break;
                const std::string Fingerprint = Member(Player, "fingerprint");
                if (!ZvkIsFingerprint(Fingerprint))
                    continue;
                NetworkRoster.push_back({Fingerprint, Member(Player, "name"), Member(Room, "name"), Member(Player, "course"),
                                         Member(Player, "mode"), Member(Player, "status"), Flag(Player, "pm"), false, false});
            }
        }
    RebuildRoster();
}

// The three maps must lose an id together, because the timeout walks one of them and looks up the
// key in another.
void FZvkPrivateMessages::ForgetPending(const std::string& Id)
{
    PendingRecipients.erase(Id);
    PendingTexts.erase(Id);
    PendingSentAt.erase(Id);
}

void FZvkPrivateMessages::HandleResult(const hv::FZvkJson& Message)
{
    const std::string Id = Member(Message, "id");
    const auto Pending = PendingRecipients.find(Id);
    // Answers to unknown or already expired messages are dropped.
    if (Pending == PendingRecipients.end())
        return;
    const bool bOk = Flag(Message, "ok");
    const auto To = Message.find("to");
    if (bOk && To != Message.end() && To->is_object() && ZvkIsFingerprint(Member(*To, "fingerprint")))
    {
        const std::string Fingerprint = Member(*To, "fingerprint");
        // A message sent by name gets its line only now. It starts with an empty status, which the
        // loop further down fills in.
        if (Pending->second.starts_with(PendingPrefix))
            if (FZvkPmConversation* Conversation = FindOrAddConversation(Fingerprint, Member(*To, "name")))
            {
                const bool bHasLine = std::any_of(Conversation->Lines.begin(), Conversation->Lines.end(),
                                                  [&](const FZvkPmLine& Line) { return Line.bOutgoing && Line.Id == Id; });
                if (!bHasLine)
                    AppendLine(*Conversation, {Id, "You", PendingTexts.count(Id) ? PendingTexts[Id] : std::string(), {}, true});
            }
        // From here on the message is filed under the real fingerprint, so the status loop and the
        // listeners find its conversation.
        Pending->second = Fingerprint;
    }
    const std::string Key = Pending->second;
    const std::string Code = Member(Message, "code");
    const std::string Status = bOk ? "Accepted for delivery" : Code + " \xE2\x80\x94 retry sends a new message ID";
    const auto Conversation = Conversations.find(Key);
    if (Conversation != Conversations.end())
        for (FZvkPmLine& Line : Conversation->second.Lines)
            if (Line.Id == Id)
                Line.Status = Status;
    Broadcast(OnChanged, Key);
    if (bOk)
        return;
    // A failed message to an unresolved name has no conversation, so the notice says "that
    // player".
    const std::string Name = Conversation != Conversations.end() && !Conversation->second.Name.empty()
                                 ? ZvkStripNameCodes(Conversation->second.Name)
                                 : "that player";
    Broadcast(OnNotice, Code.empty() ? "Message to " + Name + " not delivered. Try again"
                                     : "Message to " + Name + " not delivered (" + Code.substr(0, 40) + "). Try again");
    ForgetPending(Id);
}

void FZvkPrivateMessages::HandleIncoming(const hv::FZvkJson& Message)
{
    const bool bEcho = Flag(Message, "echo");
    const auto Peer = Message.find(bEcho ? "to" : "from");
    const auto Text = Message.find("text");
    if (Peer == Message.end() || !Peer->is_object() || Text == Message.end() || !Text->is_string() ||
        ZvkCodePointCount(Text->get<std::string>()) > LongestText)
        return;
    const std::string Fingerprint = Member(*Peer, "fingerprint");
    const std::string Id = Member(Message, "id");
    // A valid fingerprint has a fixed length, so joining it to the id cannot make two different
    // pairs look alike.
    const std::string Seen = Fingerprint + Id;
    if (!ZvkIsFingerprint(Fingerprint) || IsBlocked(Fingerprint) ||
        std::find(RecentIncoming.begin(), RecentIncoming.end(), Seen) != RecentIncoming.end())
        return;
    // Remembered even if no conversation can be opened below, so a repeat is dropped early.
    RecentIncoming.push_back(Seen);
    if (RecentIncoming.size() > MostRecent)
        RecentIncoming.erase(RecentIncoming.begin());
    const std::string Name = Member(*Peer, "name");
    FZvkPmConversation* Conversation = FindOrAddConversation(Fingerprint, Name);
    if (!Conversation)
        return;
    // An echo of a message sent from here carries the id its line already has, and must not appear
    // twice. An incoming line with the same id does not count, because its direction differs.
    const bool bHasLine = std::any_of(Conversation->Lines.begin(), Conversation->Lines.end(),
                                      [&](const FZvkPmLine& Line) { return Line.Id == Id && Line.bOutgoing == bEcho; });
    if (!bHasLine)
        AppendLine(*Conversation, {Id, bEcho ? "You" : Name, Text->get<std::string>(), {}, bEcho});
    // Echoes leave the unread count and the /r target alone, since the player wrote them.
    if (!bEcho)
    {
        ++Conversation->Unread;
        ReplyTarget = Fingerprint;
    }
    Broadcast(OnChanged, Fingerprint);
    if (!bHasLine && !bEcho)
        Broadcast(OnMessageReceived, Fingerprint);
}

void FZvkPrivateMessages::RebuildRoster()
{
    std::vector<FZvkRosterPlayer> Built;
    std::set<std::string> Seen;
    // Players in the current lobby go in first, so their entry wins over the network roster's
    // entry for the same fingerprint.
    if (Lobby && Lobby->bConnected)
        for (const FZvkLobbyPlayer& Player : Lobby->Players)
        {
            if (!ZvkIsFingerprint(Player.Fingerprint) || !Seen.insert(Player.Fingerprint).second)
                continue;
            Built.push_back({Player.Fingerprint, Player.Name, Lobby->ServerName, Player.Course, Player.Mode,
                             Player.bSpectating ? "spectating" : "racing", Player.bPrivateMessages,
                             !Lobby->OwnId.empty() && Player.Id == Lobby->OwnId, Player.bLiveHidden});
        }
    for (const FZvkRosterPlayer& Player : NetworkRoster)
        if (Seen.insert(Player.Fingerprint).second)
            Built.push_back(Player);
    // Tick rebuilds often, so listeners hear of it only when something differs.
    if (Built == Roster)
        return;
    Roster = std::move(Built);
    Broadcast(OnChanged, {});
}

void FZvkPrivateMessages::TickIfDue(double At)
{
    if (At < NextTickAt)
        return;
    NextTickAt = At + TickSeconds;
    Tick(At);
}

void FZvkPrivateMessages::Tick(double At)
{
    const std::string Current = CurrentOwnId();
    // A dropped connection gives an empty id, so it is noticed here as well as a change of player
    // id.
    if (Current != OwnId)
    {
        OwnId = Current;
        ResetConnection();
    }
    // Collected first, because ForgetPending erases from the map this loop walks.
    std::vector<std::string> Expired;
    for (const auto& [Id, SentAt] : PendingSentAt)
        if (At - SentAt > PendingSeconds)
            Expired.push_back(Id);
    for (const std::string& Id : Expired)
    {
        const std::string Key = PendingRecipients[Id];
        const auto Conversation = Conversations.find(Key);
        if (Conversation != Conversations.end())
            for (FZvkPmLine& Line : Conversation->second.Lines)
                if (Line.Id == Id && Line.Status == Sending)
                    Line.Status = NoResponse;
        Broadcast(OnChanged, Key);
        ForgetPending(Id);
    }
    if (IsAvailable() && !bSyncConfirmed && At >= SyncDeadline)
        SendBlockSync(At);
    RebuildRoster();
}
