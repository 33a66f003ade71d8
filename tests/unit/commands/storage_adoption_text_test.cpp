// The texts of a bucket's adoption: the adoption's nine lines, a page of objects, the recovery
// lines, the retained namespaces, the page query, and the forms a restore's outcome takes.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "commands/storage/adoption_text.hpp"
#include "support/shown_text.hpp"
#include "support/test_context.hpp"

namespace harbrix {
namespace storage_adoption_text_test {
namespace {

using api::HostingStorageAdoptionData;

// Builds an adoption whose digest, confirmed digest, operation and reason are all present, so a
// test that wants a fallback resets the field itself. The byte count is the sole thing that
// varies; the object count stays 12 even for zero bytes. No restore is set, which the outcome test
// relies on for its adoption case.
HostingStorageAdoptionData adoption_of(std::int64_t bytes) {
    HostingStorageAdoptionData adoption;
    adoption.bucket = "b-media";
    adoption.phase = "capturing";
    adoption.state = "frozen";
    adoption.hold = true;
    // Positional order is bytes, digest, object count, while the rendered row puts the count
    // first: 1610612736 bytes come out as "12 object(s), 1.5 GiB".
    adoption.capture = {bytes, "sha256:aa", 12};
    adoption.confirmedDigest = "sha256:aa";
    adoption.operationId = "op-1";
    adoption.reason = "a reason, kept whole";
    return adoption;
}

TEST(StorageAdoptionText, NineLinesWithTheirFallbacks) {
    EXPECT_EQ(render_storage_adoption(adoption_of(1610612736)),
              "  bucket           b-media\n"
              "  phase            capturing\n"
              "  state            frozen\n"
              "  hold             held\n"
              "  capture          12 object(s), 1.5 GiB\n"
              "  digest           sha256:aa\n"
              "  confirmed        sha256:aa\n"
              "  operation        op-1\n"
              "  reason           a reason, kept whole");

    // Each absent value has its own wording, and the digest row goes by the digest alone: it says
    // "not frozen yet" although the state above it still reads frozen. A zero size is written as 0
    // MiB, not left blank.
    HostingStorageAdoptionData bare = adoption_of(0);
    bare.hold = false;
    bare.capture = {0, std::nullopt, 0};
    bare.confirmedDigest.reset();
    bare.operationId.reset();
    bare.reason.reset();
    EXPECT_EQ(render_storage_adoption(bare),
              "  bucket           b-media\n"
              "  phase            capturing\n"
              "  state            frozen\n"
              "  hold             released\n"
              "  capture          0 object(s), 0 MiB\n"
              "  digest           not frozen yet\n"
              "  confirmed        no digest confirmed\n"
              "  operation        none\n"
              "  reason           none");

    // These sizes sit around the switch of unit at 1073741824 bytes. One byte less is still
    // counted in MiB and rounds up to 1024 MiB, so the unit is chosen before rounding; from the
    // boundary on, GiB carries one decimal.
    const struct {
        std::int64_t bytes;
        std::string size;
    } sizes[] = {{1073741823, "1024 MiB"}, {1073741824, "1.0 GiB"}, {1610612736, "1.5 GiB"}};
    for (const auto& c : sizes) {
        // The closing line break in the searched text pins the end of the row, so a size followed
        // by anything else would not match.
        EXPECT_NE(testing::piped(render_storage_adoption(adoption_of(c.bytes)))
                      .find("  capture          12 object(s), " + c.size + "\n"),
                  std::string::npos)
            << c.bytes;
    }
}

TEST(StorageAdoptionText, APageOfObjects) {
    api::HostingStorageAdoptionPageData page;
    // A negative generation is printed as it came, with no fallback or refusal.
    page.bindingGeneration = -2;
    page.captureDigest = "sha256:bb";
    // With no objects and truncated left unset, the page still ends by saying that it is complete.
    EXPECT_EQ(render_storage_adoption_page(page),
              "  0 object(s) frozen into sha256:bb (generation -2)\n"
              "That is every object in this namespace.");

    // An object is given as ETag, key, size, state but shown as key, size, state, ETag. The quotes
    // belonging to the first ETag are kept and the second gets none, and a key with a space is not
    // quoted.
    page.objects = {{"\"e1\"", "uploads/a b.png", 0, "captured"}, {"e2", "big", 1073741824, "pending"}};
    // Truncation is reported from its own flag, so a truncated page without a next marker must
    // still say so, with "(none returned)" in the marker's place.
    page.truncated = true;
    EXPECT_EQ(render_storage_adoption_page(page),
              "  2 object(s) frozen into sha256:bb (generation -2)\n"
              "  uploads/a b.png  0 MiB  captured  \"e1\"\n"
              "  big  1.0 GiB  pending  e2\n"
              "This page is truncated. Continue with --marker (none returned).");
    page.nextMarker = "big";
    EXPECT_TRUE(testing::piped(render_storage_adoption_page(page))
                    .ends_with("\nThis page is truncated. Continue with --marker big."));
}

TEST(StorageAdoptionText, TheMarkerIsTrimmedAndTheLimitKept) {
    // Trimming covers Unicode spaces such as U+2003 and touches the ends alone: " uploads/a b "
    // keeps its inner space. A marker that is blank after trimming is sent as no marker, the same
    // as one never given.
    const struct {
        std::optional<std::string> marker;
        std::optional<std::string> sent;
    } cases[] = {
        {std::nullopt, std::nullopt},
        {"  \u2003", std::nullopt},
        {" uploads/a b ", "uploads/a b"},
        {"m", "m"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(build_adoption_page_query(c.marker, std::nullopt).marker, c.sent) << c.marker.value_or("(none)");
    }
    // Limits of -1 and 0 pass through unchanged: building the query neither clamps them nor treats
    // zero as absent.
    EXPECT_EQ(build_adoption_page_query(std::nullopt, -1).limit, -1);
    EXPECT_EQ(build_adoption_page_query(std::nullopt, 0).limit, 0);
}

TEST(StorageAdoptionText, RecoveryLines) {
    api::HostingStorageAdoptionRecoveryData recovery;
    recovery.bucket = "b-media";
    recovery.state = "stuck";
    // The epoch is set but has no row in either expected text, so the exact comparisons also hold
    // that it is not shown.
    recovery.epoch = 9;
    EXPECT_EQ(render_storage_adoption_recovery(recovery),
              "  bucket           b-media\n"
              "  state            stuck\n"
              "  decision         none recorded\n"
              "  operation        none\n"
              "  generation       none\n"
              "  evidence         none recorded");
    recovery.decisionKind = "rollback";
    recovery.operationId = "op-1";
    // Generation 0 is a value, not an absence: the row must read 0 here, where the unset field
    // above gave "none". A check on truth instead of presence would break this.
    recovery.bindingGeneration = 0;
    recovery.evidenceDigest = "sha256:ev";
    EXPECT_EQ(render_storage_adoption_recovery(recovery),
              "  bucket           b-media\n"
              "  state            stuck\n"
              "  decision         rollback\n"
              "  operation        op-1\n"
              "  generation       0\n"
              "  evidence         sha256:ev");
}

TEST(StorageAdoptionText, RetainedNamespaces) {
    api::HostingStorageAdoptionRetainedData retained;
    retained.bucket = "b-media";
    // An empty list gives one sentence in place of the heading, so no heading stands without rows.
    EXPECT_EQ(render_retained_namespaces(retained), "Bucket b-media retains no namespace.");
    // The second entry traces the positions: 1610612736 is the size, 4211 the object count and 6
    // the generation. Its 2 and "sse_c" appear nowhere in the expected row.
    retained.retained = {{0, "sha256:e", 0, 1, 0, std::nullopt, "op-0", "retained"},
                         {1610612736, "sha256:f", 4211, 2, 6, "sse_c", "op-1", "abandoned"}};
    EXPECT_EQ(render_retained_namespaces(retained),
              "Namespaces bucket b-media still retains:\n"
              "  op-0 generation 0  retained  0 object(s), 0 MiB  digest sha256:e\n"
              "  op-1 generation 6  abandoned  4211 object(s), 1.5 GiB  digest sha256:f");
}

TEST(StorageAdoptionText, WriteOutcomes) {
    using Outcome = WriteOutcome<HostingStorageAdoptionData>;
    // A dry run puts "Would: " before the description and closes with the line that nothing was
    // sent; there is no answer to render.
    EXPECT_EQ(render_storage_adoption_dry_run(Outcome::dry_run("Do it.")), "Would: Do it.\nNothing was sent (--dry-run).");
    // The same renderer also takes a sent outcome, and then drops the prefix and puts the
    // adoption's block under the description.
    EXPECT_EQ(render_storage_adoption_dry_run(
                  Outcome::sent(testing::laid_out_context(), "Do it.", adoption_of(0))),
              "Do it.\n" + testing::piped(render_storage_adoption(adoption_of(0))));

    // A restore prints the copy the answer reports, or the adoption when the answer has none.
    HostingStorageAdoptionData restored = adoption_of(0);
    // Positional order is bucket, destination key, ETag, source key. The sentence names the source
    // first and leaves the bucket out; the JSON carries all four.
    restored.restore = api::HostingStorageAdoptionRestoreData{"b-x", "to/key", "\"e9\"", "from/key"};
    EXPECT_EQ(render_retained_object_restore_outcome(
                  Outcome::sent(testing::laid_out_context(), "Copy.", restored)),
              "Copy.\nCopied retained object from/key to to/key (ETag \"e9\"), conditional on the "
              "source ETag that was "
              "reviewed.");
    // Comparing the dumped string fixes the key order and the escaping of the ETag's quotes as
    // well as the values. The kind names the sibling key that holds the data, here "restored".
    EXPECT_EQ(
        write_retained_object_restore_outcome_json(
            Outcome::sent(testing::laid_out_context(), "Copy.", restored))
            .dump(),
        R"({"sent":true,"description":"Copy.","result":{"kind":"restored","restored":)"
        R"({"bucket":"b-x","destinationKey":"to/key","etag":"\"e9\"","sourceKey":"from/key"}}})");
    EXPECT_EQ(render_retained_object_restore_outcome(
                  Outcome::sent(testing::laid_out_context(), "Copy.", adoption_of(0))),
              "Copy.\n" + testing::piped(render_storage_adoption(adoption_of(0))));
    // Without a restore in the answer, the JSON changes its kind to "adoption" and nests the whole
    // adoption, whose restore reads as null.
    const Json plain = write_retained_object_restore_outcome_json(
        Outcome::sent(testing::laid_out_context(), "Copy.", adoption_of(0)));
    EXPECT_EQ(plain["result"]["kind"], "adoption");
    EXPECT_EQ(plain["result"]["adoption"]["restore"], nullptr);
    EXPECT_EQ(render_retained_object_restore_outcome(Outcome::dry_run("Copy.")),
              "Would: Copy.\nNothing was sent (--dry-run).");
    // A dry run has no result key at all, so a reader can tell it by sent being false.
    EXPECT_EQ(write_retained_object_restore_outcome_json(Outcome::dry_run("Copy.")).dump(),
              R"({"sent":false,"description":"Copy."})");
}

TEST(StorageAdoptionText, TheDisposalLine) {
    // The generation comes first in the initializer and the removed count fourth. The "b-r6" value
    // is not part of the line, and zero removed objects is reported like any other count.
    EXPECT_EQ(render_retained_namespace_disposal({6, "b-r6", "op-0", 0, "disposed"}),
              "Retained namespace op-0 generation 6: 0 object(s) removed, state disposed.");
}

}  // namespace
}  // namespace storage_adoption_text_test
}  // namespace harbrix
