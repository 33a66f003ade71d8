#include "tui/wizard/public_key.hpp"

#include <fmt/format.h>

#include <vector>

#include "tui/wizard/repair.hpp"

namespace harbrix::tui {

std::string public_key_instructions(std::string_view public_key) {
    return fmt::format(
        "Add this PUBLIC key to your old host\n\n{}\n\nOpen the old host's SSH-key settings and import/authorize it "
        "for the username you entered.\nYour host's welcome email or control-panel help names that page; cPanel "
        "calls it SSH Access > Manage SSH Keys.\nIf the option is missing, ask your host how to enable SSH and "
        "authorize this public key.\nThis public key is safe to share. The private key stays with Hosting.\n\n"
        "Press Enter after the key is authorized to test the connection.\nEsc or Ctrl-C leaves the unchecked draft, "
        "which expires if not verified; no test starts.",
        public_key);
}

void draw_public_key_instructions(CellBuffer& frame, std::string_view public_key) {
    // The key wraps like the rest, so it can be copied whole from a narrow terminal too.
    std::vector<std::string> lines = wrap_paragraphs(public_key_instructions(public_key), frame.columns());
    for (std::size_t row = 0; row < lines.size() && row < frame.rows(); ++row) {
        frame.put_text(0, static_cast<std::uint16_t>(row), lines[row], Style{row == 0, Color::Default});
    }
}

Result<bool> show_public_key_instructions(std::string_view public_key, const platform::Context& context) {
    return run_text_screen(platform::terminal_ports(context), "public-key instructions",
                           [&](CellBuffer& frame) { draw_public_key_instructions(frame, public_key); });
}

}  // namespace harbrix::tui
