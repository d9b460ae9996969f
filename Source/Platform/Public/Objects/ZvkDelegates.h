/*
 * Keeps callbacks in the order they were added and calls them with a broadcast's arguments; the id
 * returned on adding is what removes an entry later.
 */
#pragma once

#include "Platform/Public/Objects/ZvkObject.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace hv
{
// Listeners bound with an object are skipped once that object is gone.
template <class... Args>
class MulticastDelegate
{
public:
    using Callback = std::function<void(Args...)>;

    uint64_t Add(Callback Function)
    {
        Entries.push_back({++LastId, {}, false, std::move(Function)});
        return LastId;
    }
    uint64_t AddObject(Object* Listener, Callback Function)
    {
        Entries.push_back({++LastId, Handle<Object>(Listener), true, std::move(Function)});
        return LastId;
    }
    void Remove(uint64_t Id)
    {
        std::erase_if(Entries, [Id](const Entry& E) { return E.Id == Id; });
    }
    void Clear() { Entries.clear(); }
    // Still counts entries whose object is gone, until the next Broadcast erases them.
    bool IsBound() const { return !Entries.empty(); }

    void Broadcast(Args... Arguments)
    {
        // A listener may add or remove listeners; those added now wait for
        // the next broadcast.
        const std::vector<Entry> Current = Entries;
        for (const Entry& E : Current)
        {
            if (E.bHasListener && !E.Listener)
                continue;
            // The loop runs over a copy, so an entry removed by an earlier listener must be looked
            // up by id in the live list.
            if (std::none_of(Entries.begin(), Entries.end(), [&](const Entry& Live) { return Live.Id == E.Id; }))
                continue;
            E.Function(Arguments...);
        }
        std::erase_if(Entries, [](const Entry& E) { return E.bHasListener && !E.Listener; });
    }

private:
    struct Entry
    {
        uint64_t Id = 0;
        Handle<Object> Listener;
        // Tells a dead listener from an entry made by Add, since both handles read null.
        bool bHasListener = false;
        Callback Function;
    };
    std::vector<Entry> Entries;
    // Clear leaves this alone, so an old id can't remove a later entry; the first id is 1.
    uint64_t LastId = 0;
};
}
