// The command lines of environments, services, deletion-lock, cancellation and realm.

#include <gtest/gtest.h>

#include "command_line_cases.hpp"

namespace harbrix::cli {
namespace environment_scoped_commands_test {
namespace {

using cases::expect_help_as_failure;
using cases::expect_refusals;
using cases::record_of;

TEST(EnvironmentsCommand, TakesNothing) {
    // The record has nothing to compare; that the line parses into it is the whole check.
    record_of<Environments>({"environments"});
    expect_refusals({{{"environments", "x"}, "error: unexpected argument 'x' found"}});
}

TEST(ServicesCommand, NeedsItsEnvironment) {
    EXPECT_EQ(record_of<Services>({"services", "e-1"}).environment, "e-1");
    // Exactly one environment is taken: none is a missing argument, and the second of two is
    // unexpected.
    expect_refusals({
        {{"services"}, "error: the following required arguments were not provided:"},
        {{"services", "a", "b"}, "error: unexpected argument 'b' found"},
    });
}

TEST(DeletionLockCommand, ArmsOrClearsAtAGeneration) {
    auto environment = record_of<deletion_lock::Environment>(
        {"deletion-lock", "environment", "e", "--generation", "0"});
    EXPECT_EQ(environment.environment, "e");
    // 0 is a valid generation here, whereas the cancellation commands start at 1. Without --unlock
    // the flag is false.
    EXPECT_EQ(environment.generation, 0);
    EXPECT_FALSE(environment.unlock);

    // Options may come before the positionals.
    auto service = record_of<deletion_lock::Service>(
        {"deletion-lock", "service", "--unlock", "--generation", "42", "e", "w"});
    // --unlock takes no value, so it does not swallow the --generation that follows it. 42 then
    // goes to that option, and the bare words `e` and `w` fill the positionals in order.
    EXPECT_EQ(service.environment, "e");
    EXPECT_EQ(service.workload, "w");
    EXPECT_EQ(service.generation, 42);
    EXPECT_TRUE(service.unlock);

    // `-1` is read as a signed number and fails the range, while `x` fails earlier as not a
    // number. With --json but no act the group gives an error, whereas the entirely bare group
    // below gives its help.
    expect_refusals({
        {{"deletion-lock", "environment", "e", "--generation=-1"},
         "error: invalid value '-1' for '--generation <GENERATION>': -1 is not in "
         "0..=9223372036854775807"},
        {{"deletion-lock", "environment", "e", "--generation", "x"},
         "error: invalid value 'x' for '--generation <GENERATION>': invalid digit found in "
         "string"},
        {{"deletion-lock", "environment", "e"},
         "error: the following required arguments were not provided:"},
        {{"deletion-lock", "environment", "e", "--generation", "1", "--unlock=yes"},
         "error: unexpected value 'yes' for '--unlock' found; no more were expected"},
        {{"deletion-lock", "environment", "e", "--generation", "1", "--generation", "2"},
         "error: the argument '--generation <GENERATION>' cannot be used multiple times"},
        {{"deletion-lock", "--json"},
         "error: 'harbrix deletion-lock' requires a subcommand but one was not provided"},
    });
    auto missing_workload =
        cases::parse_line({"deletion-lock", "service", "e", "--generation", "0"});
    // The two leading spaces and the line end pin the argument's own entry in the list of missing
    // ones. A `<WORKLOAD>` in the middle of another line would not match.
    EXPECT_NE(missing_workload.text.find("  <WORKLOAD>\n"), std::string::npos)
        << missing_workload.text;
    expect_help_as_failure({"deletion-lock"}, "harbrix deletion-lock [OPTIONS] <COMMAND>");
}

TEST(CancellationCommand, EverySubcommandIntoItsRecord) {
    auto request =
        record_of<cancellation::Request>({"cancellation", "request", "e", "--reason", " moving on ",
                                          "--timing", "now", "--generation", "7"});
    EXPECT_EQ(request.environment, "e");
    // The reason keeps its outer spaces, so any trimming or emptiness check is left to the code
    // that uses the record.
    EXPECT_EQ(request.reason, " moving on ");
    EXPECT_EQ(request.timing, "now");
    EXPECT_EQ(request.effective_at, std::nullopt);
    EXPECT_EQ(request.generation, 7);

    // The pairing of --timing and --effective-at is the handler's to refuse.
    auto at_end = record_of<cancellation::Request>({"cancellation", "request", "e", "--reason", "r",
                                                    "--timing", "now", "--effective-at",
                                                    "not a date", "--generation", "1"});
    EXPECT_EQ(at_end.effective_at, "not a date");
    // `at-service-end` is the other accepted timing word, and it parses with no --effective-at.
    // The record is not looked at, as acceptance is the point.
    record_of<cancellation::Request>({"cancellation", "request", "e", "--reason", "r", "--timing",
                                      "at-service-end", "--generation", "1"});

    EXPECT_EQ(record_of<cancellation::Show>({"cancellation", "show", "e"}).environment, "e");
    // withdraw is accepted with no --generation, while the delete-now, purge and reconfirm lines
    // below each carry one.
    auto withdraw = record_of<cancellation::Withdraw>({"cancellation", "withdraw", "e", "c"});
    EXPECT_EQ(withdraw.cancellation, "c");
    auto delete_now = record_of<cancellation::DeleteNow>(
        {"cancellation", "delete-now", "e", "c", "--generation", "1"});
    // 1 is the smallest generation accepted here; 0 is refused for the same command in the next
    // test.
    EXPECT_EQ(delete_now.generation, 1);
    auto purge =
        record_of<cancellation::Purge>({"cancellation", "purge", "e", "c", "--generation", "3"});
    EXPECT_EQ(purge.cancellation, "c");
    EXPECT_EQ(purge.generation, 3);
    auto reconfirm = record_of<cancellation::Reconfirm>(
        {"cancellation", "reconfirm", "e", "c", "--generation", "2", "--digest", "any text"});
    // The digest is free text to the parser, so a mismatch or a malformed value can only be found
    // later.
    EXPECT_EQ(reconfirm.digest, "any text");
    EXPECT_EQ(reconfirm.generation, 2);
}

TEST(CancellationCommand, RefusesWhatTheParserChecks) {
    // One message serves request, delete-now, purge and reconfirm, because they share the
    // placeholder `<N>` and the lower bound 1. Changing either for a single command breaks its
    // case below.
    const std::string range_zero =
        "error: invalid value '0' for '--generation <N>': 0 is not in 1..=9223372036854775807";
    // Timing words are case-sensitive, so `NOW` fails just as the unknown `later` does. The
    // doubled --reason on show is reported as unexpected and not as a repeat, since show does not
    // have that option at all.
    expect_refusals({
        {{"cancellation", "request", "e", "--reason", "r", "--timing", "NOW", "--generation", "1"},
         "error: invalid value 'NOW' for '--timing <TIMING>'"},
        {{"cancellation", "request", "e", "--reason", "r", "--timing", "later", "--generation",
          "1"},
         "error: invalid value 'later' for '--timing <TIMING>'"},
        {{"cancellation", "request", "e", "--reason", "r", "--timing", "now", "--generation", "0"},
         range_zero},
        {{"cancellation", "delete-now", "e", "c", "--generation", "0"}, range_zero},
        {{"cancellation", "purge", "e", "c", "--generation", "0"}, range_zero},
        {{"cancellation", "reconfirm", "e", "c", "--generation", "0", "--digest", "d"}, range_zero},
        {{"cancellation", "purge", "e", "c", "--generation=-1"},
         "error: invalid value '-1' for '--generation <N>': -1 is not in "
         "1..=9223372036854775807"},
        {{"cancellation", "withdraw", "e"},
         "error: the following required arguments were not provided:"},
        {{"cancellation", "reconfirm", "e", "c", "--generation", "1"},
         "error: the following required arguments were not provided:"},
        {{"cancellation", "request", "e", "--timing", "now", "--generation", "1"},
         "error: the following required arguments were not provided:"},
        {{"cancellation", "show", "e", "--reason", "r", "--reason", "s"},
         "error: unexpected argument '--reason' found"},
        {{"cancellation", "cancel"}, "error: unrecognized subcommand 'cancel'"},
    });
    // The first line of the error is the same whichever argument is absent, so the cases above
    // cannot tell which one was missed. These two searches pin the names: the cancellation here
    // and --digest next.
    EXPECT_NE(cases::parse_line({"cancellation", "withdraw", "e"}).text.find("  <CANCELLATION>\n"),
              std::string::npos);
    EXPECT_NE(cases::parse_line({"cancellation", "reconfirm", "e", "c", "--generation", "1"})
                  .text.find("  --digest <DIGEST>\n"),
              std::string::npos);
    expect_help_as_failure({"cancellation"}, "harbrix cancellation [OPTIONS] <COMMAND>");
}

TEST(RealmCommand, EverySubcommandIntoItsRecord) {
    auto prepare = record_of<realm::Prepare>({"realm", "prepare", "e", "w"});
    EXPECT_EQ(prepare.environment, "e");
    EXPECT_EQ(prepare.workload, "w");
    // activate and retire take a third positional, the release, after the environment and
    // workload; prepare stops at two.
    auto activate = record_of<realm::Activate>({"realm", "activate", "e", "w", "r"});
    EXPECT_EQ(activate.release, "r");
    auto retire = record_of<realm::Retire>({"realm", "retire", "e", "w", "r"});
    EXPECT_EQ(retire.workload, "w");
    EXPECT_EQ(record_of<realm::Retry>({"realm", "retry", "e"}).environment, "e");
    auto attest = record_of<realm::Attest>(
        {"realm", "attest", "acme", "--kestrin-company", "k", "--owning-user", "u"});
    // The first positional of attest is a hosting company, not an environment as in the other
    // realm commands here.
    EXPECT_EQ(attest.hosting_company, "acme");
    EXPECT_EQ(attest.kestrin_company, "k");
    EXPECT_EQ(attest.owning_user, "u");

    // The last two cases differ in what is absent. Leaving out --owning-user is a missing
    // argument, but ending the line on --kestrin-company is a missing value, and that error is the
    // one expected even though --owning-user is absent too.
    expect_refusals({
        {{"realm", "activate", "e", "w"},
         "error: the following required arguments were not provided:"},
        // The root's --company is no stand-in for the attested company.
        {{"--company", "acme", "realm", "attest", "--kestrin-company", "k", "--owning-user", "u"},
         "error: the following required arguments were not provided:"},
        {{"realm", "attest", "acme", "--kestrin-company", "k"},
         "error: the following required arguments were not provided:"},
        {{"realm", "attest", "acme", "--kestrin-company"},
         "error: a value is required for '--kestrin-company <UUID>' but none was supplied"},
    });
    // This pins the missing argument to the release; the refusal above would read the same if the
    // workload were the one reported.
    EXPECT_NE(cases::parse_line({"realm", "activate", "e", "w"}).text.find("  <RELEASE>\n"),
              std::string::npos);
    expect_help_as_failure({"realm"}, "harbrix realm [OPTIONS] <COMMAND>");
}

TEST(RealmCommand, AttestIsAddressedToThePlatform) {
    // attest and retry differ in the first fact alone, false against true; the second is true for
    // both. Because retry's two values are equal, only this line would notice the pair being built
    // in the wrong order.
    EXPECT_EQ(cases::dispatch_facts(
                  {"realm", "attest", "a", "--kestrin-company", "k", "--owning-user", "u"}),
              std::make_pair(false, true));
    EXPECT_EQ(cases::dispatch_facts({"realm", "retry", "e"}), std::make_pair(true, true));
}

}  // namespace
}  // namespace environment_scoped_commands_test
}  // namespace harbrix::cli
