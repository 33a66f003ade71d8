/*
 * Builds request paths from templates by percent-encoding one argument per placeholder. Both
 * public ways to an encoded segment share encode, but only fill_api_path runs path_segment_problem
 * first; percent_encode_path_segment encodes whatever it is given, so ".." comes out of it
 * unchanged.
 */
#include "api/client/paths.hpp"

#include <fmt/format.h>

#include "core/percent_encoding.hpp"

namespace harbrix {
namespace client_paths {
namespace {

bool is_unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

std::string encode(std::string_view text, bool keep_colon_and_at) {
    std::string result;
    result.reserve(text.size());
    append_percent_encoded(result, text, [keep_colon_and_at](unsigned char c) {
        return is_unreserved(c) || (keep_colon_and_at && (c == ':' || c == '@'));
    });
    return result;
}

}  // namespace
}  // namespace client_paths

std::string percent_encode_path_segment(std::string_view text) {
    using namespace client_paths;
    return encode(text, false);
}

std::variant<std::string, PathRefusal> fill_api_path(std::string_view path_template,
                                                     std::span<const std::string_view> args, SegmentBytes kept) {
    using namespace client_paths;
    std::string path;
    std::size_t next_arg = 0;
    while (!path_template.empty()) {
        auto open = path_template.find('{');
        // With no brace left, open is npos and substr takes the whole remainder, so the literal
        // tail is appended before the loop ends.
        path.append(path_template.substr(0, open));
        if (open == std::string_view::npos) break;
        auto close = path_template.find('}', open);
        std::string_view value = next_arg < args.size() ? args[next_arg] : std::string_view();
        ++next_arg;
        // Encoding keeps dots, so ".." has to be caught here; a slash needs no check because
        // encoding escapes it.
        if (auto problem = path_segment_problem(value)) return PathRefusal{std::move(*problem)};
        path += encode(value, kept == SegmentBytes::UnreservedColonAt);
        // Placeholder names are never read: "/c/{company}/x" with "a b" gives "/c/a%20b/x". An
        // unclosed brace consumes the rest of the template.
        path_template.remove_prefix(close == std::string_view::npos ? path_template.size() : close + 1);
    }
    return path;
}

std::optional<std::string> path_segment_problem(std::string_view text) {
    if (text.empty()) return std::string("an empty identifier cannot name an API object");
    if (text == "." || text == "..") {
        return fmt::format("\"{}\" cannot name an API object", text);
    }
    return std::nullopt;
}

}  // namespace harbrix
