// `harbrix email show`, `names`, `offer`, `agree`, `enroll`, `provision`, the five `service`
// verbs and `import-schema`, against the fake API.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"
#include "support/terminal_run.hpp"

namespace harbrix::testing {
namespace email_service_test {
namespace {

using nlohmann::ordered_json;

// Prefix of the company routes in this file. The company in it has to be the one that args() puts
// on the command line, or the expected paths would not match the requests.
const std::string kEmailArea = "/api/v1/c/acme/email";

// Builds a command line with a URL and a token but no company. import-schema needs it, since that
// command refuses a line that names a company, as the end of its test shows.
std::vector<std::string> without_company(const FakeApi& api,
                                         std::initializer_list<std::string> tail) {
    // The URL and token go in front, so the tail may begin with the command itself or with another
    // global option such as --json.
    std::vector<std::string> all{"--api-url", api.api_url(), "--token", "t"};
    all.insert(all.end(), tail);
    return all;
}

// A POST without a body says so with a zero length and no content type.
bool bodiless(const RecordedRequest& r) {
    // The three conditions belong together: an empty body alone would also be seen if the client
    // still sent a content type or left the length out.
    return r.body.empty() && r.header("content-length") == "0" && !r.header("content-type");
}

// One check passes and one does not apply, so a printed count of two shows that checks are counted
// whatever their result. recipientRoute, releasedAt and the observed values are left out on
// purpose: the JSON output has to bring them back as null.
const std::string kEmailDomain =
    R"({"backend":"stalwart","checks":[{"check":"mx","result":"pass"},{"check":"dmarc","result":"not-applicable"}],)"
    R"("clientSetupDnsRecords":[],"desiredGeneration":3,"domainUuid":"d-1","expectedDnsRecords":[],)"
    R"("hostname":"mail.example","status":"active","statusName":"Active","uuid":"e-1"})";
// Generation 4 differs from the domain's 3, so a printed generation shows which of the two it was
// read from. There is no entitlement here; the JSON output writes it as null.
const std::string kService =
    R"({"desiredGeneration":4,"status":"active","statusName":"Active","uuid":"s-1"})";
// The manage right is given as false and the view right is not given at all, so this one answer
// leads to both manage=no and view=unknown.
const std::string kSummary = R"({"canManageEmail":false,"domains":[)" + kEmailDomain + R"(],"service":)" +
                             kService + "}";
// The null service is what the text reports as not provisioned. Both rights are absent, so both
// print as unknown.
const std::string kEmptySummary = R"({"domains":[],"service":null})";
// The members stand in the order in which the client writes them and none is left out, so a test
// can splice this string into the expected JSON and compare the two exactly.
const std::string kCancellation =
    R"({"emailServiceUuid":"s-1","endsAt":"2026-07-01T00:00:00Z","requestedAt":"2026-06-01T08:00:00Z",)"
    R"("status":"pending","uuid":"c-1"})";

TEST(EmailShow, TheServiceAndWhatTheAccountMayDo) {
    FakeApi api;
    // The answer serves two runs, first the text form and then the JSON form.
    api.expect("GET", kEmailArea).match(one_json_accept).header("authorization", "Bearer t").times(2)
        .respond_json(200, kSummary);
    auto text = run_harbrix(args(api, {"email", "show"}));
    EXPECT_EQ(text.err, "");
    // The generation comes from the service, and the count of names is the length of the domains
    // array. A right that is false prints as no, while one the API did not send prints as unknown.
    EXPECT_EQ(text.out,
              "Email service: Active (generation 4)\nNames attached: 1\n"
              "This account may: view=unknown manage=no\n");
    // The absent right is left out, not written as null.
    auto json = ordered_json::parse(run_harbrix(args(api, {"--json", "email", "show"})).out);
    // ordered_json keeps members in the order they were read, so comparing dumps checks the order
    // as well as the values. Dumping also drops the whitespace of the output, so its layout is not
    // under test here.
    EXPECT_EQ(json.dump(),
              R"({"canManageEmail":false,"domains":[{"backend":"stalwart","checks":[)"
              R"({"check":"mx","observedAt":null,"observedConfigDigest":null,"observedGeneration":null,"result":"pass"},)"
              R"({"check":"dmarc","observedAt":null,"observedConfigDigest":null,"observedGeneration":null,)"
              R"("result":"not-applicable"}],"clientSetupDnsRecords":[],"desiredGeneration":3,"domainUuid":"d-1",)"
              R"("expectedDnsRecords":[],"hostname":"mail.example","recipientRoute":null,"releasedAt":null,)"
              R"("status":"active","statusName":"Active","uuid":"e-1"}],)"
              R"("service":{"desiredGeneration":4,"entitlement":null,"status":"active","statusName":"Active","uuid":"s-1"}})");

    // The same route for a company that has no mail service yet: this is a normal answer with its
    // own text, not a failure.
    api.expect("GET", kEmailArea).times(2).respond_json(200, kEmptySummary);
    EXPECT_EQ(run_harbrix(args(api, {"email", "show"})).out,
              "Email service: not provisioned\nNames attached: 0\n"
              "This account may: view=unknown manage=unknown\n");
    // The null service stays in the JSON as null, while the two absent rights stay out of it.
    EXPECT_EQ(ordered_json::parse(run_harbrix(args(api, {"--json", "email", "show"})).out).dump(),
              R"({"domains":[],"service":null})");
}

// names reads the same summary as show and prints just its domains. Here --json follows the verb,
// while the show test puts it before the verb; both places have to work.
TEST(EmailNames, OneLinePerNameOrNone) {
    FakeApi api;
    api.expect("GET", kEmailArea).times(2).respond_json(200, kSummary);
    EXPECT_EQ(run_harbrix(args(api, {"email", "names"})).out,
              "  mail.example  Active  backend stalwart  2 check(s)\n");
    auto json = ordered_json::parse(run_harbrix(args(api, {"email", "names", "--json"})).out);
    // ASSERT ends the test here if the output is not an array, because the next line indexes into
    // it.
    ASSERT_TRUE(json.is_array());
    EXPECT_EQ(json[0]["hostname"], "mail.example");

    api.expect("GET", kEmailArea).times(2).respond_json(200, kEmptySummary);
    EXPECT_EQ(run_harbrix(args(api, {"email", "names"})).out, "No email names attached.\n");
    // This compares the raw output, so an empty list has to be `[]` and a line end, without the
    // sentence that the text form prints.
    EXPECT_EQ(run_harbrix(args(api, {"email", "names", "--json"})).out, "[]\n");

    // A refusal by the API gives exit status 1. An answer that the client cannot read gives 2, as
    // the agree and enroll tests show.
    api.expect("GET", kEmailArea).respond_json(403, R"({"message":"No."})", {{"X-Request-Id", "r-7"}});
    auto refused = run_harbrix(args(api, {"email", "names"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    // The first line is compared alone, so the wording of what follows stays free. The request id
    // is looked for separately, anywhere in the error output.
    EXPECT_EQ(refused.err.substr(0, refused.err.find('\n')),
              "harbrix: the API refused the company email service with 403");
    EXPECT_NE(refused.err.find("r-7"), std::string::npos) << refused.err;
}

TEST(EmailOffer, TheOffersInTextAndJson) {
    FakeApi api;
    // The members are already in output order, so the string can be spliced into the expected JSON
    // below. The quota of 53687091200 bytes does not fit in 32 bits, so a narrower integer on the
    // way would change the number and fail the comparison.
    const std::string offers =
        R"([{"includedRetentionDays":30,"mailboxLimit":10,"packageName":"Team","packageSlug":"team",)"
        R"("packageTermUuid":"p-1","totalQuotaBytes":53687091200,"version":2}])";
    api.expect("GET", kEmailArea + "/offers").times(2).respond_json(200, offers);
    EXPECT_EQ(run_harbrix(args(api, {"email", "offer"})).out,
              "Email packages (1):\n  Team  10 mailbox(es)  30 day(s) retention\n");
    // The API answers with a bare array, and the client wraps it in an object whose kind says what
    // it holds.
    EXPECT_EQ(ordered_json::parse(run_harbrix(args(api, {"--json", "email", "offer"})).out).dump(),
              R"({"kind":"offers","offers":)" + offers + "}");

    // An empty list has a sentence of its own in text, instead of a heading that counts zero
    // packages, but keeps the same wrapper in JSON.
    api.expect("GET", kEmailArea + "/offers").times(2).respond_json(200, "[]");
    EXPECT_EQ(run_harbrix(args(api, {"email", "offer"})).out, "No email packages offered.\n");
    EXPECT_EQ(ordered_json::parse(run_harbrix(args(api, {"--json", "email", "offer"})).out).dump(),
              R"({"kind":"offers","offers":[]})");
}

TEST(EmailAgree, SendsTheTermAsTypedAndSummarisesTheAgreement) {
    FakeApi api;
    const std::string agreement =
        R"({"effectiveAt":"2026-06-01T00:00:00Z","mailboxLimit":10,"totalQuotaBytes":5,"uuid":"a-1"})";
    // The term starts with a space, and the expected body keeps it. Trimming on the client would
    // send a different term from the one typed.
    api.expect("POST", kEmailArea + "/agreement")
        .json_body(R"({"packageTermUuid":" p-1"})")
        .header("content-type", "application/json")
        .respond_json(200, agreement);
    auto sent = run_harbrix(args(api, {"email", "agree", "--term", " p-1", "--confirm"}));
    EXPECT_EQ(sent.err, "");
    // The two spaces before p-1 are the one in the sentence and the one that belongs to the typed
    // term.
    EXPECT_EQ(sent.out,
              "Accept email package term  p-1 for acme.\n"
              "  agreement a-1  10 mailboxes  effective 2026-06-01T00:00:00Z\n");

    api.expect("POST", kEmailArea + "/agreement").respond_json(200, agreement);
    auto json = ordered_json::parse(
        run_harbrix(args(api, {"email", "agree", "--term", "p-1", "--confirm", "--json"})).out);
    // With --json the description becomes a member and the API's answer goes under result.
    // activatedAt was not in the answer, so it is written as null.
    EXPECT_EQ(json.dump(),
              R"({"sent":true,"description":"Accept email package term p-1 for acme.","result":)"
              R"({"activatedAt":null,"effectiveAt":"2026-06-01T00:00:00Z","mailboxLimit":10,"totalQuotaBytes":5,"uuid":"a-1"}})");

    // Without uuid the agreement cannot be read.
    api.expect("POST", kEmailArea + "/agreement")
        .respond_json(200, R"({"effectiveAt":"x","mailboxLimit":1,"totalQuotaBytes":1})");
    // The API did answer with 200, but without the uuid there is no agreement to report, so the
    // run ends with status 2 and names the missing field.
    auto unreadable = run_harbrix(args(api, {"email", "agree", "--term", "p-1", "--confirm"}));
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_EQ(unreadable.err,
              "harbrix: the API answered the email agreement with 200 and a body this client could "
              "not read: the body carried no `uuid` field\n");
}

TEST(EmailEnroll, TheGateDecidesAndOnlyA201Creates) {
    FakeApi api;
    const std::string description = "Create this company's mail service record and start provisioning.";
    // With neither flag the command stops before sending. It ends with status 2, leaves standard
    // output empty and puts the description in the error, so the user can see what --confirm would
    // do.
    auto refused = run_harbrix(args(api, {"email", "enroll"}));
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "harbrix: " + description + kNothingSent);

    // --dry-run wins when both flags are given. No answer has been set up on the fake API at this
    // point, as neither run should send anything.
    for (auto flags : {std::vector<std::string>{"--dry-run"},
                       std::vector<std::string>{"--dry-run", "--confirm"}}) {
        auto line = args(api, {"email", "enroll"});
        line.insert(line.end(), flags.begin(), flags.end());
        auto dry = run_harbrix(line);
        EXPECT_EQ(dry.status, 0);
        EXPECT_EQ(dry.out, "Would: " + description + "\nNothing was sent (--dry-run).\n");
    }
    auto dry_json = run_harbrix(args(api, {"email", "enroll", "--dry-run", "--json"}));
    // A dry run reports sent as false and has no result member, since there is no answer to put
    // there.
    EXPECT_EQ(ordered_json::parse(dry_json.out).dump(),
              R"({"sent":false,"description":")" + description + R"("})");

    api.expect("POST", kEmailArea).match(bodiless).respond_json(201, kSummary);
    EXPECT_EQ(run_harbrix(args(api, {"email", "enroll", "--confirm"})).out,
              description + "\nDone.\n");
    // The body is the same as in the run before and only the status differs, so it is the 200 that
    // makes the answer unusable. The message therefore names no missing field, unlike the one for
    // the agreement.
    api.expect("POST", kEmailArea).respond_json(200, kSummary);
    auto wrong = run_harbrix(args(api, {"email", "enroll", "--confirm"}));
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.err,
              "harbrix: the API answered the email service with 200 and a body this client could "
              "not read\n");
}

TEST(EmailProvision, PrintsTheServiceHeader) {
    FakeApi api;
    // provision expects 200 where enroll expects 201. After its description it prints the same
    // header as show, taken from the summary in the answer.
    api.expect("POST", kEmailArea + "/provision").match(bodiless).respond_json(200, kSummary);
    EXPECT_EQ(run_harbrix(args(api, {"email", "provision", "--confirm"})).out,
              "Provision the mail service this company's agreement bought.\n"
              "Email service: Active (generation 4)\nNames attached: 1\n"
              "This account may: view=unknown manage=no\n");
}

TEST(EmailService, TheLifecycleVerbs) {
    FakeApi api;
    // The answer carries generation 4, but the line for suspend leaves it out; the line for resume
    // below prints it from the same answer.
    api.expect("POST", kEmailArea + "/suspend").match(bodiless).respond_json(200, kService);
    EXPECT_EQ(run_harbrix(args(api, {"email", "service", "suspend", "--confirm"})).out,
              "Suspend delivery for the whole mail service. Mail is refused while suspended.\n"
              "  s-1  Active\n");
    api.expect("POST", kEmailArea + "/resume").match(bodiless).respond_json(200, kService);
    EXPECT_EQ(run_harbrix(args(api, {"email", "service", "resume", "--confirm"})).out,
              "Resume delivery for the mail service.\n  s-1  Active  generation 4\n");
    api.expect("POST", kEmailArea + "/resume").respond_json(200, kService);
    auto resumed = ordered_json::parse(
        run_harbrix(args(api, {"email", "service", "resume", "--confirm", "--json"})).out);
    EXPECT_EQ(resumed["result"].dump(),
              R"({"desiredGeneration":4,"entitlement":null,"status":"active","statusName":"Active","uuid":"s-1"})");

    // The description spans two lines, the second one indented. It is shared by the confirmed run
    // and the dry run, which have to describe the action in the same words.
    const std::string cancel_description =
        "End the mail service at 2026-07-01.\n  Mail keeps working until then; the cancellation "
        "can be withdrawn before that date.";
    // The date goes out as typed, under the name serviceEndsAt. The line printed afterwards takes
    // its times from the answer, so 2026-07-01 comes back as 2026-07-01T00:00:00Z.
    api.expect("POST", kEmailArea + "/cancellation")
        .json_body(R"({"serviceEndsAt":"2026-07-01"})")
        .respond_json(201, kCancellation);
    EXPECT_EQ(
        run_harbrix(args(api, {"email", "service", "cancel", "--ends-at", "2026-07-01", "--confirm"})).out,
        cancel_description +
            "\n  pending  ends 2026-07-01T00:00:00Z  requested 2026-06-01T08:00:00Z\n");
    EXPECT_EQ(run_harbrix(args(api, {"email", "service", "cancel", "--ends-at", "2026-07-01", "--dry-run"})).out,
              "Would: " + cancel_description + "\nNothing was sent (--dry-run).\n");
    api.expect("POST", kEmailArea + "/cancellation")
        .respond_json(422, R"({"message":"Invalid.","errors":{"serviceEndsAt":["too soon"]}})");
    // The client does not check the date: `tomorrow` is sent, and the API refuses it. The first
    // line of the error names the field at fault, taken from the errors object of the 422 answer.
    auto refused =
        run_harbrix(args(api, {"email", "service", "cancel", "--ends-at", "tomorrow", "--confirm"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err.substr(0, refused.err.find('\n')),
              "harbrix: the API refused the email service cancellation with 422 in serviceEndsAt");

    // Withdrawing names no cancellation and sends no body. The line shows the status found in the
    // answer, here still pending, rather than one the client assumes.
    api.expect("POST", kEmailArea + "/cancellation/withdraw").match(bodiless).respond_json(200, kCancellation);
    EXPECT_EQ(run_harbrix(args(api, {"email", "service", "cancel-withdraw", "--confirm"})).out,
              "Withdraw the pending cancellation.\n"
              "  pending  ends 2026-07-01T00:00:00Z  requested 2026-06-01T08:00:00Z\n");

    api.expect("GET", kEmailArea + "/cancellation").times(2).respond_json(200, kCancellation);
    // The first line shows emailServiceUuid, which is s-1, and not the cancellation's own uuid,
    // c-1.
    EXPECT_EQ(run_harbrix(args(api, {"email", "service", "cancellation"})).out,
              "Service s-1\nRequested: 2026-06-01T08:00:00Z\nEnds:      2026-07-01T00:00:00Z\n");
    EXPECT_EQ(
        ordered_json::parse(run_harbrix(args(api, {"--json", "email", "service", "cancellation"})).out).dump(),
        R"({"kind":"cancellation","cancellation":)" + kCancellation + "}");
}

// Each date of a cancellation is a value on its labelled line: a line break in one shows as an
// escape on a terminal, so it cannot pass for a line of its own.
TEST(EmailServiceCancellation, ALineBreakInAValueStaysOnItsLineOnATerminal) {
    FakeApi api;
    // Inside the raw string \r\n is a JSON escape, so the decoded value holds a real carriage
    // return and line feed, followed by text that looks like the label of the next line.
    api.expect("GET", kEmailArea + "/cancellation")
        .times(2)
        .respond_json(200, R"({"emailServiceUuid":"s-1","endsAt":"2026-07-01T00:00:00Z",)"
                           R"("requestedAt":"2026-06-01\r\nEnds:      never","status":"pending","uuid":"c-1"})");
    const auto command = args(api, {"email", "service", "cancellation"});
    // The doubled backslashes expect the visible characters \r\n, so the output keeps its three
    // lines and the false `Ends:` stays inside the Requested line.
    EXPECT_EQ(run_on_terminal(command).out,
              "Service s-1\nRequested: 2026-06-01\\r\\nEnds:      never\nEnds:      2026-07-01T00:00:00Z\n");
    // When the output does not go to a terminal, the value passes through unchanged, real line
    // break included, so a program that reads it gets the API's own bytes.
    EXPECT_EQ(run_harbrix(command).out,
              "Service s-1\nRequested: 2026-06-01\r\nEnds:      never\nEnds:      2026-07-01T00:00:00Z\n");
    api.verify();
}

TEST(EmailImportSchema, ReadsTheSchemaWithoutACompany) {
    FakeApi api;
    const std::string schema = R"({"type":"object"})";
    // The accept header has to be present once and ask for the schema media type, not for plain
    // JSON as the show request does.
    api.expect("GET", "/api/v1/email/mailbox-import/schemas/1")
        .match([](const RecordedRequest& r) {
            return r.header_count("accept") == 1 && r.header("accept") == "application/schema+json";
        })
        .times(2)
        .respond_json(200, ordered_json(schema).dump());
    // The API's answer is a JSON string that holds the schema as text: building ordered_json from
    // a std::string gives a string value, and dump() quotes and escapes it. The text form names
    // the version and points to --json for the body.
    EXPECT_EQ(run_harbrix(without_company(api, {"email", "import-schema", "--version", "1"})).out,
              "mailbox-import schema at version 1. Use --json for the document body.\n");
    // The document stays a string in the output and is not unpacked into an object, so its text
    // reaches the reader exactly as the API sent it.
    EXPECT_EQ(
        ordered_json::parse(
            run_harbrix(without_company(api, {"--json", "email", "import-schema", "--version", "1"})).out)
            .dump(),
        R"({"kind":"schema","version":"1","document":)" + ordered_json(schema).dump() + "}");

    // One path segment, whatever the version holds.
    api.expect("GET", "/api/v1/email/mailbox-import/schemas/a%2Fb%20c").respond_json(404, R"({"message":"No."})");
    // The slash and the space are escaped in the path, as a%2Fb%20c, so they cannot add a segment.
    // The error shows the version as it was typed.
    auto missing = run_harbrix(without_company(api, {"email", "import-schema", "--version", "a/b c"}));
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err.substr(0, missing.err.find('\n')),
              "harbrix: the API refused the mailbox-import schema at a/b c with 404");

    // Here the body is the schema object itself and not a string that holds it. It is valid JSON,
    // yet the client reports it as unreadable and ends with status 2.
    api.expect("GET", "/api/v1/email/mailbox-import/schemas/2").respond_json(200, schema);
    auto object = run_harbrix(without_company(api, {"email", "import-schema", "--version", "2"}));
    EXPECT_EQ(object.status, 2);
    EXPECT_EQ(object.err.substr(0, object.err.find(" and a body")),
              "harbrix: the API answered the mailbox-import schema at 2 with 200");

    // args() adds a company, which this command does not use. It refuses the option instead of
    // ignoring it, so a user is not led to think that the schema depends on the company.
    auto company = run_harbrix(args(api, {"email", "import-schema", "--version", "1"}));
    EXPECT_EQ(company.status, 2);
    EXPECT_EQ(company.err,
              "harbrix: --company only applies to company commands, and this command does not read "
              "it\n");
}

}  // namespace
}  // namespace email_service_test
}  // namespace harbrix::testing
