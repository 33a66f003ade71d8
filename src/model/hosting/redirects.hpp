#pragma once
// Domain redirects: a name attached to an environment that sends every visitor on, temporarily
// or permanently, to the environment's application or to a fixed URL. Also the request that
// saves one.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/domains/hosting_domain_record.hpp"
#include "model/shared/web_delivery.hpp"
#include "json/record.hpp"
#include "core/result.hpp"

namespace harbrix::api {

enum class HostingDomainRedirectTarget : std::uint8_t { application, fixed };
constexpr auto wire_words(HostingDomainRedirectTarget) {
    return json::words("application", "fixed");
}

// An answer's `mode` and `target` are kept as the API sent them: a word the client does not
// know still shows, while a request only takes the known words.
struct HostingDomainRedirectData {
    bool active = false;
    std::optional<std::string> activeAt;
    std::optional<std::string> applicationLabel;
    std::optional<std::string> applicationUuid;
    std::optional<std::string> checkedAt;
    std::optional<std::string> destinationUrl;  // where a fixed redirect sends
    bool dnsReady = false;                      // the source name resolves
    std::optional<std::string> lastCheckDetail;
    std::string mode;
    std::string modeName;
    std::optional<std::string> pendingReason;
    std::vector<HostingDomainRecordData> records;
    bool removalPending = false;
    std::optional<std::string> removalRequestedAt;
    std::string sourceHostname;
    std::string sourceUuid;
    std::string target;
    std::string uuid;
    friend bool operator==(const HostingDomainRedirectData&, const HostingDomainRedirectData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingDomainRedirectData, (),
                      (active, activeAt, applicationLabel, applicationUuid, checkedAt,
                       destinationUrl, dnsReady, lastCheckDetail, mode, modeName, pendingReason,
                       records, removalPending, removalRequestedAt, sourceHostname, sourceUuid,
                       target, uuid))

// Every redirect operation answers with the environment's whole page.
struct HostingDomainRedirectPageData {
    bool canManage = false;
    std::string environmentUuid;
    std::vector<HostingDomainRedirectData> redirects;
    friend bool operator==(const HostingDomainRedirectPageData&,
                           const HostingDomainRedirectPageData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingDomainRedirectPageData, (), (canManage, environmentUuid, redirects))

// Every member is written, the empty ones as null. The domain is checked as a UUID before
// anything is sent.
struct SaveHostingDomainRedirectRequest {
    json::Nullable<std::string> destinationUrl;
    json::Nullable<json::Uuid> hostingDomainUuid;
    WebDeliveryRedirectMode mode{};
    HostingDomainRedirectTarget target{};
    friend bool operator==(const SaveHostingDomainRedirectRequest&,
                           const SaveHostingDomainRedirectRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(SaveHostingDomainRedirectRequest, (),
                      (destinationUrl, hostingDomainUuid, mode, target))

// The redirect-set command's value: the failure's message is the first rule the value broke.
Result<SaveHostingDomainRedirectRequest> convert_value_to_save_hosting_domain_redirect_request(
    const json::Json& value);

}  // namespace harbrix::api
