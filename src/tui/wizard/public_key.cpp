/*
 * Sets a public key between a title and a list of steps, either as one string or as rows on a
 * scrolling screen. For the screen the rows are built anew for each frame at its current width,
 * and the key's rows are marked as running on so that it remains one line. The scroll offset
 * belongs to the caller: drawing lowers it to what fits and returns the largest offset, which the
 * key handler uses as its limit for Down.
 */
#include "tui/wizard/public_key.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "core/width.hpp"
#include "tui/wizard/repair.hpp"

namespace harbrix::tui {
namespace wizard_public_key {
namespace {

constexpr std::string_view kTitle = "Add this PUBLIC key to your old host";
constexpr std::string_view kSteps =
    "Open the old host's SSH-key settings and import/authorize it for the username you entered.\nYour host's "
    "welcome email or control-panel help names that page; cPanel calls it SSH Access > Manage SSH Keys.\nIf the "
    "option is missing, ask your host how to enable SSH and authorize this public key.\nThis public key is safe to "
    "share. The private key stays with Hosting.\n\nPress Enter after the key is authorized to test the "
    "connection.\nEsc or Ctrl-C leaves the unchecked draft, which expires if not verified; no test starts.";

struct InstructionRow {
    std::string text;
    bool bold = false;
    // The key goes on in the next row: one line of text, however narrow the terminal.
    bool continues = false;
};

// The key cut at the width, whole clusters to a row, never at its spaces: pasted into the old
// host it must be the one line it is.
void add_key_rows(std::string_view key, std::uint16_t width, std::vector<InstructionRow>& rows) {
    InstructionRow row;
    std::size_t used = 0;
    for (const Grapheme& grapheme : split_graphemes(key)) {
        const std::size_t columns = drawn_width(grapheme);
        // At width 4, "abcdef" becomes "abcd", marked as going on, and "ef". The test for used > 0
        // stops a cluster wider than the whole row from first pushing an empty row.
        if (used + columns > width && used > 0) {
            row.continues = true;
            rows.push_back(std::move(row));
            // The moved-from row is replaced by a fresh one, which also resets `continues` for the
            // next piece.
            row = InstructionRow{};
            used = 0;
        }
        row.text += grapheme.text;
        used += columns;
    }
    // The last piece keeps `continues` false, which ends the key's line. An empty key still gives
    // one empty row.
    rows.push_back(std::move(row));
}

std::vector<InstructionRow> instruction_rows(std::string_view key, std::uint16_t width) {
    std::vector<InstructionRow> rows;
    // With no columns the cut would put every cluster on a row of its own.
    if (width == 0) return rows;
    rows.push_back({std::string(kTitle), true});
    rows.push_back({});
    add_key_rows(key, width, rows);
    rows.push_back({});
    for (std::string& line : wrap_paragraphs(kSteps, width)) rows.push_back({std::move(line)});
    return rows;
}

}  // namespace
}  // namespace wizard_public_key

std::string public_key_instructions(std::string_view public_key) {
    using namespace wizard_public_key;
    return fmt::format("{}\n\n{}\n\n{}", kTitle, public_key, kSteps);
}

std::size_t draw_public_key_instructions(CellBuffer& frame, std::string_view public_key, std::size_t& offset) {
    using namespace wizard_public_key;
    const std::vector<InstructionRow> rows = instruction_rows(public_key, frame.columns());
    // 30 rows on a 24-row frame give 6, the offset at which the last row stands at the bottom.
    const std::size_t largest = rows.size() > frame.rows() ? rows.size() - frame.rows() : 0;
    offset = std::min(offset, largest);
    for (std::uint16_t y = 0; y < frame.rows() && offset + y < rows.size(); ++y) {
        const InstructionRow& row = rows[offset + y];
        frame.put_text(0, y, row.text, Style{row.bold, Color::Default});
        if (row.continues) frame.set_continues(y);
    }
    return largest;
}

Result<bool> show_public_key_instructions(std::string_view public_key, const platform::Context& context) {
    // Read like the repair screen: Up and Down scroll a text taller than the terminal.
    std::size_t offset = 0;
    // Written by each draw and read by the key handler, so Down stops at the end of the text as
    // last drawn. Both variables are captured by reference and must outlive the call below.
    std::size_t largest = 0;
    return run_text_screen(
        platform::terminal_ports(context), "public-key instructions",
        [&](CellBuffer& frame) { largest = draw_public_key_instructions(frame, public_key, offset); },
        [&](const KeyEvent& key) {
            if (key.code == KeyCode::Up && offset > 0) --offset;
            if (key.code == KeyCode::Down && offset < largest) ++offset;
        });
}

}  // namespace harbrix::tui
