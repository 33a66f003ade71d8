#pragma once
// What the Git-over-SSH source writes send. The repository address and the deploy key are fixed
// once a source exists, so an edit can name only its label and ref.

#include <optional>
#include <string>

#include "json/record.hpp"
#include "model/shared/words.hpp"

namespace harbrix::api {

struct StoreHostingSshSourceRequest {
    std::string name;
    std::string ref;
    GitRefKind refKind = GitRefKind::branch;
    std::string repositoryUrl;
    friend bool operator==(const StoreHostingSshSourceRequest&, const StoreHostingSshSourceRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(StoreHostingSshSourceRequest, (), (name, ref, refKind, repositoryUrl))

// Only what was given goes out; there is no way to clear a member.
struct UpdateHostingSshSourceRequest {
    std::optional<std::string> name;
    std::optional<std::string> ref;
    std::optional<GitRefKind> refKind;
    friend bool operator==(const UpdateHostingSshSourceRequest&, const UpdateHostingSshSourceRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(UpdateHostingSshSourceRequest, (), (name, ref, refKind))

// The fingerprint the user obtained from the Git server, never the platform's candidate.
struct ConfirmHostingSshSourceHostKeyRequest {
    std::string fingerprint;
    friend bool operator==(const ConfirmHostingSshSourceHostKeyRequest&,
                           const ConfirmHostingSshSourceHostKeyRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(ConfirmHostingSshSourceHostKeyRequest, (), (fingerprint))

}  // namespace harbrix::api
