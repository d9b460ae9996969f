#pragma once

#include "Game/Console/Public/ZvkChatLine.h"
#include "Game/Lobby/Public/ZvkNoticeLines.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The overlay's short-lived rows: the finish feed, the server notices and
// the chat's notice lines. Each row is built once when its source changes
// and fades by itself through getters that hold its arrival time; the clock
// gives +infinity once the overlay's source is gone, which hides every row.
using FZvkOverlayClock = std::function<double()>;

// Full for 9.5 s, gone at 10 s.
float ZvkFinishFeedFade(double Age);
// Full for 8.4 s, gone at 9 s.
float ZvkServerNoticeFade(double Age);
// Full for 11.4 s, gone at 12 s.
float ZvkChatNoticeFade(double Age);

// Rebuilds the feed from the pawn's list, oldest first so the newest is
// lowest; records and podium places are told in the chat instead.
void ZvkRebuildFinishFeed(hv::VerticalBox& Box, const std::vector<FZvkFinishFeedEntry>& Feed, const FZvkOverlayClock& Clock);

// The newest three notices of the log younger than 9 s, oldest on top.
void ZvkRebuildServerNotices(hv::VerticalBox& Box, const std::vector<FZvkChatLine>& Log, const FZvkOverlayClock& Clock);
// A notice's text on one line: line breaks as spaces, cut to 125
// characters and "…" when longer than 128.
std::string ZvkServerNoticeText(const std::string& Text);

// One chat line over the race on its painted strip, at its place among the
// lines shown (0 the oldest). bWindowMode: the chat window is open, and the
// line neither fades nor hides.
std::shared_ptr<hv::Widget> ZvkBuildNoticeLine(const FZvkChatLine& Line, int32_t LogIndex, int32_t Position, const FZvkOverlayClock& Clock,
                                               std::function<bool()> bWindowMode);
