// `harbrix compliance` and `harbrix upcoming` against the fake API: the public signing key sent
// without a token, the company reads and their one-line texts, the gated writes with their
// "  done" text, and documents saved by replacing the named file only once all bytes are there.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <variant>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/full_file_system.hpp"
#include "support/run_harbrix.hpp"
#include "support/save_targets.hpp"
#include "support/signed_in_profile.hpp"
#include "support/test_files.hpp"

namespace harbrix::testing {
namespace compliance_test {
namespace {

using nlohmann::ordered_json;

// The prefix of the company routes, with the company slug acme already in it. The signing key is
// read from a path without the /c/acme part, so that test spells its route out.
const std::string kBase = "/api/v1/c/acme/compliance";
// Leaves out acceptedBy on purpose: the JSON tests expect the client to print the missing field as
// null, between acceptedAt and acceptedVersion.
const std::string kTerms = R"({"acceptedAt":null,"acceptedVersion":"2026-01","offeredVersion":"2026-06"})";
// Built from kTerms, so it must stay below it: constants in one source file are initialised from
// top to bottom. items is empty while openCount is 3, which shows that the text line prints the
// API's own count and does not count the items.
const std::string kChecklist =
    R"({"asOf":"2026-12-17T10:00:00+02:00","companyName":"Acme Ltd","companySlug":"acme","defaultFramework":"popia",)"
    R"("items":[],"locations":[],"members":[],"openCount":3,"operatorTerms":)" + kTerms + "}";
// The uuid holds a space and a slash so that revoking has to escape it to f%201%2Fx in the path,
// while the text output shows it raw. lastReadAt is left out and is expected back as null.
const std::string kFeed = R"({"createdAt":"2026-12-01T08:00:00Z","uuid":"f 1/x"})";
const std::string kState = R"({"feed":)" + kFeed + R"(,"reminderEmails":true})";

// Parses and writes the output again without whitespace. ordered_json keeps the keys in the order
// printed, so comparing the result still checks field order, and output that is not JSON throws
// and fails the test.
std::string compact(const std::string& out) { return ordered_json::parse(out).dump(); }

// A request matcher that holds only when the request carries no authorization header at all.
bool no_authorization(const RecordedRequest& request) { return !request.header("authorization"); }

// Covers the one read here that needs neither a token nor a company, first with a stored sign-in
// and then with nothing but the API URL.
TEST(ComplianceSigningKey, IsReadWithoutTokenOrCompanyAndPrintedAsJsonInBothModes) {
    FakeApi api;
    // fingerprint is a field the client does not print: it is missing from the expected output.
    // The \n stays two characters in this raw string, so the key reaches the client as a JSON
    // escape and has to be printed as one again.
    const std::string key = R"({"algorithm":"ed25519","fingerprint":"x","publicKey":"line1\nline2"})";
    api.expect("GET", "/api/v1/compliance/evidence-signing-key").match(no_authorization).times(2).respond_json(200, key);
    TempDir config;
    // The stored token is good for another hour, so a request without the header shows that the
    // token was left out and not that it had expired.
    write_signed_in_profile(config.str(), {.api_url = api.api_url(), .expires_at = now_seconds() + 3600});
    // Compared byte for byte and not through compact, so the two-space indent and the final
    // newline count too. The run without --json has to print the same.
    const std::string expected =
        "{\n  \"kind\": \"signing-key\",\n  \"key\": {\n    \"algorithm\": \"ed25519\",\n    \"publicKey\": "
        "\"line1\\nline2\"\n  }\n}\n";
    // A stored token is not sent; without any credential the API URL alone suffices.
    EXPECT_EQ(run_harbrix({"compliance", "signing-key"}, {.config_home = config.str()}).out, expected);
    // The slash added to the URL must not end up doubled in the request path, or the request would
    // miss the expected route.
    EXPECT_EQ(run_harbrix({"--json", "--api-url", api.api_url() + "/", "compliance", "signing-key"}).out, expected);

    // Three answers for the same route, used up in the order given. They pair by position with the
    // rows of failures below, so the two lists have to be changed together.
    api.expect("GET", "/api/v1/compliance/evidence-signing-key").respond_json(200, R"({"algorithm":"ed25519"})");
    api.expect("GET", "/api/v1/compliance/evidence-signing-key").respond(204);
    api.expect("GET", "/api/v1/compliance/evidence-signing-key").respond_json(404, R"({"message":"gone"})");
    // Exit status 2 stands for a success answer the client cannot use, 1 for a refusal by the API.
    // The missing field is named when there is a body to read; the 204 has none, so its message
    // stops earlier.
    const struct {
        int status;
        std::string err;
    } failures[] = {
        {2, "harbrix: the API answered the evidence signing key with 200 and a body this client could not read: the "
            "body carried no `publicKey` field\n"},
        {2, "harbrix: the API answered the evidence signing key with 204 and a body this client could not read\n"},
        {1, "harbrix: the API refused the evidence signing key with 404\n"},
    };
    // One run for each row, and a failed run must leave standard output empty so that a script
    // never takes part of an answer for a key.
    for (const auto& expected_failure : failures) {
        auto run = run_harbrix({"--api-url", api.api_url(), "compliance", "signing-key"});
        EXPECT_EQ(run.status, expected_failure.status);
        EXPECT_EQ(run.err, expected_failure.err);
        EXPECT_EQ(run.out, "");
    }
}

// Follows the checklist from the plain line through the JSON form to an unreadable and a refused
// answer. The framework shows up only in the client's own output.
TEST(ComplianceChecklist, OneLineOrTheWholeChecklistWithTheFrameworkEchoed) {
    FakeApi api;
    // --framework is never sent: the checklist is not filtered.
    api.expect("GET", kBase + "/checklist").query("").times(3).respond_json(200, kChecklist);
    // The line is made of companyName, openCount and asOf. The time is printed as the API gave it,
    // offset included, with no conversion.
    EXPECT_EQ(run_harbrix(args(api, {"compliance", "checklist", "--framework", "popia"})).out,
              "Acme Ltd: 3 open item(s) as of 2026-12-17T10:00:00+02:00\n");
    // gdpr differs from the popia in defaultFramework, so the value echoed below can only have
    // come from the flag.
    auto json = ordered_json::parse(run_harbrix(args(api, {"--json", "compliance", "checklist", "--framework", "gdpr"})).out);
    EXPECT_EQ(json["kind"], "checklist");
    EXPECT_EQ(json["framework"], "gdpr");
    // The dump keeps the key order, so this also pins where the null for the missing acceptedBy
    // goes.
    EXPECT_EQ(json["checklist"]["operatorTerms"].dump(),
              R"({"acceptedAt":null,"acceptedBy":null,"acceptedVersion":"2026-01","offeredVersion":"2026-06"})");
    // Without the flag the framework is null: the checklist's own defaultFramework is not put in
    // its place.
    EXPECT_TRUE(ordered_json::parse(run_harbrix(args(api, {"--json", "compliance", "checklist"})).out)["framework"].is_null());

    // Taking out one required field of an otherwise good body gives the unreadable case. Compare
    // acceptedBy, whose absence is accepted and printed as null.
    ordered_json without_terms = ordered_json::parse(kChecklist);
    without_terms.erase("operatorTerms");
    api.expect("GET", kBase + "/checklist").respond_json(200, without_terms.dump());
    // The request id travels in a header and not in the body, and the refusal message has to pass
    // it on.
    api.expect("GET", kBase + "/checklist").respond_json(403, R"({"message":"no"})", {{"X-Request-Id", "req-7"}});
    // Takes the first of the two answers just queued, the 200 without operatorTerms; the next run
    // takes the 403.
    auto unreadable = run_harbrix(args(api, {"compliance", "checklist"}));
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_EQ(unreadable.err, "harbrix: the API answered the compliance checklist of acme with 200 and a body this "
                              "client could not read: the body carried no `operatorTerms` field\n");
    auto refused = run_harbrix(args(api, {"compliance", "checklist"}));
    EXPECT_EQ(refused.status, 1);
    // rfind with position 0 looks for a match at the very start only, so this is a prefix check.
    // The wording after 403 is left open apart from the request id checked next.
    EXPECT_EQ(refused.err.rfind("harbrix: the API refused the compliance checklist of acme with 403", 0), 0u);
    EXPECT_NE(refused.err.find("req-7"), std::string::npos) << refused.err;
}

// Tick and untick are the same PUT with a different ticked value. The test takes both through the
// gate: confirmed, not confirmed, and dry run.
TEST(ComplianceTick, BodiesDescriptionsAndTheGate) {
    FakeApi api;
    // The slug backup/drill q1 has to stay one path segment: its slash becomes %2F and its space
    // %20. An unescaped slash would address another route.
    const std::string item = kBase + "/checklist/items/backup%2Fdrill%20q1";
    // Without --note the body still carries note, as an explicit null.
    api.expect("PUT", item).body(R"({"note":null,"ticked":true})").header("content-type", "application/json")
        .respond_json(200, kChecklist);
    // The same item, now with ticked false and a note. The quotes inside the note must be escaped
    // in the JSON body.
    api.expect("PUT", item).body(R"({"note":"see \"log\"","ticked":false})").respond_json(200, kChecklist);
    // In text mode the checklist that comes back is not printed; the description and the done line
    // are the whole output.
    EXPECT_EQ(run_harbrix(args(api, {"compliance", "tick", "backup/drill q1", "--confirm"})).out,
              "Mark backup/drill q1 done for acme.\n  done\n");
    auto untick = run_harbrix(args(api, {"--json", "compliance", "untick", "backup/drill q1", "--note", "see \"log\"",
                                         "--confirm"}));
    auto json = ordered_json::parse(untick.out);
    EXPECT_EQ(json["kind"], "write");
    // The note is sent in the body, but the description of an untick does not mention it; the
    // description of a tick does, as checked below.
    EXPECT_EQ(json["outcome"]["description"], "Mark backup/drill q1 open again for acme.");
    // The result holds the full checklist the PUT answered, so a script can read the new count
    // without a second request.
    EXPECT_EQ(json["outcome"]["result"]["openCount"], 3);

    // The note goes into the sentence as typed, between quotes and without escaping, so its own
    // quotes simply appear inside the outer pair.
    const std::string noted = "Mark drill done for acme with the note \"see \"log\"\".";
    // Without --confirm the description goes to standard error, followed by the shared text saying
    // nothing was sent.
    EXPECT_EQ(run_harbrix(args(api, {"compliance", "tick", "drill", "--note", "see \"log\""})).err,
              "harbrix: " + noted + kNothingSent);
    // --dry-run wins when both flags are given. The outcome then has sent as false and no result
    // key at all, where a null result would also have changed the text compared here.
    EXPECT_EQ(compact(run_harbrix(args(api, {"--json", "compliance", "tick", "drill", "--dry-run", "--confirm"})).out),
              R"({"kind":"write","outcome":{"sent":false,"description":"Mark drill done for acme."}})");

    // The refusal names the item by its slug and does not repeat the API's message.
    api.expect("PUT", kBase + "/checklist/items/drill").respond_json(404, R"({"message":"no such item"})");
    EXPECT_EQ(run_harbrix(args(api, {"compliance", "tick", "drill", "--confirm"})).err,
              "harbrix: the API refused checklist item drill with 404\n");
}

// The two spaces on each side of the version are intended: the tests type it as " 2026-06 " with
// blanks around it, and the sentence has to show that untrimmed text.
const std::string kAcceptTerms =
    "Accept operator terms version  2026-06  on behalf of acme; your name and the time are recorded.";
// What the API answers to an acceptance: the position together with the text, the same shape as
// the read of the terms.
const std::string kAcceptedTerms = R"({"position":)" + kTerms + R"(,"text":"T"})";

// The text is printed as it is, line breaks included, with one newline added at its end. The empty
// position is accepted, so none of its fields is required.
TEST(ComplianceTerms, PrintsTheText) {
    FakeApi api;
    api.expect("GET", kBase + "/operator-terms").respond_json(200, R"({"position":{},"text":"Line one\nLine two"})");
    EXPECT_EQ(run_harbrix(args(api, {"compliance", "terms"})).out, "Line one\nLine two\n");
}

// Here the text key is absent, which stands for no terms on offer. That is a normal answer,
// printed to standard output.
TEST(ComplianceTerms, SaysSoWhenNoneAreOffered) {
    FakeApi api;
    api.expect("GET", kBase + "/operator-terms").respond_json(200, R"({"position":)" + kTerms + "}");
    EXPECT_EQ(run_harbrix(args(api, {"compliance", "terms"})).out, "No operator terms are offered yet.\n");
}

// Two absent fields come back as null: text at the outer level and acceptedBy inside the position.
TEST(ComplianceTerms, JsonGivesAnAbsentTextAsNull) {
    FakeApi api;
    api.expect("GET", kBase + "/operator-terms").respond_json(200, R"({"position":)" + kTerms + "}");
    EXPECT_EQ(compact(run_harbrix(args(api, {"--json", "compliance", "terms"})).out),
              R"({"kind":"terms","terms":{"position":{"acceptedAt":null,"acceptedBy":null,"acceptedVersion":)"
              R"("2026-01","offeredVersion":"2026-06"},"text":null}})");
}

// An empty text differs from an absent one: it is printed as a text of no characters plus the
// newline, and not as the sentence saying that no terms are offered.
TEST(ComplianceTerms, AnEmptyTextIsAnEmptyLine) {
    FakeApi api;
    api.expect("GET", kBase + "/operator-terms").respond_json(200, R"({"position":{},"text":""})");
    EXPECT_EQ(run_harbrix(args(api, {"compliance", "terms"})).out, "\n");
}

// No answer is set up on the fake API, as neither run should get as far as a request. The first
// stops with the description on standard error; the second is a dry run and reports on standard
// output, even with --confirm beside it.
TEST(ComplianceTerms, AcceptanceWithoutConfirmSendsNothing) {
    FakeApi api;
    EXPECT_EQ(run_harbrix(args(api, {"compliance", "terms", "accept", " 2026-06 "})).err,
              "harbrix: " + kAcceptTerms + kNothingSent);
    EXPECT_EQ(run_harbrix(args(api, {"compliance", "terms", "accept", " 2026-06 ", "--dry-run", "--confirm"})).out,
              "Would: " + kAcceptTerms + "\nNothing was sent (--dry-run).\n");
}

// The body is compared with its blanks in place, so trimming the version anywhere on the way would
// fail here. The output shows the same untrimmed version.
TEST(ComplianceTerms, AcceptanceSendsTheVersionAsTyped) {
    FakeApi api;
    api.expect("POST", kBase + "/operator-terms/acceptances").body(R"({"version":" 2026-06 "})").respond_json(201, kAcceptedTerms);
    EXPECT_EQ(run_harbrix(args(api, {"compliance", "terms", "accept", " 2026-06 ", "--confirm"})).out,
              kAcceptTerms + "\n  done\n");
}

// This answers 200 where the test above answers 201: an acceptance takes either status as success.
TEST(ComplianceTerms, AcceptanceJsonCarriesTheTermsAnswered) {
    FakeApi api;
    api.expect("POST", kBase + "/operator-terms/acceptances").respond_json(200, kAcceptedTerms);
    auto json = ordered_json::parse(run_harbrix(args(api, {"--json", "compliance", "terms", "accept", "v", "--confirm"})).out);
    EXPECT_EQ(json["outcome"]["result"]["text"], "T");
}

// A 204 is a success status, but the command needs the terms in the answer and treats a missing
// body as unreadable.
TEST(ComplianceTerms, AcceptanceAnsweredWithoutABodyFails) {
    FakeApi api;
    api.expect("POST", kBase + "/operator-terms/acceptances").respond(204);
    auto empty = run_harbrix(args(api, {"compliance", "terms", "accept", "v", "--confirm"}));
    EXPECT_EQ(empty.err, "harbrix: the API answered the operator terms with 204 and a body this client could not read\n");
}

// The message takes the key version from errors. The reason listed under it and the API's own
// message are left out.
TEST(ComplianceTerms, AcceptanceRefusedNamesTheField) {
    FakeApi api;
    api.expect("POST", kBase + "/operator-terms/acceptances")
        .respond_json(422, R"({"message":"bad","errors":{"version":["unknown"]}})");
    auto invalid = run_harbrix(args(api, {"compliance", "terms", "accept", "v", "--confirm"}));
    EXPECT_EQ(invalid.status, 1);
    EXPECT_EQ(invalid.err, "harbrix: the API refused the operator terms with 422 in version\n");
}

// No request is expected: each line must be turned down on its arguments alone, with status 2.
// None of the lines gives --out, so these checks also come before the one for a missing --out.
TEST(ComplianceDocument, ArgumentChecksComeBeforeAnyRequest) {
    FakeApi api;
    // The first row has both a wrong name and a wrong format and gets the message about the name,
    // which is thus checked first. Names and formats are case-sensitive, as Responsibility-Matrix
    // and PDF show, and an empty --from counts as not given. The initializer_list does not own its
    // strings: they live as long as cases because the rows are initialised in place, and would
    // dangle if the rows were built in a vector.
    const struct {
        std::initializer_list<std::string> line;
        std::string err;
    } cases[] = {
        {{"compliance", "document", "Responsibility-Matrix", "--format", "doc"},
         "harbrix: Name one document: responsibility-matrix, data-location-statement, checklist-report, "
         "operator-terms.\n"},
        {{"compliance", "document", "checklist-report", "--format", "PDF"}, "harbrix: --format is markdown or pdf.\n"},
        {{"compliance", "evidence", "--until", "2026-12-31"}, "harbrix: --from is required.\n"},
        {{"compliance", "evidence", "--from", "", "--until", "2026-12-31"}, "harbrix: --from is required.\n"},
        {{"compliance", "evidence", "--from", "2026-01-01"}, "harbrix: --until is required.\n"},
    };
    for (const auto& c : cases) {
        // The exit status check prints the expected message as its label, which tells which row
        // failed.
        auto run = run_harbrix(args(api, c.line));
        EXPECT_EQ(run.status, 2) << c.err;
        EXPECT_EQ(run.err, c.err);
    }
}

// Two good saves followed by several failing ones into the same folder. The closing checks then
// show that the failures left neither a trace nor a changed byte.
TEST(ComplianceDocument, SavedByReplacingTheFileOnlyWithEveryByte) {
    FakeApi api;
    TempDir folder;
    const std::filesystem::path out = folder.path() / "matrix.pdf";
    {
        // The inner block closes the stream, so the old content is in the file before the command
        // runs. It is longer than the eight bytes that replace it, so a plain overwrite without
        // cutting the file would leave a tail.
        std::ofstream old(out);
        old << "an older, longer document";
    }
    // The twelve base64 characters, one of them padding, decode to eight bytes. Among them are a
    // zero byte and 0xff, which a save treating the content as text could cut short or alter.
    const std::string pdf = R"({"content":"JVBERi0AAf8=","contentType":"application/pdf","encoding":"base64",)"
                            R"("filename":"matrix-acme.pdf"})";
    api.expect("GET", kBase + "/documents/responsibility-matrix").query("format=pdf").respond_json(200, pdf);
    auto saved = run_harbrix(args(api, {"compliance", "document", "responsibility-matrix", "--format", "pdf", "--out",
                                        out.string()}));
    // The first name is the filename from the answer, the second the path given with --out; the
    // file is saved under the path and not under the API's name.
    EXPECT_EQ(saved.out, "Wrote matrix-acme.pdf to " + out.string() + ".\n");
    // The length 8 has to be given: built from the literal alone, the string would end at the zero
    // byte after five characters.
    EXPECT_EQ(read_file(out), std::string("%PDF-\0\x01\xff", 8));

    // Any encoding but the exact word "base64" is the text itself.
    api.expect("GET", kBase + "/documents/checklist-report").query("format=markdown")
        .respond_json(200, R"({"content":"IyBSZXBvcnQ=","contentType":"text/markdown","encoding":"Base64",)"
                           R"("filename":"r.md"})");
    // Without --format the request asks for markdown. The relative --out is resolved against the
    // command's working directory, yet the JSON gives it back as typed.
    auto json = run_harbrix(args(api, {"--json", "compliance", "document", "checklist-report", "--out", "rel.md"}),
                            {.working_directory = folder.str()});
    EXPECT_EQ(compact(json.out), R"({"kind":"saved","file":"rel.md","filename":"r.md","contentType":"text/markdown"})");
    // The content would decode as base64, but the encoding is spelled Base64, so the characters
    // are saved undecoded.
    EXPECT_EQ(read_file(folder.path() / "rel.md"), "IyBSZXBvcnQ=");

    // Nine characters, so one is left over after two groups of four, and the content must be
    // refused before anything is written.
    const std::string bad = R"({"content":"JVBERi0=x","contentType":"a","encoding":"base64","filename":"f"})";
    // Three answers for the three runs that follow, and the two without a usable --out take one
    // each as well: the document is read before --out is checked. Were it otherwise, a leftover
    // bad answer would reach the later runs and change their messages.
    api.expect("GET", kBase + "/documents/operator-terms").times(3).respond_json(200, bad);
    // Points at the file saved earlier, whose bytes are compared once more at the end of the test.
    auto refused = run_harbrix(args(api, {"compliance", "document", "operator-terms", "--out", out.string()}));
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "harbrix: the document is not valid base64: its length 9 is not a multiple of 4\n");
    // The same bad content is answered here, yet the message is about --out: that check comes
    // before the decoding.
    auto missing = run_harbrix(args(api, {"compliance", "document", "operator-terms"}));
    EXPECT_EQ(missing.err, "harbrix: --out is required.\n");
    EXPECT_EQ(run_harbrix(args(api, {"compliance", "document", "operator-terms", "--out", ""})).err,
              "harbrix: --out is required.\n");

    // The encoding is not base64, so x is a valid text document. The next failure therefore comes
    // from the path and not from the content.
    const std::string text = R"({"content":"x","contentType":"a","encoding":"utf-8","filename":"f"})";
    api.expect("GET", kBase + "/documents/operator-terms").respond_json(200, text);
    // The parent folder does not exist and is not created for the save; the message names the full
    // path in brackets.
    const std::string nowhere = (folder.path() / "missing" / "t.md").string();
    EXPECT_EQ(run_harbrix(args(api, {"compliance", "document", "operator-terms", "--out", nowhere})).err,
              "harbrix: Could not write the export file [" + nowhere + "].\n");

    // The body is one that was readable with 200. A document is accepted with that status only, so
    // 201 is reported as an answer the client could not read.
    api.expect("GET", kBase + "/documents/operator-terms").respond_json(201, text);
    EXPECT_EQ(run_harbrix(args(api, {"compliance", "document", "operator-terms", "--out", out.string()})).err,
              "harbrix: the API answered the compliance document of acme with 201 and a body this client could not "
              "read\n");
    // Nothing but the one earlier save ever reached the folder: no stray temporaries, no partial file.
    std::size_t entries = 0;
    // The two entries are matrix.pdf, which was there from the start, and rel.md from the second
    // save. A temporary left behind by a failed save would raise the count.
    for ([[maybe_unused]] const auto& compliance_entry : std::filesystem::directory_iterator(folder.path())) ++entries;
    EXPECT_EQ(entries, 2u);
    EXPECT_EQ(read_file(out), std::string("%PDF-\0\x01\xff", 8));
}

// Describes one document save for the shared save checks: the name and bytes expected, how to run
// the command against a given target, and the two messages it may end with. The tests below differ
// in the targets and seams they combine it with.
RedirectedSave matrix_save() {
    const std::string pdf = R"({"content":"JVBERi0AAf8=","contentType":"application/pdf","encoding":"base64",)"
                            R"("filename":"matrix-acme.pdf"})";
    // The save function captures pdf by value because it is called after this function has
    // returned; a reference would dangle.
    return {
        .name = "matrix.pdf",
        .bytes = std::string("%PDF-\0\x01\xff", 8),
        .save =
            [pdf](const SaveTarget& target) {
                // A fresh fake API for each call, so every save has its own single document
                // request however often the checks call this.
                FakeApi api;
                api.expect("GET", kBase + "/documents/responsibility-matrix").query("format=pdf").respond_json(200, pdf);
                auto run = target.run(args(api, {"compliance", "document", "responsibility-matrix", "--format", "pdf",
                                                 "--out", target.path().string()}));
                // Checks that the document was requested, before the fake API goes out of scope,
                // whether or not the save itself succeeded.
                api.verify();
                return run;
            },
        .out = [](const std::string& out) { return "Wrote matrix-acme.pdf to " + out + ".\n"; },
        .refused = [](const std::string& out) { return "harbrix: Could not write the export file [" + out + "].\n"; },
    };
}

// With standard output sent to a file or a pipe, `--out /dev/stdout` puts the document there
// and nothing else: no answer after it, nor over its start. The run has a /dev of its own.
TEST(ComplianceDocument, StandardOutputAsTheTargetHoldsTheDocumentAlone) {
    // The test needs a /dev of its own, and where the machine refuses one it is skipped with the
    // reason instead of failing.
    if (auto reason = private_dev_refused()) GTEST_SKIP() << *reason;
    const std::string pdf = R"({"content":"JVBERi0AAf8=","contentType":"application/pdf","encoding":"base64",)"
                            R"("filename":"matrix-acme.pdf"})";
    for (const bool json : {false, true}) {
        SCOPED_TRACE(json ? "--json" : "text");
        TempDir dir;
        const std::string into = dir.str() + "/doc.pdf";
        // The shell empties this file when it opens it for the redirection, so afterwards it must
        // hold the eight document bytes and none of the 64 letters.
        write_file(into, std::string(64, 'o'));
        FakeApi api;
        api.expect("GET", kBase + "/documents/responsibility-matrix").query("format=pdf").respond_json(200, pdf);
        // With sh -c the first argument after the script becomes $0, here the binary, and the rest
        // become "$@". exec puts the command in the shell's place, so the status is the command's
        // own. The target path comes through the environment, which spares it any quoting in the
        // script.
        std::vector<std::string> shell{"-c", "exec \"$0\" \"$@\" > \"$HARBRIX_TEST_INTO\"", harbrix_binary()};
        // In text mode --dry-run takes the place of --json. Saving a document is not a gated
        // write, so the flag must not keep the document from being written.
        for (auto& arg : args(api, {json ? "--json" : "--dry-run", "compliance", "document", "responsibility-matrix",
                                    "--format", "pdf", "--out", "/dev/stdout"})) {
            shell.push_back(std::move(arg));
        }
        const RunResult run = run_program(
            "/bin/sh", shell, {.env = {{"HARBRIX_TEST_INTO", into}}, .launcher = private_dev(dir.path() / "dev")});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(read_file(into), std::string("%PDF-\0\x01\xff", 8));
        // A save that renamed a new file over /dev/stdout would have replaced the link with a
        // regular file; the link has to survive.
        EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "dev/stdout"));
        api.verify();
    }
}

// This test and the next ones hand the same save to the shared checks and vary only the needs
// value. Being separate tests, each reports its own result, so one that cannot run on a machine
// does not hide the others.
TEST(ComplianceDocument, SavedAsOpeningThePathForWritingWould) {
    expect_saves_as_redirection(SaveTargetNeeds::Nothing, matrix_save());
}

TEST(ComplianceDocument, SavedAsOpeningThePathForWritingWouldOverAttributesAndAccessLists) {
    expect_saves_as_redirection(SaveTargetNeeds::Attributes, matrix_save());
}

TEST(ComplianceDocument, SavedAsOpeningThePathForWritingWouldOverAnotherUsersFiles) {
    expect_saves_as_redirection(SaveTargetNeeds::AnotherUser, matrix_save());
}

TEST(ComplianceDocument, SavedAsOpeningThePathForWritingWouldPastALinkPlantedInAStickyFolder) {
    expect_saves_as_redirection(SaveTargetNeeds::ProtectedLinks, matrix_save());
}

TEST(ComplianceDocument, SavedAsOpeningThePathForWritingWouldPastAFilePlantedInAStickyFolder) {
    expect_saves_as_redirection(SaveTargetNeeds::ProtectedFiles, matrix_save());
}

TEST(ComplianceDocument, SavedAsOpeningThePathForWritingWouldOverInodeFlags) {
    expect_saves_as_redirection(SaveTargetNeeds::InodeFlags, matrix_save());
}

TEST(ComplianceDocument, SavedAsOpeningThePathForWritingWouldInAnAppendOnlyFolder) {
    expect_saves_as_redirection(SaveTargetNeeds::AppendOnly, matrix_save());
}

TEST(ComplianceDocument, SavedAsOpeningThePathForWritingWouldWhereNamelessFilesAreRefusedOrCannotBeNamed) {
    // Two different failures: in the first run a file without a name cannot be made at all, in the
    // second it can be made but not given its name afterwards. Both have to end in the same result
    // as the normal way.
    expect_saves_as_redirection(SaveTargetNeeds::Nothing, matrix_save(), SaveSeam::NoNamelessFiles);
    expect_saves_as_redirection(SaveTargetNeeds::Nothing, matrix_save(), SaveSeam::NoDescriptorLinks);
}

// Where the file in place cannot be replaced by a rename (a share that refuses a rename over a
// name, or every one, or a FUSE share that cannot hide the open file it would replace), the
// bytes are written into it, and the temporary tried goes: on the FUSE share only once closed.
TEST(ComplianceDocument, SavedAsOpeningThePathForWritingWouldWhereRenamesOrHidingAnOpenFileAreRefused) {
    for (const auto seam : {SaveSeam::NoRenameOver, SaveSeam::NoRename, SaveSeam::NoHide}) {
        expect_saves_as_redirection(SaveTargetNeeds::Nothing, matrix_save(), seam);
    }
}

// A new file is named only once its bytes are flushed, and its folder is flushed after that,
// so that the name outlives a power loss once the save is reported; in either way of making it.
TEST(ComplianceDocument, ANewFileHasItsFolderFlushedOnceNamed) {
    const std::string pdf = R"({"content":"JVBERi0AAf8=","contentType":"application/pdf","encoding":"base64",)"
                            R"("filename":"matrix-acme.pdf"})";
    for (const SaveSeam seam : {SaveSeam::Machine, SaveSeam::NoNamelessFiles}) {
        SCOPED_TRACE(seam == SaveSeam::Machine ? "nameless files" : "no nameless files");
        TempDir dir;
        // The log has a directory of its own, so that writing it adds nothing to the folder whose
        // flushing is being checked.
        TempDir logs;
        // Logged paths are compared as text. If the temporary directory were reached through a
        // link, the path as typed and the resolved one would differ, so the resolved one is used
        // throughout.
        const auto folder = std::filesystem::canonical(dir.path());
        const std::string out = (folder / "matrix.pdf").string();
        const std::string log = logs.str() + "/flushed";
        FakeApi api;
        api.expect("GET", kBase + "/documents/responsibility-matrix").query("format=pdf").respond_json(200, pdf);
        const auto run = run_harbrix(
            args(api, {"compliance", "document", "responsibility-matrix", "--format", "pdf", "--out", out}),
            {.env = save_seam_environment(seam, {}, {}, log)});
        EXPECT_EQ(run.status, 0) << run.err;
        std::vector<std::string> flushed;
        std::istringstream lines(read_file(log));
        for (std::string line; std::getline(lines, line);) flushed.push_back(line);
        // ASSERT and not EXPECT, because the next checks index the last two entries: with fewer,
        // size() - 2 would wrap around and read out of bounds.
        ASSERT_GE(flushed.size(), 2u);
        // The file, before it has a name (a nameless one) or at its own, then its folder.
        EXPECT_TRUE(flushed[flushed.size() - 2].starts_with(folder.string() + "/")) << flushed[flushed.size() - 2];
        // Only the last two flushes are pinned, the file and then its folder; earlier ones are
        // allowed. Flushing the folder first could lose the name in a power failure even though
        // the bytes were on disk.
        EXPECT_EQ(flushed.back(), folder.string());
        api.verify();
    }
}

// Once a file is closed, its inode number goes to the next file made in the folder (ext4). A
// save refused by a full disk, in a folder without nameless files where the document is made at
// its own name, removes that file while it is still open: a file made at the name after the
// close, with the freed inode number, is someone else's and stays.
TEST(ComplianceDocument, AFileMadeAtTheNameWithTheFreedInodeOutlivesARefusedSave) {
    const std::string pdf = R"({"content":"JVBERi0AAf8=","contentType":"application/pdf","encoding":"base64",)"
                            R"("filename":"matrix-acme.pdf"})";
    TempDir dir;
    // A folder inside the temporary directory and not the directory itself, since this is the one
    // that is made full for the run.
    const auto folder = dir.path() / "full";
    std::filesystem::create_directory(folder);
    const std::string out = (folder / "matrix.pdf").string();
    // Put in the full folder with it, so that it can be renamed there.
    write_file(folder / "theirs", "someone else's file");
    FakeApi api;
    api.expect("GET", kBase + "/documents/responsibility-matrix").query("format=pdf").respond_json(200, pdf);
    // The seam settings carry the path of the other file and the path of the document: the first
    // is renamed to the second during the run, which puts a stranger's file at the document's
    // name.
    auto full = run_harbrix_with_full_folder(
        folder, args(api, {"compliance", "document", "responsibility-matrix", "--format", "pdf", "--out", out}), {},
        save_seams_environment({SaveSeam::NoNamelessFiles}, (folder / "theirs").string(), out));
    // The result is either the run or a text saying why no full folder could be made here; the
    // text leads to a skip.
    if (auto* reason = std::get_if<std::string>(&full)) GTEST_SKIP() << *reason;
    const auto& [run, names] = std::get<FullFolderRun>(full);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "harbrix: Could not write the export file [" + out + "].\n");
    // matrix.pdf is still listed although the save was refused, and theirs is gone: the name now
    // belongs to the other file, which the clean-up has left alone. A clean-up by name or by inode
    // number after the close could have removed it.
    EXPECT_EQ(names, (std::vector<std::string>{kFullFolderFiller, "matrix.pdf"}));
    api.verify();
}

// A share that tells a full quota only at a file's close (a FUSE share that uploads on close)
// refuses the document. An existing longer document is left as `>` leaves it, the new bytes
// alone, never the old tail after them (which could pass for a whole document); a new
// document is closed once before it has its name, so none is left; in either way of making a
// new file.
TEST(ComplianceDocument, AQuotaToldOnlyAtTheCloseLeavesTheNewBytesAloneOrNoNewDocument) {
    const std::string pdf = R"({"content":"JVBERi0AAf8=","contentType":"application/pdf","encoding":"base64",)"
                            R"("filename":"matrix-acme.pdf"})";
    // 64 bytes against the document's eight, so an old tail left in place would be plain to see.
    const std::string older(64, 'o');
    // Runs all four combinations of an existing or new path with either way of making a file, as
    // the outcome depends only on the first of the two.
    for (const bool existing : {true, false}) {
        for (const SaveSeam seam : {SaveSeam::Machine, SaveSeam::NoNamelessFiles}) {
            SCOPED_TRACE(std::string(existing ? "an existing longer document" : "a new path") +
                         (seam == SaveSeam::Machine ? ", nameless files" : ", no nameless files"));
            TempDir dir;
            const std::string out = dir.str() + "/matrix.pdf";
            if (existing) write_file(out, older);
            FakeApi api;
            api.expect("GET", kBase + "/documents/responsibility-matrix").query("format=pdf").respond_json(200, pdf);
            const auto run = run_harbrix(
                args(api, {"compliance", "document", "responsibility-matrix", "--format", "pdf", "--out", out}),
                {.env = save_seams_environment({SaveSeam::NoFallocate, SaveSeam::QuotaAtClose, seam})});
            EXPECT_EQ(run.status, 2) << run.out;
            // A file not left as it was says what it holds.
            const std::string left = " The old content of " + out +
                                     " could not be put back, so it holds what was written of the "
                                     "new content.";
            // The extra sentence appears only where a file was there before. For a new path
            // nothing is left, so the plain message is enough.
            EXPECT_EQ(run.err, "harbrix: Could not write the export file [" + out + "]." +
                                   (existing ? left : "") + "\n");
            if (existing) {
                // The save has failed, yet the file holds exactly the new eight bytes. The old
                // content is lost in this case, which is why the message has to say so.
                EXPECT_EQ(read_file(out), std::string("%PDF-\0\x01\xff", 8)) << "the old tail is left after the new bytes";
            } else {
                EXPECT_FALSE(std::filesystem::exists(out));
            }
            // Holds for all four combinations: whatever file was tried on the way has to be gone
            // even though the save failed.
            EXPECT_EQ(temporaries_in(dir.path()), std::vector<std::string>{});
            api.verify();
        }
    }
}

// The path is free when the save starts and taken before it ends; the document has to go into the
// file that appeared there.
TEST(ComplianceDocument, AFilePutAtANewPathWhileItIsSavedTakesTheDocument) {
    expect_saves_into_a_file_put_in_place(matrix_save());
}

// Neither date is checked by the client: month 13 and day 40 go out as typed, and judging them is
// left to the API.
TEST(ComplianceEvidence, ThePeriodAsTypedAndTheArchiveSaved) {
    FakeApi api;
    TempDir folder;
    const std::string zip = R"({"content":"UEsDBA==","contentType":"application/zip","encoding":"base64",)"
                            R"("filename":"evidence.zip"})";
    // In the query a space is written as + and a slash as %2F. In a path, as for the checklist
    // item, the space is %20 instead.
    api.expect("GET", kBase + "/evidence").query("from=2024-13-40&until=2026+12%2F31").respond_json(200, zip);
    // The body lists until before from, but the message below names them as from, until: the
    // fields are put in order and not taken as they come.
    api.expect("GET", kBase + "/evidence").respond_json(422, R"({"message":"m","errors":{"until":["x"],"from":["y"]}})");
    const std::string out = (folder.path() / "e.zip").string();
    EXPECT_EQ(run_harbrix(args(api, {"compliance", "evidence", "--from", "2024-13-40", "--until", "2026 12/31", "--out",
                                     out})).out,
              "Wrote evidence.zip to " + out + ".\n");
    // The archive has no zero byte, so a plain literal compares in full here, unlike the pdf bytes
    // elsewhere.
    EXPECT_EQ(read_file(out), "PK\x03\x04");
    EXPECT_EQ(run_harbrix(args(api, {"compliance", "evidence", "--from", "a", "--until", "b", "--out", out})).err,
              "harbrix: the API refused the compliance evidence of acme with 422 in from, until\n");
}

// Reads the scans in three forms, then queues a scan against four answers, of which only 202
// counts as success.
TEST(ComplianceScans, TheCountLineAndTheQueuedScan) {
    FakeApi api;
    // environmentUuid is left out and expected back as null, at the front of the entry.
    const std::string one = R"({"lastScannedAt":"2026-12-16T23:00:00+02:00","latest":[{"findings":[],"kind":)"
                            R"("tls_certificate","outcome":"findings","scannedAt":"s","summary":"ok","target":)"
                            R"("acme.example","uuid":"r-1"}]})";
    api.expect("GET", kBase + "/scans").respond_json(200, R"({"lastScannedAt":null,"latest":[]})");
    api.expect("GET", kBase + "/scans").times(2).respond_json(200, one);
    // A null lastScannedAt is printed as the word never; the count is the length of latest.
    EXPECT_EQ(run_harbrix(args(api, {"compliance", "scans"})).out, "0 target(s) scanned; last run never\n");
    EXPECT_EQ(run_harbrix(args(api, {"compliance", "scans"})).out,
              "1 target(s) scanned; last run 2026-12-16T23:00:00+02:00\n");
    EXPECT_EQ(compact(run_harbrix(args(api, {"--json", "compliance", "scans"})).out),
              R"({"kind":"scans","scans":{"lastScannedAt":"2026-12-16T23:00:00+02:00","latest":[{"environmentUuid":)"
              R"(null,"findings":[],"kind":"tls_certificate","outcome":"findings","scannedAt":"s","summary":"ok",)"
              R"("target":"acme.example","uuid":"r-1"}]}})");

    const std::string description = "Queue a scan of acme's published addresses, mail domains and images.";
    // A POST without a body must still send content-length 0, and no empty JSON object in its
    // place.
    api.expect("POST", kBase + "/scans").header("content-length", "0").body("").respond_json(202, R"({"message":"Queued."})");
    api.expect("POST", kBase + "/scans").respond_json(202, R"({"message":"Queued."})");
    // The body is the same as in the good answers, but the status is 200. Accepting terms allows
    // both 200 and 201; queuing a scan is taken as done with 202 alone.
    api.expect("POST", kBase + "/scans").respond_json(200, R"({"message":"Queued."})");
    api.expect("POST", kBase + "/scans").respond_json(403, R"({"message":"no"})");
    EXPECT_EQ(run_harbrix(args(api, {"compliance", "scans", "run", "--confirm"})).out, description + "\n  done\n");
    // The description is put into the expected JSON without escaping, which works because it has
    // no quotes or backslashes.
    EXPECT_EQ(compact(run_harbrix(args(api, {"--json", "compliance", "scans", "run", "--confirm"})).out),
              R"({"kind":"write","outcome":{"sent":true,"description":")" + description +
                  R"(","result":{"message":"Queued."}}})");
    auto wrong_status = run_harbrix(args(api, {"compliance", "scans", "run", "--confirm"}));
    // Status 2, because the API did not refuse; the 403 in the next run is a refusal and gets the
    // other wording.
    EXPECT_EQ(wrong_status.status, 2);
    EXPECT_EQ(wrong_status.err, "harbrix: the API answered the compliance scans with 200 and a body this client could "
                                "not read\n");
    EXPECT_EQ(run_harbrix(args(api, {"compliance", "scans", "run", "--confirm"})).err,
              "harbrix: the API refused the compliance scans with 403\n");
}

TEST(ComplianceNotices, TheCountAndEveryNoticeNestedTwice) {
    FakeApi api;
    // Leaves out resolvedAt and believedFrom, which are expected as null, and adds severity, which
    // the client does not know and has to drop.
    const std::string notice =
        R"({"notices":[{"details":{"approximateDataSubjects":"about 40","approximateRecords":"120 rows","contact":)"
        R"("sec@x","dataCategories":"emails","likelyConsequences":"spam","measuresTaken":"rotated","nature":"leak"},)"
        R"("environmentName":"shop","environmentUuid":"e-1","raisedAt":"r","severity":"high","uuid":"n-1"}]})";
    api.expect("GET", kBase + "/security-compromises").times(2).respond_json(200, notice);
    api.expect("GET", kBase + "/security-compromises").respond_json(404, R"({"message":"no"})");
    EXPECT_EQ(run_harbrix(args(api, {"compliance", "notices"})).out, "1 security notice(s).\n");
    auto json = ordered_json::parse(run_harbrix(args(api, {"--json", "compliance", "notices"})).out);
    EXPECT_EQ(json["kind"], "notices");
    // The name appears twice because the outer notices is the client's own wrapper beside kind,
    // and the inner one is the list inside the API's body.
    EXPECT_TRUE(json["notices"]["notices"][0]["resolvedAt"].is_null());
    EXPECT_TRUE(json["notices"]["notices"][0]["details"]["believedFrom"].is_null());
    EXPECT_FALSE(json["notices"]["notices"][0].contains("severity"));
    auto refused = run_harbrix(args(api, {"compliance", "notices"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused the compliance security notices of acme with 404\n");
}

// Having no feed is a normal answer for this read and goes to standard output. Revoke uses the
// same sentence as an error.
TEST(ComplianceCalendar, SaysSoWhenThereIsNoFeed) {
    FakeApi api;
    api.expect("GET", kBase + "/calendar-feed").respond_json(200, R"({"feed":null,"reminderEmails":false})");
    EXPECT_EQ(run_harbrix(args(api, {"compliance", "calendar"})).out, "You have no calendar feed for this company.\n");
}

// The uuid is shown as the API gave it; escaping is for request paths only.
TEST(ComplianceCalendar, ShowsTheFeed) {
    FakeApi api;
    api.expect("GET", kBase + "/calendar-feed").respond_json(200, kState);
    EXPECT_EQ(run_harbrix(args(api, {"compliance", "calendar"})).out,
              "Calendar feed f 1/x created 2026-12-01T08:00:00Z.\n");
}

// Besides the feed, the JSON carries reminderEmails, which the text line does not show, and
// lastReadAt as null since the API left it out.
TEST(ComplianceCalendar, JsonGivesTheWholeState) {
    FakeApi api;
    api.expect("GET", kBase + "/calendar-feed").respond_json(200, kState);
    EXPECT_EQ(compact(run_harbrix(args(api, {"--json", "compliance", "calendar"})).out),
              R"({"kind":"calendar","state":{"feed":{"createdAt":"2026-12-01T08:00:00Z","lastReadAt":null,"uuid":)"
              R"("f 1/x"},"reminderEmails":true}})");
}

const std::string kSubscribe = "Create your calendar feed for acme; any earlier link stops working.";
// The feed comes with three links that all carry the same token, so the expected output can be
// checked link by link.
const std::string kIssuedFeed = R"({"feed":)" + kFeed + R"(,"googleCalendarUrl":"https://g/?cid=tok",)"
                                R"("httpsUrl":"https://api/calendar/tok.ics","webcalUrl":"webcal://api/calendar/tok.ics"})";

// Without --confirm, --dry-run is still enough to get the description on standard output; no
// answer is set up because no request should be made.
TEST(ComplianceCalendar, SubscribeDryRunSendsNothing) {
    FakeApi api;
    EXPECT_EQ(run_harbrix(args(api, {"compliance", "calendar", "subscribe", "--dry-run"})).out,
              "Would: " + kSubscribe + "\nNothing was sent (--dry-run).\n");
}

// The links are part of the result and go to standard output with the rest; standard error has to
// stay empty. A caller who missed them would need a new feed, which ends the earlier link.
TEST(ComplianceCalendar, SubscribeShowsTheNewLinksOnce) {
    FakeApi api;
    api.expect("POST", kBase + "/calendar-feed").respond_json(201, kIssuedFeed);
    auto text = run_harbrix(args(api, {"compliance", "calendar", "subscribe", "--confirm"}));
    // The new links are shown once: the text carries them as the JSON does.
    EXPECT_EQ(text.out, kSubscribe +
                            "\n  done\n  https: https://api/calendar/tok.ics\n  webcal: webcal://api/calendar/tok.ics\n"
                            "  Google Calendar: https://g/?cid=tok\n"
                            "  These links are shown only now and carry the feed's token: keep them private.\n");
    EXPECT_EQ(text.err, "");
}

// Answers 200 where the text test answers 201, so both statuses count as success here.
TEST(ComplianceCalendar, SubscribeJsonCarriesTheNewLinks) {
    FakeApi api;
    api.expect("POST", kBase + "/calendar-feed").respond_json(200, kIssuedFeed);
    auto json = ordered_json::parse(run_harbrix(args(api, {"--json", "compliance", "calendar", "subscribe", "--confirm"})).out);
    EXPECT_EQ(json["outcome"]["result"].dump(),
              R"({"feed":{"createdAt":"2026-12-01T08:00:00Z","lastReadAt":null,"uuid":"f 1/x"},"googleCalendarUrl":)"
              R"("https://g/?cid=tok","httpsUrl":"https://api/calendar/tok.ics","webcalUrl":"webcal://api/calendar/tok.ics"})");
}

// Without a body there are no links to show, so even with a success status the command must not
// report the subscription as done.
TEST(ComplianceCalendar, SubscribeAnsweredWithoutABodyFails) {
    FakeApi api;
    api.expect("POST", kBase + "/calendar-feed").respond(204);
    EXPECT_EQ(run_harbrix(args(api, {"compliance", "calendar", "subscribe", "--confirm"})).status, 2);
}

// Revoke reads first: without a feed it stops before the gate, whatever the flags.
TEST(ComplianceCalendar, RevokeWithoutAFeedStopsBeforeTheGate) {
    FakeApi api;
    // The feed key is missing altogether here, which counts the same as the null feed in the test
    // for showing the calendar.
    api.expect("GET", kBase + "/calendar-feed").respond_json(200, R"({"reminderEmails":true})");
    auto none = run_harbrix(args(api, {"compliance", "calendar", "revoke", "--dry-run"}));
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.err, "harbrix: You have no calendar feed for this company.\n");
}

const std::string kRevoke = "Revoke your calendar feed for acme.";

// The feed is read even without --confirm; the text that nothing was sent is about the DELETE, for
// which no answer is set up.
TEST(ComplianceCalendar, RevokeWithoutConfirmSendsNothing) {
    FakeApi api;
    api.expect("GET", kBase + "/calendar-feed").respond_json(200, kState);
    EXPECT_EQ(run_harbrix(args(api, {"compliance", "calendar", "revoke"})).err, "harbrix: " + kRevoke + kNothingSent);
}

TEST(ComplianceCalendar, RevokeDeletesTheFeedRead) {
    FakeApi api;
    api.expect("GET", kBase + "/calendar-feed").respond_json(200, kState);
    // The path is made from the uuid in the answer to the read: f 1/x becomes f%201%2Fx, one
    // segment. The user never types the uuid.
    api.expect("DELETE", kBase + "/calendar-feed/f%201%2Fx").respond_json(200, R"({"message":"Revoked."})");
    EXPECT_EQ(run_harbrix(args(api, {"compliance", "calendar", "revoke", "--confirm"})).out, kRevoke + "\n  done\n");
}

// Even with --confirm, a refused read ends the command with the refusal's status 1, as there is no
// uuid to delete by.
TEST(ComplianceCalendar, RevokeFailsWhenTheReadIsRefused) {
    FakeApi api;
    api.expect("GET", kBase + "/calendar-feed").respond_json(403, R"({"message":"no"})");
    auto refused = run_harbrix(args(api, {"compliance", "calendar", "revoke", "--confirm"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused the calendar feed with 403\n");
}

// A refusal names the fields its body lists only when our reader takes the body: nesting beyond
// the budget leaves the bare refusal, while bytes that are not UTF-8 arrive replaced and cost
// nothing.
TEST(ComplianceCalendar, RefusalBodiesAreReadWithinTheReadersLimits) {
    // 200 opening and 200 closing brackets are valid JSON, only deeper than the reader allows.
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    // The first two rows list the same field, so the deep trace alone makes the difference. The
    // last row is an ordinary literal and not a raw one because \xff has to become a single byte,
    // which is not valid UTF-8.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"errors":{"feed":["taken"]}})", " in feed"},
        {R"({"errors":{"feed":["taken"]},"trace":)" + deep + "}", ""},
        {"{\"errors\":{\"feed\":[\"\xff\"]}}", " in feed"},
    };
    for (const auto& [body, detail] : cases) {
        FakeApi api;
        api.expect("GET", kBase + "/calendar-feed").respond_json(422, body);
        auto run = run_harbrix(args(api, {"compliance", "calendar"}));
        EXPECT_EQ(run.status, 1);
        // The body is cut to 40 characters in the failure label, as the second one is more than
        // 400 long.
        EXPECT_EQ(run.err, "harbrix: the API refused the calendar feed with 422" + detail + "\n") << body.substr(0, 40);
        api.verify();
    }
}

// on and off become true and false in one and the same PUT. The state that comes back is printed
// only with --json.
TEST(ComplianceReminders, OnAndOffWithTheStateInTheJsonOnly) {
    FakeApi api;
    api.expect("PUT", kBase + "/reminder-emails").body(R"({"enabled":true})").respond_json(200, kState);
    api.expect("PUT", kBase + "/reminder-emails").body(R"({"enabled":false})")
        .respond_json(200, R"({"feed":null,"reminderEmails":false})");
    // The field named in the refusal is enabled, the one from the request body, and not
    // reminderEmails as the state calls it.
    api.expect("PUT", kBase + "/reminder-emails")
        .respond_json(422, R"({"message":"bad","errors":{"enabled":["must be a boolean"]}})");
    EXPECT_EQ(run_harbrix(args(api, {"compliance", "reminders", "on", "--confirm"})).out,
              "Turn your reminder email on for acme.\n  done\n");
    EXPECT_EQ(compact(run_harbrix(args(api, {"--json", "compliance", "reminders", "off", "--confirm"})).out),
              R"({"kind":"write","outcome":{"sent":true,"description":"Turn your reminder email off for acme.",)"
              R"("result":{"feed":null,"reminderEmails":false}}})");
    auto refused = run_harbrix(args(api, {"compliance", "reminders", "on", "--confirm"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused the reminder email with 422 in enabled\n");
    // No further answer is set up: after the three PUTs above, the dry run must not make a fourth.
    EXPECT_EQ(run_harbrix(args(api, {"compliance", "reminders", "off", "--dry-run"})).out,
              "Would: Turn your reminder email off for acme.\nNothing was sent (--dry-run).\n");
}

const std::string kUpcoming = "/api/v1/c/acme/compliance/upcoming";

// Builds one entry as JSON text without escaping, so the arguments must hold no quotes or
// backslashes, and extra must begin with a comma. The day is the title's length modulo 9, one
// digit: Access review has 13 characters and gives 2027-01-04, Renew TLS has 9 and gives
// 2027-01-00. That is no real date, which shows that the client prints dates as they come.
std::string compliance_entry(const std::string& section, const std::string& category, const std::string& title,
                  const std::string& extra = "") {
    return R"({"action":"renew","actionPath":"/p","appliesTo":"shop","category":")" + category +
           R"(","date":"2027-01-0)" + std::to_string(title.size() % 9) + R"(","id":"i","section":")" + section +
           R"(","title":")" + title + "\"" + extra + "}";
}

// The client sorts the entries into three windows for the text and leaves them alone for the JSON.
// Both forms are read from the same body.
TEST(Upcoming, ThreeWindowsOverdueFirstEachInTheApisOrder) {
    FakeApi api;
    // The entries come as later, overdue, next_30_days, overdue, so printing them as they arrive
    // would fail. The two overdue ones have to keep their order: Access review, then Drill.
    const std::string body = R"({"summary":"2 overdue, 1 soon","asOf":"now","overdueCount":2,"next30DaysCount":1,)"
                             R"("entries":[)" + compliance_entry("later", "certificates", "Renew TLS") + "," +
                             compliance_entry("overdue", "soc2", "Access review", R"(,"itemSlug":"access-review")") + "," +
                             compliance_entry("next_30_days", "billing", "Pay invoice") + "," +
                             compliance_entry("overdue", "popia", "Drill") + "]}";
    api.expect("GET", kUpcoming).times(2).respond_json(200, body);
    // Categories are padded to line up with certificates, the longest at 12 characters. The slug
    // in brackets appears only on the entry that has an itemSlug.
    EXPECT_EQ(run_harbrix(args(api, {"upcoming"})).out,
              "2 overdue, 1 soon\n\nOverdue\n"
              "  2027-01-04  soc2          Access review  (shop)  [access-review]\n"
              "  2027-01-05  popia         Drill  (shop)\n\nNext 30 days\n"
              "  2027-01-02  billing       Pay invoice  (shop)\n\nLater\n"
              "  2027-01-00  certificates  Renew TLS  (shop)\n");
    auto json = ordered_json::parse(run_harbrix(args(api, {"--json", "upcoming"})).out);
    // The API's body starts with summary, so the client writes its own field order. There is also
    // no kind in front, unlike the compliance reads.
    EXPECT_EQ(json.begin().key(), "asOf");
    // The first entry is still the later one: the JSON keeps the API's order and is not grouped
    // into windows. The missing environmentUuid and itemSlug are filled in as null.
    EXPECT_EQ(json["entries"][0].dump(),
              R"({"action":"renew","actionPath":"/p","appliesTo":"shop","category":"certificates","date":"2027-01-00",)"
              R"("environmentUuid":null,"id":"i","itemSlug":null,"section":"later","title":"Renew TLS"})");

    // With no entries the summary is the whole output, with no headings for empty windows.
    api.expect("GET", kUpcoming).respond_json(200, R"({"summary":"Nothing due","asOf":"now","overdueCount":0,)"
                                                   R"("next30DaysCount":0,"entries":[]})");
    // summary is required even when there are no entries, and its absence makes the answer
    // unreadable.
    api.expect("GET", kUpcoming).respond_json(200, R"({"asOf":"now","overdueCount":0,"next30DaysCount":0,"entries":[]})");
    api.expect("GET", kUpcoming).respond_json(403, R"({"message":"no"})");
    EXPECT_EQ(run_harbrix(args(api, {"upcoming"})).out, "Nothing due\n");
    EXPECT_EQ(run_harbrix(args(api, {"upcoming"})).err,
              "harbrix: the API answered what is upcoming with 200 and a body this client could not read: the body "
              "carried no `summary` field\n");
    auto refused = run_harbrix(args(api, {"upcoming"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused what is upcoming with 403\n");
}

}  // namespace
}  // namespace compliance_test
}  // namespace harbrix::testing
