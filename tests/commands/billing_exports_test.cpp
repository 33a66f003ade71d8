// `billing export` without the download: one pack shown, a window previewed (its query order),
// a pack queued (its body in canonical form, the checks before the gate), and the export
// profiles listed, created and updated from their document (nulls and absent members kept
// apart in the body).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/billing_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace billing_exports_test {
namespace {

using nlohmann::ordered_json;

const std::string kExports = "/api/v1/platform/billing/exports";
const std::string kProfiles = "/api/v1/platform/billing/export-profiles";
const std::string kProfileUuid = "0b7c6a2e-5d7e-4f0a-9c1b-2a3d4e5f6a7b";

std::string pack_json(const std::string& state = "queued", const std::string& extra = "") {
    return R"({"documentCount":3,"format":"xero","from":"2026-01-01","grossCents":115000,"netCents":100000,)"
           R"("profileName":"Xero books","profileRevision":2,"profileUuid":"p1","state":")" +
           state + R"(","to":"2026-01-31","uuid":"e1","vatCents":15000)" + extra + "}";
}

std::string preview_json(const std::string& issues) {
    return R"({"creditNoteCount":1,"documentCount":4,"format":"neutral","from":"2026-01-01","grossCents":-2300,)"
           R"("invoiceCount":3,"issues":)" +
           issues + R"(,"lineCount":9,"netCents":-2000,"profileRevision":2,"profileUuid":"p1",)"
                    R"("recognitionDocumentCount":0,"to":"2026-01-31","vatCents":-300})";
}

std::string profile_json(const std::string& name, bool is_default, const std::string& lists) {
    return R"({"dateFormat":"Y-m-d","format":"xero","isDefault":)" + std::string(is_default ? "true" : "false") +
           R"(,"name":")" + name + R"(","revision":3,"uuid":"pr-)" + name + R"(",)" + lists + "}";
}

TEST(BillingExport, WithoutAVerbRequiresTheUuidAndShowTakesItAsTyped) {
    FakeApi api;
    api.expect("GET", kExports + "/e1").respond_json(200, pack_json());
    auto shown = run_harbrix(platform_args(api, {"billing", "export", "--uuid", " e1 ", "--dry-run"}));
    EXPECT_EQ(shown.err, "");
    EXPECT_EQ(shown.out,
              "e1  2026-01-01 to 2026-01-31  queued  xero\n"
              "  profile Xero books revision 2  3 document(s)\n"
              "  net 1000.00  VAT 150.00  gross 1150.00\n");

    auto blank = run_harbrix(platform_args(api, {"billing", "export", "--uuid", "  "}));
    EXPECT_EQ(blank.status, 2);
    EXPECT_EQ(blank.err, "harbrix: --uuid is required." + kBillingUsage);

    api.expect("GET", kExports + "/%20e1%20").respond_json(404, R"({"message":"no"})");
    auto show = run_harbrix(platform_args(api, {"billing", "export", "show", "--uuid", " e1 "}));
    EXPECT_EQ(show.status, 1);
    EXPECT_EQ(show.err, "harbrix: the API refused the billing export with 404\n");
}

TEST(BillingExportPreview, QueryOrderTextAndJson) {
    FakeApi api;
    struct Case {
        std::string issues;
        std::string tail;
    };
    const std::vector<Case> table = {
        {"[]", "  nothing blocks the pack.\n"},
        {R"([{"blocksBuild":false,"kind":"mapping","label":"No tax code"},)"
         R"({"blocksBuild":true,"kind":"profile","label":"Revision moved"}])",
         "  warns: mapping \u2014 No tax code\n  blocks: profile \u2014 Revision moved\n"},
    };
    for (const auto& c : table) {
        // The profile is trimmed and not checked to be a uuid; the dates go out as typed.
        api.expect("GET", kExports + "/preview")
            .query("profile=not+a+uuid&from=2026-01-01&to=Jan+31")
            .respond_json(200, preview_json(c.issues));
        auto run = run_harbrix(platform_args(api, {"billing", "export", "preview", "--export-profile", " not a uuid ",
                                                   "--from", "2026-01-01", "--to", "Jan 31", "--dry-run"}));
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out,
                  "2026-01-01 to 2026-01-31  neutral  3 invoice(s), 1 credit note(s), 9 line(s)\n"
                  "  net -20.00  VAT -3.00  gross -23.00\n" +
                      c.tail);
    }
    api.expect("GET", kExports + "/preview").respond_json(200, preview_json(table[1].issues));
    auto json = run_harbrix(platform_args(
        api, {"billing", "export", "preview", "--export-profile", "p1", "--from", "a", "--to", "b", "--json"}));
    auto document = ordered_json::parse(json.out);
    EXPECT_EQ(document["kind"], "exportPreview");
    EXPECT_EQ(document["preview"].size(), 14u);
    EXPECT_EQ(document["preview"]["issues"][1].dump(), R"({"blocksBuild":true,"kind":"profile","label":"Revision moved"})");

    auto blank = run_harbrix(platform_args(api, {"billing", "export", "preview", "--from", "a", "--to", "b"}));
    EXPECT_EQ(blank.err, "harbrix: --export-profile is required." + kBillingUsage);
}

TEST(BillingExportRequest, ChecksInOrderBeforeTheGate) {
    FakeApi api;
    struct Case {
        std::string profile;
        std::string from;
        std::string to;
        std::string err;
    };
    const std::vector<Case> table = {
        {"  ", "2026-02-30", "x", "--export-profile is required."},
        {"nope", "2026-02-30", "x", "--from must be an ISO-8601 date, as YYYY-MM-DD (got 2026-02-30)."},
        {"nope", "2026-01-01", "2026-1-31", "--to must be an ISO-8601 date, as YYYY-MM-DD (got 2026-1-31)."},
        {"nope", "2026-01-01", "2026-01-31", "--export-profile must be the export profile's uuid."},
    };
    for (const auto& c : table) {
        auto run = run_harbrix(platform_args(api, {"billing", "export", "request", "--export-profile", c.profile,
                                                   "--from", c.from, "--to", c.to, "--dry-run"}));
        EXPECT_EQ(run.status, 2) << c.err;
        EXPECT_EQ(run.err, "harbrix: " + c.err + kBillingUsage);
    }
}

TEST(BillingExportRequest, SendsCanonicalFormsAndAnswersWithThePack) {
    FakeApi api;
    const std::string typed = " {0B7C6A2E-5D7E-4F0A-9C1B-2A3D4E5F6A7B} ";
    const std::string description =
        "Request an export pack for 2026-01-01 to 2026-01-31 using profile {0B7C6A2E-5D7E-4F0A-9C1B-2A3D4E5F6A7B}. "
        "It is queued, not written here, and it covers only the documents the request selects.";
    auto dry = run_harbrix(platform_args(api, {"billing", "export", "request", "--export-profile", typed, "--from",
                                               "2026-01-01", "--to", "2026-01-31", "--dry-run", "--json"}));
    EXPECT_EQ(ordered_json::parse(dry.out),
              (ordered_json{{"kind", "write"}, {"outcome", {{"sent", false}, {"description", description}}}}));

    api.expect("POST", kExports)
        .body(R"({"from":"2026-01-01","profile":")" + kProfileUuid + R"(","to":"2026-01-31"})")
        .header("content-type", "application/json")
        .respond_json(202, pack_json());
    auto sent = run_harbrix(platform_args(api, {"billing", "export", "request", "--export-profile", typed, "--from",
                                                "2026-01-01", "--to", "2026-01-31", "--confirm"}));
    EXPECT_EQ(sent.err, "");
    EXPECT_EQ(sent.out, description + "\nExport e1 is queued.\n");

    api.expect("POST", kExports).respond_json(202, pack_json());
    auto json = run_harbrix(platform_args(api, {"billing", "export", "request", "--export-profile", kProfileUuid,
                                                "--from", "2026-01-01", "--to", "2026-01-31", "--confirm", "--json"}));
    auto result = ordered_json::parse(json.out)["outcome"]["result"];
    EXPECT_EQ(result.size(), 17u);
    EXPECT_EQ(result.begin().key(), "completedAt");
    EXPECT_TRUE(result["downloadUrl"].is_null());

    api.expect("POST", kExports).respond_json(201, pack_json());
    auto created = run_harbrix(platform_args(api, {"billing", "export", "request", "--export-profile", kProfileUuid,
                                                   "--from", "2026-01-01", "--to", "2026-01-31", "--confirm"}));
    EXPECT_EQ(created.status, 2);
    EXPECT_EQ(created.err, "harbrix: the API answered the export with 201 and a body this client could not read\n");
}

TEST(BillingExportProfiles, LinesCountsAndTheEmptyList) {
    FakeApi api;
    api.expect("GET", kProfiles).respond_json(200, R"({"items":[)" +
                                                       profile_json("Xero", true,
                                                                    R"("customerMappings":[{"companySlug":"acme"}],)"
                                                                    R"("productMappings":[{"productCode":"MHU"},)"
                                                                    R"({"productCode":"STO"}],)"
                                                                    R"("taxMappings":[{"taxName":"a","vatBasisPoints":1},)"
                                                                    R"({"taxName":"b","vatBasisPoints":2},)"
                                                                    R"({"taxName":"c","vatBasisPoints":3}])") +
                                                       "," +
                                                       profile_json("Plain", false,
                                                                    R"("customerMappings":[],"productMappings":[],)"
                                                                    R"("taxMappings":[])") +
                                                       "]}");
    auto text = run_harbrix(platform_args(api, {"billing", "export", "profiles"}));
    EXPECT_EQ(text.err, "");
    EXPECT_EQ(text.out,
              "  pr-Xero  Xero (default)  xero  revision 3  6 mapping(s)\n"
              "  pr-Plain  Plain  xero  revision 3  0 mapping(s)\n");

    api.expect("GET", kProfiles).respond_json(200, R"({"items":[]})").times(2);
    auto empty = run_harbrix(platform_args(api, {"billing", "export", "profiles"}));
    EXPECT_EQ(empty.out, "No export profile is saved.\n");
    auto json = run_harbrix(platform_args(api, {"billing", "export", "profiles", "--json"}));
    EXPECT_EQ(json.out, "{\n  \"kind\": \"exportProfiles\",\n  \"items\": []\n}\n");
}

TEST(BillingExportProfileWrites, DocumentNullsAndAbsentMembersReachTheBodyAsTheyWere) {
    FakeApi api;
    TempDir dir;
    const std::string file = write_request_file(
        dir, "profile.json",
        R"({"name":"Xero books","format":"xero","dateFormat":"d/m/Y","isDefault":null,"extra":1,)"
        R"("customerMappings":[{"company":"acme","externalName":null,"other":2}],"productMappings":null,)"
        R"("taxMappings":[{"taxName":"VAT","vatBasisPoints":1500,"taxCode":null}]})");
    const std::string body =
        R"({"customerMappings":[{"company":"acme","externalName":null}],"dateFormat":"d/m/Y","format":"xero",)"
        R"("name":"Xero books","taxMappings":[{"taxCode":null,"taxName":"VAT","vatBasisPoints":1500}]})";
    const std::string saved = R"({"customerMappings":[{"companySlug":"acme"}],"dateFormat":"d/m/Y","format":"xero",)"
                              R"("isDefault":false,"name":"Xero books","productMappings":[],"revision":1,)"
                              R"("taxMappings":[],"uuid":"pr-1"})";
    const std::string create = "Create export profile Xero books in xero format. The JSON file contains the "
                               "accountant mappings to save.";

    auto dry = run_harbrix(platform_args(api, {"billing", "export", "profile", "create", "--file", file, "--dry-run"}));
    EXPECT_EQ(dry.out, "Would: " + create + "\nNothing was sent (--dry-run).\n");

    api.expect("POST", kProfiles).body(body).header("content-type", "application/json").respond_json(201, saved);
    auto created = run_harbrix(platform_args(api, {"billing", "export", "profile", "create", "--file", file, "--confirm"}));
    EXPECT_EQ(created.err, "");
    EXPECT_EQ(created.out, create + "\nExport profile Xero books (pr-1) saved at revision 1.\n");

    const std::string update =
        "Update export profile a/b c to revision with name Xero books. The JSON file replaces its mappings.";
    api.expect("PUT", kProfiles + "/a%2Fb%20c").body(body).respond_json(200, saved);
    auto updated = run_harbrix(platform_args(
        api, {"billing", "export", "profile", "update", "--uuid", "a/b c", "--file", file, "--confirm", "--json"}));
    auto document = ordered_json::parse(updated.out);
    EXPECT_EQ(document["outcome"]["description"], update);
    EXPECT_EQ(document["outcome"]["result"]["customerMappings"][0].dump(),
              R"({"companySlug":"acme","externalName":null,"externalReference":null})");

    api.expect("PUT", kProfiles + "/gone").respond_json(404, R"({"message":"no"})");
    auto missing = run_harbrix(
        platform_args(api, {"billing", "export", "profile", "update", "--uuid", "gone", "--file", file, "--confirm"}));
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "harbrix: the API refused the billing export profile with 404\n");
}

TEST(BillingExportProfileWrites, BrokenDocumentsFailBeforeTheGate) {
    FakeApi api;
    TempDir dir;
    const std::vector<std::string> broken = {
        "",
        "{}",
        R"({"format":"xero","dateFormat":"Y-m-d"})",
        R"({"name":"a","format":"Xero","dateFormat":"Y-m-d"})",
        R"({"name":"a","format":"xero","dateFormat":"YYYY-MM-DD"})",
        R"({"name":"a","name":"b","format":"xero","dateFormat":"Y-m-d"})",
        R"({"name":"a","format":"xero","dateFormat":"Y-m-d","productMappings":[{"productCode":"mhu"}]})",
        R"({"name":"a","format":"xero","dateFormat":"Y-m-d","taxMappings":[{"taxName":"v","vatBasisPoints":1.5}]})",
    };
    for (std::size_t i = 0; i < broken.size(); ++i) {
        const std::string file = write_request_file(dir, "p" + std::to_string(i) + ".json", broken[i]);
        auto run = run_harbrix(platform_args(api, {"billing", "export", "profile", "create", "--file", file, "--dry-run"}));
        EXPECT_EQ(run.status, 2) << broken[i];
        EXPECT_EQ(run.err, "harbrix: the export profile file [" + file + "] is not valid JSON for this request\n");
    }
    const std::string utf16 = write_request_file(dir, "utf16.json", std::string("\xff\xfe{\0}\0", 6));
    auto run = run_harbrix(platform_args(api, {"billing", "export", "profile", "create", "--file", utf16, "--dry-run"}));
    EXPECT_EQ(run.err, "harbrix: the export profile file [" + utf16 + "] could not be read\n");
}

}  // namespace
}  // namespace billing_exports_test
}  // namespace harbrix::testing
