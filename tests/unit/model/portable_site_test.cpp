#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "golden.hpp"
#include "json/write_record.hpp"
#include "model/hosting/portable_site.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace portable_site_test {
namespace {

using namespace api;
using record_checks::FailureCase;

// The preview as the API may send it: its own member order, capabilities in array form, left-out
// optionals and a member the client does not know.
TEST(PortableSiteRecords, ReadsAPreviewAndPrintsTheGoldenDocument) {
    auto read = golden::expect_golden<record_checks::read_body<api::PortableSitePreviewData>>(
        "portable_site_preview_answer.json", "portable_site_preview_pretty.json");
    ASSERT_TRUE(read) << read.failure().message;
    const auto& preview = *read;
    EXPECT_EQ(preview.expiresAt, 1772443200);
    EXPECT_FALSE(preview.capabilities.email);
    ASSERT_EQ(preview.sections.size(), 2u);
    EXPECT_FALSE(preview.sections[0].message || preview.sections[0].items[0].nextAction);
    EXPECT_FALSE(preview.sections[0].items[1].targetUuid);
}

// The golden preview with the member at `pointer` replaced by `value`, or removed when it is
// empty.
std::string patched_preview(std::string_view pointer, std::string_view value) {
    json::Json preview = json::Json::parse(golden::text("portable_site_preview_answer.json"));
    const json::Json::json_pointer at{std::string(pointer)};
    if (value.empty()) {
        preview[at.parent_pointer()].erase(at.back());
    } else {
        preview[at] = json::Json::parse(value);
    }
    return preview.dump();
}

constexpr auto preview = record_checks::read_outcome<api::PortableSitePreviewData>;
constexpr auto exported = record_checks::read_outcome<api::PortableSiteExportData>;
constexpr auto prepared = record_checks::read_outcome<api::PortableSitePreparationData>;
constexpr auto confirmed = record_checks::read_outcome<api::PortableSiteResultData>;

constexpr std::string_view an_export = R"({"coverage":[],"document":"format: 2026-01\n",
    "environmentUuid":"e","filename":"shop.portable.yaml","formatVersion":"2026-01",
    "mediaType":"application/yaml"})";

TEST(PortableSiteRecords, AnswersFailAsAWhole) {
    const std::string dated_expiry = patched_preview("/expiresAt", R"("2026-03-02T10:00:00Z")");
    const std::string no_capabilities = patched_preview("/capabilities", "");
    const std::string null_capabilities = patched_preview("/capabilities", "null");
    const std::string capabilities_without_email =
        patched_preview("/capabilities", R"({"access":true,"domains":true,"hosting":true})");
    const std::string section_without_items = patched_preview("/sections/1/items", "");
    const std::string decision_without_path = patched_preview("/sections/0/items/0/path", "");
    const std::string export_without_media_type = [] {
        json::Json body = json::Json::parse(an_export);
        body.erase("mediaType");
        return body.dump();
    }();
    const FailureCase cases[] = {
        {dated_expiry, preview, "invalid type: string \"2026-03-02T10:00:00Z\", expected i64"},
        {no_capabilities, preview, "missing field `capabilities`"},
        {null_capabilities, preview, "invalid type: null, expected struct PortableSiteCapabilitiesData"},
        {capabilities_without_email, preview, "missing field `email`"},
        {section_without_items, preview, "missing field `items`"},
        {decision_without_path, preview, "missing field `path`"},
        {an_export, exported, "ok"},
        {export_without_media_type, exported, "missing field `mediaType`"},
        {R"({"coverage":[["included","hosting"]],"document":"","environmentUuid":"e","filename":"f","formatVersion":"1","mediaType":"m"})", exported, "invalid length 2, expected struct PortableSiteCoverageData with 3 elements"},
        {R"({"desiredGeneration":15,"environmentUuid":"e","formatVersion":"1","prepared":true,"requiredSecrets":[],"sections":[],"unsetSecrets":[]})", prepared, "ok"},
        {R"([15,"e","1",true,[],[]])", prepared, "invalid length 6, expected struct PortableSitePreparationData with 7 elements"},
        {R"({"desiredGeneration":15,"environmentUuid":"e","message":"Recorded 2 sections","sections":[]})", confirmed, "ok"},
        {R"({"desiredGeneration":15,"environmentUuid":"e","message":"m","sections":null})", confirmed, "invalid type: null, expected a sequence"},
    };
    record_checks::expect_outcomes(cases);
}

constexpr std::string_view kPath = "site/bindings.json";

// What the merge gives for a bindings file: each part written as its request body, or the
// failure.
std::string bindings_outcome(std::string_view file) {
    auto merged = merge_portable_site_bindings_file(kPath, json::Json::parse(file));
    if (!merged) return merged.failure().message;
    std::string text = "bindings ";
    text += merged->bindings ? json::write_request_json(*merged->bindings) : "none";
    text += ", consents ";
    text += merged->consents ? json::write_request_json(*merged->consents) : "none";
    return text;
}

std::string selection_outcome(std::string_view file) {
    auto merged = merge_portable_site_selection_file("site/selection.json", json::Json::parse(file));
    return merged ? json::write_request_json(*merged) : merged.failure().message;
}

#define EMPTY_MAPS_AFTER_APPLICATIONS \
    R"("domains":{},"emailDomains":{},"loginKeys":{},"members":{},"repositories":{},"services":{},"siteUsers":{}})"

const FailureCase merge_cases[] = {
    // Defaults fill what the file leaves out; nothing is made of a member the file lacks.
    {R"({})", bindings_outcome, "bindings none, consents none"},
    {R"({"pattern":"elsewhere"})", bindings_outcome, "bindings none, consents none"},
    {R"({"bindings":{}})", bindings_outcome,
     R"(bindings {"accessUsers":{},"aliasRecipients":[],"applications":{},)" EMPTY_MAPS_AFTER_APPLICATIONS ", consents none"},
    {R"({"consents":{"autoDeploy":true}})", bindings_outcome,
     R"(bindings none, consents {"autoDeploy":true,"emailInvitations":false,"serviceAddition":false})"},
    // Keys come out sorted, values unchanged whatever they hold; an extra member is skipped.
    {R"({"bindings":{"applications":{"shop":"a-1","blog":{"uuid":"a-2"}},"extra":[1],"aliasRecipients":["ops@shop.example"]}})", bindings_outcome,
     R"(bindings {"accessUsers":{},"aliasRecipients":["ops@shop.example"],"applications":{"blog":{"uuid":"a-2"},"shop":"a-1"},)" EMPTY_MAPS_AFTER_APPLICATIONS ", consents none"},
    // A value of the wrong form: the file does not match its contract.
    {R"({"bindings":{"applications":[]}})", bindings_outcome, "The bindings file [site/bindings.json] does not match the bindings contract."},
    {R"({"bindings":{"aliasRecipients":"ops@shop.example"}})", bindings_outcome, "The bindings file [site/bindings.json] does not match the bindings contract."},
    {R"({"bindings":{"aliasRecipients":[7]}})", bindings_outcome, "The bindings file [site/bindings.json] does not match the bindings contract."},
    {R"({"consents":{"autoDeploy":1}})", bindings_outcome, "The consents file [site/bindings.json] does not match the consents contract."},
    // Not an object where one belongs.
    {R"([])", bindings_outcome, "The bindings file [site/bindings.json] must contain one JSON object."},
    {R"({"bindings":[]})", bindings_outcome, "The bindings file [site/bindings.json] must contain one JSON object."},
    {R"({"bindings":null})", bindings_outcome, "The bindings file [site/bindings.json] must contain one JSON object."},
    {R"({"consents":[true]})", bindings_outcome, "The consents file [site/bindings.json] must contain one JSON object."},
    // The bindings are settled first.
    {R"({"consents":[],"bindings":{"members":"all"}})", bindings_outcome, "The bindings file [site/bindings.json] does not match the bindings contract."},
    {R"({"sections":["hosting"]})", selection_outcome,
     R"({"access":false,"dns":[],"domains":[],"emailDomains":[],"sections":["hosting"],"sources":false})"},
    {R"({"sources":true,"colour":"blue","dns":["shop.example"]})", selection_outcome,
     R"({"access":false,"dns":["shop.example"],"domains":[],"emailDomains":[],"sections":[],"sources":true})"},
    {R"({"access":"true"})", selection_outcome, "The selection file [site/selection.json] does not match the selection contract."},
    {R"({"dns":null})", selection_outcome, "The selection file [site/selection.json] does not match the selection contract."},
    {R"(["hosting"])", selection_outcome, "The selection file [site/selection.json] must contain one JSON object."},
};

#undef EMPTY_MAPS_AFTER_APPLICATIONS

TEST(PortableSiteRecords, RequestFilesAreLaidOverTheDefaults) {
    record_checks::expect_outcomes(merge_cases);
    auto failed = merge_portable_site_bindings_file(kPath, json::Json::array());
    ASSERT_FALSE(failed);
    EXPECT_EQ(exit_status(failed.failure().exit_kind), 2);
}

// A binding map read from bytes keeps its entries in byte order of their keys, the later of two
// equal keys winning, and is an object or nothing.
TEST(PortableSiteRecords, ABindingMapIsAnObjectOfAnyValues) {
    auto map = json::parse_json_body<PortableSiteBindingsDataServices>(R"({"redis":1,"Cache":[null],"redis":{"k":2}})");
    ASSERT_TRUE(map) << map.failure().message;
    EXPECT_EQ(json::to_json_value(*map).dump(), R"({"Cache":[null],"redis":{"k":2}})");
    EXPECT_EQ(record_checks::read_outcome<PortableSiteBindingsDataServices>(R"(["redis"])"),
              "invalid type: sequence, expected struct PortableSiteBindingsDataServices");
}

}  // namespace
}  // namespace portable_site_test
}  // namespace harbrix
