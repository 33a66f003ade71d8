/*
 * Finds the known word nearest to a mistyped one: closest_word skips candidates by length and
 * scores the rest with edit_distance.
 */
#include "cli/suggest.hpp"

#include <algorithm>

namespace harbrix::cli {

std::size_t edit_distance(std::string_view from, std::string_view to) {
    // Three rows of the table: two back for a swap, the previous one and the current one.
    std::vector<std::size_t> before(to.size() + 1);
    std::vector<std::size_t> previous(to.size() + 1);
    std::vector<std::size_t> current(to.size() + 1);
    for (std::size_t j = 0; j <= to.size(); ++j) {
        previous[j] = j;
    }
    for (std::size_t i = 1; i <= from.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= to.size(); ++j) {
            std::size_t substitution = from[i - 1] == to[j - 1] ? 0 : 1;
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1,
                                   previous[j - 1] + substitution});
            // The last two bytes are crossed, so one swap on top of the cost two rows up settles
            // both: "hsow" to "show" counts 1, not 2.
            if (i > 1 && j > 1 && from[i - 1] == to[j - 2] && from[i - 2] == to[j - 1]) {
                current[j] = std::min(current[j], before[j - 2] + 1);
            }
        }
        // Rotates the three buffers: the oldest becomes `current`, to be overwritten, and the
        // finished row ends up in `previous`, where the return reads it.
        std::swap(before, previous);
        std::swap(previous, current);
    }
    return previous[to.size()];
}

std::optional<std::string> closest_word(std::string_view typed,
                                        const std::vector<std::string>& known) {
    // Six bytes allow 2 edits; two bytes would give 0, so the floor of 1 applies.
    const std::size_t allowed = std::max<std::size_t>(1, typed.size() / 3);
    std::optional<std::string> best;
    std::size_t best_distance = allowed + 1;
    for (const std::string& word : known) {
        // Words further apart in length than that are further apart in edits too.
        std::size_t gap = typed.size() > word.size() ? typed.size() - word.size()
                                                     : word.size() - typed.size();
        if (gap > allowed) {
            continue;
        }
        std::size_t distance = edit_distance(typed, word);
        // Distance 0 is the typed word itself, which is no suggestion.
        if (distance > 0 && distance < best_distance) {
            best = word;
            best_distance = distance;
        }
    }
    return best;
}

}  // namespace harbrix::cli
