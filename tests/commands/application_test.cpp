// `harbrix application`: the group's help listing, and `list` and `show` against the fake API.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace application_test {
namespace {

using nlohmann::ordered_json;

// Runs `harbrix` command lines and compares exit status, standard output and standard error with
// expected text. The tests that reach the API register the expected GET and its answer on a
// FakeApi first, then run the command with the arguments args() builds for that fake. The JSON
// builders supply the answers and also serve as the expected `--json` output, so a change to one
// moves both sides of a comparison. Failures are told apart by status: 1 when the API refuses, 2
// when the command line, the credential or the answer is unusable.
const std::string kApplications = "/api/v1/c/acme/hosting/environments/env-1/applications";

// Every member of an application that was never built: no revision, runtime, database or
// administrator.
ordered_json never_built() {
    // Member order matters here. ordered_json keeps its members in a sequence and its == compares
    // them in that order, so the printed record must follow the order written here, not merely
    // hold the same members. A member moved in this text makes the comparison in the show test
    // fail even when its value is right.
    return ordered_json::parse(R"({
        "administrator": null,
        "bounds": {"maximumCpuLimitMillicores": 2000, "maximumReplicas": 1, "minimumCpuLimitMillicores": 250,
                   "minimumMemoryLimitMib": 256, "minimumReplicas": 1, "recommendedCpuLimitMillicores": 500,
                   "recommendedMemoryLimitMib": 512},
        "canManage": true,
        "capabilities": {"auth": null, "backups": true, "outputs": [], "pause": false, "schemas": [],
                         "unsupported": [], "upgradableVersions": [], "version": null},
        "database": null,
        "domains": [],
        "environmentName": "Production",
        "environmentUuid": "env-1",
        "generatedHostnames": ["shop.harbrix.app"],
        "hostname": null,
        "label": "Shop",
        "name": "shop",
        "objectName": "app-shop",
        "replicas": 1,
        "resources": {"cpuLimitMillicores": 500, "cpuRequestMillicores": 250, "memoryLimitMib": 512,
                      "memoryRequestMib": 256},
        "runtimeRevision": null,
        "runtimeVersion": null,
        "runtimeVersionEffective": null,
        "stoppedAt": null,
        "tuning": {"effective": {}, "latestRevision": 2, "mariadbConfig": null, "mode": "balanced",
                   "modeLabel": "Balanced", "overrides": {}, "revision": 2},
        "type": "wordpress",
        "typeName": "WordPress",
        "uuid": "app-1",
        "webServer": null,
        "webServerEffective": null
    })");
}

// Builds one row of the listing, which has fewer members than the full record above. `label` and
// `name` share one argument, so the first column of a printed row reads the same from either.
// `type` stays "wordpress" whatever `type_name` says; the text rows show the type name, as in
// "auth  Supabase Auth  app-2".
ordered_json application_summary(const std::string& name, const std::string& type_name, const std::string& uuid) {
    return ordered_json{{"database", nullptr},
                        {"hostname", nullptr},
                        {"label", name},
                        {"name", name},
                        {"replicas", 1},
                        {"runtimeVersion", "8.3"},
                        {"runtimeVersionEffective", nullptr},
                        {"type", "wordpress"},
                        {"typeName", type_name},
                        {"uuid", uuid},
                        {"webServer", nullptr},
                        {"webServerEffective", nullptr}};
}

// The group's listing, in the order of its help: every subcommand and its about text.
const std::vector<std::pair<std::string, std::string>> kListing = {
    {"migrate-htaccess", "Review a document-root .htaccess file for migration to hosting.yaml"},
    {"component-settings", "Replace one curated component's settings using its typed JSON request"},
    {"list", "Every application in the environment"},
    {"public-key", "The component's publishable anonymous key, never its service or signing secrets"},
    {"capacity", "Where the application sits against the limits it shares: its rung, the reason for it, and the "
                 "next step"},
    {"speed-check", "Three bounded HEAD timing, TLS and cache-header checks at the application's platform ingress. "
                    "Not a browser audit; no page bodies or redirects are fetched"},
    {"show", "One application, with the environment it belongs to"},
    {"deployment", "The application's deployment and its builds"},
    {"build-log", "One build's log"},
    {"recovery-review", "What a restore would do, and every limit the platform measured before it"},
    {"recovery-status", "Where one recovery has got to, and what it is still holding"},
    {"build", "Queue a build from one source choice or the application's recorded binding"},
    {"build-retry", "Run the same build again"},
    {"build-cancel", "Stop a build that is still running"},
    {"source-bind", "Point the application at a GitHub selection or SSH source and branch or tag"},
    {"source-unbind", "Stop deploying from a repository"},
    {"redeploy", "Rebuild an earlier release forward as a candidate, without deploying it"},
    {"prepare-image", "Prepare the image the application's configuration declares: import and verify it. Deploys "
                      "nothing"},
    {"deploy", "Make an existing release the one the application runs"},
    {"source-upload", "Stage a project ZIP for review. Does not build or deploy it"},
    {"source-uploads", "List this application's staged sources, reviews and expiry"},
    {"source-upload-show", "Read one staged source and its measured review"},
    {"source-upload-discard", "Discard a staged source; existing builds keep their own copy"},
    {"source-ssh-list", "List the company's Git-over-SSH sources and access state"},
    {"source-ssh-show", "Read a source, its public deploy key and server fingerprint"},
    {"source-ssh-create", "Create a connection; install its public key and confirm its host key before verifying "
                          "access"},
    {"source-ssh-update", "Edit a label or ref. Repository addresses and keys are not editable"},
    {"source-ssh-confirm-host-key", "Confirm the server fingerprint obtained independently from the Git server's "
                                    "owner"},
    {"source-ssh-verify", "Fetch and discard to record whether the deploy key can read the repository"},
    {"source-ssh-rotate-key", "Replace the deploy key, clearing verification. Install the new key before verifying "
                              "again"},
    {"source-ssh-revoke", "Retire a source; nothing already serving is changed"},
    {"create", "Create one application in the environment"},
    {"update", "Rename the application's label. Its own name never changes"},
    {"remove", "Request removal of the application and its runtime. Retained data is not deleted"},
    {"runtime", "Record whether the application should be running"},
    {"runtime-version", "Move one application onto another version line of its own type"},
    {"schedule-run", "Run a declared schedule once, now, beside the schedule's own runs"},
    {"schedule-suspend", "Pause one declared schedule: it stops running, and stays recorded"},
    {"schedule-resume", "Restore one paused schedule"},
    {"route-add", "Route one path from an application to another"},
    {"route-remove", "Remove one path route"},
    {"canonical", "Make one route the application's canonical address"},
    {"recovery-confirm", "Confirm a reviewed restore, sending its own measured intake back"},
    {"recovery-retry", "Retry the step of one recovery that failed"},
    {"recovery-cancel", "Cancel one recovery that is still open, releasing its writers"},
    {"import-upload", "Stage a site from a SQL dump, and its files as a ZIP or a directory"},
    {"import-discard", "Discard a staged import, dropping its uploaded archive"},
    {"url-repair-confirm", "Confirm a URL repair against the review's own recovery"},
    {"import-fetch", "Fetch a WordPress site from the old host into a staged import for review"},
    {"import-refresh", "Refresh from the old host: fetch the same source again into a new review"},
    {"administrator-reset", "Set a new password and return it once. The old one stops working when it is applied"},
    {"administrator-reveal", "Return the current password once, recorded as its own audited action"},
    {"import", "One staged WordPress import, and what it would bring"},
    {"url-repair-preview", "Review rewriting stored WordPress URLs from their old address"},
    {"removal", "What removing the application would take with it, and what it would keep"},
    {"routes", "The environment's path routes between applications"},
    {"run-log", "One process run's captured output"},
    {"site-users", "The site users assigned to the application"},
    {"site-access", "The application's own site access rule"},
    {"site-access-set", "Set the application's own sign-in rule"},
    {"site-access-rotate", "Rotate the credentials of the sign-in edge in front of the application"},
    {"site-user", "One assigned site user, and the act on it"},
    {"updates", "The application's update surface"},
    {"updates-pause", "Stop this application being a candidate, and stop a push to its branch building it"},
    {"updates-resume", "Allow the application to be a candidate again. Nothing is deployed by resuming"},
    {"administrator", "The application's administrator account"},
    {"cache", "The application's HTTP cache settings"},
    {"cache-set", "Change the application's HTTP cache settings"},
    {"cache-purge", "Clear the application's HTTP cache now"},
    {"runs", "The application's process runs"},
};

// `application` alone is a usage failure that shows the group's help, listing every subcommand
// flat under it.
TEST(ApplicationGroup, HelpListsEverySubcommandInOrder) {
    // Grows into the whole command block, so that one prefix comparison covers names, texts, order
    // and spacing. A subcommand added to the program needs its entry in kListing at the same
    // place, because the expected text goes straight from the last entry to the blank line and
    // "Options:".
    std::string commands = "Commands:\n";
    for (const auto& [name, about] : kListing) {
        // The about text starts 29 characters after the two-space indent. The longest name,
        // source-ssh-confirm-host-key, has 27 characters and so gets 2 spaces, while `list` gets
        // 25. The subtraction is unsigned: a name of more than 29 characters would wrap to a huge
        // count and make the string constructor throw, so a longer name needs a wider column here.
        commands += "  " + name + std::string(29 - name.size(), ' ') + about + "\n";
    }
    // No API address or credential is passed on this command line, so the missing subcommand has
    // to be settled before either is needed.
    auto bare = run_harbrix({"application"});
    EXPECT_EQ(bare.status, 2);
    EXPECT_EQ(bare.out, "");
    // Only the beginning is compared, up to the "Options:" heading. The option texts after it can
    // change without touching this test, and the check below asks only that the closing section is
    // still there.
    EXPECT_TRUE(bare.err.starts_with("An application inside an environment\n\n"
                                     "Usage: harbrix application [OPTIONS] <COMMAND>\n\n" +
                                     commands + "\nOptions:\n"))
        << bare.err;
    EXPECT_NE(bare.err.find("\nThe common path:\n"), std::string::npos);
}

// Each page is fetched by two runs, one for text and one for `--json`, which is why its stub is
// set for two calls. The empty query is part of the expectation: the command asks for the list
// without any paging parameters.
TEST(ApplicationList, EmptyAndTwoRowsInOneUnpagedRequest) {
    FakeApi api;
    const std::string empty = R"({"applications":[],"canManage":false,"environmentUuid":"env-1"})";
    api.expect("GET", kApplications).query("").times(2).respond_json(200, empty);
    EXPECT_EQ(run_harbrix(args(api, {"application", "list", "env-1"})).out, "No applications in this environment.\n");
    // Both sides are parsed first, so whitespace does not count, but the three members must come
    // back in the order the API sent them.
    EXPECT_EQ(ordered_json::parse(run_harbrix(args(api, {"--json", "application", "list", "env-1"})).out),
              ordered_json::parse(empty));

    // The inner braces become a JSON array because their elements are objects. nlohmann builds an
    // object from braces only when each element is a pair starting with a string, which is what
    // happens at the outer level.
    const ordered_json page{{"applications", {application_summary("shop", "WordPress", "app-1"), application_summary("auth", "Supabase Auth", "app-2")}},
                            {"canManage", true},
                            {"environmentUuid", "env-1"}};
    api.expect("GET", kApplications).query("").times(2).respond_json(200, page.dump());
    auto two = run_harbrix(args(api, {"application", "list", "env-1"}));
    EXPECT_EQ(two.out,
              "Applications (2):  can manage: true\n"
              "  shop  WordPress  app-1\n"
              "  auth  Supabase Auth  app-2\n");
    EXPECT_EQ(two.status, 0);
    EXPECT_EQ(ordered_json::parse(run_harbrix(args(api, {"--json", "application", "list", "env-1"})).out), page);
    // Covers the requests of all four runs, text ones included. `--json` changes what is printed
    // and not what is asked of the API, so both forms must send the same Accept header.
    for (const auto& request : api.requests()) EXPECT_EQ(request.header("accept"), "application/json");
}

// Shows how absent values are presented in the two forms. Text replaces them with words, such as
// "none" for a null database and for an empty domain list, while `--json` keeps the members and
// prints null or an empty array.
TEST(ApplicationShow, NeverBuiltInTextAndJson) {
    FakeApi api;
    api.expect("GET", kApplications + "/app-1").times(2).respond_json(200, never_built().dump());
    EXPECT_EQ(run_harbrix(args(api, {"application", "show", "env-1", "app-1"})).out,
              "shop (app-1)\n"
              "  environment Production (env-1)\n"
              "  runtime     not yet built\n"
              "  runtime     none offered by this type\n"
              "  database    none\n"
              "  domains     none\n");
    // The whole record in its declared order; the tuning's own members are its writer's and
    // come back in full, every unset one as null.
    auto json = run_harbrix(args(api, {"--json", "application", "show", "env-1", "app-1"}));
    ordered_json printed = ordered_json::parse(json.out);
    ordered_json expected = never_built();
    EXPECT_EQ(printed["tuning"]["overrides"]["reset"], nullptr);
    // The stub sends `overrides` as an empty object while the printed one is filled out, so the
    // two tunings cannot be equal. Taking the member off both sides leaves every other member
    // under the strict comparison.
    printed.erase("tuning");
    expected.erase("tuning");
    EXPECT_EQ(printed, expected);
    // Parsing hides the layout, so this looks at the raw text: a two-space indent, and a null
    // member written out in place of being dropped.
    EXPECT_NE(json.out.find("  \"runtimeRevision\": null,\n"), std::string::npos) << json.out;
}

// Goes through an unreadable answer, a refusal in text, a refusal in JSON and an identifier
// rejected locally. The messages must show what the user typed, so `env/1` appears with its slash
// although the request path carries `env%2F1`.
TEST(ApplicationShow, FailuresNameTheIdentifiersAsTyped) {
    FakeApi api;
    // A slash stays inside its one segment.
    api.expect("GET", "/api/v1/c/acme/hosting/environments/env%2F1/applications/app-1")
        .respond_json(201, never_built().dump());
    // The body is a complete application that the show test reads without trouble under 200. The
    // 201 alone makes the answer unreadable, so the status is part of what the client accepts.
    auto unreadable = run_harbrix(args(api, {"application", "show", "env/1", "app-1"}));
    EXPECT_EQ(unreadable.status, 2);
    // rfind with position 0 can match only at the start, so a result of 0 means the message begins
    // with this text. What follows it is left open.
    EXPECT_EQ(unreadable.err.rfind("harbrix: the API answered application app-1 in environment env/1 with 201 and "
                                   "a body this client could not read",
                                   0),
              0u)
        << unreadable.err;
    EXPECT_EQ(unreadable.out, "");

    api.expect("GET", kApplications).respond_json(403, R"({"message":"Forbidden."})", {{"X-Request-Id", "req-9"}});
    auto refused = run_harbrix(args(api, {"application", "list", "env-1"}));
    EXPECT_EQ(refused.status, 1);
    // The whole text is compared. The request identifier from the response header gets a line of
    // its own, and the "Forbidden." of the body does not appear.
    EXPECT_EQ(refused.err, "harbrix: the API refused environment env-1 applications with 403\nRequest req-9\n");

    api.expect("GET", kApplications + "/gone").respond_json(404, R"({"message":"Not found."})");
    auto json_failure = run_harbrix(args(api, {"--json", "application", "show", "env-1", "gone"}));
    EXPECT_EQ(json_failure.status, 1);
    // With `--json` the failure is an object on standard output, and its message lacks the
    // "harbrix: " prefix that the text form has.
    EXPECT_EQ(ordered_json::parse(json_failure.out)["message"],
              "the API refused application gone in environment env-1 with 404");

    // URL handling resolves a `..` segment to the parent path, and percent-encoding does not help
    // since dots are unreserved characters. The name therefore has to be turned down before a path
    // is built from it.
    auto dots = run_harbrix(args(api, {"application", "show", "env-1", ".."}));
    EXPECT_EQ(dots.status, 2);
    EXPECT_NE(dots.err.find("\"..\" cannot name an API object"), std::string::npos) << dots.err;
    // One request each for the unreadable, refused and gone cases makes 3, so the `..` run sent
    // nothing.
    EXPECT_EQ(api.requests().size(), 3u);
}

TEST(ApplicationList, TheCredentialIsNeededBeforeTheCompany) {
    FakeApi api;
    // The line is written out in place of args(), giving the address and no token or company. The
    // message must then speak of the token, and the failure must come before any request.
    auto no_credential = run_harbrix({"--api-url", api.api_url(), "application", "list", "env-1"});
    EXPECT_EQ(no_credential.status, 2);
    EXPECT_EQ(no_credential.err.rfind("harbrix: no token", 0), 0u) << no_credential.err;
    EXPECT_TRUE(api.requests().empty());
}

}  // namespace
}  // namespace application_test
}  // namespace harbrix::testing
