/*
 * Pins down the JSON reader's results and exact failure texts, positions included. Most tests feed
 * a body to a record type and compare one string, either the record written back as compact JSON
 * or the failure, so a table row can state a whole outcome. Others drive the reader directly to
 * skip a single value, spend the nesting budget up to its limit, or compare a record holding a
 * secret with one of the same shape that does not. Where a value can also be converted from
 * memory, the same failure is expected without its line and column.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "json/read_record.hpp"
#include "json/reader.hpp"
#include "json/write_record.hpp"
#include "model/shared/envelopes.hpp"
#include "unit/model/record_checks.hpp"
#include "test_records.hpp"

namespace harbrix {
namespace reader_test {
namespace {

using namespace testing_records;

// "ok " and the record as compact JSON, or the failure text.
template <class T>
std::string read_as(std::string_view body) {
    // Parsing goes through the shared record checks, so a row can also name a type that is read
    // under another record name, such as `CompanyShowResponse401`.
    auto result = record_checks::parse_as<T>(body);
    if (!result) return result.failure().message;
    // Writing an answer value, not a request, keeps empty optional members visible as null, so a
    // row can tell an empty member from one that was left out.
    return "ok " + json::to_json_value(*result).dump();
}

// One row of the main table. The views point at string literals, so they stay valid for the whole
// run.
struct Case {
    std::string_view body;
    // Each instance of `read_as` has this same signature, which lets a single table mix rows for
    // different record types.
    std::string (*read)(std::string_view);
    std::string_view expected;
};

using api::HostingRefusalData;
using api::MessageData;
using api::PageMetaData;
using api::ProgressStatus;
using api::ValidationErrorData;

using CompanyShowResponse401 = record_checks::ReadUnder<json::MessageBody, "CompanyShowResponse401">;
using InviteResponse422 = record_checks::ReadUnder<json::ValidationBody, "CompanyInvitationStoreResponse422">;

struct Progress {
    // The braces give the member a defined value before the reader sets it.
    ProgressStatus state{};
};
// The described name is the JSON member name, so the rows spell it `state`.
BOOST_DESCRIBE_STRUCT(Progress, (), (state))

const Case cases[] = {
    // Whole bodies, object and array forms.
    {"{\"message\":\"Done.\"}\n", read_as<MessageData>, R"(ok {"message":"Done."})"},
    {" \t\r\n[\"Done.\"] ", read_as<MessageData>, R"(ok {"message":"Done."})"},
    {"{\"message\":\"Done.\"}x", read_as<MessageData>, "trailing characters at line 1 column 20"},
    {"{\"message\":\"a\"} {}", read_as<MessageData>, "trailing characters at line 1 column 17"},
    {"{\"message\":\"Done.\",}", read_as<MessageData>, "trailing comma at line 1 column 20"},
    {"[]", read_as<MessageData>, "invalid length 0, expected struct MessageData with 1 element at line 1 column 2"},
    {"[\"a\",\"b\"]", read_as<MessageData>, "trailing characters at line 1 column 6"},
    {"[\"a\",]", read_as<MessageData>, "trailing comma at line 1 column 6"},
    {"", read_as<MessageData>, "EOF while parsing a value at line 1 column 0"},
    {"  \n ", read_as<MessageData>, "EOF while parsing a value at line 2 column 1"},
    {"\xEF\xBB\xBF{\"message\":\"m\"}", read_as<MessageData>, "expected value at line 1 column 1"},
    {"{\"message\":\"m\"", read_as<MessageData>, "EOF while parsing an object at line 1 column 14"},
    {"[\"m\"", read_as<MessageData>, "EOF while parsing a list at line 1 column 4"},
    {"{\"message\" \"m\"}", read_as<MessageData>, "expected `:` at line 1 column 12"},
    {"{\"message\":\"m\" \"x\":1}", read_as<MessageData>, "expected `,` or `}` at line 1 column 16"},
    {"{1:2}", read_as<MessageData>, "key must be a string at line 1 column 2"},
    {"\"m\"", read_as<MessageData>, "invalid type: string \"m\", expected struct MessageData at line 1 column 3"},
    {"null", read_as<MessageData>, "invalid type: null, expected struct MessageData at line 1 column 4"},
    {"nul", read_as<MessageData>, "EOF while parsing a value at line 1 column 3"},
    {"{\"message\":nil}", read_as<MessageData>, "expected ident at line 1 column 13"},

    // Members: duplicates, missing, unknown, case.
    {"{\"message\":\"a\",\"message\":\"b\"}", read_as<MessageData>, "duplicate field `message` at line 1 column 24"},
    {"{\"message\":null,\"message\":\"b\"}", read_as<MessageData>, "invalid type: null, expected a string at line 1 column 15"},
    {"{\"count\":null,\"count\":1,\"enabled\":true,\"name\":\"n\"}", read_as<Presences>, "duplicate field `count` at line 1 column 21"},
    {"{}", read_as<MessageData>, "missing field `message` at line 1 column 2"},
    {"{\n  \"detail\": \"d\"\n}", read_as<HostingRefusalData>, "missing field `message` at line 3 column 1"},
    {"{\"message\":\"m\"}", read_as<HostingRefusalData>, "missing field `detail` at line 1 column 15"},
    {"{}", read_as<HostingRefusalData>, "missing field `detail` at line 1 column 2"},
    {"{\"Message\":\"m\"}", read_as<MessageData>, "missing field `message` at line 1 column 15"},
    {"{\"mess\\u0061ge\":\"m\"}", read_as<MessageData>, R"(ok {"message":"m"})"},
    {"{\"x\":1,\"message\":\"m\",\"x\":[[[[1]]]],\"y\":{\"a\":[true,null,-1.5e3,\"\\\"\"]}}", read_as<MessageData>, R"(ok {"message":"m"})"},
    {"{\"message\":\"m\",\"x\":[1,]}", read_as<MessageData>, "expected value at line 1 column 23"},
    {"{\"message\":\"m\",\"x\":{\"a\":1,}}", read_as<MessageData>, "key must be a string at line 1 column 27"},
    {"{\"message\":\"m\",\"x\":[1 2]}", read_as<MessageData>, "expected `,` or `]` at line 1 column 23"},

    // Presence: optional, defaulted and three-state members, in both forms.
    {"{\"enabled\":false,\"name\":\"n\"}", read_as<Presences>, R"(ok {"count":null,"enabled":false,"name":"n","retries":3})"},
    {"{\"count\":null,\"enabled\":true,\"name\":\"n\",\"note\":null,\"retries\":5}", read_as<Presences>, R"(ok {"count":null,"enabled":true,"name":"n","note":null,"retries":5})"},
    {"{\"count\":2,\"enabled\":true,\"name\":\"n\",\"note\":\"x\"}", read_as<Presences>, R"(ok {"count":2,"enabled":true,"name":"n","note":"x","retries":3})"},
    {"[null,true,\"n\"]", read_as<Presences>, R"(ok {"count":null,"enabled":true,"name":"n","retries":3})"},
    {"[true,\"n\"]", read_as<Presences>, "invalid type: boolean `true`, expected i64 at line 1 column 5"},
    {"[null,true]", read_as<Presences>, "invalid length 2, expected struct Presences with 5 elements at line 1 column 11"},
    {"[null,true,\"n\",null,7,8]", read_as<Presences>, "trailing characters at line 1 column 23"},
    {"{\"enabled\":true,\"name\":\"n\",\"retries\":null}", read_as<Presences>, "invalid type: null, expected i64 at line 1 column 41"},
    {"{\"enabled\":\"true\",\"name\":\"n\"}", read_as<Presences>, "invalid type: string \"true\", expected a boolean at line 1 column 17"},

    // Paging metadata.
    {"{\"currentPage\":1,\"lastPage\":1,\"perPage\":100,\"total\":0}", read_as<PageMetaData>, R"(ok {"currentPage":1,"lastPage":1,"perPage":100,"total":0})"},
    {"[2,5,100,480]", read_as<PageMetaData>, R"(ok {"currentPage":2,"lastPage":5,"perPage":100,"total":480})"},
    {"[3,2,-1,0]", read_as<PageMetaData>, R"(ok {"currentPage":3,"lastPage":2,"perPage":-1,"total":0})"},
    {"[2,5,100]", read_as<PageMetaData>, "invalid length 3, expected struct PageMetaData with 4 elements at line 1 column 9"},
    {"{\"currentPage\":1,\"lastPage\":1,\"perPage\":100}", read_as<PageMetaData>, "missing field `total` at line 1 column 44"},
    {"{\"perPage\":\"100\"}", read_as<PageMetaData>, "invalid type: string \"100\", expected i64 at line 1 column 16"},

    // Integers and numbers.
    {"[9223372036854775807,-2147483648,18446744073709551615,1]", read_as<Numbers>, R"(ok {"signed64":9223372036854775807,"signed32":-2147483648,"unsigned64":18446744073709551615,"number":1.0})"},
    {"[-9223372036854775808,0,0,-2.5e-3]", read_as<Numbers>, R"(ok {"signed64":-9223372036854775808,"signed32":0,"unsigned64":0,"number":-0.0025})"},
    {"[9223372036854775808,0,0,0]", read_as<Numbers>, "invalid value: integer `9223372036854775808`, expected i64 at line 1 column 20"},
    {"[18446744073709551615,0,0,0]", read_as<Numbers>, "invalid value: integer `18446744073709551615`, expected i64 at line 1 column 21"},
    {"[100000000000000000000,0,0,0]", read_as<Numbers>, "invalid type: floating point `1e20`, expected i64 at line 1 column 22"},
    {"[-9223372036854775809,0,0,0]", read_as<Numbers>, "invalid type: floating point `-9.223372036854776e18`, expected i64 at line 1 column 21"},
    {"[1.0,0,0,0]", read_as<Numbers>, "invalid type: floating point `1.0`, expected i64 at line 1 column 4"},
    {"[1e3,0,0,0]", read_as<Numbers>, "invalid type: floating point `1000.0`, expected i64 at line 1 column 4"},
    {"[-0,0,0,0]", read_as<Numbers>, "invalid type: floating point `-0.0`, expected i64 at line 1 column 3"},
    {"[\"5\",0,0,0]", read_as<Numbers>, "invalid type: string \"5\", expected i64 at line 1 column 4"},
    {"[0,2147483648,0,0]", read_as<Numbers>, "invalid value: integer `2147483648`, expected i32 at line 1 column 13"},
    {"[0,0,-1,0]", read_as<Numbers>, "invalid value: integer `-1`, expected u64 at line 1 column 7"},
    {"[0,0,0,1e400]", read_as<Numbers>, "number out of range at line 1 column 12"},
    {"[0,0,0,1E+2]", read_as<Numbers>, R"(ok {"signed64":0,"signed32":0,"unsigned64":0,"number":100.0})"},
    {"[0,0,0,1e-400]", read_as<Numbers>, R"(ok {"signed64":0,"signed32":0,"unsigned64":0,"number":0.0})"},
    {"[01,0,0,0]", read_as<Numbers>, "invalid number at line 1 column 3"},
    {"[1.,0,0,0]", read_as<Numbers>, "invalid number at line 1 column 4"},
    {"[-x,0,0,0]", read_as<Numbers>, "invalid number at line 1 column 3"},
    {"[1e+,0,0,0]", read_as<Numbers>, "invalid number at line 1 column 5"},
    {"[true,0,0,0]", read_as<Numbers>, "invalid type: boolean `true`, expected i64 at line 1 column 5"},

    // Word sets.
    {"[\"postgres\",\"web\",\"starttls\"]", read_as<Words>, R"(ok {"engine":"postgres","role":"web","tls":"starttls"})"},
    {"[{\"mysql\":null},null,{ \"tls\" : null }]", read_as<Words>, R"(ok {"engine":"mysql","role":null,"tls":"tls"})"},
    {"[\"mysql\",\"batch\",\"tls\"]", read_as<Words>, R"(ok {"engine":"mysql","role":"other","tls":"tls"})"},
    {"[\"mysql\",null,\"TLS\"]", read_as<Words>, "unknown variant `TLS`, expected `tls` or `starttls` at line 1 column 19"},
    {"[\"sqlite\",null,\"tls\"]", read_as<Words>, "unknown variant `sqlite`, expected one of `mariadb`, `postgres`, `mysql` at line 1 column 9"},
    {"[{\"mysql\":1},null,\"tls\"]", read_as<Words>, "invalid type: integer `1`, expected unit at line 1 column 11"},
    {"[{\"mysql\":null,\"x\":null},null,\"tls\"]", read_as<Words>, "expected value at line 1 column 14"},
    {"[{},null,\"tls\"]", read_as<Words>, "expected value at line 1 column 3"},
    {"[{1:null},null,\"tls\"]", read_as<Words>, "invalid type: integer `1`, expected variant identifier at line 1 column 3"},
    {"[5,null,\"tls\"]", read_as<Words>, "expected value at line 1 column 2"},
    {"[null,null,\"tls\"]", read_as<Words>, "expected value at line 1 column 2"},
    {"{\"state\":{\"ready\":null}}", read_as<Progress>, R"(ok {"state":"ready"})"},
    {"{\"state\":\"Ready\"}", read_as<Progress>, "unknown variant `Ready`, expected one of `pending`, `applying`, `ready`, `failed`, `cancelled` at line 1 column 16"},

    // UUIDs.
    {"[\"67E55044-10B1-426F-9247-BB680E5FE0C8\"]", read_as<Ids>, R"(ok {"uuid":"67e55044-10b1-426f-9247-bb680e5fe0c8"})"},
    {"[\"67e5504410b1426f9247bb680e5fe0c8\"]", read_as<Ids>, R"(ok {"uuid":"67e55044-10b1-426f-9247-bb680e5fe0c8"})"},
    {"[\"{67e55044-10b1-426f-9247-bb680e5fe0c8}\"]", read_as<Ids>, R"(ok {"uuid":"67e55044-10b1-426f-9247-bb680e5fe0c8"})"},
    {"[\"urn:uuid:67e55044-10b1-426f-9247-bb680e5fe0c8\"]", read_as<Ids>, R"(ok {"uuid":"67e55044-10b1-426f-9247-bb680e5fe0c8"})"},
    {"[\"67e55044-10b1-426f-9247-bb680e5fe0cz\"]", read_as<Ids>, "UUID parsing failed: invalid character: found `z` at 36 at line 1 column 39"},
    {"[\"67e55044-10b1-426f-9247\"]", read_as<Ids>, "UUID parsing failed: invalid group count: expected 5, found 4 at line 1 column 26"},
    {"[\"67e5504-410b1-426f-9247-bb680e5fe0c8\"]", read_as<Ids>, "UUID parsing failed: invalid group length in group 0: expected 8, found 7 at line 1 column 39"},
    {"[\"67e55044\"]", read_as<Ids>, "UUID parsing failed: invalid length: expected length 32 for simple format, found 8 at line 1 column 11"},
    {"[5]", read_as<Ids>, "invalid type: integer `5`, expected a formatted UUID string at line 1 column 2"},

    // The field-error map and the error shapes.
    {"{\"message\":\"m\"}", read_as<ValidationErrorData>, R"(ok {"errors":null,"message":"m"})"},
    {"{\"errors\":null,\"message\":\"m\"}", read_as<ValidationErrorData>, R"(ok {"errors":null,"message":"m"})"},
    {"{\"errors\":{},\"message\":\"m\"}", read_as<ValidationErrorData>, R"(ok {"errors":{},"message":"m"})"},
    {"{\"errors\":{\"slug\":[\"a\"],\"name\":[\"b\",\"c\"],\"z\":[]},\"message\":\"m\"}", read_as<ValidationErrorData>, R"(ok {"errors":{"name":["b","c"],"slug":["a"],"z":[]},"message":"m"})"},
    {"{\"errors\":{\"name\":[\"x\"],\"name\":[\"y\"]},\"message\":\"m\"}", read_as<ValidationErrorData>, R"(ok {"errors":{"name":["y"]},"message":"m"})"},
    {"{\"errors\":{\"name\":\"x\"},\"message\":\"m\"}", read_as<ValidationErrorData>, "invalid type: string \"x\", expected a sequence at line 1 column 22"},
    {"{\"errors\":{\"name\":[1]},\"message\":\"m\"}", read_as<ValidationErrorData>, "invalid type: integer `1`, expected a string at line 1 column 22"},
    {"{\"errors\":{\"name\":null},\"message\":\"m\"}", read_as<ValidationErrorData>, "invalid type: null, expected a sequence at line 1 column 23"},
    {"{\"errors\":[],\"message\":\"m\"}", read_as<ValidationErrorData>, "invalid type: sequence, expected struct ValidationErrorDataErrors at line 1 column 10"},
    {"{\"errors\":{\"a\":1,\"b\":[}", read_as<ValidationErrorData>, "expected value at line 1 column 23"},
    {"[]", read_as<CompanyShowResponse401>, "invalid length 0, expected struct CompanyShowResponse401 with 1 element at line 1 column 2"},
    {"{\"errors\":{\"email\":[\"taken\"]},\"message\":\"m\"}", read_as<InviteResponse422>, R"(ok {"errors":{"email":["taken"]},"message":"m"})"},
    {"{\"message\":\"m\"}", read_as<InviteResponse422>, "missing field `errors` at line 1 column 15"},
    {"{\"errors\":5,\"message\":\"m\"}", read_as<InviteResponse422>, "invalid type: integer `5`, expected struct CompanyInvitationStoreResponse422Errors at line 1 column 11"},

    // Strings.
    {"[\"a\\\"\\\\\\/\\b\\f\\n\\r\\t\\u00e9\\ud83d\\ude00\"]", read_as<MessageData>, "ok {\"message\":\"a\\\"\\\\/\\b\\f\\n\\r\\t\xC3\xA9\xF0\x9F\x98\x80\"}"},
    {"[\"a\\x\"]", read_as<MessageData>, "invalid escape at line 1 column 5"},
    {"[\"\\ud83d\"]", read_as<MessageData>, "unexpected end of hex escape at line 1 column 9"},
    {"[\"\\ude00\"]", read_as<MessageData>, "lone leading surrogate in hex escape at line 1 column 8"},
    {"[\"\\u12\"]", read_as<MessageData>, "invalid escape at line 1 column 8"},
    {"[\"a\tb\"]", read_as<MessageData>, "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 4"},
    {"[\"abc", read_as<MessageData>, "EOF while parsing a string at line 1 column 5"},
    {"[\"\xFF\"]", read_as<MessageData>, "invalid unicode code point at line 1 column 4"},
    {"[\"\xC3\xA9\"]", read_as<MessageData>, "ok {\"message\":\"\xC3\xA9\"}"},
    {"[5.5]", read_as<MessageData>, "invalid type: floating point `5.5`, expected a string at line 1 column 4"},
    {"[\"\\u0001\\n\"]", read_as<Numbers>, "invalid type: string \"\\u{1}\\n\", expected i64 at line 1 column 11"},

    // Lists, JSON values and nesting.
    {"{\"extra\":{\"b\":1,\"a\":[1.50,-2,18446744073709551615,null],\"b\":2},\"tags\":[]}", read_as<Holder>, R"(ok {"extra":{"b":2,"a":[1.5,-2,18446744073709551615,null]},"tags":[]})"},
    {"{\"extra\":null,\"tags\":null}", read_as<Holder>, "invalid type: null, expected a sequence at line 1 column 25"},
    {"{\"extra\":1,\"tags\":[\"a\",2]}", read_as<Holder>, "invalid type: integer `2`, expected a string at line 1 column 24"},
    {"{\"extra\":1}", read_as<Holder>, "missing field `tags` at line 1 column 11"},
    {"{\"extra\":1,\"tags\":{}}", read_as<Holder>, "invalid type: map, expected a sequence at line 1 column 18"},
    {"{\"children\":[{\"children\":[],\"label\":\"leaf\"}],\"label\":\"root\"}", read_as<Tree>, R"(ok {"children":[{"children":[],"label":"leaf"}],"label":"root"})"},
    {"[[[[],\"leaf\"]],\"root\"]", read_as<Tree>, R"(ok {"children":[{"children":[],"label":"leaf"}],"label":"root"})"},
    {"{\"children\":[{\"label\":\"leaf\"}],\"label\":\"root\"}", read_as<Tree>, "missing field `children` at line 1 column 29"},
};

// Columns count bytes from 1. A scalar of the wrong type is reported at its last byte: in `[5.5]`
// that is column 4. A container of the wrong type is reported just before its opening bracket, as
// it has not been consumed yet. A missing member is reported at the closing brace, and a second
// `message` at the end of its repeated key: in `{"message":"a","message":"b"}` that is column 24.
TEST(JsonReader, FollowsTheRecordRules) {
    // The rows also fix which failure wins when a body has several. `{"perPage":"100"}` is refused
    // for the string and not for its missing members, and `{"message":null,"message":"b"}` for the
    // null before the repeated key is reached. With an optional `count`, a first null is accepted
    // and still counts as given, so the second `count` is a duplicate.
    for (const Case& c : cases) {
        // Integer rows sit on the edges of their types. 9223372036854775808 is one above the i64
        // maximum and is still named an integer because it fits 64 unsigned bits, while
        // 100000000000000000000 does not fit and is named a floating point number. A number
        // written as `1.0` or `1e3` is never taken as an integer, even though its value is whole.
        EXPECT_EQ(c.read(c.body), c.expected) << "body: " << c.body;
    }
}

// Builds `levels` arrays inside each other around `inner`, so `nested(2, "1")` gives `[[1]]` and
// an empty `inner` leaves `[]` in the middle. The count must not be negative, since the cast would
// turn it into a huge length.
std::string nested(int levels, std::string_view inner = "") {
    return std::string(static_cast<std::size_t>(levels), '[') + std::string(inner) +
           std::string(static_cast<std::size_t>(levels), ']');
}

TEST(JsonReader, SpendsTheNestingBudgetOnReadValuesOnly) {
    // The record itself is the first level: 126 more arrays make 127 open at once.
    EXPECT_EQ(read_as<Holder>("{\"extra\":" + nested(126) + ",\"tags\":[]}").substr(0, 2), "ok");
    // One array more makes 128 levels with the record. The prefix `{"extra":` takes 9 bytes, so
    // the 127th bracket, the one refused, stands at column 9 + 127 = 136.
    EXPECT_EQ(read_as<Holder>("{\"extra\":" + nested(127) + ",\"tags\":[]}"),
              "recursion limit exceeded at line 1 column 136");
    // Here no record surrounds the value, so all 127 levels are available to the arrays
    // themselves.
    EXPECT_EQ(read_as<json::Json>(nested(127)).substr(0, 2), "ok");
    // The failure comes at the bracket that opens level 128, before anything inside it is read.
    EXPECT_EQ(read_as<json::Json>(nested(128)), "recursion limit exceeded at line 1 column 128");
    // Skipped members nest as deep as they like, at either side of the budget and far past it,
    // and are walked without recursion (a hundred thousand levels would overflow the stack).
    for (const int levels : {127, 128, 500, 100000}) {
        // The unknown member stands before `message`, so the reader must come out of the skipped
        // value at the right byte to find the required member after it.
        EXPECT_EQ(read_as<MessageData>("{\"x\":" + nested(levels) + ",\"message\":\"m\"}"),
                  R"(ok {"message":"m"})")
            << levels;
        // Each round opens an object and an array, so the real depth is twice `levels`: 127 gives
        // 254 open containers and 100000 gives 200000. Mixing the two kinds also makes the skipper
        // remember which closing bracket belongs to which level.
        const std::string objects = [&] {
            std::string text;
            // The opening pieces come first and the closing ones last, with a single `1` between
            // them, so the text is balanced at every depth.
            for (int level = 0; level < levels; ++level) text += "{\"a\":[";
            text += "1";
            for (int level = 0; level < levels; ++level) text += "]}";
            return text;
        }();
        // This time the skipped member comes after `message`, so the record must still close
        // properly once the skipper returns.
        EXPECT_EQ(read_as<MessageData>("{\"message\":\"m\",\"x\":" + objects + "}"), R"(ok {"message":"m"})")
            << levels;
    }
    // Where a record family counts skipped values too, the same body runs out of budget.
    auto counted = json::parse_json_body<MessageData>("{\"x\":" + nested(500) + ",\"message\":\"m\"}",
                                                      {.unknown_members_spend_budget = true});
    // The option turns an accepted body into a refused one. The refusal has to be certain before
    // its failure is read.
    ASSERT_FALSE(counted);
    // The prefix `{"x":` takes 5 bytes and the record is level 1, so the 127th bracket exceeds the
    // budget at column 5 + 127 = 132.
    EXPECT_EQ(counted.failure().message, "recursion limit exceeded at line 1 column 132");
    // With 126 arrays and the record, exactly 127 levels are open, which is the most that the
    // default budget allows. Skipped and read values thus share the same limit under this option.
    EXPECT_TRUE(json::parse_json_body<MessageData>("{\"x\":" + nested(126) + ",\"message\":\"m\"}",
                                                   {.unknown_members_spend_budget = true}));
}

// The three reads below meet the same 8,388,608 brackets by different routes: skipped as an
// unknown member, read as a JSON value, and read as a record that contains itself.
TEST(JsonReader, SurvivesEightMebibytesOfOpeningBrackets) {
    const std::string brackets(8 << 20, '[');
    // Skipping spends no budget, so it runs to the end of the body and reports the unclosed list
    // there. The 5 bytes of `{"x":` are added to the bracket count, which gives column 8388613.
    EXPECT_EQ(read_as<MessageData>("{\"x\":" + brackets),
              fmt::format("EOF while parsing a list at line 1 column {}", brackets.size() + 5));
    // A value that is read stops at level 128, so the length of the body makes no difference to
    // the depth reached.
    EXPECT_EQ(read_as<json::Json>(brackets), "recursion limit exceeded at line 1 column 128");
    // In array form a tree's first element is its list of children, so the brackets open a record
    // and a list by turns. Both spend the budget, and the limit falls at the same column as for
    // plain arrays.
    EXPECT_EQ(read_as<Tree>(brackets), "recursion limit exceeded at line 1 column 128");
}

// Skipping one value by itself: "ok" and the byte it stopped before, or the failure text. A
// budget spends the nesting of the skipped value as a record family that counts it would.
struct SkipCase {
    std::string_view body;
    // Zero keeps the default options, under which skipped values are not counted. Rows that leave
    // this member out therefore test the syntax rules alone.
    int spent_budget = 0;
    std::string_view expected;
};

// Drives the reader without any record around it, so positions count from the start of the skipped
// value itself. Reporting the next byte shows that the skipper neither stopped early nor ran past
// the value.
std::string skipped(const SkipCase& c) {
    json::ReadOptions options;
    // The budget and the flag are set together, because the smaller budget limits skipped values
    // only when they are counted.
    if (c.spent_budget > 0) options = {.nesting_budget = c.spent_budget, .unknown_members_spend_budget = true};
    json::JsonReader in(c.body, options);
    // The text is taken from the reader itself, which keeps the reason and the position of its
    // last failure.
    if (!in.skip_value()) return in.failure_text();
    // Whitespace after the value is passed over first, so `{} ,` reports the comma and not the
    // space. A negative result means that the body has ended.
    const int next = in.peek_ws();
    // The byte is turned back into a character only after the end of the body has been ruled out.
    return next < 0 ? "ok" : "ok, then " + std::string(1, static_cast<char>(next));
}

TEST(JsonReader, SkipsOneValueOfAnyShape) {
    // Skipped values word a comma before a closing bracket differently from members that are read:
    // `[1,]` gives `expected value` here, while `["a",]` read as a record gives `trailing comma`.
    // The end of the body differs too, as `[1,` was waiting for a value but `{"a":1,` still counts
    // as an unfinished object. A line break sets the column back to 0, which is where `[{"a":[`
    // followed by one ends.
    const SkipCase cases[] = {
        // Scalars stop where they end.
        {.body = "null,", .expected = "ok, then ,"},
        {.body = "-1.5e3]", .expected = "ok, then ]"},
        {.body = "\"a\\\"]\" }", .expected = "ok, then }"},
        // Empty containers, nested arrays in objects and back out.
        {.body = "[]", .expected = "ok"},
        {.body = "{} ,", .expected = "ok, then ,"},
        {.body = "[[],{},[{}],{\"a\":[]}]x", .expected = "ok, then x"},
        {.body = "{\"a\":[1,{\"b\":[[],{\"c\":null}]},2],\"d\":{\"e\":[]},\"f\":true}:", .expected = "ok, then :"},
        {.body = "[ 1 ,\n  { \"a\" : [ ] ,\"b\":\"]\" } ] ]", .expected = "ok, then ]"},
        // A missing comma.
        {.body = "[1 2]", .expected = "expected `,` or `]` at line 1 column 4"},
        {.body = "{\"a\":1 \"b\":2}", .expected = "expected `,` or `}` at line 1 column 8"},
        {.body = "[[1] [2]]", .expected = "expected `,` or `]` at line 1 column 6"},
        {.body = "{\"a\":{} \"b\":2}", .expected = "expected `,` or `}` at line 1 column 9"},
        // A close that does not match what is open.
        {.body = "[1}", .expected = "expected `,` or `]` at line 1 column 3"},
        {.body = "{\"a\":1]", .expected = "expected `,` or `}` at line 1 column 7"},
        {.body = "[}", .expected = "expected value at line 1 column 2"},
        {.body = "{]", .expected = "key must be a string at line 1 column 2"},
        {.body = "[{\"a\":1]]", .expected = "expected `,` or `}` at line 1 column 8"},
        {.body = "{\"a\":[1}}", .expected = "expected `,` or `]` at line 1 column 8"},
        {.body = "]", .expected = "expected value at line 1 column 1"},
        // Commas with nothing after or before them.
        {.body = "[1,]", .expected = "expected value at line 1 column 4"},
        {.body = "{\"a\":1,}", .expected = "key must be a string at line 1 column 8"},
        {.body = "[,1]", .expected = "expected value at line 1 column 2"},
        {.body = "{,}", .expected = "key must be a string at line 1 column 2"},
        {.body = "[1,,2]", .expected = "expected value at line 1 column 4"},
        // Keys and colons.
        {.body = "{1:2}", .expected = "key must be a string at line 1 column 2"},
        {.body = "{\"a\" 1}", .expected = "expected `:` at line 1 column 6"},
        {.body = "{\"a\":1,\"b\"}", .expected = "expected `:` at line 1 column 11"},
        {.body = "{\"a\\q\":1}", .expected = "invalid escape at line 1 column 5"},
        // The end of the body inside the value.
        {.body = "", .expected = "EOF while parsing a value at line 1 column 0"},
        {.body = " \n ", .expected = "EOF while parsing a value at line 2 column 1"},
        {.body = "[", .expected = "EOF while parsing a list at line 1 column 1"},
        {.body = "{", .expected = "EOF while parsing an object at line 1 column 1"},
        {.body = "[1", .expected = "EOF while parsing a list at line 1 column 2"},
        {.body = "[1,", .expected = "EOF while parsing a value at line 1 column 3"},
        {.body = "{\"a\"", .expected = "EOF while parsing an object at line 1 column 4"},
        {.body = "{\"a\":", .expected = "EOF while parsing a value at line 1 column 5"},
        {.body = "{\"a\":1", .expected = "EOF while parsing an object at line 1 column 6"},
        {.body = "{\"a\":1,", .expected = "EOF while parsing an object at line 1 column 7"},
        {.body = "{\"a", .expected = "EOF while parsing a string at line 1 column 3"},
        {.body = "[{\"a\":[\n", .expected = "EOF while parsing a list at line 2 column 0"},
        // The nesting budget, where skipped values spend it: a budget of N holds N - 1 open
        // levels, as for values read, however many siblings open and close before.
        {.body = "[[[1]]]", .spent_budget = 4, .expected = "ok"},
        {.body = "[[[[1]]]]", .spent_budget = 4, .expected = "recursion limit exceeded at line 1 column 4"},
        {.body = "{\"a\":{\"b\":{\"c\":{}}}}", .spent_budget = 5, .expected = "ok"},
        {.body = "{\"a\":{\"b\":{\"c\":{\"d\":[]}}}}", .spent_budget = 5, .expected = "recursion limit exceeded at line 1 column 21"},
        {.body = "[[[]],{\"a\":[]},[[2],[3]],{}]", .spent_budget = 4, .expected = "ok"},
        {.body = "[[[]],{\"a\":[]},[[2],[[3]]],{}]", .spent_budget = 4, .expected = "recursion limit exceeded at line 1 column 22"},
    };
    // In the last budget row siblings open and close before the failure, so closing a level has to
    // give its budget back. At column 22 only the brackets from columns 1, 16, 21 and 22 are open,
    // and a budget of 4 holds 3.
    for (const SkipCase& c : cases) {
        // The body is added to the message because the rows have no names to tell them apart.
        EXPECT_EQ(skipped(c), c.expected) << "body: " << c.body;
    }
}

// Covers order and repeated names together, with enough members that an object which sorted its
// keys or looked them up by hash would show a different order.
TEST(JsonReader, KeepsLargeJsonObjectsInReceivedOrder) {
    std::string body = "{";
    // Keys run downwards from `k40` to `k1`, so the received order is neither numeric nor
    // alphabetical. Each piece ends in a comma, which the line after the loop relies on.
    for (int i = 40; i > 0; --i) body += fmt::format("\"k{}\":{},", i, i);
    // `k3` is already present, so this adds one new key, `k50`, and replaces one value.
    body += "\"k3\":\"last\",\"k50\":50}";
    auto value = json::parse_json_body<json::Json>(body);
    ASSERT_TRUE(value);
    // 40 keys from the loop and `k50` make 41, since the repeated `k3` is not stored twice. The
    // check also comes before the lookup by name below, which could otherwise add a missing key.
    ASSERT_EQ(value->size(), 41U);
    EXPECT_EQ(value->begin().key(), "k40");
    // The later of two equal names wins inside a plain JSON value. A record member given twice is
    // refused instead.
    EXPECT_EQ((*value)["k3"], "last");
    // The end iterator itself refers to no member, so the last one is reached by stepping back
    // from it.
    EXPECT_EQ(std::prev(value->end()).key(), "k50");
}

TEST(JsonReader, ReadsListAnswersAsWholeBodies) {
    using List = std::vector<PageMetaData>;
    // The two rows use different forms, array and object, so the form is chosen for each element
    // and not once for the list.
    auto pages = json::parse_json_body<List>("[[1,1,1,1],{\"currentPage\":2,\"lastPage\":2,\"perPage\":1,\"total\":2}]");
    ASSERT_TRUE(pages);
    ASSERT_EQ(pages->size(), 2U);
    // The size was asserted above, so indexing the second element stays within bounds.
    EXPECT_EQ((*pages)[1].currentPage, 2);
    // The brace is the first byte and has not been consumed when its type is refused, so the
    // column is 0.
    auto refused = json::parse_json_body<List>("{}");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.failure().message, "invalid type: map, expected a sequence at line 1 column 0");
}

// The failure text of a body, or "ok"; a record that holds a secret has no answer value.
template <class T>
std::string failure_of(std::string_view body) {
    // Unlike `read_as`, this never builds an answer value, so it also compiles for the types that
    // hold a secret.
    auto result = json::parse_json_body<T>(body);
    return result ? "ok" : result.failure().message;
}

// The failure of a body that holds a secret says what kind of value stood in the wrong place,
// at the same position, but never the value itself.
TEST(JsonReader, NeverQuotesWhatASecretBodyHeld) {
    // Only the kind of the wrong value is listed. The position is taken from the ordinary record
    // at run time, and the last row uses the array form.
    const std::pair<std::string_view, std::string_view> bodies[] = {
        {R"({"name":"n","value":123456})", "integer"},
        {R"({"name":"n","value":-1.5})", "floating point"},
        {R"({"name":"n","value":true})", "boolean"},
        {R"(["n",["s3cr3t"]])", "sequence"},
    };
    for (const auto& [body, kind] : bodies) {
        // `Shown` is read as the reference. It quotes the value, but the place of its failure must
        // be the same as for `Revealed`.
        std::string shown = failure_of<Shown>(body);
        // The last ` at line ` is searched for, so the same words inside a quoted value could not
        // cut the text too early. If the body were accepted there would be no position, and
        // `substr` would throw and fail the test.
        std::string position = shown.substr(shown.rfind(" at line "));
        EXPECT_EQ(failure_of<Revealed>(body),
                  fmt::format("invalid type: {}, expected a string{}", kind, position));
    }
    // The whole body is a string here, so the refusal concerns the record and not one of its
    // members. The position is the closing quote, column 8.
    EXPECT_EQ(failure_of<Shown>(R"("s3cr3t")"),
              "invalid type: string \"s3cr3t\", expected struct Shown at line 1 column 8");
    // The type name may still be shown, because it comes from the program and not from the body.
    EXPECT_EQ(failure_of<Revealed>(R"("s3cr3t")"),
              "invalid type: string, expected struct Revealed at line 1 column 8");
    // Failures that never held a value read as for any record.
    EXPECT_EQ(failure_of<Revealed>(R"({"name":"n"})"), "missing field `value` at line 1 column 12");
    // The key may be named as well, since it is a known member name. Its second appearance ends at
    // column 31.
    EXPECT_EQ(failure_of<Revealed>(R"({"name":"n","value":"a","value":"b"})"),
              "duplicate field `value` at line 1 column 31");
    // A correct body is accepted in array form too, so the refusals above come from the values and
    // not from the type.
    EXPECT_EQ(failure_of<Revealed>(R"(["n","v"])"), "ok");
}

// A quiet record keeps its words, numbers and UUID characters out of its failures, whether it
// is read from a body or converted from a value, and still becomes an answer value.
TEST(JsonReader, QuietRecordsNeverQuoteWhatTheyFound) {
    // Each row spoils one member and leaves the others valid, so the failure can come from that
    // member alone. 4294967296 is 2 to the power of 32, which is above the i32 maximum of
    // 2147483647. The UUID row keeps the position of the wrong character, counted from 1, but
    // drops the character itself.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"(["s3cr3t",1,"6b7c8d9e-0f1a-4b2c-9d3e-4f5a6b7c8d9e","p"])",
         "unknown variant, expected one of `mariadb`, `postgres`, `mysql`"},
        {R"(["mysql",4294967296,"6b7c8d9e-0f1a-4b2c-9d3e-4f5a6b7c8d9e","p"])",
         "invalid value: integer, expected i32"},
        {R"(["mysql",2.5,"6b7c8d9e-0f1a-4b2c-9d3e-4f5a6b7c8d9e","p"])",
         "invalid type: floating point, expected i32"},
        {R"(["mysql",1,"s3cr3t","p"])", "UUID parsing failed: invalid character at 1"},
        {R"(["mysql",1,"6b7c8d9e-0f1a-4b2c-9d3e-4f5a6b7c8d9e",["s3cr3t"]])",
         "invalid type: sequence, expected a string"},
    };
    for (const auto& [body, expected] : cases) {
        // The same body takes both routes, first as text and then as a parsed value, and a single
        // expected text serves for the two.
        std::string read = failure_of<Shared>(body);
        // Only the position is cut off. If the body were accepted, nothing would be cut and `ok`
        // would fail the comparison.
        EXPECT_EQ(read.substr(0, read.rfind(" at line ")), expected) << body;
        auto converted = json::convert_json_value<Shared>(json::Json::parse(body));
        // The loop ends at the first row that converts, because there would be no failure to read
        // on the next line.
        ASSERT_FALSE(converted) << body;
        EXPECT_EQ(converted.failure().message, expected) << body;
    }
    // With valid members the record is read and written as usual. Being quiet changes the failures
    // only, so the answer value does contain the password.
    auto shown = json::parse_json_body<Shared>(R"(["mysql",3306,"6b7c8d9e-0f1a-4b2c-9d3e-4f5a6b7c8d9e","p"])");
    ASSERT_TRUE(shown) << shown.failure().message;
    EXPECT_EQ(json::to_json_value(*shown).dump(),
              R"({"engine":"mysql","port":3306,"owner":"6b7c8d9e-0f1a-4b2c-9d3e-4f5a6b7c8d9e","password":"p"})");
    // Conversions of other records still say what they found.
    auto loud = json::convert_json_value<Ids>(json::Json::parse(R"({"uuid":"s3cr3t"})"));
    ASSERT_FALSE(loud);
    EXPECT_NE(loud.failure().message.find("found `s`"), std::string::npos);
}

// A record that holds a secret is quiet wherever it stands: held by an ordinary record, its
// own members' records, lists and maps included. The same shape without the mark still quotes
// what it found, read from a body or converted from a value.
TEST(JsonReader, SecretRecordsAreQuietAtAnyDepth) {
    // One wrong inner value with the two texts expected for it: `plain` for the record that quotes
    // what it found and `secret` for the one that does not.
    struct Row {
        // Raw JSON that is pasted into the outer body, so a string has to bring its own quotes.
        std::string_view held;
        std::string_view plain;
        std::string_view secret;
        bool converted = true;  // a value in memory has one member per name
    };
    // The rows go deeper step by step: the held record itself, its own member, a record inside it,
    // a list of records and a map of numbers. The two texts differ only in the quoted value,
    // except for the duplicate name, which quotes no value and so reads the same for both.
    const Row rows[] = {
        {R"("s3cr3t")", R"(invalid type: string "s3cr3t", expected struct Plain)",
         "invalid type: string, expected struct Vault"},
        {R"({"token":4242424242})", "invalid type: integer `4242424242`, expected a string",
         "invalid type: integer, expected a string"},
        {R"({"inner":{"engine":"s3cr3t"}})",
         "unknown variant `s3cr3t`, expected one of `mariadb`, `postgres`, `mysql`",
         "unknown variant, expected one of `mariadb`, `postgres`, `mysql`"},
        {R"({"inner":{"port":4294967296}})", "invalid value: integer `4294967296`, expected i32",
         "invalid value: integer, expected i32"},
        {R"({"more":[{"owner":"s3cr3t"}]})", "UUID parsing failed: invalid character: found `s` at 1",
         "UUID parsing failed: invalid character at 1"},
        {R"({"more":[true]})", "invalid type: boolean `true`, expected struct Inner",
         "invalid type: boolean, expected struct Inner"},
        {R"({"ports":{"a":"s3cr3t"}})", R"(invalid type: string "s3cr3t", expected i32)",
         "invalid type: string, expected i32"},
        {R"({"token":"a","token":"b"})", "duplicate field `token`", "duplicate field `token`", false},
    };
    // Texts without a position come back whole, because a failed search makes `substr` take
    // everything.
    auto without_position = [](const std::string& text) { return text.substr(0, text.rfind(" at line ")); };
    for (const Row& row : rows) {
        // The trace adds the row to each failure below, including those of the fatal assertions,
        // which carry no message of their own.
        SCOPED_TRACE(std::string(row.held));
        // Doubled braces stand for literal ones in a format string, so only the inner pair is
        // replaced. A held value of `7` would give `{"label":"l","held":7}`.
        const std::string body = fmt::format(R"({{"label":"l","held":{}}})", row.held);
        // Both types read the identical body, so a difference in the text can come only from the
        // record that is held, not from the ordinary one around it.
        EXPECT_EQ(without_position(failure_of<Keeper<Plain>>(body)), row.plain);
        EXPECT_EQ(without_position(failure_of<Keeper<Vault>>(body)), row.secret);
        // Parsing the body to a value already merges the two `token` members, so the duplicate
        // could not be found by converting it.
        if (!row.converted) continue;
        auto plain = json::convert_json_value<Keeper<Plain>>(json::Json::parse(body));
        ASSERT_FALSE(plain);
        EXPECT_EQ(plain.failure().message, row.plain);
        // Conversion has to pass the silence down through lists and maps by itself, as it does not
        // use the body reader's text or positions.
        auto secret = json::convert_json_value<Keeper<Vault>>(json::Json::parse(body));
        ASSERT_FALSE(secret);
        EXPECT_EQ(secret.failure().message, row.secret);
    }
}

TEST(JsonReader, NamesRecordsAfterTheirTypes) {
    // The name is the bare type name, without its namespace. It is the text that follows `expected
    // struct` in the failures.
    EXPECT_EQ(json::record_name<MessageData>(), "MessageData");
    // The generic error shapes are named by their reading, their field map after the body.
    EXPECT_EQ(read_as<CompanyShowResponse401>("7"),
              "invalid type: integer `7`, expected struct CompanyShowResponse401 at line 1 column 1");
    // The name of the field map is built from the name of the body with `Errors` added, so the
    // same shape read for another response reports another name. The column is that of the colon
    // before the refused list.
    EXPECT_EQ(read_as<InviteResponse422>(R"({"errors":[],"message":"m"})"),
              "invalid type: sequence, expected struct CompanyInvitationStoreResponse422Errors at line 1 column 10");
}

// Uses the shared types directly, without the table, so that member values are compared as well as
// the written text.
TEST(SharedEnvelopes, ParseWholeBodiesAndWriteThePageMetadata) {
    auto message = json::parse_json_body<api::MessageData>("{\"message\":\"Done.\"}");
    ASSERT_TRUE(message);
    EXPECT_EQ(message->message, "Done.");
    // In array form `detail` comes before `message`, so `d` is the detail. Swapping the two
    // members in the type would silently swap their values for array bodies.
    auto refusal = json::parse_json_body<api::HostingRefusalData>("[\"d\",\"m\"]");
    ASSERT_TRUE(refusal);
    EXPECT_EQ(*refusal, (HostingRefusalData{"d", "m"}));
    auto invalid = json::parse_json_body<api::ValidationErrorData>("{\"errors\":{\"b\":[\"x\"],\"a\":[]},\"message\":\"m\"}");
    ASSERT_TRUE(invalid);
    // The field map is optional and can be null, so its presence is asserted before it is
    // dereferenced.
    ASSERT_TRUE(invalid->errors);
    // `b` was received first, yet `a` is the first entry, so this map orders its fields by name.
    // Plain JSON values keep the received order instead.
    EXPECT_EQ(invalid->errors->begin()->first, "a");
    // The four values are given in member order: current page, last page, page size and total. The
    // written object keeps that order.
    EXPECT_EQ(json::to_json_value(api::PageMetaData{2, 5, 100, 431}).dump(),
              R"({"currentPage":2,"lastPage":5,"perPage":100,"total":431})");
    // Neither -1 nor 0 is refused or adjusted on writing, so code that needs sensible page numbers
    // has to check them itself.
    EXPECT_EQ(json::to_json_value(api::PageMetaData{-1, 0, 0, 0}).dump(),
              R"({"currentPage":-1,"lastPage":0,"perPage":0,"total":0})");
}

}  // namespace
}  // namespace reader_test
}  // namespace harbrix
