/*
 * Breaks text into lines by terminal columns, returning views into the caller's text, which must
 * outlive them.
 */
#include "cli/text.hpp"

#include <algorithm>

#include "core/width.hpp"

namespace harbrix::cli {

std::size_t text_columns(std::string_view text) {
    return text_width(text);
}

std::vector<std::string_view> wrap_words(std::string_view line, std::size_t width) {
    std::vector<std::string_view> pieces;
    std::size_t piece = 0;      // where the piece being filled starts
    std::size_t piece_end = 0;  // the end of its last word
    std::size_t used = 0;       // its columns up to piece_end
    bool has_word = false;
    for (std::size_t at = 0; at < line.size();) {
        std::size_t word = line.find_first_not_of(' ', at);
        if (word == std::string_view::npos) {
            break;
        }
        std::size_t word_end = std::min(line.find(' ', word), line.size());
        std::size_t gap = word - at;
        std::size_t columns = text_columns(line.substr(word, word_end - word));
        // At width 5, "ab cd ef" fills "ab cd" (2 + 1 + 2 = 5) and then breaks, since 5 + 1 + 2 is
        // 8. Without has_word, an overlong first word would push an empty piece.
        if (has_word && used + gap + columns > width) {
            pieces.push_back(line.substr(piece, piece_end - piece));
            piece = word;
            used = columns;
        } else {
            used += gap + columns;
        }
        piece_end = word_end;
        has_word = true;
        at = word_end;
    }
    // The last piece is still open here; with no word found, both ends are 0.
    pieces.push_back(line.substr(piece, piece_end - piece));
    return pieces;
}

}  // namespace harbrix::cli
