#pragma once
// Where an application's source can come from besides an upload: a repository the company has
// selected, and a Git-over-SSH source (model/connections/ssh_source.hpp). A deployment carries
// the ones bound and the selections it could be bound to. Times are the API's text, not parsed.

#include <cstdint>
#include <optional>
#include <string>

#include "json/record.hpp"
#include "model/connections/ssh_source.hpp"

namespace harbrix::api {

// How a selection follows its `tag`: that tag exactly, or the newest tag of its line.
enum class HostingRepositorySelectionTagRule : std::uint8_t { exact, line };
constexpr auto wire_words(HostingRepositorySelectionTagRule) { return json::words("exact", "line"); }

struct HostingRepositorySelectionData {
    std::optional<std::string> branch;
    std::string configPath;
    std::string defaultBranch;
    std::optional<std::string> lastCommitSha;
    std::optional<std::string> lastFetchedAt;
    std::string name;
    std::string owner;
    bool private_ = false;
    std::int64_t repositoryId = 0;
    std::optional<std::string> tag;
    std::optional<HostingRepositorySelectionTagRule> tagRule;
    std::string uuid;
    friend bool operator==(const HostingRepositorySelectionData&,
                           const HostingRepositorySelectionData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingRepositorySelectionData, (),
                      (branch, configPath, defaultBranch, lastCommitSha, lastFetchedAt, name, owner,
                       private_, repositoryId, tag, tagRule, uuid))

}  // namespace harbrix::api
