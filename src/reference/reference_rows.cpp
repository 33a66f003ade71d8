/*
 * Builds the text pieces of a Markdown reference page: argument table cells and width-limited
 * lines. Rows and lines are both pulled one at a time from an object that remembers its position,
 * so an object serves a single pass and an empty optional ends it. Row descriptions go through the
 * brace escaping here, while wrapping takes its text as given and escapes nothing.
 */
#include "reference/reference_rows.hpp"

#include <fmt/format.h>

#include "core/strings.hpp"

namespace harbrix::reference {

std::optional<ReferenceArgumentRow> ReferenceArgumentRows::next() {
    const auto& args = command_->args();
    while (index_ < args.size()) {
        // The index moves on before the filter runs, so a skipped argument cannot stall the loop
        // and the next call resumes after the row returned.
        const cli::Arg& arg = args[index_++];
        if (arg.is_hidden() || (arg.is_global() && !include_global_)) {
            continue;
        }
        ReferenceArgumentRow row;
        if (!arg.long_name().empty()) {
            row.name = "--" + arg.long_name();
        } else if (arg.short_flag() != 0) {
            row.name = std::string("-") + arg.short_flag();
        } else {
            row.name = fmt::format("<{}>", arg.value_name().empty() ? arg.id() : arg.value_name());
        }
        row.takes_value = arg.is_flag() ? "no" : "yes";
        // A raw line break or pipe would end the table cell early, so "a|b" becomes "a\|b". Braces
        // are escaped in a second pass, which leaves the added backslashes alone.
        std::string cell;
        for (char c : arg.help()) {
            if (c == '\n') {
                cell += ' ';
            } else if (c == '|') {
                cell += "\\|";
            } else {
                cell += c;
            }
        }
        row.description = escape_reference_braces(cell);
        if (!arg.env().empty()) {
            row.description = fmt::format("{} (or {})", row.description, arg.env());
        }
        return row;
    }
    return std::nullopt;
}

std::optional<ReferenceArgumentRow> next_reference_argument_row(ReferenceArgumentRows& rows) {
    return rows.next();
}

std::optional<std::string> wrap_reference_line(ReferenceLineWrapper& lines) {
    return lines.next();
}

std::string escape_reference_braces(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        if (c == '{' || c == '}') {
            escaped += '\\';
        }
        escaped += c;
    }
    return escaped;
}

std::optional<std::string> ReferenceLineWrapper::next() {
    // Only used-up input ends the sequence: a blank line between others comes back as an empty
    // string, and a final line break adds no extra line.
    if (rest_.empty()) {
        return std::nullopt;
    }
    std::string_view line = rest_;
    if (std::size_t end = rest_.find('\n'); end != std::string_view::npos) {
        line = rest_.substr(0, end);
        rest_.remove_prefix(end + 1);
    } else {
        rest_ = {};
    }
    if (line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    std::string_view body = trim_leading(line, kSpaceAndTab);
    std::string_view indent = line.substr(0, line.size() - body.size());
    std::string continuation = std::string(indent) + prefix_;
    std::string out(indent);
    std::size_t width = indent.size();
    bool first = true;
    while (true) {
        // Consecutive spaces give empty pieces that cost one byte of width each, so spacing inside
        // a line survives.
        std::size_t space = body.find(' ');
        std::string_view piece = body.substr(0, space);
        if (first) {
            // The first word always stays on the line, and counts toward its width.
            out += piece;
            width += piece.size();
            first = false;
        } else if (width + piece.size() + 1 < kReferencePageWidth + 1) {
            // The 1 added to the piece is its joining space: at width 110 a 5-byte word makes 116
            // and stays, while a 6-byte word makes 117 and starts a new line.
            out += ' ';
            out += piece;
            width += piece.size() + 1;
        } else {
            out += '\n';
            out += continuation;
            out += piece;
            width = continuation.size() + piece.size();
        }
        if (space == std::string_view::npos) {
            break;
        }
        body.remove_prefix(space + 1);
    }
    return out;
}

std::string wrap_reference_text(std::string_view text, std::string_view prefix) {
    ReferenceLineWrapper wrapper(text, prefix);
    std::string out;
    // A flag rather than a test for empty output, since a blank first line still needs its line
    // break.
    bool first = true;
    while (auto line = wrap_reference_line(wrapper)) {
        if (!first) {
            out += '\n';
        }
        out += *line;
        first = false;
    }
    return out;
}

}  // namespace harbrix::reference
