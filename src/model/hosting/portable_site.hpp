#pragma once
// Portable sites: an environment's site described as a pattern document that can be taken out
// of one environment and recorded into another. The answers of the export, the preview (which
// writes nothing), the prepared draft and the confirmed result; the requests built from the
// user's selection and bindings files, each file laid over the request's defaults.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "core/result.hpp"

namespace harbrix::api {

struct PortableSiteCoverageData {
    std::string reason;
    std::string section;
    std::string status;  // the API's own word
    friend bool operator==(const PortableSiteCoverageData&, const PortableSiteCoverageData&) = default;
};
BOOST_DESCRIBE_STRUCT(PortableSiteCoverageData, (), (reason, section, status))

// `filename` is the server's proposal: reduce it to a plain file name before any local use.
struct PortableSiteExportData {
    std::vector<PortableSiteCoverageData> coverage;
    std::string document;
    std::string environmentUuid;
    std::string filename;
    std::string formatVersion;
    std::string mediaType;
    friend bool operator==(const PortableSiteExportData&, const PortableSiteExportData&) = default;
};
BOOST_DESCRIBE_STRUCT(PortableSiteExportData, (),
                      (coverage, document, environmentUuid, filename, formatVersion, mediaType))

struct PortableSiteCapabilitiesData {
    bool access = false;
    bool domains = false;
    bool email = false;
    bool hosting = false;
    friend bool operator==(const PortableSiteCapabilitiesData&,
                           const PortableSiteCapabilitiesData&) = default;
};
BOOST_DESCRIBE_STRUCT(PortableSiteCapabilitiesData, (), (access, domains, email, hosting))

struct PortableSiteComponentDecisionData {
    std::optional<std::string> capacityImpact;
    std::string decision;
    std::string kind;
    std::string logicalRef;  // the pattern's own name for the component
    std::optional<std::string> message;
    std::optional<std::string> nextAction;
    std::string path;
    std::optional<std::string> targetUuid;  // the existing thing it resolves to
    friend bool operator==(const PortableSiteComponentDecisionData&,
                           const PortableSiteComponentDecisionData&) = default;
};
BOOST_DESCRIBE_STRUCT(PortableSiteComponentDecisionData, (),
                      (capacityImpact, decision, kind, logicalRef, message, nextAction, path,
                       targetUuid))

struct PortableSiteSectionPreviewData {
    std::vector<PortableSiteComponentDecisionData> items;
    std::optional<std::string> message;
    std::string section;
    std::string status;
    friend bool operator==(const PortableSiteSectionPreviewData&,
                           const PortableSiteSectionPreviewData&) = default;
};
BOOST_DESCRIBE_STRUCT(PortableSiteSectionPreviewData, (), (items, message, section, status))

// The prepare and confirm requests carry `desiredGeneration`, `expiresAt` (a number as the API
// states it, not a date) and `previewHash` back unchanged.
struct PortableSitePreviewData {
    std::vector<std::string> blockers;
    bool canApply = false;
    bool canManage = false;
    PortableSiteCapabilitiesData capabilities;
    std::int64_t desiredGeneration = 0;
    std::string environmentUuid;
    std::int64_t expiresAt = 0;
    std::string formatVersion;
    bool noOp = false;  // already recorded: confirming would change nothing
    bool prepared = false;
    std::string previewHash;
    std::vector<std::string> requiredSecrets;
    std::vector<PortableSiteSectionPreviewData> sections;
    std::vector<std::string> unsetSecrets;  // required secrets that hold no value yet
    friend bool operator==(const PortableSitePreviewData&, const PortableSitePreviewData&) = default;
};
BOOST_DESCRIBE_STRUCT(PortableSitePreviewData, (),
                      (blockers, canApply, canManage, capabilities, desiredGeneration,
                       environmentUuid, expiresAt, formatVersion, noOp, prepared, previewHash,
                       requiredSecrets, sections, unsetSecrets))

struct PortableSitePreparationData {
    std::int64_t desiredGeneration = 0;
    std::string environmentUuid;
    std::string formatVersion;
    bool prepared = false;
    std::vector<std::string> requiredSecrets;
    std::vector<PortableSiteSectionPreviewData> sections;
    std::vector<std::string> unsetSecrets;
    friend bool operator==(const PortableSitePreparationData&,
                           const PortableSitePreparationData&) = default;
};
BOOST_DESCRIBE_STRUCT(PortableSitePreparationData, (),
                      (desiredGeneration, environmentUuid, formatVersion, prepared,
                       requiredSecrets, sections, unsetSecrets))

struct PortableSiteResultData {
    std::int64_t desiredGeneration = 0;  // after recording
    std::string environmentUuid;
    std::string message;
    std::vector<PortableSiteSectionPreviewData> sections;
    friend bool operator==(const PortableSiteResultData&, const PortableSiteResultData&) = default;
};
BOOST_DESCRIBE_STRUCT(PortableSiteResultData, (),
                      (desiredGeneration, environmentUuid, message, sections))

// Which sections and linked names an export covers.
struct PortableSiteExportSelectionData {
    bool access = false;
    std::vector<std::string> dns;
    std::vector<std::string> domains;
    std::vector<std::string> emailDomains;
    std::vector<std::string> sections;
    bool sources = false;
    friend bool operator==(const PortableSiteExportSelectionData&,
                           const PortableSiteExportSelectionData&) = default;
};
BOOST_DESCRIBE_STRUCT(PortableSiteExportSelectionData, (),
                      (access, dns, domains, emailDomains, sections, sources))

// The targets a pattern binds to, one map per kind: a binding's key to whatever JSON names its
// target, which is the API's to define and passes through unchanged.
struct PortableSiteBindingsDataAccessUsers : json::NamedMap<json::Json> {};
struct PortableSiteBindingsDataApplications : json::NamedMap<json::Json> {};
struct PortableSiteBindingsDataDomains : json::NamedMap<json::Json> {};
struct PortableSiteBindingsDataEmailDomains : json::NamedMap<json::Json> {};
struct PortableSiteBindingsDataLoginKeys : json::NamedMap<json::Json> {};
struct PortableSiteBindingsDataMembers : json::NamedMap<json::Json> {};
struct PortableSiteBindingsDataRepositories : json::NamedMap<json::Json> {};
struct PortableSiteBindingsDataServices : json::NamedMap<json::Json> {};
struct PortableSiteBindingsDataSiteUsers : json::NamedMap<json::Json> {};

struct PortableSiteBindingsData {
    PortableSiteBindingsDataAccessUsers accessUsers;
    std::vector<std::string> aliasRecipients;
    PortableSiteBindingsDataApplications applications;
    PortableSiteBindingsDataDomains domains;
    PortableSiteBindingsDataEmailDomains emailDomains;
    PortableSiteBindingsDataLoginKeys loginKeys;
    PortableSiteBindingsDataMembers members;
    PortableSiteBindingsDataRepositories repositories;
    PortableSiteBindingsDataServices services;
    PortableSiteBindingsDataSiteUsers siteUsers;
    friend bool operator==(const PortableSiteBindingsData&, const PortableSiteBindingsData&) = default;
};
BOOST_DESCRIBE_STRUCT(PortableSiteBindingsData, (),
                      (accessUsers, aliasRecipients, applications, domains, emailDomains,
                       loginKeys, members, repositories, services, siteUsers))

struct PortableSiteConsentsData {
    bool autoDeploy = false;
    bool emailInvitations = false;
    bool serviceAddition = false;
    friend bool operator==(const PortableSiteConsentsData&, const PortableSiteConsentsData&) = default;
};
BOOST_DESCRIBE_STRUCT(PortableSiteConsentsData, (), (autoDeploy, emailInvitations, serviceAddition))

// What a bindings file gives: each part only when the file has its member.
struct PortableSiteBindingsFileData {
    std::optional<PortableSiteBindingsData> bindings;
    std::optional<PortableSiteConsentsData> consents;
};

// The user's files, already read as JSON by the command, laid over the requests' defaults: each
// member of the file (of its `bindings` or `consents` object) replaces the default of the same
// name, and the merged object is converted. A value that is no object fails with "The {label}
// file [{path}] must contain one JSON object.", a merged object that does not convert with "The
// {label} file [{path}] does not match the {label} contract." (the conversion's own words are
// not shown); the labels are "selection", "bindings" and "consents". The bindings are settled
// before the consents are looked at.
Result<PortableSiteExportSelectionData> merge_portable_site_selection_file(std::string_view path,
                                                                           const json::Json& file);
Result<PortableSiteBindingsFileData> merge_portable_site_bindings_file(std::string_view path,
                                                                       const json::Json& file);

}  // namespace harbrix::api
