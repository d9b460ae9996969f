#pragma once

#include "Game/Lobby/Public/Tests/ZvkLobbyPeerHarness.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "ZvkOpenSslDigest.h"

#include <cstdint>
#include <string>
#include <vector>

// The stand-in server relaying ghosts of its course, stepped on the test's
// thread.
struct FZvkGhostStandIn
{
    explicit FZvkGhostStandIn(std::vector<std::string> ExtraFeatures = {}) : Server(Options(std::move(ExtraFeatures)))
    {
        std::string Error;
        bListening = Server.Listen(Error);
    }
    static FZvkStandInOptions Options(std::vector<std::string> Extra)
    {
        FZvkStandInOptions Made;
        Made.Mode = "CPM";
        Made.Features = {"ghosts"};
        Made.Features.insert(Made.Features.end(), Extra.begin(), Extra.end());
        return Made;
    }
    FZvkStandInServer Server;
    bool bListening = false;
};

// Bytes 0, 1, 2, ... as a replay stand-in of the given size.
inline std::vector<uint8_t> ZvkCountingBytes(size_t Size)
{
    std::vector<uint8_t> Bytes(Size);
    for (size_t Index = 0; Index < Size; ++Index)
        Bytes[Index] = static_cast<uint8_t>(Index * 7 + 3);
    return Bytes;
}

// The lines of one type the peer heard, parsed.
inline std::vector<hv::FZvkJson> ZvkHeardLines(const std::string& Received, const char* Type)
{
    std::vector<hv::FZvkJson> Found;
    size_t Start = 0;
    for (size_t End = Received.find('\n'); End != std::string::npos; End = Received.find('\n', Start))
    {
        hv::FZvkJson Line;
        if (hv::ZvkParseJson(std::string_view(Received).substr(Start, End - Start), Line) && Line.is_object() && Line["type"] == Type)
            Found.push_back(Line);
        Start = End + 1;
    }
    return Found;
}

// OpenSSL's base64, apart from the game's own coder.
inline std::string ZvkTestOpenSslBase64(const uint8_t* Bytes, size_t Size)
{
    std::string Text(4 * ((Size + 2) / 3) + 1, '\0');
    const int Written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(Text.data()), Bytes, static_cast<int>(Size));
    Text.resize(static_cast<size_t>(Written));
    return Text;
}

// A board on the stand-in's course, as messages carry it.
inline hv::FZvkJson ZvkTestBoardJson(uint32_t MapHash = 5, uint32_t RulesHash = 6, const std::string& Course = "hv_first_steps")
{
    return hv::FZvkJson{{"course", Course}, {"mode", "CPM"}, {"map_hash", MapHash}, {"rules_hash", RulesHash}, {"loadout", nullptr}};
}

// A ghost description of the bytes under the board.
inline hv::FZvkJson ZvkTestGhostJson(const std::vector<uint8_t>& Bytes, const std::string& Record, const hv::FZvkJson& Board = ZvkTestBoardJson())
{
    return hv::FZvkJson{{"board", Board},
                    {"record", Record},
                    {"holder", "^1Fast"},
                    {"seconds", 3.52},
                    {"sha256", ZvkTestOpenSslSha256(Bytes.data(), Bytes.size())},
                    {"size", Bytes.size()}};
}

// A welcome to the stand-in's course with the features.
inline hv::FZvkJson ZvkTestWelcome(const hv::FZvkJson& Features, const std::string& Course = "hv_first_steps")
{
    return hv::FZvkJson{{"type", "welcome"}, {"protocol", 1}, {"course", Course}, {"mode", "cpm"}, {"features", Features}};
}

inline hv::FZvkJson ZvkGhostWelcome(const hv::FZvkJson& Features = hv::FZvkJson::array({"ghosts"}), const hv::FZvkJson& Ghosts = hv::FZvkJson::array())
{
    hv::FZvkJson Welcome = ZvkTestWelcome(Features);
    Welcome["ghosts"] = Ghosts;
    return Welcome;
}

// A client welcomed by a scripted peer, recording what the ghost handlers
// hear. With an identity the client proves a fixed key first, so that the
// welcome leaves its identity active.
struct FZvkScriptedLobbySession
{
    FZvkScriptedPeer Peer;
    FZvkRecordingClient Recorder;
    std::vector<std::pair<FZvkGhostInfo, std::vector<uint8_t>>> Arrived;
    std::vector<std::string> Failed;
    std::vector<std::string> UploadsEnded;
    bool bReady = false;

    explicit FZvkScriptedLobbySession(const hv::FZvkJson& Welcome = ZvkGhostWelcome(), bool bWithIdentity = false)
    {
        FZvkLobbyClient& Client = Recorder.Client;
        Client.OnGhostArrived = [this](const FZvkGhostInfo& Info, const std::vector<uint8_t>& Bytes) { Arrived.emplace_back(Info, Bytes); };
        Client.OnGhostFailed = [this](const FZvkBoardKey&, const std::string& Reason) { Failed.push_back(Reason); };
        Client.OnGhostUploadEnded = [this](const std::string& Record, const std::string& Reason) { UploadsEnded.push_back(Record + ": " + Reason); };
        if (!Peer.IsListening())
            return;
        if (bWithIdentity)
        {
            std::vector<uint8_t> Seed(32, 9);
            FZvkIdentityKeyPair Keys;
            ZvkDeriveKeyPair(Seed, Keys);
            Client.SetIdentityKeys(Keys);
        }
        Recorder.Connect(Peer.Port());
        if (bWithIdentity)
        {
            if (!ZvkTickUntil(Client, [this] { Peer.Step(); }, [this] { return Peer.HeardLineWith("\"hello\""); }))
                return;
            Say({{"type", "identity_challenge"}, {"server", "00112233445566778899aabbccddeeff"}, {"nonce", std::string(64, 'a')}});
            if (!ZvkTickUntil(Client, [this] { Peer.Step(); }, [this] { return Peer.HeardLineWith("identity_proof"); }))
                return;
        }
        Say(Welcome);
        bReady = ZvkTickUntil(Client, [this] { Peer.Step(); }, [this] { return Recorder.Client.bWelcomed; });
    }
    void Say(const hv::FZvkJson& Message) { Peer.Say(Message.dump() + "\n"); }
    // Ticks until the peer said everything and the exchange settled.
    void Pump() { ZvkTickUntilSettled(Recorder.Client, Peer); }
    // Ticks until Done says so or a few real seconds pass, for answers that
    // settle off the wire (a mirror's fetch, work on another thread).
    bool PumpUntil(const std::function<bool()>& Done)
    {
        return ZvkTickUntil(Recorder.Client, [this] { Peer.Step(); }, Done);
    }
    std::vector<hv::FZvkJson> Heard(const char* Type) const { return ZvkHeardLines(Peer.Received, Type); }
    FZvkLobbyClient& Client() { return Recorder.Client; }

};

inline FZvkBoardKey ZvkTestBoard(uint32_t MapHash = 5, uint32_t RulesHash = 6) { return {"hv_first_steps", "CPM", MapHash, RulesHash, ""}; }
