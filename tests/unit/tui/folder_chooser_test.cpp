// The start-folder chooser: the rows made from a check's listing, the screen (cleaned names, the
// notice, the cursor in the typed path), and the keys of the list and of the typed path.

#include "tui/wizard/folder_chooser.hpp"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "commands/provider_connections/start_folder.hpp"
#include "support/cell_rows.hpp"

namespace harbrix::tui {
namespace folder_chooser_test {
namespace {

using testing::frame_row;

// The rows come from three inputs in turn: no listing at all, then detected site roots, then plain
// entries. The flag in each expected row tells whether it came from the site roots.
TEST(FolderChooser, RowsPutSiteRootsFirstAndListEachFolderOnce) {
    api::HostingProviderCheckData check;
    // A check that carries no listing gives no rows rather than failing.
    EXPECT_TRUE(make_folder_choices(check).empty());
    check.listing = api::HostingProviderListingData{};
    check.listing->siteRoots = {"/www", "/public_html"};
    // The first value of an entry marks it as a folder, so "/index.php" gets no row. "/www" is
    // already there as a site root and isn't repeated, which leaves "/logs" and "/tmp" in listing
    // order after both roots.
    check.listing->entries = {{true, "/logs"}, {true, "/www"}, {false, "/index.php"}, {true, "/tmp"}};
    std::vector<FolderChoice> expected = {{"/www", true}, {"/public_html", true}, {"/logs", false}, {"/tmp", false}};
    EXPECT_EQ(make_folder_choices(check), expected);
}

TEST(FolderChooser, ScreenCleansNamesAndShowsTheNoticeAndCursor) {
    // Only the control byte is dropped from a name: "/pub", Esc, "[2Jlic" is drawn as
    // "/pub[2Jlic", and the line break in "/lo\ngs" goes so that the name stays on one row. With
    // the list in use rather than the path field, the draw returns no cursor.
    FolderChooserState state{.current_folder = "/", .folders = {{"/pub\x1b[2Jlic", true}, {"/lo\ngs", false}}};
    CellBuffer frame(60, 16);
    EXPECT_EQ(draw_folder_chooser(frame, state), std::nullopt);
    EXPECT_EQ(frame_row(frame, 0), "Choose the folder containing your website files.");
    EXPECT_EQ(frame_row(frame, 3), "┌Folders───────────────────────────────────────────────────┐");
    EXPECT_EQ(frame_row(frame, 4), "│▸ Use current folder: /                                   │");
    EXPECT_EQ(frame_row(frame, 5), "│  Detected: /pub[2Jlic                                    │");
    EXPECT_EQ(frame_row(frame, 6), "│  /logs                                                   │");
    EXPECT_EQ(frame_row(frame, 7), "│  Enter a different folder path                           │");
    EXPECT_EQ(frame_row(frame, 10), "└──────────────────────────────────────────────────────────┘");
    EXPECT_EQ(frame_row(frame, 11), "  Custom folder path (Tab to type)");
    EXPECT_EQ(frame_row(frame, 12), "  >");
    EXPECT_EQ(frame_row(frame, 13), "");
    EXPECT_EQ(frame_row(frame, 14), "↑/↓ choose  Enter select  Tab type a folder  Esc/Ctrl-C stop");
    EXPECT_EQ(frame_row(frame, 15), "Esc or Ctrl-C stops folder selection. No files are copied.");

    // The same frame is drawn again without being cleared, so the draw itself must wipe what it
    // leaves: row 11 loses its longer "(Tab to type)" label.
    state.typing = true;
    state.custom_path = make_text_field("/ab");
    state.error = "Enter a folder path.";
    std::optional<CursorSpot> cursor = draw_folder_chooser(frame, state);
    EXPECT_EQ(frame_row(frame, 11), "▸ Custom folder path");
    EXPECT_EQ(frame_row(frame, 12), "  > /ab");
    EXPECT_EQ(frame_row(frame, 13), "  ! Enter a folder path.");
    EXPECT_EQ(frame.at(2, 13).style.color, Color::Red);
    // Column 7 is the four columns of "  > " plus the three characters of "/ab".
    EXPECT_EQ(cursor, (CursorSpot{7, 12}));
}

// The cursor stands after what was typed in screen columns, a wide character counting two, and
// a path longer than the row shows its part around the cursor.
TEST(FolderChooser, TheTypedPathsCursorCountsColumnsAndStaysInView) {
    FolderChooserState state{.current_folder = "/"};
    state.typing = true;
    CellBuffer frame(30, 16);
    state.custom_path = make_text_field("/\u65e5\u672c");
    // Four columns of prompt, one for the slash and two for each wide character put the cursor at
    // 4 + 1 + 4 = 9.
    EXPECT_EQ(draw_folder_chooser(frame, state), (CursorSpot{9, 12}));
    EXPECT_EQ(frame_row(frame, 12), "  > /\u65e5\u672c");

    std::string long_path;
    for (int i = 0; i < 40; ++i) long_path += "/d" + std::to_string(i % 10);
    state.custom_path = make_text_field(long_path);
    // The row has 30 - 4 = 26 columns for text. A cursor at the end takes the last one, so 25
    // characters of the 120 are left in view; at the start it stands on the first character and
    // all 26 show.
    EXPECT_EQ(draw_folder_chooser(frame, state), (CursorSpot{29, 12}));
    EXPECT_EQ(frame_row(frame, 12), "  > " + long_path.substr(long_path.size() - 25));
    apply_text_field_key(state.custom_path, make_key(KeyCode::Home));
    EXPECT_EQ(draw_folder_chooser(frame, state), (CursorSpot{4, 12}));
    EXPECT_EQ(frame_row(frame, 12), "  > " + long_path.substr(0, 26));
}

// One key sequence and what it must leave behind. The end and path are those of the last step
// handled, and the path stays empty unless a folder was chosen; selected and typing are read from
// the state afterwards.
struct KeyCase {
    std::string name;
    std::vector<TerminalEvent> events;
    FolderChooserEnd end;
    std::string path;
    std::size_t selected;
    bool typing;
};

TEST(FolderChooser, KeysOfTheListAndOfTheTypedPath) {
    const TerminalEvent up = make_key(KeyCode::Up);
    const TerminalEvent down = make_key(KeyCode::Down);
    const TerminalEvent enter = make_key(KeyCode::Enter);
    const TerminalEvent tab = make_key(KeyCode::Tab);
    const TerminalEvent esc = make_key(KeyCode::Esc);
    auto ch = [](char32_t c, std::uint8_t modifiers = kNoModifier) { return TerminalEvent(make_char_key(c, modifiers)); };
    KeyEvent release = make_key(KeyCode::Enter);
    release.kind = KeyKind::Release;
    // With two folders the rows are 0 for the current folder, 1 and 2 for the folders and 3 for
    // the typed path. Tab jumps to row 3 and starts typing, so Down twice then Enter gives "/logs"
    // at row 2, while Tab, "a", Tab, Up, Tab, Enter goes from row 3 to 2 and back and still
    // returns "a".
    const std::vector<KeyCase> cases = {
        {"enter keeps the current folder", {enter}, FolderChooserEnd::Chosen, "/", 0, false},
        {"up stops at the first row", {up, up, enter}, FolderChooserEnd::Chosen, "/", 0, false},
        {"a folder row", {down, down, enter}, FolderChooserEnd::Chosen, "/logs", 2, false},
        {"down stops at the last row", {down, down, down, down, down}, FolderChooserEnd::Stay, "", 3, false},
        {"enter on the last row types", {down, down, down, enter}, FolderChooserEnd::Stay, "", 3, true},
        {"esc stops", {down, esc}, FolderChooserEnd::Stopped, "", 1, false},
        {"ctrl-c stops while typing", {tab, ch(U'c', kControl)}, FolderChooserEnd::Stopped, "", 3, true},
        {"plain c and releases do nothing", {ch(U'c'), TerminalEvent(release)}, FolderChooserEnd::Stay, "", 0, false},
        {"paste ignored in the list", {PasteEvent{"/x"}, tab, ch(U'y'), enter}, FolderChooserEnd::Chosen, "y", 3, true},
        {"typed path trimmed", {tab, PasteEvent{" /shop "}, enter}, FolderChooserEnd::Chosen, "/shop", 3, true},
        {"tab leaves typing, text kept", {tab, ch(U'a'), tab, up, tab, enter}, FolderChooserEnd::Chosen, "a", 3, true},
        {"spaces only keep typing", {tab, ch(U' '), enter}, FolderChooserEnd::Stay, "", 3, true},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own state, since the selection, the typed text and the typing mode
        // all carry over from one event to the next.
        FolderChooserState state{.current_folder = "/", .folders = {{"/public_html", true}, {"/logs", false}}};
        FolderChooserStep step;
        for (const TerminalEvent& event : c.events) {
            step = handle_folder_chooser_event(state, event);
            // Stopping at the first end keeps that step's result for the checks below; another
            // event would overwrite it.
            if (step.end != FolderChooserEnd::Stay) break;
        }
        EXPECT_EQ(step.end, c.end);
        EXPECT_EQ(step.path, c.path);
        EXPECT_EQ(state.selected, c.selected);
        EXPECT_EQ(state.typing, c.typing);
    }
    // Enter on an empty path doesn't end the chooser but leaves an error in the state, and the
    // next typed character takes it away again.
    FolderChooserState state{.current_folder = "/"};
    handle_folder_chooser_event(state, tab);
    handle_folder_chooser_event(state, enter);
    EXPECT_EQ(state.error, "Enter a folder path, or return to the list and keep the current folder.");
    handle_folder_chooser_event(state, ch(U'x'));
    EXPECT_EQ(state.error, std::nullopt);
}

}  // namespace
}  // namespace folder_chooser_test
}  // namespace harbrix::tui
