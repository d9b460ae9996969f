#include "Platform/Public/Services/ZvkCrc32.h"

#include <isa-l/crc.h>

namespace hv
{
// ISA-L folds the bytes with carry-less multiplies, about a tenth of
// zlib's cost; the spooled runs and the demos' streams are checked a
// megabyte at a time.
uint32_t ZvkCrc32(uint32_t Crc, std::span<const uint8_t> Bytes)
{
    return crc32_gzip_refl(Crc, Bytes.data(), Bytes.size());
}
}  // namespace hv
