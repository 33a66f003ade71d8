#pragma once
// The text of a deletion lock and of a write that arms or clears one. Pure functions:
// none prints.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "output/text.hpp"

namespace harbrix {

// "  deletion lock ON for {subject} — armed {at} by {who}\n  {notice}"; an unlocked lock never
// shows when or by whom it was armed.
Text render_deletion_lock_line(bool locked, const Text& subject, const std::optional<std::string>& armed_at,
                               const std::optional<std::string>& armed_by, std::string_view notice);

// The description of a deletion-lock write: what arming or clearing the lock on `target`
// ("environment {}" or "application {} in environment {}") at `generation` does and does not do.
Text describe_deletion_lock_write(std::string_view target, std::int64_t generation, bool clear,
                                  bool environment);

}  // namespace harbrix
