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

bool is_control(char32_t ch) {
    return ch < 0x20 || (ch >= 0x7F && ch < 0xA0);
}

// Columns of one code point: 2 for wide and full-width ones, 0 for marks and format
// characters that join the one before them, 1 otherwise.
int code_point_width(char32_t ch) {
    auto cp = static_cast<UChar32>(ch);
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

int cluster_width(std::string_view cluster) {
    int width = 0;
    std::size_t at = 0;
    while (at < cluster.size()) {
        auto ch = utf8::decode(cluster.substr(at));
        if (!ch) {
            ++at;
            continue;
        }
        // A variation selector asking for emoji presentation.
        if (ch->value == 0xFE0F) {
            width = 2;
        }
        width = std::max(width, code_point_width(ch->value));
        at += ch->length;
    }
    return std::clamp(width, 1, 2);
}

struct BreakIteratorCloser {
    void operator()(UBreakIterator* it) const { ubrk_close(it); }
};
struct TextCloser {
    void operator()(UText* text) const { utext_close(text); }
};

thread_local std::size_t split_so_far = 0;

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
            auto ch = utf8::decode(text.substr(at));
            std::size_t length = ch ? ch->length : 1;
            std::string_view piece = text.substr(at, length);
            graphemes.push_back({piece, ch && is_control(ch->value) ? 0 : cluster_width(piece)});
            at += length;
        }
        return graphemes;
    }
    int32_t start = ubrk_first(breaks.get());
    for (int32_t end = ubrk_next(breaks.get()); end != UBRK_DONE;
         start = end, end = ubrk_next(breaks.get())) {
        std::string_view cluster =
            text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
        auto first = utf8::decode(cluster);
        bool control = !first || is_control(first->value);
        graphemes.push_back({cluster, control ? 0 : cluster_width(cluster)});
    }
    return graphemes;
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

std::size_t text_width(std::string_view text) {
    using namespace core_width;
    // An ASCII character is a cluster of its own (CR LF, the one pair ICU joins, is control
    // characters only), one column wide unless it is a control character.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        return static_cast<std::size_t>(
            std::count_if(text.begin(), text.end(), [](char c) { return !is_control(static_cast<unsigned char>(c)); }));
    }
    std::size_t width = 0;
    for (const Grapheme& grapheme : split_graphemes(text)) {
        width += static_cast<std::size_t>(grapheme.width);
    }
    return width;
}

}  // namespace harbrix
