// The command lines of `environment`'s service, tuning, tools, mode, profile, configuration and
// secret subcommands: argv to typed record, and the refusals.

#include <gtest/gtest.h>

#include "command_line_cases.hpp"

namespace harbrix::cli {
namespace {
namespace environment_service_commands_test {

using cases::expect_help_as_failure;
using cases::expect_missing;
using cases::expect_refusals;
using cases::parse_line;
using cases::record_of;
using namespace environment;

// Holds the line between what the parser decides and what it leaves to a handler. Accepted lines
// are read back with record_of and compared field by field; rejected ones go to expect_missing
// with the arguments that were left out, or to expect_refusals as pairs of a line and its error
// text. Options left out are expected as nullopt, false or a stated default, so a change in what
// absence looks like shows up here. Some words are pinned as accepted although they mean nothing,
// so that a check cannot move between the two layers unnoticed.
TEST(EnvironmentServiceCommands, Records) {
    auto review = record_of<ServiceAddReview>({"environment", "service-add-review", "e", "redis"});
    EXPECT_EQ(review.environment, "e");
    EXPECT_EQ(review.service_type, "redis");
    EXPECT_EQ(review.name, std::nullopt);
    EXPECT_EQ(review.replicas, std::nullopt);
    auto retirement =
        record_of<ServiceRetirement>({"environment", "service-retirement", "e", "redis"});
    EXPECT_EQ(retirement.service_type, "redis");

    // Unlike the review above, service-add insists on --name, as Refusals shows. The replica count
    // stays optional in both, and 2 arrives as a number, not as text.
    auto add = record_of<ServiceAdd>(
        {"environment", "service-add", "e", "redis", "--name", "cache", "--replicas", "2"});
    EXPECT_EQ(add.name, "cache");
    EXPECT_EQ(add.replicas, 2);
    EXPECT_EQ(record_of<ServiceAdd>({"environment", "service-add", "e", "redis", "--name", "c"})
                  .replicas,
              std::nullopt);

    // Pairs a switch word with the value it must parse to, so one loop can run the same words
    // through two different options.
    struct Switch {
        const char* word;
        OnOffSwitch value;
    };
    // true and false are synonyms for on and off, although the option displays itself as <on|off>.
    // The match is exact on case: "On" is refused in the next test.
    for (const Switch& given : {Switch{"on", OnOffSwitch::On}, Switch{"true", OnOffSwitch::On},
                                Switch{"off", OnOffSwitch::Off}, Switch{"false", OnOffSwitch::Off}}) {
        EXPECT_EQ(record_of<ServiceRuntime>(
                      {"environment", "service-runtime", "e", "redis", "--running", given.word})
                      .running,
                  given.value);
        // --locked must keep the same vocabulary as --running, so each word is tried on both.
        EXPECT_EQ(record_of<ServiceProtect>(
                      {"environment", "service-protect", "e", "redis", "--locked", given.word})
                      .locked,
                  given.value);
    }

    // The digest alone is enough to parse. A missing confirmation or data disposition comes back
    // as nullopt and not as an error, so code that reads this record has to deal with their
    // absence.
    auto retire = record_of<ServiceRetire>(
        {"environment", "service-retire", "e", "redis", "--digest", "d"});
    EXPECT_EQ(retire.digest, "d");
    EXPECT_EQ(retire.confirmation, std::nullopt);
    EXPECT_EQ(retire.data_disposition, std::nullopt);
    // The confirmation stays the text that was typed, while accepted-loss is turned into an enum
    // value and any word outside the two known ones is refused.
    auto disposed = record_of<ServiceRetire>(
        {"environment", "service-retire", "e", "redis", "--digest", "d", "--confirmation", "cache",
         "--data-disposition", "accepted-loss"});
    EXPECT_EQ(disposed.confirmation, "cache");
    EXPECT_EQ(disposed.data_disposition, DataDisposition::AcceptedLoss);
}

TEST(EnvironmentServiceCommands, Refusals) {
    // The second list names the missing arguments in display form: an option together with its
    // value placeholder, a positional as the placeholder alone. Renaming a placeholder in the
    // command tree therefore breaks these lines.
    expect_missing({"environment", "service-runtime", "e", "redis"}, {"--running <on|off>"});
    expect_missing({"environment", "service-retire", "e", "redis"}, {"--digest <DIGEST>"});
    expect_missing({"environment", "service-add", "e", "redis"}, {"--name <NAME>"});
    expect_missing({"environment", "service-retirement", "e"}, {"<TYPE>"});
    // The replica count fails in two ways. 0 is a readable number below the minimum of 1, while
    // 9223372036854775808 is one more than a signed 64-bit integer can hold and fails in the
    // conversion itself, so the messages differ. Giving --locked twice is refused even though both
    // words are valid, so neither silently wins.
    expect_refusals({
        {{"environment", "service-runtime", "e", "redis", "--running", "On"},
         "error: invalid value 'On' for '--running <on|off>': expected on or off, not On"},
        {{"environment", "service-add-review", "e", "redis", "--replicas", "0"},
         "error: invalid value '0' for '--replicas <N>': 0 is not in 1..9223372036854775807"},
        {{"environment", "service-add", "e", "redis", "--name", "c", "--replicas",
          "9223372036854775808"},
         "error: invalid value '9223372036854775808' for '--replicas <N>': number too large to "
         "fit in target type"},
        {{"environment", "service-retire", "e", "redis", "--digest", "d", "--data-disposition",
          "lost"},
         "error: invalid value 'lost' for '--data-disposition <copy-taken|accepted-loss>': data "
         "disposition must be copy-taken or accepted-loss"},
        {{"environment", "service-protect", "e", "redis", "--locked", "on", "--locked", "off"},
         "error: the argument '--locked <on|off>' cannot be used multiple times"},
    });
}

// tuning, tools and mode are groups with verbs of their own, so these lines carry one word more
// than the service commands, and each group's records sit in its own namespace.
TEST(EnvironmentServiceCommands, TuningToolsAndMode) {
    EXPECT_EQ(record_of<tuning::Preview>({"environment", "tuning", "preview", "e"}).environment,
              "e");
    EXPECT_EQ(record_of<tuning::Restore>(
                  {"environment", "tuning", "restore", "e", "--generation", "4"})
                  .generation,
              4);
    auto verify = record_of<tools::Verify>({"environment", "tools", "verify", "e", "adminer"});
    EXPECT_EQ(verify.tool, "adminer");
    auto select = record_of<tools::Select>(
        {"environment", "tools", "select", "e", "adminer", "--enabled", "off"});
    EXPECT_EQ(select.tool, "adminer");
    EXPECT_EQ(select.enabled, OnOffSwitch::Off);

    // The mode is compared as text, not as an enum, yet the parser still holds it to a closed
    // list: "Live" is refused below.
    auto review = record_of<mode::Review>({"environment", "mode", "review", "e", "--to", "live"});
    EXPECT_EQ(review.to, "live");
    // Going live without a handover parses; the handler refuses it.
    auto live = record_of<mode::Set>({"environment", "mode", "set", "e", "--to", "live"});
    EXPECT_EQ(live.to, "live");
    EXPECT_EQ(live.data_handover, std::nullopt);
    // The handover word keeps its underscores and is stored as typed. It is also checked while
    // parsing, since "fresh" is refused below.
    EXPECT_EQ(record_of<mode::Set>({"environment", "mode", "set", "e", "--to", "test",
                                    "--data-handover", "refreshed_from_source"})
                  .data_handover,
              "refreshed_from_source");

    expect_missing({"environment", "tuning", "restore", "e"}, {"--generation <GENERATION>"});
    // The generation must be at least 1, so 0 is refused here while 4 is accepted above. tools
    // knows verify and select, but remove is reported as an unknown subcommand and not as a stray
    // argument.
    expect_refusals({
        {{"environment", "mode", "set", "e", "--to", "Live"},
         "error: invalid value 'Live' for '--to <live|test>'"},
        {{"environment", "mode", "set", "e", "--to", "live", "--data-handover", "fresh"},
         "error: invalid value 'fresh' for '--data-handover <HANDOVER>'"},
        {{"environment", "tuning", "restore", "e", "--generation", "0"},
         "error: invalid value '0' for '--generation <GENERATION>': 0 is not in "
         "1..9223372036854775807"},
        {{"environment", "tools", "remove", "e", "t"}, "error: unrecognized subcommand 'remove'"},
    });
    // A group without a verb has nothing to run, so its usage is expected as a failure, unlike the
    // explicit --help below, which gives Kind::Help.
    expect_help_as_failure({"environment", "tuning"},
                           "harbrix environment tuning [OPTIONS] <COMMAND>");

    // The long page opens with the summary ending in a full stop, then the extra paragraph, then
    // the usage line. Only the start is compared, so the option list that follows can change
    // without touching this test.
    auto preview = parse_line({"environment", "tuning", "preview", "--help"});
    EXPECT_EQ(preview.kind, ParseOutcome::Kind::Help);
    EXPECT_TRUE(preview.text.starts_with(
        "What the platform would set on this environment's engines right now.\n"
        "\n"
        "A POST that answers a question and records nothing, so it needs no `--confirm`.\n"
        "\n"
        "Usage: harbrix environment tuning preview [OPTIONS] <ENVIRONMENT>\n"))
        << preview.text;
    // The short page uses the same summary but drops its full stop and the extra paragraph, so the
    // usage line follows directly after one blank line.
    EXPECT_TRUE(parse_line({"environment", "tuning", "preview", "-h"})
                    .text.starts_with("What the platform would set on this environment's engines "
                                      "right now\n\nUsage:"));
}

TEST(EnvironmentConfigurationCommands, DocumentArguments) {
    EXPECT_EQ(record_of<EnvironmentProfileArgs>({"environment", "profile", "e"}).environment, "e");
    EXPECT_EQ(record_of<configuration::Show>({"environment", "configuration", "show", "e"})
                  .environment,
              "e");
    EXPECT_EQ(record_of<configuration::Restore>({"environment", "configuration", "restore", "e"})
                  .environment,
              "e");

    // With only --file given, the scope is filled in as "environment" while the application fields
    // stay nullopt. From the record alone, a typed environment scope cannot be told from the
    // default.
    auto save = record_of<ConfigurationDocumentArgs>(
        {"environment", "configuration", "save", "e", "--file", "hosting.yaml"});
    EXPECT_EQ(save.environment, "e");
    EXPECT_EQ(save.file, "hosting.yaml");
    EXPECT_EQ(save.scope, "environment");
    EXPECT_EQ(save.application_key, std::nullopt);
    EXPECT_FALSE(save.switch_mode);
    EXPECT_EQ(save.application_uuid, std::nullopt);

    // preview wraps the document record that save returns bare and adds apply next to it, so the
    // shared fields are read through document here.
    auto preview = record_of<ConfigurationPreviewArgs>(
        {"environment", "configuration", "preview", "e", "--file", "f", "--scope", "application",
         "--application-key", "web", "--switch-mode", "--application-uuid", "u", "--apply"});
    EXPECT_EQ(preview.document.scope, "application");
    EXPECT_EQ(preview.document.application_key, "web");
    EXPECT_TRUE(preview.document.switch_mode);
    EXPECT_EQ(preview.document.application_uuid, "u");
    EXPECT_TRUE(preview.apply);

    // apply wraps the same document record, with wait as its own addition.
    auto apply = record_of<ConfigurationApplyArgs>(
        {"environment", "configuration", "apply", "e", "--file", "f", "--wait"});
    EXPECT_EQ(apply.document.file, "f");
    EXPECT_TRUE(apply.wait);
    // A key with the environment scope is the handler's to refuse.
    EXPECT_EQ(record_of<ConfigurationDocumentArgs>({"environment", "configuration", "save", "e",
                                                    "--file", "f", "--application-key", " Web "})
                  .application_key,
              " Web ");

    // All three verbs take the document arguments, so both requirements have to hold on each of
    // them.
    for (const char* verb : {"preview", "save", "apply"}) {
        // This requirement hangs on a value, not on an option being present: the key becomes
        // mandatory once the scope is application. The reverse is not enforced, as the save line
        // with a key and no scope shows.
        expect_missing({"environment", "configuration", verb, "e", "--file", "f", "--scope",
                        "application"},
                       {"--application-key <APPLICATION_KEY>"});
        expect_missing({"environment", "configuration", verb, "e"}, {"--file <PATH>"});
    }
    // --apply belongs to preview and --wait to apply; save takes neither. --switch-mode is a flag
    // that consumes no value, so the "yes" after it is left over and refused as a stray argument.
    expect_refusals({
        {{"environment", "configuration", "save", "e", "--file", "f", "--scope", "Application"},
         "error: invalid value 'Application' for '--scope <SCOPE>'"},
        {{"environment", "configuration", "save", "e", "--file", "f", "--apply"},
         "error: unexpected argument '--apply' found"},
        {{"environment", "configuration", "save", "e", "--file", "f", "--wait"},
         "error: unexpected argument '--wait' found"},
        {{"environment", "configuration", "save", "e", "--file", "f", "--switch-mode", "yes"},
         "error: unexpected argument 'yes' found"},
    });
    expect_help_as_failure({"environment", "configuration"},
                           "harbrix environment configuration [OPTIONS] <COMMAND>");
}

TEST(EnvironmentConfigurationCommands, Secrets) {
    auto reveal = record_of<secret::Reveal>(
        {"environment", "secret", "reveal", "e", "--key", "APP_KEY", "--out", "key.txt"});
    EXPECT_EQ(reveal.key, "APP_KEY");
    EXPECT_EQ(reveal.out, std::filesystem::path("key.txt"));

    // The value source word and its pairing with the two inputs are the handler's.
    auto write = record_of<SecretWriteArgs>({"environment", "secret", "write", "e", "--key", "k",
                                             "--value-source", "anything", "--value-file", "v",
                                             "--value-stdin", "--replace"});
    EXPECT_EQ(write.value_source, "anything");
    EXPECT_EQ(write.value_file, std::filesystem::path("v"));
    EXPECT_TRUE(write.value_stdin);
    EXPECT_TRUE(write.replace);
    // generate parses with neither a value file nor standard input, which leaves value_file empty
    // and both flags false.
    auto generated = record_of<SecretWriteArgs>(
        {"environment", "secret", "write", "e", "--key", "k", "--value-source", "generate"});
    EXPECT_EQ(generated.value_file, std::nullopt);
    EXPECT_FALSE(generated.value_stdin);
    EXPECT_FALSE(generated.replace);

    // A reveal has to name its output file; without --out the line does not parse.
    expect_missing({"environment", "secret", "reveal", "e", "--key", "k"}, {"--out <OUT>"});
    // The placeholder lists three words, but the parser only insists that some word is given,
    // which is why "anything" passes above.
    expect_missing({"environment", "secret", "write", "e", "--key", "k"},
                   {"--value-source <file|stdin|generate>"});
    // An empty path is refused both as a separate empty argument and after an equals sign. An
    // empty --value-file is therefore an error and does not count as the option being left out.
    expect_refusals({
        {{"environment", "secret", "reveal", "e", "--key", "k", "--out", ""},
         "error: invalid value '' for '--out <OUT>': an empty path names no file"},
        {{"environment", "secret", "write", "e", "--key", "k", "--value-source", "file",
          "--value-file="},
         "error: invalid value '' for '--value-file <PATH>': an empty path names no file"},
        // The value itself never reaches the command line.
        {{"environment", "secret", "write", "e", "--key", "k", "--value-source", "file",
          "--value", "s3cret"},
         "error: unexpected argument '--value' found"},
    });
}

}  // namespace environment_service_commands_test
}  // namespace
}  // namespace harbrix::cli
