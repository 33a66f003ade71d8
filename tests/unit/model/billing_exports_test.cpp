// Export packs, their previews and download grants, and the export profiles with the request
// files that create and replace one.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "golden.hpp"
#include "model/billing/export_profiles.hpp"
#include "model/billing/exports.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace {
namespace billing_exports_test {

using namespace api;
using json::Json;
using record_checks::laid_over;
using record_checks::laid_over_text;
using record_checks::left_out;
using record_checks::parsed_outcome;
using record_checks::read_outcome;

// The base text for the pack cases: a queued pack with twelve members. The other five of the
// seventeen (`completedAt`, `downloadUrl`, `expiresAt`, `failureReason` and `purgedAt`) may be
// absent, which the rows that change just `from` depend on. Cases lay a small object over this
// text or take one member out, so a refusal can be traced to that one change.
constexpr std::string_view kPack = R"({"documentCount":0,"format":"neutral","from":"2026-11-01",
    "grossCents":0,"netCents":0,"profileName":"Neutral","profileRevision":1,"profileUuid":"a0b1",
    "state":"queued","to":"2026-11-30","uuid":"c2d3","vatCents":0})";
// The figures agree with each other (3 invoices and 1 credit note make 4 documents, 1000 net and
// 150 VAT make 1150 gross), but the cases vary just `issues`, which has to be present even when it
// is empty.
constexpr std::string_view kPreview = R"({"creditNoteCount":1,"documentCount":4,"format":"xero",
    "from":"2026-11-01","grossCents":1150,"invoiceCount":3,"issues":[],"lineCount":9,"netCents":1000,
    "profileRevision":4,"profileUuid":"a0b1","recognitionDocumentCount":0,"to":"2026-11-30","vatCents":150})";
// The grant cases take out `expiresAt`, which is refused, or add an unknown `url`, which is
// ignored.
constexpr std::string_view kGrant = R"({"documentUuid":"8d9e","expiresAt":"2026-12-17T10:05:00Z",
    "grant":"g_01JFQ","purpose":"invoice-pdf"})";

// Turns an object into the array of its values, less the last `drop` of them, to test reading by
// position. The values keep the order in which the parsed object is walked, so the caller must
// pass the names in declared order. `drop` must not exceed the number of members, or the erased
// range would start before the array.
std::string as_array(std::string_view body, std::size_t drop) {
    const Json object = Json::parse(body);
    Json values = Json::array();
    for (const auto& [name, value] : object.items()) values.push_back(value);
    // The unsigned count is cast because iterator arithmetic takes a signed distance. With `drop`
    // 0 the range is empty and nothing goes; with 1, a seventeen-member pack leaves sixteen
    // values, the length quoted in the refusal below.
    values.erase(values.end() - static_cast<std::ptrdiff_t>(drop), values.end());
    return values.dump();
}

TEST(BillingExportRecords, PacksPreviewsAndGrantsRefuseWhatTheRulesRefuse) {
    // Each reader is fixed to one record type but has the same signature, a text in and an outcome
    // text out, which lets a single table mix four record types.
    const auto pack = read_outcome<api::BillingExportData>;
    const auto packs = read_outcome<api::BillingExportCollectionData>;
    const auto preview = read_outcome<api::BillingExportPreviewData>;
    const auto grant = read_outcome<api::BillingDownloadGrantData>;
    // Every member of a ready pack, in declared order.
    const std::string ready = laid_over_text(kPack, R"({"completedAt":"2026-12-01T03:00:00Z","downloadUrl":"/x",
        "expiresAt":"2026-12-08T03:00:00Z","failureReason":null,"purgedAt":null,"state":"ready"})");
    // The names in byte order, which is the declared order.
    const std::string ordered = nlohmann::json::parse(ready).dump();
    // `body` owns its text because many rows build it from temporaries, while `expected` can be a
    // view of a literal. The rows show that a state or format must match in case as well as
    // spelling, that dates are not checked against the calendar (`2024-02-30` reads), and that an
    // issue given as an array is read in the order `blocksBuild`, `kind`, `label`.
    const struct {
        std::string body;
        std::string (*read)(std::string_view);
        std::string_view expected;
    } cases[] = {
        {laid_over_text(kPack, R"({"completedAt":null,"downloadUrl":null,"expiresAt":null,"failureReason":null})"), pack, "ok"},
        {laid_over_text(kPack, R"({"from":"2024-02-30"})"), pack, "ok"},
        {laid_over_text(kPack, R"({"state":"READY"})"), pack,
         "unknown variant `READY`, expected one of `queued`, `building`, `ready`, `failed`"},
        {laid_over_text(kPack, R"({"state":"archived"})"), pack,
         "unknown variant `archived`, expected one of `queued`, `building`, `ready`, `failed`"},
        {laid_over_text(kPack, R"({"format":"Xero"})"), pack,
         "unknown variant `Xero`, expected one of `neutral`, `xero`, `quickbooks_online`, `zoho_books`"},
        {left_out(Json::parse(kPack), "profileRevision").dump(), pack, "missing field `profileRevision`"},
        {as_array(ordered, 0), pack, "ok"},
        {as_array(ordered, 1), pack, "invalid length 16, expected struct BillingExportData with 17 elements"},
        {R"({"items":[]})", packs, "ok"},
        {R"({})", packs, "missing field `items`"},
        {R"([[]])", packs, "ok"},
        {std::string(kPreview), preview, "ok"},
        {left_out(Json::parse(kPreview), "issues").dump(), preview, "missing field `issues`"},
        {laid_over_text(kPreview, R"({"issues":null})"), preview, "invalid type: null, expected a sequence"},
        {laid_over_text(kPreview, R"({"issues":[[true,"missing-mapping","No account code for STO"]]})"), preview, "ok"},
        {laid_over_text(kPreview, R"({"issues":[{"kind":"k","label":"l"}]})"), preview, "missing field `blocksBuild`"},
        {left_out(Json::parse(kGrant), "expiresAt").dump(), grant, "missing field `expiresAt`"},
        {laid_over_text(kGrant, R"({"url":"/c/acme/billing/documents/g_01JFQ"})"), grant, "ok"},
    };
    // The rows share this one line, so the body is printed to tell which of them failed.
    for (const auto& c : cases) EXPECT_EQ(c.read(c.body), c.expected) << c.body;

    // The round trip takes the full seventeen-member pack, so the members that may be absent are
    // covered as well, two of them as null.
    record_checks::expect_reads_and_writes_back<BillingExportData>(ordered);
    // The table shows only that an issue written as an array is accepted; this reads it again to
    // see where its first value lands.
    auto issue = json::parse_json_body<api::BillingExportPreviewData>(
        laid_over_text(kPreview, R"({"issues":[[true,"missing-mapping","No account code for STO"]]})"));
    ASSERT_TRUE(issue);
    EXPECT_TRUE(issue->issues[0].blocksBuild);

    // Pairs each format with its word so that both directions can be checked: the enumerator
    // printed as text, and the text read back to the enumerator. A new format needs a row here and
    // a change to the refusal text that lists the accepted words.
    const std::pair<BillingExportFormat, std::string_view> words[] = {
        {BillingExportFormat::neutral, "neutral"},
        {BillingExportFormat::xero, "xero"},
        {BillingExportFormat::quickbooks_online, "quickbooks_online"},
        {BillingExportFormat::zoho_books, "zoho_books"},
    };
    for (const auto& [format, word] : words) {
        EXPECT_EQ(get_billing_export_format_text(format), word);
        // Builds an overlay such as `{"format":"xero"}` and lays it over the pack, so the word
        // passes through the same reader as a full record.
        auto read = json::parse_json_body<api::BillingExportData>(laid_over_text(kPack, R"({"format":")" + std::string(word) + "\"}"));
        // Being fatal, this ends the whole test at the first word that fails to read, and the
        // remaining words are not tried.
        ASSERT_TRUE(read);
        EXPECT_EQ(read->format, format);
    }
}

TEST(BillingExportRecords, AProfileWithAllThreeMappingsReadsAndPrintsTheGoldenDocument) {
    // The reader is passed as a template argument and the record it read is handed back, so single
    // members can be checked after the comparison with the golden document.
    auto read = golden::expect_golden<record_checks::read_body<api::BillingExportProfileData>>("billing_export_profile");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->productMappings[1].productCode, BillingProductCode::TRF);
    // The second customer mapping in the golden document has no company, which must come through
    // as an empty optional and not as an empty name.
    EXPECT_FALSE(read->customerMappings[1].companySlug);
}

TEST(BillingExportRecords, ProfilesRefuseWhatTheRulesRefuse) {
    // A profile with its three mapping lists empty. The lists may be empty but not null, as the
    // `taxMappings` row shows.
    constexpr std::string_view kProfile = R"({"customerMappings":[],"dateFormat":"Y-m-d","format":"neutral",
        "isDefault":false,"name":"Neutral","productMappings":[],"revision":1,"taxMappings":[],"uuid":"a0b1"})";
    const auto profile = read_outcome<api::BillingExportProfileData>;
    const auto profiles = read_outcome<api::BillingExportProfileCollectionData>;
    // These are the rules for profiles that are read, and they are looser than those for the
    // request files further down: `dateFormat` is free text here, so `DD.MM.YYYY` reads, while a
    // request takes one of three patterns. The product code is still matched by case, so `mhu` is
    // refused.
    const struct {
        std::string body;
        std::string (*read)(std::string_view);
        std::string_view expected;
    } cases[] = {
        {std::string(kProfile), profile, "ok"},
        {left_out(Json::parse(kProfile), "isDefault").dump(), profile, "missing field `isDefault`"},
        {laid_over_text(kProfile, R"({"dateFormat":"DD.MM.YYYY"})"), profile, "ok"},
        {laid_over_text(kProfile, R"({"taxMappings":null})"), profile, "invalid type: null, expected a sequence"},
        {laid_over_text(kProfile, R"({"productMappings":[{"productCode":"mhu"}]})"), profile,
         "unknown variant `mhu`, expected one of `MHU`, `MHS`, `STO`, `TRF`, `SUN`"},
        {laid_over_text(kProfile, R"({"customerMappings":[{"companySlug":null,"externalName":null}]})"), profile, "ok"},
        {laid_over_text(kProfile, R"({"taxMappings":[{"taxCode":"T","vatBasisPoints":1500}]})"), profile, "missing field `taxName`"},
        {"{\"items\":[" + std::string(kProfile) + "]}", profiles, "ok"},
        {R"({"items":null})", profiles, "invalid type: null, expected a sequence"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.read(c.body), c.expected) << c.body;
}

// Reads a request file and gives back either `ok ` with the JSON body that would be sent, or the
// refusal. Comparing the sent body, and not just success, is what reveals a member that was
// dropped, kept as null or reordered.
const auto stored = record_checks::parsed_body<parse_store_billing_export_profile_request>;
const auto updated = record_checks::parsed_body<parse_update_billing_export_profile_request>;

// The profile file with one mapping list given as `lists`.
std::string profile_file(std::string_view lists) {
    // `lists` may hold other members too: rows below use it to replace `dateFormat` or `format`
    // and to add `uuid`, which the request ignores. Rows about a missing required member write the
    // whole file themselves, because this base supplies all three.
    return laid_over_text(R"({"name":"Xero","format":"xero","dateFormat":"d/m/Y"})", lists);
}

// Inside a mapping item, absent, null and given are three different things: a null `taxCode` is
// sent as null and an absent one is not sent. At the top level null counts as absent, so
// `"taxMappings":null` sends nothing while `[]` sends an empty list.
TEST(BillingExportRecords, ProfileRequestsKeepTheirItemsThreeStatesFromFileToBody) {
    // For items written as arrays, the length in a refusal is the position of the first required
    // value that is missing. `[]` gives 1 for a tax item, because `taxCode` may be absent and
    // `taxName` may not; 2 for a product item, whose `productCode` comes third; and 0 for a
    // customer item, whose `company` comes first. That is also why `["acme"]` alone is enough. The
    // request itself is stricter: its array needs seven values, even if the last is null.
    const std::pair<std::string, std::string_view> cases[] = {
        {R"({"name":"Xero","format":"xero","dateFormat":"Y-m-d"})",
         R"(ok {"dateFormat":"Y-m-d","format":"xero","name":"Xero"})"},
        {profile_file(R"({"taxMappings":null,"isDefault":null,"customerMappings":null})"),
         R"(ok {"dateFormat":"d/m/Y","format":"xero","name":"Xero"})"},
        {profile_file(R"({"taxMappings":[],"isDefault":true})"),
         R"(ok {"dateFormat":"d/m/Y","format":"xero","isDefault":true,"name":"Xero","taxMappings":[]})"},
        {profile_file(R"({"taxMappings":[{"taxCode":null,"taxName":"Zero","vatBasisPoints":0},
            {"taxName":"Standard","vatBasisPoints":1500},["OUTPUT2","Standard",1500]]})"),
         R"(ok {"dateFormat":"d/m/Y","format":"xero","name":"Xero","taxMappings":[{"taxCode":null,"taxName":"Zero","vatBasisPoints":0},{"taxName":"Standard","vatBasisPoints":1500},{"taxCode":"OUTPUT2","taxName":"Standard","vatBasisPoints":1500}]})"},
        {profile_file(R"({"taxMappings":[{"taxCode":7,"taxName":"Zero","vatBasisPoints":0}]})"),
         "invalid type: integer `7`, expected a string"},
        {profile_file(R"({"taxMappings":[[]]})"),
         "invalid length 1, expected struct StoreBillingExportProfileRequestTaxMappingsItem with 3 elements"},
        {profile_file(R"({"productMappings":[[]]})"),
         "invalid length 2, expected struct StoreBillingExportProfileRequestProductMappingsItem with 3 elements"},
        {profile_file(R"({"productMappings":[["200","Hosting"]]})"),
         "invalid length 2, expected struct StoreBillingExportProfileRequestProductMappingsItem with 3 elements"},
        {profile_file(R"({"productMappings":[[null,"Hosting","MHU"],{"productCode":"TRF","itemName":null}]})"),
         R"(ok {"dateFormat":"d/m/Y","format":"xero","name":"Xero","productMappings":[{"accountCode":null,"itemName":"Hosting","productCode":"MHU"},{"itemName":null,"productCode":"TRF"}]})"},
        {profile_file(R"({"customerMappings":[[]]})"),
         "invalid length 0, expected struct StoreBillingExportProfileRequestCustomerMappingsItem with 3 elements"},
        {profile_file(R"({"customerMappings":[["acme"],["globex",null,"GLX001"]]})"),
         R"(ok {"customerMappings":[{"company":"acme"},{"company":"globex","externalName":null,"externalReference":"GLX001"}],"dateFormat":"d/m/Y","format":"xero","name":"Xero"})"},
        {profile_file(R"({"customerMappings":[{"companySlug":"acme","externalName":"Acme"}]})"), "missing field `company`"},
        {R"({"customerMappings":[{"company":"a","company":"b"}],"dateFormat":"Y-m-d","format":"xero","name":"X"})",
         "duplicate field `company`"},
        {profile_file(R"({"uuid":"a0b1","revision":4,"productMappings":[]})"),
         R"(ok {"dateFormat":"d/m/Y","format":"xero","name":"Xero","productMappings":[]})"},
        {profile_file(R"({"dateFormat":"Y/m/d"})"), "unknown variant `Y/m/d`, expected one of `Y-m-d`, `d/m/Y`, `m/d/Y`"},
        {profile_file(R"({"format":null})"), "expected value"},
        {profile_file(R"({"format":{"zoho_books":null}})"),
         R"(ok {"dateFormat":"d/m/Y","format":"zoho_books","name":"Xero"})"},
        {R"({"name":"Xero"})", "missing field `dateFormat`"},
        {R"({"dateFormat":"Y-m-d","name":"Xero"})", "missing field `format`"},
        {R"({"dateFormat":"Y-m-d","format":"xero"})", "missing field `name`"},
        {R"([null,"Y-m-d","xero",null,"Xero",null])",
         "invalid length 6, expected struct StoreBillingExportProfileRequest with 7 elements"},
        {R"([null,"Y-m-d","xero",null,"Xero",null,null])",
         R"(ok {"dateFormat":"Y-m-d","format":"xero","name":"Xero"})"},
    };
    // The file is printed on failure because the rows share this line.
    for (const auto& [file, expected] : cases) EXPECT_EQ(stored(file), expected) << file;

    // The replacing request is the same shape under its own names.
    for (const auto& [file, expected] : cases) {
        // A copy is needed because `expected` is a view and the replacement edits the text.
        std::string renamed(expected);
        // Rewrites each `Store` in the expected text, so `StoreBillingExportProfileRequest`
        // becomes `UpdateBillingExportProfileRequest`. The search resumes at the same position,
        // which still moves on because `Update` does not contain `Store`. Rows without a struct
        // name pass through unchanged.
        for (std::size_t at = renamed.find("Store"); at != std::string::npos; at = renamed.find("Store", at)) {
            renamed.replace(at, 5, "Update");
        }
        EXPECT_EQ(updated(file), renamed) << file;
    }
}

}  // namespace billing_exports_test
}  // namespace
}  // namespace harbrix
