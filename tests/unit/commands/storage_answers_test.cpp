// The texts of the storage answers that are not a bucket (the download ceiling, a month of
// downloads, a key rotation), a bucket's maximum block, and the reading of a ceiling amount.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "commands/storage/adoption_text.hpp"
#include "commands/storage/answer_text.hpp"
#include "commands/storage/bucket_text.hpp"
#include "commands/storage/downloads.hpp"
#include "support/shown_text.hpp"
#include "support/test_context.hpp"

namespace harbrix {
namespace storage_answers_test {
namespace {

// Amounts become whole cents, so a single decimal counts as tens: "250.5" gives 25050. Surrounding
// spaces, including U+00A0 and U+2003, are dropped, and a plain zero is accepted. Digits are
// needed on both sides of a point; signs, thousands separators and a third decimal are refused.
// The largest amount, 92233720368547758.07, is exactly INT64_MAX cents, and one cent more is
// refused instead of wrapping.
TEST(StorageCeilingAmount, ReadsRandWithAtMostTwoDecimals) {
    const struct {
        std::string text;
        // No value here means that the text must be refused.
        std::optional<std::int64_t> cents;
        // Already trimmed, so " -1 " is named as -1 and a blank text leaves nothing after "got".
        // Accepted rows leave it empty and never compare it.
        std::string shown;  // the text the refusal names
    } cases[] = {
        {"250", 25000, ""},
        {"250.00", 25000, ""},
        {"250.5", 25050, ""},
        {" 12.5 ", 1250, ""},
        {"\u00a012.5\u2003", 1250, ""},
        {"0", 0, ""},
        {"92233720368547758.07", INT64_MAX, ""},
        {"12.", std::nullopt, "12."},
        {".5", std::nullopt, ".5"},
        {"1.234", std::nullopt, "1.234"},
        {" -1 ", std::nullopt, "-1"},
        {"1,000", std::nullopt, "1,000"},
        {"  ", std::nullopt, ""},
        {"92233720368547758.08", std::nullopt, "92233720368547758.08"},
    };
    for (const auto& c : cases) {
        auto cents = read_storage_ceiling_amount(c.text);
        if (c.cents) {
            // An ASSERT leaves the test when it fails, which keeps the dereference below from
            // running on a refusal; the rows after it are then not tried.
            ASSERT_TRUE(cents) << c.text;
            EXPECT_EQ(*cents, *c.cents) << c.text;
        } else {
            ASSERT_FALSE(cents) << c.text;
            // An overflow gets the same message as a malformed amount, so the caller sees one kind
            // of refusal.
            EXPECT_EQ(cents.failure().message,
                      "--set must be an amount of rand with at most two decimal places, e.g. 250.00 (got " + c.shown +
                          ").");
            EXPECT_EQ(cents.failure().exit_kind, ExitKind::Unusable);
        }
    }
}

TEST(StorageCeilingText, ThePhraseAndTheBlock) {
    // No ceiling and a ceiling of zero mean opposite things: the first charges all measured
    // overage, the second charges none. The renderer must therefore test for presence, not for a
    // nonzero amount.
    EXPECT_EQ(render_storage_download_ceiling(std::nullopt, "ZAR"),
              "none set, so measured overage above the allowance is charged in full");
    EXPECT_EQ(render_storage_download_ceiling(0, "ZAR"),
              "ZAR 0.00 a month: no overage is allowed, so every chargeable block is absorbed");
    // The amount is in cents and is shown with two decimals: 25000 becomes 250.00.
    EXPECT_EQ(render_storage_download_ceiling(25000, "ZAR"),
              "ZAR 250.00 a month, above which overage is absorbed rather than charged");

    api::HostingStorageCeilingData ceiling{25000, "ZAR", std::nullopt};
    // The leading pair of line breaks ends the last row and leaves a blank line, so the note
    // follows whichever row happens to be last.
    const std::string note =
        "\n\nA ceiling is spent in bucket order, and the row recorded at the end of a month governs that month:\n"
        "changing it now cannot rewrite a month already closed.";
    EXPECT_EQ(render_storage_ceiling(ceiling),
              "  ceiling          ZAR 250.00 a month, above which overage is absorbed rather than charged\n"
              "  currency         ZAR" +
                  note);
    // The effective month has no fallback wording: its row is absent until a value is set, then
    // appears between the currency and the note.
    ceiling.effectiveFrom = "2027-01";
    EXPECT_EQ(render_storage_ceiling(ceiling),
              "  ceiling          ZAR 250.00 a month, above which overage is absorbed rather than charged\n"
              "  currency         ZAR\n"
              "  effective from   2027-01" +
                  note);
}

TEST(StorageDownloadsText, MeasurementVerdicts) {
    // Measurement is decided first: when it is false, both values of priced give the same verdict.
    // Pricing matters only once the month is proved, where it separates a final charge from an
    // implied one.
    const struct {
        bool measured;
        bool priced;
        std::string verdict;
    } cases[] = {
        {false, true, "no: at least one bucket's month is not fully proved, so these are the figures measured so far"},
        {false, false, "no: at least one bucket's month is not fully proved, so these are the figures measured so far"},
        {true, true, "yes: every bucket's month is proved and priced"},
        {true, false, "yes, though it is not priced yet, so the charge below is only what the measured bytes imply"},
    };
    for (const auto& c : cases) {
        api::HostingStorageDownloadsData downloads;
        downloads.measured = c.measured;
        downloads.priced = c.priced;
        EXPECT_EQ(describe_download_measurement(downloads), c.verdict) << c.measured << c.priced;
    }
}

TEST(StorageDownloadsText, BucketStatesComparedExactly) {
    // The state is matched with its case, so "Complete" counts as incomplete and its sealed time
    // is not shown. A complete bucket without a sealed time simply loses that clause.
    const struct {
        std::string state;
        std::optional<std::string> sealed;
        std::string status;
    } cases[] = {
        {"complete", "2026-11-30T23:59:59Z", "complete, sealed through 2026-11-30T23:59:59Z"},
        {"complete", std::nullopt, "complete"},
        {"Complete", "2026-11-30T23:59:59Z", "incomplete: nothing chargeable is counted for it"},
        {"measuring", std::nullopt, "incomplete: nothing chargeable is counted for it"},
    };
    for (const auto& c : cases) {
        api::HostingStorageDownloadBucketData bucket;
        bucket.state = c.state;
        bucket.sealedThrough = c.sealed;
        EXPECT_EQ(describe_download_bucket_state(bucket), c.status) << c.state;
    }
    // The flag says whether platform reads can be told apart from external ones. When they cannot,
    // a count of 0 must not be printed as a measured zero; when they can, it is shown as 0 MiB.
    EXPECT_EQ(render_platform_read_bytes(0, false),
              "not distinguishable from external reads on this deployment, so no zero is claimed");
    EXPECT_EQ(render_platform_read_bytes(0, true), "0 MiB");
}

TEST(StorageRotationText, PhaseCountsAndRetainedVersions) {
    using api::StorageRotationPhase;
    // An unknown total drops the "of" part, while a known total of zero keeps it: "0 of 0". The
    // sentence on retained versions needs a count above zero, so -2 prints nothing, and it does
    // not depend on the phase: a completed rotation with 1 retained version still carries it.
    const struct {
        StorageRotationPhase phase;
        std::int64_t rewritten;
        std::optional<std::int64_t> total;
        std::int64_t retained;
        std::string line;
    } cases[] = {
        {StorageRotationPhase::waiting_for_uploads, 10, std::nullopt, 0,
         "Bucket B: waiting for uploads. Objects processed: 10."},
        {StorageRotationPhase::waiting_for_uploads, 10, 20, 3,
         "Bucket B: waiting for uploads. Objects processed: 10 of 20. 3 retained object version(s) still need the "
         "previous key."},
        {StorageRotationPhase::retaining, 0, 0, -2, "Bucket B: retaining. Objects processed: 0 of 0."},
        {StorageRotationPhase::completed, 7, 7, 1,
         "Bucket B: completed. Objects processed: 7 of 7. 1 retained object version(s) still need the previous key."},
    };
    for (const auto& c : cases) {
        api::HostingStorageRotationData rotation;
        rotation.phase = c.phase;
        rotation.objectsRewritten = c.rewritten;
        rotation.totalObjects = c.total;
        rotation.retainedVersions = c.retained;
        EXPECT_EQ(render_bucket_key_rotation("B", rotation), c.line);
    }
    // A bucket without a rotation gets a sentence of its own, not a line of zero counts.
    EXPECT_EQ(render_bucket_key_rotation("B", std::nullopt), "Bucket B has no encryption-key rotation.");
}

TEST(StorageMaximumText, TheSevenLines) {
    // Desired and applied are left unset here, and both must then read "no maximum". The seven
    // lines are five rows, a blank line and the note.
    api::HostingStorageBucketData bucket;
    bucket.name = "media";
    bucket.uuid = "u-1";
    bucket.nativeMaximum.state = "none";
    const std::string note =
        "\n\nA maximum limits growth and buys no capacity: raising it with --bytes or removing it with --remove is "
        "what restores growth, and neither changes a price.";
    EXPECT_EQ(render_bucket_maximum(bucket),
              "  bucket           media (u-1)\n"
              "  desired          no maximum\n"
              "  applied          no maximum\n"
              "  state            none\n"
              "  reason           none" +
                  note);
    // The applied size comes before the desired one in this initializer, the reverse of the rows.
    // The two differ by a single byte across the unit switch: 1073741823 shows as 1024 MiB and
    // 1073741824 as 1.0 GiB, so the exact count in brackets is what tells them apart. The time in
    // first place is not shown.
    bucket.nativeMaximum = {"2026-12-01T00:00:00Z", 1073741823, 1073741824, "stored bytes reached it", "applied"};
    EXPECT_EQ(render_bucket_maximum(bucket),
              "  bucket           media (u-1)\n"
              "  desired          1.0 GiB (1073741824 bytes)\n"
              "  applied          1024 MiB (1073741823 bytes)\n"
              "  state            applied\n"
              "  reason           stored bytes reached it" +
                  note);
}

// A value the API gave that holds a line break stays in its own row on a terminal, its controls
// shown as escapes, and reaches a pipe byte for byte: in a listing, a detail and a write outcome.
TEST(StorageTexts, AForgedRowStaysInItsRowOnATerminal) {
    // Printed raw, the text after the line break would start a line of its own. The escaped form
    // below holds literal backslashes, so it has no line break at all.
    const std::string forged = "x\r\nFORGED row";
    const std::string escaped = "x\\r\\nFORGED row";

    api::HostingStorageAdoptionPageData page;
    page.captureDigest = "sha256:d";
    page.objects.push_back({"e1", forged, 0, "captured"});
    api::HostingStorageBucketData bucket;
    bucket.name = "media";
    bucket.bucket = "b-1";
    bucket.status = "active";
    bucket.statusMessage = forged;
    // The totals and the platform-read flag keep their defaults, which is why the expected row has
    // zero sizes and the wording for reads that cannot be told apart.
    api::HostingStorageDownloadsData downloads;
    api::HostingStorageDownloadBucketData billed;
    billed.bucketName = forged;
    billed.bucketUuid = "U";
    billed.state = "open";
    downloads.buckets.push_back(billed);
    api::HostingStorageAdoptionData restored;
    // The forged value stands in the source key, the first value the restore sentence prints.
    restored.restore = api::HostingStorageAdoptionRestoreData{"b-x", "to/key", "e9", forged};

    const struct {
        const char* renderer;
        Text text;
        // The text on both sides of the value is checked with it, so a match proves that the rest
        // of the row still follows on the same line.
        std::string before;  // the row, up to the value
        std::string after;
    } cases[] = {
        {"adoption page", render_storage_adoption_page(page), "  ", "  0 MiB  captured  e1"},
        {"bucket", render_storage_bucket_connection(bucket), "  status           active (", ")"},
        {"downloads", render_storage_downloads(downloads), "  ",
         "  U  incomplete: nothing chargeable is counted for it  external 0 MiB, platform not "
         "distinguishable from "
         "external reads on this deployment, so no zero is claimed, 0 MiB included, 0 block(s) "
         "above it, 0 MiB "
         "chargeable"},
        {"restore outcome",
         render_retained_object_restore_outcome(WriteOutcome<api::HostingStorageAdoptionData>::sent(
             testing::laid_out_context(), "Copy.", restored)),
         "Copied retained object ",
         " to to/key (ETag e9), conditional on the source ETag that was reviewed."},
    };
    for (const auto& c : cases) {
        const std::string terminal = testing::on_terminal(c.text);
        // The leading line break demands that the row starts a line, so in each case the value has
        // to sit below the first line of its text.
        EXPECT_NE(terminal.find("\n" + c.before + escaped + c.after), std::string::npos) << c.renderer << "\n"
                                                                                         << terminal;
        // Finding the escaped row does not rule out a raw copy elsewhere in the text; this does,
        // for a copy that begins a line.
        EXPECT_EQ(terminal.find("\nFORGED"), std::string::npos) << c.renderer;
        // The same text sent to a pipe must hold the carriage return and line feed unchanged, so
        // the escaping belongs to the terminal form and not to the stored value.
        EXPECT_NE(testing::piped(c.text).find(c.before + forged + c.after), std::string::npos) << c.renderer;
    }
}

}  // namespace
}  // namespace storage_answers_test
}  // namespace harbrix
