#pragma once
// The JSON document model of every answer and the one pretty writer.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace harbrix {

// Objects keep their members in insertion order.
using Json = nlohmann::ordered_json;

// Two-space indentation, one member or element per line, "{}" and "[]" for empty containers,
// no trailing line feed. Text that is not valid UTF-8 is written with replacement characters.
// Returns nothing and sets `error` when the value cannot be written.
std::optional<std::string> render_pretty_json(const Json& value, std::string* error = nullptr);

}  // namespace harbrix
