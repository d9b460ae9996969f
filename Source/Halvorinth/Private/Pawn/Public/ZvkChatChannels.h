#pragma once

#include <cstdint>

class IZvkInputWindows;

// The player's public chat channel (network or nearby, and the map's), and
// the channel a quick chat on another one came from, so that closing that
// chat puts the player back where they chatted before.
class FZvkChatChannels
{
public:
    // Channels as the chat overlay numbers them.
    static constexpr int32_t Global = 0;
    static constexpr int32_t Server = 1;
    static constexpr int32_t Map = 2;
    static constexpr int32_t Private = 3;
    static constexpr int32_t None = -1;

    // The channel the two switches choose.
    int32_t GetCurrent() const { return bMap ? Map : bGlobal ? Global : Server; }
    // The next public channel the player cycles to: from Global back to the
    // server; from the server to the map's where the server offers map chat
    // (with map sessions); else to Global where it offers network chat, or
    // the server stays.
    void Cycle(bool bNetworkChatOffered, bool bMapChatOffered);
    // Before a quick chat moves to another channel for one line.
    void SaveForTemporary(int32_t Current);
    // When the chat closes: the saved channel goes back to the overlay and
    // the switches are as they were; nothing when none was saved.
    void RestoreSaved(IZvkInputWindows& Windows);
    int32_t GetSaved() const { return Saved; }

    bool bGlobal = true;
    bool bMap = false;

private:
    int32_t Saved = None;
    bool bSavedGlobal = true;
    bool bSavedMap = false;
};
