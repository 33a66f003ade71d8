/*
 * Reads the small text and JSON files the portable commands take, and formats pieces of their
 * answers. The readers are layered: the pattern input reads its bindings through the JSON reader,
 * which itself uses the text reader, so size, file kind and encoding are checked in one place. The
 * formatting functions keep no state; the caller holds the position of the coverage walk.
 */
#include "commands/environment/portable_inputs.hpp"

#include <filesystem>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/utf8.hpp"
#include "output/text.hpp"
#include "platform/files.hpp"

namespace harbrix {
namespace environment_portable_inputs {
namespace {

// Compared with the depth the parser reports to its callback: 128 passes and 129 stops the parse.
constexpr int kJsonDepthLimit = 128;

// Not derived from Json::exception, so it needs its own catch beside the parser's errors.
struct TooDeep {};

}  // namespace
}  // namespace environment_portable_inputs

Result<std::string> read_small_text_file(std::string_view what, std::string_view path) {
    platform::FileRead read = platform::read_regular_file(std::filesystem::path(std::string(path)),
                                                          kRequestFileMaximum, platform::Links::Follow);
    // Bytes that were read but are not valid UTF-8 give the same message as a failed read.
    if (read.status != platform::FileReadStatus::Read || !utf8::is_valid(read.bytes)) {
        return make_unusable_failure(failure_format("the {} file [{}] could not be read", what, path));
    }
    return std::move(read.bytes);
}

Result<Json> read_json_object_file(std::string_view what, std::string_view path) {
    using namespace environment_portable_inputs;
    HARBRIX_TRY(std::string text, read_small_text_file(what, path));
    Json value;
    try {
        value = Json::parse(text, [](int depth, Json::parse_event_t, Json&) {
            // Throwing abandons the parse at once; returning false would only drop the current
            // element and read on.
            if (depth > kJsonDepthLimit) throw TooDeep{};
            return true;
        });
    } catch (const Json::exception&) {
        value = Json(Json::value_t::discarded);
    } catch (const TooDeep&) {
        value = Json(Json::value_t::discarded);
    }
    if (value.is_discarded()) {
        return make_unusable_failure(failure_format("The {} file [{}] is not valid JSON.", what, path));
    }
    // A file holding [1, 2] parses but is refused here, while an empty file already failed as
    // invalid JSON.
    if (!value.is_object()) {
        return make_unusable_failure(failure_format("The {} file [{}] must contain one JSON object.", what, path));
    }
    return value;
}

Result<PortablePatternInput> read_portable_pattern_input(std::string_view pattern_path,
                                                         const std::optional<std::string>& bindings_path) {
    PortablePatternInput input;
    HARBRIX_TRY(input.document, read_small_text_file("portable pattern", pattern_path));
    const std::string_view trimmed =
        bindings_path ? utf8::trim_white_space(*bindings_path) : std::string_view();
    // Without a bindings path the pattern is returned alone, with bindings and consents left
    // unset.
    if (trimmed.empty()) return input;
    HARBRIX_TRY(Json file, read_json_object_file("bindings", trimmed));
    HARBRIX_TRY(api::PortableSiteBindingsFileData parts, api::merge_portable_site_bindings_file(trimmed, file));
    input.bindings = std::move(parts.bindings);
    input.consents = parts.consents;
    return input;
}

std::vector<Text> render_portable_site_section_previews(
    const std::vector<api::PortableSiteSectionPreviewData>& sections) {
    std::vector<Text> lines;
    if (sections.empty()) {
        lines.push_back("  No sections were reviewed.");
        return lines;
    }
    for (const auto& section : sections) {
        // Section "data" with status "create" and message "new" becomes "  data  create  (new)";
        // without a message the line ends after the status.
        lines.push_back(text::format("  {}  {}{}", section.section, section.status,
                                     section.message ? text::format("  ({})", *section.message) : Text()));
        for (const auto& item : section.items) {
            lines.push_back(text::format("    {}  {} {}  {}{}{}{}", item.path, item.kind, item.logicalRef,
                                         item.decision,
                                         item.targetUuid ? text::format("  -> {}", *item.targetUuid) : Text(),
                                         item.message ? text::format("  ({})", *item.message) : Text(),
                                         item.nextAction ? text::format("  next: {}", *item.nextAction) : Text()));
        }
    }
    return lines;
}

std::optional<Text> next_not_included_coverage_line(const std::vector<api::PortableSiteCoverageData>& coverage,
                                                    std::size_t& position) {
    while (position < coverage.size()) {
        // The position moves on before the status is tested, so an entry is not returned twice.
        // For included, excluded, included from 0, the first call returns the second entry and
        // leaves 2; the next returns nothing and leaves 3.
        const auto& entry = coverage[position++];
        if (entry.status != "included") {
            return text::format("coverage: {} {} - {}", entry.section, entry.status, entry.reason);
        }
    }
    return std::nullopt;
}

}  // namespace harbrix
