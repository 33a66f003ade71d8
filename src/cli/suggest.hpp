#pragma once
// The word a mistyped subcommand, option or value most likely meant.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace harbrix::cli {

// Edits between two words: insertions, deletions, substitutions and swaps of two neighbouring
// bytes, each counting one.
std::size_t edit_distance(std::string_view from, std::string_view to);

// The known word closest to `typed`, when it is close enough to be what was meant: at most a
// third of the typed word's length in edits, and at least one. Of equally close words the
// first listed wins, so callers list them in declaration order.
std::optional<std::string> closest_word(std::string_view typed,
                                        const std::vector<std::string>& known);

}  // namespace harbrix::cli
