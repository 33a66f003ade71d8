#pragma once
// The text pieces of the Markdown command reference: one table row per declared argument, brace
// escaping for descriptions, and wrapping of long lines to the page width. They read the
// declarations only, never a parse result.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "cli/model.hpp"

namespace harbrix::reference {

struct ReferenceArgumentRow {
    std::string name;              // "--token", "-v" or "<UUID>"; not escaped for the table
    std::string_view takes_value;  // "yes" or "no"
    std::string description;       // one table cell: no line breaks, "|" and braces escaped
};

// The rows of one command's arguments in declaration order. Hidden arguments never appear;
// global ones only when `include_global` is set (the root's own table).
class ReferenceArgumentRows {
  public:
    ReferenceArgumentRows(const cli::Command& command, bool include_global)
        : command_(&command), include_global_(include_global) {}
    std::optional<ReferenceArgumentRow> next();

  private:
    const cli::Command* command_;
    bool include_global_;
    std::size_t index_ = 0;
};

// The next row of `rows`, or nothing at the end.
std::optional<ReferenceArgumentRow> next_reference_argument_row(ReferenceArgumentRows& rows);

// Every "{" becomes "\{" and every "}" becomes "\}".
std::string escape_reference_braces(std::string_view text);

// The page is 116 bytes wide.
inline constexpr std::size_t kReferencePageWidth = 116;

// The lines of `text`, each wrapped to the page width at single spaces. A continuation line
// starts with its line's own indent followed by `prefix`. A word longer than the page stays
// whole on a line of its own.
class ReferenceLineWrapper {
  public:
    ReferenceLineWrapper(std::string_view text, std::string_view prefix)
        : rest_(text), prefix_(prefix) {}
    std::optional<std::string> next();

  private:
    std::string_view rest_;
    std::string prefix_;
};

// The next source line of `lines`, wrapped, or nothing at the end.
std::optional<std::string> wrap_reference_line(ReferenceLineWrapper& lines);

// The wrapped lines of `text` joined with line breaks.
std::string wrap_reference_text(std::string_view text, std::string_view prefix);

}  // namespace harbrix::reference
