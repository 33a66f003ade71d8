#pragma once
// The body that starts a check of a connection to an old host: the environment that runs it and,
// when given, the folder whose configuration names the site's database.

#include <optional>
#include <string>

#include "json/record.hpp"

namespace harbrix::api {

struct StoreHostingProviderConnectionCheckRequest {
    json::Uuid environment;
    std::optional<std::string> siteFolder;
    friend bool operator==(const StoreHostingProviderConnectionCheckRequest&,
                           const StoreHostingProviderConnectionCheckRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(StoreHostingProviderConnectionCheckRequest, (), (environment, siteFolder))

}  // namespace harbrix::api
