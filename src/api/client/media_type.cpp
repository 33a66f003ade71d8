/*
 * Parses a media type into a lower-case essence and its parameters, or gives nothing when a
 * parameter is malformed. The text is first cut into pieces with regard to quotes; the first piece
 * is the essence and each later one must be name=value, with quoted values going through unquote.
 * Parameter names are lowered, values keep their case.
 */
#include "api/client/media_type.hpp"

#include <vector>

#include "core/strings.hpp"
#include "core/utf8.hpp"

namespace harbrix {
namespace client_media_type {
namespace {

// Splits at ";" outside double quotes; nothing when a quote or an escape is left open.
std::optional<std::vector<std::string_view>> split_pieces(std::string_view text) {
    // The pieces are views into `text` and live no longer than it does.
    std::vector<std::string_view> pieces;
    bool quoted = false;
    bool escaped = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Tested first, so that an escaped quote does not close the string. In a/b; n="x;y" the
        // second semicolon is quoted, which leaves two pieces.
        if (escaped) {
            escaped = false;
        } else if (c == '\\' && quoted) {
            escaped = true;
        } else if (c == ';' && !quoted) {
            pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        } else if (c == '"') {
            quoted = !quoted;
        }
    }
    if (quoted || escaped) return std::nullopt;
    // Pushed even when empty, so there is always a first piece to read. A trailing ";" thus yields
    // an empty piece, which the parser refuses for want of "=".
    pieces.push_back(text.substr(start));
    return pieces;
}

std::optional<std::string> unquote(std::string_view value) {
    // The caller has seen the opening quote; the size test keeps a lone quote from counting as
    // both ends.
    if (value.size() < 2 || value.back() != '"') return std::nullopt;
    std::string_view inner = value.substr(1, value.size() - 2);
    std::string result;
    for (std::size_t i = 0; i < inner.size(); ++i) {
        if (inner[i] == '\\') {
            if (i + 1 == inner.size()) return std::nullopt;
            // The character after a backslash is taken literally, so "a\"b" gives a"b.
            result.push_back(inner[++i]);
        } else if (inner[i] == '"') {
            return std::nullopt;
        } else {
            result.push_back(inner[i]);
        }
    }
    return result;
}

}  // namespace
}  // namespace client_media_type

std::optional<MediaType> parse_media_type(std::string_view text) {
    using namespace client_media_type;
    auto pieces = split_pieces(text);
    if (!pieces) return std::nullopt;
    MediaType result;
    result.essence = ascii_lowercase(utf8::trim_white_space((*pieces)[0]));
    for (std::size_t i = 1; i < pieces->size(); ++i) {
        std::string_view piece = (*pieces)[i];
        // The first "=" divides, so an unquoted value may hold more of them: n=b=c gives b=c.
        auto equals = piece.find('=');
        if (equals == std::string_view::npos) return std::nullopt;
        std::string name = ascii_lowercase(utf8::trim_white_space(piece.substr(0, equals)));
        if (name.empty()) return std::nullopt;
        std::string_view raw = utf8::trim_white_space(piece.substr(equals + 1));
        std::string value;
        if (!raw.empty() && raw.front() == '"') {
            auto unquoted = unquote(raw);
            if (!unquoted) return std::nullopt;
            value = std::move(*unquoted);
        } else {
            if (raw.find('"') != std::string_view::npos) return std::nullopt;
            value = std::string(raw);
        }
        // emplace leaves an existing entry alone and reports false, so a repeated name refuses the
        // whole text, even as "charset" and "Charset".
        if (!result.parameters.emplace(std::move(name), std::move(value)).second) {
            return std::nullopt;
        }
    }
    return result;
}

}  // namespace harbrix
