#pragma once
// What a text answer shows where it goes, for tests of renderers: a pipe gets every byte, a
// terminal the values' controls as escapes.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "output/text.hpp"

namespace harbrix {
namespace testing {

inline std::string piped(const Text& text) { return text.shown(TextTarget::Bytes); }
inline std::string on_terminal(const Text& text) { return text.shown(TextTarget::Terminal); }
inline std::vector<std::string> piped(const std::vector<Text>& texts) {
    std::vector<std::string> shown;
    for (const Text& text : texts) shown.push_back(piped(text));
    return shown;
}

// A value with a line break in it, and how a terminal shows it inside its row.
inline const std::string kForged = "x\r\nFORGED row";
inline const std::string kEscaped = "x\\r\\nFORGED row";

// A renderer's text and the whole of what a terminal and a pipe each show of it.
struct ShownText {
    const char* what;
    Text text;
    std::string terminal;
    std::string pipe;
};

inline void expect_shown_texts(const std::vector<ShownText>& cases) {
    for (const ShownText& c : cases) {
        EXPECT_EQ(on_terminal(c.text), c.terminal) << c.what;
        EXPECT_EQ(piped(c.text), c.pipe) << c.what;
    }
}

// A row of a table of renderers, each given a value with a line break: the row's text up to
// the value and after it.
struct ForgedRow {
    const char* renderer;
    Text text;
    std::string before;
    std::string after;
};

// On a terminal the value shows `escaped` inside its row, and no line starts with what followed
// its line break; a pipe gets `forged` whole.
inline void expect_forged_rows(const std::vector<ForgedRow>& rows, std::string_view forged, std::string_view escaped) {
    for (const ForgedRow& row : rows) {
        const std::string terminal = on_terminal(row.text);
        EXPECT_NE(terminal.find(row.before + std::string(escaped) + row.after), std::string::npos)
            << row.renderer << "\n" << terminal;
        EXPECT_EQ(terminal.find("\nFORGED"), std::string::npos) << row.renderer;
        EXPECT_NE(piped(row.text).find(row.before + std::string(forged) + row.after), std::string::npos)
            << row.renderer;
    }
}

}  // namespace testing

// A renderer's text compared with what a pipe gets, and printed so, in an expectation.
inline bool operator==(const Text& text, std::string_view bytes) { return text.shown(TextTarget::Bytes) == bytes; }
inline void PrintTo(const Text& text, std::ostream* out) { *out << ::testing::PrintToString(text.shown(TextTarget::Bytes)); }

}  // namespace harbrix
