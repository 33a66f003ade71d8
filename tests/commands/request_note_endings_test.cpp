// Every request whose answer cannot be asked again (the token requests, the factor material, the
// secret writes) says, however its answer ends without a signal, what it may have done or did:
// an answer that never came (its connection closed before any of it), that it may have been
// carried out; a success cut short or whose body cannot be read, that it was; a refusal read
// whole, or a connection never made, nothing more. A secret write whose answer is lost to a
// full output says whether that answer held its secret. And one whose answer is printed into an
// output that does not move still ends at a signal, saying that its secret was not wholly
// shown.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/callback_port_turn.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"
#include "support/signed_in_profile.hpp"
#include "support/test_files.hpp"

namespace harbrix::testing {
namespace request_note_endings_test {
namespace {

const std::string kTarget = "0b6f7c1e-3d2a-4c55-9a0e-5f1d2c3b4a59";

// How the answer ends: its head (a success) and part of its body, then the connection closed;
// the connection closed once the request is in, before any of the answer; a success whose body
// is no record of its kind; a refusal read whole.
enum class Ending { Cut, CutBeforeHead, Unreadable, Refused };

const char* ending_name(Ending ending) {
    switch (ending) {
        case Ending::Cut:
            return "cut";
        case Ending::CutBeforeHead:
            return "cut before its head";
        case Ending::Unreadable:
            return "unreadable";
        case Ending::Refused:
            break;
    }
    return "refused";
}

// One request sent through the note, as a run makes it.
struct NotedRequest {
    std::string name;
    // The command line after the API URL; the token and company where the command takes them.
    std::vector<std::string> line;
    std::string method;
    std::string path;
    // Its success status and an answer of that status that the command reads.
    int status;
    std::string answer;
    // The first line of the failure of each ending (after "harbrix: "), up to where a cut
    // answer's detail starts (or, `unreached`, that of a request whose connection was never
    // made, which the token endpoint's failure follows with the transport's words); the
    // refusal's is whole.
    std::string cut;
    std::string unreached;
    std::string unreadable;
    std::string refused;
    // What the run says after it: where no answer's head came, and where a success came (its
    // body cut short or not read).
    std::string may_have;
    std::string did;
    // A secret write: its words start with its description, as its dry run shows it.
    bool secret_write = false;
    // The sign-in, whose exchange goes as the fake API's sign-in goes; a renewal; a stop.
    enum class Setup { None, SignIn, ExpiredProfile, ImpersonationProfile } setup = Setup::None;
};

std::string issued_credential() {
    return R"({"accessKeyHint":"HBX…9Z1","accessKeyId":"HBXAKIA9Z1","createdAt":"2026-12-16T12:00:00Z",)"
           R"("secretAccessKey":"s3cr3t","state":"pending","uuid":"c-3"})";
}

std::string session_json(const std::string& uuid) {
    const std::string user =
        R"({"email":"bea@example.test","emailVerified":true,"name":"bea","uuid":"u-bea"})";
    return R"({"active":true,"companySlug":"acme","expiresAt":"2026-01-01T01:00:00Z","operator":)" +
           user +
           R"(,"reason":"ticket 7","remainingSeconds":3599,)"
           R"("startedAt":"2026-01-01T00:00:00Z","target":)" +
           user + R"(,"uuid":")" + uuid + R"("})";
}

const std::string kSecretMayHave =
    "The API may have carried out this write and issued a secret that cannot be shown again; it "
    "was not shown.";
const std::string kSecretIssued =
    "The API carried out this write and issued a secret that cannot be shown again; it was not "
    "shown.";
const std::string kTokenCut = "the token answer could not be read";
const std::string kTokenUnreadable = "the token endpoint answered with an unexpected body";
const std::string kTokenUnreached = "the token endpoint could not be reached: ";

std::string could_not_reach(const std::string& subject) {
    return "the API could not be reached for " + subject;
}
std::string cut_short(const std::string& subject) {
    return could_not_reach(subject) + ": transfer closed with ";
}
std::string unreadable(const std::string& subject, int status) {
    return "the API answered " + subject + " with " + std::to_string(status) +
           " and a body this client could not read";
}
std::string refused(const std::string& subject) {
    return "the API refused " + subject + " with 403";
}

// A secret write answered as its operation answers it.
NotedRequest secret_write(std::string name, std::vector<std::string> line, std::string path,
                          const std::string& subject, int status, std::string answer,
                          std::string did = kSecretIssued) {
    return {.name = std::move(name),
            .line = std::move(line),
            .method = "POST",
            .path = "/api/v1/c/acme" + std::move(path),
            .status = status,
            .answer = std::move(answer),
            .cut = cut_short(subject),
            .unreached = could_not_reach(subject),
            .unreadable = unreadable(subject, status),
            .refused = refused(subject),
            .may_have = kSecretMayHave,
            .did = std::move(did),
            .secret_write = true};
}

std::vector<NotedRequest> noted_requests(const std::string& files) {
    using Setup = NotedRequest::Setup;
    const std::string renewal_spent =
        "The refresh token of profile default was spent by this renewal; sign in again with "
        "`harbrix login --profile default`.";
    const std::string code_spent =
        "The sign-in code was spent by this exchange; sign in again with `harbrix login --profile "
        "default`.";
    const std::string environment = "/hosting/environments/env-1";
    const std::string application = environment + "/applications/app-1";
    const std::string administrator =
        R"({"applicationUuid":"app-1","notice":"Recorded.","password":"adm1n","userName":"admin"})";
    const std::string mailbox = "/email/domains/d-1/mailboxes/m-1";
    return {
        {.name = "renewal",
         .line = {"whoami"},
         .method = "POST",
         .path = "/oauth/token",
         .status = 200,
         .answer = R"({"access_token":"new-token","expires_in":3600,"refresh_token":"refresh-2"})",
         .cut = kTokenCut,
         .unreached = kTokenUnreached,
         .unreadable = kTokenUnreadable,
         .refused = "the token endpoint refused the exchange with 403",
         .may_have = "The refresh token of profile default may have been spent; sign in again "
                     "with `harbrix login --profile default`.",
         .did = renewal_spent,
         .setup = Setup::ExpiredProfile},
        {.name = "sign-in",
         .line = {"login", "--client-id", "client-1"},
         .method = "POST",
         .path = "/oauth/token",
         .status = 200,
         .answer = R"({"access_token":"access-1","refresh_token":"refresh-1","expires_in":3600})",
         .cut = kTokenCut,
         .unreached = kTokenUnreached,
         .unreadable = kTokenUnreadable,
         .refused = "the token endpoint refused the exchange with 403",
         .may_have = "The sign-in code may have been spent; sign in again with `harbrix login "
                     "--profile default`.",
         .did = code_spent,
         .setup = Setup::SignIn},
        {.name = "impersonation start",
         .line = {"--token", "op-token", "--company", "acme", "--confirm", "auth", "impersonate",
                  "start", "--target", kTarget, "--reason", "ticket 7", "--store-as", "imp"},
         .method = "POST",
         .path = "/api/v1/impersonation/sessions",
         .status = 201,
         .answer = R"({"accessToken":"imp-secret-token","expiresIn":60,"session":)" +
                   session_json("s-1") + "}",
         .cut = cut_short("the impersonation session"),
         .unreached = could_not_reach("the impersonation session"),
         .unreadable = unreadable("the impersonation session", 201),
         .refused = refused("the impersonation session"),
         .may_have = "An impersonation session may have been opened; `harbrix auth impersonate "
                     "list` shows it.",
         .did = "An impersonation session was opened and its token was not stored; `harbrix auth "
                "impersonate list` shows it."},
        {.name = "impersonation stop",
         .line = {"--profile", "imp", "--confirm", "auth", "impersonate", "stop"},
         .method = "DELETE",
         .path = "/api/v1/impersonation/current",
         .status = 200,
         .answer = session_json("s-1"),
         .cut = cut_short("the impersonation session"),
         .unreached = could_not_reach("the impersonation session"),
         .unreadable = unreadable("the impersonation session", 200),
         .refused = refused("the impersonation session"),
         .may_have =
             "The impersonation may have been ended; its token stays in profile imp: remove it "
             "with harbrix auth logout --profile imp --local.",
         .did =
             "The impersonation was ended; its token stays in profile imp: remove it with harbrix "
             "auth logout --profile imp --local.",
         .setup = Setup::ImpersonationProfile},
        {.name = "recovery codes",
         .line = {"--token", "t", "--confirm", "auth", "factors", "recovery-codes", "--out",
                  files + "/codes.json"},
         .method = "POST",
         .path = "/api/v1/me/strong-auth/recovery-codes",
         .status = 200,
         .answer = R"({"codes":["aaaa-bbbb","cccc-dddd"]})",
         .cut = cut_short("recovery code issuance"),
         .unreached = could_not_reach("recovery code issuance"),
         .unreadable = unreadable("recovery code issuance", 200),
         .refused = refused("recovery code issuance"),
         .may_have =
             "New recovery codes may have been issued in place of the old ones and were not "
             "saved; issue new ones with `harbrix auth factors recovery-codes --out <file> "
             "--confirm`.",
         .did = "New recovery codes were issued in place of the old ones and were not saved; issue "
                "new "
                "ones with `harbrix auth factors recovery-codes --out <file> --confirm`."},
        {.name = "authenticator enrolment",
         .line = {"--token", "t", "--confirm", "auth", "factors", "begin-totp", "--out",
                  files + "/totp.json"},
         .method = "POST",
         .path = "/api/v1/me/strong-auth/totp",
         .status = 201,
         .answer = R"({"expiresAt":"e","provisioningUri":"otpauth://x","secret":"S"})",
         .cut = cut_short("authenticator enrolment"),
         .unreached = could_not_reach("authenticator enrolment"),
         .unreadable = unreadable("authenticator enrolment", 201),
         .refused = refused("authenticator enrolment"),
         .may_have =
             "An authenticator enrolment may have been begun and its secret was not saved; "
             "begin it again with `harbrix auth factors begin-totp --out <file> --confirm`.",
         .did = "An authenticator enrolment was begun and its secret was not saved; begin it again "
                "with `harbrix auth factors begin-totp --out <file> --confirm`."},
        secret_write("database reveal", {"environment", "database-reveal", "env-1", "db-1"},
                     environment + "/databases/db-1/reveal", "the password of database db-1", 200,
                     R"({"databaseName":"shop","databaseUuid":"db-1","notice":"Recorded.",)"
                     R"("password":"s3cret",)"
                     R"("userName":"shop_user"})"),
        secret_write("storage rotate", {"storage", "rotate", "u-1"},
                     "/hosting/storage/u-1/credentials", "bucket u-1", 200, issued_credential()),
        secret_write("administrator reset",
                     {"application", "administrator-reset", "env-1", "app-1"},
                     application + "/administrator/reset",
                     "the administrator password of application app-1", 200, administrator),
        secret_write("administrator reveal",
                     {"application", "administrator-reveal", "env-1", "app-1"},
                     application + "/administrator/reveal",
                     "the administrator password of application app-1", 200, administrator),
        secret_write(
            "report share",
            {"environment", "site-insights-report-share-create", "env-1", "--site", "site-1"},
            environment + "/site-insights/site-1/report-shares",
            "report share creation (refresh the share list before creating another report share)",
            201,
            R"({"expiresAt":"2026-12-08T10:00:00Z","url":"https://r.example/s/abc",)"
            R"("uuid":"sh-1"})"),
        // The email road asks each answer whether it holds a password or secret (a link to copy),
        // so one that cannot be read may have held one.
        secret_write(
            "application password", {"email", "app-token", "deliver", "d-1", "m-1", "t-1"},
            mailbox + "/app-tokens/t-1/deliver", "the application password", 200,
            R"({"appTokenUuid":"t-1","label":"phone","revealed":true,"secret":"s3cr3t-value"})",
            kSecretMayHave),
        secret_write(
            "mailbox password reset", {"email", "mailbox", "reset-credential", "d-1", "m-1"},
            mailbox + "/credential/reset", "the mailbox credential", 200,
            R"({"address":"info@x.example","password":"n3w","passwordVersion":4})", kSecretMayHave),
        secret_write("mailbox password", {"email", "mailbox", "credential", "d-1", "m-1"},
                     mailbox + "/credential", "the mailbox credential", 200,
                     R"({"address":"info@x.example","password":"0ld","passwordVersion":3})",
                     kSecretMayHave),
        secret_write("reset link", {"mailbox", "recovery-link", "copy", "d-1", "m-1"},
                     mailbox + "/recovery-link", "the reset link for mailbox m-1", 200,
                     R"({"expiresAt":"2026-12-02T10:00:00Z","mailboxUuid":"m-1",)"
                     R"("url":"https://r.example/x"})",
                     kSecretMayHave),
        secret_write("emailed reset link", {"mailbox", "recovery-link", "email", "d-1", "m-1"},
                     mailbox + "/recovery-link", "the reset link for mailbox m-1", 200,
                     R"({"expiresAt":"2026-12-02T10:00:00Z","mailboxUuid":"m-1",)"
                     R"("url":"https://r.example/x"})",
                     kSecretMayHave),
        secret_write("calendar feed", {"compliance", "calendar", "subscribe"},
                     "/compliance/calendar-feed", "the calendar feed", 201,
                     R"({"feed":{"createdAt":"2026-12-01T08:00:00Z","lastReadAt":null,"uuid":"f-1"},)"
                     R"("googleCalendarUrl":"https://g/?cid=tok","httpsUrl":"https://a/t.ics",)"
                     R"("webcalUrl":"webcal://a/t.ics"})"),
        secret_write(
            "sending credential", {"email", "sending-credential", "add", "d-1", "--name", "shop"},
            "/email/sending-domains/d-1/credentials", "issuing a sending credential", 201,
            R"({"credential":{"createdAt":"2026-12-01T10:00:00Z","name":"Shop app","uuid":"k-1"},)"
            R"("token":"tok-secret"})"),
        secret_write(
            "sending credential rotate", {"email", "sending-credential", "rotate", "d-1", "k-1"},
            "/email/sending-domains/d-1/credentials/k-1/rotate", "rotating a sending credential",
            200,
            R"({"credential":{"createdAt":"2026-12-01T10:00:00Z","name":"Shop app","uuid":"k-1"},)"
            R"("token":"tok-secret"})"),
    };
}

// The answer of `ending` for `request`. A cut answer carries the whole body's length and a
// body long enough (JSON's own spaces) that its head and the start of its body come before the
// connection is closed.
CannedAnswer answer_of(const NotedRequest& request, Ending ending) {
    CannedAnswer answer;
    answer.headers = {{"Content-Type", "application/json"}};
    switch (ending) {
        case Ending::Cut:
            answer.status = request.status;
            answer.body = request.answer + std::string(8192, ' ');
            answer.cut_after = 2048;
            break;
        case Ending::CutBeforeHead:
            answer.status = request.status;
            answer.body = request.answer;
            answer.cut_after = 0;
            break;
        case Ending::Unreadable:
            answer.status = request.status;
            answer.body = "[1]";
            break;
        case Ending::Refused:
            answer.status = 403;
            answer.body = R"({"message":"Forbidden."})";
            break;
    }
    return answer;
}

// The first line of standard error a run of `request` ends with when its answer ends so.
std::string first_line_of(const NotedRequest& request, Ending ending) {
    switch (ending) {
        case Ending::Cut:
            return request.cut;
        case Ending::CutBeforeHead:
            return request.unreached;
        case Ending::Unreadable:
            return request.unreadable;
        case Ending::Refused:
            break;
    }
    return request.refused;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::string::size_type at = 0;
    while (at < text.size()) {
        const auto end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return lines;
}

TEST(RequestNoteEndings, EveryEndingAfterTheRequestWasSentSaysWhatItMayHaveDoneOrDid) {
    const CallbackPortTurn turn;
    for (const Ending ending :
         {Ending::Cut, Ending::CutBeforeHead, Ending::Unreadable, Ending::Refused}) {
        TempDir files;
        for (const NotedRequest& request : noted_requests(files.str())) {
            SCOPED_TRACE(request.name + ", " + ending_name(ending));
            FakeApi api;
            TempDir config;
            RunOptions options{.config_home = config.str()};
            std::vector<std::string> line{"--api-url", api.api_url()};
            if (request.secret_write)
                line.insert(line.end(), {"--token", "t", "--company", "acme"});
            line.insert(line.end(), request.line.begin(), request.line.end());
            std::string description;
            if (request.secret_write) {
                // The description, as a dry run shows it, starts the words of the write.
                std::vector<std::string> dry = line;
                dry.push_back("--dry-run");
                const RunResult shown = run_harbrix(dry, options);
                ASSERT_EQ(shown.status, 0) << shown.err;
                const std::string end = "\nNothing was sent (--dry-run).\n";
                ASSERT_TRUE(shown.out.starts_with("Would: ") && shown.out.ends_with(end))
                    << shown.out;
                description = shown.out.substr(7, shown.out.size() - 7 - end.size()) + "\n";
                line.push_back("--confirm");
            }
            std::string left;
            std::string before;
            switch (request.setup) {
                case NotedRequest::Setup::None:
                    break;
                case NotedRequest::Setup::SignIn: {
                    const std::string browser = files.str() + "/browser";
                    std::ofstream(browser) << "#!/bin/sh\nexec curl -sS -L -o /dev/null \"$1\"\n";
                    ::chmod(browser.c_str(), 0755);
                    options.env.emplace_back("BROWSER", browser);
                    break;
                }
                case NotedRequest::Setup::ExpiredProfile:
                    left = write_signed_in_profile(config.str(),
                                                   {.api_url = api.api_url(), .expires_at = 0});
                    break;
                case NotedRequest::Setup::ImpersonationProfile:
                    left = write_signed_in_profile(config.str(),
                                                   {.api_url = api.api_url(),
                                                    .expires_at = now_seconds() + 3600,
                                                    .refresh_token = "",
                                                    .access_token = "imp-token"},
                                                   "imp");
                    break;
            }
            if (!left.empty())
                before = read_file(left);
            if (request.setup == NotedRequest::Setup::SignIn) {
                expect_sign_in(api, {.exchange_answer = answer_of(request, ending)});
            } else {
                api.expect(request.method, request.path).respond_from([&](const RecordedRequest&) {
                    return answer_of(request, ending);
                });
            }
            const RunResult run = run_harbrix(line, options);
            EXPECT_EQ(run.status, ending == Ending::Refused ? 1 : 2) << run.err;
            EXPECT_EQ(run.out.find("s3cr"), std::string::npos) << run.out;
            // The failure's own words first (after what a sign-in says while it waits), then
            // (but for a refusal) what the request may have done or did, as an end by a signal
            // says it.
            std::vector<std::string> said = lines_of(run.err);
            while (!said.empty() && !said.front().starts_with("harbrix: "))
                said.erase(said.begin());
            ASSERT_FALSE(said.empty()) << run.err;
            EXPECT_TRUE(said.front().starts_with("harbrix: " + first_line_of(request, ending)))
                << run.err;
            switch (ending) {
                case Ending::CutBeforeHead:
                    EXPECT_TRUE(run.err.ends_with("\n" + description + request.may_have + "\n"))
                        << run.err;
                    break;
                case Ending::Cut:
                case Ending::Unreadable:
                    EXPECT_TRUE(run.err.ends_with("\n" + description + request.did + "\n"))
                        << run.err;
                    break;
                case Ending::Refused:
                    EXPECT_EQ(said.size(), 1u) << run.err;
                    break;
            }
            // What the profile held stays: nothing came that could replace it, and a stop whose
            // answer went astray leaves its removal to the command it names.
            if (!left.empty()) {
                EXPECT_EQ(read_file(left), before);
            }
            // No factor material file is left behind.
            EXPECT_FALSE(std::filesystem::exists(files.str() + "/codes.json"));
            EXPECT_FALSE(std::filesystem::exists(files.str() + "/totp.json"));
            EXPECT_EQ(api.requests().back().path, request.path);
            api.verify();
        }
    }
}

// A port on 127.0.0.1 that refuses every connection: bound by this socket, which never listens,
// so that no other program takes it meanwhile.
class RefusingPort {
public:
    RefusingPort() : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ADD_FAILURE() << "no port could be bound: " << std::strerror(errno);
        }
        port_ = ntohs(address.sin_port);
    }
    ~RefusingPort() { ::close(fd_); }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;

    [[nodiscard]] std::string api_url() const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/api/v1";
    }

private:
    int fd_;
    int port_ = 0;
};

// A request whose connection is never made sent nothing: its failure says that the API could
// not be reached, and nothing more, as for a request never sent. (The sign-in reaches the API
// for its code before its exchange, so its exchange cannot meet a port that refuses.)
TEST(RequestNoteEndings, ARequestWhoseConnectionIsRefusedSaysOnlyThatTheApiCouldNotBeReached) {
    const RefusingPort port;
    TempDir files;
    for (const NotedRequest& request : noted_requests(files.str())) {
        if (request.setup == NotedRequest::Setup::SignIn)
            continue;
        SCOPED_TRACE(request.name);
        TempDir config;
        std::vector<std::string> line{"--api-url", port.api_url()};
        if (request.secret_write)
            line.insert(line.end(), {"--token", "t", "--company", "acme", "--confirm"});
        line.insert(line.end(), request.line.begin(), request.line.end());
        std::string left;
        if (request.setup == NotedRequest::Setup::ExpiredProfile) {
            left = write_signed_in_profile(config.str(),
                                           {.api_url = port.api_url(), .expires_at = 0});
        } else if (request.setup == NotedRequest::Setup::ImpersonationProfile) {
            left = write_signed_in_profile(config.str(),
                                           {.api_url = port.api_url(),
                                            .expires_at = now_seconds() + 3600,
                                            .refresh_token = "",
                                            .access_token = "imp-token"},
                                           "imp");
        }
        const std::string before = left.empty() ? std::string() : read_file(left);
        const RunResult run = run_harbrix(line, {.config_home = config.str()});
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_EQ(run.out, "");
        const std::string start = "harbrix: " + request.unreached;
        EXPECT_TRUE(run.err.starts_with(start)) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        if (!left.empty()) {
            EXPECT_EQ(read_file(left), before);
        }
        EXPECT_FALSE(std::filesystem::exists(files.str() + "/codes.json"));
        EXPECT_FALSE(std::filesystem::exists(files.str() + "/totp.json"));
    }
}

// An answer lost to a full output says what the write left behind: a secret that cannot be
// shown again where its answer held one, else the change. A reset link in email mode is in the
// answer only where the API returned it rather than queued it for an address.
TEST(RequestNoteEndings, AnAnswerLostToAFullOutputSaysWhetherItHeldASecret) {
    struct Case {
        std::string name;
        std::vector<std::string> line;
        std::string path;
        int status;
        std::string answer;
        std::string lost;
    };
    const std::string secret = "; the secret was issued and cannot be shown again.";
    const std::vector<std::string> emailed{"mailbox", "recovery-link", "email", "d-1", "m-1"};
    const std::string link = "/api/v1/c/acme/email/domains/d-1/mailboxes/m-1/recovery-link";
    const Case cases[] = {
        {"emailed reset link returned", emailed, link, 200,
         R"({"expiresAt":"e","mailboxUuid":"m-1","url":"https://r.example/x"})", secret},
        {"emailed reset link queued", emailed, link, 200,
         R"({"expiresAt":"e","mailboxUuid":"m-1","sentTo":"x@y.example"})",
         "; the change was made."},
        {"calendar feed",
         {"compliance", "calendar", "subscribe"},
         "/api/v1/c/acme/compliance/calendar-feed",
         201,
         R"({"feed":{"createdAt":"c","lastReadAt":null,"uuid":"f-1"},)"
         R"("googleCalendarUrl":"https://g/?cid=tok","httpsUrl":"https://a/t.ics",)"
         R"("webcalUrl":"webcal://a/t.ics"})",
         secret},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeApi api;
        api.expect("POST", c.path).respond_json(c.status, c.answer);
        std::vector<std::string> line = args(api, {"--confirm"});
        line.insert(line.end(), c.line.begin(), c.line.end());
        const RunResult run =
            run_harbrix(line, {.launcher = {"/bin/sh", "-c", "exec \"$0\" \"$@\" > /dev/full"}});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err,
                  "harbrix: could not write the answer to standard output: No space left on "
                  "device" + c.lost + "\n");
        api.verify();
    }
}

// Whether the process `pid` is in a write to its standard output, as the kernel tells it.
bool writing_to_standard_output(int pid) {
    std::ifstream syscall("/proc/" + std::to_string(pid) + "/syscall");
    std::string number;
    std::string descriptor;
    syscall >> number >> descriptor;
    return number == std::to_string(SYS_write) && descriptor == "0x1";
}

// The signal comes while the printing waits for the output, or came already as the answer
// arrived, held then until its printing began: either way the run ends there.
struct StalledCase {
    int number;
    bool kept_at_the_answer;
};

TEST(RequestNoteEndings,
     ASecretPrintedIntoAnOutputThatDoesNotMoveEndsAtASignalSayingItWasNotWhollyShown) {
    const StalledCase cases[] = {
        {SIGTERM, false}, {SIGINT, false}, {SIGHUP, false}, {SIGTERM, true}, {SIGHUP, true}};
    for (const StalledCase& c : cases) {
        SCOPED_TRACE(std::string(::strsignal(c.number)) +
                     (c.kept_at_the_answer ? ", kept at the answer" : ""));
        FakeApi api;
        TempDir files;
        const std::string pipe = files.str() + "/stalled";
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        // Read by nobody: the test holds its reading end, and fills it before the run.
        const int held = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(held, 0) << std::strerror(errno);
        const std::string filler(4096, 'x');
        while (::write(held, filler.data(), filler.size()) > 0) {
        }
        ASSERT_EQ(errno, EAGAIN);
        api.expect("POST", "/api/v1/c/acme/hosting/environments/env-1/databases/db-1/reveal")
            .respond_json(200,
                          R"({"databaseName":"shop","databaseUuid":"db-1","notice":"Recorded.",)"
                          R"("password":"s3cret","userName":"shop_user"})");
        RunOptions options{.launcher = {"/bin/sh", "-c", "exec \"$0\" \"$@\" > \"" + pipe + "\""}};
        if (c.kept_at_the_answer) {
            options.env = {
                {"HARBRIX_TEST_SIGNAL_AFTER_REQUEST", "answered:" + std::to_string(c.number)}};
        }
        const std::string pid_file = files.str() + "/pid";
        auto running = start_harbrix(
            args(api, {"environment", "database-reveal", "env-1", "db-1", "--confirm"}), options,
            pid_file);
        // Once the answer's printing stands still in the full pipe, the signal comes.
        int pid = 0;
        while (!c.kept_at_the_answer &&
               running.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
            if (pid <= 0 && std::filesystem::exists(pid_file))
                pid = process_id(pid_file);
            if (pid > 0 && writing_to_standard_output(pid)) {
                EXPECT_EQ(::kill(pid, c.number), 0);
                break;
            }
        }
        const RunResult run = running.get();
        // Not a byte of the answer went in: the pipe holds only what the test put there.
        std::string rest(4096, '\0');
        while (::read(held, rest.data(), rest.size()) == 4096 && rest == filler) {
        }
        EXPECT_EQ(errno, EAGAIN);
        ::close(held);
        EXPECT_EQ(run.status, 128 + c.number) << run.err;
        EXPECT_EQ(run.err,
                  "Return this database's password once.\n  The API records the reveal as its own "
                  "audited "
                  "action; the value is printed here and not stored.\n"
                  "The API carried out this write and issued a secret that cannot be shown again; "
                  "it was not "
                  "wholly shown.\n");
        api.verify();
    }
}

}  // namespace
}  // namespace request_note_endings_test
}  // namespace harbrix::testing
