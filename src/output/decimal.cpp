#include "output/decimal.hpp"

#include <array>
#include <charconv>

namespace harbrix {

std::string format_shortest_decimal(double value) {
    // The fixed form of the largest double has 309 digits before the point.
    std::array<char, 400> text{};
    auto written = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    return std::string(text.data(), written.ptr);
}

}  // namespace harbrix
