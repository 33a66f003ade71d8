/*
 * Writes a list so that hidden characters in its values can be seen on a terminal. Each value is
 * decoded into code points, and each of these leaves as a short backslash escape, as a hex escape,
 * or unchanged. Since quotes and backslashes are escaped too, a value cannot appear to end early.
 */
#include "commands/common/quoted_list.hpp"

#include <fmt/format.h>
#include <unicode/uchar.h>

#include <cstdint>
#include <string_view>

#include "core/utf8.hpp"

namespace harbrix {
namespace common_quoted_list {
namespace {

// What ICU calls a combining (grapheme-extending) mark, and what has no glyph of its own:
// controls, format characters, unassigned and private code points, separators other than the
// plain space.
bool is_escaped_character(char32_t c) {
    // Asked as a property because the switch below has no case for marks: U+0301, a combining
    // accent, would fall to its default and be printed.
    if (u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_GRAPHEME_EXTEND))
        return true;
    // The plain space is itself a U_SPACE_SEPARATOR, so it has to leave before the switch.
    if (c == U' ')
        return false;
    switch (u_charType(static_cast<UChar32>(c))) {
        case U_CONTROL_CHAR:
        case U_FORMAT_CHAR:
        case U_SURROGATE:
        case U_PRIVATE_USE_CHAR:
        case U_UNASSIGNED:
        case U_SPACE_SEPARATOR:
        case U_LINE_SEPARATOR:
        case U_PARAGRAPH_SEPARATOR:
            return true;
        default:
            return false;
    }
}

void append_quoted(std::string& out, std::string_view value) {
    out += '"';
    for (char32_t c : utf8::code_points(value)) {
        switch (c) {
            case U'\\':
                out += "\\\\";
                // Continues the for loop, so a short escape never reaches the general test below.
                continue;
            case U'"':
                out += "\\\"";
                continue;
            case U'\t':
                out += "\\t";
                continue;
            case U'\r':
                out += "\\r";
                continue;
            case U'\n':
                out += "\\n";
                continue;
            case U'\0':
                out += "\\0";
                continue;
            default:
                break;
        }
        if (is_escaped_character(c)) {
            out += fmt::format("\\u{{{:x}}}", static_cast<std::uint32_t>(c));
        } else {
            utf8::append(out, c);
        }
    }
    out += '"';
}

}  // namespace
}  // namespace common_quoted_list

std::string render_quoted_list(const std::vector<std::string>& values) {
    using namespace common_quoted_list;
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += ", ";
        // Quoting keeps a comma inside a value apart from the separator: one value "a, b" differs
        // from "a", "b".
        append_quoted(out, values[i]);
    }
    out += ']';
    return out;
}

}  // namespace harbrix
