// The operator's and the environment's small directories: the generated hostname vocabulary,
// the reference directory and the Postgres extension usage report.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "model/hosting/hostname_vocabulary.hpp"
#include "model/hosting/postgres_extensions.hpp"
#include "model/hosting/references.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace {
namespace directories_test {

using namespace api;
using record_checks::FailureCase;

// Round trips one filled example of each directory, with nested lists both filled and empty, so
// that a member lost in reading or writing shows up.
TEST(HostingDirectoryRecords, ReadAndWriteBack) {
    // The position "verb" passes because the word record keeps it as text; the separate position
    // converter in the table below refuses it. The number of combinations is also carried as given
    // and not checked against the words listed.
    record_checks::expect_reads_and_writes_back<HostingGeneratedHostnameVocabularyData>(
        R"({"combinations":6,"words":[{"description":"Bright and clear","enabled":true,"name":"Lucid",)"
        R"("position":"adjective","slug":"lucid"},{"description":"A small bird","enabled":false,"name":"Wren",)"
        R"("position":"verb","slug":"wren"}]})");
    record_checks::expect_reads_and_writes_back<HostingReferenceDirectoryData>(
        R"({"producers":[{"fields":[{"name":"host","secret":false},{"name":"password","secret":true}],)"
        R"("key":"shop-db","kind":"database"},{"fields":[],"key":"STRIPE_KEY","kind":"secret"}]})");
    // The null databaseKey has to come back as null, while the empty selected list has to stay a
    // list.
    record_checks::expect_reads_and_writes_back<HostingPostgresExtensionUsageReportData>(
        R"({"extensions":[{"catalogued":true,"installed":[{"companyName":"Acme","companySlug":"acme",)"
        R"("databaseKey":null,"databaseUuid":"d-1","environmentName":"Shop","environmentUuid":"e-1"}],)"
        R"("name":"pgvector","offered":true,"selected":[]}]})");
}

// Short names for the readers, so that each table row fits its input, its reader and its expected
// outcome. Each one reads a whole body as the named record.
constexpr auto vocabulary = record_checks::read_outcome<api::HostingGeneratedHostnameVocabularyData>;
constexpr auto word = record_checks::read_outcome<api::HostingGeneratedHostnameWordData>;
constexpr auto references = record_checks::read_outcome<api::HostingReferenceDirectoryData>;
constexpr auto extensions = record_checks::read_outcome<api::HostingPostgresExtensionUsageReportData>;
// Built from the conversion function instead of a record type, since a position is a single word
// and not a record. Its rows therefore start from a bare JSON string, object or number.
constexpr auto position = record_checks::converted_outcome<convert_value_to_hostname_word_position>;

// Unknown members are skipped at any depth, as extra shows, but a fault in a nested record fails
// the whole directory. A producer's kind is checked against its four words, unlike a word's
// position, so "postgres" is refused there. In the row with the field named n, the missing
// `secret` is the field's own flag, not the producer's kind of the same name. Array forms are
// counted at each level: a word with four of five values and a producer with two of three both
// fail.
const FailureCase cases[] = {
    {R"({"combinations":0,"words":[]})", vocabulary, "ok"},
    {R"({"words":[]})", vocabulary, "missing field `combinations`"},
    {R"({"combinations":0,"words":null})", vocabulary, "invalid type: null, expected a sequence"},
    {R"([0])", vocabulary, "invalid length 1, expected struct HostingGeneratedHostnameVocabularyData with 2 elements"},
    {R"({"combinations":1,"words":[["d",true,"Wren","noun","wren"]],"extra":{"a":[{"b":null}]}})", vocabulary, "ok"},
    {R"(["d",true,"Wren","noun"])", word, "invalid length 4, expected struct HostingGeneratedHostnameWordData with 5 elements"},
    {R"({"description":null,"enabled":true,"name":"Wren","position":"noun","slug":"wren"})", word, "invalid type: null, expected a string"},
    {R"({"description":"d","enabled":true,"name":"Wren","position":"noun","slug":"wren"} [])", word, "trailing characters"},
    {R"("noun")", position, "ok"},
    {R"({"adjective":null})", position, "ok"},
    {R"("Noun")", position, "unknown variant `Noun`, expected `adjective` or `noun`"},
    {R"("verb")", position, "unknown variant `verb`, expected `adjective` or `noun`"},
    {R"({"adjective":null,"noun":null})", position, "invalid value: map, expected map with a single key"},
    {R"({"adjective":false})", position, "invalid type: boolean `false`, expected unit"},
    {R"(5)", position, "invalid type: integer `5`, expected string or map"},
    {R"({"producers":[]})", references, "ok"},
    {R"({"producers":null})", references, "invalid type: null, expected a sequence"},
    {R"({})", references, "missing field `producers`"},
    {R"({"producers":[{"fields":[["url",false]],"key":"cache","kind":{"redis":null}}]})", references, "ok"},
    {R"({"producers":[{"fields":[],"key":"k","kind":"postgres"}]})", references, "unknown variant `postgres`, expected one of `secret`, `database`, `redis`, `service`"},
    {R"({"producers":[[[],"k"]]})", references, "invalid length 2, expected struct HostingReferenceProducerData with 3 elements"},
    {R"({"producers":[{"fields":[{"name":"n"}],"key":"k","kind":"secret"}]})", references, "missing field `secret`"},
    {R"({"producers":[{"fields":[{"name":"n","secret":null}],"key":"k","kind":"secret"}]})", references, "invalid type: null, expected a boolean"},
    {R"({"extensions":[]})", extensions, "ok"},
    {R"({"extensions":null})", extensions, "invalid type: null, expected a sequence"},
    {R"({"extensions":[[true,[],"pg_trgm",false]]})", extensions, "invalid length 4, expected struct HostingPostgresExtensionUsageData with 5 elements"},
    {R"({"extensions":[{"catalogued":"true","installed":[],"name":"n","offered":true,"selected":[]}]})", extensions, "invalid type: string \"true\", expected a boolean"},
    {R"({"extensions":[{"catalogued":true,"installed":[],"name":"n","offered":true,"selected":null}]})", extensions, "invalid type: null, expected a sequence"},
    {R"({"extensions":[{"catalogued":true,"installed":[{"companyName":"A","databaseUuid":"d","environmentName":"E","environmentUuid":"e"}],"name":"n","offered":true,"selected":[]}]})", extensions, "missing field `companySlug`"},
};

TEST(HostingDirectoryRecords, FailAsAWhole) {
    // The table compares outcome text only, and "ok" does not show which value was read. The two
    // checks after it look at the values themselves.
    record_checks::expect_outcomes(cases);
    // The object spelling must give the same enumerator as the plain word would, not merely
    // convert without an error.
    EXPECT_EQ(*convert_value_to_hostname_word_position(json::Json::parse(R"({"adjective":null})")),
              HostnameWordPosition::adjective);
    // Follows the object spelling through a whole directory read, to show that the nested kind
    // ends up as the redis enumerator in the first producer.
    EXPECT_EQ(json::parse_json_body<api::HostingReferenceDirectoryData>(R"({"producers":[{"fields":[],"key":"c","kind":{"redis":null}}]})")
                  ->producers[0].kind,
              HostingReferenceKind::redis);
}

}  // namespace directories_test
}  // namespace
}  // namespace harbrix
