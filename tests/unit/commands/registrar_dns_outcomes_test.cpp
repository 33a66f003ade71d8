// The outcomes of the registrar operation writes and of recording reviewed DNS record sets.

#include <gtest/gtest.h>

#include <string>

#include "commands/dns/write_outcomes.hpp"
#include "commands/registrar/write_outcomes.hpp"
#include "support/shown_text.hpp"
#include "support/test_context.hpp"

namespace harbrix {
namespace registrar_dns_outcomes_test {
namespace {

// Checks what the registrar and DNS import printers put out for a write that was sent and for one
// that was only described. The operation helper fixes the action, status and money fields, so a
// test varies just the years and the unresolved flag. Line and sentence renderers are compared
// directly, and the printers then run against a TestContext whose captured output is compared in
// text or JSON form. Each printer run gets a context of its own, so the expected output is the
// whole of one run.
api::RegistrarOperationData operation(std::int64_t years, bool unresolved) {
    api::RegistrarOperationData op;
    op.action = "register";
    op.status = "pending";
    op.periodYears = years;
    op.acceptedSupplierAmount = "95.00";
    op.acceptedCurrencyCode = "ZAR";
    op.isUnresolved = unresolved;
    return op;
}

TEST(RegistrarOperationOutcome, TheLineNamesThePeriodInYearsAndWhetherTheOutcomeIsKnown) {
    // Zero takes the plural just as 2 does; 1 gives the singular "1 year". The two leading spaces
    // belong to the rendered line, so a caller must not indent it again.
    EXPECT_EQ(render_registrar_operation_line(operation(0, false)), "  register pending  0 years  95.00 ZAR  resolved");
    EXPECT_EQ(render_registrar_operation_line(operation(1, true)), "  register pending  1 year  95.00 ZAR  unresolved");
    EXPECT_EQ(render_registrar_operation_line(operation(2, false)), "  register pending  2 years  95.00 ZAR  resolved");
}

TEST(RegistrarOperationOutcome, ASentWritePrintsTheOperationWhole) {
    testing::TestContext text_run;
    ASSERT_TRUE(print_registrar_operation_write_outcome(
        text_run.context(), OutputMode::Text,
        WriteOutcome<api::RegistrarOperationData>::sent(testing::laid_out_context(),
                                                        "Register shop.example.co.za for 1 year.",
                                                        operation(1, true))));
    // Text mode puts the description on its own row, then the rendered operation line, and ends
    // with a line feed.
    EXPECT_EQ(text_run.out(), "Register shop.example.co.za for 1 year.\n  register pending  1 year  95.00 ZAR  unresolved\n");

    testing::TestContext json_run;
    ASSERT_TRUE(print_registrar_operation_write_outcome(
        json_run.context(), OutputMode::Json,
        WriteOutcome<api::RegistrarOperationData>::sent(testing::laid_out_context(), "Register.",
                                                        operation(2, false))));
    const auto printed = json::Json::parse(json_run.out());
    // The count includes members that operation() leaves unset, so adding or dropping a member of
    // the written record means changing this number too.
    EXPECT_EQ(printed["result"].size(), 19U);
    EXPECT_EQ(printed["result"]["acceptedSupplierAmount"], "95.00");
    // Nothing sets resolvedAt, and it is expected as an explicit null.
    EXPECT_TRUE(printed["result"]["resolvedAt"].is_null());

    testing::TestContext dry_run;
    ASSERT_TRUE(print_registrar_operation_write_outcome(
        dry_run.context(), OutputMode::Json, WriteOutcome<api::RegistrarOperationData>::dry_run("Register.")));
    // The raw string fixes the indentation and member order, and shows that a dry run, which has
    // no operation to report, writes no result member.
    EXPECT_EQ(dry_run.out(), "{\n  \"sent\": false,\n  \"description\": \"Register.\"\n}\n");
}

TEST(DnsImportApplyOutcome, TheSentenceCountsTheSetsAndSaysWhetherAPassIsQueued) {
    // The set count comes from the length of the list: an empty list reads 0 and two names read 2.
    // The names and the zone do not appear in the sentence.
    EXPECT_EQ(render_dns_import_apply_sentence({8, false, {}, "z"}),
              "Recorded 0 reviewed set(s) at generation 8; no apply pass was queued. This is desired state, "
              "not an observed completion.");
    EXPECT_EQ(render_dns_import_apply_sentence({12, true, {"@ A", "www CNAME"}, "z"}),
              "Recorded 2 reviewed set(s) at generation 12; the apply pass is queued. This is desired state, "
              "not an observed completion.");

    testing::TestContext json_run;
    ASSERT_TRUE(print_dns_import_apply_write_outcome(
        json_run.context(), OutputMode::Json,
        WriteOutcome<api::DnsImportApplyData>::sent(testing::laid_out_context(), "Import.",
                                                    {12, true, {"@ A"}, "z"})));
    // Comparing unparsed output pins the member order, which parsing could hide. Here the record
    // set names and the zone do appear, unlike in the sentence.
    EXPECT_EQ(json_run.out(),
              "{\n  \"sent\": true,\n  \"description\": \"Import.\",\n  \"result\": {\n    \"generation\": 12,\n"
              "    \"queued\": true,\n    \"recordSets\": [\n      \"@ A\"\n    ],\n    \"zoneUuid\": \"z\"\n  }\n}\n");

    testing::TestContext dry_run;
    ASSERT_TRUE(print_dns_import_apply_write_outcome(dry_run.context(), OutputMode::Text,
                                                     WriteOutcome<api::DnsImportApplyData>::dry_run("Import.")));
    // A dry run in text mode prefixes the description with "Would: " and adds a row saying that
    // nothing was sent.
    EXPECT_EQ(dry_run.out(), "Would: Import.\nNothing was sent (--dry-run).\n");
}

}  // namespace
}  // namespace registrar_dns_outcomes_test
}  // namespace harbrix
