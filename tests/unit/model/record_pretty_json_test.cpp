// The pretty JSON text of the records whose answers print the record itself: one template over
// the answer value builder, two spaces per level and no final line feed.

#include <gtest/gtest.h>

#include <string>

#include "golden.hpp"
#include "json/read_record.hpp"
#include "model/hosting/budget_views.hpp"
#include "model/hosting/resource_report.hpp"
#include "model/operator/orphans.hpp"
#include "output/record_json.hpp"

namespace harbrix {
namespace record_pretty_json_test {
namespace {

using namespace api;

// Reads `body` as an R, renders that record and compares the text with the golden document called
// `golden`. A failed ASSERT_TRUE returns from this helper only, so the calling test goes on with
// whatever follows its call.
template <class R>
void expect_pretty(std::string_view body, std::string_view golden) {
    auto record = json::parse_json_body<R>(body);
    ASSERT_TRUE(record) << record.failure().message;
    auto text = render_record_pretty_json(*record);
    ASSERT_TRUE(text) << text.failure().message;
    // The parameter has the same name as the namespace. This still compiles because a name in
    // front of `::` is looked up among namespaces and types only.
    EXPECT_EQ(*text, golden::text(golden));
    // Asked of the rendered text itself, so a golden document that ended in a line feed could not
    // let one through.
    EXPECT_NE(text->back(), '\n');
}

// Children come first and are written to the full depth; a point without a CPU figure still
// has the member, as null.
TEST(RecordPrettyJson, AReportRowTree) {
    // The body gives `children` last, so their place at the front of the output can't come from
    // the input's order. The figures also cover number forms: 4294967296 is 2^32, one more than 32
    // unsigned bits hold, and 3072.5 has a fraction where 1024 has none.
    expect_pretty<HostingResourceReportRowData>(R"({
        "key": "company:acme", "kind": "company", "label": "Acme", "companySlug": "acme",
        "members": ["shop"], "cpuLimitCores": 2, "memoryLimitBytes": 4294967296,
        "current": {"cpuCores": 0.25, "cpuCoverage": "full", "memoryCoverage": "full",
                    "memoryBytes": 536870912, "storageCoverage": "none", "timestamp": "2026-03-02T09:00:00Z"},
        "history": [],
        "children": [{
            "key": "environment:shop", "kind": "environment", "label": "shop",
            "environmentUuid": "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d", "members": [],
            "current": {"cpuCoverage": "none", "memoryCoverage": "partial", "storageCoverage": "full",
                        "storageUsedBytes": 1024, "storageAvailableBytes": 3072.5,
                        "observedAt": "2026-03-02T08:59:00Z", "timestamp": "2026-03-02T09:00:00Z"},
            "history": [{"cpuCoverage": "none", "memoryCoverage": "none", "storageCoverage": "none", "timestamp": "2026-03-01T09:00:00Z"}],
            "children": []
        }]
    })",
                                                "resource_report_row_pretty.json");
}

// The three members differ in what they leave out. The shared pod has neither `workloadUuid` nor
// `used`, the application has both, and the database has only `used`. Their suggestions carry no
// figures, both figures, and memory alone, so a change to how an absent member prints shows up
// here.
TEST(RecordPrettyJson, EachBudgetMemberKind) {
    expect_pretty<HostingEnvironmentBudgetViewData>(R"({
        "windowDays": 14,
        "purchase": {"cpuLimitMillicores": 2000, "cpuRequestMillicores": 1000, "memoryLimitMib": 4096, "memoryRequestMib": 2048},
        "members": [
            {"kind": "shared-pod", "name": "php", "replicas": 1,
             "reserved": {"cpuLimitMillicores": 500, "cpuRequestMillicores": 250, "memoryLimitMib": 512, "memoryRequestMib": 256},
             "suggestion": {"outcome": "unmeasured", "reason": "No data yet."}},
            {"kind": "application", "name": "storefront", "replicas": 2, "workloadUuid": "5e6f7a8b-9c0d-4e1f-8a2b-3c4d5e6f7a8b",
             "reserved": {"cpuLimitMillicores": 1000, "cpuRequestMillicores": 500, "memoryLimitMib": 1024, "memoryRequestMib": 512},
             "suggestion": {"outcome": "smaller", "reason": "Peak use is far below.", "cpuRequestMillicores": 250, "memoryMib": 384},
             "used": {"cpuMaxMillicores": 300, "cpuP95Millicores": 120, "measuredHours": 336, "memoryMaxMib": 410, "memoryP95Mib": 300}},
            {"kind": "database", "name": "shop_main", "replicas": 1,
             "reserved": {"cpuLimitMillicores": 500, "cpuRequestMillicores": 250, "memoryLimitMib": 2048, "memoryRequestMib": 1024},
             "suggestion": {"outcome": "larger", "reason": "Memory is at its limit.", "memoryMib": 3072},
             "used": {"cpuMaxMillicores": 90, "cpuP95Millicores": 40, "measuredHours": 336, "memoryMaxMib": 2040, "memoryP95Mib": 1990}}
        ]
    })",
                                                    "budget_view_pretty.json");
}

// No body is read here. Only `evidence` is set, so the empty list, the zeros and the `false` in
// the expected text have to come from the record type's own initial values. The empty list prints
// as `[]` on one line.
TEST(RecordPrettyJson, AnEmptyJournalKeepsItsMembers) {
    DiagnosticsClaimDisposalsData journal;
    journal.evidence = "none";
    auto text = render_record_pretty_json(journal);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text,
              "{\n  \"claims\": [],\n  \"evidence\": \"none\",\n  \"open\": 0,\n  \"truncated\": false,\n"
              "  \"verifiedDeleted\": 0\n}");
}

}  // namespace
}  // namespace record_pretty_json_test
}  // namespace harbrix
