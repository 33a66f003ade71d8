// How a copy engine run is judged: its log records, the outcome word and sentence, the
// time-left estimate, and the reports of the one-way and two-way previews.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/files/engine/engine_run.hpp"
#include "commands/files/engine/files_answer.hpp"
#include "commands/files/engine/sync_preview.hpp"
#include "commands/files/engine/two_way.hpp"
#include "support/shown_text.hpp"

namespace harbrix {
namespace files_outcomes_test {
namespace {

// Checks the functions that turn a copy engine's output into something a person can read, on
// hand-made input and without starting the engine. Log lines are first summarized into a
// CopyEngineRun, whose exit code, last error and statistics then decide the outcome word. The
// later tests build answers by hand and compare the rendered text exactly, so a change in spacing
// or wording shows up here. Preview reports are read from plain lines into lists of names, split
// by what would happen to them.
TEST(EngineLog, StatisticsErrorsFailedObjectsAndNotices) {
    std::vector<std::string> lines{
        "plain text",
        R"({"level":"notice","msg":"stats","stats":{"transfers":3,"totalTransfers":9.7,"bytes":-4,"errors":"x"}})",
        R"({"level":"notice","msg":"- Path1    File is new    - a.txt"})",
        R"({"level":"error","msg":")" + std::string(700, 'e') + R"(","object":"a.txt","objectType":"*sftp.Object"})",
        R"({"level":"error","msg":"again","object":"a.txt","objectType":"*sftp.Object"})",
        R"({"level":"error","msg":"dir","object":"d","objectType":"*sftp.Fs"})",
    };
    CopyEngineRun run;
    summarize_copy_engine_log(lines, run);
    ASSERT_TRUE(run.stats);
    // Odd numbers are made usable instead of dropping the record: 9.7 total transfers loses its
    // fraction and becomes 9, while -4 bytes and the text "x" both become 0, as do the missing
    // fields.
    EXPECT_EQ(*run.stats, (CopyEngineStats{3, 9, 0, 0, 0, 0}));
    // The statistics record is a notice too, but it goes into run.stats and must not show up among
    // the notices.
    EXPECT_EQ(run.notices, std::vector<std::string>{"- Path1    File is new    - a.txt"});
    // Two errors name a.txt, yet it is listed once. The name "d" is left out because its type is
    // "*sftp.Fs", a file system and not an object.
    EXPECT_EQ(run.failed, std::vector<std::string>{"a.txt"});
    // A later error replaces an earlier one, so the 700-character message is gone by the end.
    EXPECT_EQ(run.last_error, "dir");

    CopyEngineRun many;
    std::vector<std::string> failures;
    // One more distinct name than the list may hold, each with a message longer than the limit, so
    // both caps are met in one run.
    for (int i = 0; i < 101; ++i) {
        failures.push_back(R"({"level":"error","msg":")" + std::string(700, 'e') + R"(","object":"f)" +
                           std::to_string(i) + R"(","objectType":"x.Object"})");
    }
    summarize_copy_engine_log(failures, many);
    // The 101st name is dropped, and the 700-character message is cut to 500.
    EXPECT_EQ(many.failed.size(), 100U);
    EXPECT_EQ(many.last_error->size(), 500U);

    // A line that is not JSON counts as the plain error, without its date and time. The JSON
    // record after it is passed over although it comes last.
    EXPECT_EQ(plain_engine_error({"2026/12/18 02:28:26 Failed to create file system: knownhosts: key mismatch",
                                  R"({"level":"notice","msg":"x"})"}),
              "Failed to create file system: knownhosts: key mismatch");
    EXPECT_EQ(plain_engine_error({R"({"level":"notice","msg":"x"})"}), std::nullopt);
}

TEST(EngineOutcome, FirstMatchingRuleWins) {
    struct Case {
        std::string name;
        CopyEngineRun run;
        std::string outcome;
    };
    // Builds a run from just the values the classifier is tested on. Failed names and notices stay
    // empty.
    const auto with = [](std::uint32_t code, std::optional<std::string> error, std::optional<CopyEngineStats> stats,
                         bool interrupted = false) {
        CopyEngineRun run;
        run.exit_code = code;
        run.last_error = std::move(error);
        run.stats = stats;
        run.interrupted = interrupted;
        return run;
    };
    // Several rows satisfy more than one rule, and that is what fixes the order. An interrupted
    // run stays "interrupted" despite its sign-in error, and a sign-in error counts even with exit
    // code 0. With an ordinary error, 5 finished transfers give "partial" and 0 give "failed". The
    // text "directory not found" is matched with its case, so the capitalized row falls through to
    // "failed", while exit code 3 means "not-found" whatever the error says.
    const Case cases[] = {
        {"interrupted wins", with(1, "ssh: unable to authenticate", std::nullopt, true), "interrupted"},
        {"mismatch", with(1, "ssh: handshake failed: host key mismatch", std::nullopt), "host-key-mismatch"},
        {"known_hosts mismatch", with(1, "ssh: handshake failed: knownhosts: key mismatch", std::nullopt),
         "host-key-mismatch"},
        {"auth over exit 0", with(0, "x unable to authenticate y", std::nullopt), "sign-in-refused"},
        {"type 51", with(1, "unexpected message type 51", std::nullopt), "sign-in-refused"},
        {"clean", with(0, std::nullopt, std::nullopt), "completed"},
        {"partial", with(0, "boom", CopyEngineStats{5, 7, 0, 0, 0, 2}), "partial"},
        {"nothing done", with(0, "boom", CopyEngineStats{0, 7, 0, 0, 0, 2}), "failed"},
        {"missing path text", with(1, "error: directory not found", CopyEngineStats{0, 0, 0, 0, 0, 1}), "not-found"},
        {"exit 3", with(3, "unrelated", std::nullopt), "not-found"},
        {"other", with(1, "Directory Not Found", std::nullopt), "failed"},
    };
    for (const auto& c : cases) {
        const auto answer = classify_copy_engine_run("copy", c.run);
        EXPECT_EQ(answer.outcome, c.outcome) << c.name;
        // The error text is passed on as the detail for each outcome but "completed"; a run
        // without an error has no detail to show.
        EXPECT_EQ(answer.detail.has_value(), c.outcome != "completed" && c.run.last_error.has_value()) << c.name;
    }
    // Three different kinds: 1 for a run that needs a person to act, 2 for a mount that is not
    // there, 0 for success.
    EXPECT_EQ(outcome_exit_kind("needs-resync"), 1);
    EXPECT_EQ(outcome_exit_kind("mount-unavailable"), 2);
    EXPECT_EQ(outcome_exit_kind("completed"), 0);
}

TEST(EngineProgress, TimeLeft) {
    const CopyEngineStats thirty{30, 100, 0, 0, 0, 0};
    // A sample holds seconds, files and bytes. Thirty files after 90 s are too early for a figure,
    // and so are 19 files after 600 s: neither enough time nor enough files will do alone.
    EXPECT_EQ(estimate_time_left({{90, 30, 0}}, thirty), "estimating time left");
    EXPECT_EQ(estimate_time_left({{600, 19, 0}}, CopyEngineStats{19, 100, 0, 0, 0, 0}), "estimating time left");
    // 600 s for 60 of 120 files: 600 s left, so 9 to 12 minutes.
    EXPECT_EQ(estimate_time_left({{600, 60, 0}}, CopyEngineStats{60, 120, 0, 0, 0, 0}), "about 9\u201312 min left");
    // Files and bytes in fixed proportion leave no fit; 40 s left gives one minute.
    const std::vector<ProgressSample> proportional{{120, 20, 200}, {240, 40, 400}, {360, 60, 600}};
    // Both measures agree: 60 of 66 files and 600 of 660 bytes took 360 s, which leaves a tenth of
    // that time. Such a short rest is shown as a single minute and not as a range.
    EXPECT_EQ(estimate_time_left(proportional, CopyEngineStats{60, 66, 600, 660, 0, 0}), "about 1 min left");
}

TEST(Answers, TextOfListingsPreviewsAndFailures) {
    auto listing = new_local_files_answer("ls", "completed", "Completed.");
    // An empty list differs from an unset one: it says that a folder was listed and held nothing,
    // which gets a sentence of its own.
    listing.entries = std::vector<LocalFilesEntry>{};
    EXPECT_EQ(render_local_files_answer_text(listing), "The folder is empty.");
    listing.entries->push_back({"a", false, 6, "t"});
    listing.entries->push_back({"d", true, std::nullopt, "t"});
    // The type and size columns are padded to line up, and a folder without a size shows "-". The
    // time "t" is not printed.
    EXPECT_EQ(render_local_files_answer_text(listing), "  file  6  a\n  dir   -  d");

    auto preview = new_local_files_answer("push", "completed", "Completed.");
    preview.preview = LocalFilesPreview{};
    // With 25 names the text runs past its limit of 20 per list: f0 to f19 are shown and the other
    // 5 are counted.
    for (int i = 0; i < 25; ++i) preview.preview->adds.push_back("f" + std::to_string(i));
    preview.preview->kept = {"k1", "k2", "k3"};
    const std::string text = testing::piped(render_local_files_answer_text(preview));
    // Kept files appear as a number in the heading; k1 to k3 are not listed by name.
    EXPECT_TRUE(text.starts_with(
        "  25 to add, 0 to update, 0 to delete, 3 only at the destination (kept; --delete removes them)\n    + f0\n"));
    EXPECT_NE(text.find("    + f19\n    \u2026 and 5 more (--json lists them all)\nCompleted."), std::string::npos);
    // The shortening belongs to the text form. The JSON form must keep the full list, since the
    // text sends readers there.
    EXPECT_EQ(write_local_files_answer_json(preview)["preview"]["adds"].size(), 25U);

    auto partial = new_local_files_answer("copy", "partial", "Stopped part-way.");
    // The values are positional: files done and total, bytes done and total, deletions, errors.
    // The expected text below shows the same order.
    partial.transferred = CopyEngineStats{1, 3, 10, 30, 0, 2};
    partial.failed = {"a", "b"};
    partial.detail = "boom";
    EXPECT_EQ(render_local_files_answer_text(partial),
              "  1 of 3 files, 10 of 30 bytes, 0 deleted, 2 errors\n  Failed:\n    ! a\n    ! b\nStopped part-way.\n  "
              "boom");
}

TEST(Previews, CombinedReportAndTwoWayNotices) {
    // The first character picks the list and the name starts at the third. The "=" line and the
    // "x" line are ignored, and a lone "-" is too short to hold a name, but "+ " is long enough
    // and yields an empty name.
    const auto deleting = read_combined_report("+ new\n* changed\n- gone\n= same\n-\n+ \nx\r\n", true);
    EXPECT_EQ(deleting.adds, (std::vector<std::string>{"new", ""}));
    EXPECT_EQ(deleting.updates, std::vector<std::string>{"changed"});
    EXPECT_EQ(deleting.deletes, std::vector<std::string>{"gone"});
    // The same "-" line means "kept" when the run does not delete, so the flag must match the run
    // being previewed.
    EXPECT_EQ(read_combined_report("- gone\n", false).kept, std::vector<std::string>{"gone"});

    // Path1 is reported as "here" and Path2 as "environment". The name follows the separating dash
    // and loses its trailing space. A line without that dash, one with an unknown path and one
    // with no path at all are skipped without an error.
    const auto two_way = read_two_way_notices({"- Path2    File changed: size (larger), time (newer)    - web/a.txt",
                                               "- Path1    File is new                        - b.txt ",
                                               "- Path1    File was deleted - c.txt", "- Path1    No separator",
                                               "- Path3    File is new - d", "notice"});
    EXPECT_EQ(two_way.updates, std::vector<std::string>{"environment: web/a.txt"});
    EXPECT_EQ(two_way.adds, std::vector<std::string>{"here: b.txt"});
    EXPECT_EQ(two_way.deletes, std::vector<std::string>{"here: c.txt"});

    // A conflict copy ends in ".conflict" and a number. An earlier such part does no harm, but a
    // missing number, a letter or a further extension means an ordinary file.
    for (const auto* name : {"report.conflict2", "a.conflict1.conflict3"}) EXPECT_TRUE(is_conflict_copy(name)) << name;
    for (const auto* name : {"report.conflict", "report.conflict2.txt", "report.conflictA"}) {
        EXPECT_FALSE(is_conflict_copy(name)) << name;
    }
}

}  // namespace
}  // namespace files_outcomes_test
}  // namespace harbrix
