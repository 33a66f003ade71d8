#pragma once
// The chooser of the environment from which the guided setup checks the old host: a framed
// list of "name (slug)" labels, moved through with Up and Down.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/result.hpp"
#include "platform/terminal.hpp"
#include "tui/cells.hpp"
#include "tui/keys.hpp"
#include "tui/screen.hpp"

namespace harbrix::tui {

// Draws the labels (control characters removed) inside a single-line frame, `current` marked.
void draw_environment_chooser(CellBuffer& frame, const std::vector<std::string>& labels, std::size_t current);

enum class ChooserStep : std::uint8_t { Stay, Chosen, Left };
// Up and Down move without wrapping; Enter chooses; Esc or Ctrl-C leaves; releases are ignored.
ChooserStep handle_environment_chooser_key(const KeyEvent& key, std::size_t count, std::size_t& current);

// The index of the chosen label, or nothing when the user leaves; on the context's terminal.
Result<std::optional<std::size_t>> choose_environment(const std::vector<std::string>& labels,
                                                      const platform::Context& context);

// The chooser's loop once the terminal is taken: a frame, then every event that has already
// arrived (a held arrow key), then the next frame. What choose_environment runs on the terminal.
Result<std::optional<std::size_t>> drive_environment_chooser(const std::vector<std::string>& labels, Screen& screen,
                                                             ScreenEvents& events);

}  // namespace harbrix::tui
