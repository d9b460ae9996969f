/*
 * Builds the common start of a presentation message and turns incoming JSON into show and control
 * values. Both parsers check all fields before they write to the caller's object, so a failed
 * parse leaves it as it was. The control parser also compares sequence numbers, which keeps an
 * older control from replacing a newer one.
 */
#include "Game/Lobby/Public/ZvkLobbyPresentation.h"

#include "Game/Demos/Public/ZvkDemoMeta.h"
#include "Game/Lobby/Client/ZvkIdentityKeys.h"
#include "Game/Lobby/Public/ZvkBoardKey.h"
#include "Game/Lobby/Public/ZvkLobbyMessages.h"
#include "Game/Profile/Public/ZvkLobbyNumbers.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <cmath>

namespace
{
constexpr size_t MostShowNameChars = 192;

bool IsDemoIdField(const hv::FZvkJson& Object, const char* Key, std::string& OutId)
{
    const std::string* Text = ZvkJsonString(Object, Key);
    if (Text == nullptr || !ZvkIsDemoId(*Text))
        return false;
    OutId = *Text;
    return true;
}

bool IsWhole(double Value) { return std::floor(Value) == Value; }
}

hv::FZvkJson ZvkMakePresentMessage(const char* Type, const std::string& Id)
{
    hv::FZvkJson Message = hv::FZvkJson::object();
    Message["type"] = Type;
    Message["id"] = Id;
    return Message;
}

std::string ZvkDemoSha256Hex(const std::vector<uint8_t>& Bytes) { return ZvkBytesToHex(ZvkSha256OfBytes(Bytes)); }

bool ZvkParseShow(const hv::FZvkJson& Object, FZvkLobbyShow& OutShow)
{
    FZvkLobbyShow Show;
    const std::string* Name = ZvkJsonString(Object, "name");
    const auto Board = Object.find("board");
    // Name length is counted in code points, not bytes, so accented names get the same room as
    // plain ones. The lower limits refuse a zero time or duration.
    if (!IsDemoIdField(Object, "id", Show.Id) || !IsDemoIdField(Object, "host", Show.Host) || Name == nullptr ||
        ZvkCodePointCount(*Name) > MostShowNameChars || Board == Object.end() || !Board->is_object() || !ZvkReadBoardKey(*Board, Show.Board) ||
        !ZvkLobbyNumberWithin(Object, "seconds", 0.001, 86400.0, Show.Seconds) ||
        !ZvkLobbyNumberWithin(Object, "duration", 0.001, 36000.0, Show.Duration))
        return false;
    Show.Name = *Name;
    OutShow = std::move(Show);
    return true;
}

// True means the message was well formed, not that Target changed. The caller passes the show's
// duration, so a position past its end is refused.
bool ZvkParsePresentControl(const hv::FZvkJson& Message, FZvkPresentControl& Target, double Duration, double Now)
{
    const auto Ctl = Message.find("ctl");
    if (Ctl == Message.end() || !Ctl->is_object())
        return false;
    double T = 0.0, Rate = 0.0, Cur = 0.0, Seq = 0.0, Seeks = 0.0, Cam = 0.0, Age = 0.0;
    // The sequence limits are the largest int32_t, which keeps the casts below in range. The
    // camera's range would let 2 through, so 1 and 3 are tested by themselves.
    if (!ZvkLobbyNumberWithin(*Ctl, "t", 0.0, Duration, T) || !ZvkLobbyNumberWithin(*Ctl, "rate", 0.1, 4.0, Rate) ||
        !ZvkLobbyNumberWithin(*Ctl, "cur", 0.1, 4.0, Cur) || !ZvkLobbyNumberWithin(*Ctl, "seq", 0.0, 2147483647.0, Seq) ||
        !ZvkLobbyNumberWithin(*Ctl, "seeks", 0.0, 2147483647.0, Seeks) || !ZvkLobbyNumberWithin(*Ctl, "cam", 1.0, 3.0, Cam) ||
        !ZvkLobbyNumberWithin(Message, "age", 0.0, 900.0, Age) || !IsWhole(Seq) || !IsWhole(Seeks) || (Cam != 1.0 && Cam != 3.0))
        return false;
    const auto Paused = Ctl->find("paused");
    if (Paused == Ctl->end() || !Paused->is_boolean())
        return false;
    // With 7 held, a control numbered 6 is accepted but ignored, while another 7 is applied and
    // renews the position, age and time of receipt.
    if (static_cast<int32_t>(Seq) < Target.Seq)
        return true;
    Target.T = T;
    // Kept beside Age so that a reader can tell how old the position T is at a later moment.
    Target.ReceivedAt = Now;
    Target.Age = Age;
    Target.Rate = static_cast<float>(Rate);
    Target.Cur = static_cast<float>(Cur);
    Target.Seq = static_cast<int32_t>(Seq);
    Target.Seeks = static_cast<int32_t>(Seeks);
    Target.Cam = static_cast<int32_t>(Cam);
    Target.bPaused = Paused->get<bool>();
    return true;
}
