// The stand-in's course downloads: its course list and map_get answered with
// base64 pieces of at most 8 KiB from the offset asked for.
#include "ZvkStandInServer.h"

#include "ZvkStandInCodec.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace
{
using FJson = nlohmann::ordered_json;
// Counted before encoding. 8192 is not a multiple of 3, so a full piece ends in padding and each
// piece has to be decoded by itself, not joined as text.
constexpr size_t PieceBytes = 8192;
}

void FZvkStandInServer::AddCourse(const FCourseFile& Course)
{
    // One course per id: a course added again replaces the old one and moves to the end of the
    // list.
    std::erase_if(Courses, [&](const FCourseFile& Kept) { return Kept.Id == Course.Id; });
    Courses.push_back(Course);
}

std::string FZvkStandInServer::CourseListJson() const
{
    FJson List = FJson::array();
    for (const FCourseFile& Course : Courses)
        List.push_back({{"id", Course.Id},
                        {"title", Course.Title},
                        {"size", Course.Bytes.size()},
                        {"map_hash", ZvkStandInFnv1a(Course.Bytes)},
                        {"sha256", ZvkStandInSha256Hex(Course.Bytes)}});
    return List.dump();
}

void FZvkStandInServer::SendCourse(FPeer& Peer, const std::string& Line)
{
    // With exceptions off, a broken line parses to a discarded value, which is no object, so the
    // id stays empty.
    const FJson Message = FJson::parse(Line, nullptr, false);
    const std::string Id = Message.is_object() ? Message.value("course", "") : "";
    const auto Found = std::find_if(Courses.begin(), Courses.end(), [&](const FCourseFile& Course) { return Course.Id == Id; });
    if (Found == Courses.end())
    {
        Send(Peer, FJson{{"type", "map_error"}, {"course", Id}, {"code", "unknown"}, {"message", "No such course here"}}.dump());
        return;
    }
    const auto Offset = Message.find("offset");
    // A missing, negative or fractional offset starts from the beginning.
    size_t Start = Offset != Message.end() && Offset->is_number_unsigned() ? Offset->get<size_t>() : 0;
    // An offset past the end starts over, while one equal to the size sends no pieces, just
    // map_done.
    if (Start > Found->Bytes.size())
        Start = 0;
    // A course of 20000 bytes asked for from 10000 goes out as 8192 bytes at 10000 and 1808 at
    // 18192.
    for (size_t At = Start; At < Found->Bytes.size(); At += PieceBytes)
    {
        const size_t Length = std::min(PieceBytes, Found->Bytes.size() - At);
        Send(Peer, FJson{{"type", "map_chunk"},
                         {"course", Id},
                         {"offset", At},
                         {"size", Found->Bytes.size()},
                         {"data", ZvkStandInBase64(Found->Bytes.data() + At, Length)}}
                       .dump());
    }
    // Hash and size cover the whole course even after a resumed transfer, so the receiver checks
    // its joined file.
    Send(Peer, FJson{{"type", "map_done"},
                     {"course", Id},
                     {"sha256", ZvkStandInSha256Hex(Found->Bytes)},
                     {"size", Found->Bytes.size()},
                     {"map_hash", ZvkStandInFnv1a(Found->Bytes)}}
                   .dump());
}
