/*
 * Filters a JSON value down to its strings, with a missing value treated like an empty array.
 */
#include "commands/common/json_string_array.hpp"

namespace harbrix {

std::vector<std::string> collect_json_string_array(const std::optional<Json>& value) {
    std::vector<std::string> strings;
    if (!value || !value->is_array()) {
        return strings;
    }
    for (const Json& element : *value) {
        // Mixed arrays are allowed: [1, "a"] gives just "a".
        if (element.is_string()) {
            strings.push_back(element.get<std::string>());
        }
    }
    return strings;
}

}  // namespace harbrix
