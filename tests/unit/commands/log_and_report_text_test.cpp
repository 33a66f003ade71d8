// The text forms of log history and live output, the live narrowing, and the resource report's
// window, quantities and rows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/logs/log_text.hpp"
#include "commands/resource_report/report_output.hpp"
#include "support/shown_text.hpp"

namespace harbrix {
namespace log_and_report_text_test {
namespace {

// Compares the text of log history, live output and resource reports with exact expected strings.
// Small builders such as this one fill the API structures, so a case sets just what it is about.
// Narrowing changes a live answer in place before it is rendered, which is why each check there
// starts from a fresh one. Resource rows are rendered recursively into a list of lines, with the
// depth passed along as the indent.
api::ClientLogHistoryEntryData entry(std::optional<std::string> recipient, std::string message) {
    api::ClientLogHistoryEntryData e;
    e.observedAt = "T1";
    e.kind = "delivery";
    e.resource = "mx";
    e.recipient = std::move(recipient);
    e.message = std::move(message);
    e.container = "ignored";
    return e;
}

TEST(LogHistoryText, HeaderNoteDetailAndEntries) {
    struct Case {
        bool truncated;
        std::int64_t excluded;
        std::string detail;
        std::vector<api::ClientLogHistoryEntryData> entries;
        std::string text;
    };
    // The excluded count is printed only for a truncated answer: 12 is hidden in the first case,
    // while 0 is shown in the second. A missing recipient drops its column altogether, whereas an
    // empty message leaves the two separating spaces at the end of the line. The container is not
    // printed.
    const Case cases[] = {
        {false, 12, "", {}, "Source: loki  window S to E\nDetail: \nNo entries in this window."},
        {true, 0, "d", {}, "Source: loki  window S to E  truncated (0 line(s) excluded)\nDetail: d\nNo entries in this window."},
        {true, 3, "",
         {entry(std::nullopt, "ok"), entry("a@b", "bounced"), entry(std::nullopt, "")},
         "Source: loki  window S to E  truncated (3 line(s) excluded)\nDetail: \nEntries (3):\n"
         "  T1  delivery  mx  ok\n  T1  delivery  mx  a@b  bounced\n  T1  delivery  mx  "},
    };
    for (const Case& c : cases) {
        // The values are positional, and the end "E" comes well before the start "S". Swapping two
        // strings would still compile.
        api::ClientLogHistoryData history{c.detail, "E", c.entries, c.excluded, "loki", "S", c.truncated};
        EXPECT_EQ(render_log_history_text(history), c.text);
    }
}

api::HostingEnvironmentLogsData live_answer() {
    api::HostingEnvironmentLogsData live;
    live.environmentUuid = "env-1";
    live.source = "kubernetes";
    // The order is application, container, lines, service, pod. The three entries cover an entry
    // with many lines, one without an application and one without output.
    live.entries = {
        {"app-1", "php", {"l1", "l2", "l3", "l4", "l5"}, "web", "pod-a"},
        {std::nullopt, "cron", {"c1", "c2"}, "jobs", "pod-b"},
        {"app-1", "nginx", {}, "edge", "pod-c"},
    };
    return live;
}

TEST(LiveOutput, NarrowingAndText) {
    auto whole = live_answer();
    EXPECT_EQ(render_live_output_text(whole),
              "Live output for env-1 (kubernetes)\n  pod-a/php (web):\n    l1\n    l2\n    l3\n    l4\n    l5\n"
              "  pod-b/cron (jobs):\n    c1\n    c2\n  pod-c/nginx (edge):");

    auto cut = live_answer();
    cut.detail = "read now";
    // The limit applies to each entry and keeps the newest lines: l3 to l5 remain of five, and an
    // entry with two lines is left whole. Without an application no entry is removed.
    narrow_live_output(cut, std::nullopt, 3);
    EXPECT_EQ(render_live_output_text(cut),
              "Live output for env-1 (kubernetes)\n  read now\n  pod-a/php (web):\n    l3\n    l4\n    l5\n"
              "  pod-b/cron (jobs):\n    c1\n    c2\n  pod-c/nginx (edge):");

    auto one = live_answer();
    narrow_live_output(one, std::string("app-1"), 1);
    // Both entries of app-1 survive, including nginx, which has no lines. The entry without an
    // application is dropped.
    ASSERT_EQ(one.entries.size(), 2u);
    EXPECT_EQ(one.entries[0].lines, std::vector<std::string>{"l5"});
    EXPECT_EQ(one.entries[1].container, "nginx");

    auto none = live_answer();
    // The application is compared with its case, so nothing matches. The heading alone remains,
    // and this is not an error.
    narrow_live_output(none, std::string("APP-1"), std::nullopt);
    EXPECT_EQ(render_live_output_text(none), "Live output for env-1 (kubernetes)");
}

TEST(ResourceReportWindow, OnlyTheThreeExactWords) {
    EXPECT_EQ(parse_resource_report_window_value("24h"), ResourceReportWindow::Day);
    EXPECT_EQ(parse_resource_report_window_value("7d"), ResourceReportWindow::Week);
    EXPECT_EQ(parse_resource_report_window_value("30d"), ResourceReportWindow::Month);
    // No trimming and no change of case; even the empty text is refused instead of standing for a
    // default.
    for (const char* text : {"7D", "7 d", " 7d", "", "1d", "24H"}) {
        EXPECT_FALSE(parse_resource_report_window_value(text)) << text;
    }
    auto refused = read_resource_report_range(std::string("7D"));
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.failure().message, "Unknown resource report range.");
}

TEST(ResourceReportRows, QuantitiesAndDepthFirstIndent) {
    EXPECT_EQ(format_resource_quantity(0.5, "cores", "complete"), "0.5 cores (complete)");
    // Large and tiny values are written out in full, without an exponent, and whole numbers have
    // no decimal point.
    EXPECT_EQ(format_resource_quantity(1073741824.0, "bytes", "partial"), "1073741824 bytes (partial)");
    EXPECT_EQ(format_resource_quantity(0.0000001, "cores", "complete"), "0.0000001 cores (complete)");
    // Without a value the coverage word stands alone, with neither unit nor brackets.
    EXPECT_EQ(format_resource_quantity(std::nullopt, "bytes", "none"), "none");

    // Memory gets a coverage word but no value, so the expected line reads "Memory missing".
    auto row = [](std::string label) {
        api::HostingResourceReportRowData r;
        r.label = label;
        r.key = "k-" + label;
        r.current.cpuCores = 2;
        r.current.cpuCoverage = "complete";
        r.current.memoryCoverage = "missing";
        r.current.storageUsedBytes = 10.25;
        r.current.storageCoverage = "partial";
        return r;
    };
    auto root = row("root");
    auto first = row("a");
    // The child must be added before the next line, because the list takes a copy of "first".
    // Added later, a1 would not reach the root.
    first.children.push_back(row("a1"));
    root.children = {first, row("b")};
    std::vector<Text> lines;
    render_resource_report_rows(root, 0, lines);
    const std::string tail = "  CPU 2 cores (complete)  Memory missing  Storage 10.25 bytes (partial)";
    // A child follows its parent directly, so a1 comes before b. Each level adds two spaces.
    EXPECT_EQ(testing::piped(lines),
              (std::vector<std::string>{"root [k-root]" + tail, "  a [k-a]" + tail,
                                        "    a1 [k-a1]" + tail, "  b [k-b]" + tail}));
}

}  // namespace
}  // namespace log_and_report_text_test
}  // namespace harbrix
