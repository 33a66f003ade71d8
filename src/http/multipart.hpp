#pragma once
// A multipart/form-data body: parts held in memory or streamed from an open file, framed with
// a boundary made fresh for each form. Its length is known before anything is sent, since every
// file part carries the size measured when it was opened, and exactly that many of its bytes are
// sent: a file that grows meanwhile is cut there, one that shrinks fails the send.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "http/upload.hpp"
#include "platform/fd.hpp"

namespace harbrix::http {

struct FormPart {
    std::string name;
    std::optional<std::string> file_name;
    std::string content_type;  // empty: no Content-Type line (a plain text field)
    // The bytes: `text` for a part held in memory, else `file` (read from its position) of
    // `size` bytes.
    std::string text;
    platform::Fd file;
    std::uint64_t size = 0;
    std::string file_label;  // how a failed read names the file
};

// A part from memory.
FormPart text_part(std::string name, std::string bytes, std::string content_type,
                   std::optional<std::string> file_name = std::nullopt);

// A file part from the regular file at `path`, opened now; its file name is the path's last
// component (invalid UTF-8 replaced). Nothing when the file cannot be opened or is no regular
// file.
std::optional<FormPart> file_part(std::string name, const std::filesystem::path& path, std::string content_type);

// A file name as a quoted form-data parameter holds it: '"', CR and LF percent-encoded, as
// browsers send them.
std::string escape_form_file_name(std::string_view name);

class MultipartBody final : public BodySource {
public:
    // The boundary is random; the part names and content types are written as given.
    explicit MultipartBody(std::vector<FormPart> parts);

    [[nodiscard]] const std::string& boundary() const { return boundary_; }
    // "multipart/form-data; boundary=..."
    [[nodiscard]] std::string content_type() const;

    [[nodiscard]] std::uint64_t length() const override { return length_; }
    std::optional<std::size_t> read(char* buffer, std::size_t size) override;
    [[nodiscard]] std::string failure() const override { return failure_; }

private:
    // The body is a run of segments: framing text, or one part's bytes.
    struct Segment {
        std::string text;
        std::optional<std::size_t> part;  // index into parts_
        std::uint64_t size = 0;
    };

    std::vector<FormPart> parts_;
    std::vector<Segment> segments_;
    std::string boundary_;
    std::uint64_t length_ = 0;
    std::size_t segment_ = 0;
    std::uint64_t offset_ = 0;  // within the current segment
    std::string failure_;
};

}  // namespace harbrix::http
