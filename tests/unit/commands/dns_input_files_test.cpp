// The dns group's local inputs: the bounded UTF-8 file read on real files, the import line
// grammar and its gathering into sets, the JSON record-set check, the record type words and
// record lines, and the zone and change-list texts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/dns/dns_text.hpp"
#include "commands/dns/input_files.hpp"
#include "commands/dns/record_types.hpp"
#include "commands/command_fixtures.hpp"
#include "json/record.hpp"
#include "support/run_harbrix.hpp"
#include "support/shown_text.hpp"

namespace harbrix {
namespace dns_input_files_test {
namespace {

using api::DnsRecordType;
using api::PreviewDnsImportRequestRecordSetsItem;
using testing::TempDir;
using testing::write_file;

// "{name} {ttl} {type} [v1|v2]" per set, or the failure's message.
std::string sets_of(const Result<std::vector<PreviewDnsImportRequestRecordSetsItem>>& sets) {
    // A failure is folded into the same string as a success, so one table can hold good inputs and
    // refused ones side by side.
    if (!sets)
        return sets.failure().message;
    std::string out;
    for (const auto& set : *sets) {
        if (!out.empty())
            out += "; ";
        // The TTL is printed from its parsed number, not from the typed text, which is why "+7" in
        // a row below comes out as 7.
        out += set.relativeName + " " + std::to_string(set.ttlSeconds) + " " +
               std::string(json::wire_word(set.recordType)) + " [";
        for (std::size_t i = 0; i < set.values.size(); ++i)
            out += (i ? "|" : "") + set.values[i];
        out += "]";
    }
    return out;
}

TEST(DnsInputFile, ReadsOneBoundedRegularUtf8File) {
    TempDir dir;
    // The limit is 256 * 1024 = 262144 bytes and is inclusive: this file is exactly at it, and the
    // next one is a single byte over.
    const std::string exact = write_file(dir, "exact", std::string(262144, 'a'));
    const std::string over = write_file(dir, "over", std::string(262145, 'a'));
    const std::string bom = write_file(dir, "bom", "\xEF\xBB\xBFx");
    // In UTF-8 the byte E9 opens a three-byte sequence. Here the file ends right after it, so the
    // content is not valid UTF-8 and the read has to fail.
    const std::string latin1 = write_file(dir, "latin1", "caf\xE9");
    const std::string missing = (dir.path() / "missing").string();

    auto read = read_dns_input_file(exact);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->size(), 262144u);
    EXPECT_EQ(*read_dns_input_file(bom), "\xEF\xBB\xBFx")
        << "nothing is removed, not even a byte-order mark";

    // Two messages cover four causes. Size and file kind share the first, so a directory is
    // reported like an oversized file; bad encoding and a missing file share the second. All of
    // them exit as Unusable.
    const struct {
        std::string path;
        std::string message;
    } refusals[] = {
        {over, "the file [" + over + "] is not a regular file of at most 262144 bytes"},
        {dir.str(), "the file [" + dir.str() + "] is not a regular file of at most 262144 bytes"},
        {latin1, "the file [" + latin1 + "] could not be read"},
        {missing, "the file [" + missing + "] could not be read"},
    };
    for (const auto& refusal : refusals) {
        auto failed = read_dns_input_file(refusal.path);
        ASSERT_FALSE(failed) << refusal.path;
        EXPECT_EQ(failed.failure().message, refusal.message);
        EXPECT_EQ(failed.failure().exit_kind, ExitKind::Unusable);
    }
}

TEST(DnsImportText, GrammarAndGathering) {
    const struct {
        const char* text;
        std::string sets;
    } rows[] = {
        {"www 300 A 192.0.2.1\nWWW 300 a 192.0.2.2\nwww 600 a 192.0.2.3\n",
         "www 300 a [192.0.2.1|192.0.2.2]; www 600 a [192.0.2.3]"},
        {"@ 3600 mx 10 mail.example.com.\n", "@ 3600 mx [10 mail.example.com.]"},
        {"@ 300 txt \"v=spf1 -all\"   # kept\n", "@ 300 txt [\"v=spf1 -all\"   # kept]"},
        {"a 0 Aaaa 2001:db8::1\nb -5 a 192.0.2.1\nc +7 ns ns1.",
         "a 0 aaaa [2001:db8::1]; b -5 a [192.0.2.1]; c 7 ns [ns1.]"},
        {"www 300 a 192.0.2.1\r\n# note\r\n\r\nmail 300 a 192.0.2.9\r\n",
         "www 300 a [192.0.2.1]; mail 300 a [192.0.2.9]"},
        {"  \t\u00A0www\u2003300 a 192.0.2.1\u00A0\n", "www 300 a [192.0.2.1]"},
        {"\n# only\n   \n#x 1 a b\n", "the import file [f.zone] holds no record sets"},
        {"\n# note\nwww 5m a 192.0.2.1\n", "import line 3: \"5m\" is not a whole TTL."},
        {"www 99999999999999999999 a x\n",
         "import line 1: \"99999999999999999999\" is not a whole TTL."},
        {"@ 3600 SOA ns1. host. 1 2 3 4 5\n",
         "import line 1: \"SOA\" is not a supported record type."},
        {"a 1 a x\n\nb 1 a x\nwww 300 a\n", "import line 4: use \"name TTL type value\"."},
        {"www 300\n", "import line 1: use \"name TTL type value\"."},
        {"www 300 bad x\nwww x a y\n", "import line 1: \"bad\" is not a supported record type."},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(sets_of(parse_zone_import_text(row.text, "f.zone")), row.sets) << row.text;
    }
    // CRLF input must give exactly the sets of LF input. A carriage return left on the line would
    // otherwise end up inside the last value.
    const std::string lf = sets_of(parse_zone_import_text("a 1 a x\nb 2 txt y\n", "f"));
    EXPECT_EQ(sets_of(parse_zone_import_text("a 1 a x\r\nb 2 txt y\r\n", "f")), lf);
}

TEST(DnsImportFile, ReadFailuresPassThroughAndTheFileNamesTheEmptyCase) {
    TempDir dir;
    // A file that reads well but holds only comments fails in the parser, and the path given to
    // the reader is the name shown in that message. The directory below fails earlier, with the
    // message of the bounded read.
    const std::string comments = write_file(dir, "c.zone", "# nothing\n");
    EXPECT_EQ(sets_of(read_zone_import_file(comments)),
              "the import file [" + comments + "] holds no record sets");
    EXPECT_EQ(sets_of(read_zone_import_file(dir.str())),
              "the file [" + dir.str() + "] is not a regular file of at most 262144 bytes");
}

TEST(DnsRecordSetCheck, NameFirstThenTtlAndValues) {
    // The order of checks shows in the first row: name, TTL and values are all wrong, yet only the
    // name is reported. TTL and values share one message. The last row marks how far the check
    // goes: a name of one space and a single empty value both pass, since nothing is trimmed and
    // only the number of values counts.
    const struct {
        PreviewDnsImportRequestRecordSetsItem set;
        std::string outcome;
    } rows[] = {
        {{DnsRecordType::a, "", 0, {}},
         "L needs a \"relativeName\" (use \"@\" for the zone apex)."},
        {{DnsRecordType::a, "www", 0, {"x"}},
         "L needs a whole \"ttlSeconds\" of at least 1 and at least one value."},
        {{DnsRecordType::a, "www", 300, {}},
         "L needs a whole \"ttlSeconds\" of at least 1 and at least one value."},
        {{DnsRecordType::a, " ", 1, {""}}, "ok"},
    };
    for (const auto& row : rows) {
        auto checked = check_record_set_item(row.set, "L");
        EXPECT_EQ(checked ? std::string("ok") : checked.failure().message, row.outcome);
    }
}

TEST(DnsRecordTypes, WordsKeysAndLines) {
    EXPECT_EQ(dns_record_type_upper_word(DnsRecordType::aaaa), "AAAA");
    EXPECT_EQ(format_record_set_line("mx", "mail", 3600), "\n  MX mail ttl 3600");
    // An empty name and a negative TTL are printed as they are; the two spaces after A are the gap
    // around the empty name.
    EXPECT_EQ(format_record_set_line("a", "", -5), "\n  A  ttl -5");

    // A key is the name and type alone, so TTL and values are dropped. The type word is matched
    // without regard to case, and www keeps two keys because its types differ.
    auto keys = collect_zone_record_set_keys(
        {{"MX", "@", 300, {}}, {"aaaa", "www", 1, {}}, {"MX", "www", 1, {}}});
    ASSERT_TRUE(keys);
    EXPECT_EQ(*keys, (std::vector<RecordSetKey>{{"@", DnsRecordType::mx},
                                                {"www", DnsRecordType::aaaa},
                                                {"www", DnsRecordType::mx}}));
    // One unsupported type refuses the whole collection, although the "a" set before it is fine.
    // The padded words show that a type is not trimmed before it is matched, and the message
    // repeats it with its spaces.
    for (const char* type : {"SOA", " a", "a "}) {
        auto refused = collect_zone_record_set_keys({{"a", "x", 1, {}}, {type, "y", 1, {}}});
        ASSERT_FALSE(refused) << type;
        EXPECT_EQ(refused.failure().message,
                  std::string("the zone reports \"") + type +
                      "\", which is not a record type this CLI can copy.");
    }
}

// One zone object is changed step by step through three renderings, so each expected text also
// depends on the assignments made before it.
TEST(DnsZoneText, EveryOptionalLine) {
    api::DnsZoneData zone;
    zone.hostname = "example.com";
    zone.uuid = "z-1";
    zone.status = "active";
    zone.dnssecMode = "unsigned";
    zone.desiredGeneration = -3;
    // This instant is set while no applied generation is, and the text still says "never applied":
    // the generation decides, not the date.
    zone.lastAppliedAt = "2026-01-01T00:00:00Z";
    EXPECT_EQ(
        render_dns_zone(zone),
        "example.com (z-1)\nStatus: active  DNSSEC: unsigned  Generation: -3 (never applied)\n"
        "Delegation: none recorded\nNo record sets.");

    // With a generation present, the instant set earlier now appears beside it. A delegation
    // without nameservers reads "no nameservers", and the txt set without values ends in its two
    // separating spaces.
    zone.lastAppliedGeneration = 2;
    zone.delegation.emplace();
    zone.delegation->delegation = "delegated";
    zone.recordSets = {{"a", "www", 300, {"192.0.2.1", "192.0.2.2"}}, {"txt", "@", -1, {}}};
    EXPECT_EQ(render_dns_zone(zone),
              "example.com (z-1)\nStatus: active  DNSSEC: unsigned  Generation: -3 (applied "
              "generation 2 at "
              "2026-01-01T00:00:00Z)\nDelegation: delegated\n  observed as no nameservers\nRecord "
              "sets (2):\n"
              "www  300  a  192.0.2.1 192.0.2.2\n@  -1  txt  ");

    // Without the instant the generation stands alone in the brackets. The note line, absent from
    // the rendering before, appears once a note is set.
    zone.lastAppliedAt.reset();
    zone.delegation->note = "watching";
    zone.delegation->observedNameservers = {"ns1.", "ns2."};
    zone.recordSets.clear();
    EXPECT_EQ(
        render_dns_zone(zone),
        "example.com (z-1)\nStatus: active  DNSSEC: unsigned  Generation: -3 (applied generation "
        "2)\n"
        "Delegation: delegated\n  note    watching\n  observed as ns1., ns2.\nNo record sets.");
}

TEST(DnsChangeList, CountsUpperCasesAndShowsReasons) {
    // Neither the "old" value nor the TTL reaches the text. A missing reason prints nothing, but
    // an empty one still prints "()", so "update" is followed by the gap for its empty values and
    // then the brackets. Upper-casing goes beyond ASCII, as the accented type word shows.
    std::vector<api::DnsImportChangeData> changes{
        {"create", std::nullopt, "aaaa", "www", {"old"}, 300, {"2001:db8::1", "2001:db8::2"}},
        {"update", std::string(), "mx", "@", {}, 300, {}},
        {"skip", std::string("served elsewhere"), "\u00e9t\u00e9", "x", {}, 1, {"v"}},
    };
    EXPECT_EQ(testing::piped(render_dns_change_list(changes)),
              (std::vector<std::string>{
                  "  3 change(s):", "    www/AAAA  create  2001:db8::1, 2001:db8::2",
                  "    @/MX  update    ()", "    x/\u00c9T\u00c9  skip  v  (served elsewhere)"}));
    EXPECT_EQ(testing::piped(render_dns_change_list({})), std::vector<std::string>{"  0 change(s):"});
}

}  // namespace
}  // namespace dns_input_files_test
}  // namespace harbrix
