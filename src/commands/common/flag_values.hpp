#pragma once
// Request values taken from command-line flags.

#include <optional>
#include <string>
#include <string_view>

#include "cli/value_kinds.hpp"
#include "core/result.hpp"

namespace harbrix {

// A request member that is sent only as true: true when the flag was given, else absent.
std::optional<bool> flag_member(bool given);
// Nothing when the flag is absent; its UUID, or the Unusable failure "--{flag} [{text}] is not
// a UUID." (the text as typed, never trimmed).
Result<std::optional<Uuid>> parse_uuid_flag_value(std::string_view flag,
                                                  const std::optional<std::string>& text);

}  // namespace harbrix
