#pragma once
// The deployment identity behind an environment's site sign-in: the directory, project and
// binding the platform provisions at the identity authority, one audience per application that
// requires sign-in, and the people assigned to the realm. It is never fetched alone: it arrives
// inside the access settings (access.hpp). Also the operator's attestation of a company's
// identity authority.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "core/result.hpp"

namespace harbrix::api {

enum class DeploymentIdentityState : std::uint8_t {
    awaiting_application,
    failed,
    not_provisioned,
    paused,
    provisioning,
    ready,
    retired,
};
constexpr auto wire_words(DeploymentIdentityState) {
    return json::words("awaiting-application", "failed", "not-provisioned", "paused",
                       "provisioning", "ready", "retired");
}

// The status words of this record family are the platform's own and are kept as sent.
struct HostingDeploymentIdentityAccessData {
    std::string assignmentUuid;
    std::optional<bool> granted;
    std::optional<std::string> message;
    std::string siteUserUuid;
    std::string status;
    std::string syncStatus;
    friend bool operator==(const HostingDeploymentIdentityAccessData&,
                           const HostingDeploymentIdentityAccessData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingDeploymentIdentityAccessData, (),
                      (assignmentUuid, granted, message, siteUserUuid, status, syncStatus))

struct HostingDeploymentIdentityAudienceData {
    std::vector<HostingDeploymentIdentityAccessData> access;
    std::string audience;
    std::string workloadUuid;
    friend bool operator==(const HostingDeploymentIdentityAudienceData&,
                           const HostingDeploymentIdentityAudienceData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingDeploymentIdentityAudienceData, (), (access, audience, workloadUuid))

struct HostingDeploymentIdentityPersonData {
    std::string email;
    std::optional<std::string> invitationUuid;
    std::optional<std::string> message;
    std::optional<std::string> principalUuid;
    std::optional<std::string> providerSubject;
    std::optional<std::string> realmAssignmentUuid;
    std::string siteUserUuid;
    std::string syncStatus;
    friend bool operator==(const HostingDeploymentIdentityPersonData&,
                           const HostingDeploymentIdentityPersonData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingDeploymentIdentityPersonData, (),
                      (email, invitationUuid, message, principalUuid, providerSubject,
                       realmAssignmentUuid, siteUserUuid, syncStatus))

struct HostingDeploymentIdentityData {
    std::optional<std::string> applyOperationId;
    std::optional<std::int64_t> applyRevision;
    std::vector<HostingDeploymentIdentityAudienceData> audiences;
    std::optional<std::string> bindingUuid;
    bool canManage = false;
    bool canRetry = false;
    std::optional<bool> capacityExhausted;
    std::optional<std::string> directoryOperationId;
    std::optional<std::int64_t> directoryRevision;
    std::optional<std::string> directoryUuid;
    std::optional<std::string> environmentUuid;
    std::optional<std::int64_t> expectedRevision;
    std::optional<std::string> failedStage;
    std::optional<bool> loginPaused;
    std::optional<std::int64_t> observedRevision;
    std::vector<HostingDeploymentIdentityPersonData> people;
    std::optional<std::string> projectUuid;
    bool retirementRequested = false;
    bool routesHeld = false;
    DeploymentIdentityState state{};
    friend bool operator==(const HostingDeploymentIdentityData&,
                           const HostingDeploymentIdentityData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingDeploymentIdentityData, (),
                      (applyOperationId, applyRevision, audiences, bindingUuid, canManage,
                       canRetry, capacityExhausted, directoryOperationId, directoryRevision,
                       directoryUuid, environmentUuid, expectedRevision, failedStage, loginPaused,
                       observedRevision, people, projectUuid, retirementRequested, routesHeld,
                       state))

// The company and its owning user as the identity authority knows them. Both are checked as
// UUIDs before anything is sent.
struct AttestHostingKestrinAuthorityRequest {
    json::Uuid kestrinCompanyUuid;
    json::Uuid owningUserUuid;
    friend bool operator==(const AttestHostingKestrinAuthorityRequest&,
                           const AttestHostingKestrinAuthorityRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(AttestHostingKestrinAuthorityRequest, (), (kestrinCompanyUuid, owningUserUuid))

// The attest command's value: the failure's message is the first rule the value broke.
Result<AttestHostingKestrinAuthorityRequest> convert_value_to_attest_hosting_kestrin_authority_request(
    const json::Json& value);

}  // namespace harbrix::api
