/*
 * Runs a small HTTP/1.1 server inside the test process. The constructor makes a certificate, binds
 * a loopback port and starts an accept thread, which gives each connection a thread of its own.
 * That thread reads one request head, records it, asks the test's handler for a reply, sends it
 * and hangs up. A stop flag and one deadline end the loops, and a mutex guards the recorded
 * requests, which tests may read while the server runs.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// An HTTPS server of the tests' own on 127.0.0.1 (or plain HTTP when asked).
// Its certificate is made when it starts and written to a file that only
// the test trusts. It stops
// by itself after MaxLifeSeconds, and every connection ends within a few
// seconds, so a test that forgets it cannot hang.
class FZvkHttpsStandIn
{
public:
    struct FReply
    {
        int Status = 200;
        std::string Body;
        std::vector<std::string> Headers;
        // Announces the whole body but sends only this many bytes, then
        // hangs up; -1 sends it all.
        long TruncateAt = -1;
        // Never answers; the connection is held until the server stops.
        bool bSilent = false;
        // Above 0: the body goes out DripBytes at a time, DripMillis apart.
        size_t DripBytes = 0;
        int DripMillis = 0;
    };
    using FHandler = std::function<FReply(const std::string& Path, const std::string& Head)>;

    // The handler is called on connection threads, possibly several at once, so it must guard what
    // it shares with the test. The certificate file is written for plain HTTP too.
    FZvkHttpsStandIn(const std::string& CertificateFile, FHandler InHandler, double MaxLifeSeconds = 15.0, bool bInTls = true)
        : Handler(std::move(InHandler)), CertificatePath(CertificateFile), bTls(bInTls)
    {
        // A client that hangs up mid-answer must not end the test process.
        std::signal(SIGPIPE, SIG_IGN);
        MakeCertificate();
        Listener = socket(AF_INET, SOCK_STREAM, 0);
        const int One = 1;
        setsockopt(Listener, SOL_SOCKET, SO_REUSEADDR, &One, sizeof One);
        sockaddr_in Address{};
        Address.sin_family = AF_INET;
        Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(Listener, reinterpret_cast<sockaddr*>(&Address), sizeof Address);
        listen(Listener, 16);
        socklen_t Length = sizeof Address;
        // The address was bound with port 0, which lets the system pick a free port, so the real
        // number has to be read back.
        getsockname(Listener, reinterpret_cast<sockaddr*>(&Address), &Length);
        PortNumber = ntohs(Address.sin_port);
        const auto Deadline = std::chrono::steady_clock::now() +
                              std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(MaxLifeSeconds));
        // Started last, because the thread uses the listener and the TLS context made above.
        AcceptThread = std::thread([this, Deadline] { AcceptLoop(Deadline); });
    }

    ~FZvkHttpsStandIn()
    {
        bStop = true;
        // The accept thread is the one that adds to Connections, so it must end before that list
        // is walked. The listener and the context are released after the last thread that could
        // use them has been joined.
        AcceptThread.join();
        for (std::thread& Connection : Connections)
            Connection.join();
        close(Listener);
        SSL_CTX_free(Context);
    }

    int Port() const { return PortNumber; }
    std::string BaseUrl() const { return (bTls ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(PortNumber) + "/"; }
    std::vector<std::string> Paths() const
    {
        std::lock_guard Lock(Mutex);
        return HeardPaths;
    }
    std::vector<std::string> Heads() const
    {
        std::lock_guard Lock(Mutex);
        return HeardHeads;
    }
    int MostOpenAtOnce() const { return MostOpen.load(); }

private:
    void MakeCertificate()
    {
        EVP_PKEY* Key = EVP_EC_gen("P-256");
        X509* Certificate = X509_new();
        // The version field counts from zero, so 2 means X.509 version 3, which the extensions
        // below need.
        X509_set_version(Certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(Certificate), 1);
        // Valid from 60 seconds ago until 3600 seconds ahead, so a client that checks it at once
        // does not find it still in the future.
        X509_gmtime_adj(X509_getm_notBefore(Certificate), -60);
        X509_gmtime_adj(X509_getm_notAfter(Certificate), 3600);
        X509_set_pubkey(Certificate, Key);
        X509_NAME* Name = X509_get_subject_name(Certificate);
        X509_NAME_add_entry_by_txt(Name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                                   0);
        // Issuer and subject are the same and the certificate is signed with its own key, so the
        // written file serves a client as the root to trust.
        X509_set_issuer_name(Certificate, Name);
        X509V3_CTX Extensions;
        X509V3_set_ctx_nodb(&Extensions);
        X509V3_set_ctx(&Extensions, Certificate, Certificate, nullptr, nullptr, 0);
        // A client that connects by number compares it with the IP entry, so BaseUrl depends on
        // that one; the DNS entry covers localhost.
        for (const auto& [Nid, Value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
                                         std::pair{NID_basic_constraints, "critical,CA:TRUE"}})
        {
            X509_EXTENSION* Extension = X509V3_EXT_conf_nid(nullptr, &Extensions, Nid, Value);
            // The certificate takes a copy, so the extension is freed on each round.
            X509_add_ext(Certificate, Extension, -1);
            X509_EXTENSION_free(Extension);
        }
        X509_sign(Certificate, Key, EVP_sha256());
        if (FILE* File = std::fopen(CertificatePath.c_str(), "wb"))
        {
            PEM_write_X509(File, Certificate);
            std::fclose(File);
        }
        Context = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(Context, Certificate);
        SSL_CTX_use_PrivateKey(Context, Key);
        // The context holds its own references to the certificate and the key, so the local ones
        // can go.
        X509_free(Certificate);
        EVP_PKEY_free(Key);
    }

    void AcceptLoop(std::chrono::steady_clock::time_point Deadline)
    {
        while (!bStop && std::chrono::steady_clock::now() < Deadline)
        {
            pollfd Waiting{Listener, POLLIN, 0};
            // Waits at most 20 ms, so that a stop or the deadline is noticed even when no client
            // connects.
            if (poll(&Waiting, 1, 20) <= 0)
                continue;
            const int Accepted = accept(Listener, nullptr, nullptr);
            if (Accepted < 0)
                continue;
            // Three seconds for each single receive or send, not for the whole exchange; a client
            // that goes quiet cannot hold its thread for longer in one call.
            timeval Limit{3, 0};
            setsockopt(Accepted, SOL_SOCKET, SO_RCVTIMEO, &Limit, sizeof Limit);
            setsockopt(Accepted, SOL_SOCKET, SO_SNDTIMEO, &Limit, sizeof Limit);
            Connections.emplace_back([this, Accepted, Deadline] { Serve(Accepted, Deadline); });
        }
        bStop = true;
    }

    void Serve(int Handle, std::chrono::steady_clock::time_point Deadline)
    {
        const int Open = ++OpenNow;
        int Seen = MostOpen.load();
        // Raises the peak without a lock. A failed exchange reloads Seen: with Open 3 and Seen 2,
        // if another thread stores 4 first, Seen becomes 4 and the loop ends without lowering the
        // peak.
        while (Open > Seen && !MostOpen.compare_exchange_weak(Seen, Open))
        {
        }
        SSL* Session = nullptr;
        if (bTls)
        {
            Session = SSL_new(Context);
            SSL_set_fd(Session, Handle);
        }
        std::string Head;
        // After a failed handshake Head stays empty, so the request is neither recorded nor
        // answered.
        if (!bTls || SSL_accept(Session) == 1)
        {
            char Buffer[4096];
            // Reads up to the blank line that ends the head. The size is tested before each read,
            // so Head can pass 16384 by less than one buffer. Body bytes that arrive together with
            // the head stay in it.
            while (Head.find("\r\n\r\n") == std::string::npos && Head.size() < 16384)
            {
                const int Got = bTls ? SSL_read(Session, Buffer, sizeof Buffer) : static_cast<int>(recv(Handle, Buffer, sizeof Buffer, 0));
                if (Got <= 0)
                    break;
                Head.append(Buffer, static_cast<size_t>(Got));
            }
        }
        if (Head.find("\r\n\r\n") != std::string::npos)
            Answer(Session, Handle, Head, Deadline);
        if (Session)
        {
            SSL_shutdown(Session);
            SSL_free(Session);
        }
        // SSL_set_fd leaves the descriptor with the caller, so it is closed here in both modes.
        close(Handle);
        --OpenNow;
    }

    void Answer(SSL* Session, int Handle, const std::string& Head, std::chrono::steady_clock::time_point Deadline)
    {
        // For "GET /a HTTP/1.1" the first space is at 3, so the path starts at 4 and runs to the
        // space at 6, giving "/a".
        const size_t PathStart = Head.find(' ') + 1;
        const std::string Path = Head.substr(PathStart, Head.find(' ', PathStart) - PathStart);
        {
            // Recorded before the handler runs, so a test that has its answer also finds the
            // request here. The lock ends before the handler, so a slow one does not hold up other
            // connections.
            std::lock_guard Lock(Mutex);
            HeardPaths.push_back(Path);
            HeardHeads.push_back(Head);
        }
        const FReply Reply = Handler(Path, Head);
        if (Reply.bSilent)
        {
            while (!bStop && std::chrono::steady_clock::now() < Deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return;
        }
        std::string Text = "HTTP/1.1 " + std::to_string(Reply.Status) + " Stand-in\r\nContent-Length: " +
                           std::to_string(Reply.Body.size()) + "\r\nConnection: close\r\n";
        for (const std::string& Header : Reply.Headers)
            Text += Header + "\r\n";
        Text += "\r\n";
        // With a body of 10 bytes and TruncateAt 4, the head announces 10 and 4 are sent. A
        // TruncateAt beyond the body sends it all.
        const size_t BodyBytes =
            Reply.TruncateAt < 0 ? Reply.Body.size() : std::min(Reply.Body.size(), static_cast<size_t>(Reply.TruncateAt));
        if (Reply.DripBytes == 0)
        {
            Text.append(Reply.Body, 0, BodyBytes);
            Send(Session, Handle, Text);
            return;
        }
        if (!Send(Session, Handle, Text))
            return;
        // The head has gone out by now. A body of 10 bytes with DripBytes 4 leaves as 4, 4 and 2;
        // a stop or the deadline cuts it short.
        for (size_t At = 0; At < BodyBytes && !bStop && std::chrono::steady_clock::now() < Deadline; At += Reply.DripBytes)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(Reply.DripMillis));
            if (!Send(Session, Handle, Reply.Body.substr(At, std::min(Reply.DripBytes, BodyBytes - At))))
                return;
        }
    }

    // Repeats until all bytes are written, since one call may take just a part. A null Session
    // means the plain socket. False means the peer is gone or the time limit passed, and callers
    // then give up on the reply.
    bool Send(SSL* Session, int Handle, const std::string& Text)
    {
        size_t Sent = 0;
        while (Sent < Text.size())
        {
            const int Wrote = Session ? SSL_write(Session, Text.data() + Sent, static_cast<int>(Text.size() - Sent))
                                      : static_cast<int>(send(Handle, Text.data() + Sent, Text.size() - Sent, MSG_NOSIGNAL));
            if (Wrote <= 0)
                return false;
            Sent += static_cast<size_t>(Wrote);
        }
        return true;
    }

    FHandler Handler;
    std::string CertificatePath;
    bool bTls = true;
    SSL_CTX* Context = nullptr;
    int Listener = -1;
    int PortNumber = 0;
    std::atomic<bool> bStop{false};
    std::atomic<int> OpenNow{0};
    std::atomic<int> MostOpen{0};
    std::thread AcceptThread;
    std::vector<std::thread> Connections;
    // Guards HeardPaths and HeardHeads; mutable so that the const getters can lock it.
    mutable std::mutex Mutex;
    std::vector<std::string> HeardPaths;
    std::vector<std::string> HeardHeads;
};
