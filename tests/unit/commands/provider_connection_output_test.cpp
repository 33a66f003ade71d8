// The pure pieces of the provider-connections commands: the limit options read into limits and
// the text naming them, the retry-wait grammar, when a check has failed, the repair paragraphs
// and the recovery text.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "cli/groups.hpp"
#include "commands/provider_connections/limits.hpp"
#include "commands/provider_connections/output.hpp"

namespace harbrix {
namespace provider_connection_output_test {
namespace {

// Turns either outcome into one string, so that accepted and refused options fit in the same
// table. The description starts with its own space and is empty when no limit was given, which is
// why no options at all give plain "ok".
std::string read_limits(const cli::LimitArgs& args) {
    auto limits = read_old_host_limit_options(args);
    if (!limits) return "error " + limits.failure().message;
    return "ok" + describe_old_host_limits(*limits);
}

TEST(OldHostLimitOptions, PresetsSingleValuesAndRefusals) {
    using P = cli::OldHostLimitsPreset;
    // Designated initialisers leave the options a case does not name unset, so each expected text
    // also shows which limits go unmentioned.
    struct Case {
        cli::LimitArgs args;
        std::string expected;
    } cases[] = {
        {{}, "ok"},
        {{.preset = P::Normal}, "ok Limits: 2 at once, speed off, requests a second off."},
        {{.preset = P::Gentle, .connections = 2}, "ok Limits: 2 at once, speed off, requests a second 2."},
        {{.preset = P::VeryGentle, .speed_limit = "   "}, "ok Limits: 1 at once, speed 1M, requests a second 1."},
        {{.speed_limit = " 08:00,512k 23:00,off "}, "ok Limits: speed 08:00,512k 23:00,off."},
        {{.connections = 8, .host_imports = 4, .retry_wait = " 2m "},
         "ok Limits: 8 at once, 4 imports to this host, retry wait 120s."},
        {{.retry_wait = "600s"}, "ok Limits: retry wait 600s."},
        {{.retry_wait = "30"}, "ok Limits: retry wait 30s."},
        {{.retry_wait = "  "}, "ok"},
        {{.connections = 9}, "error --connections must be from 1 to 8 (got 9)."},
        {{.connections = 0, .requests_per_second = 21}, "error --connections must be from 1 to 8 (got 0)."},
        {{.requests_per_second = 21}, "error --requests-per-second must be from 1 to 20 (got 21)."},
        {{.host_imports = 0}, "error --host-imports must be from 1 to 4 (got 0)."},
        {{.retry_wait = "601"}, "error --retry-wait must be from 1 to 600 (got 601)."},
        {{.retry_wait = "11m"}, "error --retry-wait must be from 1 to 600 (got 660)."},
        {{.retry_wait = "0"}, "error --retry-wait must be from 1 to 600 (got 0)."},
        {{.retry_wait = "999999999999999999m"}, "error --retry-wait must be from 1 to 600 (got 999999999999999999m)."},
    };
    // A single option replaces the preset's value for that limit and the rest of the preset stays.
    // A blank value counts as not given, so the very gentle preset keeps its 1M. Minutes become
    // seconds before the range check: 2m gives 120 and 11m is refused as 660. The longest value
    // would overflow 64 bits when multiplied by 60, so its message quotes the typed text. With two
    // bad options only the connections error is reported.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(read_limits(c.args), c.expected);
    }
}

TEST(OldHostLimitOptions, RetryWaitGrammar) {
    // Accepted are plain digits with an optional lower-case s or m directly after them. Signs,
    // fractions, inner spaces, capitals and a unit without a number are refused. The empty string
    // is refused here too, although a blank option is treated as not given when all the limits are
    // read.
    for (const char* refused : {"2M", "2S", "1h", "1.5m", "+5", "-5", "1 m", "m", "s", ""}) {
        SCOPED_TRACE(refused);
        auto seconds = parse_retry_wait_seconds(refused);
        // ASSERT leaves the test at the first value that is wrongly accepted, because the next
        // line reads the failure, which exists only for a refusal.
        ASSERT_FALSE(seconds);
        EXPECT_EQ(seconds.failure().message,
                  std::string("--retry-wait must be seconds such as 30, 30s or 2m (got \"") + refused + "\").");
    }
    tui::OldHostLimits built_in;
    // Explicitly choosing no value is different from leaving the setting alone: this one is
    // described as "built-in", whereas an untouched setting is not mentioned.
    built_in.retryWaitSeconds = tui::LimitSetting<std::uint32_t>::none();
    EXPECT_EQ(describe_old_host_limits(built_in), " Limits: retry wait built-in.");
}

// A finished check with one stage. The reason and the stage result are set independently, so a
// test can give either sign of failure without the other.
api::HostingProviderCheckData finished_check(std::optional<api::ProviderFailureReason> reason, bool stage_passed) {
    api::HostingProviderCheckData check;
    check.uuid = "k-1";
    check.connectionUuid = "c-1";
    check.finished = true;
    check.failureReason = reason;
    check.stages.push_back({stage_passed, api::ConnectionCheckStep::signed_in});
    return check;
}

TEST(ProviderCheckOutcome, FailedOnlyWhenFinishedWithAReasonOrAFailedStage) {
    // Either sign is enough once the check has finished: a failed stage without a reason, or a
    // reason although the stage passed. Even the reason "unknown" counts, since it is its presence
    // that matters.
    EXPECT_FALSE(provider_check_failed(finished_check(std::nullopt, true)));
    EXPECT_TRUE(provider_check_failed(finished_check(std::nullopt, false)));
    EXPECT_TRUE(provider_check_failed(finished_check(api::ProviderFailureReason::unknown, true)));
    // Both signs of failure are present here, so the unfinished state alone must be what prevents
    // a failure from being reported.
    auto running = finished_check(api::ProviderFailureReason::unknown, false);
    running.finished = false;
    EXPECT_FALSE(provider_check_failed(running));
    EXPECT_FALSE(make_failed_check_failure(running));
    // With no reason given, the message still names the check by its identifier.
    auto failure = make_failed_check_failure(finished_check(std::nullopt, false));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->message, "Check k-1 failed.");
    EXPECT_EQ(failure->exit_kind, ExitKind::Refused);
}

// The credential type changes the wording for rejected logins, where both kinds of key share the
// SSH paragraph and a password has its own. A missing reason gets the same paragraph as an unknown
// one, so there is advice in either case.
TEST(ProviderCheckRepair, ParagraphPerReasonAndCredentialType) {
    using R = api::ProviderFailureReason;
    using T = api::ProviderCredentialType;
    struct Case {
        std::optional<R> reason;
        T type;
        std::string starts;
    } cases[] = {
        {R::wrong_credentials, T::password, "The old host rejected the login."},
        {R::wrong_credentials, T::private_key, "The old host rejected the SSH login."},
        {R::wrong_credentials, T::generated_key, "The old host rejected the SSH login."},
        {R::host_unreachable, T::password, "The old host could not be reached."},
        {R::connection_limited, T::password, "The old host refused another connection."},
        {R::host_key_changed, T::password, "The old host's SSH identity has changed."},
        {R::certificate_invalid, T::password, "The old host's secure certificate"},
        {R::path_not_found, T::password, "The start folder could not be read."},
        {R::not_enough_space, T::password, "There is not enough free space"},
        {R::private_address_refused, T::password, "The address points to a private network"},
        {R::unknown, T::private_key, "The connection check could not identify the failure."},
        {std::nullopt, T::password, "The connection check could not identify the failure."},
        {R::too_many_deletes, T::password, "The mirror stopped before deleting"},
        {R::not_enough_privileges, T::password, "The database login can read the database"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.starts);
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means the paragraph begins with the expected words. The same words further on would not
        // be found.
        EXPECT_EQ(std::string(describe_check_failure_repair(c.reason, c.type)).rfind(c.starts, 0), 0u);
    }
}

TEST(ProviderConnectionRecovery, WithAndWithoutTheCheck) {
    // Without a check identifier the sentence about reading progress is left out and the advice
    // goes straight on to retrying or removing the connection.
    EXPECT_EQ(describe_connection_recovery("c-1", std::nullopt),
              "Connection c-1. After the check finishes, retry with `provider-connections check c-1 --environment "
              "<uuid> --confirm`, or revoke then remove it with `provider-connections revoke c-1 --confirm` and "
              "`provider-connections remove c-1 --confirm`. Use the same --company and API settings.");
    // The compared prefix runs up to "After", which shows the progress sentence is inserted before
    // the advice and does not replace it.
    EXPECT_EQ(describe_connection_recovery("c-1", "k-1").rfind(
                  "Connection c-1. Read progress with `harbrix provider-connections check-show k-1`. After", 0),
              0u);
}

}  // namespace
}  // namespace provider_connection_output_test
}  // namespace harbrix
