#pragma once
// The read-only screen that explains why a connection attempt stopped and asks whether to go on
// (edit the answers, or switch to Gentle): the text wrapped to the screen, scrolled with Up and
// Down, the key line at the bottom.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "platform/terminal.hpp"
#include "tui/cells.hpp"
#include "tui/form/lines.hpp"
#include "tui/keys.hpp"
#include "tui/screen.hpp"

namespace harbrix::tui {

inline constexpr std::string_view kRepairForEditKeys = "↑/↓ read · Enter edit (values kept) · Esc/Ctrl-C stop";
inline constexpr std::string_view kGentleRetryKeys = "↑/↓ read · Enter switch to Gentle and retry · Esc/Ctrl-C stop";

// A text and its lines wrapped for the width of the last frame, wrapped again only when the
// width changes: frames of one width cost the rows they show.
struct WrappedText {
    std::string_view text;
    std::uint16_t width = 0;
    std::vector<std::string> lines;
    bool wrapped = false;
};

// The text's lines at `width`, wrapping it when they are not yet known for that width.
const std::vector<std::string>& wrapped_lines(WrappedText& text, std::uint16_t width);

// Draws one frame: the wrapped text from line `offset` (lowered first to the largest offset the
// text allows, which is returned through `offset`), the key line on the last row. The first
// form returns that largest offset.
std::size_t draw_connection_repair(CellBuffer& frame, WrappedText& text, std::string_view key_hint,
                                   std::size_t& offset);
void draw_connection_repair(CellBuffer& frame, std::string_view text, std::string_view key_hint,
                            std::size_t& offset);

// A read-only screen under the terminal guard: `draw` paints each frame until Enter (true) or Esc
// or Ctrl-C (false); every other key goes to `on_key`. `what` names the screen when it cannot be
// drawn. Its Enter is followed by a request, so what was typed with it acts first
// (act_on_keys_typed_with_answer).
Result<bool> run_text_screen(platform::TerminalPorts ports, std::string_view what,
                             const std::function<void(CellBuffer&)>& draw,
                             const std::function<void(const KeyEvent&)>& on_key = {});
// The same once the terminal is taken: a frame, then every event that has already arrived (a
// held arrow key), then the next frame.
Result<bool> drive_text_screen(Screen& screen, ScreenEvents& events, std::string_view what,
                               const std::function<void(CellBuffer&)>& draw,
                               const std::function<void(const KeyEvent&)>& on_key = {});

// What the repair screen's Enter leads to. Only before a request do the keys typed with Enter
// act first (act_on_keys_typed_with_answer); a screen that opens next reads them as its own.
enum class RepairEnterLeadsTo : std::uint8_t { Request, Screen };

// True on Enter, false on Esc or Ctrl-C; on the context's terminal.
Result<bool> show_connection_repair(std::string_view text, std::string_view key_hint,
                                    const platform::Context& context,
                                    RepairEnterLeadsTo enter_leads_to = RepairEnterLeadsTo::Request);
// The repair screen once the terminal is taken; what show_connection_repair runs on it.
Result<bool> drive_connection_repair(Screen& screen, ScreenEvents& events, std::string_view text,
                                     std::string_view key_hint);
inline Result<bool> show_connection_repair_for_edit(std::string_view text, const platform::Context& context) {
    // Enter reopens the wizard or the folder chooser.
    return show_connection_repair(text, kRepairForEditKeys, context, RepairEnterLeadsTo::Screen);
}

}  // namespace harbrix::tui
