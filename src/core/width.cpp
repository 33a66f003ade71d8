#include "core/width.hpp"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>

#include <algorithm>
#include <memory>

#include "core/utf8.hpp"

namespace harbrix {
namespace core_width {
namespace {

bool is_regional_indicator(char32_t ch) { return ch >= 0x1F1E6 && ch <= 0x1F1FF; }

// Columns of one code point: 2 for wide and full-width ones, 0 for marks and format
// characters that join the one before them, 1 otherwise.
int code_point_width(char32_t ch) {
    auto cp = static_cast<UChar32>(ch);
    // The soft hyphen is a format character that terminals draw as a hyphen.
    if (ch == 0x00AD) {
        return 1;
    }
    int category = u_charType(cp);
    if (category == U_NON_SPACING_MARK || category == U_ENCLOSING_MARK ||
        category == U_FORMAT_CHAR) {
        return 0;
    }
    // Hangul vowels and finals join the syllable before them.
    if (ch >= 0x1160 && ch <= 0x11FF) {
        return 0;
    }
    int east_asian = u_getIntPropertyValue(cp, UCHAR_EAST_ASIAN_WIDTH);
    if (east_asian == U_EA_WIDE || east_asian == U_EA_FULLWIDTH) {
        return 2;
    }
    return 1;
}

// A cluster is as wide as its widest character, and two columns where it shows as an emoji: a
// flag (two regional indicators, each one column alone) or a character asking for emoji
// presentation. A cluster of characters that take no column (a zero width space, a mark with
// nothing before it) takes none.
int cluster_width(std::string_view cluster) {
    int width = 0;
    int regional_indicators = 0;
    std::size_t at = 0;
    while (at < cluster.size()) {
        auto ch = utf8::decode(cluster.substr(at));
        if (!ch) {
            ++at;
            width = std::max(width, 1);
            continue;
        }
        if (ch->value == 0xFE0F) {
            width = 2;
        }
        if (is_regional_indicator(ch->value) && ++regional_indicators == 2) {
            width = 2;
        }
        width = std::max(width, code_point_width(ch->value));
        at += ch->length;
    }
    return std::min(width, 2);
}

// Each control character is a cluster of its own (but CR LF, which ICU keeps together), so the
// first character tells. A byte that starts no character goes with them: a screen must not
// pass it on, as it could be a C1 control to the terminal.
bool is_control_cluster(std::string_view cluster) {
    auto first = utf8::decode(cluster);
    return !first || control_kind(first->value) != ControlKind::None;
}

struct BreakIteratorCloser {
    void operator()(UBreakIterator* it) const { ubrk_close(it); }
};
struct TextCloser {
    void operator()(UText* text) const { utext_close(text); }
};

thread_local std::size_t split_so_far = 0;

Grapheme grapheme_of(std::string_view cluster) {
    return {cluster, is_control_cluster(cluster) ? 0 : cluster_width(cluster)};
}

std::vector<Grapheme> split(std::string_view text) {
    std::vector<Grapheme> graphemes;
    if (text.empty()) {
        return graphemes;
    }
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UText, TextCloser> utext(
        utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status));
    std::unique_ptr<UBreakIterator, BreakIteratorCloser> breaks(
        ubrk_open(UBRK_CHARACTER, nullptr, nullptr, 0, &status));
    if (U_SUCCESS(status)) {
        ubrk_setUText(breaks.get(), utext.get(), &status);
    }
    if (U_FAILURE(status)) {
        // Without ICU's rules, fall back to one cluster per code point.
        std::size_t at = 0;
        while (at < text.size()) {
            std::size_t length = std::max<std::size_t>(utf8::sequence_length(text.substr(at)), 1);
            graphemes.push_back(grapheme_of(text.substr(at, length)));
            at += length;
        }
        return graphemes;
    }
    int32_t start = ubrk_first(breaks.get());
    for (int32_t end = ubrk_next(breaks.get()); end != UBRK_DONE;
         start = end, end = ubrk_next(breaks.get())) {
        graphemes.push_back(grapheme_of(
            text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start))));
    }
    return graphemes;
}

bool is_ascii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The columns of valid UTF-8 text.
std::size_t valid_text_width(std::string_view text, ControlColumns controls) {
    const bool counted = controls == ControlColumns::One;
    // An ASCII character is a cluster of its own (CR LF, the one pair ICU joins, is control
    // characters only), one column wide unless it is a control character.
    if (is_ascii(text)) {
        return counted ? text.size()
                       : static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
                             return control_kind(static_cast<unsigned char>(c)) == ControlKind::None;
                         }));
    }
    std::size_t width = 0;
    for (const Grapheme& grapheme : split_graphemes(text)) {
        if (counted && is_control_cluster(grapheme.text)) {
            // Each C0 or C1 control is a character of its own to a reader of the bytes.
            for (const char32_t ch : utf8::code_points(grapheme.text)) {
                const ControlKind kind = control_kind(ch);
                width += kind == ControlKind::C0 || kind == ControlKind::C1 ? 1 : 0;
            }
            continue;
        }
        width += static_cast<std::size_t>(grapheme.width);
    }
    return width;
}

}  // namespace
}  // namespace core_width

std::vector<Grapheme> split_graphemes(std::string_view text) {
    using namespace core_width;
    std::vector<Grapheme> graphemes = split(text);
    split_so_far += graphemes.size();
    return graphemes;
}

std::size_t graphemes_split() {
    using namespace core_width;
    return split_so_far;
}

std::size_t text_width(std::string_view text, ControlColumns controls) {
    using namespace core_width;
    if (utf8::is_valid(text)) {
        return valid_text_width(text, controls);
    }
    // Measured a valid stretch at a time, so that a stray byte takes its one column and joins no
    // cluster around it.
    std::size_t width = 0;
    while (!text.empty()) {
        std::size_t valid = 0;
        while (valid < text.size()) {
            const std::size_t length = utf8::sequence_length(text.substr(valid));
            if (length == 0) break;
            valid += length;
        }
        width += valid_text_width(text.substr(0, valid), controls);
        if (valid < text.size()) ++width;
        text.remove_prefix(std::min(valid + 1, text.size()));
    }
    return width;
}

}  // namespace harbrix
