/*
 * Sets up both sides of a sign-in for black-box runs: credential files on disk and the fake API's
 * answers. One function writes the credential document, and the helper for a left-over copy calls
 * it and renames the result. The sign-in stubs cover the authorization, the code's exchange and
 * the proof, and SignInWay changes the last two.
 */
#include "support/signed_in_profile.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

#include "support/fake_api.hpp"

namespace harbrix::testing {

std::int64_t now_seconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string write_signed_in_profile(const std::string& config_home, const StoredCredential& credential,
                                    const std::string& profile) {
    // The values are joined in without escaping, so they must hold no quotes, backslashes or
    // control characters.
    std::string document = "{\n  \"apiUrl\": \"" + credential.api_url +
                           "\",\n  \"clientId\": \"cli\",\n  \"refreshToken\": \"" +
                           credential.refresh_token + "\",\n  \"accessToken\": \"" +
                           credential.access_token +
                           "\",\n  \"expiresAt\": " + std::to_string(credential.expires_at);
    if (credential.company) document += ",\n  \"company\": \"" + *credential.company + "\"";
    document += "\n}";
    std::string path = config_home + "/" + profile + ".json";
    // The program refuses a credential that others may read.
    std::ofstream(path) << document;
    // The temporary stream above is closed at the end of its statement, so the whole document is
    // in the file by now.
    EXPECT_EQ(::chmod(path.c_str(), 0600), 0) << path;
    return path;
}

void leave_credential_copy(const std::filesystem::path& folder, const std::string& name,
                           const StoredCredential& credential) {
    // Written as "copy.json" and then renamed within the folder, which keeps the mode 0600 and
    // leaves no "copy.json" behind.
    std::filesystem::rename(write_signed_in_profile(folder.string(), credential, "copy"),
                            folder / name);
}

pid_t a_pid_that_is_gone() {
    const pid_t child = ::fork();
    // _exit skips the exit handlers and buffered output the child inherited from the test process,
    // which would otherwise run or be written twice.
    if (child == 0) ::_exit(0);
    // Until it is waited for, an ended child stays a zombie and its id still counts as taken.
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

void expect_sign_in(FakeApi& api, SignInWay way) {
    api.expect("GET", "/oauth/authorize").respond_from([](const RecordedRequest& request) {
        const auto at = request.query.find("state=");
        // 6 is the length of "state=". For "state=abc&x=1" the count is 9 - 0 - 6 = 3, giving
        // "abc"; with no '&' after it the count is huge and substr stops at the end of the query.
        const std::string state = request.query.substr(at + 6, request.query.find('&', at) - at - 6);
        CannedAnswer redirect;
        redirect.status = 302;
        redirect.headers = {{"Location", "http://127.0.0.1:8477/callback?code=the-code&state=" + state}};
        return redirect;
    });
    Stub& exchange = api.expect("POST", "/oauth/token");
    const std::string granted =
        R"({"access_token":"access-1","refresh_token":"refresh-1","expires_in":3600})";
    if (way.exchange_answer) {
        // A given answer wins over `at_exchange`, which is then not called.
        exchange.respond_from(
            [answer = *way.exchange_answer](const RecordedRequest&) { return answer; });
        way.proof_optional = true;
    } else if (way.at_exchange) {
        exchange.respond_from(
            [at_exchange = std::move(way.at_exchange), granted](const RecordedRequest&) {
                // Runs while the program still waits for its tokens, so whatever it does falls
                // between the request and the grant.
                at_exchange();
                CannedAnswer answer;
                answer.headers = {{"Content-Type", "application/json"}};
                answer.body = granted;
                return answer;
            });
    } else {
        exchange.respond_json(200, granted);
    }
    Stub& proof = api.expect("GET", "/api/v1/me")
                      .header("authorization", "Bearer access-1")
                      .respond_json(way.proof_status, way.proof_body);
    if (way.proof_optional) proof.up_to(1);
}

}  // namespace harbrix::testing
