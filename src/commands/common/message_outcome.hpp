#pragma once
// The text of a write whose answer is one message.

#include <string>

#include "write/outcome.hpp"

namespace harbrix {

// "Would: ...\nNothing was sent (--dry-run)." or "{description}\n{message}".
Text render_message_write_outcome_text(const WriteOutcome<std::string>& outcome);

}  // namespace harbrix
