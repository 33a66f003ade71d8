#pragma once
// `harbrix application migrate-htaccess`: an offline review of a document-root .htaccess file.
// Exactly one shape is recognised, the classic front controller (every request that names no
// file or folder goes to one PHP script, optionally with a PHP page for "not found"), and it
// becomes the routing section of hosting.yaml. Anything else names the directive lines a person
// has to look at, and the command then exits 1 so that a script can tell the two apart.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::application {
struct MigrateHtaccess;
}  // namespace harbrix::cli::application

namespace harbrix {

// A line that carries a directive: its 1-based number among all lines of the file and its text
// trimmed of white space (a view into the file's text).
struct MeaningfulLine {
    std::uint64_t number = 0;
    std::string_view text;
    friend bool operator==(const MeaningfulLine&, const MeaningfulLine&) = default;
};

struct HtaccessLineScanner {
    std::string_view rest;
    std::uint64_t consumed = 0;
};

// The next directive line: blank lines and comments are skipped but counted. A comment whose
// last character is a backslash is yielded, because the web server continues it onto the next
// line and so it has to be reviewed.
std::optional<MeaningfulLine> next_meaningful_htaccess_line(HtaccessLineScanner& scanner);

struct HtaccessLineMatcher {
    std::span<const MeaningfulLine> lines;
    std::span<const std::string_view> expected;
};

// The number of the next line whose words differ from its expected text; nothing once either
// list runs out.
std::optional<std::uint64_t> next_mismatched_htaccess_line(HtaccessLineMatcher& matcher);

// Either the routing section (and no review line) or the lines to review, in ascending order.
struct HtaccessReview {
    std::optional<std::string> routing_yaml;
    std::vector<std::uint64_t> review_lines;
    friend bool operator==(const HtaccessReview&, const HtaccessReview&) = default;
};

HtaccessReview review_htaccess(std::string_view text);

Status run_application_migrate_htaccess(platform::Context& context, const GlobalOptions& globals,
                                        const cli::application::MigrateHtaccess& args);

}  // namespace harbrix
