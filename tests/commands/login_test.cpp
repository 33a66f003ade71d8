// Browser sign-in, watched from outside: the fake API is the authorization server, the token
// endpoint and the API; a small script stands in for the browser and reaches the loopback
// callback with curl, or pastes the callback URL through a FIFO as a person would.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>

#include "support/callback_port_turn.hpp"
#include "support/fake_api.hpp"
#include "support/full_file_system.hpp"
#include "support/lost_answer.hpp"
#include "support/run_harbrix.hpp"
#include "support/save_targets.hpp"
#include "support/signed_in_profile.hpp"
#include "support/test_files.hpp"
#include "support/tmux_pane.hpp"

namespace harbrix::testing {
namespace login_test {
namespace {

constexpr std::string_view kCallback = "http://127.0.0.1:8477/callback";

void write_script(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
    ::chmod(path.c_str(), 0755);
}

// The value of a query member as sent (our values need no decoding).
std::string query_member(std::string_view query, std::string_view name) {
    std::string pattern = std::string(name) + "=";
    for (std::size_t at = 0; at <= query.size();) {
        auto end = query.find('&', at);
        std::string_view pair = query.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        if (pair.starts_with(pattern)) return std::string(pair.substr(pattern.size()));
        if (end == std::string_view::npos) break;
        at = end + 1;
    }
    return {};
}

// The authorization page of the fake server: it agrees at once and sends the browser back to
// the loopback callback with the state it was given and `answer` ("code=..." or "error=...").
// The redirect depends on the request, so the stub's answer is made from it.
void expect_authorization(FakeApi& api, const std::string& answer, std::optional<std::string> state = {}) {
    api.expect("GET", "/oauth/authorize").respond_from([answer, state](const RecordedRequest& request) {
        CannedAnswer redirect;
        redirect.status = 302;
        redirect.headers = {{"Location", std::string(kCallback) + "?" + answer + "&state=" +
                                             state.value_or(query_member(request.query, "state"))}};
        return redirect;
    });
}

void expect_token(FakeApi& api, int status, const std::string& body) {
    api.expect("POST", "/oauth/token").respond_json(status, body);
}

const std::string kTokens = R"({"access_token":"access-1","refresh_token":"refresh-1","expires_in":3600})";

class Login : public ::testing::Test {
protected:
    Login() {
        // The browser: follows the redirects to the callback and keeps what it was shown.
        write_script(browser_, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + files_.str() +
                                   "/opened'\nexec curl -sS -L -o '" + files_.str() + "/page' \"$1\"\n");
    }

    RunResult login(std::vector<std::string> args, std::vector<std::pair<std::string, std::string>> env = {}) {
        args.insert(args.begin(), {"--api-url", api_.api_url(), "login"});
        env.emplace_back("BROWSER", browser_);
        return run_harbrix(args, RunOptions{.env = std::move(env), .config_home = config_.str()});
    }

    // Signs in through the browser script: its callback brings the code, which becomes tokens.
    void sign_in_through_the_browser() {
        expect_authorization(api_, "code=the-code");
        expect_token(api_, 200, kTokens);
        api_.expect("GET", "/api/v1/me").respond_json(200, "{}");
        auto run = login({"--client-id", "client-1"});
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.status, 0);
    }

    [[nodiscard]] std::string credential_path() const { return config_.str() + "/default.json"; }
    [[nodiscard]] std::string page() const { return read_file(files_.str() + "/page"); }

    // The two prints that come before the callback.
    std::string expected_prompt() {
        std::string authorize;
        for (const auto& request : api_.requests()) {
            if (request.path == "/oauth/authorize") authorize = request.target;
        }
        return "Open this URL to sign in:\n\n  " + api_.base_url() + authorize +
               "\n\nAfter signing in, paste the complete 127.0.0.1 callback URL here.\nYou may also request that "
               "URL with curl on this server.\n\nCallback URL > ";
    }

    // Taken first and given up last: the port is the machine's, the test waits its turn.
    CallbackPortTurn turn_;
    FakeApi api_;
    TempDir config_;
    TempDir files_;
    std::string browser_ = files_.str() + "/browser";
};

TEST_F(Login, SignsInThroughTheBrowserAndLaterCommandsUseTheCredential) {
    expect_authorization(api_, "code=the-code");
    expect_token(api_, 200, kTokens);
    api_.expect("GET", "/api/v1/me").header("authorization", "Bearer access-1").respond_json(200, R"({"uuid":"u"})");
    auto before = now_seconds();
    auto run = login({"--client-id", "client-1", "--company", "  acme "});
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, expected_prompt() +
                           "Signed in. Credential stored for profile default; company commands use acme unless "
                           "--company names another.\n");
    EXPECT_EQ(page(), "Callback received. Return to the terminal to finish signing in.\n");

    // The browser was given the URL as its one argument.
    auto requests = api_.requests();
    ASSERT_EQ(requests.size(), 3u);
    const auto& authorize = requests[0];
    EXPECT_EQ(read_file(files_.str() + "/opened"), "1\n" + api_.base_url() + authorize.target + "\n");
    EXPECT_TRUE(std::regex_match(authorize.query,
                                 std::regex("client_id=client-1&redirect_uri=http%3A%2F%2F127\\.0\\.0\\.1%3A8477%2F"
                                            "callback&response_type=code&state=[A-Za-z0-9_-]{22}&code_challenge="
                                            "[A-Za-z0-9_-]{43}&code_challenge_method=S256")))
        << authorize.query;

    // The exchange proves the verifier behind the challenge, with nothing else attached.
    const auto& exchange = requests[1];
    std::smatch form;
    ASSERT_TRUE(std::regex_match(exchange.body, form,
                                 std::regex("grant_type=authorization_code&client_id=client-1&redirect_uri=http%3A%"
                                            "2F%2F127\\.0\\.0\\.1%3A8477%2Fcallback&code=the-code&code_verifier=("
                                            "[A-Za-z0-9_-]{43})")))
        << exchange.body;
    EXPECT_EQ(exchange.header("content-type"), "application/x-www-form-urlencoded");
    EXPECT_FALSE(exchange.header("authorization"));
    EXPECT_FALSE(exchange.header("accept"));
    auto digest = run_program("/bin/sh",
                              {"-c", "printf %s \"$0\" | openssl dgst -sha256 -binary | basenc --base64url | tr -d '=\\n'",
                               form[1].str()});
    EXPECT_EQ(digest.out, query_member(authorize.query, "code_challenge"));

    // The stored credential: its members in order, private to the user.
    struct stat info {};
    ASSERT_EQ(::stat(credential_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::smatch stored;
    std::string document = read_file(credential_path());
    ASSERT_TRUE(std::regex_match(document, stored,
                                 std::regex("\\{\n  \"apiUrl\": \"" + api_.api_url() +
                                            "\",\n  \"clientId\": \"client-1\",\n  \"refreshToken\": \"refresh-1\",\n"
                                            "  \"accessToken\": \"access-1\",\n  \"expiresAt\": ([0-9]+),\n"
                                            "  \"company\": \"acme\"\n\\}")))
        << document;
    auto expires_at = std::stoll(stored[1].str());
    EXPECT_GE(expires_at, before + 3600);
    EXPECT_LE(expires_at, now_seconds() + 3600);

    // A later command finds its API, token and company in the credential.
    api_.expect("GET", "/api/v1/me").header("authorization", "Bearer access-1").respond_json(200, R"({"name":"Ada"})");
    api_.expect("GET", "/api/v1/me/capabilities")
        .header("authorization", "Bearer access-1")
        .respond_json(200, R"({"companies":[]})");
    auto whoami = run_harbrix({"whoami"}, RunOptions{.config_home = config_.str()});
    EXPECT_EQ(whoami.status, 0) << whoami.err;
    EXPECT_TRUE(whoami.out.starts_with("Ada <unknown>\n")) << whoami.out;
}

// A sign-in whose answer is lost (a full device, a standard output closed at the start, a
// reader gone) still stores its credential, the proof before it, and says so: status 2 alone
// would read as no sign-in.
TEST_F(Login, ALostAnswerSaysTheCredentialWasStored) {
    for (const LostAnswerWay& way : lost_answer_ways()) {
        SCOPED_TRACE(way.shell);
        expect_authorization(api_, "code=the-code");
        expect_token(api_, 200, kTokens);
        api_.expect("GET", "/api/v1/me")
            .header("authorization", "Bearer access-1")
            .respond_json(200, "{}");
        TempDir folder;
        auto run = run_program("bash",
                               {"-c", way.shell, harbrix_binary(), "--api-url", api_.api_url(),
                                "login", "--client-id", "client-1"},
                               {.env = {{"BROWSER", browser_}},
                                .config_home = config_.str(),
                                .working_directory = folder.str()});
        EXPECT_EQ(run.err, "harbrix: could not write the answer to standard output: " + way.words +
                               "; the credential was stored.\nstatus 2\n");
        EXPECT_NE(read_file(credential_path()).find("\"accessToken\": \"access-1\""),
                  std::string::npos);
        api_.verify();
        std::filesystem::remove(credential_path());
    }
}

TEST_F(Login, ASpareConnectionAndAnIconRequestDoNotStopTheSignIn) {
    // As a browser does: a connection opened ahead and left silent, a request for the page's
    // icon, then the redirect on a connection of its own; each step gives up after seconds.
    write_script(browser_, "#!/bin/bash\nexec 3<>/dev/tcp/127.0.0.1/8477 || exit 1\n"
                           "curl -sS --max-time 5 -o /dev/null -w '%{http_code}' http://127.0.0.1:8477/favicon.ico > '" +
                               files_.str() + "/icon'\nexec curl -sS --max-time 5 -L -o '" + files_.str() +
                               "/page' \"$1\"\n");
    sign_in_through_the_browser();
    EXPECT_EQ(read_file(files_.str() + "/icon"), "404");
    EXPECT_EQ(page(), "Callback received. Return to the terminal to finish signing in.\n");
    EXPECT_NE(api_.requests().at(1).body.find("&code=the-code&"), std::string::npos);
}

TEST_F(Login, StrayRequestsBeforeTheCallbackDoNotStopTheSignIn) {
    // Before the redirect, other programs knock on the port with other methods and paths, one
    // sends a line longer than a request line may be, one a line that is not UTF-8, and a
    // browser tries https there; each records what it was answered.
    std::string answers = files_.str() + "/answers";
    write_script(browser_, "#!/bin/bash\nask() { curl -sS --max-time 5 -o /dev/null -w '%{http_code} ' \"$@\" >> '" +
                               answers + "'; }\nraw() { exec 3<>/dev/tcp/127.0.0.1/8477 || exit 1; printf \"$1\" >&3; "
                               "timeout 5 head -c 12 <&3 >> '" + answers + "'; printf ' ' >> '" + answers +
                               "'; exec 3<&-; }\n"
                               "ask -I http://127.0.0.1:8477/\nask -X POST http://127.0.0.1:8477/favicon.ico\n"
                               "ask -X OPTIONS --request-target '*' http://127.0.0.1:8477/\n"
                               "ask \"http://127.0.0.1:8477/x?$(printf 'q%.0s' {1..9000})\"\n"
                               "raw 'GET /x?\\xff\\xfe HTTP/1.1\\r\\n\\r\\n'\n"
                               "raw '\\x16\\x03\\x01\\x02\\x00\\x01\\x00\\x01\\xfc\\x03\\x03\\x0a\\xc0\\x2b'\n"
                               "exec curl -sS --max-time 5 -L -o '" + files_.str() + "/page' \"$1\"\n");
    sign_in_through_the_browser();
    EXPECT_EQ(read_file(answers), "404 404 404 404 HTTP/1.1 404  ");
    EXPECT_EQ(page(), "Callback received. Return to the terminal to finish signing in.\n");
    EXPECT_NE(api_.requests().at(1).body.find("&code=the-code&"), std::string::npos);
}

TEST_F(Login, APastedCallbackSignsInWhenNoBrowserOpens) {
    // The browser runs elsewhere: the person signs in there and pastes where it was sent
    // back to (after a wrong paste and a blank line). This launcher then reports a failure.
    std::string fifo = files_.str() + "/terminal";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    write_script(browser_, "#!/bin/sh\nlocation=$(curl -sS -o /dev/null -w '%{redirect_url}' \"$1\")\n"
                           "printf 'http://localhost:8477/callback?code=x&state=y\\n\\n%s\\n' \"$location\" > '" +
                               fifo + "'\nexit 1\n");
    expect_authorization(api_, "code=pasted-code");
    expect_token(api_, 200, kTokens);
    api_.expect("GET", "/api/v1/me").respond_json(200, "{}");
    // Standard input is the FIFO, opened for reading and writing so that it never ends.
    auto run = run_program("/bin/sh",
                           {"-c", "exec 3<>\"$0\" && exec \"$1\" --api-url \"$2\" --profile work login --client-id c <&3 3<&-",
                            fifo, harbrix_binary(), api_.api_url()},
                           RunOptions{.env = {{"BROWSER", browser_}}, .config_home = config_.str()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err,
              "\nthe callback must be for http://127.0.0.1:8477/callback, without credentials or a fragment\n"
              "Paste the complete 127.0.0.1 callback URL.\nCallback URL > \n");
    EXPECT_EQ(run.out, expected_prompt() +
                           "\nA browser could not be opened automatically; use the URL above.\n"
                           "Signed in. Credential stored for profile work.\n");
    EXPECT_NE(api_.requests().at(1).body.find("&code=pasted-code&"), std::string::npos);
    EXPECT_TRUE(read_file(config_.str() + "/work.json").find("\"company\"") == std::string::npos);
}

TEST_F(Login, ACallbackThatIsRefusedStopsTheSignIn) {
    struct Case {
        std::string answer;
        std::optional<std::string> state;
        std::string message;
        int status;
    };
    const Case cases[] = {
        {"code=c", "another-state", "the callback state did not match this sign-in", 2},
        {"error=access_denied", std::nullopt, "authorization was refused; nothing was exchanged", 1},
    };
    for (const Case& c : cases) {
        FakeApi api;
        expect_authorization(api, c.answer, c.state);
        auto run = run_harbrix({"--api-url", api.api_url(), "login", "--client-id", "c"},
                               RunOptions{.env = {{"BROWSER", browser_}}, .config_home = config_.str()});
        EXPECT_EQ(run.status, c.status) << c.answer;
        EXPECT_EQ(run.err, "harbrix: " + c.message + "\n");
        EXPECT_EQ(page(), c.message + "\n");
        EXPECT_FALSE(std::filesystem::exists(credential_path()));
    }
}

TEST_F(Login, ARefusedExchangeOrProofLeavesTheProfileAsItWas) {
    std::ofstream(credential_path()) << "earlier";
    ::chmod(credential_path().c_str(), 0600);
    {
        FakeApi api;
        expect_authorization(api, "code=c");
        expect_token(api, 400, R"({"error":"invalid_grant","error_description":"expired"})");
        auto run = run_harbrix({"--api-url", api.api_url(), "login", "--client-id", "c"},
                               RunOptions{.env = {{"BROWSER", browser_}}, .config_home = config_.str()});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "harbrix: the token endpoint refused the exchange (invalid_grant)\n");
    }
    {
        FakeApi api;
        expect_authorization(api, "code=c");
        expect_token(api, 200, kTokens);
        api.expect("GET", "/api/v1/me").respond_json(401, R"({"message":"Unauthenticated."})");
        auto run = run_harbrix({"--api-url", api.api_url(), "login", "--client-id", "c"},
                               RunOptions{.env = {{"BROWSER", browser_}}, .config_home = config_.str()});
        EXPECT_EQ(run.status, 1);
        // The exchange spent the code: only a new sign-in gives a credential.
        EXPECT_EQ(run.err, "harbrix: the API refused GET " + api.api_url() +
                               "/me with 401: Unauthenticated.\nThe sign-in code was spent by this exchange; sign in "
                               "again with `harbrix login --profile default`.\n");
    }
    EXPECT_EQ(read_file(credential_path()), "earlier");
}

// The code is spent by its exchange: a configuration folder that cannot take the credential is
// found before the browser opens, so that nobody signs in for nothing: nothing is printed or
// sent, and the browser is never started.
TEST_F(Login, AFolderThatCannotTakeTheCredentialIsFoundBeforeTheBrowserOpens) {
    const std::string opened = files_.str() + "/opened";
    // The browser, without the save seam that harbrix may be run with; it leaves a mark.
    write_script(browser_, "#!/bin/sh\n: > '" + opened + "'\nexec env -u LD_PRELOAD curl -sS -L -o /dev/null \"$1\"\n");
    for (const auto& [kind, name] : credential_folder_kinds()) {
        SCOPED_TRACE(name);
        FakeApi api;
        TempDir dir;
        const auto config = dir.path() / "config";
        auto ran = run_harbrix_with_credential_folder(kind, config, {"--api-url", api.api_url(), "login", "--client-id", "c"},
                                                      {.env = {{"BROWSER", browser_}}});
        if (auto* reason = std::get_if<std::string>(&ran)) {
            std::cout << "[  SKIPPED ] " << name << ": " << *reason << "\n";
            continue;
        }
        const auto& [run, names] = std::get<CredentialFolderRun>(ran);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(api.requests().empty());
        EXPECT_FALSE(std::filesystem::exists(opened)) << "the browser was started";
        for (const auto& left : names) {
            EXPECT_TRUE(left == "default.lock" || left == kFullFolderFiller) << left;
        }
        api.verify();
    }
}

// The code exchange that a sign-in waits on, its answer held until the test lets it go.
void expect_held_exchange(FakeApi& api) {
    api.expect("POST", "/oauth/token")
        .match([](const RecordedRequest& request) {
            return request.body.starts_with("grant_type=authorization_code&");
        })
        .respond_json(200, kTokens)
        .held();
}

bool exchange_sent(const FakeApi& api) {
    for (const auto& request : api.requests()) {
        if (request.path == "/oauth/token") return true;
    }
    return false;
}

// Sign-in takes the profile's lock for its write alone: a renewal of the same profile while the
// code exchange waits for its answer goes ahead at once, and the sign-in then stores its own
// credential over the renewed one.
TEST_F(Login, ARenewalOfTheProfileIsNotKeptWaitingByTheExchange) {
    write_signed_in_profile(config_.str(), {.api_url = api_.api_url(), .expires_at = 0});
    expect_authorization(api_, "code=the-code");
    expect_held_exchange(api_);
    api_.expect("POST", "/oauth/token")
        .body("grant_type=refresh_token&client_id=cli&refresh_token=refresh-1")
        .respond_json(200, R"({"access_token":"renewed","expires_in":3600,"refresh_token":"refresh-2"})");
    api_.expect("GET", "/api/v1/me").header("authorization", "Bearer renewed").respond_json(200, R"({"uuid":"u-1"})");
    api_.expect("GET", "/api/v1/me/capabilities").header("authorization", "Bearer renewed").respond_json(200, "{}");
    api_.expect("GET", "/api/v1/me").header("authorization", "Bearer access-1").respond_json(200, "{}");
    const auto pid_file = files_.path() / "pid";
    auto signing_in = start_harbrix({"--api-url", api_.api_url(), "login", "--client-id", "client-1"},
                                    RunOptions{.env = {{"BROWSER", browser_}}, .config_home = config_.str()}, pid_file);
    ASSERT_TRUE(wait_until([&] { return exchange_sent(api_); }, std::chrono::seconds(60))) << signing_in.get().err;

    const RunResult renewed = run_harbrix({"whoami"}, RunOptions{.config_home = config_.str()});
    api_.release_held();
    const RunResult signed_in = signing_in.get();
    EXPECT_EQ(renewed.err, "");
    EXPECT_EQ(renewed.status, 0);
    EXPECT_EQ(signed_in.err, "");
    EXPECT_EQ(signed_in.status, 0);
    EXPECT_NE(read_file(credential_path()).find("\"accessToken\": \"access-1\""), std::string::npos);
    EXPECT_EQ(temporaries_in(config_.path()), std::vector<std::string>{});
}

// A sign-in killed (SIGKILL) while the code exchange waits for its answer leaves no temporary
// in the configuration folder: the credential's file has no name until it is written.
TEST_F(Login, KilledDuringTheExchangeItLeavesNoTemporary) {
    expect_authorization(api_, "code=the-code");
    expect_held_exchange(api_);
    const auto pid_file = files_.path() / "pid";
    auto signing_in = start_harbrix({"--api-url", api_.api_url(), "login", "--client-id", "client-1"},
                                    RunOptions{.env = {{"BROWSER", browser_}}, .config_home = config_.str()}, pid_file);
    ASSERT_TRUE(wait_until([&] { return exchange_sent(api_); }, std::chrono::seconds(60))) << signing_in.get().err;
    ASSERT_EQ(::kill(process_id(pid_file), SIGKILL), 0);
    EXPECT_EQ(signing_in.get().status, 128 + SIGKILL);
    EXPECT_EQ(temporaries_in(config_.path()), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(credential_path()));
    api_.release_held();
}

// Where no room is reserved ahead, the credential's room is proven by bytes before the code is
// exchanged, and the credential is then written as to any new file: whole, nothing after it,
// also where writes are taken only at a file's end or a file is cut only to nothing.
TEST_F(Login, TheCredentialIsStoredWholeWhereNoRoomIsReservedAhead) {
    // The browser, without the save seam that harbrix is run with.
    write_script(browser_, "#!/bin/sh\nexec env -u LD_PRELOAD curl -sS -L -o /dev/null \"$1\"\n");
    for (const auto& system : file_systems_without_room_ahead()) {
        SCOPED_TRACE(system.name);
        FakeApi api;
        TempDir config;
        expect_authorization(api, "code=the-code");
        expect_token(api, 200, kTokens);
        api.expect("GET", "/api/v1/me").respond_json(200, "{}");
        auto env = save_seams_environment(system.seams);
        env.emplace_back("BROWSER", browser_);
        auto run = run_harbrix({"--api-url", api.api_url(), "login", "--client-id", "client-1"},
                               RunOptions{.env = std::move(env), .config_home = config.str()});
        EXPECT_EQ(run.status, 0) << run.err;
        const std::string document = read_file(config.str() + "/default.json");
        EXPECT_TRUE(std::regex_match(document, std::regex("\\{\n  \"apiUrl\": \"[^\"]+\",\n  \"clientId\": \"client-1\",\n"
                                                          "  \"refreshToken\": \"refresh-1\",\n  \"accessToken\": "
                                                          "\"access-1\",\n  \"expiresAt\": [0-9]+\n\\}")))
            << document;
        EXPECT_EQ(temporaries_in(config.path()), std::vector<std::string>{});
        api.verify();
    }
}

// A sign-in needs no more room than one block of the configuration folder's file system: a few
// KiB free take its credential, and so does a disk that another process fills while the code
// exchange waits for its answer, since the room held before the browser opened is held through
// the exchange. The credential is stored whole and private, with nothing left beside it.
TEST_F(Login, LittleRoomTakesTheCredential) {
    // The browser, without the save seam that harbrix may be run with.
    write_script(browser_, "#!/bin/sh\nexec env -u LD_PRELOAD curl -sS -L -o /dev/null \"$1\"\n");
    for (const auto& row : little_room_rows()) {
        SCOPED_TRACE(std::string(row.name) + ", " + std::to_string(row.left_free / 1024) + " KiB free");
        FakeApi api;
        expect_authorization(api, "code=the-code");
        api.expect("POST", "/oauth/token").respond_json(200, kTokens).held();
        api.expect("GET", "/api/v1/me").header("authorization", "Bearer access-1").respond_json(200, "{}");
        auto ran = run_with_little_room(row, config_.path(), api, "/oauth/token", "default.json", [&](RunOptions options) {
            options.env.emplace_back("BROWSER", browser_);
            options.config_home = config_.str();
            return run_harbrix({"--api-url", api.api_url(), "login", "--client-id", "client-1"}, options);
        });
        if (auto* reason = std::get_if<std::string>(&ran)) GTEST_SKIP() << *reason;
        const auto& done = std::get<LittleRoomRun>(ran);
        EXPECT_EQ(done.run.status, 0) << done.run.err;
        EXPECT_TRUE(std::regex_match(done.saved, std::regex("\\{\n  \"apiUrl\": \"[^\"]+\",\n  \"clientId\": \"client-1\",\n"
                                                            "  \"refreshToken\": \"refresh-1\",\n  \"accessToken\": "
                                                            "\"access-1\",\n  \"expiresAt\": [0-9]+\n\\}")))
            << done.saved;
        EXPECT_EQ(done.mode, 0600u);
        EXPECT_EQ(done.names, (std::vector<std::string>{"default.json", "default.lock", kFullFolderFiller}));
        api.verify();
    }
}

TEST_F(Login, APortInUseEndsItBeforeAnythingIsPrinted) {
    int taken = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int on = 1;
    ::setsockopt(taken, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(8477);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(taken, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(taken, 1), 0);
    auto run = login({"--client-id", "c"});
    ::close(taken);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "harbrix: could not listen on http://127.0.0.1:8477/callback: Address already in use; finish any other "
              "sign-in using that registered callback and retry\n");
    api_.verify();
}

// Refusals that come before the listener: nothing printed, nothing sent.
TEST(LoginChoices, RefusedBeforeListening) {
    // The forge sweep gives these command lines values that may get past the refusals to the
    // listener, so the test waits its turn at the port as the sign-ins do.
    const CallbackPortTurn turn;
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {{"--api-url", "https://api.example.test/api/v1", "login"},
         "harbrix: https://api.example.test/api/v1 is not an installation this CLI knows; pass --client-id with "
         "its first-party client id\n"},
        {{"--api-url", "https://api.example.test/api/v1", "login", "--client-id", " "},
         "harbrix: https://api.example.test/api/v1 is not an installation this CLI knows; pass --client-id with "
         "its first-party client id\n"},
        {{"--api-url", "http://api.example.test/api/v1", "login", "--client-id", "c"},
         "harbrix: refusing to send the authorization code over plain http to http://api.example.test/oauth/token; "
         "use an https API URL\n"},
        {{"--api-url", "https://api.example.test/api/v1", "--profile", "Bad", "login", "--client-id", "c"},
         "harbrix: profile must be 1-32 characters of a-z, 0-9 or -: got \"Bad\"\n"},
    };
    for (const Case& c : cases) {
        auto run = run_harbrix(c.args, RunOptions{.env = {{"BROWSER", "/bin/false"}}});
        EXPECT_EQ(run.status, 2) << c.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
}

}  // namespace
}  // namespace login_test
}  // namespace harbrix::testing
