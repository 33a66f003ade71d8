/*
 * Writes JSON values as indented text, turning an exception into an empty result.
 */
#include "output/json.hpp"

#include <nlohmann/json.hpp>

namespace harbrix {

std::optional<std::string> render_pretty_json(const Json& value, std::string* error) {
    try {
        // The false leaves non-ASCII characters unescaped in the output.
        return value.dump(2, ' ', false, Json::error_handler_t::replace);
    } catch (const std::exception& exception) {
        if (error != nullptr) {
            *error = exception.what();
        }
        return std::nullopt;
    }
}

}  // namespace harbrix
