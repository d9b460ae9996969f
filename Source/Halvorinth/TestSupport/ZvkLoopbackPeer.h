#pragma once

#include "Platform/Net/ZvkTcpSocket.h"

#include <cstdint>
#include <string>

// What the tests' stand-in peers share: a listener on 127.0.0.1 at a free
// port, and reading whatever a stream has ready.
class FZvkLoopbackPeer
{
public:
    bool IsListening() const { return bListening; }
    int Port() const { return Listener.Port(); }

protected:
    FZvkLoopbackPeer()
    {
        std::string Error;
        bListening = Listener.Listen(0, Error);
    }

    static void ReceiveReady(hv::TcpStream& Stream, std::string& Into)
    {
        uint8_t Buffer[4096];
        size_t Got = 0;
        while (Stream.Receive(Buffer, sizeof(Buffer), Got) == hv::TcpIoResult::Done && Got > 0)
            Into.append(reinterpret_cast<const char*>(Buffer), Got);
    }

    hv::TcpLoopbackListener Listener;

private:
    bool bListening = false;
};
