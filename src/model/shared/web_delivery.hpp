#pragma once
// The company's path redirects (web delivery rules): the saved rules with the applications and
// domains they may name and how far each environment has applied them, the preview of a URL
// against a draft, the drafts a user writes in a file, read before they are previewed or
// applied, and the protocol word of an outbound rule.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "model/shared/envelopes.hpp"
#include "model/shared/prices.hpp"
#include "core/result.hpp"

namespace harbrix::api {

enum class WebDeliveryRedirectMode : std::uint8_t { temporary, permanent };
constexpr auto wire_words(WebDeliveryRedirectMode) {
    return json::words("temporary", "permanent");
}

// The redirect mode word as a command reads it from the user; the failure names the text and
// both words.
Result<WebDeliveryRedirectMode> parse_redirect_mode_name(std::string_view text);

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
    json::Nullable<json::Uuid> uuid;  // null for a rule not saved yet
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

// A saved rule as the API answers it: its identifiers are texts as sent, not checked UUIDs.
struct HostingWebDeliveryRuleDraftData {
    std::string destinationUrl;
    std::vector<std::string> domainUuids;  // the domains of a rule whose scope is selected
    bool enabled = false;
    bool keepQuery = false;
    bool keepSuffix = false;
    PathMatchMode match{};
    WebDeliveryRedirectMode mode{};
    std::string path;
    WebDeliveryRuleScope scope{};
    std::optional<std::string> uuid;
    std::string workloadUuid;
    friend bool operator==(const HostingWebDeliveryRuleDraftData&,
                           const HostingWebDeliveryRuleDraftData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingWebDeliveryRuleDraftData, (),
                      (destinationUrl, domainUuids, enabled, keepQuery, keepSuffix, match, mode,
                       path, scope, uuid, workloadUuid))

// How far one environment has applied the rules, by generation.
struct HostingWebDeliveryApplyStatusData {
    std::int64_t appliedGeneration = 0;
    std::optional<ProgressStatus> currentStatus;
    std::int64_t desiredGeneration = 0;
    std::string environmentName;
    std::string environmentUuid;
    friend bool operator==(const HostingWebDeliveryApplyStatusData&,
                           const HostingWebDeliveryApplyStatusData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingWebDeliveryApplyStatusData, (),
                      (appliedGeneration, currentStatus, desiredGeneration, environmentName,
                       environmentUuid))

struct HostingWebDeliveryDomainChoiceData {
    std::string hostname;
    std::string uuid;
    friend bool operator==(const HostingWebDeliveryDomainChoiceData&,
                           const HostingWebDeliveryDomainChoiceData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingWebDeliveryDomainChoiceData, (), (hostname, uuid))

// An application that rules may name, with its domains.
struct HostingWebDeliveryApplicationChoiceData {
    std::vector<HostingWebDeliveryDomainChoiceData> domains;
    std::string environmentName;
    std::string name;
    std::string uuid;
    friend bool operator==(const HostingWebDeliveryApplicationChoiceData&,
                           const HostingWebDeliveryApplicationChoiceData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingWebDeliveryApplicationChoiceData, (),
                      (domains, environmentName, name, uuid))

// The saved rules in their order. An update is made against `revision`, the one last read.
struct HostingWebDeliveryRulesPageData {
    std::vector<HostingWebDeliveryApplicationChoiceData> applications;
    bool canManage = false;
    std::vector<HostingWebDeliveryApplyStatusData> environments;
    std::string revision;
    std::vector<HostingWebDeliveryRuleDraftData> rules;
    friend bool operator==(const HostingWebDeliveryRulesPageData&,
                           const HostingWebDeliveryRulesPageData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingWebDeliveryRulesPageData, (),
                      (applications, canManage, environments, revision, rules))

// Where a draft sends the previewed URL, and by which rule; all empty when no rule matches.
struct HostingWebDeliveryRedirectPreviewData {
    std::optional<std::string> destinationUrl;
    std::optional<WebDeliveryRedirectMode> mode;
    std::optional<std::string> ruleUuid;
    friend bool operator==(const HostingWebDeliveryRedirectPreviewData&,
                           const HostingWebDeliveryRedirectPreviewData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingWebDeliveryRedirectPreviewData, (), (destinationUrl, mode, ruleUuid))

// The bytes of a draft file; the failure carries the reading position.
Result<UpdateHostingWebDeliveryRulesRequest> parse_update_hosting_web_delivery_rules_request(
    std::string_view draft);
Result<PreviewHostingWebDeliveryRulesRequest> parse_preview_hosting_web_delivery_rules_request(
    std::string_view draft);

}  // namespace harbrix::api
