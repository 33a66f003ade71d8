#pragma once
// The instructions shown after the platform generated a key pair for an old host: the public
// key to authorise there, and Enter to go on to the check.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/result.hpp"
#include "platform/terminal.hpp"
#include "tui/cells.hpp"

namespace harbrix::tui {

[[nodiscard]] std::string public_key_instructions(std::string_view public_key);
// Draws the instructions from row `offset` (lowered first to the largest offset the text allows,
// which is returned): the key cut at the width into rows that run on into each other, so that
// the terminal shows it as one line and a copy of it is one line at any width.
std::size_t draw_public_key_instructions(CellBuffer& frame, std::string_view public_key, std::size_t& offset);

// True on Enter (the key is authorised), false on Esc or Ctrl-C; Up and Down scroll. On the
// context's terminal.
Result<bool> show_public_key_instructions(std::string_view public_key, const platform::Context& context);

}  // namespace harbrix::tui
