// Billing request documents read from real files: the size bound, files that are not regular,
// text that is not UTF-8 or not one strict JSON document, and the price-change record; and the
// checks that need the billing records.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "cli/tree/billing.hpp"
#include "commands/billing/inputs.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::billing {
namespace billing_request_files_test {
namespace {

using harbrix::testing::TempDir;

// The one good document the file cases build on. 2024 is a leap year, so its date exists, and
// outcome_of turns the record into "read 12900 web-s".
const std::string kPriceChange =
    R"({"amountCents":12900,"effectiveOn":"2024-02-29","existingCustomers":"grandfathered",)"
    R"("packageKey":"web-s","product":"MHU"})";

// Binary mode keeps the bytes as given, and writing a std::string by its length keeps NUL bytes
// too. The stream is a temporary, so it is flushed and closed at the end of its statement, before
// the path is handed to a reader.
std::string write_file(const TempDir& dir, const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = dir.path() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

// Folds both ends of a read into one string, so a table row can name either a refusal or a
// success. A success shows just the amount and the package key; a wrong date, product or customer
// rule in the record would not show here.
std::string outcome_of(const Result<api::ScheduleBillingPriceChangeRequest>& result) {
    if (!result) return result.failure().message;
    return "read " + std::to_string(result->amountCents) + " " + result->packageKey;
}

TEST(BillingRequestFile, ReadsOneBoundedRegularUtf8Document) {
    TempDir dir;
    // Three refusals are kept apart: the bytes could not be had as text, the path is not an
    // acceptable file, or the text is not this request. Each quotes the path, so the expected
    // message is built per file.
    auto unreadable = [](const std::string& path) {
        return "the price change file [" + path + "] could not be read";
    };
    auto not_regular = [](const std::string& path) {
        return "the price change file [" + path + "] is not a regular file of at most 262144 bytes";
    };
    auto not_json = [](const std::string& path) {
        return "the price change file [" + path + "] is not valid JSON for this request";
    };
    std::string padded = kPriceChange;
    // JSON allows trailing spaces, so padding to exactly 262144 bytes leaves the document valid.
    // The next file adds one more space, 262145 bytes, which makes size the only difference
    // between the accepted and the refused file.
    padded.resize(262144, ' ');
    const std::string at_limit = write_file(dir, "at-limit.json", padded);
    const std::string over_limit = write_file(dir, "over-limit.json", padded + " ");
    const std::string fifo = (dir.path() / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string link = (dir.path() / "link.json").string();
    // The link points at the file that reads well under its own path, so the refusal can come only
    // from the link itself.
    std::filesystem::create_symlink(at_limit, link);
    // The length 6 has to be given, since the literal holds NUL bytes and would otherwise end
    // after the brace. The bytes are a UTF-16 little-endian mark followed by "{}", and the
    // expected message is the unreadable one, so the encoding is refused before any JSON is
    // judged.
    const std::string utf16 = write_file(dir, "utf16.json", std::string("\xff\xfe{\0}\0", 6));
    const std::string empty = write_file(dir, "empty.json", "");
    const std::string blank = write_file(dir, "blank.json", " \n\t ");
    // Each half is valid alone; the refusal shows that text left over after the first document is
    // not ignored.
    const std::string two = write_file(dir, "two.json", kPriceChange + "\n" + kPriceChange);

    struct Case {
        std::string path;
        std::string expected;
    };
    const std::vector<Case> table = {
        {at_limit, "read 12900 web-s"},
        {over_limit, not_regular(over_limit)},
        {dir.str(), not_regular(dir.str())},
        // A FIFO with no writer is refused at once rather than waited on.
        {fifo, not_regular(fifo)},
        // A link is not followed, so it is no regular file.
        {link, not_regular(link)},
        {(dir.path() / "missing.json").string(),
         unreadable((dir.path() / "missing.json").string())},
        {utf16, unreadable(utf16)},
        {empty, not_json(empty)},
        {blank, not_json(blank)},
        {two, not_json(two)},
    };
    for (const auto& c : table) {
        EXPECT_EQ(outcome_of(read_price_change_request_file(c.path)), c.expected) << c.path;
    }
}

TEST(BillingRequestFile, PriceChangeDocuments) {
    TempDir dir;
    struct Case {
        const char* document;
        const char* expected;  // empty: not valid JSON for this request
    };
    // Accepted: an unknown member, which is skipped; the members as an array, by position; and the
    // lowest 64-bit amount. Refused, each for one fault: a missing key, a product in lower case,
    // 29 February in a year that is not a leap year, a fraction, an amount one above the 64-bit
    // maximum, a repeated member, an array one element short, and a customer word with a capital.
    const std::vector<Case> table = {
        {R"({"amountCents":100,"effectiveOn":"2025-03-01","existingCustomers":"applies_to_all",)"
         R"("packageKey":"k","product":"SUN","note":{"any":[1,2]}})",
         "read 100 k"},
        {R"([250,"2025-03-01","grandfathered","pack","TRF"])", "read 250 pack"},
        {R"({"amountCents":-9223372036854775808,"effectiveOn":"2025-03-01",)"
         R"("existingCustomers":"grandfathered","packageKey":"k","product":"STO"})",
         "read -9223372036854775808 k"},
        {R"({"amountCents":100,"effectiveOn":"2025-03-01","existingCustomers":"grandfathered",)"
         R"("product":"MHU"})",
         ""},
        {R"({"amountCents":100,"effectiveOn":"2025-03-01","existingCustomers":"grandfathered",)"
         R"("packageKey":"k","product":"mhu"})",
         ""},
        {R"({"amountCents":100,"effectiveOn":"2025-02-29","existingCustomers":"grandfathered",)"
         R"("packageKey":"k","product":"MHU"})",
         ""},
        {R"({"amountCents":100.5,"effectiveOn":"2025-03-01","existingCustomers":"grandfathered",)"
         R"("packageKey":"k","product":"MHU"})",
         ""},
        {R"({"amountCents":9223372036854775808,"effectiveOn":"2025-03-01",)"
         R"("existingCustomers":"grandfathered","packageKey":"k","product":"MHU"})",
         ""},
        {R"({"amountCents":1,"amountCents":2,"effectiveOn":"2025-03-01",)"
         R"("existingCustomers":"grandfathered","packageKey":"k","product":"MHU"})",
         ""},
        {R"([250,"2025-03-01","grandfathered","pack"])", ""},
        {R"({"amountCents":100,"effectiveOn":"2025-03-01","existingCustomers":"Grandfathered",)"
         R"("packageKey":"k","product":"MHU"})",
         ""},
    };
    int index = 0;
    for (const auto& c : table) {
        // The running index gives each document its own file, change-0 onwards, so a path quoted
        // in a failure points to one row.
        const std::string path = write_file(dir, "change-" + std::to_string(index++), c.document);
        // A first character of NUL marks the empty string. The refusal cannot stand in the table
        // because it quotes a path known only once the file is written.
        const std::string expected =
            *c.expected ? c.expected
                        : "the price change file [" + path + "] is not valid JSON for this request";
        EXPECT_EQ(outcome_of(read_price_change_request_file(path)), expected) << c.document;
    }
}

TEST(BillingRequestFile, EachCallerNamesItsOwnRequest) {
    // The noun in the message comes from the first argument and not from the parser, which here is
    // the price-change one under another request's name.
    auto result = read_billing_request_file("provider payout", "/no/such/payout.json",
                                            &api::parse_schedule_billing_price_change_request);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.failure().message, "the provider payout file [/no/such/payout.json] could not be read");
}

TEST(BillingChecks, ProductCodesAndTheExportProfile) {
    EXPECT_EQ(*parse_product_code_option(" MHU "), api::BillingProductCode::MHU);
    EXPECT_EQ(*parse_product_code_option("SUN"), api::BillingProductCode::SUN);
    // The refusal quotes the word after trimming, so " xyz " is reported as xyz, and the empty
    // text leaves nothing between "got" and the bracket. Case matters: mhu is not MHU.
    for (const std::string text : {"mhu", " xyz ", ""}) {
        auto refused = parse_product_code_option(text);
        ASSERT_FALSE(refused) << text;
        const std::string trimmed = text == " xyz " ? "xyz" : text;
        EXPECT_EQ(refused.failure().message,
                  "--product must be one of MHU, MHS, STO, TRF, SUN (got " + trimmed + ").");
    }

    cli::billing_command::ExportWindow window;
    window.export_profile = "  p-1 ";
    EXPECT_EQ(*require_export_profile_option(window), "p-1");
    // The profile is optional, and reset makes it absent rather than empty. The refusal then
    // carries the usage line after a blank line.
    window.export_profile.reset();
    auto missing = require_export_profile_option(window);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.failure().message,
              "--export-profile is required.\n\nharbrix billing <subcommand> [flags]");
}

}  // namespace
}  // namespace billing_request_files_test
}  // namespace harbrix::billing
