// The `files import start` form: a long paste typed out key by key stays quick, and a field
// longer than its row shows the part around its cursor.

#include "tui/ask/file_import_form.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/cell_rows.hpp"

namespace harbrix::tui {
namespace file_import_form_test {
namespace {

using testing::frame_row;

// What the form's loop does with bytes as a terminal delivers them: every key read in one go
// is applied, then one frame is drawn.
void type_into(AskForm& form, KeyDecoder& decoder, CellBuffer& frame, std::string_view bytes, std::size_t read_size) {
    std::vector<TerminalEvent> events;
    for (std::size_t at = 0; at < bytes.size(); at += read_size) {
        events.clear();
        decoder.feed(bytes.substr(at, read_size), events);
        for (const TerminalEvent& event : events) {
            EXPECT_EQ(apply_ask_event(form, event).kind, AskStep::Kind::Continue);
        }
        frame.clear();
        draw_ask_form(form, frame);
    }
}

TEST(FileImportForm, AHundredKilobytesTypedKeyByKeyAreTakenQuickly) {
    std::string pasted;
    while (pasted.size() < 100 * 1024) pasted += "/srv/www/site-\u00e9t\u00e9/";
    AskForm form = make_file_import_form({3});
    KeyDecoder decoder;
    CellBuffer frame(80, 24);
    const auto started = std::chrono::steady_clock::now();
    // Reads of a kilobyte, a frame after each: a hundred frames of a growing field.
    type_into(form, decoder, frame, pasted, 1024);
    // Then keys at the start, a frame after each, with the whole text after them on the row.
    type_into(form, decoder, frame, "\x1b[H" + std::string(100, 'x'), 1);
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(form.fields[0].field.text, std::string(100, 'x') + pasted);
    EXPECT_EQ(frame_row(frame, 3), "  > " + std::string(75, 'x') + "/");
    // Each key used to recount the whole field and each frame to split it whole: a minute.
    EXPECT_LT(took, std::chrono::seconds(1));
}

TEST(FileImportForm, ALongFieldShowsItsCursorAndTheTextAroundIt) {
    AskForm form = make_file_import_form({0, 3});
    KeyDecoder decoder;
    CellBuffer frame(40, 12);
    std::string typed;
    for (int i = 0; i < 20; ++i) typed += "abc" + std::to_string(i) + "-";
    type_into(form, decoder, frame, typed, 7);
    std::optional<CursorSpot> cursor = draw_ask_form(form, frame);
    // The end of what was typed, and the cursor after it in the row's last column.
    EXPECT_EQ(frame_row(frame, 3), "  > " + typed.substr(typed.size() - 35));
    EXPECT_EQ(cursor, (CursorSpot{39, 3}));

    type_into(form, decoder, frame, "\x1b[H", 3);
    cursor = draw_ask_form(form, frame);
    EXPECT_EQ(frame_row(frame, 3), "  > " + typed.substr(0, 36));
    EXPECT_EQ(cursor, (CursorSpot{4, 3}));
    type_into(form, decoder, frame, "\x1b[F" "z", 4);
    cursor = draw_ask_form(form, frame);
    EXPECT_EQ(frame_row(frame, 3), "  > " + typed.substr(typed.size() - 34) + "z");
    EXPECT_EQ(cursor, (CursorSpot{39, 3}));

    // A field that loses the focus keeps its view; a short one shows whole.
    type_into(form, decoder, frame, "\t/wp", 4);
    cursor = draw_ask_form(form, frame);
    EXPECT_EQ(frame_row(frame, 3), "  > " + typed.substr(typed.size() - 34) + "z");
    EXPECT_EQ(frame_row(frame, 5), "  > /wp");
    EXPECT_EQ(cursor, (CursorSpot{7, 5}));
}

}  // namespace
}  // namespace file_import_form_test
}  // namespace harbrix::tui
