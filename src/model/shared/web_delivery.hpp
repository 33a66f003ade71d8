#pragma once
// The path-redirect drafts a user writes in a file, read before they are previewed or applied,
// and the protocol word of an outbound rule.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "model/shared/prices.hpp"
#include "core/result.hpp"

namespace harbrix::api {

enum class WebDeliveryRedirectMode : std::uint8_t { temporary, permanent };
constexpr auto wire_words(WebDeliveryRedirectMode) {
    return json::words("temporary", "permanent");
}

enum class WebDeliveryRuleScope : std::uint8_t { selected, all };
constexpr auto wire_words(WebDeliveryRuleScope) {
    return json::words("selected", "all");
}

enum class OutboundRuleProtocol : std::uint8_t { TCP, UDP };
constexpr auto wire_words(OutboundRuleProtocol) {
    return json::words("TCP", "UDP");
}

// One rule of a draft. Preview and apply drafts hold the same rule under two names, which the
// reading failures tell apart. The rule and its application are UUIDs checked before anything is
// sent; the domains are passed on as written.
template <json::FixedName Name>
struct WebDeliveryRulesItem {
    static constexpr std::string_view json_record_name = Name.view();
    std::string destinationUrl;
    std::vector<std::string> domainUuids;
    bool enabled = false;
    bool keepQuery = false;
    bool keepSuffix = false;
    PathMatchMode match{};
    WebDeliveryRedirectMode mode{};
    std::string path;
    WebDeliveryRuleScope scope{};
    std::optional<json::Uuid> uuid;
    json::Uuid workloadUuid;
    friend bool operator==(const WebDeliveryRulesItem&, const WebDeliveryRulesItem&) = default;
    BOOST_DESCRIBE_CLASS(WebDeliveryRulesItem, (),
                         (destinationUrl, domainUuids, enabled, keepQuery, keepSuffix, match, mode,
                          path, scope, uuid, workloadUuid),
                         (), ())
};

using UpdateHostingWebDeliveryRulesRequestRulesItem =
    WebDeliveryRulesItem<"UpdateHostingWebDeliveryRulesRequestRulesItem">;
using PreviewHostingWebDeliveryRulesRequestRulesItem =
    WebDeliveryRulesItem<"PreviewHostingWebDeliveryRulesRequestRulesItem">;

// The rules apply in list order, so the order of the file is kept.
struct UpdateHostingWebDeliveryRulesRequest {
    std::string revision;
    std::vector<UpdateHostingWebDeliveryRulesRequestRulesItem> rules;
    friend bool operator==(const UpdateHostingWebDeliveryRulesRequest&,
                           const UpdateHostingWebDeliveryRulesRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(UpdateHostingWebDeliveryRulesRequest, (), (revision, rules))

struct PreviewHostingWebDeliveryRulesRequest {
    std::vector<PreviewHostingWebDeliveryRulesRequestRulesItem> rules;
    std::string url;
    friend bool operator==(const PreviewHostingWebDeliveryRulesRequest&,
                           const PreviewHostingWebDeliveryRulesRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(PreviewHostingWebDeliveryRulesRequest, (), (rules, url))

// The bytes of a draft file; the failure carries the reading position.
Result<UpdateHostingWebDeliveryRulesRequest> parse_update_hosting_web_delivery_rules_request(
    std::string_view draft);
Result<PreviewHostingWebDeliveryRulesRequest> parse_preview_hosting_web_delivery_rules_request(
    std::string_view draft);

}  // namespace harbrix::api
