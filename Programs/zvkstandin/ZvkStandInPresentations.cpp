// The stand-in's shows: present_put answered with present_ready, the
// chunks kept in order, present_done starts the show for everyone; a
// viewer gets present_meta, the whole demo and present_bytes_done, then the
// presenter's controls.
#include "ZvkStandInServer.h"

#include "ZvkStandInCodec.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace
{
using FJson = nlohmann::ordered_json;
// Shows still being uploaded count too.
constexpr size_t MostShows = 4;
// The 32-byte header and at least one byte of metadata, the least DemoDuration can accept.
constexpr size_t LeastDemoBytes = 33;
constexpr size_t MostDemoBytes = 8'388'608;
constexpr size_t PieceBytes = 8192;
constexpr size_t DemoHeaderBytes = 32;

// Uppercase hex is refused, so one id has just one spelling.
bool IsDemoId(const std::string& Text)
{
    return Text.size() == 32 && std::all_of(Text.begin(), Text.end(), [](char Letter) {
               return (Letter >= '0' && Letter <= '9') || (Letter >= 'a' && Letter <= 'f');
           });
}

// The bytes e8 03 00 00 read as 1000. The caller makes sure four bytes exist at Offset. Each byte
// is widened before its shift, so the top one cannot run into an int's sign bit.
uint32_t LittleEndianAt(const std::vector<uint8_t>& Bytes, size_t Offset)
{
    return static_cast<uint32_t>(Bytes[Offset]) | static_cast<uint32_t>(Bytes[Offset + 1]) << 8 |
           static_cast<uint32_t>(Bytes[Offset + 2]) << 16 | static_cast<uint32_t>(Bytes[Offset + 3]) << 24;
}

// The demo's playing time from its header's frame count and its
// metadata's tick length; -1 when the archive does not say.
double DemoDuration(const std::vector<uint8_t>& Bytes)
{
    // The length test comes first, since the marker and both header fields are read without
    // further checks.
    if (Bytes.size() < DemoHeaderBytes || std::string(Bytes.begin(), Bytes.begin() + 7) != "HVDEMO1")
        return -1.0;
    const size_t MetaLength = LittleEndianAt(Bytes, 12);
    const uint32_t Frames = LittleEndianAt(Bytes, 16);
    // A duration needs two frames; this also keeps Frames - 1 below from wrapping when the count
    // is 0.
    if (MetaLength == 0 || DemoHeaderBytes + MetaLength > Bytes.size() || Frames < 2)
        return -1.0;
    const FJson Meta = FJson::parse(Bytes.begin() + DemoHeaderBytes, Bytes.begin() + static_cast<std::ptrdiff_t>(DemoHeaderBytes + MetaLength),
                                    nullptr, false);
    if (!Meta.is_object() || !Meta.contains("tickMs") || !Meta["tickMs"].is_number())
        return -1.0;
    // Counts the steps between frames: 1001 frames with a tickMs of 10 last 1000 * 10 * 0.001 = 10
    // seconds.
    return (Frames - 1) * Meta["tickMs"].get<double>() * 0.001;
}

FJson ShowJson(const char* Type, const std::string& Id, const std::string& Host, const std::string& Name, const std::string& BoardJson,
               double Seconds, double Duration)
{
    // The board text is parsed with exceptions on, so it must be valid JSON; present_put ensures
    // that by storing the dump of a parsed object.
    FJson Show = {{"type", Type}, {"id", Id}, {"host", Host}, {"name", Name}, {"board", FJson::parse(BoardJson)}, {"seconds", Seconds},
                  {"duration", Duration}};
    // An empty type is for entries of present_list, which carry none of their own.
    if (*Type == '\0')
        Show.erase("type");
    return Show;
}

// A show starts paused at time 0, and a viewer who joins before the first present_ctl gets this
// state.
FJson InitialControl() { return {{"t", 0.0}, {"rate", 1.0}, {"cur", 1.0}, {"seq", 0}, {"seeks", 0}, {"cam", 1}, {"paused", true}}; }
}

void FZvkStandInServer::SendShowList(FPeer& Peer)
{
    // Without the "presenting" feature the peer gets no list at all, not an empty one.
    if (std::find(Options.Features.begin(), Options.Features.end(), "presenting") == Options.Features.end())
        return;
    FJson Listed = FJson::array();
    for (const FShow& Show : Shows)
        if (Show.bStarted)
            Listed.push_back(ShowJson("", Show.Id, Show.Host, Show.Name, Show.BoardJson, Show.Seconds, Show.Duration));
    Send(Peer, FJson{{"type", "present_list"}, {"shows", Listed}}.dump());
}

// A show is created by present_put, filled by present_chunk and opened by present_done. After that
// its presenter sends present_ctl, and other peers watch, report ready and leave. Lines that do
// not fit the show's state are mostly ignored.
void FZvkStandInServer::HandlePresentLine(FPeer& Peer, const std::string& Type, const std::string& Line)
{
    const FJson Message = FJson::parse(Line, nullptr, false);
    if (!Message.is_object() || !Message.contains("id") || !Message["id"].is_string())
        return;
    // A copy of its own, because EndShow(Id) below erases the show while the id is still needed
    // for the announcement.
    const std::string Id = Message["id"].get<std::string>();
    const auto Refuse = [&](const char* Text) { Send(Peer, FJson{{"type", "present_error"}, {"id", Id}, {"message", Text}}.dump()); };
    const auto Found = std::find_if(Shows.begin(), Shows.end(), [&](const FShow& Show) { return Show.Id == Id; });
    if (Type == "present_put")
    {
        const auto Size = Message.find("size");
        const auto Board = Message.find("board");
        const bool bPresenting = std::any_of(Shows.begin(), Shows.end(), [&](const FShow& Show) { return Show.Presenter == &Peer; });
        // An id in use is refused even to its own presenter, and a peer can present just one show
        // at a time.
        if (!IsDemoId(Id) || Found != Shows.end() || bPresenting || Size == Message.end() || !Size->is_number_unsigned() ||
            Size->get<size_t>() < LeastDemoBytes || Size->get<size_t>() > MostDemoBytes || Board == Message.end() || !Board->is_object())
        {
            Refuse("This presentation cannot be started.");
            return;
        }
        if (Shows.size() >= MostShows)
        {
            Refuse("The server is showing as many presentations as it can.");
            return;
        }
        FShow Show;
        Show.Presenter = &Peer;
        Show.Id = Id;
        const auto [Name, PublicKey] = HelloOf(Peer);
        // The host is the first 32 hex digits of the public key's digest, so the same key gives
        // the same host whatever name the peer uses.
        Show.Host = ZvkStandInSha256Hex(PublicKey).substr(0, 32);
        Show.Name = Name.empty() ? "Runner" : Name;
        FJson BoardJson = *Board;
        // The category is taken out before storing, so no message about this show carries it.
        BoardJson.erase("category");
        Show.BoardJson = BoardJson.dump();
        Show.Seconds = Message.value("seconds", 0.0);
        Show.Size = Size->get<size_t>();
        Show.Sha256 = Message.value("sha256", "");
        Shows.push_back(std::move(Show));
        Send(Peer, FJson{{"type", "present_ready"}, {"id", Id}, {"offset", 0}}.dump());
        return;
    }
    if (Found == Shows.end())
        return;
    FShow& Show = *Found;
    // The presenter's lines all end in this branch, so it can never become a viewer of its own
    // show.
    if (Show.Presenter == &Peer)
    {
        std::vector<uint8_t> Piece;
        const auto Offset = Message.find("offset");
        if (Type == "present_chunk" && !Show.bStarted)
        {
            // Stricter than a demo or ghost upload: one piece that is out of place, undecodable or
            // too long ends the whole show.
            if (Offset == Message.end() || !Offset->is_number_unsigned() || Offset->get<size_t>() != Show.Bytes.size() ||
                !ZvkStandInBytesOfBase64(Message.value("data", ""), Piece) || Show.Bytes.size() + Piece.size() > Show.Size)
            {
                Refuse("Invalid demo transfer.");
                EndShow(Id);
                // EndShow has erased the element Show refers to, so nothing may touch it after
                // this.
                return;
            }
            Show.Bytes.insert(Show.Bytes.end(), Piece.begin(), Piece.end());
        }
        else if (Type == "present_done" && !Show.bStarted)
        {
            // Stays -1 when the header or metadata is unusable, which the check below refuses
            // along with a wrong size or digest.
            Show.Duration = DemoDuration(Show.Bytes);
            if (Show.Bytes.size() != Show.Size || ZvkStandInSha256Hex(Show.Bytes) != Show.Sha256 || Show.Duration <= 0.0)
            {
                Refuse("The presented demo did not arrive whole.");
                EndShow(Id);
                return;
            }
            // From here on the show is listed, can be watched, and has its end announced by
            // EndShow.
            Show.bStarted = true;
            Show.ControlJson = InitialControl().dump();
            const std::string Started = ShowJson("present_started", Id, Show.Host, Show.Name, Show.BoardJson, Show.Seconds, Show.Duration).dump();
            ForEachWelcomedPeer([&](FPeer& Other) { Send(Other, Started); });
            SendAudience(Show);
        }
        else if (Type == "present_ctl" && Show.bStarted)
        {
            // Built anew from the known keys, not merged into the old state: a key this line
            // leaves out is missing from what later viewers get.
            FJson Control = FJson::object();
            for (const char* Key : {"t", "rate", "cur", "seq", "seeks", "cam", "paused"})
                if (Message.contains(Key))
                    Control[Key] = Message[Key];
            Show.ControlJson = Control.dump();
            const std::string Relayed = FJson{{"type", "present_ctl"}, {"id", Id}, {"ctl", Control}, {"age", 0.0}}.dump();
            for (auto& Other : Peers)
                if (Show.Viewers.contains(Other.get()))
                    Send(*Other, Relayed);
        }
        else if (Type == "present_end")
            EndShow(Id);
        return;
    }
    // Watching twice is ignored; it would send the demo again and set the viewer back to not
    // ready.
    if (Type == "present_watch" && Show.bStarted && !Show.Viewers.contains(&Peer))
    {
        // False until present_ready_view, so the presenter sees the viewer counted but not yet
        // ready.
        Show.Viewers[&Peer] = false;
        SendShowTo(Peer, Show);
        SendAudience(Show);
    }
    else if (Type == "present_ready_view" && Show.Viewers.contains(&Peer))
    {
        Show.Viewers[&Peer] = true;
        SendAudience(Show);
    }
    else if (Type == "present_leave" && Show.Viewers.erase(&Peer) > 0)
        SendAudience(Show);
}

void FZvkStandInServer::SendShowTo(FPeer& Viewer, const FShow& Show)
{
    FJson Meta = ShowJson("present_meta", Show.Id, Show.Host, Show.Name, Show.BoardJson, Show.Seconds, Show.Duration);
    Meta["size"] = Show.Size;
    Meta["sha256"] = Show.Sha256;
    // ControlJson is filled when the show starts, and only started shows reach this point, so
    // there is a state to parse.
    Meta["ctl"] = FJson::parse(Show.ControlJson);
    Meta["age"] = 0.0;
    Meta["ready_ack"] = true;
    Send(Viewer, Meta.dump());
    // A demo of 20000 bytes goes out at offsets 0, 8192 and 16384, the last piece holding 3616.
    for (size_t Offset = 0; Offset < Show.Bytes.size(); Offset += PieceBytes)
    {
        const size_t Piece = std::min(PieceBytes, Show.Bytes.size() - Offset);
        Send(Viewer, FJson{{"type", "present_bytes"}, {"id", Show.Id}, {"offset", Offset}, {"data", ZvkStandInBase64(Show.Bytes.data() + Offset, Piece)}}
                         .dump());
    }
    Send(Viewer, FJson{{"type", "present_bytes_done"}, {"id", Show.Id}, {"sha256", Show.Sha256}, {"ctl", FJson::parse(Show.ControlJson)}, {"age", 0.0}}
                     .dump());
}

void FZvkStandInServer::SendAudience(FShow& Show)
{
    const auto Ready = std::count_if(Show.Viewers.begin(), Show.Viewers.end(), [](const auto& Viewer) { return Viewer.second; });
    // The presenter is looked up among the connected peers instead of being used through its
    // stored pointer, so nothing is sent once it is gone from Peers. With three viewers and one
    // ready, it gets count 3 and ready 1.
    for (auto& Peer : Peers)
        if (Peer.get() == Show.Presenter)
            Send(*Peer, FJson{{"type", "present_audience"}, {"id", Show.Id}, {"count", Show.Viewers.size()}, {"ready", Ready}}.dump());
}

void FZvkStandInServer::EndShow(const std::string& Id)
{
    const auto Found = std::find_if(Shows.begin(), Shows.end(), [&](const FShow& Show) { return Show.Id == Id; });
    if (Found == Shows.end())
        return;
    // Read before the erase, which destroys the show.
    const bool bAnnounced = Found->bStarted;
    Shows.erase(Found);
    const std::string Ended = FJson{{"type", "present_ended"}, {"id", Id}}.dump();
    // A show that ends during its upload was never announced, so the other peers hear nothing of
    // it.
    if (bAnnounced)
        ForEachWelcomedPeer([&](FPeer& Peer) { Send(Peer, Ended); });
}

void FZvkStandInServer::LeaveShows(const FPeer& Peer)
{
    // Ids are gathered first because EndShow erases from Shows, which must not happen while the
    // loop walks it.
    std::vector<std::string> Presented;
    for (FShow& Show : Shows)
    {
        if (Show.Presenter == &Peer)
            Presented.push_back(Show.Id);
        else if (Show.Viewers.erase(&Peer) > 0)
            SendAudience(Show);
    }
    for (const std::string& Id : Presented)
        EndShow(Id);
}
