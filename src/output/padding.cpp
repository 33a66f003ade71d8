#include "output/padding.hpp"

#include "core/utf8.hpp"

namespace harbrix {

std::string pad_right(std::string_view text, std::size_t width) {
    std::string padded(text);
    const std::size_t length = utf8::count_code_points(text);
    if (length < width) padded.append(width - length, ' ');
    return padded;
}

std::string pad_left(std::string_view text, std::size_t width) {
    const std::size_t length = utf8::count_code_points(text);
    std::string padded(length < width ? width - length : 0, ' ');
    padded += text;
    return padded;
}

}  // namespace harbrix
