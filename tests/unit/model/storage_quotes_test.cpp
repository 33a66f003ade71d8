// The storage quote as the API answers it and as a saved file gives it back, and the quote a
// confirming request sends: every number as a floating-point value, sent only when exact.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "json/read_record.hpp"
#include "json/write_record.hpp"
#include "model/storage/quotes.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace {
namespace storage_quotes_test {

using namespace api;
using record_checks::FailureCase;
using record_checks::read_outcome;

// A complete quote whose amounts follow from its unit price. 10000 net cents at 1500 basis points
// give 1500 of VAT and 11500 gross; 2 added blocks cost 20000 net and 3 target blocks 30000. The
// members are in alphabetical order, which is also the order of the array form that the first test
// builds from them.
constexpr std::string_view kQuote = R"({
    "addedBlocks": 2,
    "addedMonthly": {"grossCents": 23000, "netCents": 20000, "vatCents": 3000},
    "blockBytes": 50000000000,
    "bucketName": "Media library",
    "bucketUuid": "9d4f0c2a-6b8e-4a1c-9e3f-7b5d2a8c4e6f",
    "commercialGeneration": 14,
    "contentFormat": "native",
    "currency": "ZAR",
    "currentBlocks": 1,
    "generatedAt": "2026-12-17T07:45:12+02:00",
    "includedDownloadBytes": 150000000000,
    "monthlyPeriod": "2027-01",
    "monthlyVatBasisPoints": 1500,
    "productKey": "object-storage-block-50",
    "proratedCharge": {"grossCents": 11871, "netCents": 10323, "vatCents": 1548},
    "proratedHeldSeconds": 1268088,
    "proratedMonthSeconds": 2678400,
    "reviewToken": "rvw_01JFQ3M8X2K7",
    "storageUnit": {"grossCents": 11500, "netCents": 10000, "vatCents": 1500},
    "targetBlocks": 3,
    "targetMonthly": {"grossCents": 34500, "netCents": 30000, "vatCents": 4500},
    "transferUnit": {"grossCents": 1150, "netCents": 1000, "vatCents": 150},
    "vatBasisPoints": 1500
})";

// Returns the changed quote as a parsed document and not as text, because the saved-file tests
// convert a value directly while the answer tests write it out first. An empty value removes the
// member, and a name that kQuote lacks, such as `note`, is added.
json::Json quote_with(std::string_view member, std::string_view value) {
    json::Json quote = json::Json::parse(kQuote);
    if (value.empty()) {
        quote.erase(std::string(member));
    } else {
        quote[std::string(member)] = json::Json::parse(value);
    }
    return quote;
}

TEST(StorageQuoteRecords, TheAnswerReadsAndWritesBack) {
    record_checks::expect_reads_and_writes_back<HostingStorageQuoteData>(kQuote);

    // The array form holds the 23 members in order; amounts may be arrays of their three cents.
    const json::Json object = json::Json::parse(kQuote);
    // Drops the names and keeps the values in their order. This gives a valid array form only
    // because kQuote lists its members in the record's order.
    json::Json array = json::Json::array();
    for (const auto& [name, value] : object.items()) array.push_back(value);
    // Position 1 is addedMonthly, given as its own array in the order gross, net, VAT.
    array[1] = json::Json::parse("[100,87,13]");
    // Position 3 is bucketName. An array cannot skip an optional member in the middle, so null
    // holds its place.
    array[3] = nullptr;
    auto read = json::parse_json_body<HostingStorageQuoteData>(array.dump());
    ASSERT_TRUE(read) << read.failure().message;
    // The parentheses keep the macro from splitting its arguments at the commas inside the braces.
    EXPECT_EQ(read->addedMonthly, (BillingAmountsData{100, 87, 13}));
    EXPECT_FALSE(read->bucketName);
    // Removes the last value, vatBasisPoints, which is required, so the array is one short at 22.
    array.erase(array.size() - 1);
    EXPECT_EQ(read_outcome<HostingStorageQuoteData>(array.dump()),
              "invalid length 22, expected struct HostingStorageQuoteData with 23 elements");
}

// Converts the document straight to the record with no text in between. The message therefore
// carries no line or column and can be compared as it is.
std::string saved_change(std::string_view change) {
    const auto colon = change.find('=');
    auto read = convert_value_to_hosting_storage_quote_data(
        quote_with(change.substr(0, colon), change.substr(colon + 1)));
    return read ? "ok" : read.failure().message;
}

// Makes the same kind of change but writes the document out and reads it as an answer, so rows for
// the two ways in can be compared.
std::string answer_change(std::string_view change) {
    const auto colon = change.find('=');
    return read_outcome<HostingStorageQuoteData>(quote_with(change.substr(0, colon), change.substr(colon + 1)).dump());
}

// Both readers want whole numbers written as such: 2.0 is refused for addedBlocks and 2 accepted.
// The format `tape` passes because the quote record takes any text there; unknown formats are
// refused only when a request quote is made from it.
const FailureCase failures[] = {
    {"bucketName=", answer_change, "ok"},
    {"bucketUuid=null", answer_change, "ok"},
    {"reviewToken=", answer_change, "missing field `reviewToken`"},
    {"blockBytes=1.5", answer_change, "invalid type: floating point `1.5`, expected i64"},
    {"blockBytes=9223372036854775808", answer_change, "invalid value: integer `9223372036854775808`, expected i64"},
    {"note=\"members it does not know are skipped\"", answer_change, "ok"},
    {"addedMonthly=[1,2]", answer_change, "invalid length 2, expected struct BillingAmountsData with 3 elements"},
    {"contentFormat=\"tape\"", answer_change, "ok"},
    // The saved file, read as a JSON document first.
    {"addedBlocks=2.0", saved_change, "invalid type: floating point `2.0`, expected i64"},
    {"addedBlocks=2", saved_change, "ok"},
    {"bucketName=", saved_change, "ok"},
    {"reviewToken=", saved_change, "missing field `reviewToken`"},
    {"addedMonthly=[100,87,13]", saved_change, "ok"},
    {"addedMonthly=[100,87]", saved_change, "invalid length 2, expected struct BillingAmountsData with 3 elements"},
    {"addedMonthly={\"grossCents\":1,\"netCents\":1,\"vatCents\":0,\"note\":true}", saved_change, "ok"},
};

// After the table, a valid quote followed by a second JSON value must be refused, so a complete
// record at the start is not enough.
TEST(StorageQuoteRecords, RefusesWhatTheRulesRefuse) {
    record_checks::expect_outcomes(failures);
    EXPECT_EQ(read_outcome<HostingStorageQuoteData>(std::string(kQuote) + "\n[]"), "trailing characters");
}

TEST(StorageQuoteRecords, ASavedFileGivingAMemberTwiceKeepsTheLater) {
    // Inserting at index 1 puts the extra token just after the opening brace, so "old" comes first
    // and the token from kQuote second.
    auto document = json::Json::parse(R"({"kind":"quote","quote":)" + std::string(kQuote).insert(1, R"("reviewToken":"old",)") + "}");
    // The repetition is settled while the document is parsed, so the conversion sees one token.
    // The reader that works on text refuses a repeated member instead.
    auto quote = convert_value_to_hosting_storage_quote_data(document["quote"]);
    ASSERT_TRUE(quote) << quote.failure().message;
    EXPECT_EQ(quote->reviewToken, "rvw_01JFQ3M8X2K7");
    // A missing `quote` member is null, which is no quote.
    EXPECT_EQ(convert_value_to_hosting_storage_quote_data(json::Json::parse(R"({"kind":"quote"})")["quote"])
                  .failure()
                  .message,
              "invalid type: null, expected struct HostingStorageQuoteData");
}

// "ok " and the request quote as sent, or the conversion's failure message.
std::string request_quote_of(const json::Json& quote) {
    // Takes a saved quote through the whole path: conversion to the record, conversion to the
    // request form, then writing. The prefix "unreadable: " separates a failure of the first step
    // from one of the second, whose message is returned unchanged.
    auto read = convert_value_to_hosting_storage_quote_data(quote);
    if (!read) return "unreadable: " + read.failure().message;
    auto request = make_update_capacity_request_quote(*read);
    if (!request) return request.failure().message;
    return "ok " + json::write_request_json(*request);
}

// Compares the complete text sent, so member order, spacing and the `.0` on whole numbers all
// count. bucketName is removed from the quote first and does not appear in the request.
TEST(StorageQuoteRecords, TheRequestQuoteCarriesTheSameNumbersAsFloatingPoint) {
    EXPECT_EQ(request_quote_of(quote_with("bucketName", "")),
              "ok {\"addedBlocks\":2.0,\"addedMonthly\":{\"grossCents\":23000.0,\"netCents\":20000.0,"
              "\"vatCents\":3000.0},\"blockBytes\":50000000000.0,"
              "\"bucketUuid\":\"9d4f0c2a-6b8e-4a1c-9e3f-7b5d2a8c4e6f\",\"commercialGeneration\":14.0,"
              "\"contentFormat\":\"native\",\"currency\":\"ZAR\",\"currentBlocks\":1.0,"
              "\"generatedAt\":\"2026-12-17T07:45:12+02:00\",\"includedDownloadBytes\":150000000000.0,"
              "\"monthlyPeriod\":\"2027-01\",\"monthlyVatBasisPoints\":1500.0,"
              "\"productKey\":\"object-storage-block-50\",\"proratedCharge\":{\"grossCents\":11871.0,"
              "\"netCents\":10323.0,\"vatCents\":1548.0},\"proratedHeldSeconds\":1268088.0,"
              "\"proratedMonthSeconds\":2678400.0,\"reviewToken\":\"rvw_01JFQ3M8X2K7\","
              "\"storageUnit\":{\"grossCents\":11500.0,\"netCents\":10000.0,\"vatCents\":1500.0},"
              "\"targetBlocks\":3.0,\"targetMonthly\":{\"grossCents\":34500.0,\"netCents\":30000.0,"
              "\"vatCents\":4500.0},\"transferUnit\":{\"grossCents\":1150.0,\"netCents\":1000.0,"
              "\"vatCents\":150.0},\"vatBasisPoints\":1500.0}");

    // Each case changes one member of a valid quote. The last gives an amount in array form, where
    // the second place is netCents; a double holds 53 significant bits, so -9223372036854775807
    // would round to -9223372036854775808. The message names the nested member as
    // `transferUnit.netCents`.
    const struct {
        std::string_view member;
        std::string_view value;
        std::string_view expected;
    } cases[] = {
        {"contentFormat", "\"rclone_crypt\"", "ok"},
        {"contentFormat", "\"NATIVE\"",
         "The saved quote is not the quote this CLI sends (unknown variant `NATIVE`, expected `native` or "
         "`rclone_crypt`). Ask for a fresh one."},
        // 2^53 is held exactly; 2^53 + 1 would reach the platform as 2^53.
        {"blockBytes", "9007199254740992", "ok"},
        {"blockBytes", "9007199254740993",
         "The saved quote is not the quote this CLI sends (`blockBytes` 9007199254740993 cannot be sent "
         "exactly). Ask for a fresh one."},
        {"transferUnit", "[1,-9223372036854775807,1]",
         "The saved quote is not the quote this CLI sends (`transferUnit.netCents` -9223372036854775807 "
         "cannot be sent exactly). Ask for a fresh one."},
    };
    for (const auto& c : cases) {
        const std::string outcome = request_quote_of(quote_with(c.member, c.value));
        // A success carries the whole request after "ok", so only its first two characters are
        // compared. A failure is compared in full.
        EXPECT_EQ(c.expected == "ok" ? outcome.substr(0, 2) : outcome, c.expected) << c.member << "=" << c.value;
    }

    // The result of the conversion is dereferenced unchecked, so the quote given here must be one
    // that can be read. The format, plain text in the saved quote, becomes an enum value in the
    // request.
    auto store = make_store_bucket_request_quote(*convert_value_to_hosting_storage_quote_data(
        quote_with("contentFormat", "\"rclone_crypt\"")));
    ASSERT_TRUE(store) << store.failure().message;
    EXPECT_EQ(store->contentFormat, StorageContentFormat::rclone_crypt);
    EXPECT_EQ(store->targetBlocks, 3.0);
}

// Reads the request types directly from a document. Unlike the answer's record they take fractions
// and negative numbers, because their members are floating point.
TEST(StorageQuoteRecords, RequestQuotesNameTheirAmountsAndTakeAnyNumber) {
    json::Json quote = quote_with("addedBlocks", "2.5");
    // The object form of a variant: the single key names it and its value is null.
    quote["contentFormat"] = json::Json::parse(R"({"rclone_crypt":null})");
    // The third amount is VAT, and 1e3 is read as 1000.0.
    quote["addedMonthly"] = json::Json::parse("[-1.25,0,1e3]");
    auto store = json::convert_json_value<StoreHostingStorageBucketRequestQuote>(quote);
    ASSERT_TRUE(store) << store.failure().message;
    EXPECT_EQ(store->addedBlocks, 2.5);
    EXPECT_EQ(store->addedMonthly.vatCents, 1000.0);

    // The message names the request's own amounts type, not the BillingAmountsData that the answer
    // uses.
    quote["addedMonthly"] = json::Json::parse("[1,2]");
    EXPECT_EQ(json::convert_json_value<StoreHostingStorageBucketRequestQuote>(quote).failure().message,
              "invalid length 2, expected struct StoreHostingStorageBucketRequestQuoteAddedMonthly with 3 elements");
    // Makes the amounts valid again, so that the next refusal can only come from the format.
    quote["addedMonthly"] = json::Json::parse("[1,2,3]");
    quote["contentFormat"] = 1;
    EXPECT_EQ(json::convert_json_value<UpdateHostingStorageCapacityRequestQuote>(quote).failure().message,
              "invalid type: integer `1`, expected string or map");
    // An object with no key names no variant, so it is refused as a map of the wrong shape, while
    // the number before it was refused for its type.
    quote["contentFormat"] = json::Json::object();
    EXPECT_EQ(json::convert_json_value<UpdateHostingStorageCapacityRequestQuote>(quote).failure().message,
              "invalid value: map, expected map with a single key");
}

}  // namespace storage_quotes_test
}  // namespace
}  // namespace harbrix
