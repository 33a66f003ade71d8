// The guided setup of `harbrix provider-connections add` on a real terminal (tmux) against the
// fake API: the wizard's answers tried kind after kind, an unreachable detection draft removed,
// a refused password reopening its field, the Gentle retry, and the start folder chosen from the
// check's folders or typed. Standard error goes to a file so that the progress lines can be read
// whole; the screens and the answer stay on the terminal.

#include <gtest/gtest.h>
#include <signal.h>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"
#include "support/test_files.hpp"
#include "support/tmux_pane.hpp"

namespace harbrix::testing {
namespace provider_connections_setup_test {
namespace {

using nlohmann::ordered_json;

const std::string kConnections = "/api/v1/c/acme/hosting/provider/connections";
const std::string kEnvironments = "/api/v1/c/acme/hosting/environments";
const std::string kSetupEnvironment = "5b0e5a55-8f6b-4a57-9d0e-2b1f3c4d5e6f";

std::string connection(const std::string& uuid, const std::string& kind, const std::string& status,
                       const std::string& start_path, const std::string& limits = R"("connections":2)") {
    return fmt::format(
        R"({{{},"createdAt":"t0","credentialType":"password","credentialVersion":1,"encrypted":true,)"
        R"("hasCredential":true,"host":"files.example","hostImports":1,"kind":"{}","name":"files.example",)"
        R"("port":{},"retention":"saved","startPath":"{}","status":"{}","updatedAt":"t1","username":"www",)"
        R"("uuid":"{}"}})",
        limits, kind, kind == "sftp" ? 22 : 21, start_path, status, uuid);
}

std::string check(const std::string& uuid, const std::string& connection_uuid, const std::string& members) {
    return fmt::format(
        R"({{"connectionUuid":"{}","createdAt":"t0","environmentUuid":"{}","finished":true,"stages":[],{}"uuid":"{}"}})",
        connection_uuid, kSetupEnvironment, members, uuid);
}

const std::string kListing =
    R"("listing":{"entries":[{"isDirectory":true,"path":"/public_html"},{"isDirectory":false,"path":"/x.txt"},)"
    R"({"isDirectory":true,"path":"/logs"}],"siteRoots":["/public_html"],"truncated":false},)";

// The store body's kind, as the fake matches successive creations by it.
Stub& expect_store(FakeApi& api, const std::string& kind) {
    return api.expect("POST", kConnections).match([kind](const RecordedRequest& request) {
        return ordered_json::parse(request.body, nullptr, false).value("kind", "") == kind;
    });
}

// Before the first request of a series, while nothing else is on the screen yet.
const std::string kChecking = "Checking the connection: saving it as a draft first.\n";

std::string announcement(const std::string& check_uuid) {
    return fmt::format(
        "Check {0} may take up to 240 seconds. If interrupted, read progress with `harbrix provider-connections "
        "check-show {0}` using the same --company and API settings.\n",
        check_uuid);
}

// The guided setup as a shell runs it, its standard error in err.txt.
std::string setup_command(const TempDir& config, const FakeApi& api, const std::string& extra) {
    return fmt::format("HARBRIX_CONFIG_HOME='{}' '{}' --api-url '{}' --token t --company acme "
                       "provider-connections add --confirm {} 2> err.txt",
                       config.str(), harbrix_binary(), api.api_url(), extra);
}

// Step 1 with "Generate a key" chosen, Step 2 accepted, up to the public-key screen.
void answer_wizard_for_generated_key(TmuxPane& pane) {
    ASSERT_TRUE(pane.wait_for_screen("Step 1: paste the old host's address and login")) << pane.screen();
    pane.type("sftp://files.example");
    pane.keys({"Tab"});
    pane.type("www");
    pane.keys({"Tab", "Down", "Enter"});
    ASSERT_TRUE(pane.wait_for_screen("Step 2: old host limits")) << pane.screen();
    pane.keys({"Enter"});
    ASSERT_TRUE(pane.wait_for_screen("Add this PUBLIC key to your old host")) << pane.screen();
}

class SetupPane {
  public:
    SetupPane(const FakeApi& api, const std::string& extra) : pane_(setup_command(config_, api, extra)) {}

    TmuxPane& pane() { return pane_; }

    // Step 1 filled in, the password typed, then Step 2 accepted as it opens.
    void answer_wizard(const std::string& address, bool allow_ftp) {
        ASSERT_TRUE(pane_.wait_for_screen("Step 1: paste the old host's address and login")) << pane_.screen();
        pane_.type(address);
        pane_.keys({"Tab"});
        pane_.type("www");
        pane_.keys({"Tab", "Tab"});
        pane_.type("pw");
        if (allow_ftp) pane_.keys({"Tab", "Tab", "Down"});
        pane_.keys({"Enter"});
        ASSERT_TRUE(pane_.wait_for_screen("Step 2: old host limits")) << pane_.screen();
        pane_.keys({"Enter"});
    }

    void answer_wizard_for_generated_key() { provider_connections_setup_test::answer_wizard_for_generated_key(pane_); }

    std::string finish() {
        EXPECT_TRUE(pane_.wait_for_end()) << pane_.screen();
        return pane_.file("err.txt");
    }

    // Esc on Step 1: the run ends as cancelled, nothing sent.
    void expect_esc_cancels_sending_nothing(FakeApi& api) {
        pane_.keys({"Escape"});
        std::string err = finish();
        EXPECT_EQ(pane_.status(), 2);
        EXPECT_EQ(err, "harbrix: Setup canceled. Nothing was sent.\n");
        api.verify();
        EXPECT_TRUE(api.requests().empty());
    }

  private:
    TempDir config_;
    TmuxPane pane_;
};

ordered_json body_of(const RecordedRequest& request) { return ordered_json::parse(request.body); }

TEST(ProviderConnectionsSetup, UnreachableSftpIsRemovedThenFtpsIsVerifiedAndADetectedFolderChosen) {
    FakeApi api;
    expect_store(api, "sftp").respond_json(201, connection("c-1", "sftp", "draft", "/"));
    api.expect("POST", kConnections + "/c-1/check")
        .json_body(R"({"environment":")" + kSetupEnvironment + R"("})")
        .respond_json(201, check("k-1", "c-1", R"("failureReason":"host-unreachable",)"));
    api.expect("POST", kConnections + "/c-1/revoke").body("").respond_json(200, connection("c-1", "sftp", "revoked", "/"));
    api.expect("DELETE", kConnections + "/c-1").respond(204);
    expect_store(api, "ftps").respond_json(201, connection("c-2", "ftps", "draft", "/"));
    api.expect("POST", kConnections + "/c-2/check").respond_json(201, check("k-2", "c-2", kListing));
    api.expect("GET", kConnections + "/c-2").respond_json(200, connection("c-2", "ftps", "verified", "/"));
    api.expect("PUT", kConnections + "/c-2").respond_json(200, connection("c-2", "ftps", "draft", "/public_html"));
    api.expect("POST", kConnections + "/c-2/check").respond_json(201, check("k-3", "c-2", ""));
    api.expect("GET", kConnections + "/c-2").respond_json(200, connection("c-2", "ftps", "verified", "/public_html"));

    SetupPane setup(api, "--environment " + kSetupEnvironment);
    setup.answer_wizard("files.example", /*allow_ftp=*/true);
    TmuxPane& pane = setup.pane();
    ASSERT_TRUE(pane.wait_for_screen("Choose the folder containing your website files.")) << pane.screen();
    std::string screen = pane.screen();
    EXPECT_NE(screen.find("Use current folder: /"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Detected: /public_html"), std::string::npos) << screen;
    EXPECT_NE(screen.find("  /logs"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("x.txt"), std::string::npos) << "files are not folders: " << screen;
    EXPECT_EQ(screen.find("  /public_html"), std::string::npos) << "a site root is listed once: " << screen;
    pane.keys({"Down", "Enter"});
    std::string err = setup.finish();
    EXPECT_EQ(pane.status(), 0) << err;
    pane.expect_terminal_restored("Choose the folder containing your website files.");
    screen = pane.screen();
    EXPECT_NE(screen.find("Set up and verify a saved provider connection.\nSaved connection files.example.\n"
                          "Verified folder: /public_html (ftps)\nNo files were copied.\n\n"
                          "Details: harbrix provider-connections show c-2\n"
                          "Use the same --company and API settings."),
              std::string::npos)
        << screen;
    EXPECT_EQ(err, kChecking + "Created draft c-1 for Sftp; checks will run from environment " + kSetupEnvironment + ".\n" +
                       announcement("k-1") + "Removed unreachable detection draft c-1.\n" +
                       "Created draft c-2 for Ftps; checks will run from environment " + kSetupEnvironment + ".\n" +
                       announcement("k-2") +
                       "Connection verified and saved. No copy has started; the check includes the readable "
                       "folders.\n" +
                       announcement("k-3") +
                       "The selected folder is verified and saved. No files have been copied.\n");

    api.verify();
    std::vector<RecordedRequest> requests = api.requests();
    ASSERT_EQ(requests.size(), 10u);
    ordered_json sftp = body_of(requests[0]);
    EXPECT_EQ(sftp["host"], "files.example");
    EXPECT_EQ(sftp["port"], 22);
    EXPECT_EQ(sftp["username"], "www");
    EXPECT_EQ(sftp["credentialType"], "password");
    EXPECT_EQ(sftp["credential"], "pw");
    EXPECT_EQ(sftp["retention"], "saved");
    EXPECT_EQ(sftp["connections"], 2);
    ordered_json ftps = body_of(requests[4]);
    EXPECT_EQ(ftps["port"], 21);
    EXPECT_EQ(ftps["credential"], "pw");
    // The new folder is saved with every setting restated and no credential.
    ordered_json folder = body_of(requests[7]);
    EXPECT_EQ(folder["startPath"], "/public_html");
    EXPECT_EQ(folder["kind"], "ftps");
    EXPECT_FALSE(folder.contains("credential")) << folder.dump();
}

// An address far longer than its row typed key by key, as a terminal without bracketed paste
// delivers a paste: the wizard takes all of it and shows its end beside the cursor, then its
// start once the cursor goes home.
TEST(ProviderConnectionsSetup, ALongAddressTypedKeyByKeyShowsWhereTheCursorIs) {
    FakeApi api;
    SetupPane setup(api, "--environment " + kSetupEnvironment);
    TmuxPane& pane = setup.pane();
    ASSERT_TRUE(pane.wait_for_screen("Step 1: paste the old host's address and login")) << pane.screen();
    std::string address = "sftp://www@files.example/";
    for (int i = 0; i < 500; ++i) address += "d" + std::to_string(i) + "/";
    pane.type(address);
    ASSERT_TRUE(pane.wait_for_screen("  > " + address.substr(address.size() - 75) + "\n")) << pane.screen();
    EXPECT_EQ(pane.cursor(), "79,4\n");
    pane.keys({"Home"});
    ASSERT_TRUE(pane.wait_for_screen("  > " + address.substr(0, 76) + "\n")) << pane.screen();
    EXPECT_EQ(pane.cursor(), "4,4\n");
    setup.expect_esc_cancels_sending_nothing(api);
}

TEST(ProviderConnectionsSetup, RefusedPasswordReopensItsFieldAndATypedFolderIsSaved) {
    FakeApi api;
    expect_store(api, "sftp")
        .match([](const RecordedRequest& request) { return body_of(request).value("credential", "") == "pw"; })
        .respond_json(422, R"({"message":"The given data was invalid.","errors":{"credential":["wrong"]}})",
                      {{"X-Request-Id", "req-7"}});
    expect_store(api, "sftp")
        .match([](const RecordedRequest& request) { return body_of(request).value("credential", "") == "pw2"; })
        .respond_json(201, connection("c-1", "sftp", "draft", "/"));
    api.expect("POST", kConnections + "/c-1/check").respond_json(201, check("k-1", "c-1", ""));
    api.expect("GET", kConnections + "/c-1").respond_json(200, connection("c-1", "sftp", "verified", "/"));
    api.expect("PUT", kConnections + "/c-1")
        .match([](const RecordedRequest& request) { return body_of(request).value("startPath", "") == "/www/shop"; })
        .respond_json(200, connection("c-1", "sftp", "draft", "/www/shop"));
    api.expect("POST", kConnections + "/c-1/check").respond_json(201, check("k-2", "c-1", ""));
    api.expect("GET", kConnections + "/c-1").respond_json(200, connection("c-1", "sftp", "verified", "/www/shop"));

    SetupPane setup(api, "--environment " + kSetupEnvironment);
    setup.answer_wizard("sftp://files.example", /*allow_ftp=*/false);
    TmuxPane& pane = setup.pane();
    ASSERT_TRUE(pane.wait_for_screen("Enter edit (values kept)")) << pane.screen();
    EXPECT_NE(pane.screen().find("the API refused creating the provider connection with 422 in credential"),
              std::string::npos)
        << pane.screen();
    pane.keys({"Enter"});
    // Back in Step 1 on the password, which is kept until cleared.
    ASSERT_TRUE(pane.wait_for_screen("Ctrl+U clears the hidden password")) << pane.screen();
    EXPECT_NE(pane.screen().find("(typed, hidden)"), std::string::npos) << pane.screen();
    pane.keys({"C-u"});
    pane.type("pw2");
    pane.keys({"Enter"});
    ASSERT_TRUE(pane.wait_for_screen("Step 2: old host limits")) << pane.screen();
    pane.keys({"Enter"});

    ASSERT_TRUE(pane.wait_for_screen("Choose the folder containing your website files.")) << pane.screen();
    EXPECT_NE(pane.screen().find("Enter a different folder path"), std::string::npos) << pane.screen();
    pane.keys({"Tab"});
    ASSERT_TRUE(pane.wait_for_screen("▸ Custom folder path")) << pane.screen();
    pane.type("   ");
    pane.keys({"Enter"});
    ASSERT_TRUE(pane.wait_for_screen("! Enter a folder path, or return to the list and keep the current folder."))
        << pane.screen();
    pane.type(" /www/shop ");
    pane.keys({"Enter"});
    std::string err = setup.finish();
    EXPECT_EQ(pane.status(), 0) << err;
    EXPECT_NE(pane.screen().find("Verified folder: /www/shop (sftp)"), std::string::npos) << pane.screen();
    // The refused creation, then the new answers' series.
    EXPECT_EQ(err, kChecking + kChecking + "Created draft c-1 for Sftp; checks will run from environment " +
                       kSetupEnvironment + ".\n" + announcement("k-1") +
                       "Connection verified and saved. No copy has started; the check includes the readable "
                       "folders.\n" +
                       announcement("k-2") +
                       "The selected folder is verified and saved. No files have been copied.\n");
    api.verify();
}

TEST(ProviderConnectionsSetup, ConnectionLimitedOffersGentleAndRetriesTheSameDraft) {
    FakeApi api;
    // The company's only environment is taken without asking.
    api.expect("GET", kEnvironments)
        .respond_json(200, R"({"items":[{"budget":{"cpuLimitMillicores":1000,"cpuRequestMillicores":500,)"
                           R"("memoryLimitMib":1024,"memoryRequestMib":512,"storageLimitMib":10240},)"
                           R"("cluster":{"baseDomain":"c1.example.test","name":"c1","uuid":"cl-1"},)"
                           R"("createdAt":"2026-01-02T03:04:05Z","desiredGeneration":3,"mode":"live","name":"Shop",)"
                           R"("slug":"shop","uuid":")" + kSetupEnvironment +
                           R"("}],"meta":{"currentPage":1,"lastPage":1,"perPage":100,"total":1}})");
    expect_store(api, "sftp").respond_json(201, connection("c-1", "sftp", "draft", "/"));
    api.expect("POST", kConnections + "/c-1/check")
        .respond_json(201, check("k-1", "c-1", R"("failureReason":"connection-limited",)"));
    api.expect("PUT", kConnections + "/c-1")
        .respond_json(200, connection("c-1", "sftp", "draft", "/", R"("connections":1,"requestsPerSecond":2)"));
    api.expect("POST", kConnections + "/c-1/check").respond_json(201, check("k-2", "c-1", ""));
    api.expect("GET", kConnections + "/c-1")
        .respond_json(200, connection("c-1", "sftp", "verified", "/", R"("connections":1,"requestsPerSecond":2)"));

    SetupPane setup(api, "");
    setup.answer_wizard("sftp://files.example", /*allow_ftp=*/false);
    TmuxPane& pane = setup.pane();
    ASSERT_TRUE(pane.wait_for_screen("Enter switch to Gentle and retry")) << pane.screen();
    EXPECT_NE(pane.screen().find("Switch to Gentle and retry: 1 connection at once and 2 requests a second"),
              std::string::npos)
        << pane.screen();
    pane.keys({"Enter"});
    ASSERT_TRUE(pane.wait_for_screen("Choose the folder containing your website files.")) << pane.screen();
    pane.keys({"Escape"});
    std::string err = setup.finish();
    EXPECT_EQ(pane.status(), 0) << err;
    EXPECT_NE(pane.screen().find("Verified folder: / (sftp)"), std::string::npos) << pane.screen();
    EXPECT_EQ(err, kChecking + "Created draft c-1 for Sftp; checks will run from environment " + kSetupEnvironment + ".\n" +
                       announcement("k-1") + kChecking + "Updated draft c-1 for Sftp; checks will run from environment " +
                       kSetupEnvironment + ".\n" + announcement("k-2") +
                       "Connection verified and saved. No copy has started; the check includes the readable "
                       "folders.\n");
    api.verify();
    std::vector<RecordedRequest> requests = api.requests();
    ASSERT_EQ(requests.size(), 6u);
    // Gentle's limits over the draft, the password sent again with the update.
    ordered_json gentle = body_of(requests[3]);
    EXPECT_EQ(gentle["connections"], 1);
    EXPECT_EQ(gentle["requestsPerSecond"], 2);
    EXPECT_EQ(gentle["speedLimit"], nullptr);
    EXPECT_EQ(gentle["kind"], "sftp");
    EXPECT_EQ(gentle["name"], "files.example");
    EXPECT_EQ(gentle["credential"], "pw");
}

std::string environment_list(const std::vector<std::pair<std::string, std::string>>& environments) {
    std::string items;
    for (const auto& [uuid, name] : environments) {
        items += fmt::format(
            R"({}{{"budget":{{"cpuLimitMillicores":1000,"cpuRequestMillicores":500,"memoryLimitMib":1024,)"
            R"("memoryRequestMib":512,"storageLimitMib":10240}},"cluster":{{"baseDomain":"c1.example.test",)"
            R"("name":"c1","uuid":"cl-1"}},"createdAt":"2026-01-02T03:04:05Z","desiredGeneration":3,"mode":"live",)"
            R"("name":"{}","slug":"{}","uuid":"{}"}})",
            items.empty() ? "" : ",", name, name, uuid);
    }
    return fmt::format(R"({{"items":[{}],"meta":{{"currentPage":1,"lastPage":1,"perPage":100,"total":{}}}}})", items,
                       environments.size());
}

TEST(ProviderConnectionsSetup, AFolderNotFoundLeadsBackToTheListWhereStoppingFails) {
    // The first run chooses the same folder again after the failure: only a new check is sent.
    // The second stops instead.
    for (bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "stop" : "same folder again");
        FakeApi api;
        expect_store(api, "sftp").respond_json(201, connection("c-1", "sftp", "draft", "/"));
        api.expect("POST", kConnections + "/c-1/check").respond_json(201, check("k-1", "c-1", kListing));
        api.expect("GET", kConnections + "/c-1").respond_json(200, connection("c-1", "sftp", "verified", "/"));
        api.expect("PUT", kConnections + "/c-1").respond_json(200, connection("c-1", "sftp", "draft", "/logs"));
        api.expect("POST", kConnections + "/c-1/check")
            .respond_json(201, check("k-2", "c-1", R"("failureReason":"path-not-found",)"));
        api.expect("GET", kConnections + "/c-1").respond_json(200, connection("c-1", "sftp", "failed", "/logs"));
        if (!stop) {
            api.expect("POST", kConnections + "/c-1/check").respond_json(201, check("k-3", "c-1", ""));
            api.expect("GET", kConnections + "/c-1").respond_json(200, connection("c-1", "sftp", "verified", "/logs"));
        }

        SetupPane setup(api, "--environment " + kSetupEnvironment);
        setup.answer_wizard("sftp://files.example", /*allow_ftp=*/false);
        TmuxPane& pane = setup.pane();
        ASSERT_TRUE(pane.wait_for_screen("Choose the folder containing your website files.")) << pane.screen();
        pane.keys({"Down", "Down", "Enter"});
        ASSERT_TRUE(pane.wait_for_screen("Enter edit (values kept)")) << pane.screen();
        pane.keys({"Enter"});
        ASSERT_TRUE(pane.wait_for_screen("Use current folder: /logs")) << pane.screen();
        pane.keys(stop ? std::vector<std::string>{"Escape"} : std::vector<std::string>{"Enter"});
        std::string err = setup.finish();
        if (stop) {
            EXPECT_EQ(pane.status(), 1);
            EXPECT_NE(err.find("harbrix: Folder selection stopped after a failed check. Connection c-1. Read progress "
                               "with `harbrix provider-connections check-show k-2`."),
                      std::string::npos)
                << err;
        } else {
            EXPECT_EQ(pane.status(), 0) << err;
            EXPECT_NE(pane.screen().find("Verified folder: /logs (sftp)"), std::string::npos) << pane.screen();
        }
        api.verify();
    }
}

TEST(ProviderConnectionsSetup, GeneratedKeyShowsThePublicKeyAndEscPausesBeforeTheCheck) {
    FakeApi api;
    expect_store(api, "sftp")
        .match([](const RecordedRequest& request) {
            ordered_json body = body_of(request);
            return body.value("credentialType", "") == "generated-key" && !body.contains("credential");
        })
        .respond_json(201, connection("c-1", "sftp", "draft", "/",
                                      R"("connections":2,"draftExpiresAt":"2026-05-01T10:00:00Z",)"
                                      R"("publicKey":"ssh-ed25519 AAAAC3Nza harbrix")"));

    SetupPane setup(api, "--environment " + kSetupEnvironment);
    TmuxPane& pane = setup.pane();
    setup.answer_wizard_for_generated_key();
    EXPECT_NE(pane.screen().find("ssh-ed25519 AAAAC3Nza harbrix"), std::string::npos) << pane.screen();
    pane.keys({"Escape"});
    std::string err = setup.finish();
    EXPECT_EQ(pane.status(), 1);
    const std::string recovery =
        "Connection c-1. After the check finishes, retry with `provider-connections check c-1 --environment <uuid> "
        "--confirm`, or revoke then remove it with `provider-connections revoke c-1 --confirm` and "
        "`provider-connections remove c-1 --confirm`. Use the same --company and API settings.";
    EXPECT_EQ(err, kChecking + "Created draft c-1 for Sftp; checks will run from environment " + kSetupEnvironment + ".\n" + recovery +
                       "\nThis unchecked draft expires at 2026-05-01T10:00:00Z.\n"
                       "harbrix: Setup paused before checking. The unchecked draft may expire. " +
                       recovery + "\n");
    api.verify();
}

TEST(ProviderConnectionsSetup, EnvironmentIsChosenAmongSeveralAndNoneIsRefused) {
    const std::string second = "0d1e2f30-4152-4637-8899-aabbccddeeff";
    {
        FakeApi api;
        api.expect("GET", kEnvironments).respond_json(200, environment_list({{kSetupEnvironment, "shop"}, {second, "blog"}}));
        expect_store(api, "sftp").respond_json(201, connection("c-1", "sftp", "draft", "/"));
        api.expect("POST", kConnections + "/c-1/check")
            .json_body(R"({"environment":")" + second + R"("})")
            .respond_json(201, check("k-1", "c-1", R"("failureReason":"host-key-changed",)"));
        SetupPane setup(api, "");
        TmuxPane& pane = setup.pane();
        ASSERT_TRUE(pane.wait_for_screen("Choose an environment")) << pane.screen();
        EXPECT_NE(pane.screen().find("▸ shop (shop)"), std::string::npos) << pane.screen();
        pane.keys({"Down", "Enter"});
        setup.answer_wizard("sftp://files.example", /*allow_ftp=*/false);
        std::string err = setup.finish();
        // A changed host key cannot be repaired from the wizard: the hint and the recovery text.
        EXPECT_EQ(pane.status(), 1);
        EXPECT_NE(err.find("Created draft c-1 for Sftp; checks will run from environment " + second + ".\n"),
                  std::string::npos)
            << err;
        EXPECT_NE(err.find(" Connection c-1. Read progress with `harbrix provider-connections check-show k-1`."),
                  std::string::npos)
            << err;
        api.verify();
    }
    {
        FakeApi api;
        api.expect("GET", kEnvironments).respond_json(200, environment_list({}));
        SetupPane setup(api, "");
        std::string err = setup.finish();
        EXPECT_EQ(setup.pane().status(), 2);
        EXPECT_EQ(err, "harbrix: Create an environment before checking an old-host connection. List environments "
                       "with `harbrix environments`.\n");
        api.verify();
    }
}

// The lines of the pane as a copy would give them: rows the terminal wrapped joined into one,
// each without the blanks at its end.
std::vector<std::string> copied_lines(TmuxPane& pane) {
    std::vector<std::string> lines;
    std::istringstream copied(pane.tmux({"capture-pane", "-p", "-J"}).out);
    for (std::string line; std::getline(copied, line);) {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// A real key with its comment is wider than the terminal at any of its sizes; it is still one
// line to copy, and the whole text can be scrolled to.
TEST(ProviderConnectionsSetup, TheGeneratedPublicKeyCopiesAsOneLineAtAnyWidth) {
    const std::string key =
        "ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIGq8b1Yk7Vd0mZt3rJx2uQ9wLc4nPf6sHe5aTo8iKy2B shop@files-example";
    FakeApi api;
    expect_store(api, "sftp").respond_json(
        201, connection("c-1", "sftp", "draft", "/",
                        R"("connections":2,"draftExpiresAt":"2026-05-01T10:00:00Z","publicKey":")" + key + R"(")"));
    SetupPane setup(api, "--environment " + kSetupEnvironment);
    TmuxPane& pane = setup.pane();
    setup.answer_wizard_for_generated_key();
    for (auto [columns, rows] : std::vector<std::pair<int, int>>{{80, 24}, {60, 12}, {40, 10}}) {
        SCOPED_TRACE(columns);
        pane.tmux({"resize-window", "-x", std::to_string(columns), "-y", std::to_string(rows)});
        ASSERT_TRUE(wait_until([&] {
            const std::vector<std::string> lines = copied_lines(pane);
            return std::find(lines.begin(), lines.end(), key) != lines.end();
        })) << pane.tmux({"capture-pane", "-p", "-J"}).out;
        for (int i = 0; i < 30; ++i) pane.keys({"Down"});
        ASSERT_TRUE(pane.wait_for_screen("Esc or Ctrl-C leaves the")) << pane.screen();
        EXPECT_NE(pane.screen().find("Press Enter after the key is authorized"), std::string::npos) << pane.screen();
        for (int i = 0; i < 30; ++i) pane.keys({"Up"});
        ASSERT_TRUE(pane.wait_for_screen("Add this PUBLIC key")) << pane.screen();
    }
    pane.keys({"Escape"});
    setup.finish();
    EXPECT_EQ(pane.status(), 1);
    api.verify();
}

// Down, Enter and an address typed in one go at the environment chooser: the address is the
// wizard's, as if typed after it opened.
TEST(ProviderConnectionsSetup, AnAddressTypedAheadOfTheWizardIsKept) {
    const std::string second = "0d1e2f30-4152-4637-8899-aabbccddeeff";
    FakeApi api;
    api.expect("GET", kEnvironments).respond_json(200, environment_list({{kSetupEnvironment, "shop"}, {second, "blog"}}));
    SetupPane setup(api, "");
    TmuxPane& pane = setup.pane();
    ASSERT_TRUE(pane.wait_for_screen("Choose an environment")) << pane.screen();
    pane.write_at_once("\x1b[B\rsftp://files.example");
    ASSERT_TRUE(pane.wait_for_screen("Step 1: paste the old host's address and login")) << pane.screen();
    ASSERT_TRUE(pane.wait_for_screen("> sftp://files.example")) << pane.screen();
    pane.keys({"Escape"});
    setup.finish();
    api.verify();
}

// While the first request runs the terminal says so, and Ctrl-C from then on says what may be left.
TEST(ProviderConnectionsSetup, CtrlCWhileTheConnectionIsSavedSaysItMayHaveBeenCreated) {
    FakeApi api;
    expect_store(api, "sftp").delay(std::chrono::seconds(20)).respond_json(201, connection("c-1", "sftp", "draft", "/"));
    SetupPane setup(api, "--environment " + kSetupEnvironment);
    TmuxPane& pane = setup.pane();
    setup.answer_wizard("sftp://files.example", false);
    ASSERT_TRUE(wait_until([&] { return pane.file("err.txt") == kChecking && !api.requests().empty(); }))
        << pane.file("err.txt");
    // The Ctrl-C of the terminal, to harbrix alone: the pane's shell would end on its own too.
    const std::string shell = pane.tmux({"display-message", "-p", "#{pane_pid}"}).out;
    const int harbrix = std::stoi(read_file("/proc/" + shell.substr(0, shell.size() - 1) + "/task/" +
                                            shell.substr(0, shell.size() - 1) + "/children"));
    ASSERT_EQ(::kill(harbrix, SIGINT), 0);
    std::string err = setup.finish();
    EXPECT_EQ(pane.status(), 128 + SIGINT);
    EXPECT_EQ(err, kChecking +
                       "Stopped. The connection may have been created: `harbrix provider-connections list` shows it, "
                       "with the same --company and API settings.\n");
    pane.expect_terminal_restored("Step 2: old host limits");
}

// Esc or Ctrl-C on the repair screen ends with the refusal and its hint on standard error too.
TEST(ProviderConnectionsSetup, StoppingAtTheRepairEndsWithItsHint) {
    for (const std::string key : {"Escape", "C-c"}) {
        SCOPED_TRACE(key);
        FakeApi api;
        expect_store(api, "sftp").respond_json(
            422, R"({"message":"The given data was invalid.","errors":{"credential":["wrong"]}})",
            {{"X-Request-Id", "req-7"}});
        SetupPane setup(api, "--environment " + kSetupEnvironment);
        setup.answer_wizard("sftp://files.example", /*allow_ftp=*/false);
        TmuxPane& pane = setup.pane();
        ASSERT_TRUE(pane.wait_for_screen("Enter edit (values kept)")) << pane.screen();
        pane.keys({key});
        std::string err = setup.finish();
        EXPECT_EQ(pane.status(), 1) << err;
        EXPECT_EQ(err, kChecking +
                           "harbrix: the API refused creating the provider connection with 422 in credential\n"
                           "Request req-7 Check the password in your old host's account settings, then edit it "
                           "here.\n");
        pane.expect_terminal_restored("Enter edit");
        api.verify();
    }
}

// Bytes that are not UTF-8 in the password field (a terminal set to another encoding) are never
// dropped unseen: the field is emptied and says why, and nothing is sent.
TEST(ProviderConnectionsSetup, APasswordWithBytesThatAreNotUtf8IsRefused) {
    FakeApi api;
    SetupPane setup(api, "--environment " + kSetupEnvironment);
    TmuxPane& pane = setup.pane();
    ASSERT_TRUE(pane.wait_for_screen("Step 1: paste the old host's address and login")) << pane.screen();
    pane.type("sftp://files.example");
    pane.keys({"Tab"});
    pane.type("www");
    pane.keys({"Tab", "Tab"});
    pane.write_at_once("p\xe4ss");
    ASSERT_TRUE(pane.wait_for_screen("  ! The password typed holds bytes that are not UTF-8 text;")) << pane.screen();
    EXPECT_NE(pane.screen().find("  > (empty)"), std::string::npos) << pane.screen();
    // The reason is wrapped over the lines it needs, not cut at the terminal's width.
    EXPECT_NE(pane.screen().find("text; set the terminal to\n    UTF-8 and type it again.\n"), std::string::npos) << pane.screen();
    pane.keys({"Enter"});
    ASSERT_TRUE(pane.wait_for_screen("Step 1: paste the old host's address and login")) << pane.screen();
    setup.expect_esc_cancels_sending_nothing(api);
}

// Keys read as they were typed: an arrow whose "[D" comes 100 or 300 ms after its Esc (a slow
// link) is still the arrow, and Esc and Enter in one write are Alt-Enter, which tries Step 1 as
// Enter does. Neither cancels the wizard nor loses what was typed.
TEST(ProviderConnectionsSetup, AnArrowSplitInTransitAndAltEnterKeepStepOne) {
    for (const int gap : {100, 300}) {
        SCOPED_TRACE(gap);
        FakeApi api;
        SetupPane setup(api, "--environment " + kSetupEnvironment);
        TmuxPane& pane = setup.pane();
        ASSERT_TRUE(pane.wait_for_screen("Step 1: paste the old host's address and login")) << pane.screen();
        pane.type("sftp://files.exampe");
        ASSERT_TRUE(pane.wait_for_screen("  > sftp://files.exampe")) << pane.screen();
        pane.write_apart("\x1b", std::chrono::milliseconds(gap), "[D");
        pane.type("l");
        ASSERT_TRUE(pane.wait_for_screen_while_running("  > sftp://files.example")) << pane.screen();
        pane.write_at_once("\x1b\r");
        ASSERT_TRUE(pane.wait_for_screen_while_running("  ! Type the username for this login")) << pane.screen();
        EXPECT_NE(pane.screen().find("  > sftp://files.example"), std::string::npos) << pane.screen();
        setup.expect_esc_cancels_sending_nothing(api);
    }
}

// Step 1 filled in with a password, up to Step 2.
void fill_in_step_one(TmuxPane& pane) {
    ASSERT_TRUE(pane.wait_for_screen("Step 1: paste the old host's address and login")) << pane.screen();
    pane.type("sftp://files.example");
    pane.keys({"Tab"});
    pane.type("www");
    pane.keys({"Tab", "Tab"});
    pane.type("pw");
    pane.keys({"Enter"});
    ASSERT_TRUE(pane.wait_for_screen("Step 2: old host limits")) << pane.screen();
}

// In an interactive shell: Ctrl-Z stops the wizard as it stops `less` and `fg` brings it back
// whole with its answers; Esc and Ctrl-C in one write cancel it. While the connection is saved
// the terminal is the shell's again, and a Ctrl-C typed then ends the run at once.
TEST(ProviderConnectionsSetup, CtrlZStopsTheWizardAndCtrlCTypedWhileSavingEndsIt) {
    FakeApi api;
    // Never answered: only the Ctrl-C ends the run.
    expect_store(api, "sftp").held().respond_json(201, connection("c-1", "sftp", "draft", "/"));
    TempDir config;
    TmuxPane pane("PS1='shell> ' bash --norc --noprofile -i");
    const std::string run = setup_command(config, api, "--environment " + kSetupEnvironment);
    pane.start_job(run);
    ASSERT_TRUE(pane.wait_for_screen("Step 1: paste the old host's address and login")) << pane.screen();
    pane.type("sftp://files.example");
    ASSERT_TRUE(pane.wait_for_screen("  > sftp://files.example")) << pane.screen();
    ASSERT_TRUE(pane.stop_with_ctrl_z_and_fg());
    ASSERT_TRUE(pane.wait_for_screen("Esc/Ctrl-C cancel")) << pane.screen();
    EXPECT_NE(pane.screen().find("  > sftp://files.example"), std::string::npos) << pane.screen();
    EXPECT_NE(pane.screen().find("Step 1: paste the old host's address and login"), std::string::npos)
        << pane.screen();
    pane.write_at_once("\x1b\x03");
    ASSERT_TRUE(pane.wait_for_screen("status=2")) << pane.screen();
    EXPECT_EQ(pane.file("err.txt"), "harbrix: Setup canceled. Nothing was sent.\n");

    pane.keys({"C-l"});
    pane.start_job(run);
    ASSERT_NO_FATAL_FAILURE(fill_in_step_one(pane));
    pane.keys({"Enter"});
    ASSERT_TRUE(wait_until([&] { return !api.requests().empty(); })) << pane.screen();
    pane.keys({"C-c"});
    ASSERT_TRUE(wait_until([&] { return pane.file("err.txt") != kChecking; })) << pane.screen();
    EXPECT_EQ(pane.file("err.txt"), kChecking +
                                        "Stopped. The connection may have been created: `harbrix provider-connections "
                                        "list` shows it, with the same --company and API settings.\n");
    // A job ended by Ctrl-C ends the shell's line with it; its status is the shell's next answer.
    pane.type("echo status=$?");
    pane.keys({"Enter"});
    ASSERT_TRUE(pane.wait_for_screen("status=130")) << pane.screen();
    EXPECT_EQ(pane.tmux({"display-message", "-p", "#{alternate_on}"}).out, "0\n");
    pane.exit_shell("Step 2: old host limits");
}

// The keys that the terminal turns into signals for the job, with the signal each sends.
struct SignalKey {
    std::string name;
    std::string byte;
    int signal;
};

const std::vector<SignalKey> kEndingKeys = {{"Ctrl-C", "\x03", SIGINT}, {"Ctrl-\\", "\x1c", SIGQUIT}};

// Step 2's Enter and a Ctrl-C or Ctrl-\ in one read, as a slow link delivers them: the key acts
// as it does a moment later, when the terminal turns it into a signal to the job as it arrives.
// The job ends by it before the draft is saved; with Ctrl-Z it stops there, and saves the draft
// after `fg`.
TEST(ProviderConnectionsSetup, CtrlCOrCtrlZThatComesWithStepTwosEnterActsBeforeTheDraftIsSaved) {
    for (const SignalKey& key : kEndingKeys) {
        SCOPED_TRACE(key.name);
        FakeApi api;
        TempDir config;
        TmuxPane pane("PS1='shell> ' bash --norc --noprofile -i");
        pane.start_job(setup_command(config, api, "--environment " + kSetupEnvironment));
        ASSERT_NO_FATAL_FAILURE(fill_in_step_one(pane));
        pane.write_at_once("\r" + key.byte);
        ASSERT_TRUE(pane.job_status_is(128 + key.signal));
        EXPECT_EQ(pane.file("err.txt"), "");
        EXPECT_TRUE(api.requests().empty());
        pane.exit_shell("Step 2: old host limits");
    }
    FakeApi api;
    // Never answered: the run is ended by a Ctrl-C once the draft is on its way.
    expect_store(api, "sftp").held().respond_json(201, connection("c-1", "sftp", "draft", "/"));
    TempDir config;
    TmuxPane pane("PS1='shell> ' bash --norc --noprofile -i");
    pane.start_job(setup_command(config, api, "--environment " + kSetupEnvironment));
    ASSERT_NO_FATAL_FAILURE(fill_in_step_one(pane));
    pane.write_at_once("\r\x1a");
    ASSERT_TRUE(pane.wait_for_screen("Stopped")) << pane.screen();
    EXPECT_TRUE(api.requests().empty());
    pane.type("fg");
    pane.keys({"Enter"});
    ASSERT_TRUE(wait_until([&] { return api.requests().size() == 1; })) << pane.screen();
    pane.keys({"C-c"});
    ASSERT_TRUE(wait_until([&] { return pane.file("err.txt") != kChecking; })) << pane.screen();
    pane.exit_shell("Step 2: old host limits");
}

// A later screen whose Enter sends the next request: the public key (the check), the Gentle
// retry (the draft's update) and a new start folder (its update), with how many requests come
// before the screen.
struct ScreenBeforeARequest {
    std::string name;
    std::function<void(FakeApi&)> expect;
    // The request that the screen's Enter sends, held.
    std::function<void(FakeApi&)> following;
    std::function<void(TmuxPane&)> reach;
    std::string shown;
    // Typed in the same write, before Enter.
    std::string typed;
    std::size_t sent_before = 0;
};

std::vector<ScreenBeforeARequest> screens_before_a_request() {
    const auto step_one_then_step_two = [](TmuxPane& pane) {
        fill_in_step_one(pane);
        pane.keys({"Enter"});
    };
    return {
        {"public key",
         [](FakeApi& api) {
             expect_store(api, "sftp").respond_json(
                 201, connection("c-1", "sftp", "draft", "/",
                                 R"("connections":2,"publicKey":"ssh-ed25519 AAAAC3Nza harbrix")"));
         },
         [](FakeApi& api) {
             api.expect("POST", kConnections + "/c-1/check").held().respond_json(201, check("k-1", "c-1", ""));
         },
         [](TmuxPane& pane) { answer_wizard_for_generated_key(pane); }, "Add this PUBLIC key to your old host", "", 1},
        {"Gentle retry",
         [](FakeApi& api) {
             expect_store(api, "sftp").respond_json(201, connection("c-1", "sftp", "draft", "/"));
             api.expect("POST", kConnections + "/c-1/check")
                 .respond_json(201, check("k-1", "c-1", R"("failureReason":"connection-limited",)"));
         },
         [](FakeApi& api) {
             api.expect("PUT", kConnections + "/c-1").held().respond_json(200, connection("c-1", "sftp", "draft", "/"));
         },
         step_one_then_step_two, "Enter switch to Gentle and retry", "", 2},
        {"another start folder",
         [](FakeApi& api) {
             expect_store(api, "sftp").respond_json(201, connection("c-1", "sftp", "draft", "/"));
             api.expect("POST", kConnections + "/c-1/check").respond_json(201, check("k-1", "c-1", kListing));
             api.expect("GET", kConnections + "/c-1").respond_json(200, connection("c-1", "sftp", "verified", "/"));
         },
         [](FakeApi& api) {
             api.expect("PUT", kConnections + "/c-1")
                 .held()
                 .respond_json(200, connection("c-1", "sftp", "draft", "/public_html"));
         },
         step_one_then_step_two, "Choose the folder containing your website files.", "\x1b[B", 3},
    };
}

// As on Step 2: Enter with a Ctrl-C or Ctrl-\ in one read ends the job before the screen's
// request, and with a Ctrl-Z stops it there; after `fg` the request is sent.
TEST(ProviderConnectionsSetup, CtrlCOrCtrlZThatComesWithALaterScreensEnterActsBeforeItsRequest) {
    std::vector<SignalKey> keys = kEndingKeys;
    keys.push_back({"Ctrl-Z", "\x1a", SIGTSTP});
    for (const ScreenBeforeARequest& screen : screens_before_a_request()) {
        for (const SignalKey& key : keys) {
            SCOPED_TRACE(screen.name + ", " + key.name);
            const bool stops = key.signal == SIGTSTP;
            FakeApi api;
            screen.expect(api);
            // Expected only where it is to come: any other request fails the test.
            if (stops) screen.following(api);
            TempDir config;
            TmuxPane pane("PS1='shell> ' bash --norc --noprofile -i");
            pane.start_job(setup_command(config, api, "--environment " + kSetupEnvironment));
            ASSERT_NO_FATAL_FAILURE(screen.reach(pane));
            ASSERT_TRUE(pane.wait_for_screen(screen.shown)) << pane.screen();
            pane.write_at_once(screen.typed + "\r" + key.byte);
            if (!stops) {
                ASSERT_TRUE(pane.job_status_is(128 + key.signal));
                EXPECT_EQ(api.requests().size(), screen.sent_before);
                pane.exit_shell(screen.shown);
                continue;
            }
            ASSERT_TRUE(pane.wait_for_screen("Stopped")) << pane.screen();
            EXPECT_EQ(api.requests().size(), screen.sent_before);
            pane.type("fg");
            pane.keys({"Enter"});
            ASSERT_TRUE(wait_until([&] { return api.requests().size() == screen.sent_before + 1; })) << pane.screen();
            // The request is held: the terminal's own Ctrl-C ends the run.
            pane.keys({"C-c"});
            pane.type("echo status=$?");
            pane.keys({"Enter"});
            ASSERT_TRUE(pane.wait_for_screen("status=130")) << pane.screen();
            pane.exit_shell(screen.shown);
        }
    }
}

// The same under a wrapper that does not exec harbrix and dies with it, from zsh and `sh -i`:
// their shell takes the terminal the moment the wrapper dies, and finds it given back, the
// cursor that the folder screen hides shown again.
TEST(ProviderConnectionsSetup, CtrlCOrQuitWithALaterScreensEnterGivesTheTerminalBackBeforeAWrapperDies) {
    for (const ScreenBeforeARequest& screen : screens_before_a_request()) {
        for (const InteractiveShell& shell : interactive_shells_on_one_cpu()) {
            if (shell.name == "bash") continue;
            for (const Wrapper& wrapper : wrappers_that_do_not_exec()) {
                if (!wrapper.dies_of_quit) continue;
                for (const SignalKey& key : kEndingKeys) {
                    SCOPED_TRACE(screen.name + ", " + wrapper.name + " from " + shell.name + ", " + key.name);
                    FakeApi api;
                    screen.expect(api);
                    TempDir config;
                    TmuxPane pane(shell.command);
                    pane.start_job_after_its_settings(
                        wrapper.around(setup_command(config, api, "--environment " + kSetupEnvironment)));
                    ASSERT_NO_FATAL_FAILURE(screen.reach(pane));
                    ASSERT_TRUE(pane.wait_for_screen(screen.shown)) << pane.screen();
                    pane.write_at_once(screen.typed + "\r" + key.byte);
                    // A terminal left raw would not take the shell's exit: the failure is said already.
                    if (!pane.job_ended_with_the_terminal_given_back(128 + key.signal)) continue;
                    EXPECT_EQ(api.requests().size(), screen.sent_before);
                    pane.exit_shell(screen.shown);
                }
            }
        }
    }
}

TEST(ProviderConnectionsSetup, LeavingTheWizardSendsNothing) {
    FakeApi api;
    SetupPane setup(api, "--environment " + kSetupEnvironment);
    TmuxPane& pane = setup.pane();
    ASSERT_TRUE(pane.wait_for_screen("Step 1: paste the old host's address and login")) << pane.screen();
    pane.keys({"Escape"});
    std::string err = setup.finish();
    EXPECT_EQ(pane.status(), 2);
    EXPECT_EQ(err, "harbrix: Setup canceled. Nothing was sent.\n");
    pane.expect_terminal_restored("Step 1: paste");
    api.verify();
    EXPECT_TRUE(api.requests().empty());
}

}  // namespace
}  // namespace provider_connections_setup_test
}  // namespace harbrix::testing
