/*
 * Checks flag text, words failures, and shapes messages and JSON answers; each function stands
 * alone and works only from its arguments. Bad flag text comes back as an Unusable failure, while
 * JSON of an unexpected shape is quietly reduced to an empty list.
 */
#include "commands/common/helpers.hpp"

#include <fmt/format.h>

#include "core/utf8.hpp"

namespace harbrix {

std::optional<bool> flag_member(bool given) { return given ? std::optional<bool>(true) : std::nullopt; }

Result<std::string> require_trimmed_text(std::string_view text, std::string_view name) {
    if (auto trimmed = trim_to_optional_text(text)) {
        return *trimmed;
    }
    // The name opens the sentence as it was passed: "--title" gives "--title is required."
    return make_unusable_failure(fmt::format("{} is required.", name));
}

Result<std::optional<Uuid>> parse_uuid_flag_value(std::string_view flag,
                                                       const std::optional<std::string>& text) {
    if (!text) {
        return std::optional<Uuid>();
    }
    if (auto uuid = cli::parse_uuid(*text)) {
        return std::optional<Uuid>(*uuid);
    }
    return make_unusable_failure(fmt::format("--{} [{}] is not a UUID.", flag, *text));
}

CommandFailure make_unreadable_file_failure(std::string_view role, std::string_view path) {
    return make_unusable_failure(fmt::format("the {} file [{}] could not be read", role, path));
}

std::string render_message_write_outcome_text(const WriteOutcome<std::string>& outcome) {
    return write_outcome_text(outcome, [](const std::string& message) { return message; });
}

std::vector<std::string> collect_json_string_array(const std::optional<Json>& value) {
    std::vector<std::string> strings;
    // The optional is tested before it is dereferenced, so a missing value and a non-array both
    // end here.
    if (!value || !value->is_array()) {
        return strings;
    }
    for (const Json& element : *value) {
        // Other elements are skipped, not converted: ["a", 1, null, "b"] gives "a" and "b".
        if (element.is_string()) {
            strings.push_back(element.get<std::string>());
        }
    }
    return strings;
}

Json make_kind_answer(std::string_view kind, std::string_view member, Json value) {
    Json answer = Json::object();
    answer["kind"] = kind;
    // A member named "kind" would overwrite the value set just above.
    answer[std::string(member)] = std::move(value);
    return answer;
}

}  // namespace harbrix
