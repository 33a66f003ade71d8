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

std::string encode_raw_path_segment(std::string_view text) { return "/" + encode(text, true); }

std::string build_encoded_api_path(std::initializer_list<std::string_view> segments) {
    std::string path;
    for (std::string_view segment : segments) path += encode_raw_path_segment(segment);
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
