// The stand-in's private demo archive: demo_put answered with demo_ready,
// the pieces kept in order, demo_done answered with the demo_saved receipt.
#include "ZvkStandInServer.h"

#include "ZvkStandInCodec.h"

#include <nlohmann/json.hpp>

namespace
{
using FJson = nlohmann::ordered_json;
constexpr size_t MostArchiveBytes = 67'108'864;
}

// An upload runs demo_put, demo_chunk, then demo_done or demo_cancel, with its state kept per peer
// in DemoUploads between lines.
void FZvkStandInServer::HandleDemoLine(FPeer& Peer, const std::string& Type, const std::string& Line)
{
    const FJson Message = FJson::parse(Line, nullptr, false);
    if (!Message.is_object())
        return;
    const std::string Id = Message.value("id", "");
    if (Type == "demo_put")
    {
        if (!Options.DemoRefusal.empty())
        {
            Send(Peer, FJson{{"type", "demo_error"}, {"id", Id}, {"reason", Options.DemoRefusal}}.dump());
            return;
        }
        const auto Size = Message.find("size");
        // A missing id or an unusable size gets the same too_big answer as an archive over the
        // limit.
        if (Id.empty() || Size == Message.end() || !Size->is_number_unsigned() || Size->get<size_t>() > MostArchiveBytes)
        {
            Send(Peer, FJson{{"type", "demo_error"}, {"id", Id}, {"reason", "too_big"}}.dump());
            return;
        }
        // A demo already kept needs no upload: the receipt gives the digest and size of the kept
        // bytes, not those the peer claims.
        if (DemoArchive.contains(Id))
        {
            const std::vector<uint8_t>& Kept = DemoArchive[Id];
            Send(Peer, FJson{{"type", "demo_saved"}, {"id", Id}, {"sha256", ZvkStandInSha256Hex(Kept)}, {"size", Kept.size()}, {"duplicate", true}}
                           .dump());
            return;
        }
        // A peer has one upload at a time; a new demo_put drops its unfinished one.
        DemoUploads[&Peer] = FDemoUpload{Id, Size->get<size_t>(), Message.value("sha256", ""), {}};
        Send(Peer, FJson{{"type", "demo_ready"}, {"id", Id}, {"offset", 0}}.dump());
        return;
    }
    const auto Upload = DemoUploads.find(&Peer);
    if (Upload == DemoUploads.end() || Upload->second.Id != Id)
        return;
    FDemoUpload& Receiving = Upload->second;
    std::vector<uint8_t> Piece;
    const auto Offset = Message.find("offset");
    // A piece must start exactly where the received bytes end. After 8192 bytes, offset 8192 is
    // taken, while 0 or 16384 is dropped without an answer, and the gap then shows at demo_done.
    // Decoding has to come before the size test, which reads Piece.
    if (Type == "demo_chunk" && Offset != Message.end() && Offset->is_number_unsigned() && Offset->get<size_t>() == Receiving.Bytes.size() &&
        ZvkStandInBytesOfBase64(Message.value("data", ""), Piece) && Receiving.Bytes.size() + Piece.size() <= Receiving.Size)
        Receiving.Bytes.insert(Receiving.Bytes.end(), Piece.begin(), Piece.end());
    else if (Type == "demo_done" || Type == "demo_cancel")
    {
        // Moved out first, since Receiving refers into the entry erased next.
        FDemoUpload Finished = std::move(Receiving);
        DemoUploads.erase(Upload);
        if (Type == "demo_cancel")
            return;
        const std::string Digest = ZvkStandInSha256Hex(Finished.Bytes);
        // Nothing enters the archive until both the declared size and the digest match.
        if (Finished.Bytes.size() != Finished.Size || Digest != Finished.Sha256)
        {
            Send(Peer, FJson{{"type", "demo_error"}, {"id", Id}, {"reason", "bad_demo"}}.dump());
            return;
        }
        DemoArchive[Id] = Finished.Bytes;
        Send(Peer, FJson{{"type", "demo_saved"}, {"id", Id}, {"sha256", Digest}, {"size", Finished.Size}, {"duplicate", false}}.dump());
    }
}
