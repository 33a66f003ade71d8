#pragma once
// The reason an operator must type for a write on a domain claim: the API records it with the
// change, so a blank one is refused before anything else is looked at.

#include <optional>
#include <string>

#include "core/result.hpp"

namespace harbrix {

// The --reason text trimmed of Unicode white space at both ends, or, when it is absent or
// nothing is left, the Unusable failure "This needs a reason: pass --reason <TEXT>.".
Result<std::string> require_reason_text(const std::optional<std::string>& reason);

}  // namespace harbrix
