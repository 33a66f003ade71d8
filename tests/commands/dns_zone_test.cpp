// `harbrix dns` zone commands against the fake API: the zone and its export, publication and
// handover, the signing mode, single record-set writes and the reviewed import. The guarded
// writes send the generation read just before them and read nothing in a dry run.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace dns_zone_test {
namespace {

using nlohmann::ordered_json;

// The uuid `d-1` at the end of this path is the same one the commands below are given as their
// argument. The tests type `d-1` and expect the full path, so a change to the company segment or
// the uuid has to be made on both sides, or the request no longer meets its expectation.
const std::string kDomain = "/api/v1/c/acme/domains/d-1";
const std::string kZonePath = kDomain + "/dns";

// Builds a zone answer in which the generation is the one thing that varies. It takes a signed
// 64-bit number because tests pass 0 and negative values to show they are sent back unchanged.
// Delegation and the last-applied details are left out on purpose of the format: the text output
// then says "none recorded" and "never applied", and the JSON output shows nulls.
std::string zone_json(long long generation) {
    return R"({"canManage":true,"desiredGeneration":)" + std::to_string(generation) +
           R"(,"dnssecMode":"unsigned","hostname":"example.com","recordSets":[{"recordType":"a",)"
           R"("relativeName":"www","ttlSeconds":300,"values":["192.0.2.1"]}],"status":"active","uuid":"z-1"})";
}
// The text rendering of zone_json(7) and of no other generation. Guarded writes below are answered
// with generation 7 while the read before them returns 12, 0 or -1, so seeing this text proves the
// command printed the zone from the write's answer and not the one it read first.
const std::string kZoneText =
    "example.com (z-1)\nStatus: active  DNSSEC: unsigned  Generation: 7 (never applied)\n"
    "Delegation: none recorded\nRecord sets (1):\nwww  300  a  192.0.2.1\n";

TEST(DnsZone, TextAndTheBareJsonObject) {
    FakeApi api;
    api.expect("GET", kZonePath)
        .header("accept", "application/json")
        .respond_json(200, zone_json(7));
    EXPECT_EQ(run_harbrix(args(api, {"dns", "zone", "d-1"})).out, kZoneText);
    // The second run reads the zone again, so it gets an expectation of its own.
    api.expect("GET", kZonePath).respond_json(200, zone_json(7));
    auto json = ordered_json::parse(run_harbrix(args(api, {"--json", "dns", "zone", "d-1"})).out);
    // ordered_json keeps members in document order, so comparing this vector checks the order of
    // the keys as well as their names. The answer carries seven members and the output twelve: the
    // five the API did not state are still listed. There is also no "kind" wrapper around the
    // zone.
    std::vector<std::string> keys;
    for (const auto& item : json.items())
        keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"canManage", "delegation", "desiredGeneration",
                                              "dnssecMode", "hostname", "lastAppliedAt",
                                              "lastAppliedGeneration", "lastObservedSoaSerial",
                                              "recordSets", "signingRemoval", "status", "uuid"}));
    // The key list has to be checked before this line. On a non-const object operator[] creates a
    // missing member as null, so on its own this expectation could not tell an explicit null from
    // an absent key.
    EXPECT_TRUE(json["delegation"].is_null());
}

// Two things are wrong at once here, and the test fixes which one is reported.
TEST(DnsZone, ACredentialProblemComesBeforeAFileProblem) {
    FakeApi api;
    // Calls run_harbrix directly with nothing but the API address, where the other tests go
    // through args(). The named file does not exist either, so a command that opened it first
    // would fail with a message containing "the file [".
    auto run = run_harbrix({"--api-url", api.api_url(), "dns", "record", "set", "d-1", "--file",
                            "/nonexistent/set.json"});
    EXPECT_EQ(run.status, 2);
    // Only the absence of the file message is checked, so the wording of the other error can
    // change without breaking this test.
    EXPECT_EQ(run.err.find("the file ["), std::string::npos) << run.err;
}

TEST(DnsExport, SummaryLineCoverageWordAndZoneTextAsReceived) {
    // Inside the raw string \r\n and \n are JSON escapes that become real line ends when the
    // answer is parsed. The zone text mixes a CRLF line with an LF line, so any normalising of
    // line ends would show. The negative recordCount is there to show that counts are printed as
    // received.
    const std::string body =
        R"({"coverage":{"complete":false,"includesPublicDnssec":false,"note":"","onlineDnssecOmitted":false,)"
        R"("providerSigned":false,"recordCount":-2,"recordSetCount":3},"filename":"example.com.zone","format":"bind",)"
        R"("generation":9,"mediaType":"text/dns","source":"served","zoneText":"$ORIGIN example.com.\r\n@ 1 A x\n"})";
    FakeApi api;
    // The empty query pins that the export is requested without parameters.
    api.expect("GET", kZonePath + "/export").query("").respond_json(200, body);
    // The zone text already ends in a newline and the command adds one more, hence the two at the
    // end. The empty note produces no line of its own.
    EXPECT_EQ(run_harbrix(args(api, {"dns", "export", "d-1"})).out,
              "example.com.zone  (bind, generation 9)\n  coverage:   3 set(s), -2 record(s)\n\n"
              "$ORIGIN example.com.\r\n@ 1 A x\n\n");
    api.expect("GET", kZonePath + "/export").respond_json(200, body);
    auto json = ordered_json::parse(run_harbrix(args(api, {"--json", "dns", "export", "d-1"})).out);
    // In JSON the zone text has exactly the one newline it was received with; the extra one
    // belongs to the text output.
    EXPECT_EQ(json["zoneText"], "$ORIGIN example.com.\r\n@ 1 A x\n");
    EXPECT_EQ(
        json["coverage"].dump(),
        R"({"complete":false,"includesPublicDnssec":false,"note":"","onlineDnssecOmitted":false,)"
        R"("providerSigned":false,"recordCount":-2,"recordSetCount":3})");
}

// Enabling and handing over share the confirmation gate but differ in what they send: enabling
// posts an empty body without reading the zone, while a handover reads the zone first and sends
// back its generation.
TEST(DnsEnableAndHandover, GateOneSuccessStatusAndTheGenerationJustRead) {
    // One string serves the dry run, the refusal and the confirmed output, so the test also proves
    // that all three describe the handover in the same words.
    const std::string handover =
        "Hand this name's zone back out of managed DNS.\n"
        "  Address records published here stop being published; the name and its applications "
        "stay.";
    FakeApi api;
    // With both flags given the dry run wins over --confirm. No expectation has been registered
    // yet, so this run and the next two have no answer waiting for them.
    EXPECT_EQ(run_harbrix(args(api, {"dns", "enable", "d-1", "--dry-run", "--confirm"})).out,
              dry_text("Publish this name's zone in managed DNS."));
    EXPECT_EQ(run_harbrix(args(api, {"dns", "handover", "d-1", "--dry-run"})).out,
              dry_text(handover));
    EXPECT_EQ(run_harbrix(args(api, {"dns", "handover", "d-1"})).err,
              "harbrix: " + handover + kNothingSent);

    // No GET is expected before this POST, and 201 is the status that counts as success.
    api.expect("POST", kZonePath)
        .header("content-length", "0")
        .body("")
        .respond_json(201, zone_json(7));
    EXPECT_EQ(run_harbrix(args(api, {"dns", "enable", "d-1", "--confirm"})).out,
              "Publish this name's zone in managed DNS.\n" + kZoneText);
    // The body is the same valid zone as before and only the status differs. A 200 is still
    // reported as an answer that could not be read, so the command accepts its one success status
    // and not any 2xx.
    api.expect("POST", kZonePath).respond_json(200, zone_json(7));
    auto wrong = run_harbrix(args(api, {"dns", "enable", "d-1", "--confirm"}));
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.err,
              "harbrix: the API answered publishing the zone for domain d-1 with 200 and a body "
              "this client could "
              "not read\n");

    const std::string answer =
        R"({"hostname":"example.com","nameservers":["ns1.example.net","ns2.example.net"],"status":"handed-over",)"
        R"("steps":["s"],"stopApplies":true,"uuid":"z-1"})";
    // Generation 0 must not be mistaken for "no generation", and -4 must keep its sign. In the
    // second round the zone is read with -4 and the body has to be
    // {"confirm":true,"expectedGeneration":-4}.
    for (long long generation : {0LL, -4LL}) {
        api.expect("GET", kZonePath).respond_json(200, zone_json(generation));
        api.expect("POST", kZonePath + "/handover")
            .header("content-type", "application/json")
            .body(R"({"confirm":true,"expectedGeneration":)" + std::to_string(generation) + "}")
            .respond_json(200, answer);
        EXPECT_EQ(run_harbrix(args(api, {"dns", "handover", "d-1", "--confirm"})).out,
                  handover +
                      "\nZone z-1 is no longer published here. Nameservers: ns1.example.net, "
                      "ns2.example.net\n");
    }

    // When the read is refused the handover stops there, so no POST is expected. The error names
    // the zone that could not be read, and the exit status is 1 for a refusal by the API, against
    // 2 for an answer the client could not use.
    api.expect("GET", kZonePath).respond_json(403, R"({"message":"No."})");
    auto unread = run_harbrix(args(api, {"dns", "handover", "d-1", "--confirm"}));
    EXPECT_EQ(unread.status, 1);
    EXPECT_EQ(unread.err, "harbrix: the API refused the zone for domain d-1 with 403\n");
}

TEST(DnsDnssec, ParagraphPerModeAndTheBodyInOrder) {
    const std::string signed_description =
        "Set the zone's signing mode to signed.\n"
        "  DNSSEC signing is added; resolvers that fail validation will not answer until DS "
        "records match.";
    FakeApi api;
    // Neither dry run has an expectation behind it: the description comes from the mode word
    // alone, without reading the zone's current mode.
    EXPECT_EQ(run_harbrix(args(api, {"dns", "dnssec", "signed", "d-1", "--dry-run"})).out,
              dry_text(signed_description));
    EXPECT_EQ(run_harbrix(args(api, {"dns", "dnssec", "unsigned", "d-1", "--dry-run"})).out,
              dry_text("Set the zone's signing mode to unsigned.\n"
                       "  DNSSEC signing is removed; the DS record in the parent zone has to be "
                       "removed too."));

    // The zone is read at generation 12 and the write is answered with generation 7. The body must
    // carry the 12, together with the confirmation and the mode.
    api.expect("GET", kZonePath).respond_json(200, zone_json(12));
    api.expect("PUT", kZonePath + "/dnssec")
        .body(R"({"confirm":true,"expectedGeneration":12,"mode":"signed"})")
        .respond_json(200, zone_json(7));
    auto json = ordered_json::parse(
        run_harbrix(args(api, {"--json", "dns", "dnssec", "signed", "d-1", "--confirm"})).out);
    // With --json a confirmed write prints one object: whether it was sent, the description, and
    // the API's answer under "result".
    EXPECT_EQ(json["sent"], true);
    // The description is the whole paragraph, including its line break, exactly as the dry run
    // shows it.
    EXPECT_EQ(json["description"], signed_description);
    EXPECT_EQ(json["result"]["hostname"], "example.com");
}

TEST(DnsRecordSet, FileChecksBeforeTheGateAndTheGenerationOnSend) {
    TempDir dir;
    // The first value carries its own double quotes, which the JSON escapes, and they have to
    // survive into the request. The extra "note" member is accepted in the file but is not part of
    // the body expected below.
    const std::string good = write_file(
        dir, "set.json",
        R"({"recordType":"txt","relativeName":"@","ttlSeconds":300,"values":["\"v=spf1 -all\"","x y"],"note":1})");
    // The type is shown in upper case for the reader, while the file and the request keep it in
    // lower case.
    const std::string description =
        "Replace the TXT set \"@\" (ttl 300) with:\n  \"v=spf1 -all\"\n  x y";
    FakeApi api;
    EXPECT_EQ(
        run_harbrix(args(api, {"dns", "record", "set", "d-1", "--file", good, "--dry-run"})).out,
        dry_text(description));
    EXPECT_EQ(run_harbrix(args(api, {"dns", "record", "set", "d-1", "--file", good})).err,
              "harbrix: " + description + kNothingSent);

    // A generation of -1 is a value like any other here and must not be read as "unknown".
    api.expect("GET", kZonePath).respond_json(200, zone_json(-1));
    api.expect("PUT", kZonePath + "/records")
        .header("content-type", "application/json")
        .body(R"({"expectedGeneration":-1,"recordType":"txt","relativeName":"@","ttlSeconds":300,)"
              R"("values":["\"v=spf1 -all\"","x y"]})")
        .respond_json(200, zone_json(7));
    EXPECT_EQ(
        run_harbrix(args(api, {"dns", "record", "set", "d-1", "--file", good, "--confirm"})).out,
        description + "\n" + kZoneText);

    // Pairs a file's content with the start of the message it must cause. An upper-case type is
    // refused in a file, although --type on the command line accepts it. A fractional TTL and a
    // second JSON document after the first are refused too. The fourth entry has both an empty
    // name and a TTL of 0, and the name is reported first.
    const struct {
        std::string content;
        std::string message;
    } refusals[] = {
        {R"({"recordType":"TXT","relativeName":"@","ttlSeconds":300,"values":["x"]})",
         "is not one record set: "},
        {R"({"recordType":"a","relativeName":"@","ttlSeconds":300.5,"values":["x"]})",
         "is not one record set: "},
        {R"({"recordType":"a","relativeName":"@","ttlSeconds":1,"values":["x"]} {})",
         "is not one record set: "},
        {R"({"recordType":"a","relativeName":"","ttlSeconds":0,"values":["x"]})",
         "needs a \"relativeName\" (use \"@\" for the zone apex)."},
        {R"({"recordType":"a","relativeName":"w","ttlSeconds":-5,"values":["x"]})",
         "needs a whole \"ttlSeconds\" of at least 1 and at least one value."},
    };
    for (const auto& refusal : refusals) {
        // The same file name is written again in each round, so the content has to be in place
        // before the command runs.
        const std::string file = write_file(dir, "bad.json", refusal.content);
        // The runs carry --confirm and still have no expectation registered, because the file is
        // checked before the zone is read.
        auto run =
            run_harbrix(args(api, {"dns", "record", "set", "d-1", "--file", file, "--confirm"}));
        EXPECT_EQ(run.status, 2) << refusal.content;
        // rfind with position 0 is a starts-with test. It leaves open what follows "is not one
        // record set: ", so the detail of the parse error can change.
        EXPECT_EQ(
            run.err.rfind("harbrix: the record set file [" + file + "] " + refusal.message, 0), 0u)
            << run.err;
    }
}

TEST(DnsRecordRemove, TypeIsTrimmedAndLowerCasedAndTheQueryCarriesTheGeneration) {
    FakeApi api;
    // The spaces around the type are dropped and it is shown in upper case; the dry run needs no
    // answer from the API.
    EXPECT_EQ(run_harbrix(args(api, {"dns", "record", "remove", "d-1", "--name", "@", "--type",
                                     " MX ", "--dry-run"}))
                  .out,
              dry_text("Remove the MX set \"@\"."));
    // There is neither --dry-run nor --confirm here, so the type is checked before the
    // confirmation gate. The message quotes the argument as typed, with its leading space, and not
    // the trimmed form that was compared.
    auto bad =
        run_harbrix(args(api, {"dns", "record", "remove", "d-1", "--name", "@", "--type", " soa"}));
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err,
              "harbrix: --type must be one of a, aaaa, cname, mx, txt, srv, caa, ns, ptr, ds (got "
              "\" soa\").\n");

    // The name "@ x" is encoded as %40+x, with a plus for the space, and " MX " becomes mx. The
    // generation travels in the query of the DELETE and is sent even when it is 0.
    api.expect("GET", kZonePath).respond_json(200, zone_json(0));
    api.expect("DELETE", kZonePath + "/records")
        .query("relativeName=%40+x&recordType=mx&expectedGeneration=0")
        .respond_json(200, zone_json(7));
    EXPECT_EQ(run_harbrix(args(api, {"dns", "record", "remove", "d-1", "--name", "@ x", "--type",
                                     " MX ", "--confirm"}))
                  .out,
              "Remove the MX set \"@ x\".\n" + kZoneText);

    // The zone has moved on between the read and the write. The command reports the 409 and exits
    // with 1; it does not read again and retry, and the API's own message "stale" is not repeated.
    api.expect("GET", kZonePath).respond_json(200, zone_json(3));
    api.expect("DELETE", kZonePath + "/records").respond_json(409, R"({"message":"stale"})");
    auto stale = run_harbrix(
        args(api, {"dns", "record", "remove", "d-1", "--name", "www", "--type", "a", "--confirm"}));
    EXPECT_EQ(stale.status, 1);
    EXPECT_EQ(stale.err, "harbrix: the API refused the record sets of domain d-1 with 409\n");
}

TEST(DnsImport, PreviewPrintsTheReviewAndApplySendsTheSameSetsWithItsToken) {
    TempDir dir;
    // The first two lines name the same set in different case, so they merge into one `a` set for
    // www with both addresses in file order. Three lines therefore give two sets. For the mx line
    // everything after the type, "10 mail.example.com.", is one value.
    const std::string file = write_file(
        dir, "z.zone",
        "www 300 A 192.0.2.1\r\nWWW 300 a 192.0.2.2\r\n@ 3600 mx 10 mail.example.com.\r\n");
    // The sets as both the preview and the import must send them. Sharing the string proves that
    // what was reviewed is what gets written.
    const std::string sets =
        R"({"recordType":"a","relativeName":"www","ttlSeconds":300,"values":["192.0.2.1","192.0.2.2"]},)"
        R"({"recordType":"mx","relativeName":"@","ttlSeconds":3600,"values":["10 mail.example.com."]})";
    // The generation -8 differs from the 7 the zone read returns, so the apply step below shows
    // which of the two it uses.
    const std::string preview =
        R"({"changes":[{"classification":"create","recordType":"a","relativeName":"www","servedValues":[],)"
        R"("ttlSeconds":300,"values":["192.0.2.1","192.0.2.2"]}],"coverage":{"complete":true,)"
        R"("includesPublicDnssec":false,"note":"partial view","onlineDnssecOmitted":false,"providerSigned":false,)"
        R"("recordCount":1,"recordSetCount":1},"excluded":[],"generation":-8,"hostname":"example.com",)"
        R"("reviewToken":"rt-1","source":"file","zoneUuid":"z-1"})";

    FakeApi api;
    api.expect("POST", kZonePath + "/import/preview")
        .body(R"({"recordSets":[)" + sets + "]}")
        .respond_json(200, preview);
    // A preview runs without --confirm because it writes nothing. The note is printed although the
    // coverage is complete, and the empty list of exclusions gives no line.
    EXPECT_EQ(
        run_harbrix(args(api, {"dns", "import", "preview", "d-1", "--file", file})).out,
        "Import preview for example.com  generation -8  source file\n  coverage note: partial "
        "view\n"
        "  1 change(s):\n    www/A  create  192.0.2.1, 192.0.2.2\n"
        "  Nothing was written. Apply the same --file with --confirm to record these sets.\n");

    // The 2 counts the merged sets from the file, not its three lines or the one set the preview's
    // coverage states.
    const std::string description =
        "Import 2 reviewed record set(s) into the managed zone for example.com.";
    // Unlike the other dry runs in these tests, this one reads the zone: the description names
    // example.com, while the command line only has the uuid. No preview is requested.
    api.expect("GET", kZonePath).respond_json(200, zone_json(7));
    EXPECT_EQ(
        run_harbrix(args(api, {"dns", "import", "apply", "d-1", "--file", file, "--dry-run"})).out,
        dry_text(description));
    // The unconfirmed run reads the zone for the same reason and then stops at the gate.
    api.expect("GET", kZonePath).respond_json(200, zone_json(7));
    EXPECT_EQ(run_harbrix(args(api, {"dns", "import", "apply", "d-1", "--file", file})).err,
              "harbrix: " + description + kNothingSent);

    // A confirmed import makes three calls: it reads the zone, asks for a fresh preview, and posts
    // the import.
    api.expect("GET", kZonePath).respond_json(200, zone_json(7));
    api.expect("POST", kZonePath + "/import/preview")
        .body(R"({"recordSets":[)" + sets + "]}")
        .respond_json(200, preview);
    // The expected generation is the preview's -8 and not the 7 from the zone read, because the
    // token and the generation have to belong to the same review.
    api.expect("POST", kZonePath + "/import")
        .body(R"({"expectedGeneration":-8,"recordSets":[)" + sets + R"(],"reviewToken":"rt-1"})")
        .respond_json(200,
                      R"({"generation":9,"queued":false,"recordSets":["a","b"],"zoneUuid":"z-1"})");
    // The generation 9 comes from the import's answer, and "queued":false is spelled out in the
    // text so the reader does not take the import for a finished publication.
    EXPECT_EQ(
        run_harbrix(args(api, {"dns", "import", "apply", "d-1", "--file", file, "--confirm"})).out,
        description +
            "\nRecorded 2 reviewed set(s) at generation 9; no apply pass was queued. This is "
            "desired state, "
            "not an observed completion.\n");

    const std::string bad = write_file(dir, "bad.zone", "\n# c\nwww 5m a x\n");
    auto refused =
        run_harbrix(args(api, {"dns", "import", "apply", "d-1", "--file", bad, "--confirm"}));
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "harbrix: import line 3: \"5m\" is not a whole TTL.\n");
}

}  // namespace
}  // namespace dns_zone_test
}  // namespace harbrix::testing
