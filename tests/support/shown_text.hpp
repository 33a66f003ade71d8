#pragma once
// What a text answer shows where it goes, for tests of renderers: a pipe gets every byte, a
// terminal the values' controls as escapes.

#include <string>

#include "output/text.hpp"

namespace harbrix::testing {

inline std::string piped(const Text& text) { return text.shown(TextTarget::Bytes); }
inline std::string on_terminal(const Text& text) { return text.shown(TextTarget::Terminal); }

}  // namespace harbrix::testing
