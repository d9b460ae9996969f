#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hv
{
class HostLookup;
class TcpStream;
}

// What each owner of line requests fixes when it makes one.
struct FZvkLineRequestOwner
{
    const char* SocketDescription;
    // Bytes allowed before the line feed; one more is allowed in all.
    size_t ReplyLineLimit;
    double TimeoutSeconds;
};

inline constexpr FZvkLineRequestOwner ZvkMasterListRequest{"Halvorinth server browser", 524'288, 5.0};
inline constexpr FZvkLineRequestOwner ZvkServerStatusRequest{"Halvorinth server browser", 524'288, 3.0};
inline constexpr FZvkLineRequestOwner ZvkPublicRecordsRequest{"Halvorinth public records", 131'072, 7.0};

// One JSON request line out and one reply line back over TCP, pumped once a
// frame on the game thread; never blocks and is used for one exchange only.
class FZvkLineRequest
{
public:
    using FClock = std::function<double()>;

    // Without request text nothing is sent and the reply is read at once.
    // The clock is monotonic seconds; the default is the platform's.
    FZvkLineRequest(std::string Host, int32_t Port, const std::optional<std::string>& RequestText,
                    const FZvkLineRequestOwner& Owner, FClock Clock = {});
    ~FZvkLineRequest();
    FZvkLineRequest(const FZvkLineRequest&) = delete;
    FZvkLineRequest& operator=(const FZvkLineRequest&) = delete;

    // True once the reply line or an error is there.
    bool Pump(double Now);

    const std::string& GetReplyLine() const { return ReplyLine; }
    const std::string& GetError() const { return Error; }
    // Whole milliseconds from the end of sending to the first reply bytes;
    // -1 until a reply line was taken.
    int32_t GetPing() const { return Ping; }

private:
    void Connect(const std::string& AddressText);
    void Close();
    void Fail(const char* Sentence);
    bool IsComplete() const { return bReplyTaken || !Error.empty(); }
    bool PumpResolve();
    bool PumpConnect();
    bool PumpSend();
    bool PumpReceive(bool& bOutEnded);
    void TakeReplyLine();

    std::string Host;
    int32_t Port = 0;
    std::string ReplyLine;
    std::string Error;
    int32_t Ping = -1;
    std::unique_ptr<hv::TcpStream> Socket;
    std::shared_ptr<hv::HostLookup> ResolveState;
    std::vector<uint8_t> RequestBytes;
    std::vector<uint8_t> ReplyBytes;
    double StartTime = 0.0;
    double SentTime = 0.0;
    double FirstByteTime = 0.0;
    FZvkLineRequestOwner Owner;
    FClock Clock;
    bool bConnected = false;
    bool bReplyTaken = false;
};
