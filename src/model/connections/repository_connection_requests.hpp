#pragma once
// What the GitHub connection writes send: the start of a hand-off, its completion with what the
// callback carried, and a repository selection.

#include <cstdint>
#include <optional>
#include <string>

#include "json/record.hpp"

namespace harbrix::api {

// Both members are left out when absent; a plain `repository connect` sends `{}`.
struct StartHostingRepositoryConnectionRequest {
    std::optional<std::string> accountLogin;
    std::optional<json::Uuid> connectionUuid;
    friend bool operator==(const StartHostingRepositoryConnectionRequest&,
                           const StartHostingRepositoryConnectionRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(StartHostingRepositoryConnectionRequest, (), (accountLogin, connectionUuid))

// The code and state of a callback go nowhere but this body. `installationId` is always
// written, null when the callback carried none that reads as a number.
struct CompleteHostingRepositoryConnectionRequest {
    static constexpr bool json_secret = true;
    std::string code;
    json::Nullable<std::int64_t> installationId;
    std::string state;
};
BOOST_DESCRIBE_STRUCT(CompleteHostingRepositoryConnectionRequest, (), (code, installationId, state))

// `branch` and `configPath` are left out when not given: the repository's default branch and
// the platform's configuration path apply.
struct SelectHostingRepositoryConnectionRequest {
    std::optional<std::string> branch;
    std::optional<std::string> configPath;
    std::int64_t repositoryId = 0;
    friend bool operator==(const SelectHostingRepositoryConnectionRequest&,
                           const SelectHostingRepositoryConnectionRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(SelectHostingRepositoryConnectionRequest, (),
                      (branch, configPath, repositoryId))

}  // namespace harbrix::api
