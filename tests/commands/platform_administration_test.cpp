// The operator's administration writes from reviewed request files against the fake API: the
// file is opened only when the write is sent, read within its bound and rebuilt into the body;
// the company of the company-scoped kinds comes from --company alone, after the file; the
// resolution of a notice, user closure and a cluster's system database pools.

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
namespace platform_administration_test {
namespace {

using nlohmann::ordered_json;

// Runs the real program against a FakeApi to pin down how the operator's file-based writes turn a
// JSON file into a request and an answer into output. A test registers the expected request first,
// starts the program with no_company_args, compares exit status and output as exact text, and ends
// with verify. The helper puts the API address and a token in front and adds no company, so a test
// that needs one passes --company itself. Across the tests, exit status 1 goes with an API
// refusal, 2 with a refused command line, file or unreadable answer.
std::vector<std::string> no_company_args(const FakeApi& api, std::vector<std::string> tail) {
    std::vector<std::string> all{"--api-url", api.api_url(), "--token", "t"};
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
}

// The same sentence appears in the sent output, the dry run, the JSON outcome and the refusal
// without --confirm, so all of these are checked against this one text.
const std::string kCompanyAdd = "CompanyAdd: apply the reviewed typed request.";
// Its members are out of order and `extra` is unknown to the request. The body below has neither
// trait, so a program that passed the file through unchanged would fail the comparison.
const std::string kCompanyDocument = R"({"slug":"acme","name":"Acme","extra":1,"adminEmail":"a@acme.example"})";
const std::string kCompanyBody = R"({"adminEmail":"a@acme.example","name":"Acme","slug":"acme"})";
// The tests expect this text back, indented by pretty or compact inside the JSON outcome, so its
// members must stay in the order in which the program prints them.
const std::string kCompanyAnswer =
    R"({"admins":[{"email":"a@acme.example","name":"Ann","uuid":"u-1"}],"createdAt":"2026-01-01T00:00:00Z",)"
    R"("environmentCount":0,"memberCount":1,"name":"Acme","slug":"acme"})";

// Goes through a table of files that are either sent or refused, then through runs that must end
// before the file is opened.
TEST(PlatformRequestFile, IsReadOnlyWhenSentWithinItsBoundAndRebuilt) {
    TempDir dir;
    FakeApi api;
    // Trailing spaces are legal JSON whitespace, so this file is valid and exactly 262144 bytes
    // long. The `one byte over` row adds a single space, which leaves size as the only reason for
    // its refusal.
    const std::string padded = kCompanyDocument + std::string(262144 - kCompanyDocument.size(), ' ');
    // A plain open of a fifo for reading waits until a writer appears, and none ever does here. A
    // program that did not guard against this would hang the test instead of printing the refusal.
    ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.path() / "folder");

    // Nothing creates this file. It serves the `missing` row and, further down, shows which runs
    // never get as far as opening it.
    const std::string missing = (dir.path() / "missing.json").string();
    // Builds the whole error line, with prefix, path in brackets and newline, so that the
    // comparison is exact.
    auto refused = [](const std::string& path, const std::string& why) {
        return "harbrix: the CompanyAdd file [" + path + "] " + why + "\n";
    };
    // One message covers both size and kind: the folder and the fifo are expected to give the same
    // text as the file that is too long.
    const std::string too_big = "is not a regular file of at most 262144 bytes";
    const std::string unreadable = "could not be read";
    const std::string invalid = "is not valid JSON for this request";

    // A row fills exactly one of `body` and `err`. An empty `body` is what marks a refusal, so a
    // row with both empty would be checked as a refusal with no reason.
    struct Case {
        std::string name;
        std::string path;  // the file as given; empty for a write that is sent
        std::string body;  // the body sent, or empty when the file is refused
        std::string err;
    };
    // The files are written while this list is built, before the first run, so each row needs a
    // file name of its own. Bytes that are not UTF-8 count as unreadable, while a byte-order mark,
    // which is valid UTF-8, gets as far as the parser and fails there. The array form gives values
    // by position in the rebuilt order: adminEmail, discountCode, name, slug. A null discountCode
    // is sent as null, yet one left out stays out, as the first row shows. A repeated member is
    // refused rather than letting the last one win.
    const std::vector<Case> cases = {
        {"exact bound", write_file(dir, "exact.json", padded), kCompanyBody, ""},
        {"one byte over", write_file(dir, "over.json", padded + " "), "", too_big},
        {"folder", (dir.path() / "folder").string(), "", too_big},
        {"fifo", (dir.path() / "fifo").string(), "", too_big},
        {"missing", missing, "", unreadable},
        {"not UTF-8", write_file(dir, "latin1.json", "{\"slug\":\"caf\xe9\",\"name\":\"n\",\"adminEmail\":\"a\"}"), "",
         unreadable},
        {"byte-order mark", write_file(dir, "bom.json", "\xEF\xBB\xBF" + kCompanyDocument), "", invalid},
        {"two values", write_file(dir, "two.json", kCompanyDocument + " {}"), "", invalid},
        {"empty", write_file(dir, "empty.json", " \n"), "", invalid},
        {"array form", write_file(dir, "array.json", R"(["a@acme.example",null,"Acme","acme"])"),
         R"({"adminEmail":"a@acme.example","discountCode":null,"name":"Acme","slug":"acme"})", ""},
        {"null kept, order rebuilt",
         write_file(dir, "null.json", R"({"discountCode":null,"slug":"acme","adminEmail":"a@acme.example","name":"Acme"})"),
         R"({"adminEmail":"a@acme.example","discountCode":null,"name":"Acme","slug":"acme"})", ""},
        {"code kept", write_file(dir, "code.json", R"({"discountCode":"LAUNCH","slug":"acme","adminEmail":"a","name":"A"})"),
         R"({"adminEmail":"a","discountCode":"LAUNCH","name":"A","slug":"acme"})", ""},
        {"duplicate member", write_file(dir, "dup.json", R"({"slug":"a","slug":"b","adminEmail":"a","name":"A"})"), "",
         invalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only a row that is sent gets an expectation, and it must be in place before the program
        // starts, as the request arrives during the run.
        if (!c.body.empty()) {
            api.expect("POST", "/api/v1/platform/companies")
                .header("content-type", "application/json")
                .header("accept", "application/json")
                .body(c.body)
                .respond_json(201, kCompanyAnswer);
        }
        // Every row carries --confirm, so a refusal here comes from the file and not from the
        // missing confirmation.
        auto run = run_harbrix(no_company_args(api, {"--confirm", "platform", "company-add", "--file", c.path}));
        if (c.body.empty()) {
            EXPECT_EQ(run.status, 2);
            // The description must not reach standard output before the file has been accepted, or
            // a script could take it for a write that was sent.
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err, refused(c.path, c.err));
        } else {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.out, kCompanyAdd + "\n" + pretty(kCompanyAnswer) + "\n");
        }
    }

    // Neither a dry run nor a refusal opens the file, so a missing one does not matter.
    auto dry = run_harbrix(no_company_args(api, {"--dry-run", "--confirm", "platform", "company-add", "--file", missing}));
    // The run was given --confirm as well, so this also shows that --dry-run wins over it.
    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_EQ(dry.out, "Would: " + kCompanyAdd + "\nNothing was sent (--dry-run).\n");
    auto dry_json = run_harbrix(no_company_args(api, {"--json", "--dry-run", "platform", "company-add", "--file", missing}));
    // ordered_json keeps members in the order they were printed, so the dump checks their order
    // too. A dry run carries no `result` member.
    EXPECT_EQ(ordered_json::parse(dry_json.out).dump(), R"({"sent":false,"description":")" + kCompanyAdd + R"("})");
    auto unconfirmed = run_harbrix(no_company_args(api, {"platform", "company-add", "--file", missing}));
    EXPECT_EQ(unconfirmed.status, 2);
    EXPECT_EQ(unconfirmed.err, "harbrix: " + kCompanyAdd + kNothingSent);
    api.verify();
}

// Sends one valid file several times and changes only the API's answer, then shows an option that
// is refused before any sending.
TEST(PlatformCompanyAdd, SentAnswerAndItsFailures) {
    TempDir dir;
    FakeApi api;
    const std::string file = write_file(dir, "company.json", kCompanyDocument);
    // The extra options go to the front of the line, ahead of the word `platform`. Each call is a
    // complete run and uses up one expectation, so the matching expect has to come first.
    const auto add = [&](std::vector<std::string> extra = {}) {
        std::vector<std::string> line{"--confirm", "platform", "company-add", "--file", file};
        line.insert(line.begin(), extra.begin(), extra.end());
        return run_harbrix(no_company_args(api, line));
    };

    api.expect("POST", "/api/v1/platform/companies").body(kCompanyBody).respond_json(201, kCompanyAnswer);
    auto sent = add({"--json"});
    EXPECT_EQ(sent.status, 0) << sent.err;
    EXPECT_EQ(ordered_json::parse(sent.out).dump(),
              R"({"sent":true,"description":")" + kCompanyAdd + R"(","result":)" + kCompanyAnswer + "}");

    // The body is the one the previous run accepted, so the status alone makes the difference:
    // CompanyAdd takes 201 and nothing else, not even another success status.
    api.expect("POST", "/api/v1/platform/companies").respond_json(200, kCompanyAnswer);
    auto wrong_status = add();
    EXPECT_EQ(wrong_status.status, 2);
    EXPECT_EQ(wrong_status.err, "harbrix: the API answered CompanyAdd with 200 and a body this client could not read\n");

    // The answer lists slug before name while the error line has name first, so the order of the
    // API is not kept. The messages `taken` and `short` are left out, and the request id gets a
    // line of its own.
    api.expect("POST", "/api/v1/platform/companies")
        .respond_json(422, R"({"message":"Invalid.","errors":{"slug":["taken"],"name":["short"]}})",
                      {{"X-Request-Id", "req-9"}});
    auto rejected = add();
    EXPECT_EQ(rejected.status, 1);
    EXPECT_EQ(rejected.err, "harbrix: the API refused CompanyAdd with 422 in name, slug\nRequest req-9\n");

    // The company goes only to the commands that read it.
    auto with_company = run_harbrix(no_company_args(api, {"--company", "acme", "--dry-run", "platform", "company-add", "--file", file}));
    // The line also has --dry-run, so the option is refused even when nothing would be sent.
    EXPECT_EQ(with_company.status, 2);
    EXPECT_EQ(with_company.err,
              "harbrix: --company only applies to company commands, and this command does not read it\n");
    api.verify();
}

const std::string kMemberAnswer =
    R"({"joinedAt":"2026-01-02T00:00:00Z","role":"Company Member","strongAuthEnrolled":false,)"
    R"("user":{"email":"m@acme.example","emailVerified":true,"emailVerifiedAt":null,"name":"Mo",)"
    R"("profilePicture":null,"uuid":"u-2"}})";

// The company is asked for only when sending, and only after the file parsed.
TEST(PlatformCompanyMemberAdd, CompanyComesFromTheOptionAfterTheFile) {
    TempDir dir;
    FakeApi api;
    // The two files differ in member order and in the case of the role. Order does not matter, but
    // `company member` is refused, so the role must match exactly, capitals included.
    const std::string good = write_file(dir, "member.json", R"({"role":"Company Member","email":"m@acme.example"})");
    const std::string lower = write_file(dir, "lower.json", R"({"email":"m@acme.example","role":"company member"})");
    const std::string missing = (dir.path() / "missing.json").string();
    const std::string description = "CompanyMemberAdd: apply the reviewed typed request.";
    // Every run of the table has this variable set, and the first row still demands --company. A
    // company from the environment therefore never decides where such a write goes.
    const RunOptions env{{{"HARBRIX_COMPANY", "acme"}}};

    // `err` holds the message without its prefix and final newline, which the loop adds.
    struct Case {
        std::vector<std::string> line;
        std::string err;
    };
    // The rows fix the order of the checks. All four lack --company, but the missing and the
    // invalid file are reported first, so the file is read before the company is asked for. The
    // last row also lacks --confirm, and that is reported ahead of everything else. kNothingSent
    // ends in a newline, which is cut off because the loop adds one.
    const std::vector<Case> cases = {
        {{"--confirm", "platform", "company-member-add", "--file", good}, "--company <slug> is required."},
        {{"--confirm", "platform", "company-member-add", "--file", missing},
         "the CompanyMemberAdd file [" + missing + "] could not be read"},
        {{"--confirm", "platform", "company-member-add", "--file", lower},
         "the CompanyMemberAdd file [" + lower + "] is not valid JSON for this request"},
        {{"platform", "company-member-add", "--file", good}, description + kNothingSent.substr(0, kNothingSent.size() - 1)},
    };
    for (const Case& c : cases) {
        auto run = run_harbrix(no_company_args(api, c.line), env);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "harbrix: " + c.err + "\n");
    }
    auto dry = run_harbrix(no_company_args(api, {"--dry-run", "platform", "company-member-add", "--file", missing}));
    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_EQ(dry.out, "Would: " + description + "\nNothing was sent (--dry-run).\n");
    // None of the five runs so far may have reached the API. This has to stand before the accepted
    // write below, which does leave a request behind.
    EXPECT_TRUE(api.requests().empty());

    // The slug `a/b c` must stay one path segment, so its slash becomes %2F and its space %20.
    // Left as it is, the slash would address another path.
    api.expect("POST", "/api/v1/platform/companies/a%2Fb%20c/members")
        .body(R"({"email":"m@acme.example","role":"Company Member"})")
        .respond_json(201, kMemberAnswer);
    auto sent = run_harbrix(no_company_args(api, {"--company", "a/b c", "--confirm", "platform", "company-member-add", "--file", good}));
    EXPECT_EQ(sent.status, 0) << sent.err;
    EXPECT_EQ(sent.out, description + "\n" + pretty(kMemberAnswer) + "\n");
    api.verify();
}

// Checks two settings writes whose members have types of their own: a boolean, and a UUID that may
// be null or absent.
TEST(PlatformSettingsWrites, AlertAndYahooBodies) {
    TempDir dir;
    FakeApi api;
    const std::string alerts_answer =
        R"({"deliveries":[{"acceptedAt":null,"attempts":1,"email":"ops@x.test","lastAttemptedAt":null,)"
        R"("lastError":null,"status":"pending","uuid":"d-1"}],"maxRecipients":5,"monitoringEnabled":true,)"
        R"("recipients":[{"createdAt":"2026-01-01T00:00:00Z","email":"ops@x.test","enabled":true,"uuid":"r-1"}],)"
        R"("transportConfigured":true})";
    api.expect("PATCH", "/api/v1/platform/alerts/settings")
        .header("content-type", "application/json")
        .body(R"({"monitoringEnabled":true})")
        .respond_json(200, alerts_answer);
    auto alerts = run_harbrix(no_company_args(api, {"--confirm", "platform", "alert-settings-set", "--file",
                                             write_file(dir, "a.json", R"({"monitoringEnabled":true,"x":2})")}));
    EXPECT_EQ(alerts.status, 0) << alerts.err;
    EXPECT_EQ(alerts.out, "AlertSettingsSet: apply the reviewed typed request.\n" + pretty(alerts_answer) + "\n");
    // The text "true" is not turned into a boolean. A file with the wrong type is refused before
    // anything is sent.
    const std::string text_flag = write_file(dir, "t.json", R"({"monitoringEnabled":"true"})");
    EXPECT_EQ(run_harbrix(no_company_args(api, {"--confirm", "platform", "alert-settings-set", "--file", text_flag})).err,
              "harbrix: the AlertSettingsSet file [" + text_flag + "] is not valid JSON for this request\n");

    const std::string yahoo_answer =
        R"({"eligibleMailboxes":[{"address":"fbl@x.test","uuid":"m-1"}],"enabled":true,"lastComplaintAt":null,)"
        R"("lastError":null,"lastPolledAt":null,"lastProcessedUid":0,"lastRejectedAt":null,)"
        R"("lastRejectionReason":null,"lastSuccessAt":null,"mailboxAddress":"fbl@x.test","mailboxUuid":"m-1",)"
        R"("pollingEnabled":true,"status":"ok","uidValidity":null})";
    struct Case {
        std::string document;
        std::string body;
    };
    // The UUID is sent in lower case whatever the file has. The other two rows keep null and
    // absent apart: a null mailboxUuid is sent as null, while a missing one does not appear in the
    // body, so the API can tell `set to nothing` from `not mentioned`.
    for (const Case& c : {Case{R"({"enabled":true,"mailboxUuid":"7B8C9D0E-1F2A-4B3C-9D4E-5F6A7B8C9D0E"})",
                               R"({"enabled":true,"mailboxUuid":"7b8c9d0e-1f2a-4b3c-9d4e-5f6a7b8c9d0e"})"},
                          Case{R"({"mailboxUuid":null,"enabled":false})", R"({"enabled":false,"mailboxUuid":null})"},
                          Case{R"({"enabled":false})", R"({"enabled":false})"}}) {
        api.expect("PATCH", "/api/v1/platform/email-monitoring/yahoo-feedback").body(c.body).respond_json(200, yahoo_answer);
        auto run = run_harbrix(no_company_args(api, {"--confirm", "platform", "yahoo-feedback-set", "--file",
                                              write_file(dir, "y.json", c.document)}));
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "YahooFeedbackSet: apply the reviewed typed request.\n" + pretty(yahoo_answer) + "\n");
    }
    // `inbox` is a valid JSON string but not a UUID, so the value is checked on this side and no
    // request needs an expectation.
    const std::string not_uuid = write_file(dir, "n.json", R"({"enabled":true,"mailboxUuid":"inbox"})");
    EXPECT_EQ(run_harbrix(no_company_args(api, {"--confirm", "platform", "yahoo-feedback-set", "--file", not_uuid})).err,
              "harbrix: the YahooFeedbackSet file [" + not_uuid + "] is not valid JSON for this request\n");
    api.verify();
}

const std::string kNotice =
    R"({"details":{"approximateDataSubjects":"40","approximateRecords":"120","believedFrom":null,)"
    R"("contact":"dpo@acme.example","dataCategories":"names","likelyConsequences":"phishing",)"
    R"("measuresTaken":"rotated keys","nature":"leaked backup"},"environmentName":"shop",)"
    R"("environmentUuid":"e-1","raisedAt":"2026-02-02T00:00:00Z","resolvedAt":null,"uuid":"n-1"})";

// Raises a notice three times with different `believedFrom` values, then follows a resolution
// through its dry run, its missing company, its success and a 404.
TEST(PlatformSecurityCompromise, RaiseKeepsTheInstantAndResolveNeedsTheCompanyOnlyWhenSent) {
    TempDir dir;
    FakeApi api;
    // The object is left open on purpose: each row appends its own member and the closing brace.
    // The members stand in reverse order, so the body can match only if it is rebuilt.
    const std::string head =
        R"({"nature":"leaked backup","measuresTaken":"rotated keys","likelyConsequences":"phishing","environmentUuids":[],)"
        R"("dataCategories":"names","contact":"dpo@acme.example","approximateRecords":"120","approximateDataSubjects":"40")";
    // The expected body is cut where `believedFrom` belongs, between approximateRecords and
    // contact.
    const std::string sent_head = R"({"approximateDataSubjects":"40","approximateRecords":"120",)";
    const std::string sent_tail =
        R"("contact":"dpo@acme.example","dataCategories":"names","environmentUuids":[],"likelyConsequences":"phishing",)"
        R"("measuresTaken":"rotated keys","nature":"leaked backup"})";
    // `extra` begins with a comma and `believed` ends with one, so the joined text stays valid
    // JSON when both are empty.
    struct Case {
        std::string extra;
        std::string believed;
    };
    // In the last row the instant 08:00:00.50+02:00 is sent as 08:00:00.5+02:00. The trailing zero
    // of the fraction goes, but the offset stays and the time is not converted to UTC.
    for (const Case& c : {Case{"", ""}, Case{R"(,"believedFrom":null)", R"("believedFrom":null,)"},
                          Case{R"(,"believedFrom":"2026-02-01T08:00:00.50+02:00")",
                               R"("believedFrom":"2026-02-01T08:00:00.5+02:00",)"}}) {
        api.expect("POST", "/api/v1/platform/companies/acme/security-compromises")
            .body(sent_head + c.believed + sent_tail)
            .respond_json(201, R"({"notices":[)" + kNotice + "]}");
        auto run = run_harbrix(no_company_args(api, {"--company", "acme", "--confirm", "platform", "security-compromise-raise",
                                              "--file", write_file(dir, "n.json", head + c.extra + "}")}));
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "SecurityCompromiseRaise: apply the reviewed typed request.\n" +
                               pretty(R"({"notices":[)" + kNotice + "]}") + "\n");
    }

    const std::string resolve = "Resolve security compromise notice n/1.";
    // This succeeds without any company, because a dry run builds no path that would need one.
    auto dry = run_harbrix(no_company_args(api, {"--dry-run", "platform", "security-compromise-resolve", "n/1"}));
    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_EQ(dry.out, "Would: " + resolve + "\nNothing was sent (--dry-run).\n");
    // As with the member command, HARBRIX_COMPANY does not stand in for the option. Here there is
    // no file, so the company is the first thing found missing once the write is confirmed.
    auto no_company = run_harbrix(no_company_args(api, {"--confirm", "platform", "security-compromise-resolve", "n/1"}),
                                  {{{"HARBRIX_COMPANY", "acme"}}});
    EXPECT_EQ(no_company.status, 2);
    EXPECT_EQ(no_company.err, "harbrix: --company <slug> is required.\n");

    // The id `n/1` is escaped in the path but printed as typed in the description. The POST has no
    // body and says so with a content length of 0.
    api.expect("POST", "/api/v1/platform/companies/acme/security-compromises/n%2F1/resolve")
        .header("content-length", "0")
        .body("")
        .respond_json(200, kNotice);
    auto sent = run_harbrix(
        no_company_args(api, {"--json", "--company", "acme", "--confirm", "platform", "security-compromise-resolve", "n/1"}));
    EXPECT_EQ(sent.status, 0) << sent.err;
    EXPECT_EQ(ordered_json::parse(sent.out).dump(),
              R"({"sent":true,"description":")" + resolve + R"(","result":)" + kNotice + "}");
    // back() is the request of the run just above, so this check must come before the next run.
    // With no body there is no content type to declare.
    EXPECT_FALSE(api.requests().back().header("content-type"));

    // A 404 is reported under the name of the operation, without the API's own message.
    api.expect("POST", "/api/v1/platform/companies/acme/security-compromises/n-1/resolve").respond_json(404, R"({"message":"No."})");
    auto gone = run_harbrix(no_company_args(api, {"--company", "acme", "--confirm", "platform", "security-compromise-resolve", "n-1"}));
    EXPECT_EQ(gone.status, 1);
    EXPECT_EQ(gone.err, "harbrix: the API refused notice resolution with 404\n");
    api.verify();
}

// Closes an account from a file that holds a reason and the digest of what was reviewed. Both must
// reach the API untouched.
TEST(PlatformUserClose, SendsTheReviewedDigestAsWritten) {
    TempDir dir;
    FakeApi api;
    const std::string description = "Close account u 1 against its reviewed inventory.";
    const std::string missing = (dir.path() / "none.json").string();
    auto dry = run_harbrix(no_company_args(api, {"--json", "--dry-run", "platform", "user-close", "u 1", "--file", missing}));
    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_EQ(ordered_json::parse(dry.out).dump(), R"({"sent":false,"description":")" + description + R"("})");

    // The digest is required: a reason alone is refused, so no closure can be sent without naming
    // the inventory it was reviewed against.
    const std::string no_digest = write_file(dir, "r.json", R"({"reason":"left"})");
    EXPECT_EQ(run_harbrix(no_company_args(api, {"--confirm", "platform", "user-close", "u 1", "--file", no_digest})).err,
              "harbrix: the account closure file [" + no_digest + "] is not valid JSON for this request\n");

    // This is the expected output, not the API's answer. The answer below has no `archive`, and
    // the program prints the absent member as null.
    const std::string closure =
        R"({"archive":null,"closedAt":"2026-03-01T00:00:00Z","closureUuid":"c-1","email":"u@x.test",)"
        R"("outstanding":["invoices"],"userUuid":"u-1"})";
    api.expect("POST", "/api/v1/platform/users/u%201/closure")
        .header("content-type", "application/json")
        .body(R"({"reason":" left ","reviewedDigest":"sha256:ab"})")
        .respond_json(200, R"({"closedAt":"2026-03-01T00:00:00Z","closureUuid":"c-1","email":"u@x.test",)"
                           R"("outstanding":["invoices"],"userUuid":"u-1"})");
    // The unknown `note` is dropped, while the spaces around ` left ` survive into the body, so
    // the reason is not trimmed.
    const std::string file =
        write_file(dir, "c.json", R"({"reviewedDigest":"sha256:ab","note":"x","reason":" left "})");
    auto sent = run_harbrix(no_company_args(api, {"--confirm", "platform", "user-close", "u 1", "--file", file}));
    EXPECT_EQ(sent.status, 0) << sent.err;
    EXPECT_EQ(sent.out, description + "\n" + pretty(closure) + "\n");

    // 204 is a success status, but it brings no closure record to print, so the run ends with 2
    // instead of reporting success.
    api.expect("POST", "/api/v1/platform/users/u%201/closure").respond_json(204, "");
    auto no_content = run_harbrix(no_company_args(api, {"--confirm", "platform", "user-close", "u 1", "--file", file}));
    EXPECT_EQ(no_content.status, 2);
    EXPECT_EQ(no_content.err, "harbrix: the API answered account closure with 204 and a body this client could not read\n");
    api.verify();
}

// Covers a read and a write on the same path. The read prints the plain document, the write goes
// through the confirmation and file rules.
TEST(PlatformDatabasePools, ShowIsOneDocumentAndSetSendsTheFile) {
    TempDir dir;
    FakeApi api;
    const std::string pool =
        R"({"action":"keep","dependentEnvironmentCount":2,"desiredGeneration":3,"eligibleIntent":true,)"
        R"("environmentUuid":"e-1","fresh":true,"initialized":true,"name":"pool-a","observedAt":null,)"
        R"("observedGeneration":null,"reason":"serving","retained":false,"retainedPlacementCount":0,"serving":true,)"
        R"("unretiredIdentityCount":0})";
    const std::string pools =
        R"({"action":"none","automaticManagementScope":true,"clusterName":"c1","clusterUuid":"k-1","enabled":true,)"
        R"("freshnessSeconds":60,"minimumServing":1,"pendingCount":0,"pools":[)" + pool +
        R"(],"reason":"default","servingCount":1})";
    // Starts as a full copy and then loses two null members, while the output must still show
    // both. The text searched for has to match the one in `pool` exactly: without a match, find
    // gives npos and replace throws std::out_of_range.
    std::string answer = pools;
    // The pool as the API may send it: without its two observation members.
    answer.replace(answer.find(R"("observedAt":null,"observedGeneration":null,)"),
                   std::string(R"("observedAt":null,"observedGeneration":null,)").size(), "");
    api.expect("GET", "/api/v1/platform/hosting/clusters/k%2F1/system-database-pools").times(2).respond_json(200, answer);
    // Both flags give the same output. The read has no sent or description wrapper for --json to
    // add, and --confirm has nothing to confirm.
    for (const char* flag : {"--json", "--confirm"}) {
        auto run = run_harbrix(no_company_args(api, {flag, "platform", "database-pools", "show", "k/1"}));
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, pretty(pools) + "\n");
    }
    EXPECT_FALSE(api.requests().front().header("content-type"));

    const std::string description = "Set database pool management on cluster k-1.";
    const std::string missing = (dir.path() / "none.json").string();
    EXPECT_EQ(run_harbrix(no_company_args(api, {"--dry-run", "platform", "database-pools", "set", "k-1", "--file", missing})).out,
              "Would: " + description + "\nNothing was sent (--dry-run).\n");
    // `yes` is text, not a boolean, and is refused like any other wrong type.
    const std::string text_enabled = write_file(dir, "t.json", R"({"enabled":"yes","reason":"r"})");
    EXPECT_EQ(run_harbrix(no_company_args(api, {"--confirm", "platform", "database-pools", "set", "k-1", "--file", text_enabled})).err,
              "harbrix: the database pool management file [" + text_enabled + "] is not valid JSON for this request\n");

    api.expect("PATCH", "/api/v1/platform/hosting/clusters/k-1/system-database-pools")
        .body(R"({"enabled":false,"reason":"maintenance"})")
        .respond_json(200, pools);
    auto set = run_harbrix(no_company_args(api, {"--confirm", "platform", "database-pools", "set", "k-1", "--file",
                                          write_file(dir, "s.json", R"({"reason":"maintenance","enabled":false,"x":1})")}));
    EXPECT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(set.out, description + "\n" + pretty(pools) + "\n");
    api.verify();
}

}  // namespace
}  // namespace platform_administration_test
}  // namespace harbrix::testing
