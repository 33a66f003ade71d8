#pragma once
// The bodies of the small application writes that take one: the administrator password reset,
// a WordPress site fetch into a staged import, and a URL repair review. A member left empty
// stays out of the body.

#include <optional>
#include <string>

#include "json/record.hpp"

namespace harbrix::api {

// The reset is asked for explicitly: the body always carries `confirm` true.
struct ResetHostingAdministratorRequest {
    bool confirm = true;
    friend bool operator==(const ResetHostingAdministratorRequest&,
                           const ResetHostingAdministratorRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(ResetHostingAdministratorRequest, (), (confirm))

// UUIDs are sent in their canonical lower-case form.
struct FetchHostingWordpressImportRequest {
    std::optional<std::string> archiveUrl;
    std::optional<std::string> connectionUuid;
    std::optional<std::string> databaseConnectionUuid;
    std::optional<std::string> sourcePath;
    friend bool operator==(const FetchHostingWordpressImportRequest&,
                           const FetchHostingWordpressImportRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(FetchHostingWordpressImportRequest, (),
                      (archiveUrl, connectionUuid, databaseConnectionUuid, sourcePath))

// `sourceUrl` is the URL as the URL Standard serializes it, not as typed.
struct PreviewHostingWordpressUrlRepairRequest {
    std::string sourceUrl;
    friend bool operator==(const PreviewHostingWordpressUrlRepairRequest&,
                           const PreviewHostingWordpressUrlRepairRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(PreviewHostingWordpressUrlRepairRequest, (), (sourceUrl))

}  // namespace harbrix::api
