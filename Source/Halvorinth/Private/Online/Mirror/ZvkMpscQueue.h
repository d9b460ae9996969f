/*
 * Keeps pushed values in a linked list with the newest at Head; TakeAll detaches the whole list in
 * one exchange and turns it back into push order.
 */
#pragma once

#include <algorithm>
#include <atomic>
#include <vector>

// Many threads push, one takes everything at once, in push order; no lock.
template <typename T>
class TZvkMpscQueue
{
public:
    TZvkMpscQueue() = default;
    TZvkMpscQueue(const TZvkMpscQueue&) = delete;
    TZvkMpscQueue& operator=(const TZvkMpscQueue&) = delete;
    ~TZvkMpscQueue()
    {
        std::vector<T> Dropped;
        TakeAll(Dropped);
    }

    void Push(T Value)
    {
        FNode* Node = new FNode{std::move(Value), Head.load(std::memory_order_relaxed)};
        // A failed exchange writes the current Head into Node->Next, so the retry needs no new
        // load. Release pairs with the acquire in TakeAll, which makes Value visible to the taker.
        while (!Head.compare_exchange_weak(Node->Next, Node, std::memory_order_release, std::memory_order_relaxed))
        {
        }
    }

    // Appends every queued value to Out, oldest first.
    void TakeAll(std::vector<T>& Out)
    {
        FNode* Node = Head.exchange(nullptr, std::memory_order_acquire);
        const size_t First = Out.size();
        while (Node)
        {
            Out.push_back(std::move(Node->Value));
            FNode* Next = Node->Next;
            delete Node;
            Node = Next;
        }
        // Pushes 1, 2, 3 come off as 3, 2, 1; only the part from First on is turned, so what Out
        // already held stays put.
        std::reverse(Out.begin() + static_cast<std::ptrdiff_t>(First), Out.end());
    }

    bool IsEmpty() const { return Head.load(std::memory_order_acquire) == nullptr; }

private:
    struct FNode
    {
        T Value;
        FNode* Next;
    };
    std::atomic<FNode*> Head{nullptr};
};
