// Widths of text, the cell buffer, and the bytes of a redraw.

#include "tui/cells.hpp"

#include <gtest/gtest.h>

#include "core/width.hpp"

namespace harbrix::tui {
namespace cells_test {
namespace {

TEST(TextWidth, CountsColumnsOfGraphemes) {
    const std::vector<std::pair<std::string, std::size_t>> cases = {
        {"", 0},
        {"abc", 3},
        {"日本", 4},
        {"ｱ", 1},              // half-width katakana
        {"Ａ", 2},             // full-width A
        {"e\xcc\x81", 1},      // e and a combining acute accent
        {"👍🏽", 2},       // emoji with a skin-tone modifier
        {"❤\xef\xb8\x8f", 2},  // heart asking for emoji presentation
        {"👩‍💻", 2},    // a joined sequence
        {"\xea\xb0\x80", 2},   // a Hangul syllable
        {"a\tb\x1b", 2},       // control characters take nothing
        {"a\r\nb\x7f~", 3},    // ASCII, counted without ICU: the same rule
        {"~\xc3\xa9\r\n", 2},   // and text that is not all ASCII, counted with it
        {"\U0001F1E9\U0001F1EA", 2},  // a flag: two regional indicators, one column each alone
        {"\U0001F1E9", 1},
        {"\U0001F468\u200D\U0001F469\u200D\U0001F467", 2},  // a family joined by ZWJ
        {"ab\u202Ecd\u2069\u200B", 4},  // bidirectional controls and a zero width space take nothing
        {"\xcc\x81x", 1},     // a mark with nothing before it to join takes nothing
        {"\u00ADx", 2},        // a soft hyphen shows
        {"a\xff" "b\xe2\x80", 5},  // each byte that starts no character takes one
    };
    for (const auto& [text, width] : cases) {
        EXPECT_EQ(text_width(text), width) << ::testing::PrintToString(text);
    }
}

// In bytes bound for a pipe each C0 or C1 control is a character to a reader, one column.
TEST(TextWidth, ControlsTakeAColumnEachWhereTheBytesAreRead) {
    const std::vector<std::pair<std::string, std::size_t>> cases = {
        {"a\tb\x1b", 4},
        {"x\r\ny", 4},
        {"c\u009bd\u0085", 4},
        {"\u65e5\r\n", 4},
        {"ab\u202Ecd", 4},
        {"\xff\x01", 2},
    };
    for (const auto& [text, width] : cases) {
        EXPECT_EQ(text_width(text, ControlColumns::One), width) << ::testing::PrintToString(text);
    }
}

TEST(CellBuffer, PutsTextClippedAndWithoutControls) {
    CellBuffer buffer(8, 3);
    EXPECT_EQ(buffer.put_text(0, 0, "hello world", Style{}), 8);
    EXPECT_EQ(buffer.put_text(0, 1, "a\x1b[31mb\r\n", Style{}), 6);
    EXPECT_EQ(buffer.put_text(5, 2, "日本", Style{}), 2);  // the second one would cross the edge
    EXPECT_EQ(buffer.put_text(1, 2, "xyz", Style{}, 2), 2);
    EXPECT_EQ(buffer.plain_text(), "hello wo\na[31mb\n xy  日\n");
    EXPECT_EQ(buffer.at(5, 2).width, 2);
    EXPECT_EQ(buffer.at(6, 2).width, 0);

    // Bidirectional controls would reorder what the row shows: they are dropped like the others.
    CellBuffer row(12, 1);
    EXPECT_EQ(row.put_text(0, 0, "a\u202Eb\u2067c\u200Fd\u061Ce\u202Af\u2069g\u200Eh", Style{}), 8);
    EXPECT_EQ(row.plain_text(), "abcdefgh\n");

    // A byte that starts no character could be a C1 control to the terminal: it goes too.
    CellBuffer stray(4, 1);
    EXPECT_EQ(stray.put_text(0, 0, "a\x9b" "b\xff", Style{}), 2);
    EXPECT_EQ(stray.plain_text(), "ab\n");
}

// A text far longer than the row is split a piece at a time: the row must show what splitting
// the text whole shows, clusters that straddle a piece's end included.
TEST(CellBuffer, ALongTextShowsWhatSplittingItWholeShows) {
    auto repeated = [](std::string_view unit, std::size_t times) {
        std::string text;
        for (std::size_t i = 0; i < times; ++i) text += unit;
        return text;
    };
    const std::vector<std::string> texts = {
        repeated("abc", 400),
        repeated("\u65e5\u672ca", 300),
        "e" + repeated("\xcc\x81", 300) + repeated("xy", 100),
        repeated("a\xcc\x81\xcc\xa3", 200),
        repeated("\U0001F469\u200D\U0001F4BB", 100),
        repeated("\U0001F1E9\U0001F1EA", 100),
        repeated("\x1b\t", 500) + "visible",
    };
    for (const std::string& text : texts) {
        for (std::uint16_t columns : {1, 7, 30, 80}) {
            SCOPED_TRACE(::testing::PrintToString(text.substr(0, 24)) + " in " + std::to_string(columns));
            CellBuffer expected(columns, 1);
            std::uint16_t at = 0;
            for (const Grapheme& grapheme : split_graphemes(text)) {
                if (grapheme.width == 0) continue;
                if (at + grapheme.width > columns) break;
                expected.put_text(at, 0, grapheme.text, Style{});
                at = static_cast<std::uint16_t>(at + grapheme.width);
            }
            CellBuffer drawn(columns, 1);
            EXPECT_EQ(drawn.put_text(0, 0, text, Style{}), at);
            EXPECT_EQ(drawn.plain_text(), expected.plain_text());
        }
    }
}

// The start of a text that fitting_size keeps draws as the whole text draws; a long text costs
// what the columns show.
TEST(CellBuffer, TheFittingStartOfATextDrawsAsTheWholeText) {
    std::string long_text;
    for (int i = 0; i < 20000; ++i) long_text += "a\u65e5";
    const std::vector<std::string> texts = {
        "", "abc", "\u65e5\u672ca", "e\xcc\x81" "e\xcc\x81" "x", "a\x1b\tb\u202Ec", "\U0001F469\u200D\U0001F4BBz",
        long_text,
    };
    for (const std::string& text : texts) {
        for (std::uint16_t columns : {0, 1, 2, 3, 7, 80}) {
            SCOPED_TRACE(::testing::PrintToString(text.substr(0, 24)) + " in " + std::to_string(columns));
            const std::size_t before = graphemes_split();
            const std::size_t size = fitting_size(text, columns);
            EXPECT_LE(graphemes_split() - before, 4u * columns + 8);
            ASSERT_LE(size, text.size());
            CellBuffer whole(columns == 0 ? 1 : columns, 1);
            CellBuffer start(columns == 0 ? 1 : columns, 1);
            EXPECT_EQ(start.put_text(0, 0, text.substr(0, size), Style{}, columns),
                      whole.put_text(0, 0, text, Style{}, columns));
            EXPECT_EQ(start.plain_text(), whole.plain_text());
        }
    }
}

TEST(CellBuffer, OverwritingHalfAWideCharacterBlanksTheOtherHalf) {
    CellBuffer buffer(6, 1);
    buffer.put_text(0, 0, "日本", Style{});
    buffer.put_text(1, 0, "x", Style{});  // the right half of 日
    EXPECT_EQ(buffer.plain_text(), " x本\n");
    buffer.put_text(2, 0, "y", Style{});  // the left half of 本
    EXPECT_EQ(buffer.plain_text(), " xy\n");
}

TEST(RenderDiff, WritesOnlyWhatChanged) {
    CellBuffer empty(10, 2);
    CellBuffer first(10, 2);
    first.put_text(0, 0, "hi", Style{});
    first.put_text(3, 1, "ok", Style{true, Color::Red});
    EXPECT_EQ(render_diff(empty, first), "\x1b[1;1H\x1b[0mhi\x1b[2;4H\x1b[0;1;31mok\x1b[0m");

    CellBuffer second = first;
    second.put_text(1, 0, "o", Style{});
    EXPECT_EQ(render_diff(first, second), "\x1b[1;2H\x1b[0mo");
    EXPECT_EQ(render_diff(second, second), "");
}

TEST(RenderDiff, WideCharactersAndTheRightEdge) {
    CellBuffer before(4, 2);
    before.put_text(0, 0, "日", Style{});
    CellBuffer after(4, 2);
    after.put_text(0, 0, "ab", Style{});
    // Both halves of the wide character are replaced.
    EXPECT_EQ(render_diff(before, after), "\x1b[1;1H\x1b[0mab");
    EXPECT_EQ(render_diff(after, before), "\x1b[1;1H\x1b[0m日");

    CellBuffer edge(4, 2);
    edge.put_text(3, 0, "z", Style{});
    edge.put_text(0, 1, "w", Style{});
    // After the last column the cursor's place is not assumed.
    EXPECT_EQ(render_diff(CellBuffer(4, 2), edge), "\x1b[1;4H\x1b[0mz\x1b[2;1Hw");
}

TEST(RenderDiff, ANewSizeClearsAndDrawsWhole) {
    CellBuffer small(2, 1);
    small.put_text(0, 0, "ab", Style{});
    CellBuffer large(3, 2);
    large.put_text(0, 1, "c", Style{});
    EXPECT_EQ(render_diff(small, large), "\x1b[0m\x1b[2J\x1b[2;1H\x1b[0mc");
}

TEST(RenderCursor, ShowsAtTheSpotOrHides) {
    EXPECT_EQ(render_cursor(CursorSpot{4, 2}), "\x1b[3;5H\x1b[?25h");
    EXPECT_EQ(render_cursor(std::nullopt), "\x1b[?25l");
}

}  // namespace
}  // namespace cells_test
}  // namespace harbrix::tui
