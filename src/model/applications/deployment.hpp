#pragma once
// How one application is deployed: the source it is bound to and the repository selections it
// could be bound to, its builds and releases, the release asked for and the one running, and the
// platform's verdict on an event that could have deployed it automatically. Also the request
// that binds a source.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "model/applications/builds.hpp"
#include "model/applications/releases.hpp"
#include "model/applications/source_uploads.hpp"
#include "model/connections/repository_selection.hpp"
#include "core/result.hpp"

namespace harbrix::api {

enum class HostingAutoDeployVerdictOutcome : std::uint8_t {
    forward,
    duplicate,
    stale,
    no_event_revision,
    undecidable,
};
constexpr auto wire_words(HostingAutoDeployVerdictOutcome) {
    return json::words("forward", "duplicate", "stale", "no_event_revision", "undecidable");
}

struct HostingAutoDeployVerdictData {
    std::optional<std::string> deployedRevision;
    std::optional<std::string> eventRevision;  // the revision the event carried
    std::string explanation;
    HostingAutoDeployVerdictOutcome outcome = HostingAutoDeployVerdictOutcome::forward;
    std::string recordedAt;
    bool refused = false;
    friend bool operator==(const HostingAutoDeployVerdictData&,
                           const HostingAutoDeployVerdictData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingAutoDeployVerdictData, (),
                      (deployedRevision, eventRevision, explanation, outcome, recordedAt, refused))

// `sourceKind` is the API's word for the kind of the bound source, any text accepted.
struct HostingDeploymentData {
    std::string applicationUuid;
    bool autoDeploy = false;  // the bound source deploys on push
    std::optional<HostingAutoDeployVerdictData> autoDeployVerdict;
    std::vector<HostingRepositorySelectionData> availableSources;
    std::vector<HostingBuildData> builds;
    bool canManage = false;
    std::optional<HostingBuildData> interrupted;
    std::vector<HostingReleaseData> releases;
    std::optional<HostingReleaseData> requested;
    std::optional<HostingReleaseData> running;
    std::optional<HostingRepositorySelectionData> source;
    std::string sourceKind;
    std::optional<HostingSshSourceConnectionData> sshSource;
    std::optional<HostingSourceUploadData> uploadedSource;
    friend bool operator==(const HostingDeploymentData&, const HostingDeploymentData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingDeploymentData, (),
                      (applicationUuid, autoDeploy, autoDeployVerdict, availableSources, builds,
                       canManage, interrupted, releases, requested, running, source, sourceKind,
                       sshSource, uploadedSource))

enum class BindHostingApplicationSourceSourceKind : std::uint8_t { github, upload, ssh };
constexpr auto wire_words(BindHostingApplicationSourceSourceKind) {
    return json::words("github", "upload", "ssh");
}

// The source an application follows. The command assembles it as a JSON value and every
// member keeps apart left out, null and a value: a binding names the members it clears as null.
struct BindHostingApplicationSourceRequest {
    json::Tristate<bool> autoDeploy;
    json::Tristate<std::string> branch;
    json::Tristate<json::Uuid> repositorySelectionUuid;
    json::Tristate<BindHostingApplicationSourceSourceKind> sourceKind;
    json::Tristate<json::Uuid> sshSourceUuid;
    json::Tristate<std::string> tag;
    json::Tristate<HostingRepositorySelectionTagRule> tagRule;
    friend bool operator==(const BindHostingApplicationSourceRequest&,
                           const BindHostingApplicationSourceRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(BindHostingApplicationSourceRequest, (),
                      (autoDeploy, branch, repositorySelectionUuid, sourceKind, sshSourceUuid, tag,
                       tagRule))

// The failure's message is the first rule the value broke.
Result<BindHostingApplicationSourceRequest> convert_value_to_bind_hosting_application_source_request(
    const json::Json& value);

}  // namespace harbrix::api
