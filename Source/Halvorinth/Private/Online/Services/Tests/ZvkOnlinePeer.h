#pragma once

#include "ZvkLoopbackPeer.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A stand-in peer on 127.0.0.1 that answers one connection as a test says:
// after it has heard a whole request line it sends its reply and may hang up.
class FZvkOnlinePeer : public FZvkLoopbackPeer
{
public:

    // The reply goes out once the request's line feed arrived (or at once
    // when bAnswerAtConnect is set, for requests that send nothing).
    void Answer(std::string Bytes, bool bHangUpAfter, bool bAnswerAtConnect = false)
    {
        Reply = std::move(Bytes);
        bHangUp = bHangUpAfter;
        bAtConnect = bAnswerAtConnect;
    }

    void Step()
    {
        if (!Stream)
            Stream = Listener.Accept();
        if (!Stream)
            return;
        ReceiveReady(*Stream, Heard);
        if (!bReplying && (bAtConnect || Heard.find('\n') != std::string::npos))
            bReplying = true;
        while (bReplying && Sent < Reply.size())
        {
            size_t Now = 0;
            if (Stream->Send(reinterpret_cast<const uint8_t*>(Reply.data()) + Sent, Reply.size() - Sent, Now) !=
                    hv::TcpIoResult::Done ||
                Now == 0)
                return;
            Sent += Now;
        }
        if (bReplying && bHangUp)
            Stream.reset();
    }
    bool HasReplied() const { return bReplying && Sent == Reply.size(); }

    std::string Heard;

private:
    std::unique_ptr<hv::TcpStream> Stream;
    std::string Reply;
    size_t Sent = 0;
    bool bHangUp = false;
    bool bAtConnect = false;
    bool bReplying = false;
};

// A stand-in server on 127.0.0.1 for one-line exchanges: every connection
// gets the responder's answer to its first line, then is closed. An empty
// answer keeps the connection silent.
class FZvkLinePeer : public FZvkLoopbackPeer
{
public:
    using FResponder = std::function<std::string(const std::string& Line)>;

    explicit FZvkLinePeer(FResponder InResponder) : Responder(std::move(InResponder)) {}

    void Step()
    {
        while (std::unique_ptr<hv::TcpStream> Accepted = Listener.Accept())
            Connections.push_back({std::move(Accepted), {}, false, {}, 0});
        for (FConnection& Connection : Connections)
        {
            if (!Connection.Stream)
                continue;
            if (!Connection.bAnswered)
            {
                ReceiveReady(*Connection.Stream, Connection.Heard);
                const size_t LineFeed = Connection.Heard.find('\n');
                if (LineFeed == std::string::npos)
                    continue;
                Lines.push_back(Connection.Heard.substr(0, LineFeed));
                Connection.bAnswered = true;
                Connection.Answer = Responder(Lines.back());
                if (Connection.Answer.empty())
                    continue;
            }
            // A long answer may take several steps to leave.
            while (Connection.Sent < Connection.Answer.size())
            {
                size_t Now = 0;
                if (Connection.Stream->Send(reinterpret_cast<const uint8_t*>(Connection.Answer.data()) + Connection.Sent,
                                            Connection.Answer.size() - Connection.Sent, Now) != hv::TcpIoResult::Done ||
                    Now == 0)
                    break;
                Connection.Sent += Now;
            }
            if (!Connection.Answer.empty() && Connection.Sent == Connection.Answer.size())
                Connection.Stream.reset();
        }
    }

    // Every first line heard, in order.
    std::vector<std::string> Lines;

private:
    struct FConnection
    {
        std::unique_ptr<hv::TcpStream> Stream;
        std::string Heard;
        bool bAnswered;
        std::string Answer;
        size_t Sent = 0;
    };
    FResponder Responder;
    std::vector<FConnection> Connections;
};

// Steps the peer and pumps until Done says so or a few real seconds pass.
inline bool ZvkStepUntil(const std::function<void()>& Step, const std::function<bool()>& Done, double Seconds = 5.0)
{
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(Seconds);
    while (std::chrono::steady_clock::now() < Deadline)
    {
        Step();
        if (Done())
            return true;
    }
    return false;
}
