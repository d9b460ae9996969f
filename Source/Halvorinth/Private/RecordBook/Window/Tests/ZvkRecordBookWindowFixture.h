/*
 * Each callback given to the window reads a public field of the fixture when it is called, so a
 * test changes a field and the next call sees the new value. Settle runs frames, and requests for
 * the joined server land in Requests. Answer then builds a reply around the id in flight, hands it
 * to the book and settles again. Time is the Clock number, shared by the book and the records
 * client, and it moves only when a test adds to it.
 */
#pragma once

// The Record Book window on a headless widget host over a stand-in server:
// a joined server that records what it is handed and answers only when told,
// or the public records servers at a loopback peer.
#include "Game/Online/Public/Tests/ZvkRecordsPeer.h"
#include "Game/RecordBook/Public/ZvkRecordBookWindow.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"

#include <algorithm>
#include <string>
#include <vector>

// The callbacks capture this, so the fixture must stay at one address: after a copy or move the
// window would still call into the old object.
struct FZvkRecordBookWindowFixture
{
    double Clock = 100.0;
    bool bConnected = false;
    std::vector<std::string> Features{"records_browser", "segmented_runs"};
    bool bRefuses = false;
    std::vector<hv::FZvkJson> Requests;
    std::vector<FZvkCourseInfo> Courses;
    std::string OwnFingerprint;
    int32_t RequestCount = 0;
    std::vector<std::string> Closed;
    std::vector<std::string> BoundKeys;
    std::vector<std::string> ShortcutKeys;
    hv::UiDriver Driver{{1744.0f, 1004.0f}};
    std::shared_ptr<SZvkDatabase> Window;

    explicit FZvkRecordBookWindowFixture(std::vector<FZvkServerAddress> RecordsServers = {}, bool bHasteBoards = false)
    {
        // The ids are out of alphabetical order, so a list that shows them in order must have
        // sorted them itself.
        for (const char* Id : {"hv_vector", "hv_fast_lane", "hv_alpha"})
        {
            FZvkCourseInfo Info;
            Info.Id = Id;
            Info.Title = std::string(Id) == "hv_alpha" ? "Alpha Ridge" : std::string(Id) == "hv_vector" ? "Vector" : "Fast Lane";
            Info.Credit = std::string(Id) == "hv_fast_lane" ? "Mira" : "";
            Courses.push_back(Info);
        }
        SZvkDatabase::FArguments Arguments;
        FZvkRecordBook::FOptions& Book = Arguments.Book;
        Book.Clock = [this] { return Clock; };
        Book.UtcNow = [] {
            hv::FZvkDateTime Time;
            hv::FZvkDateTime::FromCivil({2026, 12, 29, 14, 0, 0, 0}, Time);
            return Time;
        };
        Book.Catalog = [this] { return Courses; };
        Book.OwnFingerprint = [this] { return OwnFingerprint; };
        Book.NewRequestId = [this] { return "REQ" + std::to_string(++RequestCount); };
        Book.ExportDir = "/nonexistent-export";
        Book.Server.IsConnected = [this] { return bConnected; };
        Book.Server.HasFeature = [this](std::string_view Name) { return std::find(Features.begin(), Features.end(), Name) != Features.end(); };
        // The request is recorded before the refusal is reported, so with bRefuses set it still
        // counts in Requests.
        Book.Server.SendFeatureRequest = [this](const hv::FZvkJson& Request) {
            Requests.push_back(Request);
            return !bRefuses;
        };
        Book.PublicRecords = std::make_unique<FZvkRecordsClient>(std::move(RecordsServers), [this] { return Clock; });
        Book.bHasteBoards = bHasteBoards;
        Arguments.OwnFingerprint = [this] { return OwnFingerprint; };
        Arguments.OnCloseRequested = [this] { Closed.push_back("closed"); };
        Arguments.IsKeyBoundToCommand = [this](const hv::KeyEvent& Event) {
            return std::find(BoundKeys.begin(), BoundKeys.end(), Event.Key) != BoundKeys.end();
        };
        Arguments.OnShortcutKey = [this](const hv::KeyEvent& Event) {
            return std::find(ShortcutKeys.begin(), ShortcutKeys.end(), Event.Key) != ShortcutKeys.end();
        };
        Window = SZvkDatabase::Make(std::move(Arguments));
        Driver.AddLayer(Window);
        Driver.GetApp().SetKeyboardFocus(Window);
    }

    FZvkRecordBook& Book() { return Window->GetBook(); }

    // The readable texts of the tagged widget and everything inside it.
    std::string DeepText(const std::string& Tag) const
    {
        std::string Joined;
        // The walk is a named std::function because it passes itself on to the children. A
        // parent's text comes before its children's, with nothing between them, and a null widget
        // adds nothing.
        std::function<void(const std::shared_ptr<hv::Widget>&)> Walk = [&](const std::shared_ptr<hv::Widget>& Widget) {
            if (!Widget)
                return;
            Joined += Widget->GetReadableText();
            Widget->ForEachChild(Walk);
        };
        Walk(Driver.Find(Tag));
        return Joined;
    }

    // A few frames: the book ticks and the window catches up.
    void Settle(int32_t Frames = 3)
    {
        for (int32_t Frame = 0; Frame < Frames; ++Frame)
            Driver.Frame();
    }

    // The joined server answers the request in flight.
    void Answer(const char* Type, hv::FZvkJson Rows, int32_t Offset = 0, int32_t Next = -1, hv::FZvkJson Extra = hv::FZvkJson::object())
    {
        hv::FZvkJson Reply = {{"type", Type}, {"request_id", Book().InFlightRequestId}, {"rows", std::move(Rows)}, {"offset", Offset}};
        // The default of -1 leaves the key out, which marks the last page; 0 would be written.
        if (Next >= 0)
            Reply["next_offset"] = Next;
        // Extra goes in last, so it can replace a field set above as well as add one.
        for (auto It = Extra.begin(); It != Extra.end(); ++It)
            Reply[It.key()] = It.value();
        Book().HandleRecordsReply(Reply);
        Settle();
    }
};

// Ranks and names count on from From, but fingerprints restart at 0 on each page. From 50 with
// Count 7 gives ranks 51 to 57, P50 to P56, and fingerprints ending in 0000 to 0006. The last
// group keeps four digits only while Count is at most 100.
inline hv::FZvkJson ZvkPlayerRows(int32_t From, int32_t Count)
{
    hv::FZvkJson Rows = hv::FZvkJson::array();
    for (int32_t I = 0; I < Count; ++I)
        Rows.push_back({{"rank", From + I + 1},
                        {"player", "P" + std::to_string(From + I)},
                        {"fingerprint", "AAAA-BBBB-CCCC-" + std::string(I < 10 ? "000" : "00") + std::to_string(I)},
                        {"points", 1000.0 - I}});
    return Rows;
}
