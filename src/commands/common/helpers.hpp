#pragma once
// Small value helpers that the command handlers share. No state, no input or output.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/value_kinds.hpp"
#include "core/optional_text.hpp"
#include "core/result.hpp"
#include "output/json.hpp"
#include "write/outcome.hpp"

namespace harbrix {

// A request member that is sent only as true: true when the flag was given, else absent.
std::optional<bool> flag_member(bool given);
// The trimmed text, or the Unusable failure "{name} is required.".
Result<std::string> require_trimmed_text(std::string_view text, std::string_view name);
// Nothing when the flag is absent; its UUID, or the Unusable failure "--{flag} [{text}] is not
// a UUID." (the text as typed, never trimmed).
Result<std::optional<Uuid>> parse_uuid_flag_value(std::string_view flag,
                                                       const std::optional<std::string>& text);
// "the {role} file [{path}] could not be read"
CommandFailure make_unreadable_file_failure(std::string_view role, std::string_view path);
// "Would: ...\nNothing was sent (--dry-run)." or "{description}\n{message}".
std::string render_message_write_outcome_text(const WriteOutcome<std::string>& outcome);
// {"kind": kind, member: value}: the answer of a read that names what it holds.
Json make_kind_answer(std::string_view kind, std::string_view member, Json value);
// The string elements of a JSON array, in order; empty for anything else.
std::vector<std::string> collect_json_string_array(const std::optional<Json>& value);

}  // namespace harbrix
