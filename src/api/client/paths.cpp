#include "api/client/paths.hpp"

#include <fmt/format.h>

namespace harbrix {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool is_unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

std::string encode(std::string_view text, bool keep_colon_and_at) {
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (is_unreserved(byte) || (keep_colon_and_at && (c == ':' || c == '@'))) {
            result.push_back(c);
        } else {
            result.push_back('%');
            result.push_back(kHex[byte >> 4]);
            result.push_back(kHex[byte & 0xF]);
        }
    }
    return result;
}

}  // namespace

std::string percent_encode_path_segment(std::string_view text) { return encode(text, false); }

std::variant<std::string, PathRefusal> fill_api_path(std::string_view path_template,
                                                     std::span<const std::string_view> args, SegmentBytes kept) {
    std::string path;
    std::size_t next_arg = 0;
    while (!path_template.empty()) {
        auto open = path_template.find('{');
        path.append(path_template.substr(0, open));
        if (open == std::string_view::npos) break;
        auto close = path_template.find('}', open);
        std::string_view value = next_arg < args.size() ? args[next_arg] : std::string_view();
        ++next_arg;
        if (auto problem = path_segment_problem(value)) return PathRefusal{std::move(*problem)};
        path += encode(value, kept == SegmentBytes::UnreservedColonAt);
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
