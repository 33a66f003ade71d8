#pragma once
// An environment's path routes between applications, the generation they were declared at and
// the one the platform has applied, and the requests that add, remove or make canonical a route.
// The requests are built by the route commands as JSON values and read back here, so a source,
// target, domain or route that is no UUID is refused before anything is sent.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "model/applications/words.hpp"
#include "core/result.hpp"

namespace harbrix::api {

using HostingApplicationRouteRewrite = RouteRewrite;

struct HostingApplicationRouteData {
    bool canonical = false;  // the application's canonical address
    std::optional<std::string> domainUuid;
    std::string path;
    HostingApplicationRouteRewrite rewrite = HostingApplicationRouteRewrite::none;
    std::string sourceWorkloadUuid;
    std::string targetWorkloadUuid;
    std::optional<std::string> url;
    std::string uuid;
    friend bool operator==(const HostingApplicationRouteData&, const HostingApplicationRouteData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingApplicationRouteData, (),
                      (canonical, domainUuid, path, rewrite, sourceWorkloadUuid, targetWorkloadUuid,
                       url, uuid))

// The whole list of routes; `pending` while the declared generation is not yet applied.
struct HostingApplicationRoutePageData {
    std::int64_t appliedGeneration = 0;
    std::int64_t desiredGeneration = 0;
    std::string environmentUuid;
    bool pending = false;
    std::vector<HostingApplicationRouteData> routes;
    friend bool operator==(const HostingApplicationRoutePageData&,
                           const HostingApplicationRoutePageData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingApplicationRoutePageData, (),
                      (appliedGeneration, desiredGeneration, environmentUuid, pending, routes))

// No `domainUuid` publishes the route on the environment's default domain.
struct CreateHostingApplicationRouteRequest {
    std::optional<bool> canonical;
    std::int64_t desiredGeneration = 0;
    std::optional<json::Uuid> domainUuid;
    std::string path;
    std::optional<HostingApplicationRouteRewrite> rewrite;
    json::Uuid sourceWorkloadUuid;
    json::Uuid targetWorkloadUuid;
    friend bool operator==(const CreateHostingApplicationRouteRequest&,
                           const CreateHostingApplicationRouteRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(CreateHostingApplicationRouteRequest, (),
                      (canonical, desiredGeneration, domainUuid, path, rewrite, sourceWorkloadUuid,
                       targetWorkloadUuid))

// The route to remove or make canonical, at the generation the change is made against.
struct ChangeHostingApplicationRouteRequest {
    std::int64_t desiredGeneration = 0;
    std::optional<json::Uuid> routeUuid;
    friend bool operator==(const ChangeHostingApplicationRouteRequest&,
                           const ChangeHostingApplicationRouteRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(ChangeHostingApplicationRouteRequest, (), (desiredGeneration, routeUuid))

Result<CreateHostingApplicationRouteRequest> convert_value_to_create_hosting_application_route_request(
    const json::Json& value);
Result<ChangeHostingApplicationRouteRequest> convert_value_to_change_hosting_application_route_request(
    const json::Json& value);

}  // namespace harbrix::api
