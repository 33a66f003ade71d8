#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace harbrix {

struct MediaType {
    // Type and subtype, trimmed, ASCII lower case.
    std::string essence;
    // Names trimmed and lower case, each once; values as given (quoted ones unescaped).
    std::map<std::string, std::string> parameters;
};

// Splits a content-type value into its essence and parameters; nothing when it is malformed.
std::optional<MediaType> parse_media_type(std::string_view text);

}  // namespace harbrix
