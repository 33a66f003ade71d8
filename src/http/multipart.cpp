/*
 * Builds a multipart/form-data body from text and open files and hands it out in pieces, so a file
 * is never loaded whole. The constructor lays the form out as segments, each either literal
 * framing or the index of a part, and adds up their sizes before any content is read. The read
 * method then walks forward through them, keeping its place in segment_ and offset_. When a file
 * cannot deliver its recorded size, it returns nullopt and leaves the reason in failure_.
 */
#include "http/multipart.hpp"

#include <algorithm>
#include <cstring>

#include <fmt/format.h>

#include "core/hex.hpp"
#include "core/percent_encoding.hpp"
#include "core/utf8.hpp"
#include "platform/open_file.hpp"
#include "platform/random.hpp"

namespace harbrix::http {
namespace http_multipart {
namespace {

std::string fresh_boundary() {
    char bytes[16];
    std::string boundary = "harbrix-form-";
    if (platform::fill_random_bytes(bytes, sizeof bytes) != 0) {
        // Only a boundary that occurs in a part would break the form; the kernel's generator
        // failing is rare enough that a fixed long one will do.
        return boundary + "7f3a9c1e5b2d4e6f8a0b1c2d3e4f5a6b";
    }
    return boundary + hex_encode(std::string_view(bytes, sizeof bytes));
}

}  // namespace
}  // namespace http_multipart

FormPart text_part(std::string name, std::string bytes, std::string content_type,
                   std::optional<std::string> file_name) {
    FormPart part;
    part.name = std::move(name);
    part.file_name = std::move(file_name);
    part.content_type = std::move(content_type);
    // Must come before the move below, which leaves bytes unspecified.
    part.size = bytes.size();
    part.text = std::move(bytes);
    return part;
}

std::optional<FormPart> file_part(std::string name, const std::filesystem::path& path, std::string content_type) {
    platform::OpenedFile opened = platform::open_regular_file(path);
    if (!opened.fd.valid()) return std::nullopt;
    FormPart part;
    part.name = std::move(name);
    part.file_name = utf8::decode_lossy(path.filename().string());
    part.content_type = std::move(content_type);
    part.file = std::move(opened.fd);
    // The size at opening is what the body's length is computed from, so read holds the file to
    // it.
    part.size = opened.size;
    part.file_label = path.string();
    return part;
}

std::string escape_form_file_name(std::string_view name) {
    std::string escaped;
    escaped.reserve(name.size());
    // A raw quote would end the quoted value and a line break would start a new header line; a"b
    // becomes a%22b. A percent sign already in the name stays as it is.
    append_percent_encoded(escaped, name, [](unsigned char c) { return c != '"' && c != '\r' && c != '\n'; });
    return escaped;
}

MultipartBody::MultipartBody(std::vector<FormPart> parts)
    : parts_(std::move(parts)), boundary_(http::http_multipart::fresh_boundary()) {
    using namespace http_multipart;
    for (std::size_t index = 0; index < parts_.size(); ++index) {
        const FormPart& part = parts_[index];
        std::string head = fmt::format("--{}\r\nContent-Disposition: form-data; name=\"{}\"", boundary_,
                                       escape_form_file_name(part.name));
        if (part.file_name) head += fmt::format("; filename=\"{}\"", escape_form_file_name(*part.file_name));
        // A plain text field goes without a type of its own, as browsers send one.
        if (!part.content_type.empty()) head += fmt::format("\r\nContent-Type: {}", part.content_type);
        head += "\r\n\r\n";
        segments_.push_back({std::move(head), std::nullopt, 0});
        segments_.push_back({std::string(), index, part.size});
        segments_.push_back({"\r\n", std::nullopt, 0});
    }
    segments_.push_back({fmt::format("--{}--\r\n", boundary_), std::nullopt, 0});
    for (auto& segment : segments_) {
        // Tests whether an index is present, not its value, so part 0 counts as a part and keeps
        // the size set above.
        if (!segment.part) segment.size = segment.text.size();
        length_ += segment.size;
    }
}

std::string MultipartBody::content_type() const { return "multipart/form-data; boundary=" + boundary_; }

std::optional<std::size_t> MultipartBody::read(char* buffer, std::size_t size) {
    // A loop, because an empty part is a segment of size 0; stopping on it would return 0, which
    // means the end of the body.
    while (segment_ < segments_.size() && offset_ == segments_[segment_].size) {
        ++segment_;
        offset_ = 0;
    }
    if (segment_ == segments_.size() || size == 0) return 0;
    Segment& segment = segments_[segment_];
    // One call never crosses a segment: with 20000 bytes left and a 16384-byte buffer, it asks for
    // 16384, then 3616. The cap also keeps out bytes added to a file after opening.
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(size, segment.size - offset_));
    if (!segment.part) {
        std::memcpy(buffer, segment.text.data() + offset_, want);
        offset_ += want;
        return want;
    }
    FormPart& part = parts_[*segment.part];
    if (!part.file.valid()) {
        std::memcpy(buffer, part.text.data() + offset_, want);
        offset_ += want;
        return want;
    }
    long got = platform::read_some(part.file, buffer, want);
    if (got < 0) {
        failure_ = fmt::format("[{}] could not be read while it was sent", part.file_label);
        return std::nullopt;
    }
    // At least one byte was asked for, so 0 here means the file ended early.
    if (got == 0) {
        failure_ = fmt::format("[{}] became shorter than its {} bytes while it was sent", part.file_label, part.size);
        return std::nullopt;
    }
    offset_ += static_cast<std::uint64_t>(got);
    return static_cast<std::size_t>(got);
}

}  // namespace harbrix::http
