#include "platform/file_names.hpp"

namespace harbrix::platform {
namespace {

// The length of the valid UTF-8 sequence at the start of `text`, or 0 when it is not one
// (overlong forms, surrogates and code points past U+10FFFF included).
std::size_t utf8_sequence_length(std::string_view text, char32_t* code_point) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        *code_point = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, smallest = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        value = (value << 6) | (byte(i) & 0x3F);
    }
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    *code_point = value;
    return length;
}

bool is_control(char32_t code_point) {
    return code_point < 0x20 || (code_point >= 0x7F && code_point <= 0x9F);
}

}  // namespace

std::optional<std::string> plain_file_name(std::string_view name) {
    auto separator = name.find_last_of("/\\");
    if (separator != std::string_view::npos) name.remove_prefix(separator + 1);
    std::string kept;
    kept.reserve(name.size());
    while (!name.empty()) {
        char32_t code_point = 0;
        std::size_t length = utf8_sequence_length(name, &code_point);
        if (length == 0) {
            name.remove_prefix(1);
            continue;
        }
        if (!is_control(code_point)) kept.append(name.substr(0, length));
        name.remove_prefix(length);
    }
    // A leading dot hides the file, and "." or ".." would name a folder instead of a file.
    auto first = kept.find_first_not_of('.');
    if (first == std::string::npos) return std::nullopt;
    return kept.substr(first);
}

}  // namespace harbrix::platform
