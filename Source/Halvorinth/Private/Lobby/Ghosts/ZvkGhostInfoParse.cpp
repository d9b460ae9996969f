/*
 * Turns one JSON description of a ghost into an FZvkGhostInfo, writes the message line that
 * carries a piece of a replay, and tells a version 7 replay by its header. The parser is the gate
 * for descriptions the server sends: the ghost list, announcements and download answers all pass
 * through it before the client stores or compares them.
 */
#include "Game/Lobby/Ghosts/ZvkLobbyGhostTypes.h"

#include "Game/Lobby/Client/ZvkIdentityKeys.h"
#include "Game/Lobby/Public/ZvkBoardKey.h"
#include "Game/Profile/Public/ZvkBase64.h"
#include "Game/Profile/Public/ZvkContentHashes.h"
#include "Game/Profile/Public/ZvkLobbyNumbers.h"
#include "Game/Profile/Public/ZvkLobbyText.h"
#include "Game/Profile/Public/ZvkNameCodes.h"

#include <algorithm>
#include <cmath>

bool ZvkParseGhostInfo(const hv::FZvkJson& Object, FZvkGhostInfo& OutInfo)
{
    if (!Object.is_object())
        return false;
    // Fields are collected in a local, so a description refused halfway leaves OutInfo as the
    // caller had it.
    FZvkGhostInfo Info;
    const auto Board = Object.find("board");
    if (Board == Object.end() || !Board->is_object() || !ZvkReadBoardKey(*Board, Info.Board) || !ZvkIsValidCourseId(Info.Board.Course))
        return false;
    const auto Record = Object.find("record");
    if (Record == Object.end() || !Record->is_string() || !ZvkIsValidRecordId(Record->get_ref<const std::string&>()))
        return false;
    Info.Record = Record->get<std::string>();
    const auto Holder = Object.find("holder");
    if (Holder == Object.end() || !Holder->is_string() || ZvkCodePointCount(Holder->get_ref<const std::string&>()) > 256)
        return false;
    Info.Holder = ZvkPlainName(Holder->get_ref<const std::string&>());
    double Size = 0.0;
    // The size is read as a double, so a fraction such as 20000.5 is refused here rather than cut
    // off by the cast below.
    if (!ZvkLobbyNumber(Object, "seconds", Info.Seconds) || Info.Seconds < 0.1 || Info.Seconds > 86400.0 ||
        !ZvkLobbyNumber(Object, "size", Size) || Size != std::floor(Size) || Size < static_cast<double>(ZvkLeastReplayBytes) ||
        Size > static_cast<double>(ZvkMostGhostReplayBytes))
        return false;
    Info.Size = static_cast<int64_t>(Size);
    const auto Digest = Object.find("sha256");
    if (Digest == Object.end() || !Digest->is_string() || !ZvkIsLowerHex(Digest->get_ref<const std::string&>(), 64))
        return false;
    Info.Sha256 = Digest->get<std::string>();
    const auto Appearance = Object.find("appearance");
    Info.Appearance = FZvkGhostAppearance::FromJson(Appearance != Object.end() && Appearance->is_object() ? &*Appearance : nullptr);
    const auto Fingerprint = Object.find("fingerprint");
    // An unusable fingerprint is left out without refusing the description. After trimming it must
    // be 1 to 32 visible ASCII characters, so "ab cd" is dropped for its inner space.
    if (Fingerprint != Object.end() && Fingerprint->is_string())
    {
        const std::string Trimmed = ZvkTrimSpaces(Fingerprint->get_ref<const std::string&>());
        if (!Trimmed.empty() && Trimmed.size() <= 32 && std::all_of(Trimmed.begin(), Trimmed.end(), [](char C) { return C >= 33 && C <= 126; }))
            Info.Fingerprint = Trimmed;
    }
    OutInfo = std::move(Info);
    return true;
}

std::string ZvkMakeGhostChunkLine(const uint8_t* Bytes, size_t Length)
{
    return R"({"type":"ghost_chunk","data":")" + ZvkEncodeBase64(Bytes, Length) + "\"}\n";
}

bool ZvkIsVersion7Replay(const std::vector<uint8_t>& Bytes)
{
    // Bytes 4 to 7 hold the version as a little-endian 32-bit number. The length check comes
    // first, so a short buffer is never read past its end.
    return Bytes.size() >= 8 && Bytes[4] == 7 && Bytes[5] == 0 && Bytes[6] == 0 && Bytes[7] == 0;
}
