/*
 * Pads by measured terminal columns, not bytes, so characters that take more bytes than columns
 * still line up.
 */
#include "output/padding.hpp"

#include "core/width.hpp"

namespace harbrix {
namespace output_padding {
namespace {

std::size_t fill(std::string_view text, std::size_t columns) {
    const std::size_t used = text_width(text);
    // The comparison comes first because the subtraction is unsigned and would wrap for a text
    // wider than the column.
    return used < columns ? columns - used : 0;
}

}  // namespace
}  // namespace output_padding

std::string pad_right(std::string_view text, std::size_t columns) {
    using namespace output_padding;
    std::string padded(text);
    padded.append(fill(text, columns), ' ');
    return padded;
}

std::string pad_left(std::string_view text, std::size_t columns) {
    using namespace output_padding;
    std::string padded(fill(text, columns), ' ');
    padded += text;
    return padded;
}

}  // namespace harbrix
