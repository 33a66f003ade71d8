/*
 * Finds one named member in a ZIP archive held in memory and returns its bytes. The search starts
 * at the tail, where the end record points to the central directory; the directory entry points to
 * the member's local header, and that header to the data. Reads go through a bounds-checked view
 * whose empty results turn into failure. Stored data is copied out, while deflated data is
 * inflated and must end at exactly the declared size.
 */
#include "commands/files/engine/engine_archive.hpp"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace harbrix {
namespace engine_archive {
namespace {

// Signatures are compared as little-endian numbers: this one lies in the archive as the letters PK
// followed by the bytes 5 and 6.
constexpr std::uint32_t end_of_directory_signature = 0x06054b50;
constexpr std::uint32_t directory_entry_signature = 0x02014b50;
constexpr std::uint32_t local_header_signature = 0x04034b50;
constexpr std::size_t end_of_directory_size = 22;
// The end record stores its comment length in 16 bits, which bounds how far before the tail the
// record can start.
constexpr std::size_t longest_comment = 65535;

// Little-endian reads that refuse to run past the end of the archive.
class Bytes {
public:
    explicit Bytes(std::string_view data) : data_(data) {}

    [[nodiscard]] bool has(std::size_t offset, std::size_t size) const {
        // Subtracting instead of adding offset and size avoids overflow. With 100 bytes, offset 98
        // and size 4, the test is 4 <= 2 and fails.
        return offset <= data_.size() && size <= data_.size() - offset;
    }
    [[nodiscard]] std::optional<std::uint32_t> u16(std::size_t offset) const { return read(offset, 2); }
    [[nodiscard]] std::optional<std::uint32_t> u32(std::size_t offset) const { return read(offset, 4); }
    // Does no check of its own: callers ask has() first, since substr would shorten a range that
    // runs over the end.
    [[nodiscard]] std::string_view slice(std::size_t offset, std::size_t size) const {
        return data_.substr(offset, size);
    }
    [[nodiscard]] std::size_t size() const { return data_.size(); }

private:
    [[nodiscard]] std::optional<std::uint32_t> read(std::size_t offset, std::size_t width) const {
        if (!has(offset, width)) return std::nullopt;
        std::uint32_t value = 0;
        // Goes from the highest byte down, so the bytes 34 12 (hex) become 0x12 and then 0x1234.
        for (std::size_t i = width; i-- > 0;) {
            value = (value << 8U) | static_cast<unsigned char>(data_[offset + i]);
        }
        return value;
    }

    std::string_view data_;
};

std::optional<std::size_t> find_end_of_directory(const Bytes& bytes) {
    if (bytes.size() < end_of_directory_size) return std::nullopt;
    const std::size_t last = bytes.size() - end_of_directory_size;
    // For an archive of 100000 bytes, last is 99978 and first is 34443; a small archive is
    // searched from its start.
    const std::size_t first = last > longest_comment ? last - longest_comment : 0;
    // The comparison happens before the decrement, so both last and first are visited and the
    // unsigned index cannot wrap when first is 0.
    for (std::size_t at = last + 1; at-- > first;) {
        if (bytes.u32(at) == end_of_directory_signature) return at;
    }
    return std::nullopt;
}

// Raw Deflate into at most `size` bytes; data that would come out longer, or shorter, fails.
// The buffer grows with what the data inflates to, so an archive that merely declares a large
// member costs no more memory than its data really yields.
std::optional<std::string> inflate_exactly(std::string_view compressed, std::size_t size) {
    // zlib counts both buffers in uInt, so a larger value would be cut short by the casts below.
    if (compressed.size() > std::numeric_limits<uInt>::max() || size > std::numeric_limits<uInt>::max()) {
        return std::nullopt;
    }
    constexpr std::size_t step = std::size_t{1} << 20;
    z_stream stream{};
    // Negative window bits select raw Deflate without the zlib header and checksum, which is how
    // ZIP stores it.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    std::string out;
    std::size_t produced = 0;
    int status = Z_OK;
    // Room for one byte past the declared size: inflate filling it proves the data is longer.
    while (status == Z_OK && produced <= size) {
        // A declared size of 3 MiB gives three rounds of 1 MiB and, if the stream has not ended by
        // then, a last round of one byte.
        const std::size_t room = std::min(size + 1 - produced, step);
        out.resize(produced + room);
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
        stream.avail_out = static_cast<uInt>(room);
        status = inflate(&stream, Z_NO_FLUSH);
        produced = out.size() - stream.avail_out;
    }
    inflateEnd(&stream);
    // Truncated data never reaches Z_STREAM_END, so it fails here even if it yielded the right
    // number of bytes.
    if (status != Z_STREAM_END || produced != size) return std::nullopt;
    out.resize(size);
    return out;
}

}  // namespace
}  // namespace engine_archive

std::optional<std::string> extract_engine_program(std::string_view archive, std::string_view member) {
    using namespace engine_archive;
    const Bytes bytes{archive};
    const auto end = find_end_of_directory(bytes);
    if (!end) return std::nullopt;
    // In the end record, offset 10 holds the number of entries and offset 16 the start of the
    // directory.
    const auto entries = bytes.u16(*end + 10);
    const auto directory = bytes.u32(*end + 16);
    if (!entries || !directory) return std::nullopt;

    std::size_t at = *directory;
    for (std::uint32_t index = 0; index < *entries; ++index) {
        // A position beyond the archive reads as nothing, which differs from the signature, so a
        // bad directory offset or a wrong entry length also ends here.
        if (bytes.u32(at) != directory_entry_signature) return std::nullopt;
        const auto name_length = bytes.u16(at + 28);
        const auto extra_length = bytes.u16(at + 30);
        const auto comment_length = bytes.u16(at + 32);
        if (!name_length || !extra_length || !comment_length || !bytes.has(at + 46, *name_length)) {
            return std::nullopt;
        }
        if (bytes.slice(at + 46, *name_length) != member) {
            // An entry is 46 fixed bytes plus its three variable parts: lengths of 20, 24 and 0
            // move on by 90.
            at += 46 + *name_length + *extra_length + *comment_length;
            continue;
        }
        const auto method = bytes.u16(at + 10);
        // Both sizes come from the directory entry, because a local header may hold zeros when the
        // archive was written as a stream.
        const auto compressed_size = bytes.u32(at + 20);
        const auto size = bytes.u32(at + 24);
        const auto local = bytes.u32(at + 42);
        if (!method || !compressed_size || !size || !local) return std::nullopt;
        if (bytes.u32(*local) != local_header_signature) return std::nullopt;
        // The local header has its own name and extra lengths, and the extra part can differ from
        // the directory's, so the lengths read earlier cannot be reused.
        const auto local_name = bytes.u16(*local + 26);
        const auto local_extra = bytes.u16(*local + 28);
        if (!local_name || !local_extra) return std::nullopt;
        const std::size_t data = std::size_t{*local} + 30 + *local_name + *local_extra;
        if (!bytes.has(data, *compressed_size)) return std::nullopt;
        const auto compressed = bytes.slice(data, *compressed_size);
        if (*method == 0) {
            if (compressed.size() != *size) return std::nullopt;
            return std::string{compressed};
        }
        if (*method == 8) return inflate_exactly(compressed, *size);
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace harbrix
