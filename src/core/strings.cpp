#include "core/strings.hpp"

namespace harbrix {

std::string_view trim_leading(std::string_view text, std::string_view characters) {
    auto first = text.find_first_not_of(characters);
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

std::string_view trim_trailing(std::string_view text, std::string_view characters) {
    auto last = text.find_last_not_of(characters);
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

std::string_view trim(std::string_view text, std::string_view characters) {
    return trim_trailing(trim_leading(text, characters), characters);
}

std::string_view trim_ascii_whitespace(std::string_view text) { return trim(text, kAsciiWhitespace); }

std::string ascii_lowercase(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) c = lower_ascii_letter(c);
    return lowered;
}

std::string ascii_uppercase(std::string_view text) {
    std::string raised(text);
    for (char& c : raised) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return raised;
}

bool equals_ignoring_ascii_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower_ascii_letter(a[i]) != lower_ascii_letter(b[i])) return false;
    }
    return true;
}

std::string join_lines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += '\n';
        text += lines[i];
    }
    return text;
}

namespace core_strings {
namespace {

template <class Items>
std::string join_each(const Items& items, std::string_view separator) {
    std::string out;
    bool first = true;
    for (const auto& item : items) {
        if (!first) out += separator;
        out += item;
        first = false;
    }
    return out;
}

}  // namespace
}  // namespace core_strings

std::string join_texts(const std::vector<std::string>& items, std::string_view separator) {
    using namespace core_strings;
    return join_each(items, separator);
}

std::string join_texts(std::span<const std::string_view> items, std::string_view separator) {
    using namespace core_strings;
    return join_each(items, separator);
}

std::string with_full_stop(std::string_view text) {
    std::string out(text);
    if (!out.ends_with('.')) out += '.';
    return out;
}

}  // namespace harbrix
