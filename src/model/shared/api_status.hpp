#pragma once
// The answer of the API root: a greeting and, when the platform reports one, the revision it
// runs.

#include <optional>
#include <string>

#include "json/record.hpp"

namespace harbrix::api {

struct ApiStatusData {
    std::string message;
    std::optional<std::string> revision;
    friend bool operator==(const ApiStatusData&, const ApiStatusData&) = default;
};
BOOST_DESCRIBE_STRUCT(ApiStatusData, (), (message, revision))

}  // namespace harbrix::api
