/*
 * Serves newline-separated JSON over TCP, one Step at a time: accept new peers, let Pump read each
 * one, pass whole lines to HandleLine, then write the queued replies. A peer says hello, may have
 * to prove an Ed25519 key, and is then welcomed; other requests are ignored until that point.
 * Submitted times land in boards kept sorted by time and keyed by BoardText, from which the
 * listings are cut. Peers, seats and boards have no lock, so they belong to the thread that calls
 * Step; only the counters and the stop flag are atomic.
 */
#include "ZvkStandInServer.h"

#include "Platform/Net/ZvkTcpSocket.h"

#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace
{
using FJson = nlohmann::ordered_json;
using FClock = std::chrono::steady_clock;

// Client lines are at most this long with their newline (upload pieces).
constexpr size_t MostClientLine = 12289;
constexpr int MostPageRows = 100;

// Measured on the steady clock, so setting the system time does not shift the lifetime or idle
// limits.
double SecondsSince(FClock::time_point Start) { return std::chrono::duration<double>(FClock::now() - Start).count(); }

// Two lower-case digits per byte, high half first: 0xA7 gives "a7".
std::string HexOf(const unsigned char* Bytes, size_t Size)
{
    static constexpr char Digits[] = "0123456789abcdef";
    std::string Text;
    for (size_t Index = 0; Index < Size; ++Index)
    {
        Text += Digits[Bytes[Index] >> 4];
        Text += Digits[Bytes[Index] & 15];
    }
    return Text;
}

// Takes lower-case digits only: "a7" gives 10 * 16 + 7 = 167, while "A7" and "a" fail. Empty text
// succeeds with no bytes, so callers check the size they need. After a failure OutBytes may hold
// the bytes read so far.
bool BytesOfHex(const std::string& Text, std::vector<unsigned char>& OutBytes)
{
    OutBytes.clear();
    if (Text.size() % 2 != 0)
        return false;
    for (size_t Index = 0; Index < Text.size(); Index += 2)
    {
        unsigned Value = 0;
        for (size_t Digit = 0; Digit < 2; ++Digit)
        {
            const char Letter = Text[Index + Digit];
            const int Nibble = Letter >= '0' && Letter <= '9' ? Letter - '0' : Letter >= 'a' && Letter <= 'f' ? Letter - 'a' + 10 : -1;
            if (Nibble < 0)
                return false;
            Value = Value * 16 + static_cast<unsigned>(Nibble);
        }
        OutBytes.push_back(static_cast<unsigned char>(Value));
    }
    return true;
}

// Ed25519 does its own hashing, so no digest is named and the whole message goes through the
// one-shot call. Any failing step counts as an invalid signature, and both free functions accept
// null, so one exit serves all cases.
bool VerifyEd25519(const std::vector<unsigned char>& PublicKey, const std::string& Message, const std::vector<unsigned char>& Signature)
{
    EVP_PKEY* Key = EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, PublicKey.data(), PublicKey.size());
    EVP_MD_CTX* Context = EVP_MD_CTX_new();
    const bool bValid = Key != nullptr && Context != nullptr && EVP_DigestVerifyInit(Context, nullptr, nullptr, nullptr, Key) == 1 &&
                        EVP_DigestVerify(Context, Signature.data(), Signature.size(),
                                         reinterpret_cast<const unsigned char*>(Message.data()), Message.size()) == 1;
    EVP_MD_CTX_free(Context);
    EVP_PKEY_free(Key);
    return bValid;
}

// Gives an empty string when the key is missing, its value is not a string, or Message is not an
// object, since find then returns end().
std::string StringOf(const FJson& Message, const char* Key)
{
    const auto Found = Message.find(Key);
    return Found != Message.end() && Found->is_string() ? Found->get<std::string>() : std::string();
}

std::string LowerAscii(std::string Text)
{
    for (char& Letter : Text)
        if (Letter >= 'A' && Letter <= 'Z')
            Letter = static_cast<char>(Letter - 'A' + 'a');
    return Text;
}

// Builds the key that submissions, listings and save points share, so a change here must suit them
// all. Course "HV_First_Steps", mode "LEGACY", hashes 7 and 9 and no loadout give
// "hv_first_steps|legacy|7|9|". A hash that is missing, negative or not a whole number becomes
// "?".
std::string BoardText(const FJson& Message)
{
    const auto Number = [&](const char* Key) {
        const auto Found = Message.find(Key);
        return Found != Message.end() && Found->is_number_unsigned() ? std::to_string(Found->get<uint64_t>()) : std::string("?");
    };
    return LowerAscii(StringOf(Message, "course") + "|" + StringOf(Message, "mode") + "|" + Number("map_hash") + "|" +
                      Number("rules_hash") + "|" + StringOf(Message, "loadout"));
}

std::string UtcNowText()
{
    const std::time_t Now = std::time(nullptr);
    std::tm Parts{};
    gmtime_r(&Now, &Parts);
    // The text takes 24 characters and the closing zero. The milliseconds are fixed at 000, as
    // std::time is read in whole seconds.
    char Text[32];
    std::strftime(Text, sizeof(Text), "%Y-%m-%dT%H:%M:%S.000Z", &Parts);
    return Text;
}

// Copies the values as the client wrote them, not in the lower case of the board key. Absent
// fields stay absent, and the loadout is left to the callers.
void CopyBoardFields(const FJson& From, FJson& To)
{
    for (const char* Key : {"course", "mode", "map_hash", "rules_hash"})
        if (From.contains(Key))
            To[Key] = From[Key];
}
}

// One connection with its buffers and its place in the handshake. Seats, uploads and admin rights
// are keyed by the address of this object, so it lives behind a unique_ptr and stays put when
// Peers grows.
struct FZvkStandInServer::FPeer
{
    std::unique_ptr<hv::TcpStream> Stream;
    std::string Received;
    // Bytes the socket has not taken yet: Send appends at the end, Pump removes from the front.
    std::string Outgoing;
    std::string PlayerName = "Runner";
    // Set as soon as the hello offers a usable key, before any proof; only bIdentified tells
    // whether the peer proved it.
    std::vector<unsigned char> PublicKey;
    std::string Nonce;
    bool bHello = false;
    bool bWelcomed = false;
    bool bIdentified = false;
    bool bClosing = false;
};

FZvkStandInServer::FZvkStandInServer(FZvkStandInOptions InOptions) : Options(std::move(InOptions))
{
    // At least one row per page, so that next_offset always moves forward for a client that
    // follows it.
    Options.PageRows = std::clamp(Options.PageRows, 1, MostPageRows);
}

// Defined here because the header only declares FPeer and the listener, and unique_ptr needs the
// full types to delete them.
FZvkStandInServer::~FZvkStandInServer() = default;

bool FZvkStandInServer::Listen(std::string& OutError)
{
    Listener = std::make_unique<hv::TcpLoopbackListener>();
    return Listener->Listen(Options.Port, OutError);
}

// Asks the listener, since the port in the options may be 0 for a free one. Gives 0 before Listen.
int FZvkStandInServer::Port() const { return Listener ? Listener->Port() : 0; }

void FZvkStandInServer::Run()
{
    while (Step(20))
    {
    }
}

bool FZvkStandInServer::Step(int WaitMs)
{
    if (!Listener)
        return false;
    const FClock::time_point Now = FClock::now();
    // The lifetime counts from the first Step, not from construction or Listen.
    if (!bStarted)
    {
        bStarted = true;
        StartedAt = LastActivityAt = Now;
    }
    if (bStopWanted || SecondsSince(StartedAt) >= Options.LifetimeSeconds || SecondsSince(LastActivityAt) >= Options.IdleSeconds)
        return false;
    // The listener must stay first, because Readable[0] below is taken as its answer.
    std::vector<int> Handles{Listener->NativeHandle()};
    for (const auto& Peer : Peers)
        Handles.push_back(Peer->Stream->NativeHandle());
    std::vector<bool> Readable;
    if (hv::WaitReadable(Handles, WaitMs, Readable) && Readable[0])
        Accept();
    // Every peer is pumped, readable or not, since text may be waiting to be written. A reply
    // queued for a peer that already had its turn goes out in the next Step.
    for (auto& Peer : Peers)
        if (!Pump(*Peer))
            Peer->bClosing = true;
    for (const auto& Peer : Peers)
        if (Peer->bClosing)
        {
            // Everything keyed by the peer's address is removed while the peer still exists; a
            // later peer could get the same address and inherit it. LeaveSeat walks Peers, so the
            // objects themselves are erased only after this loop.
            ++ConnectionsClosed;
            LeaveSeat(*Peer);
            LeaveShows(*Peer);
            GhostUploads.erase(Peer.get());
            DemoUploads.erase(Peer.get());
            AdminPeers.erase(Peer.get());
        }
    std::erase_if(Peers, [](const std::unique_ptr<FPeer>& Peer) { return Peer->bClosing; });
    // A connected peer keeps the idle time from running even when it sends nothing; the lifetime
    // still ends the server.
    if (!Peers.empty())
        LastActivityAt = FClock::now();
    return true;
}

// Seats go without a roster, as nobody is left to read it, while boards, save points and
// SeatedRacers stay. Must not be called from AnswerLine: Pump would go on using a peer that this
// frees.
void FZvkStandInServer::DropConnections()
{
    GhostUploads.clear();
    DemoUploads.clear();
    Shows.clear();
    AdminPeers.clear();
    Peers.clear();
    Seats.clear();
}

void FZvkStandInServer::Accept()
{
    while (auto Stream = Listener->Accept())
    {
        auto Peer = std::make_unique<FPeer>();
        Peer->Stream = std::move(Stream);
        Peers.push_back(std::move(Peer));
        ++ConnectionsAccepted;
    }
}

bool FZvkStandInServer::Pump(FPeer& Peer)
{
    unsigned char Buffer[8192];
    // At most 64 * 8192 = 524288 bytes per peer and round, so that a busy sender cannot keep the
    // others waiting; the rest is read in the next Step.
    for (int Read = 0; Read < 64; ++Read)
    {
        size_t Got = 0;
        const hv::TcpIoResult Result = Peer.Stream->Receive(Buffer, sizeof(Buffer), Got);
        if (Result == hv::TcpIoResult::Closed || Result == hv::TcpIoResult::Failed)
            return false;
        if (Got == 0)
            break;
        Peer.Received.append(reinterpret_cast<const char*>(Buffer), Got);
    }
    // Handles the whole lines and erases them in one go afterwards. With "a\nb\nc" received, "a"
    // and "b" are handled, Start ends at 4 and "c" waits for its newline.
    size_t Start = 0;
    for (size_t Newline = Peer.Received.find('\n'); Newline != std::string::npos; Newline = Peer.Received.find('\n', Start))
    {
        ++LinesReceived;
        HandleLine(Peer, Peer.Received.substr(Start, Newline - Start));
        Start = Newline + 1;
    }
    Peer.Received.erase(0, Start);
    // A client never sends a line this long: it is not one of ours.
    if (Peer.Received.size() > MostClientLine)
        return false;
    if (!Peer.Outgoing.empty())
    {
        size_t Sent = 0;
        const hv::TcpIoResult Result =
            Peer.Stream->Send(reinterpret_cast<const uint8_t*>(Peer.Outgoing.data()), Peer.Outgoing.size(), Sent);
        if (Result == hv::TcpIoResult::Failed)
            return false;
        // The socket may take only part of the text; the remainder stays in front, so later lines
        // keep their order.
        Peer.Outgoing.erase(0, Sent);
    }
    return true;
}

// Json must hold no raw line break, since the newline added here ends the message; dump() without
// indentation meets this. When silent, nothing is queued or counted.
void FZvkStandInServer::Send(FPeer& Peer, const std::string& Json)
{
    if (Options.bSilent)
        return;
    Peer.Outgoing += Json;
    Peer.Outgoing += '\n';
    ++LinesSent;
}

// Ends the handshake, either straight after the hello or after the proof, whether that held or
// not. The optional lists are parsed from their text so that they nest as JSON values instead of
// quoted strings.
void FZvkStandInServer::SendWelcome(FPeer& Peer, bool bIdentified)
{
    FJson Welcome = {{"type", "welcome"}, {"protocol", 1}, {"course", Options.Course}, {"mode", Options.Mode}};
    Welcome["features"] = Options.Features;
    if (std::find(Options.Features.begin(), Options.Features.end(), "maps") != Options.Features.end())
        Welcome["maps"] = FJson::parse(CourseListJson());
    if (std::find(Options.Features.begin(), Options.Features.end(), "packages") != Options.Features.end())
        Welcome["packages"] = FJson::parse(PackageListJson());
    if (std::find(Options.Features.begin(), Options.Features.end(), "ghosts") != Options.Features.end())
        Welcome["ghosts"] = FJson::parse(GhostListJson(Options.Course));
    // Only a peer that offered a usable key is told how its identity check ended.
    if (!Peer.PublicKey.empty())
    {
        Welcome["identified"] = bIdentified;
        Welcome["identity"] = {{"identified", bIdentified}, {"key", HexOf(Peer.PublicKey.data(), Peer.PublicKey.size())}};
    }
    // Ids stay unique when several peers are welcomed after they all connected.
    Welcome["id"] = "p" + std::to_string(NextSid);
    Peer.bWelcomed = true;
    Peer.bIdentified = bIdentified;
    Send(Peer, Welcome.dump());
    // Must follow the welcome, so that the client knows its own id before the first roster
    // arrives. With the roster feature the seat takes the number just used in the id: "p3" has
    // session number 3.
    TakeSeat(Peer, Welcome["id"].get<std::string>(), Peer.PlayerName);
    SendShowList(Peer);
}

void FZvkStandInServer::HandleLine(FPeer& Peer, const std::string& Line)
{
    // Runs before parsing, so it sees malformed lines too. Its reply comes ahead of the server's
    // own answer and does not replace it.
    if (AnswerLine)
        if (const std::string Reply = AnswerLine(Line); !Reply.empty())
            Send(Peer, Reply);
    // With exceptions turned off, bad JSON gives a discarded value, which is not an object, and
    // the line is dropped without an answer.
    const FJson Message = FJson::parse(Line, nullptr, false);
    if (!Message.is_object())
        return;
    const std::string Type = StringOf(Message, "type");
    if (Type == "hello" && !Peer.bHello)
    {
        Peer.bHello = true;
        Peer.PlayerName = StringOf(Message, "name");
        const bool bOffersIdentity = std::find(Options.Features.begin(), Options.Features.end(), "identity") != Options.Features.end();
        std::vector<unsigned char> Key;
        // The key must be 64 lower-case hex digits, that is 32 bytes. Anything else skips the
        // challenge and leads to a welcome without identity.
        if (bOffersIdentity && BytesOfHex(StringOf(Message, "key"), Key) && Key.size() == 32)
        {
            Peer.PublicKey = Key;
            unsigned char NonceBytes[32];
            RAND_bytes(NonceBytes, sizeof(NonceBytes));
            Peer.Nonce = HexOf(NonceBytes, sizeof(NonceBytes));
            Send(Peer, FJson{{"type", "identity_challenge"},
                             {"server", Options.ServerId},
                             {"nonce", Peer.Nonce},
                             {"context", "halvorinth-identity-v1"}}
                           .dump());
            // No welcome yet: the peer stays locked out of the other requests until it sends its
            // identity_proof.
            return;
        }
        SendWelcome(Peer, false);
        return;
    }
    // Allows one try per connection, because SendWelcome sets bWelcomed for a failed proof as
    // well.
    if (Type == "identity_proof" && Peer.bHello && !Peer.bWelcomed && !Peer.Nonce.empty())
    {
        // The proof must name the address this server listens on.
        const std::string Address = "127.0.0.1:" + std::to_string(Port());
        // Must match the text the client signed byte for byte, the last newline included. Server
        // id, nonce and key come from what this server holds, not from the proof message.
        std::string Text = "halvorinth-identity-v1\nserver=" + Options.ServerId + "\naddr=" + Address + "\nnonce=" + Peer.Nonce +
                           "\nkey=" + HexOf(Peer.PublicKey.data(), Peer.PublicKey.size()) + "\n";
        std::vector<unsigned char> Signature;
        const bool bValid = StringOf(Message, "address") == Address && BytesOfHex(StringOf(Message, "signature"), Signature) &&
                            Signature.size() == 64 && VerifyEd25519(Peer.PublicKey, Text, Signature);
        ++(bValid ? ProofsVerified : ProofsRefused);
        SendWelcome(Peer, bValid);
        return;
    }
    if (!Peer.bWelcomed)
        return;
    // The handlers get the raw line and parse it again, and may rely on it being a JSON object.
    // Demo and present lines from a peer without a proven identity fall through to
    // HandleRacerLine, which does nothing with them.
    if (Type == "ping")
        Send(Peer, R"({"type":"pong"})");
    else if (Type == "submit_time" || Type == "segmented_submit")
        StoreSubmission(Peer, Line, Type == "segmented_submit");
    else if (Type == "records")
        SendRecordsPage(Peer, Line);
    else if (Type == "segmented_records")
        SendSegmentedRecords(Peer, Line);
    else if (Type == "map_get")
        SendCourse(Peer, Line);
    else if (Type == "pkg_get")
        SendPackageFiles(Peer, Line);
    else if (Type == "callvote" || Type == "vote_map" || Type == "vote")
        HandleVoteLine(Peer, Type, Line);
    else if (Type == "admin")
        HandleAdminLine(Peer, Line);
    else if (Type.starts_with("demo_") && Peer.bIdentified)
        HandleDemoLine(Peer, Type, Line);
    else if (Type.starts_with("present_") && Peer.bIdentified)
        HandlePresentLine(Peer, Type, Line);
    else if (Type.starts_with("ghost_"))
        HandleGhostLine(Peer, Type, Line);
    else if (Type == "personal_put")
        SendPersonalState(Peer, Line);
    else
        HandleRacerLine(Peer, Type, Line);
}

// The key is the one offered in the hello, proven or not.
std::pair<std::string, std::vector<uint8_t>> FZvkStandInServer::HelloOf(const FPeer& Peer) const
{
    return {Peer.PlayerName, std::vector<uint8_t>(Peer.PublicKey.begin(), Peer.PublicKey.end())};
}

// Visit must not add or remove peers, as that would break the loop over Peers.
void FZvkStandInServer::ForEachWelcomedPeer(const std::function<void(FPeer&)>& Visit)
{
    for (auto& Peer : Peers)
        if (Peer->bWelcomed)
            Visit(*Peer);
}

void FZvkStandInServer::SendPersonalState(FPeer& Peer, const std::string& Line)
{
    const FJson Message = FJson::parse(Line, nullptr, false);
    const auto Board = Message.find("board");
    if (Board == Message.end() || !Board->is_object())
        return;
    // One save point per player and board; a change based on an older
    // revision than the kept one is a conflict and changes nothing.
    const std::string Owner = Peer.bIdentified ? HexOf(Peer.PublicKey.data(), Peer.PublicKey.size()) : Peer.PlayerName;
    // The first request for a board creates its save point with revision 0 and the point null.
    FSavePoint& Kept = SavePoints[Owner + "|" + BoardText(*Board)];
    bool bConflict = false;
    const auto Revision = Message.find("revision");
    const auto Point = Message.find("point");
    // Without both a revision and a point the request only reads. A point of null does count as a
    // change: it is stored and raises the revision.
    if (Revision != Message.end() && Revision->is_number() && Point != Message.end())
    {
        // With revision 0 kept, a put based on 0 is stored and answered with revision 1. A second
        // put based on 0 is then a conflict, and its answer carries the kept point and revision 1.
        // Comparing as doubles lets 1.0 match 1.
        bConflict = Revision->get<double>() != static_cast<double>(Kept.Revision);
        if (!bConflict)
        {
            Kept.PointJson = Point->dump();
            ++Kept.Revision;
        }
    }
    Send(Peer, FJson{{"type", "personal_state"},
                     {"request_id", StringOf(Message, "request_id")},
                     {"board", *Board},
                     {"point", FJson::parse(Kept.PointJson)},
                     {"revision", Kept.Revision},
                     {"splits", FJson::array()},
                     {"conflict", bConflict}}
                   .dump());
}

void FZvkStandInServer::StoreSubmission(FPeer& Peer, const std::string& Line, bool bSegmented)
{
    const FJson Message = FJson::parse(Line, nullptr, false);
    const auto Seconds = Message.find("seconds");
    // Rows are ordered by this value, so a submission without a finite number is dropped without
    // an answer.
    if (Seconds == Message.end() || !Seconds->is_number() || !std::isfinite(Seconds->get<double>()))
        return;
    FRow Row;
    Row.Id = "r" + std::to_string(NextRowId++);
    Row.Player = Peer.PlayerName;
    Row.Identity = Peer.bIdentified ? HexOf(Peer.PublicKey.data(), Peer.PublicKey.size()) : std::string();
    Row.Seconds = Seconds->get<double>();
    Row.RecordedAt = UtcNowText();
    Row.Loadout = StringOf(Message, "loadout");
    auto& Rows = (bSegmented ? SegmentedBoards : Boards)[BoardText(Message)];
    Rows.push_back(Row);
    // Stable, so equal times keep the order they came in: with r1 at 12.5 and r2 at 13.0, a new r3
    // at 12.5 lands between them.
    std::stable_sort(Rows.begin(), Rows.end(), [](const FRow& A, const FRow& B) { return A.Seconds < B.Seconds; });
    ++SnapshotCounter;
    if (bSegmented)
        return;
    // Tells every welcomed peer, the sender included, which board changed; the new rows have to be
    // asked for. Segmented submissions returned above and send no such notice.
    FJson Changed = {{"type", "records_changed"}};
    CopyBoardFields(Message, Changed);
    for (auto& Other : Peers)
        if (Other->bWelcomed)
            Send(*Other, Changed.dump());
}

// Keeps the caller's row as given, id and date included, and sends no records_changed to connected
// peers.
void FZvkStandInServer::AddRecord(const std::string& Course, const std::string& Mode, uint32_t MapHash, uint32_t RulesHash,
                                  const FRow& Row)
{
    // Goes through BoardText like a client's message, so the row lands on the board that a request
    // with the same fields finds.
    const FJson Board = {{"course", Course}, {"mode", Mode}, {"map_hash", MapHash}, {"rules_hash", RulesHash}, {"loadout", Row.Loadout}};
    auto& Rows = Boards[BoardText(Board)];
    Rows.push_back(Row);
    std::stable_sort(Rows.begin(), Rows.end(), [](const FRow& A, const FRow& B) { return A.Seconds < B.Seconds; });
    ++SnapshotCounter;
}

void FZvkStandInServer::SendRecordsPage(FPeer& Peer, const std::string& Line)
{
    const FJson Request = FJson::parse(Line, nullptr, false);
    const auto OffsetField = Request.find("offset");
    // An offset that is missing, negative or fractional starts at the first row.
    const int64_t Offset = OffsetField != Request.end() && OffsetField->is_number_unsigned() ? OffsetField->get<int64_t>() : 0;
    const auto Found = Boards.find(BoardText(Request));
    // A named const vector lets the choice below bind a reference instead of copying the board.
    // Looking up with find keeps a request from creating an empty board.
    const std::vector<FRow> None;
    const std::vector<FRow>& Rows = Found != Boards.end() ? Found->second : None;
    // With 250 rows and 100 per page, offset 100 gives rows 100 to 199 and next_offset 200; offset
    // 200 gives the last 50 and null. An offset of 300 is cut to 250 and gives an empty page. Rows
    // past the first 5000 are not listed.
    const int64_t Total = std::min<int64_t>(static_cast<int64_t>(Rows.size()), 5000);
    const int64_t First = std::min(Offset, Total);
    const int64_t End = std::min<int64_t>(First + Options.PageRows, Total);
    FJson Page = {{"type", "records"}};
    CopyBoardFields(Request, Page);
    Page["request_id"] = StringOf(Request, "request_id");
    const std::string Snapshot = StringOf(Request, "snapshot");
    // A first request gets a name made from the counter, which grows with each stored row; a name
    // the client sends is given back unchanged.
    Page["snapshot"] = Snapshot.empty() ? "s" + std::to_string(SnapshotCounter) : Snapshot;
    Page["offset"] = First;
    Page["total"] = Total;
    Page["next_offset"] = End < Total ? FJson(End) : FJson(nullptr);
    FJson List = FJson::array();
    for (int64_t Index = First; Index < End; ++Index)
    {
        const FRow& Row = Rows[static_cast<size_t>(Index)];
        FJson Entry = {{"id", Row.Id}, {"player", Row.Player}, {"recorded_at", Row.RecordedAt}, {"seconds", Row.Seconds}};
        CopyBoardFields(Request, Entry);
        // Loadout and key are left out when empty, unlike the segmented listing, which writes a
        // null loadout.
        if (!Row.Loadout.empty())
            Entry["loadout"] = Row.Loadout;
        if (!Row.Identity.empty())
            Entry["key"] = Row.Identity;
        List.push_back(std::move(Entry));
    }
    Page["records"] = std::move(List);
    Send(Peer, Page.dump());
}

// Answers with a single reply of at most 256 rows, fastest first and without paging. An unknown
// board gives an empty list, so the client still gets its request_id back.
void FZvkStandInServer::SendSegmentedRecords(FPeer& Peer, const std::string& Line)
{
    const FJson Request = FJson::parse(Line, nullptr, false);
    const auto Found = SegmentedBoards.find(BoardText(Request));
    FJson Rows = FJson::array();
    if (Found != SegmentedBoards.end())
        for (size_t Index = 0; Index < Found->second.size() && Index < 256; ++Index)
        {
            const FRow& Row = Found->second[Index];
            FJson Entry = {{"id", Row.Id}, {"player", Row.Player}, {"recorded_at", Row.RecordedAt}, {"seconds", Row.Seconds}};
            CopyBoardFields(Request, Entry);
            Entry["loadout"] = Row.Loadout.empty() ? FJson(nullptr) : FJson(Row.Loadout);
            Rows.push_back(std::move(Entry));
        }
    Send(Peer, FJson{{"type", "segmented_records"}, {"request_id", StringOf(Request, "request_id")}, {"rows", Rows}}.dump());
}
