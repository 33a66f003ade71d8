#pragma once
// API paths: every path parameter lands in exactly one segment, whatever it holds.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace harbrix {

// The declared operations' encoder: only A-Z a-z 0-9 - . _ ~ stay; every other byte is %XX.
std::string percent_encode_path_segment(std::string_view text);

// Which bytes a filled segment keeps as they are. The uploads and the download routes keep ":"
// and "@" too: a download link is compared with its route as the server writes it.
enum class SegmentBytes { Unreserved, UnreservedColonAt };

// Why a path parameter cannot be sent.
struct PathRefusal {
    std::string reason;
};

// The template with each "{...}" placeholder replaced, in order, by the next argument encoded
// as one segment; a missing argument counts as empty. An argument that is empty, "." or ".."
// would name another resource than the one meant once a server or proxy normalises the path,
// so it refuses the whole path instead.
std::variant<std::string, PathRefusal> fill_api_path(std::string_view path_template,
                                                     std::span<const std::string_view> args,
                                                     SegmentBytes kept = SegmentBytes::Unreserved);

// Why a path parameter cannot be sent: an empty, "." or ".." segment. Nothing when fine.
std::optional<std::string> path_segment_problem(std::string_view text);

}  // namespace harbrix
