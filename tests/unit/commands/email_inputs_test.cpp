// The email commands' checks of plain-text values, the comma lists and the import file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "commands/email/email_inputs.hpp"
#include "model/email/mailbox_requests.hpp"
#include "support/run_harbrix.hpp"
#include "support/shown_text.hpp"

namespace harbrix::email {
namespace email_inputs_test {
namespace {

// Checks the exit kind for each caller and returns the message to compare. EXPECT is used because
// googletest's ASSERT macros need a function returning void; since EXPECT lets the function run
// on, the early return keeps failure() from being asked of a success.
template <typename T>
std::string failure_of(const Result<T>& result) {
    EXPECT_FALSE(result);
    if (result) return {};
    EXPECT_EQ(result.failure().exit_kind, ExitKind::Unusable);
    return result.failure().message;
}

TEST(EmailInputs, QuotaWordsAreExact) {
    // An absent option is a success holding nothing, not a failure. That is why the lambda below
    // needs two stars: one for the Result, one for the optional inside it.
    EXPECT_EQ(*parse_mailbox_quota_option(std::nullopt), std::nullopt);
    // The words in their declared order; the word table itself is the records' own.
    auto position = [](const char* word) { return static_cast<int>(**parse_mailbox_quota_option(word)); };
    EXPECT_EQ(position("gb-5"), 0);
    EXPECT_EQ(position("gb-10"), 1);
    EXPECT_EQ(position("gb-20"), 2);
    // Quota words are neither trimmed nor normalised: capitals, a leading space or an extra zero
    // are each refused, and the message quotes the text exactly as typed.
    for (const char* typed : {"GB-5", " gb-5", "gb-05"}) {
        EXPECT_EQ(failure_of(parse_mailbox_quota_option(typed)),
                  std::string("--quota must be one of gb-5, gb-10, gb-20 (got \"") + typed + "\").");
    }
}

TEST(EmailInputs, RecurrenceAndItsEnd) {
    struct Case {
        std::optional<std::string> recurrence;
        std::optional<std::string> ends_at;
        std::optional<MailboxSyncSchedule> schedule;  // nothing: the failure below
        std::string text;                             // the description, or the failure
    };
    // Both texts are trimmed first, and a blank one counts as missing: "  " reads as once, and
    // "until" with "   " fails for want of an end. Case still matters after trimming, so " Once "
    // is refused and quoted without its spaces. The flag in the schedule is true for until and
    // false for once, even when a once schedule has an end.
    const Case cases[] = {
        {std::nullopt, std::nullopt, MailboxSyncSchedule{std::nullopt, false}, "once"},
        {"  ", std::nullopt, MailboxSyncSchedule{std::nullopt, false}, "once"},
        {" until ", "2025-07-01T00:00:00Z", MailboxSyncSchedule{"2025-07-01T00:00:00Z", true},
         "until 2025-07-01T00:00:00Z"},
        {"once", " 2025-07-01T00:00:00Z ", MailboxSyncSchedule{"2025-07-01T00:00:00Z", false},
         "once until 2025-07-01T00:00:00Z"},
        {"until", "   ", std::nullopt, "--recurrence until needs --ends-at."},
        {" Once ", std::nullopt, std::nullopt, "--recurrence must be once or until (got \"Once\")."},
        {"weekly", "x", std::nullopt, "--recurrence must be once or until (got \"weekly\")."},
    };
    for (const Case& c : cases) {
        auto schedule = parse_mailbox_sync_recurrence_args(c.recurrence, c.ends_at);
        if (c.schedule) {
            ASSERT_TRUE(schedule) << schedule.failure().message;
            EXPECT_EQ(*schedule, *c.schedule);
            // The description is built from the parsed schedule, so it shows the trimmed end and
            // must tell "once until ..." from plain "until ...".
            EXPECT_EQ(format_mailbox_sync_recurrence(*schedule), c.text);
        } else {
            EXPECT_EQ(failure_of(schedule), c.text);
        }
    }
}

TEST(EmailInputs, StatementsDatesAndGivenValues) {
    // The star reads the answer itself. Without it, EXPECT_FALSE on the next line would ask
    // whether parsing failed, not whether the answer was off. "false" is taken as a word for off.
    EXPECT_TRUE(*parse_confirmed_on_off(" on ", "--queue-drained", "that the queue is drained"));
    EXPECT_FALSE(*parse_confirmed_on_off("false", "--queue-drained", "that the queue is drained"));
    // A missing value and a blank one must fail alike, as neither may pass for an answer. The flag
    // and the statement passed in are both built into the message.
    for (const auto& blank : {std::optional<std::string>(), std::optional<std::string>(" ")}) {
        EXPECT_EQ(failure_of(parse_confirmed_on_off(blank, "--bindings-removed",
                                                    "that the bindings are removed")),
                  "--bindings-removed is required: confirm that the bindings are removed. It is "
                  "never assumed, because the pair is about to be sold again.");
    }
    EXPECT_EQ(failure_of(parse_confirmed_on_off(" yes", "--queue-drained", "x")),
              "--queue-drained must be on or off (got \"yes\").");

    // 2024 is a leap year and 2025 is not, so the same day is accepted once and refused once. An
    // impossible date, a word and an absent option all give nothing, so a caller cannot tell them
    // apart from this result.
    EXPECT_EQ(parse_optional_iso_date("2024-02-29"), (cli::IsoDateArgument{2024, 2, 29}));
    EXPECT_EQ(parse_optional_iso_date("2025-02-29"), std::nullopt);
    EXPECT_EQ(parse_optional_iso_date("soon"), std::nullopt);
    EXPECT_EQ(parse_optional_iso_date(std::nullopt), std::nullopt);

    // Three outcomes: an absent option stays absent, a text comes back trimmed, and a blank one
    // fails with the usage lines attached.
    EXPECT_EQ(*reject_empty_option_value("--date", std::nullopt), std::nullopt);
    EXPECT_EQ(*reject_empty_option_value("--date", " 2026-01-02 "), "2026-01-02");
    EXPECT_EQ(failure_of(reject_empty_option_value("--cursor", "  ")),
              "--cursor needs a value.\n\n"
              "Usage: harbrix email sending-activity <message-uuid> --company <slug>\n"
              "       harbrix email sending-activity list [--date YYYY-MM-DD] [--cursor <token>] "
              "--company <slug>");

    EXPECT_EQ(*parse_mailbox_import_format("yaml"), api::MailboxImportFormat::yaml);
    EXPECT_EQ(failure_of(parse_mailbox_import_format("CSV")),
              "--format must be csv or yaml (got \"CSV\").");
    // Only absent values are left out. The empty string is present and keeps its place in the
    // order.
    EXPECT_EQ(collect_present_texts("a", std::nullopt, "", "d"),
              (std::vector<std::string>{"a", "", "d"}));
    EXPECT_EQ(append_indented_lines("Head.", {"a", "b"}), "Head.\n  a\n  b");
    EXPECT_EQ(append_indented_lines("Head.", {}), "Head.");
}

TEST(EmailInputs, CommaListsAreTrimmedLowerCasedAndSkipBlanks) {
    struct Case {
        std::string text;
        std::vector<std::string> items;
    };
    // Pieces are trimmed, then dropped if nothing is left: " A , ,Bc," splits into " A ", " ",
    // "Bc" and "", which leaves a and bc. Repeated items are kept, so a caller needing distinct
    // ones must see to that itself.
    const Case cases[] = {
        {"", {}},
        {" , ,, ", {}},
        {" A , ,Bc,", {"a", "bc"}},
        {" Ada@Shop.Example,   ,bob@shop.example,,", {"ada@shop.example", "bob@shop.example"}},
        {"x@y,x@y", {"x@y", "x@y"}},
        // Full lower-casing: the dotted capital I becomes i and a combining dot above.
        {"\u0130nfo@example, \u00c9T\u00c9@example", {"i\u0307nfo@example", "\u00e9t\u00e9@example"}},
        // Unicode white space is trimmed too.
        {"\u00a0a@b\u2003", {"a@b"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(split_comma_list_lowercase(c.text), c.items) << c.text;
    }
    // Each call takes one item off the front of the view it is given, so the same variable has to
    // be passed again until nothing comes back.
    std::string_view rest = "One,two";
    EXPECT_EQ(next_comma_list_item(rest), "one");
    EXPECT_EQ(next_comma_list_item(rest), "two");
    EXPECT_EQ(next_comma_list_item(rest), std::nullopt);
}

TEST(EmailInputs, TheImportFileIsARegularUtf8FileOfAtMost64KiB) {
    testing::TempDir dir;
    // Binary mode keeps the bytes as given. The stream is a temporary that closes at the end of
    // its statement, so the content is on disk before the path is returned and read.
    auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(dir.path() / name, std::ios::binary) << bytes;
        return (dir.path() / name).string();
    };
    // 64 * 1024 = 65536 bytes is still accepted; the file after it has one byte more and is
    // refused.
    const std::string exact = write("exact.csv", std::string(65536, 'a'));
    EXPECT_EQ(read_mailbox_import_file(exact)->size(), 65536u);
    const std::string over = write("over.csv", std::string(65537, 'a'));
    EXPECT_EQ(failure_of(read_mailbox_import_file(over)),
              "the file [" + over + "] is not a regular file of at most 65536 bytes");
    EXPECT_EQ(failure_of(read_mailbox_import_file(dir.path().string())),
              "the file [" + dir.path().string() + "] is not a regular file of at most 65536 bytes");
    const std::string missing = (dir.path() / "missing.csv").string();
    EXPECT_EQ(failure_of(read_mailbox_import_file(missing)),
              "the file [" + missing + "] could not be read");
    // The lone E9 byte is followed by a newline instead of the continuation bytes UTF-8 requires.
    // The failure reads the same as for a missing file.
    const std::string latin1 = write("latin1.csv", "caf\xe9\n");
    EXPECT_EQ(failure_of(read_mailbox_import_file(latin1)),
              "the file [" + latin1 + "] could not be read");
    // A link is judged by its target: this one leads to the regular file of exactly the allowed
    // size, so it is accepted.
    std::filesystem::create_symlink(exact, dir.path() / "link.csv");
    EXPECT_TRUE(read_mailbox_import_file((dir.path() / "link.csv").string()));
}

TEST(EmailInputs, SubmissionFailures) {
    EXPECT_EQ(submission_format_failure().message,
              "The email submission file does not match the request format.");
    EXPECT_EQ(secure_api_url_failure().message,
              "Set an HTTPS API URL with --api-url or HARBRIX_API_URL.");
    EXPECT_EQ(secure_api_url_failure().exit_kind, ExitKind::Unusable);
}

}  // namespace
}  // namespace email_inputs_test
}  // namespace harbrix::email
