#pragma once
// The strings of a JSON array.

#include <optional>
#include <string>
#include <vector>

#include "output/json.hpp"

namespace harbrix {

// The string elements of a JSON array, in order; empty for anything else.
std::vector<std::string> collect_json_string_array(const std::optional<Json>& value);

}  // namespace harbrix
