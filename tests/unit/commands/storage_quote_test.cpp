// The saved storage quote read back from real files, the hint lines, the price texts and the
// descriptions of the writes that buy capacity, and the text of a bucket.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "commands/storage/bucket_text.hpp"
#include "commands/storage/price_text.hpp"
#include "commands/storage/saved_quote.hpp"
#include "support/run_harbrix.hpp"
#include "support/shown_text.hpp"

namespace harbrix {
namespace storage_quote_test {
namespace {

using testing::TempDir;

// Holds the storage quote code to its exact texts. One JSON quote feeds two routes: SavedQuoteFile
// writes it to a real file and reads it back through the size, bucket and token checks, while the
// other quote tests convert it straight into a record for rendering, purchase descriptions and
// request conversion. Expected messages are compared in full, so a change to a number in the quote
// reaches many of them. The last test stands apart and builds its usage and bucket records by
// hand.
const char* const kQuote = R"({
    "addedBlocks": 2,
    "addedMonthly": {"grossCents": 23000, "netCents": 20000, "vatCents": 3000},
    "blockBytes": 1000000000,
    "bucketName": null,
    "bucketUuid": null,
    "commercialGeneration": 14,
    "contentFormat": "native",
    "currency": "ZAR",
    "currentBlocks": 3,
    "generatedAt": "2026-12-17T07:45:12+02:00",
    "includedDownloadBytes": 1073741824,
    "monthlyPeriod": "2027-01",
    "monthlyVatBasisPoints": 1500,
    "productKey": "object-storage-block",
    "proratedCharge": {"grossCents": 11871, "netCents": 10323, "vatCents": 1548},
    "proratedHeldSeconds": 1268088,
    "proratedMonthSeconds": 2678400,
    "reviewToken": "rvw_1",
    "storageUnit": {"grossCents": 11500, "netCents": 10000, "vatCents": 1500},
    "targetBlocks": 5,
    "targetMonthly": {"grossCents": 34500, "netCents": 30000, "vatCents": 4500},
    "transferUnit": {"grossCents": 1150, "netCents": 1000, "vatCents": 150},
    "vatBasisPoints": 1550
})";

// The shape the reader expects on disk: a `kind` of "quote" beside the quote itself. Each call
// parses afresh, so a test can change or erase fields without touching another test's copy.
nlohmann::ordered_json saved_document() {
    return nlohmann::ordered_json{{"kind", "quote"}, {"quote", nlohmann::ordered_json::parse(kQuote)}};
}

// Dereferences the conversion without testing it, so the JSON above has to stay convertible. Its
// two VAT rates differ, 1500 and 1550 basis points, which lets the expected texts show that
// monthly prices print 15.00% and the price for this month 15.50%.
api::HostingStorageQuoteData quote_record() {
    return *api::convert_value_to_hosting_storage_quote_data(nlohmann::ordered_json::parse(kQuote));
}

// Gives each test its own temporary folder and turns a read into one comparable string, so a
// success and a failure are checked in the same way.
class SavedQuoteFile : public ::testing::Test {
protected:
    // Every call truncates and reuses the same quote.json, so a path returned earlier now leads to
    // the newest bytes. Finish with one document before writing the next.
    std::string write(const std::string& bytes) {
        const std::filesystem::path path = dir_.path() / "quote.json";
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // file before the path is handed to a reader. Binary mode keeps them exactly as given.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        return path.string();
    }
    std::string write(const nlohmann::ordered_json& document) { return write(document.dump(2)); }

    // "ok" or the failure, with the file's path written as PATH.
    std::string outcome(const std::string& path, std::int64_t gb = 5,
                        const std::optional<std::string>& bucket = std::nullopt) {
        // The default arguments fit the unchanged quote: 5 target blocks of 1000000000 bytes are 5
        // GB, and its null bucketUuid means a new bucket. A test passes a size or bucket only when
        // that is what it varies.
        auto read = read_saved_storage_quote(path, gb, bucket);
        if (read) return "ok";
        std::string message = read.failure().message;
        // The temporary folder has another name on each run, so every mention of it is replaced
        // before the message is compared.
        for (auto at = message.find(path); at != std::string::npos; at = message.find(path)) {
            message.replace(at, path.size(), "PATH");
        }
        return message;
    }

    TempDir dir_;
};

TEST_F(SavedQuoteFile, TheFileItselfIsBoundedRegularJson) {
    EXPECT_EQ(outcome(write(saved_document())), "ok");
    // Padding with white space up to the limit and one byte past it.
    const std::string document = saved_document().dump();
    // The padding brings the file to exactly 262144 bytes. White space after a JSON document is
    // legal, so the refusal one byte later can only come from the size.
    EXPECT_EQ(outcome(write(document + std::string(kSavedQuoteLimit - document.size(), ' '))), "ok");
    EXPECT_EQ(outcome(write(document + std::string(kSavedQuoteLimit + 1 - document.size(), ' '))),
              "The storage quote file [PATH] must be a regular file of at most 262144 bytes.");
    // A folder gets the same words as a file that is too large, because both fail the one rule
    // about a bounded regular file. A path with nothing behind it fails earlier, when it is opened
    // or examined, and has its own message.
    EXPECT_EQ(outcome(dir_.str()), "The storage quote file [PATH] must be a regular file of at most 262144 bytes.");
    EXPECT_EQ(outcome(dir_.str() + "/missing.json"), "Could not read the storage quote file [PATH].");

    // A link the user names is followed to the file it reaches.
    const std::string target = write(saved_document());
    // The link's target is quote.json, which has just been rewritten with a good document after
    // the oversized one.
    std::filesystem::create_symlink(target, dir_.path() / "link.json");
    EXPECT_EQ(outcome((dir_.path() / "link.json").string()), "ok");

    // Text that is not UTF-8 and nesting beyond the reader's budget fail as any other bad JSON.
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    // Several of these hold a readable `kind` and would get a different message if they were
    // parsed, so the JSON check has to come first. A leading byte order mark is among the refused
    // inputs, although nlohmann's parser skips one when left to itself. The \xC3 opens a two-byte
    // character that the closing quote cuts short.
    const std::string not_json[] = {"\xEF\xBB\xBF{\"kind\":\"quote\"}",
                                    "{\"kind\":\"quote\"} x",
                                    "",
                                    "{\"kind\":",
                                    "{\"kind\":\"quote\",\"note\":\"\xC3\"}",
                                    "{\"kind\":\"quote\",\"quote\":" + deep + "}"};
    for (const auto& bytes : not_json) {
        EXPECT_EQ(outcome(write(bytes)), "The storage quote file [PATH] is not valid JSON.") << bytes;
    }
    // The explicit length of 6 is needed because the bytes contain zeros: built from the pointer
    // alone, the string would end at the first zero, after three bytes.
    EXPECT_EQ(outcome(write(std::string("\xFF\xFE{\0\"\0", 6))), "The storage quote file [PATH] is not valid JSON.");
}

TEST_F(SavedQuoteFile, OnlyASavedQuoteAnswerIsAccepted) {
    // One answer covers every document whose `kind` is not exactly the text "quote": another case,
    // a number, no `kind` at all, or a top level that is no object.
    const std::string not_saved =
        "The storage quote file [PATH] is not a saved quote: it must be the answer `storage quote --json` printed.";
    for (const char* document : {R"({"kind":"Quote"})", "[]", "5", R"({"quote":{}})", R"({"kind":5})"}) {
        // The std::string is spelled out because a bare character pointer converts equally well to
        // a string and to a JSON value, which would make the call to write ambiguous.
        EXPECT_EQ(outcome(write(std::string(document))), not_saved) << document;
    }
    // With the right `kind` the document passes as an answer, and the absent `quote` is then
    // converted as null. From here on the message carries the converter's own reason.
    EXPECT_EQ(outcome(write(std::string(R"({"kind":"quote"})"))),
              "The storage quote file [PATH] is not a quote this CLI saved (invalid type: null, expected struct "
              "HostingStorageQuoteData). Ask for a fresh one.");

    auto fractional = saved_document();
    // Parsing "5.0" gives a floating point value, and dump writes it back with its fraction. An
    // integer field refuses it even though the value is whole.
    fractional["quote"]["addedBlocks"] = nlohmann::ordered_json::parse("5.0");
    EXPECT_EQ(outcome(write(fractional)),
              "The storage quote file [PATH] is not a quote this CLI saved (invalid type: floating point `5.0`, "
              "expected i64). Ask for a fresh one.");
    auto without_token = saved_document();
    without_token["quote"].erase("reviewToken");
    EXPECT_EQ(outcome(write(without_token)),
              "The storage quote file [PATH] is not a quote this CLI saved (missing field `reviewToken`). Ask for a "
              "fresh one.");

    // Unknown fields are passed over at both levels, in the answer and in the quote inside it, so
    // additions to either do not spoil a saved file.
    auto extra = saved_document();
    extra["quote"]["note"] = "skipped";
    extra["savedBy"] = "someone";
    EXPECT_EQ(outcome(write(extra)), "ok");
}

TEST_F(SavedQuoteFile, TheQuoteMustPriceThisSizeAndBucketWithAToken) {
    const std::string path = write(saved_document());
    EXPECT_EQ(outcome(path, 6),
              "The quote in [PATH] prices 5 GB, not the 6 GB this command asks for. Ask for a quote at this size.");
    // A null bucketUuid is worded as "a new bucket", so a quote for a new bucket cannot be used to
    // grow an existing one.
    EXPECT_EQ(outcome(path, 5, std::string("U")), "The quote in [PATH] prices a new bucket, not the U this command asks for.");

    auto for_bucket = saved_document();
    for_bucket["quote"]["bucketUuid"] = "U";
    const std::string bucket_path = write(for_bucket);
    EXPECT_EQ(outcome(bucket_path, 5, std::string("U")), "ok");
    // Bucket ids are compared exactly, so "u" is not "U".
    EXPECT_EQ(outcome(bucket_path, 5, std::string("u")), "The quote in [PATH] prices U, not the u this command asks for.");
    EXPECT_EQ(outcome(bucket_path), "The quote in [PATH] prices U, not the a new bucket this command asks for.");

    // 1.5e9 bytes a block, three blocks: 4.5 GB is 4 whole GB.
    auto fractional_gb = saved_document();
    // The bytes are multiplied before they are divided: 1500000000 × 3 = 4500000000, and dividing
    // by 1000000000 drops the half. Rounding each block first would give 3 GB and fail this case.
    fractional_gb["quote"]["blockBytes"] = 1500000000;
    fractional_gb["quote"]["targetBlocks"] = 3;
    EXPECT_EQ(outcome(write(fractional_gb), 4), "ok");

    // A product beyond 64 bits is a mismatch that names the whole figure.
    auto huge = saved_document();
    // 9223372036854775807 × 4 = 36893488147419103228 bytes, which is 36893488147 whole GB. In 64
    // bits the product would wrap, and the message would name a wrong size.
    huge["quote"]["blockBytes"] = 9223372036854775807;
    huge["quote"]["targetBlocks"] = 4;
    EXPECT_EQ(outcome(write(huge), 5),
              "The quote in [PATH] prices 36893488147 GB, not the 5 GB this command asks for. Ask for a quote at this "
              "size.");

    // The token is looked at only once size and bucket agree.
    auto empty_token = saved_document();
    // An empty token still counts as a present field, so the document converts. It is refused
    // later with a message of its own, not with "missing field".
    empty_token["quote"]["reviewToken"] = "";
    const std::string token_path = write(empty_token);
    EXPECT_EQ(outcome(token_path, 6),
              "The quote in [PATH] prices 5 GB, not the 6 GB this command asks for. Ask for a quote at this size.");
    EXPECT_EQ(outcome(token_path),
              "The quote in [PATH] carries no confirmation token, so nothing can be confirmed with it. Ask for a "
              "fresh one.");
}

TEST(StorageQuoteConversion, NoQuoteNamesHowToGetOne) {
    // Without a quote no request can be built, so the failure carries the two commands to run in
    // order. The bucket U appears in the quote command too, because a quote is tied to the bucket
    // it prices.
    auto grow = update_request_quote_from_saved_quote(std::nullopt, "acme", 30, "U");
    ASSERT_FALSE(grow);
    EXPECT_EQ(grow.failure().message,
              "Confirming a storage write needs the quote it is confirmed at: pass --quote-file <path>.\n\n"
              "harbrix storage quote --company acme --size 30 U --json > quote.json\n"
              "harbrix storage grow --company acme U --size 30 --quote-file quote.json --confirm");
    EXPECT_EQ(grow.failure().exit_kind, ExitKind::Unusable);
    // A new bucket has no id yet: the quote command leaves it out, and the name appears only in
    // the command that confirms.
    auto add = store_request_quote_from_saved_quote(std::nullopt, "acme", 10, "media");
    ASSERT_FALSE(add);
    EXPECT_TRUE(add.failure().message.ends_with(
        "harbrix storage quote --company acme --size 10 --json > quote.json\n"
        "harbrix storage add --company acme --name media --size 10 --quote-file quote.json --confirm"));
    // With neither a bucket nor a name the line falls back to `storage add` and leaves <name> for
    // the user to fill in.
    EXPECT_EQ(storage_confirm_hint_line("acme", 10, std::nullopt, std::nullopt),
              "harbrix storage add --company acme --name <name> --size 10 --quote-file quote.json --confirm");

    auto quote = quote_record();
    // The record holds the format as plain text and so accepts any word. Only the conversion to a
    // request limits it to the known variants.
    quote.contentFormat = "tape";
    EXPECT_EQ(update_request_quote_from_saved_quote(quote, "acme", 5, "U").failure().message,
              "The saved quote is not the quote this CLI sends (unknown variant `tape`, expected `native` or "
              "`rclone_crypt`). Ask for a fresh one.");
}

TEST(StoragePriceTexts, QuoteTextAndReviewedPrice) {
    auto quote = quote_record();
    // Amounts are in cents, so 23000 prints as ZAR 230.00. Capacity is blocks times the size of
    // one block, and the download price is the gross transfer unit, 1150 cents.
    EXPECT_EQ(render_storage_quote(quote),
              "  bucket           a new bucket\n"
              "  capacity         3 GB in 3 block(s) to 5 GB in 5 block(s)\n"
              "  added            2 block(s) of 1 GB\n"
              "  added monthly    ZAR 230.00 incl. VAT (ZAR 200.00 + ZAR 30.00 VAT at 15.00%), from 2027-01\n"
              "  target monthly   ZAR 345.00 incl. VAT (ZAR 300.00 + ZAR 45.00 VAT at 15.00%), from 2027-01\n"
              "  this month       ZAR 118.71 incl. VAT (ZAR 103.23 + ZAR 15.48 VAT at 15.50%), estimate for the rest "
              "of this month; charging starts when storage becomes usable\n"
              "  download         ZAR 11.50 a block above 1.0 GiB included a month\n"
              "  priced           object-storage-block at 2026-12-17T07:45:12+02:00\n"
              "\n"
              "Save this answer with --json and pass it back with --quote-file to confirm a purchase or an\n"
              "increase at this price. Asking again prices afresh; return the whole issued quote to confirm it.");

    quote.bucketUuid = "U";
    // Here the size of one block is cut to whole GB before it is multiplied: 999999999 bytes make
    // 0 GB, so 3 and 5 blocks show 0 GB as well. The saved-quote check works the other way round
    // and multiplies first.
    quote.blockBytes = 999999999;
    const std::string with_bucket = testing::piped(render_storage_quote(quote));
    EXPECT_TRUE(with_bucket.starts_with("  bucket           bucket (U)\n"
                                        "  capacity         0 GB in 3 block(s) to 0 GB in 5 block(s)\n"))
        << with_bucket;
    // The id is shown in both cases; the name only takes the place of the word "bucket" in front
    // of it.
    quote.bucketName = "media";
    EXPECT_TRUE(testing::piped(render_storage_quote(quote)).starts_with("  bucket           media (U)\n"));

    // Empty dates leave their place in the sentence empty and are no error, which explains "from
    // ," and "(priced ,".
    quote.monthlyPeriod.clear();
    quote.generatedAt.clear();
    EXPECT_EQ(describe_reviewed_storage_price(quote),
              "At the reviewed price: ZAR 230.00 incl. VAT (ZAR 200.00 + ZAR 30.00 VAT at 15.00%) a month from , plus "
              "an estimated ZAR 118.71 incl. VAT (ZAR 103.23 + ZAR 15.48 VAT at 15.50%) for the rest of this month "
              "(priced , before the storage becomes usable).");
    // The arguments are the number of blocks and the GB in one block. Their product,
    // 18446744073709551614, is beyond a signed 64-bit integer and still has to print in full.
    EXPECT_EQ(format_blocks_capacity(9223372036854775807, 2), "18446744073709551614 GB in 9223372036854775807 block(s)");
}

TEST(StoragePriceTexts, PurchaseDescriptionsEndWithThePriceOrTheWayToOne) {
    const std::string headline =
        "Buy 10 GB of object storage named \"media\" for acme. The bucket is provisioning until reconciliation "
        "completes.";
    const std::string quote_hint = "harbrix storage quote --company acme --size 10 --json > quote.json";
    const std::string add_hint =
        "harbrix storage add --company acme --name media --size 10 --quote-file quote.json --confirm";
    // Built with the function under test in the case above, so the checks below cover only how
    // headline, price and hints are put together.
    const std::string price = describe_reviewed_storage_price(quote_record());

    EXPECT_EQ(describe_storage_purchase("acme", "media", 10, std::nullopt),
              headline + "\nConfirm it at a reviewed price:\n" + quote_hint + "\n" + add_hint);
    // The flag tells whether the quote came from a saved file. With true, confirming sends that
    // quote's token; with false, the price was only looked up, so the text explains how to save a
    // quote and pass it back.
    EXPECT_EQ(describe_storage_purchase("acme", "media", 10, ReviewedQuote{quote_record(), true}),
              headline + "\n" + price +
                  "\nConfirming sends this saved quote's token, so the price is not asked for again.");
    EXPECT_EQ(describe_storage_purchase("acme", "media", 10, ReviewedQuote{quote_record(), false}),
              headline + "\n" + price + "\nTo confirm at this price, save it and pass it back:\n" + quote_hint + "\n" +
                  add_hint);

    // The caller supplies the headline here, and the bucket id turns the hint into `storage grow`.
    EXPECT_EQ(describe_storage_capacity_write("acme", 30, std::string("U"), std::nullopt, std::nullopt, "Grow."),
              "Grow.\nConfirm it at a reviewed price:\n"
              "harbrix storage quote --company acme --size 30 U --json > quote.json\n"
              "harbrix storage grow --company acme U --size 30 --quote-file quote.json --confirm");

    // No declared format yields no text at all, so a caller must be ready for an empty optional.
    EXPECT_EQ(describe_storage_content_format(std::nullopt), std::nullopt);
    EXPECT_EQ(describe_storage_content_format(api::StorageContentFormat::rclone_crypt),
              "Its bytes are stored as rclone crypt content, whose bytes and names are encrypted, so it is read only "
              "through the platform's crypt mount. The format is declared at purchase and cannot be changed "
              "afterwards.");
    EXPECT_EQ(describe_storage_content_format(api::StorageContentFormat::native),
              "Its bytes are stored as native objects, read directly through the S3 endpoint or a managed mount. The "
              "format is declared at purchase and cannot be changed afterwards.");
}

TEST(StorageBucketText, UsageConnectionStatusAndBindings) {
    api::HostingStorageObservationData usage;
    EXPECT_EQ(render_bucket_usage(usage), "not measured yet");
    // A byte count without the time it was read does not count as a measurement. Both are needed
    // before a figure is shown.
    usage.observedBytes = 0;
    EXPECT_EQ(render_bucket_usage(usage), "not measured yet");
    // Once there is a time, zero bytes is a real reading and prints as 0 MiB. A missing object
    // count is put into words and does not hide the size.
    usage.observedAt = "T";
    usage.stale = true;
    EXPECT_EQ(render_bucket_usage(usage), "0 MiB in an unknown number object(s), read T (stale)");
    usage.observedObjectCount = 7;
    usage.observedBytes = 1073741824;
    usage.stale = false;
    EXPECT_EQ(render_bucket_usage(usage), "1.0 GiB in 7 object(s), read T");

    api::HostingStorageBucketData bucket;
    bucket.name = "media";
    bucket.bucket = "b-1";
    // Sizes here are binary: 10737418240 is 10 × 1073741824 and prints as 10.0 GiB, while
    // 536870912 is below one GiB and prints as 512 MiB.
    bucket.capacityBytes = 10737418240;
    bucket.includedDownloadBytes = 536870912;
    bucket.status = "active";
    EXPECT_EQ(render_storage_bucket_connection(bucket),
              "  name             media\n"
              "  bucket           b-1\n"
              "  connection       none: this bucket has no native S3 endpoint; reach it through its crypt mount\n"
              "  capacity         10.0 GiB\n"
              "  included download 512 MiB a month\n"
              "  hard quota       not enforced\n"
              "  access key       none issued yet\n"
              "  usage            not measured yet\n"
              "  status           active\n"
              "  bindings         no environment reaches this bucket");

    // With a connection, the bucket line shows the connection's s3-b-1 in place of b-1, and
    // endpoint, region and addressing replace the single "none" line.
    bucket.connection = api::HostingStorageConnectionData{"s3-b-1", "https://s3.example", true, "za-1"};
    bucket.hardQuotaEnforced = true;
    bucket.accessKeyHint = "AKIA…XYZ";
    bucket.statusMessage = "retiring";
    bucket.retiredAt = "R";
    // Each binding gets its own line, in list order. A mount shows its path, while a native
    // binding has none and names the S3 endpoint.
    bucket.bindings = {{std::nullopt, "env-1", "mount", "/var/data", "b1"}, {"app", "env-2", "native", std::nullopt, "b2"}};
    EXPECT_EQ(render_storage_bucket_connection(bucket),
              "  name             media\n"
              "  bucket           s3-b-1\n"
              "  endpoint         https://s3.example\n"
              "  region           za-1\n"
              "  addressing       path-style\n"
              "  capacity         10.0 GiB\n"
              "  included download 512 MiB a month\n"
              "  hard quota       enforced by the gateway\n"
              "  access key       AKIA…XYZ\n"
              "  usage            not measured yet\n"
              "  status           active (retiring)\n"
              "  retired          R\n"
              "  bindings         env-1  mounted at /var/data\n"
              "  bindings         env-2  natively through the S3 endpoint");
}

}  // namespace
}  // namespace storage_quote_test
}  // namespace harbrix
