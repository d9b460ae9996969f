#pragma once

#include <zlib.h>

#include <string>

// One gzip member made by zlib's own deflate, apart from the game's inflate.
inline std::string ZvkTestGzip(const std::string& Data)
{
    z_stream Stream{};
    deflateInit2(&Stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string Out(deflateBound(&Stream, Data.size()) + 32, '\0');
    Stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(Data.data()));
    Stream.avail_in = static_cast<uInt>(Data.size());
    Stream.next_out = reinterpret_cast<Bytef*>(Out.data());
    Stream.avail_out = static_cast<uInt>(Out.size());
    deflate(&Stream, Z_FINISH);
    Out.resize(Stream.total_out);
    deflateEnd(&Stream);
    return Out;
}
