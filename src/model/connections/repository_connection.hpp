#pragma once
// The company's GitHub repository connections: each with the repository selections made
// through it, the repositories an installation reaches, the hand-off that makes a connection,
// the branches of one repository as a connection sees them, and the GitHub App's setup. Times
// are the API's text, not parsed.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"
#include "model/connections/repository_selection.hpp"
#include "model/operator/diagnostics.hpp"

namespace harbrix::api {

// The latest webhook delivery the platform recorded for a connection.
struct HostingRepositoryDeliveryData {
    std::optional<std::string> action;
    std::string event;
    bool processed = false;
    std::optional<std::string> processedAt;
    std::string receivedAt;
    friend bool operator==(const HostingRepositoryDeliveryData&,
                           const HostingRepositoryDeliveryData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingRepositoryDeliveryData, (), (action, event, processed, processedAt, receivedAt))

// One installation of the platform's GitHub App, with the selections made through it in answer
// order.
struct HostingRepositoryConnectionData {
    std::string accountLogin;
    std::int64_t installationId = 0;
    std::optional<HostingRepositoryDeliveryData> lastDelivery;
    std::vector<HostingRepositorySelectionData> repositories;
    bool revoked = false;
    std::string uuid;
    friend bool operator==(const HostingRepositoryConnectionData&,
                           const HostingRepositoryConnectionData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingRepositoryConnectionData, (),
                      (accountLogin, installationId, lastDelivery, repositories, revoked, uuid))

// A repository an installation can reach; `id` is what a selection and a branch list take.
struct GitHubRepositoryData {
    std::string defaultBranch;
    std::string fullName;
    std::int64_t id = 0;
    std::string name;
    std::string owner;
    bool private_ = false;
    friend bool operator==(const GitHubRepositoryData&, const GitHubRepositoryData&) = default;
};
BOOST_DESCRIBE_STRUCT(GitHubRepositoryData, (), (defaultBranch, fullName, id, name, owner, private_))

// The start of the hand-off to GitHub: the user opens `url`; the callback carries `state` back
// before `expiresAt`.
struct GitHubConnectionStartData {
    std::string expiresAt;
    std::string state;
    std::string url;
    friend bool operator==(const GitHubConnectionStartData&, const GitHubConnectionStartData&) = default;
};
BOOST_DESCRIBE_STRUCT(GitHubConnectionStartData, (), (expiresAt, state, url))

// The operator's view of the GitHub App's setup.
struct GitHubAppStatusData {
    std::optional<std::string> appSlug;
    std::string callbackUrl;
    std::vector<DiagnosticsCheckData> checks;
    bool configured = false;
    std::string webhookUrl;
    friend bool operator==(const GitHubAppStatusData&, const GitHubAppStatusData&) = default;
};
BOOST_DESCRIBE_STRUCT(GitHubAppStatusData, (), (appSlug, callbackUrl, checks, configured, webhookUrl))

// `truncated`: the platform stopped listing early, so a branch missing from `branches` may
// still exist.
struct HostingRepositoryBranchesData {
    std::vector<std::string> branches;
    std::string defaultBranch;
    bool truncated = false;
    friend bool operator==(const HostingRepositoryBranchesData&,
                           const HostingRepositoryBranchesData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingRepositoryBranchesData, (), (branches, defaultBranch, truncated))

}  // namespace harbrix::api
