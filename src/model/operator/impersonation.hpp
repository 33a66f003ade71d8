#pragma once
// Impersonation sessions: an operator acting in a company as one of its users for a limited
// time, and the bearer token a session start hands back.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"
#include "model/shared/envelopes.hpp"
#include "model/tenant/users.hpp"

namespace harbrix::api {

struct ImpersonationSessionData {
    bool active = false;
    std::string companySlug;
    std::string expiresAt;
    UserData operator_;
    std::string reason;
    std::int64_t remainingSeconds = 0;  // as counted when the platform answered
    std::string startedAt;
    std::optional<std::string> stopReason;
    std::optional<std::string> stoppedAt;
    UserData target;
    std::string uuid;
    friend bool operator==(const ImpersonationSessionData&, const ImpersonationSessionData&) = default;
};
BOOST_DESCRIBE_STRUCT(ImpersonationSessionData, (),
                      (active, companySlug, expiresAt, operator_, reason, remainingSeconds,
                       startedAt, stopReason, stoppedAt, target, uuid))

struct ImpersonationPageData {
    std::vector<ImpersonationSessionData> items;
    PageMetaData meta;
    friend bool operator==(const ImpersonationPageData&, const ImpersonationPageData&) = default;
};
BOOST_DESCRIBE_STRUCT(ImpersonationPageData, (), (items, meta))

// The token acts as the target inside the session: the commands store it as a profile and
// never print it, so no answer value can be built from this record, and its read failures
// never quote what they found.
struct ImpersonationTokenData {
    static constexpr bool json_secret = true;
    json::SecretText accessToken;
    std::int64_t expiresIn = 0;  // seconds from the answer
    ImpersonationSessionData session;
    friend bool operator==(const ImpersonationTokenData&, const ImpersonationTokenData&) = default;
};
BOOST_DESCRIBE_STRUCT(ImpersonationTokenData, (), (accessToken, expiresIn, session))

}  // namespace harbrix::api
