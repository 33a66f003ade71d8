// The hidden password prompt's line: key bytes as a terminal sends them, through the key
// decoder, and the answer or refusal each sequence must give.

#include "tui/ask/hidden_prompt.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace harbrix::tui {
namespace hidden_prompt_test {
namespace {

// The answer, or "refused: " and the failure's message.
std::string answer_of(const std::string& bytes, std::size_t maximum = 16) {
    KeyDecoder decoder;
    std::vector<TerminalEvent> events;
    decoder.feed(bytes, events);
    decoder.flush(events);
    HiddenLine line(maximum);
    for (const TerminalEvent& event : events) {
        if (auto ended = line.take(event)) {
            return *ended ? **ended : "refused: " + ended->failure().message;
        }
    }
    return "still typing";
}

const std::string kNotUtf8 =
    "The password typed holds bytes that are not UTF-8 text; set the terminal to UTF-8 and type it again.";

TEST(HiddenPrompt, OnlyCharactersTypedAsTextAreTheAnswer) {
    struct Case {
        std::string bytes;
        std::string answer;
    };
    const std::vector<Case> cases = {
        {"secret\r", "secret"},
        {"S\u00e9cr3t !\r", "S\u00e9cr3t !"},
        {"secx\x7f" "ret\r", "secret"},
        // Ctrl-U clears the line; Ctrl-D, Ctrl-Z and Alt-x add nothing.
        {"wrong\x15" "se\x04\x1a\x1bx" "cret\r", "secret"},
        {"\x15\x15" "a\r", "a"},
        {std::string("a\x00\x01\x0b\x0c\x0e\x12\x1c\x1f" "b\r", 11), "ab"},
        {"\n" "a\r", "a"},
        {"\x1b\x15" "a\x1b\xc3\xa9" "b\r", "ab"},
        {"\x1b[A\x1b[D\x1b[3~\x1b[H" "ab\x1b[1;5C" "c\r", "abc"},
        // Ctrl-W and Alt-Backspace erase the spaces at the end, then the word before them.
        {"foo bar\x17" "x\r", "foo x"},
        {"foo bar  \x1b\x7f" "x\r", "foo x"},
        {"foo \x17" "bar\r", "bar"},
        {"  \x17\x17" "a\r", "a"},
        {"p\xc3\xa4ss w\xc3\xb6rd\x17" "w\r", "p\xc3\xa4ss w"},
        {"one\x17\r", "refused: The password was empty."},
        // An Esc right before it leaves Ctrl-C what it is.
        {"ab\x1b\x03" "c\r", "refused: Stopped; nothing was sent."},
        // Bytes that are not UTF-8 (a Latin-1 terminal's "ä") are never dropped unseen: the
        // password is refused at Enter, unless Ctrl-U starts it afresh.
        {"p\xe4ss\r", "refused: " + kNotUtf8},
        {"ab\xff" "cd\r", "refused: " + kNotUtf8},
        {"ab\xc3\r", "refused: " + kNotUtf8},
        {"ab\xff" "cd\x15" "ok\r", "ok"},
        {std::string(17, 'x') + "\xff\r", "refused: The password is larger than 16 bytes."},
        // A terminal's answers to queries are no part of the password, however they end.
        {"\x1b]11;rgb:0000/0000/0000\x1b\\" "se\x1bP>|XTerm(380)\x1b\\" "cr\x1b]11;rgb:ffff/ffff/ffff\x07" "et\r",
         "secret"},
        // Past the limit, Ctrl-U starts a fresh answer.
        {std::string(17, 'x') + "\x15" "ok\r", "ok"},
        {std::string(16, 'x') + "\r", std::string(16, 'x')},
        {std::string(17, 'x') + "\r", "refused: The password is larger than 16 bytes."},
        {"abc\x15\r", "refused: The password was empty."},
        {"\x1bx\x04\r", "refused: The password was empty."},
        {"abc\x03" "def\r", "refused: Stopped; nothing was sent."},
        {"abc", "still typing"},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(answer_of(test.bytes), test.answer) << ::testing::PrintToString(test.bytes);
    }
}

}  // namespace
}  // namespace hidden_prompt_test
}  // namespace harbrix::tui
