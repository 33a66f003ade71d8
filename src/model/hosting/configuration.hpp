#pragma once
// An environment's hosting configuration around its document: the stored revisions, the page
// the configuration operations answer with, the preview of a proposed document, the save and
// preview requests, and a revealed secret. Identifiers and instants are held as the API's text,
// unparsed, except the one UUID a request carries. Members are in alphabetical order, which is
// also their array-form order.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"
#include "model/hosting/configuration_document.hpp"
#include "model/hosting/resources.hpp"
#include "model/shared/words.hpp"

namespace harbrix::api {

// How a document or a member definition was given.
enum class ConfigurationOrigin : std::uint8_t { form, yaml, repository };
constexpr auto wire_words(ConfigurationOrigin) {
    return json::words("form", "yaml", "repository");
}

// Whether a review and write covers the whole environment document or one application of it.
enum class ConfigurationScope : std::uint8_t { environment, application };
constexpr auto wire_words(ConfigurationScope) {
    return json::words("environment", "application");
}

using MailRelayState = ConfigurationPresence;

// Where in a Git repository a document was taken from. `repositoryId` is the API's text even
// where it looks like a number.
struct HostingConfigurationRepositorySourceData {
    std::optional<std::string> branch;
    std::string commitSha;
    std::string configPath;
    std::string documentSha256;
    std::string name;
    std::string owner;
    std::string repositoryId;
    std::string selectionUuid;  // the repository selection it came through
    std::optional<std::string> tag;
    friend bool operator==(const HostingConfigurationRepositorySourceData&,
                           const HostingConfigurationRepositorySourceData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingConfigurationRepositorySourceData, (),
                      (branch, commitSha, configPath, documentSha256, name, owner, repositoryId,
                       selectionUuid, tag))

// The state of one declared secret's value; the value itself never travels here.
struct HostingConfigurationSecretStatusData {
    std::optional<std::string> changedAt;
    std::string description;
    bool hasLocalValue = false;
    bool isSet = false;
    std::string name;
    bool required = false;
    std::optional<std::string> versionUuid;
    bool willGenerateOnApply = false;
    friend bool operator==(const HostingConfigurationSecretStatusData&,
                           const HostingConfigurationSecretStatusData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingConfigurationSecretStatusData, (),
                      (changedAt, description, hasLocalValue, isSet, name, required, versionUuid,
                       willGenerateOnApply))

struct HostingConfigurationMemberDefinitionData {
    std::string fingerprint;
    std::string key;
    ConfigurationOrigin origin = ConfigurationOrigin::form;
    std::string revisionUuid;
    std::optional<HostingConfigurationRepositorySourceData> source;
    friend bool operator==(const HostingConfigurationMemberDefinitionData&,
                           const HostingConfigurationMemberDefinitionData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingConfigurationMemberDefinitionData, (),
                      (fingerprint, key, origin, revisionUuid, source))

struct HostingConfigurationRevisionMemberData {
    std::optional<std::string> applicationUuid;
    std::optional<HostingConfigurationMemberDefinitionData> definition;
    std::string key;
    std::string runtime;
    std::optional<std::string> workloadUuid;
    friend bool operator==(const HostingConfigurationRevisionMemberData&,
                           const HostingConfigurationRevisionMemberData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingConfigurationRevisionMemberData, (),
                      (applicationUuid, definition, key, runtime, workloadUuid))

// One stored version of the document, with its YAML text and the state of its secrets.
struct HostingConfigurationRevisionData {
    std::string applicationUuid;
    bool applied = false;
    std::string configHash;
    HostingConfigurationData configuration;
    std::string createdAt;
    std::int64_t desiredGeneration = 0;
    std::vector<HostingConfigurationRevisionMemberData> members;
    ConfigurationOrigin origin = ConfigurationOrigin::form;
    std::vector<HostingConfigurationSecretStatusData> secrets;
    std::optional<HostingConfigurationRepositorySourceData> source;
    std::optional<std::string> sourceProof;
    std::string uuid;
    std::optional<std::string> workloadUuid;
    std::string yaml;
    friend bool operator==(const HostingConfigurationRevisionData&,
                           const HostingConfigurationRevisionData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingConfigurationRevisionData, (),
                      (applicationUuid, applied, configHash, configuration, createdAt,
                       desiredGeneration, members, origin, secrets, source, sourceProof, uuid,
                       workloadUuid, yaml))

// A revision named without its document.
struct HostingConfigurationRevisionReferenceData {
    bool applied = false;
    std::string configHash;
    std::int64_t desiredGeneration = 0;
    ConfigurationOrigin origin = ConfigurationOrigin::form;
    std::vector<HostingConfigurationSecretStatusData> secrets;
    std::string uuid;
    friend bool operator==(const HostingConfigurationRevisionReferenceData&,
                           const HostingConfigurationRevisionReferenceData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingConfigurationRevisionReferenceData, (),
                      (applied, configHash, desiredGeneration, origin, secrets, uuid))

struct HostingConfigurationRuntimeData {
    bool canApply = false;
    bool requiresBuild = false;
    std::string slug;
    std::optional<std::string> unavailableReason;
    friend bool operator==(const HostingConfigurationRuntimeData&,
                           const HostingConfigurationRuntimeData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingConfigurationRuntimeData, (), (canApply, requiresBuild, slug, unavailableReason))

struct KubernetesDatabaseEngineData {
    std::string slug;
    bool supported = false;
    std::optional<std::string> unavailableReason;
    friend bool operator==(const KubernetesDatabaseEngineData&, const KubernetesDatabaseEngineData&) = default;
};
BOOST_DESCRIBE_STRUCT(KubernetesDatabaseEngineData, (), (slug, supported, unavailableReason))

// What the platform accepts in a document: runtimes, database engines, versions and sizes.
struct HostingConfigurationCapabilitiesData {
    std::vector<std::string> databases;
    std::vector<KubernetesDatabaseEngineData> engines;
    std::int64_t maxDocumentBytes = 0;
    std::int64_t maxSecretBytes = 0;
    bool repositoryAvailable = false;
    std::vector<HostingConfigurationRuntimeData> runtimes;
    std::string schemaUrl;
    std::vector<std::string> supportedVersions;
    friend bool operator==(const HostingConfigurationCapabilitiesData&,
                           const HostingConfigurationCapabilitiesData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingConfigurationCapabilitiesData, (),
                      (databases, engines, maxDocumentBytes, maxSecretBytes, repositoryAvailable,
                       runtimes, schemaUrl, supportedVersions))

// `missing` names the values the relay still lacks.
struct HostingMailRelayStatusData {
    std::vector<std::string> missing;
    MailRelayState state = MailRelayState::absent;
    friend bool operator==(const HostingMailRelayStatusData&, const HostingMailRelayStatusData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingMailRelayStatusData, (), (missing, state))

// The answer of showing, saving and restoring the configuration and of writing a secret.
// Previews and restores send `desiredGeneration` back.
struct HostingConfigurationPageData {
    std::optional<HostingConfigurationRevisionReferenceData> activeRevision;
    bool canManage = false;
    bool canRestore = false;
    HostingConfigurationCapabilitiesData capabilities;
    std::int64_t desiredGeneration = 0;
    std::string environmentUuid;
    std::optional<HostingConfigurationRevisionReferenceData> knownGoodRevision;
    std::vector<std::int64_t> listenerPortsInUse;
    HostingMailRelayStatusData mailRelay;
    std::optional<HostingConfigurationRevisionData> revision;
    friend bool operator==(const HostingConfigurationPageData&, const HostingConfigurationPageData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingConfigurationPageData, (),
                      (activeRevision, canManage, canRestore, capabilities, desiredGeneration,
                       environmentUuid, knownGoodRevision, listenerPortsInUse, mailRelay, revision))

// The preview's records. Everything in them is the platform's word on the proposed document;
// the client decides nothing on it beyond the scope of the review.

struct HostingConfigurationTargetData {
    std::string cluster;
    std::string company;
    std::string environment;
    std::string installation;
    friend bool operator==(const HostingConfigurationTargetData&,
                           const HostingConfigurationTargetData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingConfigurationTargetData, (), (cluster, company, environment, installation))

struct HostingConfigurationApplicationPreviewData {
    bool addsDatabase = false;
    bool adoptsApplication = false;
    std::optional<std::string> applicationUuid;
    bool createsApplication = false;
    std::string key;
    std::optional<HostingResourceData> resources;
    std::string runtime;
    std::optional<std::string> workloadUuid;
    friend bool operator==(const HostingConfigurationApplicationPreviewData&,
                           const HostingConfigurationApplicationPreviewData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingConfigurationApplicationPreviewData, (),
                      (addsDatabase, adoptsApplication, applicationUuid, createsApplication, key,
                       resources, runtime, workloadUuid))

struct HostingConfigurationBucketPreviewData {
    std::int64_t assignedGib = 0;
    bool binds = false;
    bool creates = false;
    std::string key;
    std::string name;
    std::int64_t packageGib = 0;
    friend bool operator==(const HostingConfigurationBucketPreviewData&,
                           const HostingConfigurationBucketPreviewData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingConfigurationBucketPreviewData, (),
                      (assignedGib, binds, creates, key, name, packageGib))

struct HostingStorageBindingPreviewData {
    std::string storageClassName;
    std::string volumeType;
    std::string volumeUuid;
    friend bool operator==(const HostingStorageBindingPreviewData&,
                           const HostingStorageBindingPreviewData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingStorageBindingPreviewData, (), (storageClassName, volumeType, volumeUuid))

// The storage class that takes effect for one volume type, and the volumes already bound.
struct HostingConfigurationStorageClassPreviewData {
    std::optional<std::string> effectiveClassName;
    std::optional<std::string> effectiveClassUuid;
    std::vector<HostingStorageBindingPreviewData> existingBindings;
    std::string volumeType;
    friend bool operator==(const HostingConfigurationStorageClassPreviewData&,
                           const HostingConfigurationStorageClassPreviewData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingConfigurationStorageClassPreviewData, (),
                      (effectiveClassName, effectiveClassUuid, existingBindings, volumeType))

struct HostingConfigurationInferredDiskData {
    std::string application;
    std::string mountPath;
    std::int64_t sizeMib = 0;
    std::string storageClass;
    std::string volume;
    friend bool operator==(const HostingConfigurationInferredDiskData&,
                           const HostingConfigurationInferredDiskData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingConfigurationInferredDiskData, (),
                      (application, mountPath, sizeMib, storageClass, volume))

// `protocol` and `readiness` are the platform's free texts, printed as sent.
struct HostingConfigurationInferredPortData {
    std::string application;
    std::int64_t port = 0;
    std::string protocol;
    bool public_ = false;
    std::string readiness;
    friend bool operator==(const HostingConfigurationInferredPortData&,
                           const HostingConfigurationInferredPortData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingConfigurationInferredPortData, (),
                      (application, port, protocol, public_, readiness))

// One application reaching another.
struct HostingConfigurationInferredReachData {
    std::string from;
    std::string to;
    friend bool operator==(const HostingConfigurationInferredReachData&,
                           const HostingConfigurationInferredReachData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingConfigurationInferredReachData, (), (from, to))

struct HostingConfigurationInferredData {
    std::vector<HostingConfigurationInferredDiskData> disks;
    std::vector<HostingConfigurationInferredPortData> ports;
    std::vector<HostingConfigurationInferredReachData> reaches;
    friend bool operator==(const HostingConfigurationInferredData&,
                           const HostingConfigurationInferredData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingConfigurationInferredData, (), (disks, ports, reaches))

// The platform's review of a proposed document. A save that follows carries `desiredGeneration`,
// `previewHash` and `expiresAt` back unchanged; `expiresAt` is never interpreted.
struct HostingConfigurationPreviewData {
    bool adoptsApplication = false;
    std::optional<HostingAllocationSummaryData> allocationSummary;
    std::optional<std::string> applicationKey;
    std::optional<HostingResourceData> applicationResources;
    std::optional<std::string> applicationUuid;
    std::vector<HostingConfigurationApplicationPreviewData> applications;
    std::optional<std::string> applyUnavailableReason;
    std::vector<std::string> blockingSecrets;
    std::optional<HostingConfigurationBucketPreviewData> bucket;
    bool canApply = false;
    HostingConfigurationData configuration;
    bool createsApplication = false;
    std::int64_t desiredGeneration = 0;
    std::string environmentUuid;
    HostingAllocationData existingAllocation;
    std::int64_t expiresAt = 0;
    std::optional<HostingConfigurationInferredData> inferred;
    bool noOp = false;
    std::vector<std::string> notices;
    std::string previewHash;
    std::int64_t proposedStorageMib = 0;
    HostingBudgetData purchase;
    std::optional<HostingAllocationData> resultingAllocation;
    std::int64_t retentionDays = 0;
    bool runtimeSupported = false;
    std::optional<ConfigurationScope> scope;
    std::vector<HostingConfigurationSecretStatusData> secrets;
    std::vector<HostingConfigurationStorageClassPreviewData> storageClasses;
    std::optional<HostingConfigurationTargetData> target;
    std::optional<std::string> workloadUuid;
    std::string yaml;
    friend bool operator==(const HostingConfigurationPreviewData&,
                           const HostingConfigurationPreviewData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingConfigurationPreviewData, (),
                      (adoptsApplication, allocationSummary, applicationKey, applicationResources,
                       applicationUuid, applications, applyUnavailableReason, blockingSecrets,
                       bucket, canApply, configuration, createsApplication, desiredGeneration,
                       environmentUuid, existingAllocation, expiresAt, inferred, noOp, notices,
                       previewHash, proposedStorageMib, purchase, resultingAllocation,
                       retentionDays, runtimeSupported, scope, secrets, storageClasses, target,
                       workloadUuid, yaml))

// The request bodies carry the document as the YAML file's whole text. `applicationKey` and
// `applicationUuid` keep absent (left out of the body) apart from null (sent as null).
struct PreviewHostingConfigurationRequest {
    json::Tristate<std::string> applicationKey;
    json::Tristate<json::Uuid> applicationUuid;  // an existing workload the document adopts
    std::optional<bool> apply;  // review the document as the apply it would be
    std::int64_t desiredGeneration = 0;
    std::string document;
    ConfigurationOrigin origin = ConfigurationOrigin::yaml;
    std::optional<ConfigurationScope> scope;
    std::optional<HostingConfigurationRepositorySourceData> source;
    std::optional<std::string> sourceProof;
    std::optional<bool> switchMode;  // take a repository's configuration over to this document
    friend bool operator==(const PreviewHostingConfigurationRequest&,
                           const PreviewHostingConfigurationRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(PreviewHostingConfigurationRequest, (),
                      (applicationKey, applicationUuid, apply, desiredGeneration, document, origin,
                       scope, source, sourceProof, switchMode))

// `apply` true records the document and queues reconciliation; false keeps it as a draft.
struct SaveHostingConfigurationRequest {
    json::Tristate<std::string> applicationKey;
    json::Tristate<json::Uuid> applicationUuid;
    std::optional<bool> apply;
    std::int64_t desiredGeneration = 0;
    std::string document;
    std::int64_t expiresAt = 0;
    ConfigurationOrigin origin = ConfigurationOrigin::yaml;
    std::string previewHash;
    std::optional<ConfigurationScope> scope;
    std::optional<HostingConfigurationRepositorySourceData> source;
    std::optional<std::string> sourceProof;
    std::optional<bool> switchMode;
    friend bool operator==(const SaveHostingConfigurationRequest&,
                           const SaveHostingConfigurationRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(SaveHostingConfigurationRequest, (),
                      (applicationKey, applicationUuid, apply, desiredGeneration, document,
                       expiresAt, origin, previewHash, scope, source, sourceProof, switchMode))

// A revealed secret. `value` goes to the private file the user names and nowhere else: no
// answer value is built from this record, and its reading failures never quote what they found.
struct HostingConfigurationSecretValueData {
    static constexpr bool json_secret = true;
    std::string name;
    std::string value;
    friend bool operator==(const HostingConfigurationSecretValueData&,
                           const HostingConfigurationSecretValueData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingConfigurationSecretValueData, (), (name, value))

// Conversions of an assembled JSON value; the failure's message is the first rule the value
// broke, with no position.
Result<PreviewHostingConfigurationRequest> convert_value_to_preview_hosting_configuration_request(
    json::Json value);
Result<SaveHostingConfigurationRequest> convert_value_to_save_hosting_configuration_request(
    json::Json value);

}  // namespace harbrix::api
