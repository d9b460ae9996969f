#include "Platform/Public/Services/ZvkCrypto.h"

#include <cerrno>
#include <openssl/evp.h>
#include <sys/random.h>

namespace hv
{
bool ZvkSha1(const void* Data, size_t Size, FZvkSha1Digest& OutDigest)
{
    unsigned int Length = 0;
    return EVP_Digest(Data, Size, OutDigest.data(), &Length, EVP_sha1(), nullptr) == 1 && Length == OutDigest.size();
}

// The kernel's generator, as the crypto library seeds its own from it: asking
// it directly spares the library's generator its set-up at start.
bool ZvkSecureRandomBytes(void* Out, size_t Size)
{
    auto* Bytes = static_cast<unsigned char*>(Out);
    while (Size > 0)
    {
        const ssize_t Got = getrandom(Bytes, Size, 0);
        if (Got < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        Bytes += Got;
        Size -= static_cast<size_t>(Got);
    }
    return true;
}

std::string ZvkHexText(const uint8_t* Bytes, size_t Size, bool bUpperCase)
{
    const char* Digits = bUpperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string Text;
    Text.reserve(Size * 2);
    for (size_t Index = 0; Index < Size; ++Index)
    {
        Text += Digits[Bytes[Index] >> 4];
        Text += Digits[Bytes[Index] & 15];
    }
    return Text;
}
}  // namespace hv
