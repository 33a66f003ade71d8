// The key decoder: byte strings as terminals send them, in one piece and byte by byte.

#include "tui/keys.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/utf8.hpp"

namespace harbrix::tui {
namespace keys_test {
namespace {

std::string describe(const TerminalEvent& event) {
    if (const auto* paste = std::get_if<PasteEvent>(&event)) {
        return (paste->had_invalid_bytes ? "Paste!(" : "Paste(") + paste->text + ")";
    }
    if (std::holds_alternative<UndecodableEvent>(event)) return "Undecodable";
    if (const auto* resize = std::get_if<ResizeEvent>(&event)) {
        return "Resize(" + std::to_string(resize->columns) + "x" + std::to_string(resize->rows) +
               ")";
    }
    const auto& key = std::get<KeyEvent>(event);
    std::string text;
    if (key.has(kControl)) {
        text += "Ctrl+";
    }
    if (key.has(kAlt)) {
        text += "Alt+";
    }
    if (key.has(kShift)) {
        text += "Shift+";
    }
    static const char* const kNames[] = {"Char",   "Enter", "Tab",  "BackTab", "Backspace",
                                         "Delete", "Esc",   "Left", "Right",   "Up",
                                         "Down",   "Home",  "End"};
    text += kNames[static_cast<int>(key.code)];
    if (key.code == KeyCode::Char) {
        text += "(";
        utf8::append(text, key.ch);
        text += ")";
    }
    return text;
}

std::vector<std::string> describe_all(const std::vector<TerminalEvent>& events) {
    std::vector<std::string> described;
    for (const auto& event : events) {
        described.push_back(describe(event));
    }
    return described;
}

struct DecodeCase {
    std::string bytes;
    std::vector<std::string> events;
};

const std::vector<DecodeCase> kCases = {
    {"\r", {"Enter"}},
    {"\t", {"Tab"}},
    {"\x1b[Z", {"Shift+BackTab"}},
    {"\x7f", {"Backspace"}},
    {"\x08", {"Backspace"}},
    {"\x1b[A\x1b[B\x1b[C\x1b[D", {"Up", "Down", "Right", "Left"}},
    {"\x1bOA\x1bOD\x1bOH\x1bOF", {"Up", "Left", "Home", "End"}},
    {"\x1b[H\x1b[F\x1b[1~\x1b[4~\x1b[7~\x1b[8~", {"Home", "End", "Home", "End", "Home", "End"}},
    {"\x1b[3~", {"Delete"}},
    {"\x1b[1;5C\x1b[1;2A\x1b[3;3~\x1b[1;8H",
     {"Ctrl+Right", "Shift+Up", "Alt+Delete", "Ctrl+Alt+Shift+Home"}},
    {std::string("\x03\x01\x1a", 3), {"Ctrl+Char(c)", "Ctrl+Char(a)", "Ctrl+Char(z)"}},
    {std::string("\x00", 1), {"Ctrl+Char( )"}},
    {"\n", {"Ctrl+Char(j)"}},
    {"\x1bx\x1b\x7f\x1b\x08", {"Alt+Char(x)", "Alt+Backspace", "Alt+Backspace"}},
    // Esc before Ctrl-C is the Esc key, then Ctrl-C, which always interrupts; before any other
    // control key it makes that key an Alt key.
    {"\x1b\x03\x1b\r\x1b\t\x1b\x15", {"Esc", "Ctrl+Char(c)", "Alt+Enter", "Alt+Tab", "Ctrl+Alt+Char(u)"}},
    {std::string("\x1b\x00\x1b\x1c", 4), {"Ctrl+Alt+Char( )", "Ctrl+Alt+Char(4)"}},
    {"aB ", {"Char(a)", "Shift+Char(B)", "Char( )"}},
    {"é日😀", {"Char(é)", "Char(日)", "Char(😀)"}},
    {"\x1b\xc3\xa9", {"Alt+Char(é)"}},
    // Malformed bytes are no key, each said so; what follows them still reads.
    {"a\xff"
     "b\xc3(\xed\xa0\x80",
     {"Char(a)", "Undecodable", "Char(b)", "Undecodable", "Char(()", "Undecodable", "Undecodable", "Undecodable"}},
    {"p\xe4ss", {"Char(p)", "Undecodable", "Char(s)", "Char(s)"}},
    // Sequences nobody asked for are dropped whole.
    {"\x1b[5~\x1b[<0;1;1Mq\x1b[I\x1bOP", {"Char(q)"}},
    // An old-style mouse report's three bytes belong to it, whatever they look like.
    {"\x1b[M !!\x1b[M#\xc3\xa9" "a\x1b[M`\r\x7f" "b", {"Char(a)", "Char(b)"}},
    // A sequence broken off by a control byte is dropped, the byte is read.
    {"\x1b[1\r", {"Enter"}},
    {"\x1b[200~a\tb\r\nc\x1b[201~", {"Paste(a\tb\r\nc)"}},
    {"\x1b[200~\x1b[201~x", {"Paste()", "Char(x)"}},
    // Escape bytes inside a paste are text until the end marker.
    {"\x1b[200~a\x1b[2x\x1b[201\x1b[201~", {"Paste(a\x1b[2x\x1b[201)"}},
    {"\x1b[200~\xff\x1b[201~", {"Paste!(\xef\xbf\xbd)"}},
    // A terminal's answers (OSC, DCS, APC, PM, SOS strings) are read to their end and dropped,
    // whatever their body holds.
    {"\x1b]11;rgb:0000/0000/0000\x1b\\" "a", {"Char(a)"}},
    {"\x1b]10;rgb:ffff/ffff/ffff\x07" "b\x1b]0;t\x07", {"Char(b)"}},
    {"\x1bP>|XTerm(380)\x1b\\" "c", {"Char(c)"}},
    {"\x1bP1+r544e=787465726d\x1b\\\x1b_Gi=31;OK\x1b\\\x1b^pm\x1b\\\x1bXsos\x1b\\" "d", {"Char(d)"}},
    {"\x1b]\x1b\\\x1bP\x07" "e", {"Char(e)"}},
    // No answer holds a control key: one typed while a string is open ends it and reads.
    {"\x1bPq\r\x03\x7f\t\xc3\xa9\xff\x1b\\\r",
     {"Enter", "Ctrl+Char(c)", "Backspace", "Tab", "Char(\xc3\xa9)", "Undecodable", "Alt+Char(\\)", "Enter"}},
    {"\x1b]11;rgb:00\x03" "q\r", {"Ctrl+Char(c)", "Char(q)", "Enter"}},
    {"\x1b]11;rgb:00\x08\x1b_x\x15\x1bX\x0d", {"Backspace", "Ctrl+Char(u)", "Alt+Shift+Char(X)", "Enter"}},
    {"\x1b]\t", {"Alt+Char(])", "Tab"}},
    {"\x1b_\x1b^\x1bX\t", {"Alt+Char(_)", "Alt+Char(^)", "Alt+Shift+Char(X)", "Tab"}},
    // A report far longer than any key is still one sequence.
    {"\x1b[?64;1;2;4;6;9;15;16;17;18;21;22;28;29;52;100;101;102;103;104;105;106;107;108;109;110;111c" "y",
     {"Char(y)"}},
    {"\x1b]52;c;" + std::string(10000, 'Q') + "\x07" "f", {"Char(f)"}},
    // Esc with anything but the backslash cancels the string and starts a sequence of its own.
    {"\x1b]11;rgb:00\x1b[A\x1bP\x1bx", {"Up", "Alt+Shift+Char(P)", "Alt+Char(x)"}},
    {"\x1b\x1b]0;t\x07" "g", {"Esc", "Char(g)"}},
    {"\x1b\\\x1b[200~\x1b]0;t\x07\x1b[201~", {"Alt+Char(\\)", "Paste(\x1b]0;t\x07)"}},
};

TEST(KeyDecoder, DecodesWholeAndBytewise) {
    for (const auto& test : kCases) {
        SCOPED_TRACE(::testing::PrintToString(test.bytes));
        KeyDecoder whole;
        std::vector<TerminalEvent> events;
        whole.feed(test.bytes, events);
        EXPECT_EQ(describe_all(events), test.events);
        EXPECT_FALSE(whole.waiting());

        KeyDecoder bytewise;
        std::vector<TerminalEvent> pieces;
        for (char byte : test.bytes) {
            bytewise.feed(std::string_view(&byte, 1), pieces);
        }
        EXPECT_EQ(describe_all(pieces), test.events);
        EXPECT_FALSE(bytewise.waiting());
    }
}

// A screen's quit key that is a control key reads as itself after an Esc, as Ctrl-C does; the
// other control keys after an Esc stay Alt keys.
TEST(KeyDecoder, AScreensControlQuitKeysStandAloneAfterEsc) {
    const QuitKeys ctrl_q = [](const KeyEvent& key) { return key == make_char_key(U'q', kControl); };
    KeyDecoder decoder(control_bytes_alone_after_escape(ctrl_q));
    std::vector<TerminalEvent> events;
    decoder.feed("\x1b\x11\x1b\x01\x1b\x03\x1b\r", events);
    EXPECT_EQ(describe_all(events),
              (std::vector<std::string>{"Esc", "Ctrl+Char(q)", "Ctrl+Alt+Char(a)", "Esc", "Ctrl+Char(c)", "Alt+Enter"}));
}

// The short wait settles only what a lone Esc or a character cut short leaves.
TEST(KeyDecoder, HeldBytesSettleAfterTheWait) {
    struct HeldCase {
        std::string bytes;
        std::vector<std::string> events;
    };
    const std::vector<HeldCase> cases = {
        {"\x1b", {"Esc"}},
        {"\x1b\x1b", {"Esc", "Esc"}},
        {"a\xc3", {"Char(a)", "Undecodable"}},
        {"\x1b\xc3", {"Undecodable"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(::testing::PrintToString(test.bytes));
        KeyDecoder decoder;
        std::vector<TerminalEvent> events;
        decoder.feed(test.bytes, events);
        EXPECT_TRUE(decoder.waiting());
        decoder.flush(events);
        EXPECT_EQ(describe_all(events), test.events);
        EXPECT_FALSE(decoder.waiting());
    }
}

// An open string or sequence outlasts any wait: it ends with its own last byte, or with a key
// typed meanwhile, which reads.
TEST(KeyDecoder, OpenStringsAndSequencesWaitForTheirEnd) {
    struct OpenCase {
        std::string open;
        std::string then;
        std::vector<std::string> events;
    };
    const std::vector<OpenCase> cases = {
        {"\x1b[", "B", {"Down"}},
        {"\x1b[", "\r", {"Enter"}},
        {"\x1bO", "A", {"Up"}},
        {"\x1b[1;", "5A", {"Ctrl+Up"}},
        {"\x1b[M !", "!x", {"Char(x)"}},
        {"\x1b]", "\x03", {"Alt+Char(])", "Ctrl+Char(c)"}},
        {"\x1b]11;rgb:0000/00", "00/0000\x1b\\x", {"Char(x)"}},
        {"\x1b]11;rgb:0000/00", "\x03", {"Ctrl+Char(c)"}},
        {"\x1bP>|XTerm(380)\x1b", "\\x", {"Char(x)"}},
        {"\x1bP>|XTerm(380)\x1b", "\x7f", {"Alt+Backspace"}},
        {"\x1bX", "\t", {"Alt+Shift+Char(X)", "Tab"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(::testing::PrintToString(test.open + test.then));
        KeyDecoder decoder;
        std::vector<TerminalEvent> events;
        decoder.feed(test.open, events);
        EXPECT_FALSE(decoder.waiting());
        decoder.flush(events);
        EXPECT_TRUE(events.empty());
        decoder.feed(test.then, events);
        EXPECT_EQ(describe_all(events), test.events);
        EXPECT_FALSE(decoder.waiting());
    }
}

TEST(KeyDecoder, ASequenceCompletedLaterIsOneKey) {
    KeyDecoder decoder;
    std::vector<TerminalEvent> events;
    decoder.feed("\x1b", events);
    decoder.feed("[", events);
    EXPECT_TRUE(events.empty());
    decoder.feed("B", events);
    EXPECT_EQ(describe_all(events), std::vector<std::string>{"Down"});
}

// What the screens ask of a key: Ctrl-C, another control key, or a character typed as text.
TEST(KeyPredicates, NameEachKeyOneWay) {
    struct Case {
        KeyEvent key;
        bool interrupt;
        bool control_u;
        bool typed;
    };
    const std::vector<Case> cases = {
        {make_char_key(U'c', kControl), true, false, false},
        {make_char_key(U'C', kControl), false, false, false},
        {make_char_key(U'c', kControl | kAlt), false, false, false},
        {make_char_key(U'c', kControl | kShift), false, false, false},
        {make_char_key(U'c'), false, false, true},
        {make_char_key(U'u', kControl), false, true, false},
        {make_char_key(U'u', kControl | kAlt), false, false, false},
        {make_char_key(U'U', kShift), false, false, true},
        {make_char_key(U'\u00e9'), false, false, true},
        {make_char_key(U'x', kAlt), false, false, false},
        {make_key(KeyCode::Enter), false, false, false},
        {make_key(KeyCode::Backspace, kControl), false, false, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(describe(test.key));
        EXPECT_EQ(is_interrupt_key(test.key), test.interrupt);
        EXPECT_EQ(is_control_key(test.key, U'u'), test.control_u);
        EXPECT_EQ(is_typed_char(test.key), test.typed);
    }
}

// The reader's side of a pause between pieces: once the short wait has passed with nothing
// more, it settles what that wait settles.
void pause(KeyDecoder& decoder, std::vector<TerminalEvent>& events) {
    if (decoder.waiting()) decoder.flush(events);
}

// An answer split over reads, wherever it is cut and however long the pause at the cut, is
// still dropped whole, and what is typed after it reads. Only a cut right after its first Esc
// cannot be told from the Esc key pressed alone.
TEST(KeyDecoder, AnAnswerInPiecesIsDroppedWhole) {
    const std::vector<std::string> answers = {
        "\x1b]11;rgb:1c1c/1c1c/1c1c\x1b\\",
        "\x1b]10;rgb:ffff/ffff/ffff\x07",
        "\x1bP>|XTerm(380)\x1b\\",
        "\x1b[?64;1;2;4;6;9;15;16;17;18;21;22;28;29;52;100;101;102;103;104;105;106;107;108;109;110;111c",
        "\x1b[12;40R",
    };
    for (const std::string& answer : answers) {
        for (std::size_t cut = 2; cut < answer.size(); ++cut) {
            SCOPED_TRACE(::testing::PrintToString(answer) + " cut at " + std::to_string(cut));
            KeyDecoder decoder;
            std::vector<TerminalEvent> events;
            decoder.feed(answer.substr(0, cut), events);
            pause(decoder, events);
            EXPECT_TRUE(events.empty());
            decoder.feed(answer.substr(cut) + "x", events);
            EXPECT_EQ(describe_all(events), std::vector<std::string>{"Char(x)"});
            EXPECT_FALSE(decoder.waiting());
        }
        SCOPED_TRACE(::testing::PrintToString(answer) + " a pause after every byte but the first");
        KeyDecoder decoder;
        std::vector<TerminalEvent> events;
        decoder.feed(answer.substr(0, 2), events);
        for (char byte : answer.substr(2) + "x") {
            pause(decoder, events);
            decoder.feed(std::string_view(&byte, 1), events);
        }
        EXPECT_EQ(describe_all(events), std::vector<std::string>{"Char(x)"});
    }
}

// A paste whose end never comes is ended by the reader: what came is the paste, Esc and all,
// and the keys after it read as keys. While one is open the reader learns where its end is,
// wherever the marker is cut, and how much it may still read without passing it.
TEST(KeyDecoder, APasteWithoutItsEndIsEndedByTheReader) {
    KeyDecoder decoder;
    std::vector<TerminalEvent> events;
    EXPECT_EQ(decoder.paste_part("abc"), 0u);
    EXPECT_EQ(decoder.paste_room(), 0u);
    decoder.feed("\x1b[200~abc", events);
    EXPECT_TRUE(decoder.in_paste());
    EXPECT_EQ(decoder.paste_room(), 6u);
    EXPECT_EQ(decoder.paste_part("def"), 3u);
    EXPECT_EQ(decoder.paste_part("d\x1b[201~\rx"), 7u);
    decoder.feed("\x1b[2", events);
    EXPECT_EQ(decoder.paste_room(), 3u);
    EXPECT_EQ(decoder.paste_part("01~\r"), 3u);
    EXPECT_EQ(decoder.paste_part("x\x1b[201~"), 7u);
    decoder.feed("0", events);
    EXPECT_EQ(decoder.paste_room(), 2u);
    decoder.feed("x[", events);
    EXPECT_EQ(decoder.paste_room(), 6u);
    decoder.end_open_paste(events);
    EXPECT_FALSE(decoder.in_paste());
    decoder.feed("\x03\x1b", events);
    decoder.flush(events);
    EXPECT_EQ(describe_all(events), (std::vector<std::string>{"Paste(abc\x1b[20x[)", "Ctrl+Char(c)", "Esc"}));
}

TEST(KeyDecoder, APasteWaitsForItsEndAndKeepsOnlyItsLimit) {
    KeyDecoder decoder;
    std::vector<TerminalEvent> events;
    decoder.feed("\x1b[200~abc", events);
    EXPECT_FALSE(decoder.waiting());
    decoder.flush(events);  // the wait for a lone Esc never ends a paste
    EXPECT_TRUE(events.empty());

    std::string huge(KeyDecoder::kPasteLimit + 100, 'x');
    decoder.feed(huge, events);
    decoder.feed("\x1b[201~\r", events);
    ASSERT_EQ(events.size(), 2u);
    const auto& paste = std::get<PasteEvent>(events[0]);
    EXPECT_EQ(paste.text.size(), KeyDecoder::kPasteLimit);
    EXPECT_EQ(paste.text.substr(0, 4), "abcx");
    EXPECT_EQ(describe(events[1]), "Enter");
}

}  // namespace
}  // namespace keys_test
}  // namespace harbrix::tui
