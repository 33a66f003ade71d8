#pragma once
// The help pages and usage lines, generated from the command model.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "cli/model.hpp"
#include "core/failure.hpp"
#include "platform/io.hpp"

namespace harbrix::cli {

// The arguments a command accepts: its own, then the global ones of its ancestors.
std::vector<const Arg*> visible_args(const Command& command);

// Help wraps to a terminal no narrower than this and no wider than the cap: below it an option
// column leaves no room for its text, and past the cap lines grow too long to read.
inline constexpr std::size_t kMinimumHelpWidth = 40;
inline constexpr std::size_t kMaximumHelpWidth = 100;

// The width help written to `stream` wraps to: COLUMNS when set to a number, else the
// terminal's own width, held between the minimum and the cap. Nothing (no wrapping) when the
// stream is not a terminal, so help piped to a file or a pager is the same everywhere.
std::optional<std::size_t> help_width(const platform::OutputStream& stream,
                                      const platform::Environment& env);

// The wrap widths of the two streams help can go to: a help page to standard output, the help
// of a command given too little to standard error.
struct HelpWidths {
    std::optional<std::size_t> out;
    std::optional<std::size_t> err;
};
HelpWidths help_widths(const platform::Context& context);

// "harbrix contact [OPTIONS] --file <FILE>"
std::string render_usage(const Command& command);

// The -h page (short) or the --help page (long), ending in a line feed. `env` supplies the
// current values of declared environment variables that help may show. With a `width` every
// line is wrapped to it where it has spaces to break at; without one nothing is wrapped.
std::string render_help(const Command& command, bool long_form, const platform::Environment& env,
                        std::optional<std::size_t> width = std::nullopt);

// A usage failure as the parser prints it: the message, the command's usage and a hint.
FailureMessage render_usage_failure(const Command& command, const FailureMessage& message);

}  // namespace harbrix::cli
