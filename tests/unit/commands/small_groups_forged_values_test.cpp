// A value that carries a carriage return and a line feed, set into a row of a few of the smaller
// groups' texts (a log history, a domain check, a page of purchase periods, a local listing, a
// saved file): a terminal shows its controls as escapes inside that row, so it cannot pass for a
// row of its own; a pipe gets its bytes. A container's live output is a log: its line breaks stay.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/domain/domain_text.hpp"
#include "commands/files/engine/files_answer.hpp"
#include "commands/logs/log_text.hpp"
#include "commands/purchases/purchase_page.hpp"
#include "model/hosting/purchase_period.hpp"
#include "output/saved_file.hpp"
#include "support/shown_text.hpp"

namespace harbrix {
namespace small_groups_forged_values_test {
namespace {

using testing::kEscaped;
using testing::kForged;

Text history_with_forged_message() {
    api::ClientLogHistoryEntryData entry;
    entry.observedAt = "T1";
    entry.kind = "delivery";
    entry.resource = "mx";
    entry.message = kForged;
    api::ClientLogHistoryData history{"d", "E", {entry}, 0, "loki", "S", false};
    return render_log_history_text(history);
}

Text check_with_forged_hostname() {
    api::DomainOwnershipCheckData check;
    check.hostname = kForged;
    check.matched = true;
    check.resultName = "matched";
    check.detail = "found";
    return render_domain_ownership_check(check);
}

Text page_with_forged_company() {
    api::HostingPurchasePeriodData period;
    period.companySlug = kForged;
    period.cpuRequestMillicores = 100;
    period.cpuLimitMillicores = 200;
    api::HostingPurchasePeriodPageData page;
    page.schemaVersion = "1";
    page.periods = {period};
    return render_purchase_period_page(page);
}

Text listing_with_forged_path() {
    auto listing = new_local_files_answer("ls", "completed", "Completed.");
    listing.entries =
        std::vector<LocalFilesEntry>{{kForged, false, 6, "t"}, {"d", true, std::nullopt, "t"}};
    return render_local_files_answer_text(listing);
}

TEST(SmallGroupsForgedValues, AValueStaysInItsRowOnATerminalAndPassesWholeOnAPipe) {
    const std::vector<testing::ShownText> cases = {
        {"log history", history_with_forged_message(),
         "Source: loki  window S to E\nDetail: d\nEntries (1):\n  T1  delivery  mx  " + kEscaped,
         "Source: loki  window S to E\nDetail: d\nEntries (1):\n  T1  delivery  mx  " + kForged},
        {"domain check", check_with_forged_hostname(),
         "  " + kEscaped + ": verified (matched) found",
         "  " + kForged + ": verified (matched) found"},
        {"purchase periods", page_with_forged_company(),
         "Purchase periods (1), schema 1:\n  " + kEscaped +
             "  cpu 100m/200m  ended: still running\nNo further pages.",
         "Purchase periods (1), schema 1:\n  " + kForged +
             "  cpu 100m/200m  ended: still running\nNo further pages."},
        {"local listing", listing_with_forged_path(), "  file  6  " + kEscaped + "\n  dir   -  d",
         "  file  6  " + kForged + "\n  dir   -  d"},
        {"saved file", format_wrote_bytes_message(3, kForged), "Wrote 3 bytes to " + kEscaped + ".",
         "Wrote 3 bytes to " + kForged + "."},
    };
    testing::expect_shown_texts(cases);
}

TEST(SmallGroupsForgedValues, LiveOutputIsALogThatKeepsItsLineBreaks) {
    api::HostingEnvironmentLogsData live;
    live.environmentUuid = "env-1";
    live.source = "kubernetes";
    live.entries = {{"app-1", "php", {"one\ntwo", "three\r"}, "web", "pod-a"}};
    const Text text = render_live_output_text(live);
    EXPECT_EQ(testing::piped(text),
              "Live output for env-1 (kubernetes)\n  pod-a/php (web):\n    one\ntwo\n    three\r");
    EXPECT_EQ(testing::on_terminal(text),
              "Live output for env-1 (kubernetes)\n  pod-a/php (web):\n    one\ntwo\n    three");

    // Its names are values all the same: a forged pod name stays in the entry's heading.
    live.entries[0].pod = kForged;
    EXPECT_EQ(testing::on_terminal(render_live_output_text(live)),
              "Live output for env-1 (kubernetes)\n  " + kEscaped +
                  "/php (web):\n    one\ntwo\n    three");
}

}  // namespace
}  // namespace small_groups_forged_values_test
}  // namespace harbrix
