/*
 * Turns a tab-separated table into rows that say, for each operation, whether a command covers it
 * or it is deferred to a milestone. The text is consumed line by line through views, and only an
 * accepted row copies its fields into strings. The first malformed line ends the parse with a
 * failure that carries its line number, so a caller gets the whole table or no rows.
 */
#include "reference/operation_map.hpp"

#include <fmt/format.h>

#include "core/strings.hpp"

namespace harbrix::command_map {
namespace reference_operation_map {
namespace {


// Compares ranges directly, so the answer depends on no locale and a negative char is simply not a
// match.
bool is_ascii_alnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// An "M" or "m" followed by a digit that does not continue a word, as "M4" or "(m12)" do and
// "XM4" does not.
bool names_milestone(std::string_view text) {
    // Written as `i + 1 < size` because `size() - 1` would wrap around for an empty text.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if ((text[i] == 'M' || text[i] == 'm') && text[i + 1] >= '0' && text[i + 1] <= '9' &&
            (i == 0 || !is_ascii_alnum(text[i - 1]))) {
            return true;
        }
    }
    return false;
}

CommandFailure line_failure(std::size_t line, std::string_view what) {
    return make_unusable_failure(failure_format("operations.tsv:{}: {}", line, what));
}

// Keeps empty fields, so n tabs give n + 1 fields: "a\t\tb" gives "a", "" and "b".
std::vector<std::string_view> split_tabs(std::string_view line) {
    std::vector<std::string_view> fields;
    while (true) {
        std::size_t tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) {
            return fields;
        }
        line.remove_prefix(tab + 1);
    }
}

}  // namespace
}  // namespace reference_operation_map

Result<std::vector<OperationMapRow>> parse_operation_map(std::string_view text) {
    using namespace reference_operation_map;
    constexpr std::string_view kCommand = "command ";
    constexpr std::string_view kDeferred = "deferred ";
    std::vector<OperationMapRow> rows;
    std::size_t number = 0;
    while (!text.empty()) {
        // Counted before blank and comment lines are skipped, so that a failure names the line's
        // real place in the table.
        ++number;
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a line feed needs its own case: `npos + 1` wraps to 0, which would
        // remove nothing and loop forever.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (trim_ascii_whitespace(line).empty() || line.starts_with('#')) {
            continue;
        }
        // A table saved with CRLF line ends reads the same.
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        std::vector<std::string_view> fields = split_tabs(line);
        if (fields.size() != 4) {
            return line_failure(
                number, fmt::format("expected 4 tab-separated fields, found {}", fields.size()));
        }
        // The empty coverage only fills the slot: each branch below replaces it or returns a
        // failure.
        OperationMapRow row{std::string(fields[0]), std::string(fields[1]), std::string(fields[2]),
                            CommandCoverage{}};
        std::string_view coverage = fields[3];
        if (coverage.starts_with(kCommand)) {
            std::string_view path = trim_ascii_whitespace(coverage.substr(kCommand.size()));
            if (path.empty()) {
                return line_failure(number, "a command coverage must name the command");
            }
            row.coverage = CommandCoverage{std::string(path)};
        } else if (coverage.starts_with(kDeferred)) {
            std::string_view reason = coverage.substr(kDeferred.size());
            // For "deferred M4 later" the reason is "M4 later", accepted at its first character;
            // an empty reason is refused here too.
            if (!names_milestone(reason)) {
                return line_failure(
                    number, fmt::format("a deferral must name its milestone as Mn: {}", reason));
            }
            row.coverage = DeferredCoverage{std::string(trim_ascii_whitespace(reason))};
        } else {
            return line_failure(
                number,
                fmt::format("coverage must start with `command ` or `deferred `: {}", coverage));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

Result<std::vector<OperationMapRow>> read_operation_map() {
    return parse_operation_map(carried_operation_table());
}

}  // namespace harbrix::command_map
