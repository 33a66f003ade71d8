// `harbrix dns template` against the fake API: the reads, deletion, saving from a file, copying
// from a zone, and the preview and the apply that previews again within the same command.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace dns_templates_test {
namespace {

using nlohmann::ordered_json;

// Runs the CLI's template commands end to end and compares the exact text, JSON, error output and
// exit status with literals. Each test owns one fake API and registers the replies a command needs
// just before running it, so registration has to stay ahead of the matching run. The template
// constants serve both as server replies and as the expected rendering of a successful read,
// create or copy. Where a dry run needs no server data, no reply is registered before it. Request
// bodies are spelled out wherever the command derives them from a file, a zone or an earlier
// reply.
const std::string kTemplates = "/api/v1/c/acme/dns-templates";
// The count says 5 while the list holds one set, so the two sources can be told apart in the
// output. The description and source hostname are left out on purpose for the null checks below.
const std::string kTemplate =
    R"({"createdAt":"2026-01-01T00:00:00Z","name":"web","recordSetCount":5,"recordSets":[{"recordType":"a",)"
    R"("relativeName":"www","ttlSeconds":300,"values":["192.0.2.1"]}],"updatedAt":"u","uuid":"t-1"})";
// The 5 here comes from recordSetCount; counting the list would give 1. Changing the JSON above
// means changing this text too, as the show, save and from-zone tests all compare with it.
const std::string kTemplateText =
    "web (no description)\nCreated: 2026-01-01T00:00:00Z\nRecord sets (5):\n  www  300  a\n";

TEST(DnsTemplateReads, ListAndShow) {
    FakeApi api;
    // The two entries separate a missing description from an empty one: "web" has no such key and
    // prints "no description", while "mail" has "" and its line ends in two bare spaces.
    api.expect("GET", kTemplates)
        .respond_json(200, R"({"templates":[)" + kTemplate +
                               R"(,{"createdAt":"c",)"
                               R"("description":"","name":"mail","recordSetCount":0,)"
                               R"("recordSets":[],"updatedAt":"u","uuid":"t-2"}]})");
    EXPECT_EQ(run_harbrix(args(api, {"dns", "template", "list"})).out,
              "Templates (2):\n  web  5 set(s)  no description\n  mail  0 set(s)  \n");
    // With no templates, the JSON form still carries its kind and an empty array, whereas the text
    // form below switches to a sentence.
    api.expect("GET", kTemplates).respond_json(200, R"({"templates":[]})");
    EXPECT_EQ(run_harbrix(args(api, {"--json", "dns", "template", "list"})).out,
              "{\n  \"kind\": \"templates\",\n  \"templates\": []\n}\n");
    api.expect("GET", kTemplates).respond_json(200, R"({"templates":[]})");
    EXPECT_EQ(run_harbrix(args(api, {"dns", "template", "list"})).out, "No templates recorded.\n");

    api.expect("GET", kTemplates + "/t-1").respond_json(200, kTemplate);
    EXPECT_EQ(run_harbrix(args(api, {"dns", "template", "show", "t-1"})).out, kTemplateText);
    api.expect("GET", kTemplates + "/t-1").respond_json(200, kTemplate);
    // Fields absent from the reply must appear as explicit nulls, so a consumer of the JSON finds
    // the same keys either way.
    auto json = ordered_json::parse(
        run_harbrix(args(api, {"--json", "dns", "template", "show", "t-1"})).out);
    EXPECT_EQ(json["kind"], "template");
    EXPECT_TRUE(json["template"]["description"].is_null());
    EXPECT_TRUE(json["template"]["sourceHostname"].is_null());
    EXPECT_EQ(json["template"]["recordSets"][0]["values"][0], "192.0.2.1");
}

TEST(DnsTemplateDelete, GateAndOutcome) {
    FakeApi api;
    // With both flags given, the dry run wins: the output is the dry-run text and no DELETE reply
    // has been registered yet.
    EXPECT_EQ(
        run_harbrix(args(api, {"dns", "template", "delete", "a b", "--dry-run", "--confirm"})).out,
        dry_text("Delete template a b."));
    // The id is percent-encoded for the path, "a b" becoming a%20b, but the description shown to
    // the user keeps it as typed.
    api.expect("DELETE", kTemplates + "/a%20b")
        .respond_json(200, R"({"message":"Template deleted."})");
    auto json = ordered_json::parse(
        run_harbrix(args(api, {"--json", "dns", "template", "delete", "a b", "--confirm"})).out);
    // ordered_json keeps keys in the order they were parsed, so dumping it checks the order sent,
    // description, result as well as the values.
    EXPECT_EQ(
        json.dump(),
        R"({"sent":true,"description":"Delete template a b.","result":{"message":"Template deleted."}})");
    api.expect("DELETE", kTemplates + "/t-1")
        .respond_json(200, R"({"message":"Template deleted."})");
    EXPECT_EQ(run_harbrix(args(api, {"dns", "template", "delete", "t-1", "--confirm"})).out,
              "Delete template t-1.\nTemplate deleted.\n");
}

TEST(DnsTemplateSave, ChecksTheFileThenCreatesOrReplaces) {
    TempDir dir;
    // This file exercises the clean-up: a uuid that must not be sent, a name padded with spaces,
    // and no description.
    const std::string good = write_file(
        dir, "t.json",
        R"({"uuid":"ignored","name":"  web ","recordSets":[{"recordType":"a","relativeName":"www","ttlSeconds":300,)"
        R"("values":["192.0.2.1"]},{"recordType":"mx","relativeName":"mail","ttlSeconds":3600,"values":["10 m."]}]})");
    // Record types are shown in upper case here, though the request body keeps them in lower case.
    const std::string description =
        "Create a template \"web\" with 2 record set(s).\n  A www ttl 300\n  MX mail ttl 3600";
    // What the file turns into: the uuid is dropped, "  web " is trimmed to "web", and the missing
    // description is sent as null.
    const std::string body =
        R"({"description":null,"name":"web","recordSets":[{"recordType":"a","relativeName":"www","ttlSeconds":300,)"
        R"("values":["192.0.2.1"]},{"recordType":"mx","relativeName":"mail","ttlSeconds":3600,"values":["10 m."]}]})";
    FakeApi api;
    EXPECT_EQ(run_harbrix(args(api, {"dns", "template", "save", "--file", good, "--dry-run"})).out,
              dry_text(description));

    api.expect("POST", kTemplates).body(body).respond_json(201, kTemplate);
    EXPECT_EQ(run_harbrix(args(api, {"dns", "template", "save", "--file", good, "--confirm"})).out,
              description + "\n" + kTemplateText);

    // Giving an id turns the create into a PUT on that template with the same body. A refusal by
    // the API exits with 1, and the message names the id unencoded and leaves out the server's own
    // "No.".
    api.expect("PUT", kTemplates + "/T%201").body(body).respond_json(404, R"({"message":"No."})");
    auto replaced =
        run_harbrix(args(api, {"dns", "template", "save", "T 1", "--file", good, "--confirm"}));
    EXPECT_EQ(replaced.status, 1);
    EXPECT_EQ(replaced.err, "harbrix: the API refused dns template T 1 with 404\n");

    // A create answered with 200 instead of 201 fails with status 2, even though the template in
    // the reply is the same one accepted above.
    api.expect("POST", kTemplates).respond_json(200, kTemplate);
    EXPECT_EQ(
        run_harbrix(args(api, {"dns", "template", "save", "--file", good, "--confirm"})).status, 2);

    // Each row pairs a file's content with the start of its refusal. The first two also lack
    // usable record sets, yet the name is reported, so that check comes first. An upper-case "A"
    // is refused in a file, and a repeated key is refused instead of letting the last one win.
    const struct {
        std::string content;
        std::string message;
    } refusals[] = {
        {R"({"name":" ","recordSets":[]})", "The template file [{}] needs a \"name\" string."},
        {R"({"description":"d"})", "The template file [{}] needs a \"name\" string."},
        {R"({"name":"web","recordSets":null})",
         "The template file [{}] needs a non-empty \"recordSets\" list."},
        {R"({"name":"web","recordSets":[{"recordType":"a","relativeName":"w","ttlSeconds":0,"values":["x"]}]})",
         "the template file [{}] needs a whole \"ttlSeconds\" of at least 1 and at least one "
         "value."},
        {R"({"name":"web","recordSets":[{"recordType":"A","relativeName":"w","ttlSeconds":1,"values":["x"]}]})",
         "the template file [{}] is not one template: "},
        {R"({"name":"a","name":"b"})", "the template file [{}] is not one template: "},
    };
    for (const auto& refusal : refusals) {
        // The same file is rewritten for each row, and its path then replaces the two characters
        // of the {} placeholder.
        const std::string file = write_file(dir, "bad.json", refusal.content);
        std::string expected = refusal.message;
        expected.replace(expected.find("{}"), 2, file);
        // Neither --confirm nor --dry-run is passed, and the complaint about the file must still
        // be what leads the error output.
        auto run = run_harbrix(args(api, {"dns", "template", "save", "--file", file}));
        EXPECT_EQ(run.status, 2) << refusal.content;
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test. The parse refusals go on with details that the table does not pin down.
        EXPECT_EQ(run.err.rfind("harbrix: " + expected, 0), 0u) << run.err;
    }
}

TEST(DnsTemplateFromZone, CopiesTheZonesKeysUnderTheTrimmedName) {
    // Upper case on purpose: the zone is read with the id as typed, while the copy request must
    // carry it in lower case.
    const std::string domain = "0B6F7C1E-3D2A-4C55-9A0E-5F1D2C3B4A59";
    const std::string zone_path = "/api/v1/c/acme/domains/" + domain + "/dns";
    // The zone mixes "MX" and "aaaa" so that both normalisations show: upper case in the
    // description, lower case in the request.
    const std::string zone =
        R"({"canManage":true,"desiredGeneration":1,"dnssecMode":"unsigned","hostname":"example.com","recordSets":[)"
        R"({"recordType":"MX","relativeName":"@","ttlSeconds":3600,"values":["10 m."]},)"
        R"({"recordType":"aaaa","relativeName":"@","ttlSeconds":300,"values":["::1"]}],"status":"active","uuid":"z"})";
    const std::string description =
        "Save template \"web\" from example.com (2 record set(s)).\n  MX @ ttl 3600\n  AAAA @ ttl "
        "300";
    FakeApi api;
    auto blank = run_harbrix(args(api, {"dns", "template", "from-zone", domain, "--name", "   "}));
    EXPECT_EQ(blank.err, "harbrix: Copying a zone into a template needs --name.\n");

    // Even a dry run reads the zone, because the description needs its hostname and record sets.
    api.expect("GET", zone_path).respond_json(200, zone);
    EXPECT_EQ(run_harbrix(args(api, {"dns", "template", "from-zone", domain, "--name", " web ",
                                     "--dry-run"}))
                  .out,
              dry_text(description));

    api.expect("GET", zone_path).respond_json(200, zone);
    // Only the type and name of each set are sent, without TTLs or values. The blank --description
    // leaves the field out altogether, unlike saving from a file, which sends null.
    api.expect("POST", kTemplates + "/from-zone")
        .body(
            R"({"name":"web","recordSets":[{"recordType":"mx","relativeName":"@"},)"
            R"({"recordType":"aaaa","relativeName":"@"}],"sourceDomainUuid":"0b6f7c1e-3d2a-4c55-9a0e-5f1d2c3b4a59"})")
        .respond_json(201, kTemplate);
    EXPECT_EQ(run_harbrix(args(api, {"dns", "template", "from-zone", domain, "--name", " web ",
                                     "--description", "  ", "--confirm"}))
                  .out,
              description + "\n" + kTemplateText);

    // The zone read is given a good reply, so the refusal below is about the form of the id and
    // not about a failed read.
    api.expect("GET", "/api/v1/c/acme/domains/d-1/dns")
        .respond_json(
            200,
            R"({"canManage":true,"desiredGeneration":1,"dnssecMode":"unsigned","hostname":"h",)"
            R"("recordSets":[],"status":"active","uuid":"z"})");
    auto not_uuid = run_harbrix(
        args(api, {"dns", "template", "from-zone", "d-1", "--name", "web", "--confirm"}));
    EXPECT_EQ(not_uuid.status, 2);
    EXPECT_EQ(
        not_uuid.err.rfind("harbrix: --uuid must be the uuid of a domain this account holds: ", 0),
        0u)
        << not_uuid.err;

    // The first set is copyable and the second is not: one unsupported type refuses the whole
    // copy, and the message quotes it as the zone spelled it.
    api.expect("GET", zone_path)
        .respond_json(
            200,
            R"({"canManage":true,"desiredGeneration":1,"dnssecMode":"unsigned","hostname":"h",)"
            R"("recordSets":[{"recordType":"a","relativeName":"@","ttlSeconds":1,"values":[]},)"
            R"({"recordType":"SOA","relativeName":"@","ttlSeconds":1,"values":[]}],)"
            R"("status":"active","uuid":"z"})");
    auto soa = run_harbrix(
        args(api, {"dns", "template", "from-zone", domain, "--name", "web", "--confirm"}));
    EXPECT_EQ(soa.status, 2);
    EXPECT_EQ(soa.err,
              "harbrix: the zone reports \"SOA\", which is not a record type this CLI can copy.\n");
}

TEST(DnsTemplatePreviewAndApply, ApplyCarriesTheFreshReview) {
    const std::string path = "/api/v1/c/acme/domains/d-1/dns/templates/t-1";
    // Generation 0 is the edge case here: it must be printed and sent back as a real value, not
    // taken for a missing one.
    const std::string preview =
        R"({"hostname":"example.com","preview":{"changes":[{"classification":"create","reason":"new",)"
        R"("recordType":"aaaa","relativeName":"www","servedValues":[],"ttlSeconds":300,"values":["::1"]}],)"
        R"("coverage":{"complete":true,"includesPublicDnssec":false,"onlineDnssecOmitted":false,)"
        R"("providerSigned":false,"recordCount":1,"recordSetCount":1},"excluded":[],"generation":0,)"
        R"("hostname":"example.com","reviewToken":"rt-9","source":"template","zoneUuid":"z"},"review":[],)"
        R"("templateName":"web","templateUuid":"t-1"})";
    FakeApi api;
    // A preview is a POST with an empty body, and it is sent even under --dry-run.
    api.expect("POST", path + "/preview").header("content-length", "0").respond_json(200, preview);
    EXPECT_EQ(run_harbrix(args(api, {"dns", "template", "preview", "t-1", "d-1", "--dry-run"})).out,
              "Template web preview for example.com  generation 0\n  1 change(s):\n    www/AAAA  "
              "create  ::1  (new)\n"
              "  review rt-9 at generation 0\n"
              "  Nothing was written. Apply this template with --confirm to record these sets.\n");

    // This wording is fixed and names neither template nor zone, so a dry run of the apply can
    // print it without asking for a preview.
    const std::string description =
        "Apply this template to the zone.\n"
        "  The API is asked to review it first, and the apply carries that review's token and "
        "generation.";
    EXPECT_EQ(
        run_harbrix(args(api, {"dns", "template", "apply", "t-1", "d-1", "--dry-run", "--confirm"}))
            .out,
        dry_text(description));
    // The apply depends on this reply: its generation 0 and token rt-9 become expectedGeneration
    // and reviewToken in the next request.
    api.expect("POST", path + "/preview").respond_json(200, preview);
    api.expect("POST", path + "/apply")
        .body(R"({"expectedGeneration":0,"reviewToken":"rt-9"})")
        .respond_json(200, R"({"generation":1,"queued":true,"recordSets":[],"zoneUuid":"z"})");
    // Both numbers come from the apply reply, not the preview: its empty recordSets gives 0
    // although one change was previewed, and its generation gives 1.
    EXPECT_EQ(run_harbrix(args(api, {"dns", "template", "apply", "t-1", "d-1", "--confirm"})).out,
              description +
                  "\nRecorded 0 reviewed set(s) at generation 1; the apply pass is queued. This is "
                  "desired state, "
                  "not an observed completion.\n");

    // When the preview is refused there is no token to send, so no apply reply is registered, and
    // the error names the preview step and the domain.
    api.expect("POST", path + "/preview").respond_json(403, R"({"message":"No."})");
    auto refused = run_harbrix(args(api, {"dns", "template", "apply", "t-1", "d-1", "--confirm"}));
    EXPECT_EQ(refused.err,
              "harbrix: the API refused the template preview for domain d-1 with 403\n");
}

}  // namespace
}  // namespace dns_templates_test
}  // namespace harbrix::testing
