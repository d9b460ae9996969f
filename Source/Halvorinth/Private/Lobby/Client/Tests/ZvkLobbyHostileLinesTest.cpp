/*
 * Drives a lobby client against a scripted peer to pin down which incoming lines end the
 * connection and which are passed over. FJoined owns one peer and one client; a test opens it,
 * usually has the peer welcome the client, then makes the peer say raw bytes. Most verdicts come
 * from what the recorder holds afterwards: reported errors, chat lines and the connected flag. The
 * later tests cover size and count limits, where it matters whether the peer or the client is
 * stepped.
 */
#include "Game/Lobby/Public/Tests/ZvkLobbyPeerHarness.h"

#include <gtest/gtest.h>

namespace
{
// Peer is declared before Recorder, so the client is destroyed while its peer still exists.
struct FJoined
{
    FZvkScriptedPeer Peer;
    FZvkRecordingClient Recorder;

    // The returned function keeps a pointer to this object, so it must not outlive or be used
    // after a move of the FJoined.
    std::function<void()> Stepper()
    {
        return [this] { Peer.Step(); };
    }
    // Stops at the hello and sends no welcome, which lets a test speak to a client that is still
    // waiting for one.
    bool Open()
    {
        if (!Peer.IsListening())
            return false;
        Recorder.Connect(Peer.Port());
        // The hello is found by its exact text, so a space after the colon would make this wait
        // fail.
        return ZvkTickUntil(Recorder.Client, Stepper(), [&] { return Peer.HeardLineWith("\"type\":\"hello\""); });
    }
    bool Welcome()
    {
        Peer.Say(ZvkPlainWelcome());
        return ZvkTickUntil(Recorder.Client, Stepper(), [&] { return Recorder.Client.bWelcomed; });
    }
    // Says the bytes, then ticks until the client failed or a line after
    // them came back as chat.
    void SayThenProbe(const std::string& Bytes)
    {
        Peer.Say(Bytes);
        // The probe follows in the same stream. Its chat shows that the client got past the bytes;
        // its absence after an error shows that nothing behind the broken line was handled.
        Peer.Say("{\"type\":\"chat\",\"player\":\"probe\",\"text\":\"still here\"}\n");
        ZvkTickUntil(Recorder.Client, Stepper(), [&] { return !Recorder.Errors.empty() || !Recorder.ChatLines.empty(); });
    }
};

TEST(LobbyHostileLines, EachBrokenLineEndsTheConnectionWithTheProtocolSentence)
{
    const struct
    {
        // A std::string with an explicit length, since a plain literal would end at the zero byte.
        // In the nesting case the object's own brace adds one level to the 16 brackets, giving 17.
        std::string Bytes;
        bool bAfterWelcome;
        const char* Why;
    } Cases[] = {
        {std::string("{\"type\":\"chat\",\"player\":\"a\",\"text\":\"b\0\"}\n", 40), true, "a zero byte"},
        {"{\"type\":\"chat\",\"x\":" + std::string(16, '[') + std::string(16, ']') + "}\n", true, "nesting 17 deep"},
        {"{\"type\":\"chat\",\"player\":\"\xC0\xAF\",\"text\":\"b\"}\n", true, "an overlong sequence"},
        {"{\"type\":\"chat\",\"player\":\"\xED\xA0\x80\",\"text\":\"b\"}\n", true, "a surrogate"},
        {"{\"type\":\"chat\",\"player\":\"open}\n", true, "a line ending inside a string"},
        {"[1,2]\n", true, "not an object"},
        {"{\"kind\":\"chat\"}\n", true, "no type"},
        {"{\"type\":\"chat\"}\n", true, "a chat without player and text"},
        {"{\"type\":\"roster\",\"players\":[]}\n", true, "a roster from a server that offers none"},
        {"{\"type\":\"pong\"}\n", false, "a message type before the welcome"},
        {"{\"type\":\"welcome\",\"protocol\":2,\"course\":\"hv_first_steps\",\"mode\":\"legacy\"}\n", false, "protocol 2"},
        {ZvkPlainWelcome(), true, "a second welcome"},
        {"{\"type\":\"identity_challenge\",\"server\":\"00112233445566778899aabbccddeeff\",\"nonce\":\"" + std::string(64, 'a') +
             "\"}\n",
         false, "a challenge to a client that sent no key"},
    };
    for (const auto& Case : Cases)
    {
        // A fresh pair for each case, because a failed connection and its recorded error would
        // spoil the next one.
        FJoined Joined;
        ASSERT_TRUE(Joined.Open()) << Case.Why;
        if (Case.bAfterWelcome)
        {
            ASSERT_TRUE(Joined.Welcome()) << Case.Why;
        }
        Joined.SayThenProbe(Case.Bytes);
        // Comparing the whole list also demands that the error is reported once. The sentence is
        // the same for each case, so Why is what tells a failure apart.
        EXPECT_EQ(Joined.Recorder.Errors, std::vector<std::string>{"Invalid lobby protocol message"}) << Case.Why;
        EXPECT_TRUE(Joined.Recorder.ChatLines.empty()) << Case.Why;
        EXPECT_FALSE(Joined.Recorder.Client.bConnected) << Case.Why;
    }
}

TEST(LobbyHostileLines, MessagesOfFeaturesNotOfferedAndErrorsBeforeTheWelcomeKeepTheConnection)
{
    const struct
    {
        std::string Bytes;
        bool bAfterWelcome;
        // Null means that no error may be reported. The escaped tab in the last case arrives as a
        // tab and is reported as a space, hence "Name taken".
        const char* ExpectedError;
        const char* Why;
    } Cases[] = {
        {"{\"type\":\"map_chunk\",\"data\":\"AAAA\"}\n", true, nullptr, "a course piece from a server without maps"},
        {"{\"type\":\"Ghost_meta\"}\n", true, nullptr, "a ghost message in other case"},
        {"{\"type\":\"pm_result\"}\n", true, nullptr, "a private message without the feature"},
        {"{\"type\":\"something_new\",\"x\":{\"y\":[1]}}\n", true, nullptr, "a type nobody knows"},
        {"{\"type\":\"error\",\"message\":\"Name\\ttaken\"}\n", false, "Name taken", "an error before the welcome"},
    };
    for (const auto& Case : Cases)
    {
        FJoined Joined;
        ASSERT_TRUE(Joined.Open()) << Case.Why;
        if (Case.bAfterWelcome)
        {
            ASSERT_TRUE(Joined.Welcome()) << Case.Why;
        }
        else
        {
            // The welcome must follow the error here, because the probe is a chat line and needs a
            // welcomed client.
            Joined.Peer.Say(Case.Bytes);
            Joined.Peer.Say(ZvkPlainWelcome());
        }
        // In the early case the bytes were already said above, so just the probe goes out.
        Joined.SayThenProbe(Case.bAfterWelcome ? Case.Bytes : std::string());
        EXPECT_EQ(Joined.Recorder.ChatLines, std::vector<std::string>{"probe: still here"}) << Case.Why;
        const std::vector<std::string> Expected = Case.ExpectedError ? std::vector<std::string>{Case.ExpectedError}
                                                                     : std::vector<std::string>{};
        EXPECT_EQ(Joined.Recorder.Errors, Expected) << Case.Why;
        EXPECT_TRUE(Joined.Recorder.Client.bConnected) << Case.Why;
    }
}

TEST(LobbyHostileLines, AnOverLongLineEndsTheConnectionEvenBeforeItsNewline)
{
    FJoined Joined;
    ASSERT_TRUE(Joined.Open());
    ASSERT_TRUE(Joined.Welcome());
    // The opening text is 36 bytes, so the unfinished line is already 36 bytes over the limit with
    // no newline sent.
    Joined.Peer.Say("{\"type\":\"chat\",\"player\":\"a\",\"text\":\"" + std::string(ZvkLobbyMaxInboundLine, 'x'));
    ASSERT_TRUE(ZvkTickUntil(Joined.Recorder.Client, Joined.Stepper(), [&] { return !Joined.Recorder.Errors.empty(); }, 20.0));
    EXPECT_EQ(Joined.Recorder.Errors, std::vector<std::string>{"Lobby message exceeds size limit"});
}

TEST(LobbyHostileLines, SixtyFiveLinesAtOnceAreHandled64InTheFirstTick)
{
    FJoined Joined;
    ASSERT_TRUE(Joined.Open());
    ASSERT_TRUE(Joined.Welcome());
    std::string Lines;
    for (int Index = 0; Index < 65; ++Index)
        Lines += "{\"type\":\"chat\",\"player\":\"p\",\"text\":\"" + std::to_string(Index) + "\"}\n";
    Joined.Peer.Say(Lines);
    // The client is not ticked while the peer sends, so the roughly 2.6 KB of lines gather up for
    // a single tick.
    while (Joined.Peer.IsSending())
        Joined.Peer.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Ticked by hand, since a waiting helper could tick more than once and hide the limit of 64
    // lines a tick. The 65th line must stay queued for the next tick; counting from 0, its text is
    // 64.
    Joined.Recorder.Client.Tick();
    EXPECT_EQ(Joined.Recorder.ChatLines.size(), 64u);
    Joined.Recorder.Client.Tick();
    EXPECT_EQ(Joined.Recorder.ChatLines.size(), 65u);
    EXPECT_EQ(Joined.Recorder.ChatLines.back(), "p: 64");
}

TEST(LobbyHostileLines, ThreeLinesThenAHangupAreHandledBeforeTheDisconnect)
{
    FJoined Joined;
    ASSERT_TRUE(Joined.Open());
    ASSERT_TRUE(Joined.Welcome());
    Joined.Peer.Say("{\"type\":\"chat\",\"player\":\"p\",\"text\":\"1\"}\n{\"type\":\"chat\",\"player\":\"p\",\"text\":\"2\"}\n"
                    "{\"type\":\"chat\",\"player\":\"p\",\"text\":\"3\"}\n");
    while (Joined.Peer.IsSending())
        Joined.Peer.Step();
    // Hanging up before sending has finished could lose lines that the test expects.
    Joined.Peer.Hangup();
    // The peer has nothing left to do, so its step is empty. The wait stops at the first error,
    // and by then the three lines must have been handled.
    ASSERT_TRUE(ZvkTickUntil(Joined.Recorder.Client, [] {}, [&] { return !Joined.Recorder.Errors.empty(); }));
    EXPECT_EQ(Joined.Recorder.ChatLines, (std::vector<std::string>{"p: 1", "p: 2", "p: 3"}));
    EXPECT_EQ(Joined.Recorder.Errors, std::vector<std::string>{"Lobby disconnected"});
}

TEST(LobbyHostileLines, OutboundLinesAboveTheLimitFailTheConnection)
{
    for (const size_t Text : {4088u, 4089u})
    {
        FJoined Joined;
        ASSERT_TRUE(Joined.Open());
        // {"t":"…"} is 8 bytes around the text, and the newline makes 4097 or 4098.
        Joined.Recorder.Client.SendJson(hv::FZvkJson{{"t", std::string(Text, 'x')}});
        // Checked without a tick in between, so the refusal has to come from SendJson itself. The
        // limit therefore lies at 4097 bytes with the newline counted.
        if (Text == 4088u)
            EXPECT_TRUE(Joined.Recorder.Errors.empty());
        else
            EXPECT_EQ(Joined.Recorder.Errors, std::vector<std::string>{"Lobby send queue limit exceeded"});
    }
}
}
