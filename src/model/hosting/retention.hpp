#pragma once
// How long an environment's backups are kept: the days its package includes, the extra days
// bought against an agreement, and a change that may wait for approval. The answer keeps its
// dates as the API wrote them; only the purchase request parses its agreement and instant.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "core/result.hpp"

namespace harbrix::api {

struct HostingRetentionCapabilitiesData {
    bool request = false;  // may request a change
    bool view = false;
    friend bool operator==(const HostingRetentionCapabilitiesData&,
                           const HostingRetentionCapabilitiesData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingRetentionCapabilitiesData, (), (request, view))

// A package retention can be bought under; `slug` is what a request's `package` names.
struct HostingPackageData {
    bool current = false;  // the package the environment is on
    std::string description;
    std::int64_t includedRetentionDays = 0;
    std::string name;
    std::string slug;
    friend bool operator==(const HostingPackageData&, const HostingPackageData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingPackageData, (), (current, description, includedRetentionDays, name, slug))

// `status` is the API's own word, not checked against a list.
struct HostingRetentionChangeData {
    std::optional<std::string> agreementUuid;
    std::optional<std::string> approvedAt;
    std::string effectiveAt;
    std::optional<std::string> packageSlug;
    std::optional<std::string> quoteReference;
    std::int64_t removedDays = 0;
    std::string requestUuid;
    std::optional<std::string> requestedAt;
    std::int64_t requestedDays = 0;  // in all
    std::int64_t requestedExtraDays = 0;
    std::int64_t requestedIncludedDays = 0;
    std::string status;
    friend bool operator==(const HostingRetentionChangeData&,
                           const HostingRetentionChangeData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingRetentionChangeData, (),
                      (agreementUuid, approvedAt, effectiveAt, packageSlug, quoteReference,
                       removedDays, requestUuid, requestedAt, requestedDays, requestedExtraDays,
                       requestedIncludedDays, status))

struct HostingRetentionData {
    std::string agreementEffectiveAt;
    std::string agreementUuid;
    HostingRetentionCapabilitiesData capabilities;
    std::int64_t effectiveDays = 0;
    std::string environmentUuid;
    std::int64_t extraDays = 0;
    std::int64_t includedDays = 0;
    std::int64_t maxTotalDays = 0;
    std::vector<HostingPackageData> packages;
    std::optional<HostingRetentionChangeData> pendingChange;
    friend bool operator==(const HostingRetentionData&, const HostingRetentionData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingRetentionData, (),
                      (agreementEffectiveAt, agreementUuid, capabilities, effectiveDays,
                       environmentUuid, extraDays, includedDays, maxTotalDays, packages,
                       pendingChange))

// Buys extra days from an instant against the agreement that prices them. Without `package` the
// environment's own package is kept, and it may be left off the end of the array form.
struct CreateHostingRetentionRequestRequest {
    json::Uuid baselineAgreementUuid;
    json::DateTime effectiveAt;
    std::int64_t extraDays = 0;
    json::Defaulted<std::optional<std::string>> package;
    friend bool operator==(const CreateHostingRetentionRequestRequest&,
                           const CreateHostingRetentionRequestRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(CreateHostingRetentionRequestRequest, (),
                      (baselineAgreementUuid, effectiveAt, extraDays, package))

// From the JSON value the purchase command built from its options; a value the request cannot
// hold is refused before anything is sent.
Result<CreateHostingRetentionRequestRequest> convert_value_to_create_hosting_retention_request_request(
    const json::Json& value);

}  // namespace harbrix::api
