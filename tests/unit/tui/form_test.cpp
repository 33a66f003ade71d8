// Form pieces: key actions, text fields, pastes, choices, focus, errors and line shapes.

#include "tui/form/form.hpp"

#include <gtest/gtest.h>

#include "tui/form/choice.hpp"
#include "tui/form/lines.hpp"
#include "tui/form/text.hpp"

#include "core/utf8.hpp"
#include "core/width.hpp"

namespace harbrix::tui {
namespace form_test {
namespace {

// Modifiers are part of the match: only a lower-case c with Control alone interrupts, and adding
// Shift or Alt gives no action. Shift-Tab is accepted in both forms a key event can take, as Tab
// with Shift and as BackTab.
TEST(ClassifyFormKey, MapsKeysToActions) {
    const std::vector<std::pair<KeyEvent, FormKeyAction>> cases = {
        {make_key(KeyCode::Enter), FormKeyAction::Submit},
        {make_key(KeyCode::Tab), FormKeyAction::Next},
        {make_key(KeyCode::Tab, kShift), FormKeyAction::Previous},
        {make_key(KeyCode::BackTab, kShift), FormKeyAction::Previous},
        {make_key(KeyCode::Esc), FormKeyAction::Cancel},
        {make_char_key(U'c', kControl), FormKeyAction::Interrupt},
        {make_char_key(U'C', kControl | kShift), FormKeyAction::None},
        {make_char_key(U'c', kControl | kAlt), FormKeyAction::None},
        {make_char_key(U'c'), FormKeyAction::None},
        {make_key(KeyCode::Up), FormKeyAction::None},
    };
    for (const auto& [key, action] : cases) {
        // The key's code and character are printed on failure, because the loop alone wouldn't
        // tell which pair was wrong.
        EXPECT_EQ(classify_form_key(key), action)
            << static_cast<int>(key.code) << " " << static_cast<std::uint32_t>(key.ch);
    }
}

// The cursor is a count of characters, not bytes. Only text and cursor are set here, so the field
// starts without a remembered byte position and the first edit has to work from the text.
FormTextField field_at(std::string text, std::size_t cursor) {
    return {std::move(text), cursor};
}

TEST(TextField, EditsByCharacters) {
    struct Case {
        FormTextField start;
        std::vector<KeyEvent> keys;
        std::string text;
        std::size_t cursor;
    };
    // The longest case mixes characters of two, three and four bytes. From "日😀é", two Rights and
    // an x give "日😀xé" with the cursor at 3; Delete takes é, two Lefts and Backspace take 日, End
    // and ñ give "😀xñ", and Left and Backspace take the x, leaving the cursor at 1.
    const std::vector<Case> cases = {
        {field_at("ab", 0), {make_key(KeyCode::Backspace)}, "ab", 0},
        {field_at("ab", 2), {make_key(KeyCode::Delete)}, "ab", 2},
        {field_at("ab", 1), {make_char_key(U'é')}, "aéb", 2},
        {field_at("ab", 1), {make_char_key(U'é'), make_key(KeyCode::Backspace)}, "ab", 1},
        {field_at("aéb", 1), {make_key(KeyCode::Delete)}, "ab", 1},
        {field_at("日本語", 3), {make_key(KeyCode::Left), make_key(KeyCode::Backspace)}, "日語", 1},
        {field_at("ab", 0),
         {make_key(KeyCode::Left), make_key(KeyCode::End), make_key(KeyCode::Right)},
         "ab",
         2},
        {field_at("ab", 2), {make_key(KeyCode::Home), make_char_key(U'A', kShift)}, "Aab", 1},
        {field_at("ab", 1),
         {make_char_key(U'a', kControl), make_char_key(U'x', kAlt),
          make_char_key(U'C', kControl | kShift), make_key(KeyCode::Up)},
         "ab",
         1},
        // Control characters are never inserted as text.
        {field_at("", 0), {make_char_key(U'\x1b'), make_char_key(U'\x85')}, "", 0},
        {field_at("日😀é", 0),
         {make_key(KeyCode::Right), make_key(KeyCode::Right), make_char_key(U'x'), make_key(KeyCode::Delete),
          make_key(KeyCode::Left), make_key(KeyCode::Left), make_key(KeyCode::Backspace), make_key(KeyCode::End),
          make_char_key(U'ñ'), make_key(KeyCode::Left), make_key(KeyCode::Backspace)},
         "😀ñ",
         1},
        // A cursor past the end counts as at the end.
        {field_at("aé", 9), {make_char_key(U'z')}, "aéz", 3},
    };
    for (const auto& test : cases) {
        // The keys work on a copy, so the starting text is still there to name the case when a
        // check fails.
        FormTextField field = test.start;
        for (const KeyEvent& key : test.keys) {
            apply_text_field_key(field, key);
        }
        EXPECT_EQ(field.text, test.text) << test.start.text;
        EXPECT_EQ(field.cursor, test.cursor) << test.start.text;
    }
}

TEST(TextField, MadeFromTextHasItsCursorAtTheEnd) {
    FormTextField field = make_text_field("añb");
    EXPECT_EQ(field.cursor, 3u);
}

// Editing remembers where the cursor is in bytes; a text or cursor set by hand in between is
// counted anew.
TEST(TextField, ATextOrCursorSetByHandIsCountedAnew) {
    // After the x the cursor stands at byte 7. Moved by hand to character 1 it belongs at byte 3,
    // and a position kept from the last edit would put the y at the end instead of after 日.
    FormTextField field = make_text_field("日本");
    apply_text_field_key(field, make_char_key(U'x'));
    field.cursor = 1;
    apply_text_field_key(field, make_char_key(U'y'));
    EXPECT_EQ(field.text, "日y本x");
    // The last edit left the cursor at byte 4, which is past the end of this two-byte text, so End
    // must count the new text before the c goes in.
    field.text = "ab";
    apply_text_field_key(field, make_key(KeyCode::End));
    apply_text_field_key(field, make_char_key(U'c'));
    EXPECT_EQ(field.text, "abc");
    EXPECT_EQ(field.cursor, 3u);
    EXPECT_EQ(cursor_byte_offset(field), 3u);
    // Asking for the offset must notice a changed cursor too, without an edit in between: the
    // answer goes from 3 to 1.
    field.cursor = 1;
    EXPECT_EQ(cursor_byte_offset(field), 1u);
}

TEST(TextField, PastesKeepOnlyPrintableCharacters) {
    FormTextField field = field_at("xy", 1);
    // Tab, carriage return and line feed are dropped and not turned into spaces, so three
    // characters go in and the cursor moves from 1 to 4.
    insert_pasted_text(field, "a\tb\r\nc");
    EXPECT_EQ(field.text, "xabcy");
    EXPECT_EQ(field.cursor, 4u);
    // DEL and the two-byte control character U+0085 go, while the no-break space U+00A0 just above
    // that range is kept. An escape sequence loses only its Esc byte.
    EXPECT_EQ(printable_text("é\x1b[2J\x7f\xc2\x85\xc2\xa0z"), "é[2J\xc2\xa0z");
}

TEST(FormChoice, MovesWithoutWrapping) {
    // The first argument becomes option 0 and is selected at the start; the list follows it. A
    // move returns whether the selection changed, so a key at either end, or one that isn't an
    // arrow, returns false.
    FormChoice choice = make_form_choice({7, "seven"}, {{8, "eight"}, {9, "nine"}});
    EXPECT_EQ(selected_choice_value(choice), 7);
    EXPECT_FALSE(move_form_choice(choice, make_key(KeyCode::Up)));
    EXPECT_TRUE(move_form_choice(choice, make_key(KeyCode::Right)));
    EXPECT_TRUE(move_form_choice(choice, make_key(KeyCode::Down)));
    EXPECT_FALSE(move_form_choice(choice, make_key(KeyCode::Down)));
    EXPECT_FALSE(move_form_choice(choice, make_char_key(U' ')));
    EXPECT_TRUE(move_form_choice(choice, make_key(KeyCode::Left)));
    EXPECT_EQ(selected_choice_value(choice), 8);
    // A value that no option has leaves the selection where it was.
    select_choice_value(choice, 42);
    EXPECT_EQ(selected_choice_value(choice), 8);
    select_choice_value(choice, 9);
    EXPECT_EQ(choice.selected, 2u);
}

TEST(FormFocus, WrapsAndFocusesByKind) {
    // The second value is an index into the list of kinds, not a kind: index 2 is kind 5. Next
    // wraps from there to kind 0 and previous wraps back.
    FormFocus focus{{0, 2, 5}, 2};
    focus_next_field(focus);
    EXPECT_EQ(focused_field_kind(focus), 0);
    focus_previous_field(focus);
    EXPECT_EQ(focused_field_kind(focus), 5);
    focus_field_kind(focus, 2);
    EXPECT_EQ(focus.index, 1u);
    // No field has kind 3, so the focus stays on index 1.
    focus_field_kind(focus, 3);
    EXPECT_EQ(focus.index, 1u);
}

TEST(FormErrors, ReplacingMovesToTheEndAndNoneClears) {
    FormErrors errors;
    set_field_error(errors, 1, "one");
    set_field_error(errors, 2, "two");
    // A second error for the same field takes the place of the first but goes to the end, so the
    // order becomes field 2, then field 1.
    set_field_error(errors, 1, "again");
    ASSERT_EQ(errors.entries.size(), 2u);
    EXPECT_EQ(errors.entries[0].first, 2);
    EXPECT_EQ(errors.entries[1].second, "again");
    EXPECT_EQ(find_field_error(errors, 1), "again");
    set_field_error(errors, 2, std::nullopt);
    EXPECT_FALSE(find_field_error(errors, 2).has_value());
}

// Flattens built lines into one string so that text and style can be compared together: "*" stands
// before a bold span and "!" before a red one. Every line ends in a line break, so an empty line
// shows up too.
std::string plain(const FormText& text) {
    std::string out;
    for (const FormLine& line : text.lines) {
        for (const TextSpan& span : line.spans) {
            if (span.style.bold) {
                out += "*";
            }
            if (span.style.color == Color::Red) {
                out += "!";
            }
            out += span.text;
        }
        out += "\n";
    }
    return out;
}

TEST(FormLines, BuildTheFixedShapes) {
    FormText text;
    wizard_header_text(text, "Step 2: old host limits", "A note.");
    form_label_line(text, "Choice", true);
    form_option_lines(text, make_form_choice({0, "First"}, {{1, "Second"}}));
    // Without an error for its field, the end of a field is just the blank line that sets it off
    // from the next one.
    form_field_end(text, FormErrors{}, 0, 80);
    form_label_line(text, "Value", false);
    form_value_line(text, field_at("日x", 1), false, 80);
    FormErrors errors;
    set_field_error(errors, 1, "Wrong");
    form_field_end(text, errors, 1, 80);
    // In "!  ! Wrong" the first mark is the helper's sign for red and the second is part of the
    // drawn text.
    EXPECT_EQ(plain(text),
              "*Set up a connection to your old host\nStep 2: old host limits\nA note.\n\n"
              "▸ *Choice\n  (•) First\n  ( ) Second\n\n"
              "  Value\n  > 日x\n!  ! Wrong\n\n");
    EXPECT_FALSE(text.cursor.has_value());

    // A message wider than the line is wrapped over the lines it needs, never cut.
    FormText narrow;
    // "  ! set the terminal to" takes 23 of the 24 columns, so the next word starts a new line,
    // indented by four to stand under the message.
    form_error_line(narrow, "set the terminal to UTF-8 and type it again", 24);
    EXPECT_EQ(plain(narrow), "!  ! set the terminal to\n!    UTF-8 and type it\n!    again\n");

    FormText header_only;
    wizard_header_text(header_only, "Step 1", std::nullopt);
    EXPECT_EQ(plain(header_only), "*Set up a connection to your old host\nStep 1\n\n");
}

TEST(FormLines, TheFocusedValueLinePlacesTheCursorOnItsCharacter) {
    FormText text;
    form_label_line(text, "Value", true);
    form_value_line(text, field_at("日x", 1), true, 80);
    ASSERT_TRUE(text.cursor.has_value());
    EXPECT_EQ(text.cursor->line, 1u);
    EXPECT_EQ(text.cursor->column, 6);  // "  > " and the two columns of 日
    // A bidirectional control is not drawn, so it takes no column.
    form_value_line(text, field_at("a\u202Eb", 3), true, 80);
    // The second value line takes the cursor over from the first: four columns of prompt plus one
    // each for a and b make 6.
    EXPECT_EQ(text.cursor->column, 6);
}

// A value far longer than its line: the line holds what the row shows around the cursor, and
// building it lays out what fits, not the value.
TEST(FormLines, AValueLineHoldsWhatItsRowShowsOfALongValue) {
    // Each repeated piece is four characters in five columns and six bytes, so characters, columns
    // and bytes can't be mistaken for one another in the cases below.
    std::string value;
    while (value.size() < 100 * 1024) value += "abc\u65e5";
    struct Case {
        std::string name;
        std::size_t cursor;
        std::string line;
        std::uint16_t column;
    };
    // In the inside case 17 columns lie before character 14. Only 15 fit before the cursor, so a
    // and b drop off the left, the line starts at c, and the cursor stands at 4 + 15 = 19.
    const std::vector<Case> cases = {
        // 16 columns of room: the cursor at the start shows the start.
        {"at the start", 0, "  > abc\u65e5abc\u65e5abc\u65e5a", 4},
        // Fifteen columns before the cursor, the cursor's own after them.
        {"at the end", utf8::count_code_points(value), "  > abc\u65e5abc\u65e5abc\u65e5", 19},
        {"inside", 14, "  > c\u65e5abc\u65e5abc\u65e5abc", 19},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        FormText text;
        // The counter runs on across calls, so only the difference belongs to this line. The bound
        // is 320 for a value of about 68,000 characters, which fails if the whole value is laid
        // out.
        const std::size_t before = graphemes_split();
        form_value_line(text, field_at(value, test.cursor), true, 20);
        EXPECT_LE(graphemes_split() - before, 4u * 20 * 4);
        ASSERT_EQ(text.lines.size(), 1u);
        EXPECT_EQ(text.lines[0].spans[0].text, test.line);
        ASSERT_TRUE(text.cursor.has_value());
        EXPECT_EQ(text.cursor->column, test.column);
    }
}

TEST(FormLines, DrawScrollsClipsAndPlacesTheCursor) {
    FormText text;
    for (int i = 0; i < 5; ++i) {
        form_plain_line(text, "line " + std::to_string(i) + " long");
    }
    text.cursor = FormCursor{3, 30};
    CellBuffer buffer(12, 4);
    auto cursor = draw_form_text(buffer, ScreenArea{2, 1, 6, 2}, text, 2);
    EXPECT_EQ(buffer.plain_text(), "\n  line 2\n  line 3\n\n");
    ASSERT_TRUE(cursor.has_value());
    EXPECT_EQ(*cursor, (CursorSpot{7, 2}));  // the column stops at the area's last one
    EXPECT_FALSE(draw_form_text(buffer, ScreenArea{0, 0, 6, 2}, text, 0).has_value());
}

}  // namespace
}  // namespace form_test
}  // namespace harbrix::tui
