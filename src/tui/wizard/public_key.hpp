#pragma once
// The instructions shown after the platform generated a key pair for an old host: the public
// key to authorise there, and Enter to go on to the check.

#include <string>
#include <string_view>

#include "core/result.hpp"
#include "platform/terminal.hpp"
#include "tui/cells.hpp"

namespace harbrix::tui {

[[nodiscard]] std::string public_key_instructions(std::string_view public_key);
void draw_public_key_instructions(CellBuffer& frame, std::string_view public_key);

// True on Enter (the key is authorised), false on Esc or Ctrl-C; on the context's terminal.
Result<bool> show_public_key_instructions(std::string_view public_key, const platform::Context& context);

}  // namespace harbrix::tui
