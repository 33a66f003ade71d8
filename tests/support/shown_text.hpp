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

}  // namespace testing

// A renderer's text compared with what a pipe gets, and printed so, in an expectation.
inline bool operator==(const Text& text, std::string_view bytes) { return text.shown(TextTarget::Bytes) == bytes; }
inline void PrintTo(const Text& text, std::ostream* out) { *out << ::testing::PrintToString(text.shown(TextTarget::Bytes)); }

}  // namespace harbrix
