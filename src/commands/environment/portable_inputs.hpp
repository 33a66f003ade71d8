#pragma once
// The files a portable command reads and the text pieces of its answers: the pattern (sent as
// the file's text, never parsed here), the bindings file with its consents, JSON request files,
// the section lines of a review and the coverage lines of an export.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "model/hosting/portable_site.hpp"
#include "output/json.hpp"
#include "output/text.hpp"

namespace harbrix {

inline constexpr std::uint64_t kRequestFileMaximum = 262144;

struct PortablePatternInput {
    std::string document;
    std::optional<api::PortableSiteBindingsData> bindings;
    std::optional<api::PortableSiteConsentsData> consents;
};

// A regular file of at most 262144 bytes holding UTF-8, checked and read on one open
// descriptor; else "the {what} file [{path}] could not be read".
Result<std::string> read_small_text_file(std::string_view what, std::string_view path);

// One JSON object (nesting at most 128 deep): "The {what} file [{path}] is not valid JSON." or
// "... must contain one JSON object." beside the failures of the text read.
Result<Json> read_json_object_file(std::string_view what, std::string_view path);

// The pattern first, so a bad pattern is reported before anything about the bindings. A
// bindings path of blanks counts as none; messages show it trimmed.
Result<PortablePatternInput> read_portable_pattern_input(std::string_view pattern_path,
                                                         const std::optional<std::string>& bindings_path);

// The review lines of a preview's sections, or "  No sections were reviewed.".
std::vector<Text> render_portable_site_section_previews(
    const std::vector<api::PortableSiteSectionPreviewData>& sections);

// The next "coverage: {section} {status} - {reason}" from `position` on, skipping the entries
// whose status is exactly "included"; nothing at the end.
std::optional<Text> next_not_included_coverage_line(
    const std::vector<api::PortableSiteCoverageData>& coverage, std::size_t& position);

}  // namespace harbrix
