#pragma once

// What the lobby's events refresh in the race overlay: its times board, the
// mark that the roster changed since it last read it, and its chat view.
class IZvkLobbyViews
{
public:
    virtual ~IZvkLobbyViews() = default;

    virtual void RefreshBoard() = 0;
    virtual void MarkRosterChanged() = 0;
    virtual void RefreshChat() = 0;
};

// Does nothing: the race overlay with its board and chat view is not built
// yet, so there is nothing to refresh.
class FZvkNullLobbyViews final : public IZvkLobbyViews
{
public:
    void RefreshBoard() override {}
    void MarkRosterChanged() override {}
    void RefreshChat() override {}
};
