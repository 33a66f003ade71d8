// The `files import start` form: a long paste typed out key by key is taken whole with each key
// costing what it changes, and a field longer than its row shows the part around its cursor. How
// fast the paste goes is measured by bench/file_import_form.cpp, not here.

#include "tui/ask/file_import_form.hpp"

#include <gtest/gtest.h>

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

TEST(FileImportForm, AHundredKilobytesTypedKeyByKeyAreTakenWhole) {
    std::string pasted;
    std::size_t characters = 0;
    while (pasted.size() < 100 * 1024) {
        pasted += "/srv/www/site-\u00e9t\u00e9/";
        characters += 18;
    }
    AskForm form = make_file_import_form({3});
    KeyDecoder decoder;
    CellBuffer frame(80, 24);
    // Reads of a kilobyte, a frame after each: a hundred frames of a growing field.
    type_into(form, decoder, frame, pasted, 1024);
    // Then keys at the start, a frame after each, with the whole text after them on the row.
    type_into(form, decoder, frame, "\x1b[H" + std::string(100, 'x'), 1);
    const FormTextField& field = form.fields[0].field;
    EXPECT_EQ(field.text, std::string(100, 'x') + pasted);
    EXPECT_EQ(frame_row(frame, 3), "  > " + std::string(75, 'x') + "/");
    // Each key used to recount the whole field: the count the last key left must still hold,
    // so the next key starts from it rather than from the text.
    EXPECT_TRUE(field.counted.known);
    EXPECT_EQ(field.counted.size, field.text.size());
    EXPECT_EQ(field.counted.length, characters + 100);
    EXPECT_EQ(field.counted.cursor, 100U);
    EXPECT_EQ(field.counted.cursor_byte, 100U);
    EXPECT_EQ(cursor_byte_offset(field), 100U);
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
