/*
 * Runs the openssl program through the shell to get keys, signatures and digests that do not
 * depend on the game's own code. Each operation writes its input files, runs one command in the
 * object's folder and reads the output file back. A failed command gives an empty vector, so
 * callers should check IsAvailable first. The files are reused by later calls and disappear with
 * the object.
 */
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The openssl command-line tool as an independent reference for keys,
// signatures and digests. Every call works in its own temporary folder.
class FZvkOpenSslTool
{
public:
    FZvkOpenSslTool()
    {
        bAvailable = std::system("command -v openssl >/dev/null 2>&1") == 0;
        // The object's address makes the name, so two tools alive in one process do not share a
        // folder.
        Folder = std::filesystem::temp_directory_path() / ("zvk-openssl-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(Folder);
    }
    ~FZvkOpenSslTool()
    {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code Ignored;
        std::filesystem::remove_all(Folder, Ignored);
    }

    bool IsAvailable() const { return bAvailable; }

    // The raw 32-byte public key of an Ed25519 seed.
    std::vector<uint8_t> PublicKeyOf(const std::vector<uint8_t>& Seed)
    {
        WriteKey(Seed);
        if (!Run("pkey -inform DER -in key.der -pubout -outform DER -out pub.der"))
            return {};
        const std::vector<uint8_t> Der = Read("pub.der");
        // The DER form puts a header before the key, so the key is the last 32 bytes.
        return Der.size() < 32 ? std::vector<uint8_t>() : std::vector<uint8_t>(Der.end() - 32, Der.end());
    }

    std::vector<uint8_t> SignatureOf(const std::vector<uint8_t>& Seed, const std::string& Message)
    {
        WriteKey(Seed);
        Write("message.bin", std::vector<uint8_t>(Message.begin(), Message.end()));
        // With -rawin the tool takes the message itself, not a digest of it.
        if (!Run("pkeyutl -sign -inkey key.der -keyform DER -rawin -in message.bin -out signature.bin"))
            return {};
        return Read("signature.bin");
    }

    std::vector<uint8_t> Sha256Of(const std::vector<uint8_t>& Bytes)
    {
        Write("digest-input.bin", Bytes);
        // Without -binary the output would be hex text instead of the 32 raw bytes.
        if (!Run("dgst -sha256 -binary -out digest.bin digest-input.bin"))
            return {};
        return Read("digest.bin");
    }

private:
    void WriteKey(const std::vector<uint8_t>& Seed)
    {
        // PKCS#8 of an Ed25519 private key: a fixed 16-byte header, then the seed.
        std::vector<uint8_t> Der = {0x30, 0x2e, 0x02, 0x01, 0x00, 0x30, 0x05, 0x06, 0x03, 0x2b, 0x65, 0x70, 0x04, 0x22, 0x04, 0x20};
        // The header is fixed and fits a seed of exactly 32 bytes, giving a file of 48.
        Der.insert(Der.end(), Seed.begin(), Seed.end());
        Write("key.der", Der);
    }
    bool Run(const std::string& Arguments)
    {
        // Changes into the folder first, so the arguments can use bare file names.
        const std::string Command = "cd '" + Folder.string() + "' && openssl " + Arguments + " >/dev/null 2>&1";
        return std::system(Command.c_str()) == 0;
    }
    void Write(const char* Name, const std::vector<uint8_t>& Bytes)
    {
        // The stream closes on return, so the file is complete before openssl reads it.
        std::ofstream File(Folder / Name, std::ios::binary | std::ios::trunc);
        File.write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
    }
    std::vector<uint8_t> Read(const char* Name)
    {
        // A file that cannot be opened reads as empty.
        std::ifstream File(Folder / Name, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>());
    }

    std::filesystem::path Folder;
    bool bAvailable = false;
};
