// `harbrix auth` against the fake API: the three verbs that need no session, sign-out from the
// stored credential, and the signed-in account writes and reads (password, profile, picture,
// push tokens, notifications, closure, sent email).

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/multipart_form.hpp"
#include "support/run_harbrix.hpp"
#include "support/signed_in_profile.hpp"

namespace harbrix::testing {
namespace auth_account_test {
namespace {

using nlohmann::ordered_json;

const std::string kUser =
    R"({"email":"ada@example.test","emailVerified":true,"emailVerifiedAt":null,"name":"Ada","profilePicture":null,"uuid":"u-1"})";

// The auth verbs take no --company.
std::vector<std::string> auth(const FakeApi& api, std::initializer_list<std::string> tail) {
    std::vector<std::string> all{"--api-url", api.api_url(), "--token", "t"};
    all.insert(all.end(), tail);
    return all;
}

TEST(AuthSessionless, RegisterSendsNoBearerTokenAndTrimsWhatItSends) {
    FakeApi api;
    TempDir files;
    // The carriage return and line feed together count as one line end: the file holds
    // "s3cret\r\n" and the body below must carry "s3cret".
    std::string password = write_file(files, "pw", "s3cret\r\n");
    // The command line does pass --token t, so a header count of zero shows that the verb ignores
    // a token it was given, not merely that none was at hand. The body also pins the trimming ("
    // Ada L " becomes "Ada L") and that the confirmation is filled from the one password read.
    api.expect("POST", "/api/v1/auth/register")
        .match([](const RecordedRequest& request) { return request.header_count("authorization") == 0; })
        .header("content-type", "application/json")
        .header("accept", "application/json")
        .body(R"({"email":"ada@example.test","name":"Ada L","password":"s3cret","passwordConfirmation":"s3cret"})")
        .respond_json(201, R"({"message":"Welcome.","user":)" + kUser + "}");
    auto run = run_harbrix(auth(api, {"--confirm", "auth", "register", "--name", "  Ada L ", "--email",
                                      " ada@example.test ", "--password-file", password}));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "Create the account ada@example.test for Ada L.\nWelcome.\n");
    EXPECT_EQ(run.status, 0);

    api.expect("POST", "/api/v1/auth/register").respond_json(201, R"({"message":"Welcome.","user":)" + kUser + "}");
    auto json = run_harbrix(auth(api, {"--json", "--confirm", "auth", "register", "--name", "Ada", "--email", "a@b",
                                       "--password-file", password}));
    // ordered_json keeps the keys in the order they were printed, which lets the dump be compared
    // as text. A plain json object would sort them and hide a change in order.
    auto document = ordered_json::parse(json.out);
    EXPECT_EQ(document["result"]["user"].dump(),
              R"({"email":"ada@example.test","emailVerified":true,"emailVerifiedAt":null,"name":"Ada","profilePicture":null,"uuid":"u-1"})");

    // 200 is not the accepted 201.
    api.expect("POST", "/api/v1/auth/register").respond_json(200, R"({"message":"Welcome.","user":)" + kUser + "}");
    auto wrong = run_harbrix(auth(api, {"--confirm", "auth", "register", "--name", "Ada", "--email", "a@b",
                                        "--password-file", password}));
    // Status 2 marks an answer the command cannot accept, even a successful one. Plain refusals by
    // the API, such as the 422, 401, 404 and 409 answers in the later tests, end with status 1.
    EXPECT_EQ(wrong.status, 2);
    EXPECT_NE(wrong.err.find("the new account"), std::string::npos) << wrong.err;
}

TEST(AuthSessionless, ChecksComeInOrderAndADryRunReadsNothing) {
    FakeApi api;
    TempDir config;
    // The empty configuration folder keeps a stored profile from supplying an address. Even a dry
    // run needs to know which API it would talk to, so this fails before any description is
    // printed.
    auto no_url = run_harbrix({"--dry-run", "auth", "register", "--name", "A", "--email", "a@b"},
                              {.config_home = config.str()});
    EXPECT_EQ(no_url.status, 2);
    EXPECT_EQ(no_url.err, "harbrix: no API URL: pass --api-url or sign in with `harbrix login`\n");
    EXPECT_EQ(no_url.out, "");

    // Both values are blank but the name alone is reported, which fixes the order of the checks.
    // Blank means empty after trimming, so a single space counts, as does the tab in the next run.
    auto blank = run_harbrix(auth(api, {"--dry-run", "auth", "register", "--name", " ", "--email", " "}));
    EXPECT_EQ(blank.err, "harbrix: --name must name the person the account belongs to.\n");
    auto blank_email = run_harbrix(auth(api, {"--dry-run", "auth", "forgot-password", "--email", "\t"}));
    EXPECT_EQ(blank_email.err, "harbrix: --email must name the address the account uses.\n");

    // Standard input is offered but a dry run never reads it.
    auto dry = run_harbrix(auth(api, {"--dry-run", "auth", "register", "--name", "Ada", "--email", "a@b",
                                      "--password-stdin"}),
                           {.input = "pw\n"});
    EXPECT_EQ(dry.out, dry_text("Create the account a@b for Ada."));
    // --dry-run wins over --confirm. Neither a reset token nor a password source is given, yet the
    // run succeeds, so those secrets are asked for after the dry-run exit.
    auto dry_json = run_harbrix(auth(api, {"--json", "--dry-run", "--confirm", "auth", "reset-password", "--email",
                                           "a@b"}));
    EXPECT_EQ(dry_json.out, "{\n  \"sent\": false,\n  \"description\": \"Reset the password for a@b.\"\n}\n");

    // Without --confirm the command describes the action on standard error and stops with status
    // 2, so a script cannot mistake this for a completed request.
    auto unconfirmed = run_harbrix(auth(api, {"auth", "forgot-password", "--email", "a@b"}));
    EXPECT_EQ(unconfirmed.err, "harbrix: Ask for a password reset mail for a@b." + kNothingSent);
    EXPECT_EQ(unconfirmed.status, 2);
}

// Two secrets are involved here, and the order in which they are read decides which error appears
// when one is absent or when both want standard input.
TEST(AuthSessionless, ResetTakesTheTokenFromTheRootOptionsBeforeThePassword) {
    FakeApi api;
    TempDir files;
    std::string password = write_file(files, "pw", "new-pw\n");
    // A --token value never counts as the reset token.
    auto no_token = run_harbrix(auth(api, {"--confirm", "auth", "reset-password", "--email", "a@b", "--password-file",
                                           password}));
    EXPECT_EQ(no_token.err,
              "harbrix: The token must come from --token-file <path> or --token-stdin; it is never taken from an "
              "argument.\n");

    // The token read takes all of standard input; the password then finds nothing.
    auto both_stdin = run_harbrix({"--api-url", api.api_url(), "--token-stdin", "--confirm", "auth", "reset-password",
                                   "--email", "a@b", "--password-stdin"},
                                  {.input = "tok\n"});
    EXPECT_EQ(both_stdin.err, "harbrix: The password read was empty.\n");

    // The reset token travels in the body as "token" and must not turn up as a bearer header as
    // well, although it arrives through the root option that otherwise supplies the session token.
    api.expect("POST", "/api/v1/auth/reset-password")
        .match([](const RecordedRequest& request) { return request.header_count("authorization") == 0; })
        .body(R"({"email":"a@b","password":"new-pw","passwordConfirmation":"new-pw","token":"reset-tok"})")
        .respond_json(200, R"({"message":"Password reset."})");
    // Standard input feeds the token and a file feeds the password, so neither read can use up the
    // other's data. Both lose their line end: "reset-tok\n" is sent as "reset-tok".
    auto sent = run_harbrix({"--api-url", api.api_url(), "--token-stdin", "--confirm", "auth", "reset-password",
                             "--email", "a@b", "--password-file", password},
                            {.input = "reset-tok\n"});
    EXPECT_EQ(sent.out, "Reset the password for a@b.\nPassword reset.\n");

    api.expect("POST", "/api/v1/auth/forgot-password")
        .match([](const RecordedRequest& request) { return request.header_count("authorization") == 0; })
        .body(R"({"email":"a@b"})")
        .respond_json(422, R"({"errors":{"email":["unknown"]}})");
    auto refused = run_harbrix(auth(api, {"--confirm", "auth", "forgot-password", "--email", "a@b"}));
    // The API understood the request and refused it, hence status 1. The message must name what
    // was being asked for, so the user can tell which step failed.
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("the password reset mail"), std::string::npos) << refused.err;
}

TEST(AuthPassword, SecretSources) {
    TempDir files;
    // Two line ends and a trailing space show how much is stripped: "old pw \n\n" must be sent as
    // "old pw \n". A password may end in a space, so a general trim would change it.
    std::string current = write_file(files, "current", "old pw \n\n");
    std::string fresh = write_file(files, "new", "new-pw\r\n");
    // This is 1024 characters plus a line feed, 1025 bytes in all. It is one byte over the limit
    // although the password itself would fit, so the limit applies to the raw file before the line
    // end is removed.
    std::string large = write_file(files, "large", std::string(1024, 'x') + "\n");
    // A directory exists and has a path like any file, so it tests the regular-file rule apart
    // from the size rule. Both give the same message.
    std::filesystem::create_directory(files.path() / "folder");
    // One command line that must fail: the options that follow the verb, the text offered on
    // standard input, and the error without its "harbrix: " prefix and final line feed.
    struct Case {
        std::vector<std::string> options;
        std::string input;
        std::string error;
    };
    // The rows also fix the order: with no options at all, the current password is the one
    // reported. The oversized file and the folder are paired with a valid new password, so only
    // the first source can be at fault. When both passwords name standard input, the first read
    // takes "pw\n" and the second finds nothing.
    const std::vector<Case> cases = {
        {{}, "", "The current-password must come from --current-password-file <path> or --current-password-stdin; it "
                 "is never taken from an argument."},
        {{"--current-password-file", current, "--current-password-stdin"}, "",
         "Pass the current-password one way only: --current-password-file or --current-password-stdin."},
        {{"--current-password-file", large, "--new-password-file", fresh}, "",
         "The current-password file [" + large + "] must be a regular file of at most 1024 bytes."},
        {{"--current-password-file", files.str() + "/folder", "--new-password-file", fresh}, "",
         "The current-password file [" + files.str() + "/folder] must be a regular file of at most 1024 bytes."},
        {{"--current-password-stdin", "--new-password-stdin"}, "pw\n", "The new-password read was empty."},
        {{"--current-password-file", current}, "",
         "The new-password must come from --new-password-file <path> or --new-password-stdin; it is never taken "
         "from an argument."},
    };
    for (const auto& c : cases) {
        // Each row gets its own API with no answer prepared, since all of these failures must come
        // from local checks before a request is made.
        FakeApi api;
        std::vector<std::string> line = auth(api, {"--confirm", "auth", "password"});
        line.insert(line.end(), c.options.begin(), c.options.end());
        auto run = run_harbrix(line, {.input = c.input});
        EXPECT_EQ(run.err, "harbrix: " + c.error + "\n") << c.error;
        EXPECT_EQ(run.status, 2);
    }

    // One line end goes, a second one and the spaces stay.
    FakeApi api;
    api.expect("PUT", "/api/v1/me/password")
        .header("authorization", "Bearer t")
        .body(R"({"currentPassword":"old pw \n","password":"new-pw","passwordConfirmation":"new-pw"})")
        .respond_json(200, R"({"message":"Password changed."})");
    auto sent = run_harbrix(auth(api, {"--confirm", "auth", "password", "--current-password-file", current,
                                       "--new-password-file", fresh}));
    EXPECT_EQ(sent.out, "Change the account's password.\nPassword changed.\n");
    // The new password is part of the request, so this guards against the command echoing what it
    // sent.
    EXPECT_EQ(sent.out.find("new-pw"), std::string::npos);
}

TEST(AuthVerifyEmail, Accepts202AndPostsAnEmptyBody) {
    FakeApi api;
    // The content-length of 0 is expected explicitly: a POST without a body must still state its
    // length. The status here is 202, while most other verbs in these tests take 200 or 204.
    api.expect("POST", "/api/v1/email/verification-notification")
        .header("content-length", "0")
        .respond_json(202, R"({"message":"Sent."})");
    auto run = run_harbrix(auth(api, {"--json", "--confirm", "auth", "verify-email"}));
    EXPECT_EQ(run.out,
              "{\n  \"sent\": true,\n  \"description\": \"Ask the API to send another verification mail.\",\n"
              "  \"result\": {\n    \"message\": \"Sent.\"\n  }\n}\n");
    TempDir config;
    // This verb acts on a signed-in account, so an address is not enough: with no token option and
    // an empty configuration folder, even a dry run is refused. The register and forgot-password
    // verbs differ, as they work without a session.
    auto no_access = run_harbrix({"--api-url", api.api_url(), "--dry-run", "auth", "verify-email"},
                                 {.config_home = config.str()});
    EXPECT_EQ(no_access.status, 2);
    EXPECT_EQ(no_access.out, "");
}

TEST(AuthProfile, FillsTheFieldNotNamedFromTheAccount) {
    FakeApi api;
    // A blank name counts as not given, so the command sees nothing to change and reports that,
    // even in a dry run.
    auto none = run_harbrix(auth(api, {"--dry-run", "auth", "profile", "--name", "  "}));
    EXPECT_EQ(none.err, "harbrix: Pass --name, --email, or both.\n");
    auto dry = run_harbrix(auth(api, {"--dry-run", "auth", "profile", "--name", " Ada B ", "--email", " n@x ",
                                      "--current-password-stdin"}));
    EXPECT_EQ(dry.out, dry_text("Update the account's name to \"Ada B\" and email to n@x."));

    // The update sends name and email together, so the one not named on the command line must be
    // read first. Here the name is given and the email comes from this answer; without the read,
    // the update would have no email to send.
    api.expect("GET", "/api/v1/me").respond_json(200, kUser);
    // With no password option the key is still sent, as null. The answer spells the email in
    // capitals so that the printed line can be traced to this answer and not to the earlier read.
    // The true requiresReauthentication adds the extra line about signing in again.
    api.expect("PUT", "/api/v1/me")
        .body(R"({"currentPassword":null,"email":"ada@example.test","name":"Ada B"})")
        .respond_json(200, R"({"requiresReauthentication":true,"user":{"email":"ADA@example.test","emailVerified":true,"name":"Ada B","uuid":"u-1"}})");
    auto sent = run_harbrix(auth(api, {"--confirm", "auth", "profile", "--name", " Ada B "}));
    EXPECT_EQ(sent.out,
              "Update the account's name to \"Ada B\".\nProfile updated: Ada B <ADA@example.test>.\n"
              "  The API asks you to sign in again.\n");

    api.expect("GET", "/api/v1/me").respond_json(200, kUser);
    api.expect("PUT", "/api/v1/me")
        .body(R"({"currentPassword":"pw","email":"n@x","name":"Ada"})")
        .respond_json(200, R"({"requiresReauthentication":false,"user":)" + kUser + "}");
    auto with_password = run_harbrix(auth(api, {"--confirm", "auth", "profile", "--email", "n@x",
                                                "--current-password-stdin"}),
                                     {.input = "pw\n"});
    EXPECT_EQ(with_password.out, "Update the account's email to n@x.\nProfile updated: Ada <ada@example.test>.\n");

    // A refused read stops everything: no password is read, no update is sent.
    api.expect("GET", "/api/v1/me").respond_json(401, R"({"message":"Unauthenticated."})");
    // The password file does not exist, so a command that read it first would complain about the
    // file. An error about the profile shows that the read of the account comes first.
    auto refused = run_harbrix(auth(api, {"--confirm", "auth", "profile", "--email", "n@x",
                                          "--current-password-file", "/nonexistent"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("the account's profile"), std::string::npos) << refused.err;
}

// A configuration folder with the default profile signed in against `api_url`.
class StoredProfile {
public:
    // The address is stored exactly as passed, so a test can check how sign-out treats a trailing
    // slash or an API path in it.
    explicit StoredProfile(const std::string& api_url, std::string refresh = "refresh-1",
                           std::string token = "stored-token") {
        StoredCredential credential;
        credential.api_url = api_url;
        credential.expires_at = now_seconds() - 60;  // expired: sign-out must not care
        credential.refresh_token = std::move(refresh);
        credential.access_token = std::move(token);
        // The returned path is kept because sign-out prints it and the tests check whether that
        // file is still there.
        path_ = write_signed_in_profile(config_.str(), credential);
    }
    [[nodiscard]] RunOptions options() const { return {.config_home = config_.str()}; }
    [[nodiscard]] const std::string& path() const { return path_; }
    // The file name follows the profile name, default. A test uses it to show that a dry run
    // leaves no lock behind.
    [[nodiscard]] std::string lock_path() const { return config_.str() + "/default.lock"; }

private:
    TempDir config_;
    std::string path_;
};

TEST(AuthLogout, RevokesAtTheStoredApiWithTheStoredTokenAndDeletesTheFile) {
    FakeApi stored_api;
    FakeApi other_api;
    // The trailing slash checks that joining the stored address and the request path still gives
    // /api/v1/auth/logout, without a doubled slash.
    StoredProfile profile(stored_api.api_url() + "/");
    stored_api.expect("POST", "/api/v1/auth/logout")
        .header("authorization", "Bearer stored-token")
        .header("content-length", "0")
        .respond_json(200, R"({"message":"Logged out."})");
    // --api-url names another API and no token is usable: neither matters.
    auto run = run_harbrix({"--api-url", other_api.api_url(), "auth", "logout"}, profile.options());
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "Removed the session for profile default from " + profile.path() +
                           ".\n  The API revoked it, so the refresh token cannot be used anywhere.\n");
    // A revoked session must not leave its credential on disk, so the file has to be gone once the
    // command returns.
    EXPECT_FALSE(std::filesystem::exists(profile.path()));

    // Signing out twice is not an error: the second run finds no credential, reports hadSession as
    // false and still exits with 0. The remoteError is null because no request was tried, which
    // sets it apart from a failed revocation.
    auto again = run_harbrix({"--json", "auth", "logout"}, profile.options());
    EXPECT_EQ(again.out, "{\n  \"profile\": \"default\",\n  \"file\": \"" + profile.path() +
                             "\",\n  \"hadSession\": false,\n  \"revokedRemotely\": false,\n  \"remoteError\": null\n}\n");
    EXPECT_EQ(again.status, 0);
}

TEST(AuthLogout, ARefusedRevocationStillSignsOut) {
    FakeApi api;
    StoredProfile profile(api.api_url());
    // The request id header is included because the error text must carry it on a line of its own,
    // where a user can quote it.
    api.expect("POST", "/api/v1/auth/logout")
        .respond_json(401, R"({"message":"Unauthenticated."})", {{"X-Request-Id", "req-7"}});
    auto run = run_harbrix({"--json", "auth", "logout"}, profile.options());
    // The local sign-out succeeded, so the status stays 0 even though the API refused. Callers
    // that care about the revocation have to read revokedRemotely and remoteError.
    EXPECT_EQ(run.status, 0);
    auto document = ordered_json::parse(run.out);
    EXPECT_EQ(document["hadSession"], true);
    EXPECT_EQ(document["revokedRemotely"], false);
    // The conversion to a string throws if the value is null, so this line also requires that a
    // failed revocation leaves a text behind.
    const std::string error = document["remoteError"];
    EXPECT_NE(error.find("the session"), std::string::npos) << error;
    EXPECT_NE(error.find("\nRequest req-7"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(profile.path()));
}

TEST(AuthLogout, APlainHttpApiOffThisMachineNeverReceivesTheToken) {
    // The address is plain http on a host that is not this machine. The refusal is made locally,
    // before anything is sent, so no fake API is needed and the reserved .test name need not
    // resolve.
    StoredProfile profile("http://api.example.test/api/v1");
    auto run = run_harbrix({"auth", "logout"}, profile.options());
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("  The API did not revoke it: refusing to send the bearer token over plain http"),
              std::string::npos)
        << run.out;
    // Refusing to send the token must not keep the user signed in: the credential is deleted here
    // too, as it is after a 401.
    EXPECT_FALSE(std::filesystem::exists(profile.path()));
}

TEST(AuthLogout, LocalAndDryRuns) {
    FakeApi api;
    StoredProfile profile(api.api_url());
    // A credential exists, so it would be deleted, but --local rules out the revocation. The JSON
    // fields therefore differ: wouldRevoke is false while wouldDelete is true.
    auto dry = run_harbrix({"--json", "--dry-run", "auth", "logout", "--local"}, profile.options());
    auto document = ordered_json::parse(dry.out);
    EXPECT_EQ(document["hadSession"], true);
    EXPECT_EQ(document["wouldRevoke"], false);
    EXPECT_EQ(document["wouldDelete"], true);
    auto dry_text_run = run_harbrix({"--dry-run", "--confirm", "auth", "logout"}, profile.options());
    EXPECT_EQ(dry_text_run.out,
              "Would revoke the stored session and delete the stored credential.\nNothing was sent or deleted "
              "(--dry-run).\n");
    // Both dry runs must leave the folder as they found it: the credential stays, and no lock file
    // is created even for a moment's reading that outlasts the command.
    EXPECT_TRUE(std::filesystem::exists(profile.path()));
    EXPECT_FALSE(std::filesystem::exists(profile.lock_path()));

    // Signing out needs no --confirm, unlike the account writes in the other tests. This run
    // really deletes the credential, and the last dry run below depends on that.
    auto local = run_harbrix({"auth", "logout", "--local"}, profile.options());
    EXPECT_EQ(local.out, "Removed the session for profile default from " + profile.path() +
                             ".\n  The API was not asked (--local); the token expires on its own.\n");
    EXPECT_FALSE(std::filesystem::exists(profile.path()));

    auto none = run_harbrix({"--dry-run", "auth", "logout"}, profile.options());
    EXPECT_EQ(none.out,
              "Would skip the API revocation and delete nothing, because no credential is stored.\nNothing was sent "
              "or deleted (--dry-run).\n");
    // Checked at the end so that it covers all four runs, including the dry run without --local
    // that said it would revoke the session.
    EXPECT_TRUE(api.requests().empty());
}

TEST(AuthPicture, UploadsOneImagePartOnlyWhenSent) {
    FakeApi api;
    TempDir files;
    // The length of 8 is given because the data holds a zero byte: built from the literal alone,
    // the string would stop after the first three bytes. The capital extension checks that the
    // type is found regardless of case.
    std::string image = write_file(files, "Me.JPG", std::string("\xff\xd8\xff\x00jpeg", 8));
    // The image path is not needed to describe the action, so a dry run passes without it; the
    // confirmed run that follows reports it as missing.
    auto dry = run_harbrix(auth(api, {"--dry-run", "auth", "picture", "set"}));
    EXPECT_EQ(dry.out, dry_text("Set the profile picture."));
    auto missing = run_harbrix(auth(api, {"--confirm", "auth", "picture", "set"}));
    EXPECT_EQ(missing.err, "harbrix: set needs --image-file <path>, because a picture is an image to upload.\n");
    // No cat.gif is created, so a message about the type and not about a missing file shows that
    // the extension is checked before the file is opened.
    auto gif = run_harbrix(auth(api, {"--confirm", "auth", "picture", "set", "--image-file", "cat.gif"}));
    EXPECT_EQ(gif.err, "harbrix: The image must be a JPEG, PNG or WebP file (got cat.gif).\n");

    // The form must hold exactly this one part: the file's base name without its folder, the type
    // taken from the extension, and all eight bytes including the zero.
    api.expect("POST", "/api/v1/me/profile-picture")
        .header("authorization", "Bearer t")
        .match(multipart_form_is({{"image", "Me.JPG", "image/jpeg", std::string("\xff\xd8\xff\x00jpeg", 8)}}))
        .respond_json(200, kUser);
    auto sent = run_harbrix(auth(api, {"--confirm", "auth", "picture", "set", "--image-file", image}));
    EXPECT_EQ(sent.err, "");
    EXPECT_EQ(sent.out, "Set the profile picture to " + image + ".\n  Ada <ada@example.test>\n");

    // The body is a valid account, so the status alone makes this fail: 201 is not taken in place
    // of 200. Standard output stays empty, so the description of the action does not appear as if
    // it had succeeded.
    api.expect("POST", "/api/v1/me/profile-picture").respond_json(201, kUser);
    auto created = run_harbrix(auth(api, {"--confirm", "auth", "picture", "set", "--image-file", image}));
    EXPECT_EQ(created.status, 2);
    EXPECT_EQ(created.out, "");

    // The status is right but the account lacks fields such as uuid and emailVerified. An answer
    // that cannot be read counts as a failure with status 2, even though the API may have removed
    // the picture.
    api.expect("DELETE", "/api/v1/me/profile-picture").respond_json(200, R"({"email":"e","name":"n"})");
    auto unreadable = run_harbrix(auth(api, {"--confirm", "auth", "picture", "remove"}));
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_NE(unreadable.err.find("the profile picture"), std::string::npos) << unreadable.err;
}

TEST(AuthPush, RegisterReadsItsDocumentOnSendAndRemoveKeepsTheTokenOutOfFailures) {
    FakeApi api;
    TempDir files;
    auto dry = run_harbrix(auth(api, {"--dry-run", "auth", "push", "register", "--file", "/nonexistent/req.json"}));
    EXPECT_EQ(dry.out, dry_text("Register this account's device notification token."));
    auto missing = run_harbrix(auth(api, {"--confirm", "auth", "push", "register", "--file", "/nonexistent/req.json"}));
    EXPECT_EQ(missing.err,
              "harbrix: the device notification registration file [/nonexistent/req.json] could not be read\n");
    // The four documents have no token, a token that is not text, the same key twice, and extra
    // text after the end. The JSON library by default accepts a repeated key, so that case needs a
    // stricter reader. The message names the file but not its content.
    for (const std::string bad : {R"({})", R"({"token":5})", R"({"token":"a","token":"b"})", R"({"token":"a"} 1)"}) {
        std::string path = write_file(files, "bad.json", bad);
        auto run = run_harbrix(auth(api, {"--confirm", "auth", "push", "register", "--file", path}));
        EXPECT_EQ(run.err, "harbrix: the device notification registration file [" + path +
                               "] is not valid JSON for this request\n")
            << bad;
    }

    // The extra "device" field is accepted in the file but dropped from the request, whose body
    // must hold the token alone.
    std::string request = write_file(files, "req.json", R"({"token":"ExponentPushToken[x]","device":"phone"})");
    api.expect("PUT", "/api/v1/me/expo-tokens")
        .match([](const RecordedRequest& request) { return request.header_count("accept") == 0; })
        .body(R"({"token":"ExponentPushToken[x]"})")
        .respond(204);
    // A 204 answer has no body, so the result is printed as null after the description.
    auto registered = run_harbrix(auth(api, {"--confirm", "auth", "push", "register", "--file", request}));
    EXPECT_EQ(registered.out, "Register this account's device notification token.\nnull\n");

    // Trailing spaces are stripped here along with the line end, unlike for passwords. The space
    // inside the token stays and becomes a plus sign in the query, with the brackets escaped as
    // %5B and %5D.
    std::string token = write_file(files, "token", "ExponentPushToken[a b]  \r\n");
    api.expect("DELETE", "/api/v1/me/expo-tokens")
        .query("token=ExponentPushToken%5Ba+b%5D")
        .match([](const RecordedRequest& request) { return request.header_count("accept") == 0; })
        .respond(204);
    auto removed = run_harbrix(auth(api, {"--json", "--confirm", "auth", "push", "remove", "--push-token-file", token}));
    EXPECT_EQ(ordered_json::parse(removed.out)["result"], nullptr);

    api.expect("DELETE", "/api/v1/me/expo-tokens").respond(200, "{}");
    auto wrong = run_harbrix(auth(api, {"--confirm", "auth", "push", "remove", "--push-token-file", token}));
    EXPECT_EQ(wrong.status, 2);
    EXPECT_NE(wrong.err.find("device notification removal"), std::string::npos) << wrong.err;
    // The token is part of the request's query string, so an error that quoted the full address
    // would reveal it. The message may name the operation but not the token.
    EXPECT_EQ(wrong.err.find("ExponentPushToken"), std::string::npos) << wrong.err;
}

// The id doubles as the last digit of the day, so it must be a single digit: "1" gives 2026-01-01
// and the title T1. An unread row leaves readAt out altogether instead of setting it to null.
std::string notification(const std::string& id, bool read) {
    return R"({"body":"b","createdAt":"2026-01-0)" + id + R"(","id":")" + id + R"(",)" +
           (read ? R"("readAt":"r",)" : "") + R"("title":"T)" + id + R"(","type":"x"})";
}

// The total is independent of the rows passed in, so a page can claim 150 notifications while
// holding one. The page size is fixed at 100, matching the perPage value in the expected queries.
std::string notification_page(int page, int last, int total, const std::string& items) {
    return R"({"items":[)" + items + R"(],"meta":{"currentPage":)" + std::to_string(page) + R"(,"lastPage":)" +
           std::to_string(last) + R"(,"perPage":100,"total":)" + std::to_string(total) + R"(},"unreadTotal":1})";
}

TEST(AuthNotifications, WalksEveryPageAndChecksEachPagesMeta) {
    FakeApi api;
    // The first page reports a last page of 2, which is what makes the command ask for the second.
    // With 100 per page, 150 notifications need two pages.
    api.expect("GET", "/api/v1/notifications").query("page=1&perPage=100")
        .respond_json(200, notification_page(1, 2, 150, notification("1", false)));
    api.expect("GET", "/api/v1/notifications").query("page=2&perPage=100")
        .respond_json(200, notification_page(2, 2, 150, notification("2", true)));
    auto run = run_harbrix(auth(api, {"auth", "notifications"}));
    // The heading shows the total from the page data, 150, and not the two rows received. Rows
    // keep the order in which the pages delivered them.
    EXPECT_EQ(run.out, "Notifications (150):\n  2026-01-01  unread  T1\n  2026-01-02  read  T2\n");

    // An empty list still reports one page, so page 1 of 1 with no rows is valid. The unreadTotal
    // of the answer is left out of the printed document.
    api.expect("GET", "/api/v1/notifications").respond_json(200, notification_page(1, 1, 0, ""));
    auto empty = run_harbrix(auth(api, {"--json", "auth", "notifications"}));
    EXPECT_EQ(empty.out, "{\n  \"items\": [],\n  \"meta\": {\n    \"currentPage\": 1,\n    \"lastPage\": 1,\n"
                         "    \"perPage\": 100,\n    \"total\": 0\n  }\n}\n");

    // Page 1 of 0 contradicts itself, so the walk stops with an error and prints no partial list.
    // Compare the empty list above, where the last page is 1.
    api.expect("GET", "/api/v1/notifications").respond_json(200, notification_page(1, 0, 0, ""));
    auto broken = run_harbrix(auth(api, {"auth", "notifications"}));
    EXPECT_EQ(broken.err,
              "harbrix: the API answered page 1 of notifications with page 1 of 0 (0 row(s), 100 per page), which "
              "cannot be followed\n");
    EXPECT_EQ(broken.out, "");
}

TEST(AuthNotifications, MarkingSendsNoAcceptAndTakesOnly204) {
    FakeApi api;
    auto blank = run_harbrix(auth(api, {"--dry-run", "auth", "notifications", "read", "  "}));
    EXPECT_EQ(blank.err, "harbrix: read needs the id of the notification.\n");
    // The id is trimmed and its slash is escaped, so " a/b " becomes the single path segment
    // a%2Fb. An unescaped slash would address a different route.
    api.expect("POST", "/api/v1/notifications/a%2Fb/read")
        .header("content-length", "0")
        .match([](const RecordedRequest& request) { return request.header_count("accept") == 0; })
        .respond(204);
    auto one = run_harbrix(auth(api, {"--confirm", "auth", "notifications", "read", " a/b "}));
    EXPECT_EQ(one.out, "Mark notification a/b read.\nDone.\n");
    // A 200 with an empty object is still rejected: marking expects 204, and any other success
    // status means the answer is not the one agreed on.
    api.expect("POST", "/api/v1/notifications/read-all").respond_json(200, "{}");
    auto all = run_harbrix(auth(api, {"--confirm", "auth", "notifications", "read-all"}));
    EXPECT_EQ(all.status, 2);
    EXPECT_NE(all.err.find("the notifications"), std::string::npos) << all.err;
}

// One blocking company with two outstanding items gives the review something to list, while the
// empty memberships and environmentLogins produce the zero counts in the output. The digest d-1 is
// the value that the request file later quotes back.
const std::string kReview =
    R"({"blockingReasons":[{"companyName":"Acme","companySlug":"acme","outstanding":["invoice 1","invoice 2"],)"
    R"("reason":"last administrator","role":"owner"}],"digest":"d-1","email":"ada@example.test",)"
    R"("environmentLogins":[],"expiresAt":"2026-02-01","generatedAt":"2026-01-01","hasProfilePicture":false,)"
    R"("memberships":[],"name":"Ada","pendingInvitationsReceived":[],"pendingInvitationsSent":[],)"
    R"("personalGrants":[],"personalKeyCount":0,"removed":[],"retained":[],"userUuid":"u-1"})";

TEST(AuthClosure, ShowsTheReviewAndRequestsAgainstItsFile) {
    FakeApi api;
    TempDir files;
    api.expect("GET", "/api/v1/me/closure").respond_json(200, kReview);
    auto show = run_harbrix(auth(api, {"auth", "closure", "show"}));
    EXPECT_EQ(show.out,
              "ada@example.test\n  digest      d-1\n  generated   2026-01-01  expires 2026-02-01\n  memberships 0\n"
              "  logins      0\n  blocking (1):\n    Acme (acme)  last administrator  outstanding: invoice 1, "
              "invoice 2\n");

    // The description is fixed text and the file is not opened in a dry run, so a missing path
    // passes here and fails in the confirmed run below.
    auto dry = run_harbrix(auth(api, {"--dry-run", "auth", "closure", "request", "--file", "/nonexistent"}));
    EXPECT_EQ(dry.out, dry_text("Close this signed-in account against its reviewed closure inventory."));
    auto missing = run_harbrix(auth(api, {"--confirm", "auth", "closure", "request", "--file", "/nonexistent"}));
    EXPECT_EQ(missing.err, "harbrix: the own account closure file [/nonexistent] could not be read\n");
    // 262145 bytes is one more than the limit of 262144. The content is only spaces, which is not
    // valid JSON either, so the size message shows that the size is checked before parsing.
    std::string oversized = write_file(files, "big.json", std::string(262145, ' '));
    auto big = run_harbrix(auth(api, {"--confirm", "auth", "closure", "request", "--file", oversized}));
    EXPECT_EQ(big.err, "harbrix: the own account closure file [" + oversized +
                           "] is not a regular file of at most 262144 bytes\n");

    // The keys are out of order and "x" is unknown. The request below must carry just the three
    // known fields in alphabetical order, so the file is read into fields and written anew, not
    // passed through.
    std::string request =
        write_file(files, "close.json", R"({"reviewedDigest":"d-1","reason":"done","currentPassword":"pw","x":1})");
    api.expect("POST", "/api/v1/me/closure")
        .body(R"({"currentPassword":"pw","reason":"done","reviewedDigest":"d-1"})")
        .respond_json(200, R"({"closedAt":"c","closureUuid":"cl-1","email":"e","outstanding":[],"userUuid":"u-1"})");
    auto sent = run_harbrix(auth(api, {"--confirm", "auth", "closure", "request", "--file", request}));
    // The answer has no archive field, yet the output prints it as null, so a reader of the output
    // finds the key either way.
    EXPECT_EQ(sent.out,
              "Close this signed-in account against its reviewed closure inventory.\n{\n  \"archive\": null,\n"
              "  \"closedAt\": \"c\",\n  \"closureUuid\": \"cl-1\",\n  \"email\": \"e\",\n  \"outstanding\": [],\n"
              "  \"userUuid\": \"u-1\"\n}\n");
    // The closure file contains the current password, and this check keeps it out of the printed
    // result.
    EXPECT_EQ(sent.out.find("pw"), std::string::npos);

    // The same file is sent again, and the conflict is an ordinary refusal by the API, so the
    // command ends with status 1 and names the closure.
    api.expect("POST", "/api/v1/me/closure").respond_json(409, R"({"message":"Review again."})");
    auto conflict = run_harbrix(auth(api, {"--confirm", "auth", "closure", "request", "--file", request}));
    EXPECT_EQ(conflict.status, 1);
    EXPECT_NE(conflict.err.find("own account closure"), std::string::npos) << conflict.err;
}

TEST(AuthSentEmail, ReadsTheAccountsOwnArchive) {
    FakeApi api;
    api.expect("GET", "/api/v1/me/sent-emails")
        .header("authorization", "Bearer t")
        .respond_json(200,
                      R"({"items":[],"meta":{"currentPage":1,"lastPage":1,"perPage":100,"total":0},"retentionDays":90})");
    auto list = run_harbrix(auth(api, {"auth", "sent-email"}));
    EXPECT_EQ(list.status, 0) << list.err;
    // The space in the id becomes %20 because it stands in the path; in the push token's query it
    // became a plus sign. The 404 gives status 1 like other refusals.
    api.expect("GET", "/api/v1/me/sent-emails/e%201").respond_json(404, R"({"message":"No."})");
    auto show = run_harbrix(auth(api, {"auth", "sent-email-show", "e 1"}));
    EXPECT_EQ(show.status, 1);
    // The archive read here belongs to the account, so a company option would have no effect. The
    // command reports it instead of ignoring it, which keeps a user from taking the list for the
    // company's.
    auto company = run_harbrix(auth(api, {"--company", "acme", "auth", "sent-email"}));
    EXPECT_EQ(company.err,
              "harbrix: --company only applies to company commands, and this command does not read it\n");
}

}  // namespace
}  // namespace auth_account_test
}  // namespace harbrix::testing
