/*
 * Builds a ZIP archive in memory as one string of bytes. make_zip appends each member's local
 * header and data to the archive while it gathers the matching central directory entries in a
 * second string, then adds that directory and the end record. The small makers prepare members,
 * and one of them swaps the true uncompressed size for a claimed one, which is written without
 * comparing it with the data.
 */
#include "support/zip_writer.hpp"

#include <zlib.h>

namespace harbrix::testing {
namespace {

// Low byte first, as ZIP lays out its numbers: through put32, 0x04034b50 comes out as 50 4b 03 04.
// Bits above the sixteenth are dropped.
void put16(std::string& out, std::uint32_t value) {
    out.push_back(static_cast<char>(value & 0xffU));
    out.push_back(static_cast<char>((value >> 8U) & 0xffU));
}
void put32(std::string& out, std::uint32_t value) {
    put16(out, value & 0xffffU);
    put16(out, value >> 16U);
}

std::string raw_deflate(std::string_view data) {
    z_stream stream{};
    // Negative window bits make zlib leave out its own header and checksum, which a ZIP member
    // does not carry.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound needs the initialised stream; a buffer of this size lets one call with Z_FINISH
    // take all the input.
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}



}  // namespace

Member stored(std::string name, std::string data) { return {std::move(name), std::move(data), false, std::nullopt, 0xffff}; }
Member deflated(std::string name, std::string data) { return {std::move(name), std::move(data), true, std::nullopt, 0xffff}; }
Member declaring(Member member, std::uint32_t size) {
    member.declared_size = size;
    return member;
}

std::string make_zip(const std::vector<Member>& members, std::string_view comment) {
    std::string zip;
    std::string directory;
    for (const auto& member : members) {
        const auto stored = member.deflated ? raw_deflate(member.data) : member.data;
        const std::uint16_t method =
            member.method_override != 0xffff ? member.method_override : (member.deflated ? 8 : 0);
        // A claimed size goes into the local header and the directory entry alike; the compressed
        // size written beside it stays the real one.
        const auto size = member.declared_size.value_or(static_cast<std::uint32_t>(member.data.size()));
        // Taken before the local header is appended, since the directory entry must point at that
        // header's first byte.
        const auto offset = static_cast<std::uint32_t>(zip.size());
        put32(zip, 0x04034b50);
        put16(zip, 20), put16(zip, 0), put16(zip, method), put32(zip, 0), put32(zip, 0);
        put32(zip, static_cast<std::uint32_t>(stored.size())), put32(zip, size);
        put16(zip, static_cast<std::uint32_t>(member.name.size())), put16(zip, 0);
        zip += member.name;
        zip += stored;
        put32(directory, 0x02014b50);
        put16(directory, 20), put16(directory, 20), put16(directory, 0), put16(directory, method);
        put32(directory, 0), put32(directory, 0);
        put32(directory, static_cast<std::uint32_t>(stored.size())), put32(directory, size);
        put16(directory, static_cast<std::uint32_t>(member.name.size()));
        put16(directory, 0), put16(directory, 0), put16(directory, 0), put16(directory, 0);
        put32(directory, 0), put32(directory, offset);
        directory += member.name;
    }
    const auto directory_offset = static_cast<std::uint32_t>(zip.size());
    zip += directory;
    put32(zip, 0x06054b50);
    put16(zip, 0), put16(zip, 0);
    put16(zip, static_cast<std::uint32_t>(members.size())), put16(zip, static_cast<std::uint32_t>(members.size()));
    put32(zip, static_cast<std::uint32_t>(directory.size())), put32(zip, directory_offset);
    put16(zip, static_cast<std::uint32_t>(comment.size()));
    zip += comment;
    return zip;
}


}  // namespace harbrix::testing
