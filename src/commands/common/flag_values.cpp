/*
 * Turns raw flag input into optional request members, so that a flag left out stays absent and is
 * not replaced by a default.
 */
#include "commands/common/flag_values.hpp"

#include <fmt/format.h>

namespace harbrix {

std::optional<bool> flag_member(bool given) { return given ? std::optional<bool>(true) : std::nullopt; }

Result<std::optional<Uuid>> parse_uuid_flag_value(std::string_view flag,
                                                  const std::optional<std::string>& text) {
    if (!text) {
        return std::optional<Uuid>();
    }
    // Empty text still counts as given and is parsed; only a missing flag skips this step.
    if (auto uuid = cli::parse_uuid(*text)) {
        return std::optional<Uuid>(*uuid);
    }
    return make_unusable_failure(failure_format("--{} [{}] is not a UUID.", flag, *text));
}

}  // namespace harbrix
