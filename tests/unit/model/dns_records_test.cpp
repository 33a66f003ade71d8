// The DNS records: a zone with its delegation and DNSSEC observations, the import, export and
// handover answers, templates with their preview, the record-type words, the user's files and
// the template requests.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "golden.hpp"
#include "json/write_record.hpp"
#include "model/domains/dns.hpp"
#include "model/domains/dns_templates.hpp"
#include "model/domains/read_options.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace dns_records_test {
namespace {

using namespace api;
using record_checks::converted_body;
using record_checks::laid_over_text;
using record_checks::parsed_outcome;
using record_checks::read_outcome;

// expect_golden hands back the zone it read, and the checks below pick members whose width, sign
// or absence a change of type would alter. The second half prints that zone, sets its delegation
// to null and reads it again, so the writer's output is fed back through the reader.
TEST(DnsRecords, AZoneReadsWithItsDelegationAndLookupsAndPrintsEveryMember) {
    auto zone = golden::expect_golden<record_checks::read_body<api::DnsZoneData, api::kDomainsNesting>>("dns_zone");
    ASSERT_TRUE(zone);
    // 2026030201999 is above 4294967295, the top of an unsigned 32-bit integer, so the member has
    // to be wider than the 32 bits DNS gives a SOA serial.
    EXPECT_EQ(zone->lastObservedSoaSerial, 2026030201999);
    // The record type of a zone is plain text, so SPF reads here. The same word is refused in an
    // import item and in a template, where the type has to be one of the DnsRecordType words.
    EXPECT_EQ(zone->recordSets[1].recordType, "SPF");
    // Reading puts no lower bound on the TTL: -1 comes through as it stands, which needs a signed
    // member.
    EXPECT_EQ(zone->recordSets[1].ttlSeconds, -1);
    // ASSERT ends the test when the optional is empty, before the reference below is taken through
    // it.
    ASSERT_TRUE(zone->delegation);
    const DnssecStatusData& dnssec = zone->delegation->dnssec;
    // The lookup and its answer are separate optionals, and both must be filled before the instant
    // can be read.
    ASSERT_TRUE(dnssec.localDnskey && dnssec.localDnskey->answer);
    EXPECT_EQ(dnssec.localDnskey->answer->observedAt.text(), "2026-03-02T10:00:00Z");
    // A lookup may be present and still hold no answer, which is a different state from having no
    // lookup at all.
    ASSERT_TRUE(dnssec.publicDnskey);
    EXPECT_FALSE(dnssec.publicDnskey->answer);
    ASSERT_TRUE(zone->delegation->parent && zone->delegation->parent->observedAt);
    // The offset written in the body survives reading as minutes: 120 is +02:00.
    EXPECT_EQ(zone->delegation->parent->observedAt->offset_minutes, 120);

    const json::Json printed = json::to_json_value(*zone);
    // An empty optional is printed as an explicit null, not left out. contains is asked first, so
    // a dropped member fails the check before it is looked up.
    EXPECT_TRUE(printed.contains("signingRemoval") && printed["signingRemoval"].is_null());
    // The change is made on a copy of the printed zone. A null delegation must be accepted, read
    // as absent and printed as null again.
    json::Json without_delegation = printed;
    without_delegation["delegation"] = nullptr;
    auto bare = record_checks::read_body<api::DnsZoneData, api::kDomainsNesting>(without_delegation.dump());
    ASSERT_TRUE(bare);
    EXPECT_TRUE(json::to_json_value(*bare)["delegation"].is_null());
}

// The outer preview is the reading result and the inner one a member of the record, which carries
// the review token, changes, exclusions and coverage of an import preview.
TEST(DnsRecords, ATemplatePreviewReadsWithItsImportPreview) {
    auto preview = golden::expect_golden<record_checks::read_body<api::DnsZoneTemplatePreviewData, api::kDomainsNesting>>("dns_template_preview");
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->preview.reviewToken, "rvw_7Yq");
    // The size is asserted because the index 1 used next is not bounds-checked.
    ASSERT_EQ(preview->preview.changes.size(), 2U);
    EXPECT_FALSE(preview->preview.changes[1].reason);
    // at throws on an empty list, which GoogleTest reports as a failure of this test by default,
    // so no size check comes first.
    EXPECT_EQ(preview->preview.excluded.at(0).line, 7);
    EXPECT_FALSE(preview->preview.coverage.note);
}

// A zone body that reads as ok with no optional members. It must stay above the table named
// reading, whose rows are built from it: objects in one source file are initialised in the order
// they are defined.
const std::string zone =
    R"({"canManage":true,"desiredGeneration":1,"dnssecMode":"off","hostname":"h","recordSets":[],"status":"s","uuid":"u"})";
// A body, its reader and what reading it gives; the texts are owned, since some are built.
struct Row {
    // Complete JSON text for the raw readers, or just the members to lay over a base body for
    // readers such as zone_with.
    std::string body;
    // A plain function pointer, so the helpers here and instantiations such as read_outcome<...>
    // fit in the same table.
    std::string (*read)(std::string_view);
    // Either "ok" or the exact failure message; the request converters follow "ok" with the body
    // they would send.
    std::string expected;
};

// EXPECT lets the loop go on after a mismatch, so one run shows each failing row together with its
// body.
void expect_rows(const std::vector<Row>& rows) {
    for (const Row& row : rows) EXPECT_EQ(row.read(row.body), row.expected) << "body: " << row.body;
}

// Replaces or adds members of the valid zone, so a row shows just what it changes. A null laid
// over stays in the body as null, so this cannot express a missing member; zone_text serves for
// that.
std::string zone_with(std::string_view over) { return read_outcome<api::DnsZoneData, api::kDomainsNesting>(laid_over_text(zone, over)); }
// Takes the text as written, which the rows on repeated members, missing members and trailing
// characters depend on.
std::string zone_text(std::string_view body) { return read_outcome<api::DnsZoneData, api::kDomainsNesting>(body); }

// A complete lookup answer, used both with members laid over it and with observedAt erased.
const std::string answer =
    R"({"authenticData":false,"authoritative":true,"observedAt":"2026-03-02T10:00:00Z","questionName":"q",)"
    R"("questionType":"DNSKEY","rcode":"NOERROR","records":[],"recursionAvailable":false,)"
    R"("recursionDesired":false,"tcpUsed":false,"truncated":false})";
// Places the altered answer at delegation, dnssec, publicDnskey, answer, with the members around
// it valid, so a failure comes from the answer itself.
std::string zone_with_answer(std::string_view answer_over) {
    return zone_with(R"({"delegation":{"delegation":"d","dnssec":{"dsRecords":[],"mode":"m","observed":true,)"
                     R"("publicDnskey":{"observed":true,"answer":)" +
                     laid_over_text(answer, answer_over) + R"(}},"observed":true,"observedNameservers":[]}})");
}

// One valid import record set; the rows change one member of it at a time.
const std::string item = R"({"recordType":"mx","relativeName":"@","ttlSeconds":3600,"values":["10 mail.example.net."]})";
std::string item_with(std::string_view over) {
    return parsed_outcome<parse_preview_dns_import_request_record_sets_item>(laid_over_text(item, over));
}
// Needed for text that is no longer one JSON value, such as two items written back to back.
std::string item_text(std::string_view text) {
    return parsed_outcome<parse_preview_dns_import_request_record_sets_item>(text);
}

// Unknown members are ignored, but a repeated one is refused even where others are missing. An
// integer must be written as one: 3600.0 and 1e3 both fail as floating point, and
// 9223372036854775807, the largest i64, reads while the next number up does not. Records also read
// from arrays by position, where the length must match. lastAppliedAt and waitEndsAt are plain
// text, so "not a date" and "soon" pass. A fault in a nested record is reported before the outer
// record's missing members, as with coverage.
const std::vector<Row> reading = {
    {R"({"delegation":null,"signingRemoval":null,"further":{"a":[null]}})", zone_with, "ok"},
    {R"({"delegation":{"delegation":"d","dnssec":null,"observed":true,"observedNameservers":[]}})", zone_with,
     "invalid type: null, expected struct DnssecStatusData"},
    {R"({"canManage":true,"canManage":true,"desiredGeneration":1})", zone_text, "duplicate field `canManage`"},
    {R"({"canManage":true,"desiredGeneration":1,"dnssecMode":"off","hostname":"h","status":"s","uuid":"u"})", zone_text,
     "missing field `recordSets`"},
    {R"({"recordSets":[{"recordType":"a","relativeName":"@","ttlSeconds":3600.0,"values":[]}]})", zone_with,
     "invalid type: floating point `3600.0`, expected i64"},
    {R"({"lastAppliedAt":"not a date","signingRemoval":{"automaticRemovalAvailable":false,"nextAction":"n","observedUnsigned":false,"parentDsRecords":[],"parentObserved":false,"progress":"p","waitEndsAt":"soon"}})",
     zone_with, "ok"},
    {zone + "\n", zone_text, "ok"},
    {zone + "{}", zone_text, "trailing characters"},
    {"{}", item_with, "ok"},
    {R"({"ttlSeconds":1e3})", item_with, "invalid type: floating point `1000.0`, expected i64"},
    {R"({"ttlSeconds":9223372036854775807})", item_with, "ok"},
    {R"({"ttlSeconds":9223372036854775808})", item_with, "invalid value: integer `9223372036854775808`, expected i64"},
    {R"({"recordType":"SPF"})", item_with,
     "unknown variant `SPF`, expected one of `a`, `aaaa`, `cname`, `mx`, `txt`, `srv`, `caa`, `ns`, `ptr`, `ds`"},
    {R"({"recordType":{"txt":null}})", item_with, "ok"},
    {R"({"recordType":null})", item_with, "expected value"},
    {R"({"recordType":{}})", item_with, "expected value"},
    {R"({"recordType":{"a":null,"mx":null}})", item_with, "expected value"},
    {R"({"recordType":{"mx":1}})", item_with, "invalid type: integer `1`, expected unit"},
    {R"({"values":[1]})", item_with, "invalid type: integer `1`, expected a string"},
    {item + item, item_text, "trailing characters"},
    {R"([7,true,["a"],"z"])", read_outcome<api::DnsImportApplyData, api::kDomainsNesting>, "ok"},
    {R"([7,true,["a"]])", read_outcome<api::DnsImportApplyData, api::kDomainsNesting>,
     "invalid length 3, expected struct DnsImportApplyData with 4 elements"},
    {R"({"generation":7,"queued":true,"recordSets":[{}],"zoneUuid":"z"})", read_outcome<api::DnsImportApplyData, api::kDomainsNesting>,
     "invalid type: map, expected a string"},
    {R"({"generation":1,"generation":2})", read_outcome<api::DnsImportPreviewData, api::kDomainsNesting>, "duplicate field `generation`"},
    {R"({"changes":null})", read_outcome<api::DnsImportPreviewData, api::kDomainsNesting>, "invalid type: null, expected a sequence"},
    {R"({"coverage":{"includesPublicDnssec":true}})", read_outcome<api::DnsImportPreviewData, api::kDomainsNesting>,
     "missing field `complete`"},
    {R"({"hostname":"h","nameservers":[],"status":"s","steps":["Stop"],"stopApplies":true,"uuid":"u","x":[{}]})",
     read_outcome<api::DnsZoneHandoverData, api::kDomainsNesting>, "ok"},
    {R"([[]])", read_outcome<api::DnsZoneTemplateListData, api::kDomainsNesting>, "ok"},
    {R"([])", read_outcome<api::DnsZoneTemplateListData, api::kDomainsNesting>,
     "invalid length 0, expected struct DnsZoneTemplateListData with 1 element"},
    {R"({"hostname":"h","preview":{},"templateName":"t","templateUuid":"u"})",
     read_outcome<api::DnsZoneTemplatePreviewData, api::kDomainsNesting>, "missing field `changes`"},
    {R"({"recordSets":null,"name":"  "})", parsed_outcome<parse_template_document>, "ok"},
    {R"({"recordSets":[{"recordType":"SPF","relativeName":"@","ttlSeconds":1,"values":[]}]})",
     parsed_outcome<parse_template_document>,
     "unknown variant `SPF`, expected one of `a`, `aaaa`, `cname`, `mx`, `txt`, `srv`, `caa`, `ns`, `ptr`, `ds`"},
    {R"({"recordSets":{}})", parsed_outcome<parse_template_document>, "invalid type: map, expected a sequence"},
    {R"({"name":"a"} {"name":"b"})", parsed_outcome<parse_template_document>, "trailing characters"},
};

TEST(DnsRecords, ReadingRefusesWhatTheRulesRefuse) {
    expect_rows(reading);
    // The unchanged answer must read first; otherwise the failures below could come from the base
    // text instead of the altered member.
    EXPECT_EQ(zone_with_answer("{}"), "ok");
    // rfind with position 0 can match only at the start, so this pins the prefix and leaves the
    // parser's detail after it open. The value has neither seconds nor an offset.
    EXPECT_EQ(zone_with_answer(R"({"observedAt":"2026-03-02 10:00"})").rfind("invalid RFC 3339 date-time: ", 0), 0U)
        << zone_with_answer(R"({"observedAt":"2026-03-02 10:00"})");
    EXPECT_EQ(zone_with_answer(R"({"observedAt":1})"), "invalid type: integer `1`, expected an RFC 3339 date-time");
    // Laying a member over the answer cannot remove one, so the answer is parsed and observedAt
    // erased. It then goes in as localDnskey, which covers the other lookup as well.
    auto without_instant = json::Json::parse(answer);
    without_instant.erase("observedAt");
    EXPECT_EQ(zone_with(R"({"delegation":{"delegation":"d","dnssec":{"dsRecords":[],"mode":"m","observed":true,)"
                        R"("localDnskey":{"observed":true,"answer":)" + without_instant.dump() +
                        R"(}},"observed":true,"observedNameservers":[]}})"),
              "missing field `observedAt`");
}

// Checks the parser that takes a JSON value already in memory. Its wording differs from that of
// the text parser in the table above: an empty object gives "expected map with a single key" here
// and "expected value" there.
TEST(DnsRecords, ARecordTypeValueIsAWordOrAOneMemberObject) {
    struct Case {
        std::string_view value;
        // Empty when the value must be refused, which also selects the branch in the loop.
        std::optional<DnsRecordType> type;
        std::string_view refusal;
    };
    // Words are matched by case, so "A" fails although "a" is a type. In the object form the one
    // member names the type and its value must be null.
    const Case cases[] = {
        {R"("mx")", DnsRecordType::mx, ""},
        {R"({"mx":null})", DnsRecordType::mx, ""},
        {R"("ds")", DnsRecordType::ds, ""},
        {R"("A")", std::nullopt,
         "unknown variant `A`, expected one of `a`, `aaaa`, `cname`, `mx`, `txt`, `srv`, `caa`, `ns`, `ptr`, `ds`"},
        {"{}", std::nullopt, "invalid value: map, expected map with a single key"},
        {R"({"a":null,"mx":null})", std::nullopt, "invalid value: map, expected map with a single key"},
        {R"({"mx":1})", std::nullopt, "invalid type: integer `1`, expected unit"},
        {"null", std::nullopt, "invalid type: null, expected string or map"},
        {"[]", std::nullopt, "invalid type: sequence, expected string or map"},
    };
    for (const Case& c : cases) {
        auto type = parse_dns_record_type_value(json::Json::parse(c.value));
        if (c.type) {
            // Both ASSERTs guard the access after them, to the value or to the failure. One that
            // fails ends the whole test, so later cases do not run.
            ASSERT_TRUE(type) << c.value;
            EXPECT_EQ(*type, *c.type) << c.value;
        } else {
            ASSERT_FALSE(type) << c.value;
            EXPECT_EQ(type.failure().message, c.refusal) << c.value;
        }
    }
}

// The type is given in its object form on purpose: the body sent must carry the plain word "mx"
// instead.
const std::string store =
    R"({"name":"Mail","recordSets":[{"recordType":{"mx":null},"relativeName":"@","ttlSeconds":300,"values":["1 smtp.google.com."]}]})";
// Starts without the opening brace, so a case can put "ok {" or a description member in front of
// it.
const std::string store_sent =
    R"("name":"Mail","recordSets":[{"recordType":"mx","relativeName":"@","ttlSeconds":300,"values":["1 smtp.google.com."]}]})";

// The converter is a template argument, which gives the three request kinds the same signature as
// the other readers in a Row.
std::string store_body(std::string_view value) {
    return converted_body<convert_value_to_store_dns_zone_template_request>(value);
}
std::string update_body(std::string_view value) {
    return converted_body<convert_value_to_update_dns_zone_template_request>(value);
}
std::string from_zone_body(std::string_view value) {
    return converted_body<convert_value_to_save_dns_zone_template_from_zone_request>(value);
}

// An absent description is left out of the body sent, null is sent as null, and text is sent as
// text. Folding absent into null would break the first case.
TEST(DnsTemplateRequests, ConvertThenSendTheDescriptionInItsThreeStates) {
    // In the array form the description is element 0, so its null is sent, and a fourth element is
    // refused. A UUID in braces and capitals goes out bare and in lower case, and the position in
    // its failure counts from 1: the s of "shop" is at 1. Record sets copied from a zone carry
    // just type and name, with no TTL or values.
    const std::vector<Row> cases = {
        {store, store_body, "ok {" + store_sent},
        {laid_over_text(store, R"({"description":null})"), store_body, R"(ok {"description":null,)" + store_sent},
        {laid_over_text(store, R"({"description":"Google mail"})"), update_body,
         R"(ok {"description":"Google mail",)" + store_sent},
        {R"([null,"Mail",[["a","@",300,[]]]])", store_body,
         R"(ok {"description":null,"name":"Mail","recordSets":[{"recordType":"a","relativeName":"@","ttlSeconds":300,"values":[]}]})"},
        {R"([null,"Mail",[],"extra"])", store_body, "invalid length 4, expected fewer elements in array"},
        {R"({"name":"Mail","recordSets":[{"recordType":"a","relativeName":"@","ttlSeconds":300.5,"values":[]}]})",
         update_body, "invalid type: floating point `300.5`, expected i64"},
        {R"({"name":"Mail","recordSets":[{"recordType":"SPF","relativeName":"@","ttlSeconds":300,"values":[]}]})",
         store_body, "unknown variant `SPF`, expected one of `a`, `aaaa`, `cname`, `mx`, `txt`, `srv`, `caa`, `ns`, `ptr`, `ds`"},
        {R"({"name":"Copy","recordSets":[{"recordType":"txt","relativeName":"_dmarc"}],"sourceDomainUuid":"{7C1D2E3F-4A5B-4C6D-8E7F-9A0B1C2D3E4F}"})",
         from_zone_body,
         R"(ok {"name":"Copy","recordSets":[{"recordType":"txt","relativeName":"_dmarc"}],"sourceDomainUuid":"7c1d2e3f-4a5b-4c6d-8e7f-9a0b1c2d3e4f"})"},
        {R"({"name":"Copy","recordSets":[],"sourceDomainUuid":5})", from_zone_body,
         "invalid type: integer `5`, expected a formatted UUID string"},
        {R"({"name":"Copy","recordSets":[],"sourceDomainUuid":"shop"})", from_zone_body,
         "UUID parsing failed: invalid character: found `s` at 1"},
        {R"({"name":"Copy","recordSets":{}})", from_zone_body, "invalid type: map, expected a sequence"},
    };
    expect_rows(cases);
}

TEST(DnsPrettyWriters, LookupsRecordsAndCoverageAddTheirMembers) {
    // Members are printed in the order they are added here, which is not alphabetical, and the
    // expected text relies on that.
    json::Json object = json::Json::object();
    object["publicDnskey"] = json::to_json_value(std::optional<DnsPublicLookupData>{});
    // The initialisers follow declaration order: no answer, note "n", not observed. Swapping
    // members in the struct would change what is printed.
    object["localDnskey"] = json::to_json_value(std::optional{DnsPublicLookupData{std::nullopt, "n", false}});
    object["records"] = json::to_json_value(
        std::vector{AuthoritativeDnsRecordData{"a.", "a. 60 IN A 1.2.3.4", "answer", 60, "A"}});
    // The values land in order as complete, includesPublicDnssec, note, onlineDnssecOmitted,
    // providerSigned, recordCount 4 and recordSetCount 2.
    object["coverage"] = json::to_json_value(DnsExportCoverageData{true, false, std::nullopt, true, false, 4, 2});
    // Comparing the whole text pins member names, their order and the nulls at once.
    EXPECT_EQ(object.dump(),
              R"({"publicDnskey":null,"localDnskey":{"answer":null,"note":"n","observed":false},)"
              R"("records":[{"name":"a.","presentation":"a. 60 IN A 1.2.3.4","section":"answer","ttl":60,"type":"A"}],)"
              R"("coverage":{"complete":true,"includesPublicDnssec":false,"note":null,"onlineDnssecOmitted":true,)"
              R"("providerSigned":false,"recordCount":4,"recordSetCount":2}})");
}

}  // namespace
}  // namespace dns_records_test
}  // namespace harbrix
