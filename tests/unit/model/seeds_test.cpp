/*
 * Checks how hosting seed records are read from answers, parsed from a contract file, converted
 * from JSON values into requests and written back as JSON. Small helpers splice a variable piece
 * into a fixed body, and a table row pairs a body with an outcome function and the string it must
 * give: "ok" or the error message. Answers let unfamiliar words through, while requests refuse
 * unknown enum words and malformed UUIDs. The tests share constant texts and aliases but no
 * mutable state, so they can run in whatever order.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "golden.hpp"
#include "json/write_record.hpp"
#include "model/hosting/seeds.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace seeds_test {
namespace {

using namespace api;
using record_checks::FailureCase;

// The seed list as the API may send it: a definition and two clusters in array form, words the
// client has never seen, a member it does not know inside a placement.
TEST(HostingSeedRecords, ReadsACatalogueAndPrintsTheGoldenDocument) {
    auto read = golden::expect_golden<record_checks::read_body<api::HostingSeedCatalogueData>>(
        "seed_catalogue_answer.json", "seed_catalogue_pretty.json");
    // `*read` is valid only after this check. A failed ASSERT returns from the test, and the
    // message after `<<` is evaluated only in that case.
    ASSERT_TRUE(read) << read.failure().message;
    const auto& catalogue = *read;
    // `choices` may be null or missing in an answer, so it is checked before `->` is used on it.
    ASSERT_TRUE(catalogue.choices);
    EXPECT_EQ(catalogue.choices->clusters[1].name, "jnb-1");
    // The exact count guards the indexes 0 and 1 into `definitions` below.
    ASSERT_EQ(catalogue.definitions.size(), 2u);
    // `at` throws on an empty list, so a missing version fails the test instead of reading past
    // the end.
    const HostingSeedVersionData& version = catalogue.definitions[0].versions.at(0);
    // Joined with `||`, the check fails as soon as one of the two optionals is set.
    EXPECT_FALSE(version.releaseUuid || version.contentContract.markerFile);
    // 1073741824 is 1024 * 1024 * 1024: this member counts bytes, whereas `minimumSizeMib` in the
    // bodies below counts MiB.
    EXPECT_EQ(version.placements.at(0).observedVirtualSizeBytes, 1073741824);
    EXPECT_FALSE(catalogue.definitions[1].companySlug || catalogue.definitions[1].selectedVersionUuid);
}

// These aliases fix the record type, so a table row needs just a body, a reader and the expected
// string. Given a body, a reader returns "ok" or the message of the failure.
constexpr auto catalogue = record_checks::read_outcome<api::HostingSeedCatalogueData>;
constexpr auto definition = record_checks::read_outcome<api::HostingSeedDefinitionData>;
constexpr auto version = record_checks::read_outcome<api::HostingSeedVersionData>;
constexpr auto placement = record_checks::read_outcome<api::HostingSeedPlacementData>;
constexpr auto diagnostics = record_checks::read_outcome<api::HostingSeedPlacementDiagnosticsData>;

// Holds five of the six members of the choices record. `sourceStorageClasses` is left out, and
// even with empty lists elsewhere that must fail the whole catalogue.
constexpr std::string_view choices_without_classes =
    R"({"choices":{"clusters":[],"images":[],"preparationModes":[],"scopes":[],"workloadTypes":[]},"definitions":[]})";

// Leaves out `enabled`, `versions` and the two nullable members for the caller to add. `extra`
// must start with a comma, because the fixed part ends right after a member and the closing brace
// follows `extra`. The workload type is a made-up word on purpose: an answer carrying it must
// still read as "ok".
std::string definition_with(std::string_view extra) {
    return std::string(R"({"createdAt":"t","preparationMode":"snapshot","scope":"tenant",)"
                       R"("uuid":"d","workloadType":"cobol")") +
           std::string(extra) + "}";
}

// Both arguments are pasted in as raw JSON, so "null" becomes a JSON null and not a string. The
// other eight of the ten members are fixed and valid, which leaves the contract and the placements
// as the only possible causes of a failure.
std::string version_with(std::string_view contract, std::string_view placements) {
    return std::string(R"({"contentContract":)") + std::string(contract) + R"(,"createdAt":"t","placements":)" +
           std::string(placements) +
           R"(,"recipeRevision":"r","releaseUuid":null,"runtimeImageDigest":"i","sourceChecksum":"c","sourceCommit":"x","sourceRelease":"1","uuid":"v"})";
}

// `markerFile` is missing here, which the object form allows; in the array form of an answer its
// slot has to be filled.
constexpr std::string_view a_contract = R"({"forbiddenPaths":[],"presenceFile":"p","treeSource":"t"})";

// Leaves the generation and size members to `extra`, which again starts with a comma. "thaw" and
// "sleeping" are invented words that an answer may carry without being refused.
std::string placement_with(std::string_view extra) {
    return std::string(R"({"appliedGeneration":1,"clusterName":"c","clusterUuid":"u","createdAt":"t",)"
                       R"("preparationMode":"thaw","provenance":"p","status":"sleeping","uuid":"p1")") +
           std::string(extra) + "}";
}

// Array form with one element too few: 14 values and 10 nulls make 24 of 25. The nulls fill the
// slots of members that `diagnostics_with` simply omits, and the slot missing at the end is the
// one for `versionUuid`.
constexpr std::string_view diagnostics_24 =
    R"([0,1,null,null,[],null,"c",null,"u","d",false,1,null,null,false,1024,null,null,"p",0,[],null,"ready",null])";

// Names 15 of the 25 members and leaves out the ten that may be missing. `build_refusals` is raw
// JSON, so the caller can pass a list or null.
std::string diagnostics_with(std::string_view build_refusals) {
    return std::string(R"({"activeClaims":0,"appliedGeneration":1,"buildRefusals":)") + std::string(build_refusals) +
           R"(,"cluster":"c","clusterUuid":"u","definitionUuid":"d","deliveryLockHeld":false,"desiredGeneration":1,"holdsBuildSlot":false,"minimumSizeMib":1024,"placementUuid":"p","retainedClaims":0,"retirementRefusals":[],"status":"ready","versionUuid":"v"})";
}

// A fault deep inside a body must fail the outermost record, with the message of the inner fault.
// No partly filled record comes back.
TEST(HostingSeedRecords, AnswersHoldTheirKindsAndFailAsAWhole) {
    const std::string plain_definition = definition_with(R"(,"companySlug":null,"enabled":false,"selectedVersionUuid":null,"versions":[])");
    // `enabled` comes as the text "true". Reading does not coerce it, so the boolean member
    // refuses it.
    const std::string text_enabled = definition_with(R"(,"versions":[],"enabled":"true")");
    // A list may be empty but not null, and the two must stay distinct. The same rule is checked
    // below for placements, forbidden paths and refusals.
    const std::string null_versions = definition_with(R"(,"enabled":true,"versions":null)");
    const std::string plain_version = version_with(a_contract, "[]");
    const std::string null_placements = version_with(a_contract, "null");
    // Slots go by position: "p" lands in the slot of `markerFile` and "t" in that of
    // `presenceFile`, so the fourth slot, `treeSource`, is empty and the length reported is 3.
    const std::string short_contract = version_with(R"([[],"p","t"])", "[]");
    const std::string null_forbidden = version_with(R"({"forbiddenPaths":null,"presenceFile":"p","treeSource":"t"})", "[]");
    // The observed size may be null, unlike the desired generation and the minimum size, which
    // need integers.
    const std::string bare_placement = placement_with(R"(,"desiredGeneration":1,"minimumSizeMib":1,"observedVirtualSizeBytes":null)");
    const std::string placement_without_size = placement_with(R"(,"desiredGeneration":1)");
    const std::string placement_null_generation = placement_with(R"(,"desiredGeneration":null,"minimumSizeMib":1)");
    const std::string bare_diagnostics = diagnostics_with("[]");
    const std::string null_refusals = diagnostics_with("null");
    // The built texts are named locals so that they live until the table has run. In object form
    // `choices` may be missing or null, but in array form its slot must be present: `[null,[]]`
    // reads, `[]` fails with length 0. In `[[]]` the inner array is taken as the choices record,
    // so the message names that record and its 6 elements.
    const FailureCase cases[] = {
        {R"({"definitions":[]})", catalogue, "ok"},
        {R"({"choices":null,"definitions":[]})", catalogue, "ok"},
        {R"([null,[]])", catalogue, "ok"},
        {R"([[]])", catalogue, "invalid length 0, expected struct HostingSeedCatalogueChoicesData with 6 elements"},
        {R"([])", catalogue, "invalid length 0, expected struct HostingSeedCatalogueData with 2 elements"},
        {R"({"choices":"none","definitions":[]})", catalogue, "invalid type: string \"none\", expected struct HostingSeedCatalogueChoicesData"},
        {choices_without_classes, catalogue, "missing field `sourceStorageClasses`"},
        {R"({"definitions":null})", catalogue, "invalid type: null, expected a sequence"},
        {plain_definition, definition, "ok"},
        {text_enabled, definition, "invalid type: string \"true\", expected a boolean"},
        {null_versions, definition, "invalid type: null, expected a sequence"},
        {plain_version, version, "ok"},
        {null_placements, version, "invalid type: null, expected a sequence"},
        {null_forbidden, version, "invalid type: null, expected a sequence"},
        // The answer's contract has no defaulted member: every element must be present.
        {short_contract, version, "invalid length 3, expected struct HostingSeedContentContractData with 4 elements"},
        {R"([{"forbiddenPaths":[],"presenceFile":"p","treeSource":"t"},"t",[],"r"])", version, "invalid length 4, expected struct HostingSeedVersionData with 10 elements"},
        {bare_placement, placement, "ok"},
        {placement_without_size, placement, "missing field `minimumSizeMib`"},
        {placement_null_generation, placement, "invalid type: null, expected i64"},
        {bare_diagnostics, diagnostics, "ok"},
        {null_refusals, diagnostics, "invalid type: null, expected a sequence"},
        {diagnostics_24, diagnostics, "invalid length 24, expected struct HostingSeedPlacementDiagnosticsData with 25 elements"},
    };
    record_checks::expect_outcomes(cases);
}

// Wraps the parser function itself, whereas the aliases above start from a record type. It works
// on text, so leftover input shows up as "trailing characters".
constexpr auto contract_file = record_checks::parsed_outcome<parse_store_hosting_seed_version_request_content_contract>;

// The contract file is read under the body rules; its `markerFile` may also be left off the end
// of the array form, where the count of a short array then stops at `presenceFile`.
const FailureCase contract_cases[] = {
    {R"({"forbiddenPaths":["wp-config.php"],"presenceFile":"p","treeSource":"t"})", contract_file, "ok"},
    {R"([["wp-config.php"],null,"p","t"])", contract_file, "ok"},
    {R"([["wp-config.php"]])", contract_file, "invalid length 2, expected struct StoreHostingSeedVersionRequestContentContract with 4 elements"},
    {R"([["wp-config.php"],"m","p"])", contract_file, "invalid length 3, expected struct StoreHostingSeedVersionRequestContentContract with 4 elements"},
    {R"([["wp-config.php"],"m","p","t","x"])", contract_file, "trailing characters"},
    {R"({"forbiddenPaths":[],"presenceFile":"p","treeSource":"t"} {})", contract_file, "trailing characters"},
    {R"({"forbiddenPaths":[],"presenceFile":"p","treeSource":"t","markerFile":null,"markerFile":"m"})", contract_file, "duplicate field `markerFile`"},
    {"", contract_file, "EOF while parsing a value"},
};

// For `[["wp-config.php"]]` slot 0 is filled, slot 1 falls back to an absent `markerFile`, and
// slot 2 is required but missing, so the length reported is 2 although one element was sent. With
// "m" and "p" added, slot 3 is the first gap and the length is 3. A repeated key is refused even
// when its first value was null.
TEST(HostingSeedRecords, TheContentContractFileReadsUnderTheBodyRules) {
    record_checks::expect_outcomes(contract_cases);
}

// A version request the way `platform seed version-add` builds it: the contract file's record
// written into the value, the options beside it.
TEST(HostingSeedRecords, AVersionRequestSendsOnlyWhatItKnows) {
    // `owner` is not a member of the record. Parsing must accept it and drop it, so it cannot
    // reach the request written below.
    auto contract = parse_store_hosting_seed_version_request_content_contract(
        R"({"treeSource":"wp-content","presenceFile":"wp-includes/version.php","forbiddenPaths":[".env"],"owner":"ops"})");
    ASSERT_TRUE(contract) << contract.failure().message;
    // The file has no `markerFile`, and the record must remember it as absent so that the writer
    // can leave the key out.
    EXPECT_TRUE(contract->markerFile.absent());

    // The contract goes in as the parsed record turned back into a value, not as the file's text,
    // so unknown members are already gone.
    json::Json value = {{"contentContract", json::to_json_value(*contract)},
                        {"sourceRelease", "6.7.2"},
                        {"sourceCommit", "4f3c2b1a"},
                        {"sourceChecksum", "sha256:9f"},
                        {"recipeRevision", "r42"},
                        {"runtimeImageDigest", "img@sha256:01"}};
    auto request = convert_value_to_store_hosting_seed_version_request(value);
    ASSERT_TRUE(request) << request.failure().message;
    // The text is compared exactly: members come out in alphabetical order, not in the order they
    // were put into `value`, and the unset `releaseUuid` and `markerFile` are left out instead of
    // being written as null.
    EXPECT_EQ(json::write_request_json(*request),
              R"({"contentContract":{"forbiddenPaths":[".env"],"presenceFile":"wp-includes/version.php",)"
              R"("treeSource":"wp-content"},"recipeRevision":"r42","runtimeImageDigest":"img@sha256:01",)"
              R"("sourceChecksum":"sha256:9f","sourceCommit":"4f3c2b1a","sourceRelease":"6.7.2"})");

    // Given in upper case and expected in lower case below: the UUID is parsed and printed anew,
    // not passed through as text.
    value["releaseUuid"] = "6C1D8E4F-2A3B-4C5D-9E6F-7A8B9C0D1E2F";
    value["contentContract"]["markerFile"] = "wp-load.php";
    // Converts the same value again with both optional members now set. `request` is overwritten,
    // so it has to be checked again before it is dereferenced.
    request = convert_value_to_store_hosting_seed_version_request(value);
    ASSERT_TRUE(request) << request.failure().message;
    const std::string written = json::write_request_json(*request);
    EXPECT_NE(written.find(R"("markerFile":"wp-load.php")"), std::string::npos) << written;
    EXPECT_NE(written.find(R"("releaseUuid":"6c1d8e4f-2a3b-4c5d-9e6f-7a8b9c0d1e2f")"), std::string::npos) << written;
}

// These aliases parse the body into a JSON value first and then run the converter. Wrong lengths
// and kinds are therefore reported by the value reader, whose wording differs in places from that
// of the text parser.
constexpr auto version_request = record_checks::converted_outcome<convert_value_to_store_hosting_seed_version_request>;
constexpr auto promotion = record_checks::converted_outcome<convert_value_to_promote_hosting_seed_version_request>;
constexpr auto placement_request = record_checks::converted_outcome<convert_value_to_store_hosting_seed_placement_request>;
constexpr auto build_request = record_checks::converted_outcome<convert_value_to_build_hosting_seed_placement_request>;
constexpr auto preparation_mode = record_checks::converted_outcome<convert_value_to_seed_preparation_mode>;

// The same UUID is spelled out in the conversion table, where the bodies are single literals.
constexpr std::string_view a_cluster = "0b6f2d0e-5c1a-4a86-9f4e-3f1c2a7d9b10";

// Optional slots are skipped when lengths are counted: a version request of two elements has no
// `releaseUuid` in slot 2 and fails at slot 3, so the length is 3. A placement request may drop
// its last slot, the storage class, so three elements read and two fail. One element too many
// gives "expected fewer elements in array", not the "trailing characters" of the text parser. An
// enum is a word, or an object with exactly one key whose value is null.
const FailureCase conversion_cases[] = {
    {R"({"contentContract":[[],null,"p","t"],"recipeRevision":"r","runtimeImageDigest":"i","sourceChecksum":"c","sourceCommit":"x","sourceRelease":"1","releaseUuid":5})", version_request, "invalid type: integer `5`, expected a formatted UUID string"},
    {R"([{"forbiddenPaths":[],"presenceFile":"p","treeSource":"t"},"r"])", version_request, "invalid length 3, expected struct StoreHostingSeedVersionRequest with 7 elements"},
    {R"({"versionUuid":"6c1d8e4f-2a3b-4c5d-9e6f-7a8b9c0d1e2f"})", promotion, "ok"},
    {R"([])", promotion, "invalid length 0, expected struct PromoteHostingSeedVersionRequest with 1 element"},
    {R"({"clusterUuid":"0b6f2d0e-5c1a-4a86-9f4e-3f1c2a7d9b10","minimumSizeMib":1024,"preparationMode":"no-seed"})", placement_request, "ok"},
    {R"(["0b6f2d0e-5c1a-4a86-9f4e-3f1c2a7d9b10",1024,{"useful-seed":null}])", placement_request, "ok"},
    {R"(["0b6f2d0e-5c1a-4a86-9f4e-3f1c2a7d9b10",1024])", placement_request, "invalid length 2, expected struct StoreHostingSeedPlacementRequest with 4 elements"},
    {R"(["0b6f2d0e-5c1a-4a86-9f4e-3f1c2a7d9b10",1024,"pending",null,null])", placement_request, "invalid length 5, expected fewer elements in array"},
    {R"({"clusterUuid":"0b6f2d0e-5c1a-4a86-9f4e-3f1c2a7d9b10","minimumSizeMib":1.5,"preparationMode":"no-seed"})", placement_request, "invalid type: floating point `1.5`, expected i64"},
    {R"({"clusterUuid":"0b6f2d0e-5c1a-4a86-9f4e-3f1c2a7d9b10","minimumSizeMib":1024,"preparationMode":"Pending"})", placement_request, "unknown variant `Pending`, expected one of `pending`, `reuse-existing`, `useful-seed`, `no-seed`"},
    {R"({})", build_request, "ok"},
    {R"([])", build_request, "ok"},
    {R"("fast")", build_request, "invalid type: string \"fast\", expected struct BuildHostingSeedPlacementRequest"},
    {R"("reuse-existing")", preparation_mode, "ok"},
    {R"({"no-seed":null})", preparation_mode, "ok"},
    {R"("Pending")", preparation_mode, "unknown variant `Pending`, expected one of `pending`, `reuse-existing`, `useful-seed`, `no-seed`"},
    {R"({"pending":null,"no-seed":null})", preparation_mode, "invalid value: map, expected map with a single key"},
    {R"({"pending":1})", preparation_mode, "invalid type: integer `1`, expected unit"},
    {R"(3)", preparation_mode, "invalid type: integer `3`, expected string or map"},
};

// The UUID parser's own words are its business; what counts is that the text is refused.
std::string refusal_kind(std::string outcome) { return outcome.substr(0, outcome.find(':')); }

// Covers what the table cannot: refusals compared by their opening words, and the enumerators
// behind accepted words.
TEST(HostingSeedRecords, RequestsConvertStrictly) {
    record_checks::expect_outcomes(conversion_cases);
    // The outcome is cut at its first colon before the comparison. An outcome without a colon,
    // such as "ok", would stay whole and fail the check.
    EXPECT_EQ(refusal_kind(promotion(R"({"versionUuid":"6c1d8e4f"})")), "UUID parsing failed");
    EXPECT_EQ(refusal_kind(placement_request(
                  R"({"clusterUuid":"fra-2","minimumSizeMib":1024,"preparationMode":"no-seed"})")),
              "UUID parsing failed");
    // "r-1" is a string, so it passes the check of kind that stops the integer 5 in the table and
    // is refused by the UUID parser instead. The required members are all present, so nothing else
    // can fail first.
    EXPECT_EQ(refusal_kind(version_request(
                  R"({"contentContract":[[],null,"p","t"],"recipeRevision":"r","runtimeImageDigest":"i",)"
                  R"("sourceChecksum":"c","sourceCommit":"x","sourceRelease":"1","releaseUuid":"r-1"})")),
              "UUID parsing failed");
    // The C string becomes a JSON string directly, without parsing, so it has no inner quotes. The
    // object form on the next line has to go through `parse`.
    EXPECT_EQ(*convert_value_to_seed_preparation_mode("reuse-existing"), SeedPreparationMode::reuse_existing);
    EXPECT_EQ(*convert_value_to_seed_preparation_mode(json::Json::parse(R"({"no-seed":null})")),
              SeedPreparationMode::no_seed);
}

// Writes the same request without and with `sourceStorageClassUuid`. When unset, the key must be
// missing from the body, not null.
TEST(HostingSeedRecords, PlacementRequestsSendTheStorageClassOnlyWhenPinned) {
    json::Json value = {{"clusterUuid", a_cluster}, {"minimumSizeMib", 1024}, {"preparationMode", "useful-seed"}};
    auto unpinned = convert_value_to_store_hosting_seed_placement_request(value);
    ASSERT_TRUE(unpinned) << unpinned.failure().message;
    EXPECT_EQ(json::write_request_json(*unpinned),
              R"({"clusterUuid":"0b6f2d0e-5c1a-4a86-9f4e-3f1c2a7d9b10","minimumSizeMib":1024,"preparationMode":"useful-seed"})");
    // Adds the one optional member to the value used before, so the two expected bodies differ in
    // that key alone.
    value["sourceStorageClassUuid"] = "1a2b3c4d-5e6f-4a7b-8c9d-0e1f2a3b4c5d";
    auto pinned = convert_value_to_store_hosting_seed_placement_request(value);
    ASSERT_TRUE(pinned) << pinned.failure().message;
    EXPECT_EQ(json::write_request_json(*pinned),
              R"({"clusterUuid":"0b6f2d0e-5c1a-4a86-9f4e-3f1c2a7d9b10","minimumSizeMib":1024,"preparationMode":"useful-seed",)"
              R"("sourceStorageClassUuid":"1a2b3c4d-5e6f-4a7b-8c9d-0e1f2a3b4c5d"})");

    // The build request has no required members: an empty object converts, and it is still written
    // as `{}`, not as an empty body.
    auto empty = convert_value_to_build_hosting_seed_placement_request(json::Json::object());
    ASSERT_TRUE(empty) << empty.failure().message;
    EXPECT_EQ(json::write_request_json(*empty), "{}");
    // The doubled braces make an object with one pair. The upper-case UUID again has to come out
    // in lower case.
    auto promote = convert_value_to_promote_hosting_seed_version_request(
        json::Json{{"versionUuid", "6C1D8E4F-2A3B-4C5D-9E6F-7A8B9C0D1E2F"}});
    ASSERT_TRUE(promote) << promote.failure().message;
    EXPECT_EQ(json::write_request_json(*promote),
              R"({"versionUuid":"6c1d8e4f-2a3b-4c5d-9e6f-7a8b9c0d1e2f"})");
}

}  // namespace
}  // namespace seeds_test
}  // namespace harbrix
