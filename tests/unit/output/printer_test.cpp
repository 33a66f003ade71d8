/*
 * Checks how a Text is laid out and shown. A Text is built from layout words, values and blocks,
 * and is turned into a string only when shown for a target: a terminal, where controls are escaped
 * or dropped, or plain bytes, where they pass through. Because the two renderings can differ in
 * width, padding and columns are worked out for the target as well. Most tests therefore show one
 * Text both ways, and the last one sends it through the answer printer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/answer.hpp"
#include "output/text.hpp"
#include "platform/io.hpp"
#include "support/test_context.hpp"

namespace harbrix {
namespace printer_test {
namespace {

// One Text with its expected rendering for each target: terminal for TextTarget::Terminal, bytes
// for TextTarget::Bytes.
struct Case {
    const char* name;
    Text text;
    std::string terminal;
    std::string bytes;
};

TEST(TextPrinter, ValuesStayInTheirRowOnATerminalAndPassWholeToAPipe) {
    // Printed raw, this value would break its line and start what looks like a row of its own. On
    // a terminal the break has to appear as the visible characters \r\n.
    const std::string forged = "disk full\r\nrequest  r-9  completed";
    const std::vector<std::string> paths = {"old/a.txt\n    wp-config.php", "b.txt"};
    const Case cases[] = {
        {"a value's line break and carriage return",
         text::format("request  {}  failed\n  {}", std::string("r-1"), forged),
         "request  r-1  failed\n  disk full\\r\\nrequest  r-9  completed",
         "request  r-1  failed\n  disk full\r\nrequest  r-9  completed"},
        {"the layout's own line feeds and tabs",
         text::format("a\tb\n{}", std::string("v")), "a\tb\nv", "a\tb\nv"},
        {"escape sequences, C1 and bidirectional controls",
         Text::value("x\x1b[31my\xc2\x9bz\u202eq"), "x\\x1b[31my\\u009bzq", "x\x1b[31my\xc2\x9bz\u202eq"},
        {"a joined list of values", text::join(paths, ", "), "old/a.txt\\n    wp-config.php, b.txt",
         "old/a.txt\n    wp-config.php, b.txt"},
        {"rows joined by the layout",
         text::join(std::vector<Text>{text::format("  {}", paths[0]), text::format("  {}", paths[1])}, "\n"),
         "  old/a.txt\\n    wp-config.php\n  b.txt", "  old/a.txt\n    wp-config.php\n  b.txt"},
        {"a block keeps its line breaks and loses other controls on a terminal",
         Text::block("line 1\r\nline 2\x1b]0;title\x07"), "line 1\nline 2]0;title", "line 1\r\nline 2\x1b]0;title\x07"},
        {"text added to text", Text("Tracks:") + text::format("\n  {}", std::string("a\nb")), "Tracks:\n  a\\nb",
         "Tracks:\n  a\nb"},
        {"literal braces", text::format("{{{}}}", 7), "{7}", "{7}"},
        {"numbers keep their format options", text::format("{:>5}|{:.1f}|{:x}", 42, 2.5, 255), "   42|2.5|ff", "   42|2.5|ff"},
        {"a value that only looks like an old mark", Text::value("\xff\xff" "3:abc"), "\xff\xff" "3:abc",
         "\xff\xff" "3:abc"},
        {"an empty text", Text(), "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text.shown(TextTarget::Terminal), c.terminal);
        EXPECT_EQ(c.text.shown(TextTarget::Bytes), c.bytes);
    }
}

TEST(TextPrinter, ColumnsArePaddedByTheWidthOfTheTextAsShown) {
    // The width in the format counts columns, not bytes or code points. The two wide characters
    // fill four of six columns and get two spaces; e with a combining accent fills one of three
    // and also gets two. A value wider than its field is never cut.
    const Case cases[] = {
        {"ASCII", text::format("{:<6}|", std::string("ab")), "ab    |", "ab    |"},
        {"right aligned", text::format("{:>6}|", std::string("ab")), "    ab|", "    ab|"},
        {"wide characters take two columns", text::format("{:<6}|", std::string("\u65e5\u672c")),
         "\u65e5\u672c  |", "\u65e5\u672c  |"},
        {"a combining accent takes none", text::format("{:<3}|", std::string("e\u0301")), "e\u0301  |",
         "e\u0301  |"},
        // On a terminal the tab shows as two characters; a pipe gets the tab, one character.
        {"a tab", text::format("{:<6}|", std::string("a\tb")), "a\\tb  |", "a\tb   |"},
        {"a longer value stays whole", text::format("{:<2}|", std::string("abcd")), "abcd|", "abcd|"},
        {"padded text of our own", text::format("{:<8}|", text::format("{}-{}", std::string("a"), 1)),
         "a-1     |", "a-1     |"},
        {"padded by a width known only at run time", Text::padded(Text::value("ab"), 4, TextAlign::Right),
         "  ab", "  ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text.shown(TextTarget::Terminal), c.terminal);
        EXPECT_EQ(c.text.shown(TextTarget::Bytes), c.bytes);
    }
    // Two columns for the wide character and one for the x.
    EXPECT_EQ(Text::value("\u65e5x").columns(TextTarget::Terminal), 3U);
}

// A table's column is padded to its widest cell as each is shown where it goes: on a terminal
// the escapes a value's controls show as, on a pipe the bytes' characters. Whatever a cell
// holds, the next column starts at one place in every row.
TEST(TextPrinter, AColumnPadsEachCellToTheWidestAsShownSoTheNextColumnStartsInOnePlace) {
    // The expected widths are written out by hand for each target, so the test does not rely on
    // columns() to work out its own padding.
    struct Cell {
        const char* name;
        std::string value;
        std::string on_terminal;
        std::size_t terminal_columns;
        std::size_t pipe_columns;
    };
    // The widest cell sets the column: 8 on a terminal, from NEL and CSI, whose control shows as
    // six characters between two letters, and 5 on a pipe, from plain. On a pipe a control such as
    // ESC counts as one column, while the bidirectional controls count as none.
    const Cell cells[] = {
        {"ASCII", "plain", "plain", 5, 5},
        {"wide", "\u65e5\u672c", "\u65e5\u672c", 4, 4},
        {"combining accents", "e\u0301te\u0301", "e\u0301te\u0301", 3, 3},
        {"a flag", "\U0001F1E9\U0001F1EA", "\U0001F1E9\U0001F1EA", 2, 2},
        {"a family joined by ZWJ", "\U0001F468\u200D\U0001F469\u200D\U0001F467",
         "\U0001F468\u200D\U0001F469\u200D\U0001F467", 2, 2},
        {"a skin tone", "\U0001F44D\U0001F3FD", "\U0001F44D\U0001F3FD", 2, 2},
        {"a tab", "a\tb", "a\\tb", 4, 3},
        {"CR LF", "x\r\ny", "x\\r\\ny", 6, 4},
        {"ESC", "\x1b[1m", "\\x1b[1m", 7, 4},
        {"NEL", "n\u0085l", "n\\u0085l", 8, 3},
        {"CSI", "c\u009bd", "c\\u009bd", 8, 3},
        {"bidirectional controls", "ab\u202Ecd\u2066", "abcd", 4, 4},
        {"a zero width space", "\u200Bz", "\u200Bz", 1, 1},
        {"a byte that is no UTF-8", "\xffz", "\xffz", 2, 2},
    };
    for (const TextAlign align : {TextAlign::Left, TextAlign::Right}) {
        std::vector<Text> aligned;
        for (const Cell& cell : cells) aligned.push_back(Text::value(cell.value));
        // All cells go in together because each one's padding depends on the widest. The result
        // keeps their order, which the loop relies on when it pairs aligned[i] with cells[i].
        aligned = Text::column(std::move(aligned), align);
        for (std::size_t i = 0; i < std::size(cells); ++i) {
            const Cell& cell = cells[i];
            SCOPED_TRACE(cell.name);
            const Text row = text::format("  {}  next", aligned[i]);
            // The 8 and the 5 are the widest cells in the table above. A wider cell added there
            // needs these raised too, or the unsigned subtraction wraps round to a huge length.
            const std::string terminal_fill(8 - cell.terminal_columns, ' ');
            const std::string pipe_fill(5 - cell.pipe_columns, ' ');
            const bool left = align == TextAlign::Left;
            EXPECT_EQ(row.shown(TextTarget::Terminal),
                      "  " + (left ? cell.on_terminal + terminal_fill : terminal_fill + cell.on_terminal) + "  next");
            // A pipe gets the cell's original bytes, so only the fill differs from the raw value.
            EXPECT_EQ(row.shown(TextTarget::Bytes),
                      "  " + (left ? cell.value + pipe_fill : pipe_fill + cell.value) + "  next");
            // Measures the value on its own as well, so a wrong width can be told apart from wrong
            // padding.
            EXPECT_EQ(Text::value(cell.value).columns(TextTarget::Terminal), cell.terminal_columns);
            EXPECT_EQ(Text::value(cell.value).columns(TextTarget::Bytes), cell.pipe_columns);
        }
    }
    EXPECT_TRUE(Text::column({}).empty());
}

TEST(TextPrinter, TheAnswerPrinterWritesTheTextAsTheStreamShowsIt) {
    // The same text goes through the real printer, which has to choose the target from the
    // context: the value's line break is escaped on a terminal and kept on a pipe.
    for (const bool terminal : {true, false}) {
        SCOPED_TRACE(terminal ? "terminal" : "pipe");
        testing::TestContext test({}, terminal);
        ASSERT_TRUE(print_read_answer(test.context(), OutputMode::Text, Json(),
                                      text::format("reason  {}", std::string("a\nb")))
                        .ok());
        EXPECT_EQ(test.out(), terminal ? "reason  a\\nb\n" : "reason  a\nb\n");
    }
}

}  // namespace
}  // namespace printer_test
}  // namespace harbrix
