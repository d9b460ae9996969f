// The stand-in's record ghosts: it lists, sends and receives them as a
// relaying game server does, in pieces of at most 8 KiB.
#include "ZvkStandInServer.h"

#include "ZvkStandInCodec.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace
{
using FJson = nlohmann::ordered_json;
constexpr size_t PieceBytes = 8192;
// Limits the size a ghost_put may declare, 8 MiB; the chunks are then held to that declared size.
constexpr size_t MostGhostBytes = 8388608;

// Changes ASCII letters and leaves other bytes as they are, whatever the locale.
std::string Lower(std::string Text)
{
    for (char& Letter : Text)
        if (Letter >= 'A' && Letter <= 'Z')
            Letter = static_cast<char>(Letter - 'A' + 'a');
    return Text;
}

FJson BoardOf(const FZvkStandInServer::FGhost& Ghost)
{
    return {{"course", Ghost.Course}, {"mode", Ghost.Mode}, {"map_hash", Ghost.MapHash}, {"rules_hash", Ghost.RulesHash}, {"loadout", nullptr}};
}

// Two boards match on course and mode without regard to case, and on both hashes exactly; the
// loadout is not compared. Fields are looked up leniently, so a board of the wrong shape simply
// fails to match.
bool SameBoard(const FZvkStandInServer::FGhost& Ghost, const FJson& Board)
{
    const auto Number = [&](const char* Key) {
        const auto Found = Board.find(Key);
        // UINT64_MAX marks a missing or unusable number. Zero would not do, because an uploaded
        // ghost whose board lacks a hash is stored with 0 and would then match.
        return Found != Board.end() && Found->is_number_unsigned() ? Found->get<uint64_t>() : UINT64_MAX;
    };
    const auto Text = [&](const char* Key) {
        const auto Found = Board.find(Key);
        return Found != Board.end() && Found->is_string() ? Lower(Found->get<std::string>()) : std::string();
    };
    return Text("course") == Lower(Ghost.Course) && Text("mode") == Lower(Ghost.Mode) && Number("map_hash") == Ghost.MapHash &&
           Number("rules_hash") == Ghost.RulesHash;
}

// The common description behind the ghost list, ghost_meta and ghost_available; the last two add
// their type to it.
FJson Describe(const FZvkStandInServer::FGhost& Ghost)
{
    FJson Described = {{"board", BoardOf(Ghost)},       {"record", Ghost.Record},
                       {"holder", Ghost.Holder},        {"seconds", Ghost.Seconds},
                       {"sha256", ZvkStandInSha256Hex(Ghost.Bytes)}, {"size", Ghost.Bytes.size()}};
    // The gun is told only together with a character; a ghost without one has no appearance at
    // all.
    if (!Ghost.Character.empty())
        Described["appearance"] = {{"character", Ghost.Character}, {"gun", Ghost.Gun}};
    return Described;
}
}

void FZvkStandInServer::AddGhost(const FGhost& Ghost)
{
    // Keeps one ghost per board, whatever its record or time: the new one replaces the old and
    // goes to the front of the list.
    std::erase_if(Ghosts, [&](const FGhost& Kept) { return SameBoard(Kept, BoardOf(Ghost)); });
    Ghosts.insert(Ghosts.begin(), Ghost);
}

std::string FZvkStandInServer::GhostListJson(const std::string& Course) const
{
    FJson List = FJson::array();
    for (const FGhost& Ghost : Ghosts)
        if (Lower(Ghost.Course) == Lower(Course))
            List.push_back(Describe(Ghost));
    return List.dump();
}

void FZvkStandInServer::AskForGhost(const FGhost& Wanted)
{
    const std::string Request =
        FJson{{"type", "ghost_request"}, {"record", Wanted.Record}, {"board", BoardOf(Wanted)}, {"seconds", Wanted.Seconds}}.dump();
    // Remembered by record because the time of an uploaded ghost is taken from here, not from the
    // ghost_put line.
    AskedGhostSeconds[Wanted.Record] = Wanted.Seconds;
    ForEachWelcomedPeer([&](FPeer& Peer) { Send(Peer, Request); });
}

// ghost_get is answered in full from one line. An upload spans several: ghost_put opens it for the
// peer, ghost_chunk fills it, and ghost_done or ghost_skip closes it.
void FZvkStandInServer::HandleGhostLine(FPeer& Peer, const std::string& Type, const std::string& Line)
{
    const FJson Message = FJson::parse(Line, nullptr, false);
    if (Type == "ghost_get")
    {
        // On a line that is no object, find gives end(), so broken JSON ends in ghost_none as
        // well.
        const auto Board = Message.find("board");
        const auto Found = Board == Message.end() ? Ghosts.end() : std::find_if(Ghosts.begin(), Ghosts.end(), [&](const FGhost& Ghost) {
            return SameBoard(Ghost, *Board);
        });
        if (Found == Ghosts.end())
        {
            // The asked board is echoed so the peer can tell which request failed; it is null when
            // none was sent.
            Send(Peer, FJson{{"type", "ghost_none"}, {"board", Board == Message.end() ? FJson() : *Board}}.dump());
            return;
        }
        FJson Meta = Describe(*Found);
        Meta["type"] = "ghost_meta";
        Send(Peer, Meta.dump());
        // A ghost of 10000 bytes goes out as 8192 bytes at offset 0 and 1808 at 8192. An empty one
        // has no chunks, just ghost_meta and ghost_done.
        for (size_t Offset = 0; Offset < Found->Bytes.size(); Offset += PieceBytes)
        {
            const size_t Length = std::min(PieceBytes, Found->Bytes.size() - Offset);
            Send(Peer, FJson{{"type", "ghost_chunk"},
                             {"record", Found->Record},
                             {"offset", Offset},
                             {"size", Found->Bytes.size()},
                             {"data", ZvkStandInBase64(Found->Bytes.data() + Offset, Length)}}
                           .dump());
        }
        Send(Peer, FJson{{"type", "ghost_done"}, {"record", Found->Record}, {"sha256", ZvkStandInSha256Hex(Found->Bytes)}, {"size", Found->Bytes.size()}}
                       .dump());
        return;
    }
    if (Type == "ghost_put")
    {
        const auto Board = Message.find("board");
        const auto Size = Message.find("size");
        // An unusable ghost_put gets no answer and leaves the peer's earlier upload, if there is
        // one, in place.
        if (Board == Message.end() || !Board->is_object() || Size == Message.end() || !Size->is_number_unsigned() ||
            Size->get<uint64_t>() > MostGhostBytes)
            return;
        FGhostUpload Upload;
        Upload.Ghost.Course = Board->value("course", "");
        Upload.Ghost.Mode = Board->value("mode", "");
        Upload.Ghost.MapHash = Board->value("map_hash", 0u);
        Upload.Ghost.RulesHash = Board->value("rules_hash", 0u);
        Upload.Ghost.Record = Message.value("record", "");
        if (const auto Appearance = Message.find("appearance"); Appearance != Message.end() && Appearance->is_object())
        {
            const auto Character = Appearance->find("character");
            const auto Gun = Appearance->find("gun");
            // The types are checked by hand so that a wrong one falls back to no character or gun
            // 0 instead of throwing.
            Upload.Ghost.Character = Character != Appearance->end() && Character->is_string() ? Character->get<std::string>() : "";
            Upload.Ghost.Gun = Gun != Appearance->end() && Gun->is_number_integer() ? Gun->get<int32_t>() : 0;
        }
        const auto Asked = AskedGhostSeconds.find(Upload.Ghost.Record);
        // A record that was never asked for gets 0 seconds.
        Upload.Ghost.Seconds = Asked != AskedGhostSeconds.end() ? Asked->second : 0.0;
        Upload.Size = Size->get<size_t>();
        Upload.Sha256 = Message.value("sha256", "");
        // Replaces an unfinished upload of the same peer, including the bytes it had received.
        GhostUploads[&Peer] = std::move(Upload);
        return;
    }
    const auto Upload = GhostUploads.find(&Peer);
    if (Upload == GhostUploads.end())
        return;
    std::vector<uint8_t> Piece;
    // Pieces are joined in the order they arrive. One that does not decode, is over 8 KiB or would
    // pass the declared size is left out, and the check at ghost_done then refuses the ghost.
    // Decoding comes first because the size tests read Piece.
    if (Type == "ghost_chunk" && Message.is_object() && ZvkStandInBytesOfBase64(Message.value("data", ""), Piece) && Piece.size() <= PieceBytes &&
        Upload->second.Ghost.Bytes.size() + Piece.size() <= Upload->second.Size)
        Upload->second.Ghost.Bytes.insert(Upload->second.Ghost.Bytes.end(), Piece.begin(), Piece.end());
    else if (Type == "ghost_done" || Type == "ghost_skip")
    {
        // The upload leaves the map before it is judged, so a skipped or refused one leaves
        // nothing behind for this peer.
        FGhostUpload Finished = std::move(Upload->second);
        GhostUploads.erase(Upload);
        if (Type == "ghost_skip")
            return;
        if (Finished.Ghost.Bytes.size() != Finished.Size || ZvkStandInSha256Hex(Finished.Ghost.Bytes) != Finished.Sha256)
        {
            Send(Peer, FJson{{"type", "ghost_error"}, {"op", "upload"}, {"reason", "bad_ghost"}, {"record", Finished.Ghost.Record}}.dump());
            return;
        }
        AddGhost(Finished.Ghost);
        FJson Available = Describe(Finished.Ghost);
        Available["type"] = "ghost_available";
        // Goes to the uploading peer alone, as its receipt.
        Send(Peer, Available.dump());
    }
}
