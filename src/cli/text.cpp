#include "cli/text.hpp"

#include <algorithm>

namespace harbrix::cli {
namespace {

// Decodes one UTF-8 sequence at `at`; returns its length, or 0 when the bytes there are not
// a well-formed sequence (overlong forms, surrogates and values past U+10FFFF included).
std::size_t decode(std::string_view bytes, std::size_t at, char32_t& out) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    unsigned char lead = byte(at);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        out = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (at + length > bytes.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return 0;
        }
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return 0;
    }
    out = value;
    return length;
}

void append_utf8(std::string& text, char32_t cp) {
    if (cp < 0x80) {
        text.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        text.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        text.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        text.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        text.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        text.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        text.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

bool is_valid_utf8(std::string_view bytes) {
    char32_t cp = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        std::size_t length = decode(bytes, at, cp);
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

std::vector<char32_t> text_to_chars(std::string_view text) {
    std::vector<char32_t> chars;
    char32_t cp = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = decode(text, at, cp);
        chars.push_back(length == 0 ? U'\uFFFD' : cp);
        at += length == 0 ? 1 : length;
    }
    return chars;
}

std::string lossy_utf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (char32_t cp : text_to_chars(bytes)) {
        append_utf8(text, cp);
    }
    return text;
}

bool is_unicode_white_space(char32_t cp) {
    return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F ||
           cp == 0x205F || cp == 0x3000;
}

std::string_view trim_unicode_white_space(std::string_view text) {
    std::size_t begin = 0;
    char32_t cp = 0;
    while (begin < text.size()) {
        std::size_t length = decode(text, begin, cp);
        if (length == 0 || !is_unicode_white_space(cp)) {
            break;
        }
        begin += length;
    }
    std::size_t end = begin;
    for (std::size_t at = begin; at < text.size();) {
        std::size_t length = decode(text, at, cp);
        if (length == 0) {
            at += 1;
            end = at;
            continue;
        }
        at += length;
        if (!is_unicode_white_space(cp)) {
            end = at;
        }
    }
    return text.substr(begin, end - begin);
}

std::size_t text_columns(std::string_view text) {
    std::size_t columns = 0;
    char32_t cp = 0;
    for (std::size_t at = 0; at < text.size(); ++columns) {
        std::size_t length = decode(text, at, cp);
        at += length == 0 ? 1 : length;
    }
    return columns;
}

std::vector<std::string_view> wrap_words(std::string_view line, std::size_t width) {
    std::vector<std::string_view> pieces;
    std::size_t piece = 0;      // where the piece being filled starts
    std::size_t piece_end = 0;  // the end of its last word
    std::size_t used = 0;       // its columns up to piece_end
    bool has_word = false;
    for (std::size_t at = 0; at < line.size();) {
        std::size_t word = line.find_first_not_of(' ', at);
        if (word == std::string_view::npos) {
            break;
        }
        std::size_t word_end = std::min(line.find(' ', word), line.size());
        std::size_t gap = word - at;
        std::size_t columns = text_columns(line.substr(word, word_end - word));
        if (has_word && used + gap + columns > width) {
            pieces.push_back(line.substr(piece, piece_end - piece));
            piece = word;
            used = columns;
        } else {
            used += gap + columns;
        }
        piece_end = word_end;
        has_word = true;
        at = word_end;
    }
    pieces.push_back(line.substr(piece, piece_end - piece));
    return pieces;
}

}  // namespace harbrix::cli
