#pragma once
// A profile that is already signed in: its stored credential written the way `harbrix login`
// leaves it, for black-box runs that start from a signed-in state.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "support/fake_api.hpp"

namespace harbrix::testing {

struct StoredCredential {
    std::string api_url;
    // Seconds since the epoch.
    std::int64_t expires_at = 0;
    std::string refresh_token = "refresh-1";
    std::string access_token = "stored-token";
    std::optional<std::string> company;
};

// Seconds since the epoch, now.
std::int64_t now_seconds();

// Writes <config_home>/<profile>.json, private to the user, and returns its path.
std::string write_signed_in_profile(const std::string& config_home, const StoredCredential& credential,
                                    const std::string& profile = "default");

// A copy of a credential named `name` in `folder` as a run killed (SIGKILL) after writing its
// temporary and before its move leaves it (a renewal, a first sign-in): the document the
// program writes, under the name it gives its temporary ("<profile>.tmp.<pid>.<time>"), held by
// no one.
void leave_credential_copy(const std::filesystem::path& folder, const std::string& name,
                           const StoredCredential& credential);

// A process id that no process has: a child's, once it has ended and been waited for.
pid_t a_pid_that_is_gone();

// A sign-in as the fake API answers it: the authorization's redirect to the loopback callback
// (http://127.0.0.1:8477/callback) with the code "the-code" and the state it was given, the
// exchange that grants access-1 and refresh-1, and the proof of that access token (/me).
struct SignInWay {
    // Called as the exchange arrives, before it is answered, when given.
    std::function<void()> at_exchange;
    // The exchange's answer, where it is not the grant; the proof then goes unasked.
    std::optional<CannedAnswer> exchange_answer;
    // A run that ends before its proof (a signal) leaves that stub unused.
    bool proof_optional = false;
    // The proof's answer: a refusal spends the code all the same.
    int proof_status = 200;
    std::string proof_body = "{}";
};
void expect_sign_in(FakeApi& api, SignInWay way = {});

}  // namespace harbrix::testing
