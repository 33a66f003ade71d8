// Company and user closures from the operator side against the fake API: the review as text and
// JSON, a closure request made only against a fresh, finalisable review and its digest, the
// body-less acceptance, a user's closure review, and the role-set file checked before the gate.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace platform_closures_test {
namespace {

using nlohmann::ordered_json;

// Runs the closure and role subcommands against a scripted API and compares output, errors, exit
// status and request bodies as exact text. A company closure takes two calls: a GET of the review,
// then a POST that carries the digest from that review, and acceptance is a separate POST with no
// body. Checks made locally (reason, roles file, confirmation) end with status 2, while an error
// answer from the API ends with 1. Builders supply the review bodies, so each test changes just
// the fields it is about. Expectations are queued on the fake before the run that uses them.
const std::string kClosure = "/api/v1/platform/companies/acme/closure";

// Builds a review body by splicing raw JSON text, so arguments must already be JSON: "true" rather
// than a bool, and a whole array for blocking and domains. The accepted fragment lands right after
// the opening brace and must therefore end with a comma when it isn't empty. The keys
// acceptedByEmail and requestUuid are absent by default, which lets the JSON test see them come
// back as null.
std::string review(const std::string& can_finalise, const std::string& blocking, const std::string& accepted = "",
                   const std::string& domains = "[]") {
    return R"({)" + accepted + R"("adminCount":2,"blockingReasons":)" + blocking + R"(,"canFinalise":)" +
           can_finalise +
           R"(,"companyName":"Acme Ltd","companySlug":"acme","digest":"sha256:d1","domains":)" + domains +
           R"(,"emailServices":[],"environments":[],"expiresAt":"2026-05-01T00:00:00Z",)"
           R"("generatedAt":"2026-04-01T00:00:00Z","hasFavicon":false,"hasLogo":true,"memberCount":1,)"
           R"("pendingInvitationCount":0,"repositoryConnections":[],"retained":["invoices"]})";
}

// Written compactly and in the order the client prints, because the same text is used both in the
// API's answer and in the expected JSON output.
const std::string kDomain =
    R"({"active":true,"activeAttachments":0,"hostname":"acme.test","status":"active","uuid":"d-1"})";

// Covers the read side alone: the text form, the JSON form, a refusal and an unreadable body. Each
// expectation is queued just before its run because the same path is answered differently each
// time.
TEST(PlatformCompanyClosure, ReviewAsTextAndJson) {
    FakeApi api;
    api.expect("GET", kClosure).respond_json(200, review("true", "[]"));
    EXPECT_EQ(run_harbrix(platform(api, {"company-closure", "acme"})).out,
              "Acme Ltd\n  admins        2\n  can finalise  true\n  nothing blocking\n");
    // Two things change at once here: an acceptedByEmail adds the "accepted by" line, and two
    // reasons replace "nothing blocking" with a counted, indented list in the order the API gave
    // them.
    api.expect("GET", kClosure)
        .respond_json(200, review("false", R"(["Unpaid invoice","Live site"])", R"("acceptedByEmail":"op@x.test",)"));
    EXPECT_EQ(run_harbrix(platform(api, {"company-closure", "acme"})).out,
              "Acme Ltd\n  admins        2\n  can finalise  false\n  accepted by   op@x.test\n"
              "  blocking (2):\n    Unpaid invoice\n    Live site\n");

    // Text output shows no domains, so the domain entry is checked through --json, where the whole
    // review is passed on.
    api.expect("GET", kClosure).respond_json(200, review("true", "[]", "", "[" + kDomain + "]"));
    auto json = ordered_json::parse(run_harbrix(platform(api, {"--json", "company-closure", "acme"})).out);
    EXPECT_EQ(json["kind"], "company-closure");
    // Comparing dumps makes key order part of the check, since ordered_json keeps the order it
    // parsed. The two optional keys missing from the answer must appear as explicit nulls in their
    // places.
    EXPECT_EQ(json["review"].dump(),
              R"({"acceptedByEmail":null,"adminCount":2,"blockingReasons":[],"canFinalise":true,)"
              R"("companyName":"Acme Ltd","companySlug":"acme","digest":"sha256:d1","domains":[)" + kDomain +
                  R"(],"emailServices":[],"environments":[],"expiresAt":"2026-05-01T00:00:00Z",)"
                  R"("generatedAt":"2026-04-01T00:00:00Z","hasFavicon":false,"hasLogo":true,"memberCount":1,)"
                  R"("pendingInvitationCount":0,"repositoryConnections":[],"requestUuid":null,"retained":["invoices"]})");

    // The slug is one path segment, so "a/b c" has to travel as a%2Fb%20c; an unescaped slash
    // would address another route. The error message shows the slug as typed.
    api.expect("GET", "/api/v1/platform/companies/a%2Fb%20c/closure").respond_json(404, R"({"message":"No."})");
    auto missing = run_harbrix(platform(api, {"company-closure", "a/b c"}));
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "harbrix: the API refused the closure review for a/b c with 404\n");
    // Many fields are missing from this body, yet the message names a single one, blockingReasons.
    // A change in the order fields are read would change this text.
    api.expect("GET", kClosure).respond_json(200, R"({"adminCount":1})");
    EXPECT_EQ(run_harbrix(platform(api, {"company-closure", "acme"})).err,
              "harbrix: the API answered the closure review for acme with 200 and a body this client could not "
              "read: the body carried no `blockingReasons` field\n");
    api.verify();
}

// Works through the refusals in the order the command makes them: missing reason, blocked review,
// missing confirmation. None of them may reach the POST.
TEST(PlatformCompanyClose, RefusalsSendNoRequest) {
    FakeApi api;
    // The second reason consists of a space, a tab and a no-break space, so trimming has to know
    // more than ASCII blanks to treat it as empty. --confirm is given in both runs, which rules
    // out the gate as the cause of the refusal.
    for (const auto& reason : std::vector<std::vector<std::string>>{{}, {"--reason", " \t\u00a0 "}}) {
        std::vector<std::string> line = platform(api, {"--confirm", "company-close", "acme"});
        line.insert(line.end(), reason.begin(), reason.end());
        auto run = run_harbrix(line);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "harbrix: Requesting a closure needs a reason: pass --reason <TEXT>.\n");
    }
    // Must come before the review cases below, which add GETs to the recorded requests. It shows
    // that the reason is checked before the review is even fetched.
    EXPECT_TRUE(api.requests().empty());

    struct Case {
        std::string blocking;
        std::string why;
    };
    // The cases pin how the sentence is built: several reasons are joined with "; ", an empty list
    // falls back to a fixed phrase, and a reason that ends in a full stop loses it, so "Live
    // site." does not print as "Live site..".
    for (const Case& c : {Case{R"(["Unpaid invoice","Live site"])", "Unpaid invoice; Live site"},
                          Case{"[]", "the review cannot be finalised"},
                          Case{R"(["Live site."])", "Live site"}}) {
        // A review with canFinalise false stops the run even though --confirm is present.
        api.expect("GET", kClosure).respond_json(200, review("false", c.blocking));
        auto run = run_harbrix(platform(api, {"--confirm", "company-close", "acme", "--reason", "done"}));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "harbrix: Closing acme is blocked: " + c.why + ".\n");
    }
    // With a finalisable review the gate is what remains. The counts in its sentence come from the
    // review: memberCount 1, and the lengths of the empty environments and domains arrays.
    api.expect("GET", kClosure).respond_json(200, review("true", "[]"));
    auto unconfirmed = run_harbrix(platform(api, {"company-close", "acme", "--reason", "done"}));
    EXPECT_EQ(unconfirmed.status, 2);
    EXPECT_EQ(unconfirmed.err,
              "harbrix: Request closure of Acme Ltd (acme): 1 member(s), 0 environment(s), 0 domain(s). Reason: done" +
                  kNothingSent);
    // The reviews were fetched, so the request list isn't empty here; checking the method is what
    // proves that no closure was posted.
    for (const auto& request : api.requests()) EXPECT_EQ(request.method, "GET");
    api.verify();
}

// Follows a closure from dry run to recorded request, with the digest of the fetched review sent
// back as reviewedDigest.
TEST(PlatformCompanyClose, DryRunReadsTheReviewAndConfirmSendsItsDigest) {
    FakeApi api;
    const std::string description =
        "Request closure of Acme Ltd (acme): 1 member(s), 0 environment(s), 1 domain(s). Reason: moving on";
    // Answers two reads, one for each dry run below: a dry run still needs the review to describe
    // what would happen. The review carries a blocking reason together with canFinalise true, so
    // the flag decides and the list alone does not block.
    api.expect("GET", kClosure).times(2).respond_json(200, review("true", R"(["Still noted"])", "", "[" + kDomain + "]"));
    // --dry-run wins when --confirm is given too. The padded reason "  moving on " must appear
    // trimmed in the description.
    auto dry = run_harbrix(platform(api, {"--dry-run", "--confirm", "company-close", "acme", "--reason", "  moving on "}));
    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_EQ(dry.out, "Would: " + description + "\nNothing was sent (--dry-run).\n");
    // The JSON form of a dry run has sent false and no result key, unlike the confirmed run
    // further down.
    EXPECT_EQ(ordered_json::parse(
                  run_harbrix(platform(api, {"--json", "--dry-run", "company-close", "acme", "--reason", "moving on"}))
                      .out)
                  .dump(),
              R"({"kind":"admin-write","outcome":{"sent":false,"description":")" + description + R"("}})");

    struct Case {
        std::string accepted;
        std::string line;
    };
    // The POST's answer decides the last line: without acceptedByEmail it reads "not accepted
    // yet", with one it names the address. The request id is printed in both cases.
    for (const Case& c : {Case{"", "  not accepted yet  request r-1"},
                          Case{R"("acceptedByEmail":"op@x.test",)", "  accepted by op@x.test  request r-1"}}) {
        // The confirmed run fetches the review again instead of relying on the dry run, so the
        // digest it sends belongs to a review read in the same run.
        api.expect("GET", kClosure).respond_json(200, review("true", R"(["Still noted"])", "", "[" + kDomain + "]"));
        // The exact body ties both inputs together: the reason trimmed from " moving on", and
        // sha256:d1 taken from the GET queued above.
        api.expect("POST", kClosure)
            .header("content-type", "application/json")
            .body(R"({"reason":"moving on","reviewedDigest":"sha256:d1"})")
            .respond_json(200, "{" + c.accepted + R"("message":"Closure recorded.","requestUuid":"r-1"})");
        auto run = run_harbrix(platform(api, {"--confirm", "company-close", "acme", "--reason", " moving on"}));
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, description + "\n  Closure recorded.\n" + c.line + "\n");
    }

    // In JSON an answer without acceptedByEmail is filled with null rather than losing the key, so
    // readers of the output see the same members either way.
    api.expect("GET", kClosure).respond_json(200, review("true", "[]"));
    api.expect("POST", kClosure).respond_json(200, R"({"message":"Closure recorded.","requestUuid":"r-2"})");
    auto json = ordered_json::parse(
        run_harbrix(platform(api, {"--json", "--confirm", "company-close", "acme", "--reason", "x"})).out);
    EXPECT_EQ(json["outcome"]["result"].dump(),
              R"({"acceptedByEmail":null,"message":"Closure recorded.","requestUuid":"r-2"})");
    EXPECT_EQ(json["outcome"]["sent"], true);

    // The review passes but the POST is refused. Standard output must stay empty, so the
    // description printed on success may not be written before the answer is known.
    api.expect("GET", kClosure).respond_json(200, review("true", "[]"));
    api.expect("POST", kClosure).respond_json(409, R"({"message":"Already requested."})");
    auto conflict = run_harbrix(platform(api, {"--confirm", "company-close", "acme", "--reason", "x"}));
    EXPECT_EQ(conflict.status, 1);
    EXPECT_EQ(conflict.out, "");
    EXPECT_EQ(conflict.err, "harbrix: the API refused the closure request for acme with 409\n");
    api.verify();
}

// Acceptance differs from the closure request in three ways: no reason, no prior review and no
// request body. What the user reads after a confirmed run is the message from the API.
TEST(PlatformCompanyCloseAccept, SendsNoBodyAndPrintsTheAnswersSentence) {
    FakeApi api;
    const std::string description = "Accept the recorded closure of a/b. This is the step that acts on it.";
    // The closing line here is "Nothing was sent." without the "(--dry-run)" suffix that
    // company-close prints, and the JSON form puts both sentences into a single description
    // string.
    auto dry = run_harbrix(platform(api, {"--dry-run", "--confirm", "company-close-accept", "a/b"}));
    EXPECT_EQ(dry.out, "Would: " + description + "\nNothing was sent.\n");
    EXPECT_EQ(ordered_json::parse(run_harbrix(platform(api, {"--json", "--dry-run", "company-close-accept", "a/b"})).out)
                  .dump(),
              R"({"kind":"admin-message","description":"Would: )" + description + R"(\nNothing was sent."})");
    EXPECT_EQ(run_harbrix(platform(api, {"company-close-accept", "a/b"})).err, "harbrix: " + description + kNothingSent);
    // Covers all three runs above. Unlike company-close, neither the dry run nor the unconfirmed
    // run reads anything from the API.
    EXPECT_TRUE(api.requests().empty());

    const std::string path = "/api/v1/platform/companies/a%2Fb/closure/accept";
    // An explicit content-length of 0 and an empty body are both required. Two answers are queued,
    // for the text run and the JSON run.
    api.expect("POST", path)
        .header("content-length", "0")
        .header("accept", "application/json")
        .body("")
        .times(2)
        .respond_json(200, R"({"message":"Closure accepted; the company closes tonight."})");
    EXPECT_EQ(run_harbrix(platform(api, {"--confirm", "company-close-accept", "a/b"})).out,
              "Closure accepted; the company closes tonight.\n");
    EXPECT_EQ(ordered_json::parse(run_harbrix(platform(api, {"--json", "--confirm", "company-close-accept", "a/b"})).out)
                  .dump(),
              R"({"kind":"admin-message","description":"Closure accepted; the company closes tonight."})");
    // A content type would announce a body that isn't there. The loop covers the two confirmed
    // POSTs made so far; the target is printed if one fails.
    for (const auto& request : api.requests()) EXPECT_FALSE(request.header("content-type")) << request.target;

    // A success status isn't enough: the output is the answer's message, so an empty 204 counts as
    // an unreadable answer and ends with status 2 rather than 1.
    api.expect("POST", path).respond_json(204, "");
    auto unread = run_harbrix(platform(api, {"--confirm", "company-close-accept", "a/b"}));
    EXPECT_EQ(unread.status, 2);
    EXPECT_EQ(unread.err,
              "harbrix: the API answered the closure acceptance for a/b with 204 and a body this client could not "
              "read\n");
    api.verify();
}

// Builds a complete account review around a raw JSON array of blocking entries. No optional key is
// left out, so the same text can serve as the expected JSON output. The timestamps are plain
// letters, which shows that the client prints them unparsed.
std::string account_review(const std::string& blocking) {
    return R"({"blockingReasons":)" + blocking +
           R"(,"digest":"sha256:u1","email":"ann@x.test","environmentLogins":[],"expiresAt":"E",)"
           R"("generatedAt":"G","hasProfilePicture":false,"memberships":[{"companyName":"Acme","companySlug":"acme",)"
           R"("environmentCount":1,"isLastAdministrator":true,"role":"Company Admin"}],"name":"Ann",)"
           R"("pendingInvitationsReceived":[],"pendingInvitationsSent":[],"personalGrants":[],)"
           R"("personalKeyCount":0,"removed":["profile"],"retained":[],"userUuid":"u-1"})";
}

// The user id "u 1" is escaped in the path but shown as typed in messages. Text output summarises
// the review, and --json hands it on in full.
TEST(PlatformUserClosure, ReviewAsTextAndJson) {
    FakeApi api;
    const std::string path = "/api/v1/platform/users/u%201/closure";
    // Shared by both cases, since blocking entries affect just the tail. The two counts are array
    // lengths: one membership and no environmentLogins.
    const std::string header = "ann@x.test\n  digest      sha256:u1\n  generated   G  expires E\n"
                               "  memberships 1\n  logins      0\n";
    struct Case {
        std::string blocking;
        std::string tail;
    };
    // The two entries differ in their outstanding list: an empty one adds nothing to the line, and
    // a filled one is appended after "outstanding:" with ", " between items.
    const Case cases[] = {
        {"[]", "  nothing blocking\n"},
        {R"([{"companyName":"Acme","companySlug":"acme","outstanding":[],"reason":"Last admin","role":"Company Admin"},)"
         R"({"companyName":"Beta","companySlug":"beta","outstanding":["invoice 7","site"],"reason":"Owes","role":"r"}])",
         "  blocking (2):\n    Acme (acme)  Last admin\n    Beta (beta)  Owes  outstanding: invoice 7, site\n"},
    };
    for (const Case& c : cases) {
        api.expect("GET", path).respond_json(200, account_review(c.blocking));
        auto run = run_harbrix(platform(api, {"user-closure", "u 1"}));
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, header + c.tail);
    }
    api.expect("GET", path).respond_json(200, account_review("[]"));
    auto json = ordered_json::parse(run_harbrix(platform(api, {"--json", "user-closure", "u 1"})).out);
    EXPECT_EQ(json["kind"], "user-closure");
    // The expected text goes through parse and dump as well, so spacing can't cause a difference
    // while key order still can.
    EXPECT_EQ(json["review"].dump(), ordered_json::parse(account_review("[]")).dump());

    // As with the company review, a 200 whose body lacks a needed field is reported by naming that
    // field, and ends with status 2.
    api.expect("GET", path).respond_json(200, R"({"blockingReasons":[]})");
    auto unread = run_harbrix(platform(api, {"user-closure", "u 1"}));
    EXPECT_EQ(unread.status, 2);
    EXPECT_EQ(unread.err,
              "harbrix: the API answered the closure review for user u 1 with 200 and a body this client could not "
              "read: the body carried no `digest` field\n");
    api.verify();
}

// Holds one fixed path in the temporary folder, so a test can rewrite the content between runs and
// keep passing the same argument. Constructing it creates no file; write() does.
class RolesFile {
public:
    explicit RolesFile(const TempDir& dir) : path_((dir.path() / "roles.json").string()) {}
    // Truncation means that a shorter second content leaves nothing of the first behind. The
    // stream is a temporary, so it is flushed and closed before the statement ends and the command
    // can read the whole file. The returned reference lives as long as this object.
    const std::string& write(const std::string& content) {
        std::ofstream(path_, std::ios::binary | std::ios::trunc) << content;
        return path_;
    }
    [[nodiscard]] const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Runs every case with --dry-run, which would pass the gate, so a failure can only come from
// checking the file. Each bad file is told apart by one of three messages.
TEST(PlatformUserRoles, TheFileIsCheckedBeforeTheGate) {
    TempDir dir;
    RolesFile file(dir);
    const std::filesystem::path fifo = dir.path() / "fifo";
    // Opening a FIFO for reading normally waits for a writer, and none exists here. The command
    // has to recognise the file type without blocking, or this test would hang.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string padded = R"({"roles":["User"]})";
    struct Case {
        std::string name;
        std::string path;
        std::string failure;  // empty: the file is read
    };
    const std::string not_regular = "is not a regular file of at most 262144 bytes";
    const std::string unreadable = "could not be read";
    const std::string invalid = "is not valid JSON for this request";
    // Paths with a suffix are siblings of roles.json and are written below; roles.json itself is
    // never created in this test.
    const Case cases[] = {
        {"exactly the limit", file.path() + ".max", ""},
        {"one byte over", file.path() + ".over", not_regular},
        {"a folder", dir.str(), not_regular},
        {"a FIFO", fifo.string(), not_regular},
        {"missing", (dir.path() / "none.json").string(), unreadable},
        {"not UTF-8", file.path() + ".latin", unreadable},
        {"lower-case role", file.path() + ".lower", invalid},
        {"bare word", file.path() + ".admin", invalid},
        {"roles twice", file.path() + ".twice", invalid},
        {"trailing text", file.path() + ".trailing", invalid},
    };
    // The JSON is 18 bytes, so 262126 spaces bring the file to exactly 262144. Trailing blanks are
    // valid JSON, which leaves size as the one thing being tested.
    std::ofstream(file.path() + ".max") << padded << std::string(262144 - padded.size(), ' ');
    // One space more gives 262145 bytes, the smallest size that must be refused; the pair fixes
    // the comparison as "at most".
    std::ofstream(file.path() + ".over") << padded << std::string(262145 - padded.size(), ' ');
    // The byte E9 starts a three-byte sequence in UTF-8, but a quote follows it. This is reported
    // as an unreadable file rather than as invalid JSON.
    std::ofstream(file.path() + ".latin") << "{\"roles\":[\"User\"],\"note\":\"caf\xE9\"}";
    std::ofstream(file.path() + ".lower") << R"({"roles":["super admin"]})";
    std::ofstream(file.path() + ".admin") << R"({"roles":["Admin"]})";
    // Both entries hold the same value, so no information would be lost by keeping either; the
    // repeated key alone is enough for a refusal.
    std::ofstream(file.path() + ".twice") << R"({"roles":["User"],"roles":["User"]})";
    // The object before the stray "x" is valid, so the reader has to check that nothing but blanks
    // follows it.
    std::ofstream(file.path() + ".trailing") << R"({"roles":["User"]} x)";
    FakeApi api;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = run_harbrix(platform(api, {"--dry-run", "user-roles", "set", "--uuid", "u-1", "--file", c.path}));
        if (c.failure.empty()) {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.out, "Would: Replace the platform roles for user u-1 with User.\nNothing was sent (--dry-run).\n");
        } else {
            EXPECT_EQ(run.status, 2);
            EXPECT_EQ(run.out, "");
            // The path is repeated in brackets exactly as it was given on the command line.
            EXPECT_EQ(run.err, "harbrix: the platform roles file [" + c.path + "] " + c.failure + "\n");
        }
    }
    EXPECT_TRUE(api.requests().empty());
}

// Sends the list as written, without sorting or removing duplicates, and then reports the roles
// from the answer, which may differ in both respects.
TEST(PlatformUserRoles, SendsTheRolesInTheFilesOrder) {
    TempDir dir;
    RolesFile file(dir);
    FakeApi api;
    const std::string path = "/api/v1/platform/users/u-1/roles";

    // The outer array stands in place of the object, with the role list as its first element. The
    // body sent is still the object form, so the file's shape does not leak into the request.
    file.write(R"([["Super Admin","User","User"]])");
    api.expect("PATCH", path)
        .header("content-type", "application/json")
        .body(R"({"roles":["Super Admin","User","User"]})")
        .respond_json(200, R"({"email":"ann@x.test","roles":["User","Super Admin"],"uuid":"u-1"})");
    auto run = run_harbrix(platform(api, {"--confirm", "user-roles", "set", "--uuid", "u-1", "--file", file.path()}));
    EXPECT_EQ(run.status, 0) << run.err;
    // The first line comes from the file (three entries), the second from the API's answer (two
    // entries in another order).
    EXPECT_EQ(run.out,
              "Replace the platform roles for user u-1 with Super Admin, User, User.\n"
              "Platform roles for ann@x.test: User, Super Admin.\n");

    // An empty list is a valid request that removes every role, worded as "none". The extra reason
    // key is accepted in the file but is not part of the PATCH body expected below.
    file.write(R"({"roles":[],"reason":"offboarding"})");
    EXPECT_EQ(run_harbrix(platform(api, {"user-roles", "set", "--uuid", "u-1", "--file", file.path()})).err,
              "harbrix: Replace the platform roles for user u-1 with none." + kNothingSent);
    // The envelope kind is platformRoleWrite here, while company-close uses admin-write; a script
    // reading the output has to handle each spelling.
    EXPECT_EQ(ordered_json::parse(run_harbrix(platform(api, {"--json", "--dry-run", "user-roles", "set", "--uuid", "u-1",
                                                             "--file", file.path()}))
                                      .out)
                  .dump(),
              R"({"kind":"platformRoleWrite","outcome":{"sent":false,)"
              R"("description":"Replace the platform roles for user u-1 with none."}})");
    api.expect("PATCH", path)
        .body(R"({"roles":[]})")
        .respond_json(200, R"({"email":"ann@x.test","roles":[],"uuid":"u-1"})");
    auto json = ordered_json::parse(
        run_harbrix(platform(api, {"--json", "--confirm", "user-roles", "set", "--uuid", "u-1", "--file", file.path()}))
            .out);
    EXPECT_EQ(json["outcome"]["result"].dump(), R"({"email":"ann@x.test","roles":[],"uuid":"u-1"})");

    // The field names under errors are added to the message after "in"; the texts "Invalid." and
    // "bad" are not printed.
    api.expect("PATCH", path).respond_json(422, R"({"message":"Invalid.","errors":{"roles":["bad"]}})");
    auto refused = run_harbrix(platform(api, {"--confirm", "user-roles", "set", "--uuid", "u-1", "--file", file.path()}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused the platform role set with 422 in roles\n");
    api.verify();
}

}  // namespace
}  // namespace platform_closures_test
}  // namespace harbrix::testing
