// The command lines of `environment`'s site access, cache, credential rotation, mail relay and
// site insights subcommands: argv to typed record, and the refusals.

#include <gtest/gtest.h>

#include "command_line_cases.hpp"

namespace harbrix::cli {
namespace {
namespace environment_site_commands_test {

using cases::expect_missing;
using cases::expect_refusals;
using cases::leaf_of;
using cases::record_of;
using namespace environment;

// Checks which words are closed lists at parse time and which travel on as plain text, and how
// records are shared and nested. Where several subcommands fill the same record, a loop runs the
// same expectations over each name, and leaf_of supplies the part the record does not hold. The
// records for reports, shares and search carry the environment and site in a nested site_args, so
// their tests read those fields one or two levels down. Range limits are tested at the edge: the
// last accepted number in one test, the first refused one in a refusal list.
TEST(EnvironmentSiteCommands, SiteAccessAndCaches) {
    EXPECT_EQ(record_of<SiteUsersArgs>({"environment", "site-users", "e"}).environment, "e");
    EXPECT_EQ(record_of<SiteAccess>({"environment", "site-access", "e"}).environment, "e");
    EXPECT_EQ(record_of<ObjectCacheArgs>({"environment", "object-cache", "e"}).environment, "e");

    // --sign-in takes "true" as well as "off", so both word pairs work here. The audience is
    // optional whether sign-in is on or off.
    auto set = record_of<SiteAccessSetArgs>({"environment", "site-access-set", "e", "--sign-in",
                                             "true"});
    EXPECT_EQ(set.sign_in, OnOffSwitch::On);
    EXPECT_EQ(set.audience, std::nullopt);
    auto with_audience = record_of<SiteAccessSetArgs>(
        {"environment", "site-access-set", "e", "--sign-in", "off", "--audience", "staff"});
    EXPECT_EQ(with_audience.sign_in, OnOffSwitch::Off);
    EXPECT_EQ(with_audience.audience, "staff");

    // Without --template the field holds a real default, not an empty optional. Its name ends in
    // an underscore because template is a C++ keyword.
    EXPECT_EQ(record_of<CacheSetArgs>({"environment", "cache-set", "e"}).template_,
              "application_headers");
    // The pattern word is the handler's to check.
    for (const char* pattern : {"wordpress", "anything"}) {
        EXPECT_EQ(
            record_of<CacheSetArgs>({"environment", "cache-set", "e", "--template", pattern})
                .template_,
            pattern);
    }

    // 1 is the lowest generation accepted; 0 is refused further down.
    auto cache = record_of<ObjectCacheSetArgs>(
        {"environment", "object-cache-set", "e", "--enabled", "on", "--generation", "1"});
    EXPECT_EQ(cache.enabled, OnOffSwitch::On);
    EXPECT_EQ(cache.generation, 1);
    // The largest signed 64-bit number is still inside the range. Only the switch is compared,
    // because getting a record at all already depends on that bound being inclusive.
    EXPECT_EQ(record_of<ObjectCacheSetArgs>({"environment", "object-cache-set", "e", "--enabled",
                                             "false", "--generation", "9223372036854775807"})
                  .enabled,
              OnOffSwitch::Off);

    // The parser is content with a minimal a@b and hands it on as typed.
    EXPECT_EQ(record_of<MailRelayTestArgs>({"environment", "mail-relay-test", "e", "--to", "a@b"})
                  .to,
              "a@b");

    // The two switches display different placeholders, <on|off> and <true|false>, yet both take
    // words from either pair and both complain with "expected on or off". "0" and "one" fail at
    // different stages: the first is a number out of range, the second is not a number.
    expect_refusals({
        {{"environment", "site-access-set", "e", "--sign-in", "yes"},
         "error: invalid value 'yes' for '--sign-in <on|off>': expected on or off, not yes"},
        {{"environment", "object-cache-set", "e", "--enabled", "On", "--generation", "1"},
         "error: invalid value 'On' for '--enabled <true|false>': expected on or off, not On"},
        {{"environment", "object-cache-set", "e", "--enabled", "on", "--generation", "0"},
         "error: invalid value '0' for '--generation <N>': 0 is not in 1..9223372036854775807"},
        {{"environment", "object-cache-set", "e", "--enabled", "on", "--generation", "one"},
         "error: invalid value 'one' for '--generation <N>': invalid digit found in string"},
        {{"environment", "site-access-set", "e"},
         "error: the following required arguments were not provided:"},
    });
    // The two required options are left out in turn, here and in the next check, so making either
    // one optional by mistake is caught.
    expect_missing({"environment", "object-cache-set", "e", "--enabled", "on"},
                   {"--generation <N>"});
    expect_missing({"environment", "object-cache-set", "e", "--generation", "1"},
                   {"--enabled <true|false>"});
    expect_missing({"environment", "mail-relay-test", "e"}, {"--to <ADDRESS>"});
}

// Three subcommands share one record, told apart by the leaf that was chosen.
TEST(EnvironmentSiteCommands, CredentialRotations) {
    // The expected record for a line with no action word: leaving it out means Status, so a
    // rotation has to be typed. It is compared as a whole, which relies on the record having an
    // equality operator.
    const CredentialRotationArgs status{"e", CredentialRotationAction::Status};
    std::vector<std::string> leaves;
    for (const char* name : {"purge-tokens", "backup-password", "tool-credentials"}) {
        EXPECT_EQ(record_of<CredentialRotationArgs>({"environment", name, "e"}), status) << name;
        EXPECT_EQ(record_of<CredentialRotationArgs>({"environment", name, "e", "rotate"}).action,
                  CredentialRotationAction::Rotate);
        // Collected in loop order and compared as a list afterwards, so a name added to the loop
        // needs its leaf at the same position in the expected list.
        leaves.push_back(leaf_of({"environment", name, "e"}));
    }
    EXPECT_EQ(leaves, (std::vector<std::string>{"environment purge-tokens",
                                                "environment backup-password",
                                                "environment tool-credentials"}));

    // This rotation has a record of its own because a workload stands between the environment and
    // the action. The action still falls back to Status when it is left out.
    auto redis = record_of<RedisCredentialRotationArgs>({"environment", "redis-password", "e", "w"});
    EXPECT_EQ(redis.workload, "w");
    EXPECT_EQ(redis.action, CredentialRotationAction::Status);

    // The action is matched exactly, so "Rotate" is refused like any unknown word. After a valid
    // action there is no further positional, which makes "now" a stray argument.
    expect_refusals({
        {{"environment", "purge-tokens", "e", "Rotate"},
         "error: invalid value 'Rotate' for '[ACTION]'"},
        {{"environment", "tool-credentials", "e", "restart"},
         "error: invalid value 'restart' for '[ACTION]'"},
        {{"environment", "purge-tokens", "e", "rotate", "now"},
         "error: unexpected argument 'now' found"},
    });
    // The accepted words are listed after the part of the message compared above, so they are
    // searched for separately anywhere in the text.
    EXPECT_NE(cases::parse_line({"environment", "purge-tokens", "e", "restart"})
                  .text.find("[possible values: status, rotate]"),
              std::string::npos);
    expect_missing({"environment", "redis-password", "e"}, {"<WORKLOAD>"});
}

TEST(EnvironmentSiteInsightsCommands, SiteRecords) {
    // Expected values for the five subcommands below, which fill the same record. The two fields
    // are compared one by one, with the subcommand's name printed on a mismatch.
    const SiteInsightsSiteArgs site{"e", "s"};
    EXPECT_EQ(record_of<SiteInsightsArgs>({"environment", "site-insights", "e"}).environment, "e");
    for (const char* name : {"site-insights-verify", "site-insights-audit",
                             "site-insights-incidents", "site-insights-report-shares",
                             "site-insights-search"}) {
        auto args = record_of<SiteInsightsSiteArgs>({"environment", name, "e", "--site", "s"});
        EXPECT_EQ(args.environment, site.environment) << name;
        EXPECT_EQ(args.site, site.site) << name;
    }

    // The fix is kept as text even though the parser checks it against a fixed list, which the
    // Refusals test spells out.
    auto fix = record_of<SiteInsightsFixArgs>(
        {"environment", "site-insights-fix", "e", "--site", "s", "--fix", "http-cache"});
    EXPECT_EQ(fix.site, "s");
    EXPECT_EQ(fix.fix, "http-cache");

    // A report without a template gives nullopt, unlike cache-set, whose template has a default.
    // When one is given it becomes an enum value.
    auto report = record_of<ReportArgs>({"environment", "site-insights-report", "e", "--site", "s"});
    EXPECT_EQ(report.site_args.environment, "e");
    EXPECT_EQ(report.site_args.site, "s");
    EXPECT_EQ(report.template_, std::nullopt);
    EXPECT_EQ(record_of<ReportArgs>({"environment", "site-insights-report", "e", "--site", "s",
                                     "--template", "executive"})
                  .template_,
              SiteReportTemplate::Executive);

    // 90 is the last day count accepted; the Refusals test shows 91 failing.
    EXPECT_EQ(record_of<UptimeHistory>({"environment", "site-insights-uptime-history", "e",
                                        "--site", "s", "--response-days", "90"})
                  .response_days,
              90);
    EXPECT_EQ(record_of<UptimeHistory>({"environment", "site-insights-uptime-history", "e",
                                        "--site", "s"})
                  .response_days,
              std::nullopt);
    // The lighthouse history has a shorter limit than the uptime history: 30 is accepted and 31
    // refused.
    EXPECT_EQ(record_of<LighthouseHistory>({"environment", "site-insights-lighthouse-history", "e",
                                            "--site", "s", "--days", "30"})
                  .days,
              30);
    // The lifetime of a share may be left out, but a given one has to be between 1 and 90 days, so
    // 0 cannot be used to mean "no limit".
    EXPECT_EQ(record_of<ReportShareCreateArgs>({"environment", "site-insights-report-share-create",
                                                "e", "--site", "s"})
                  .expires_in_days,
              std::nullopt);
    auto revoke = record_of<ReportShareRevokeArgs>(
        {"environment", "site-insights-report-share-revoke", "e", "--site", "s", "--share", "x"});
    EXPECT_EQ(revoke.site_args.site, "s");
    EXPECT_EQ(revoke.share, "x");
    EXPECT_EQ(record_of<PageRecheckArgs>({"environment", "site-insights-page-recheck", "e",
                                          "--site", "s", "--url", "https://a/b"})
                  .url,
              "https://a/b");
    EXPECT_EQ(record_of<PageRecheckStatusArgs>({"environment", "site-insights-page-recheck-status",
                                                "e", "--site", "s", "--recheck", "r"})
                  .recheck,
              "r");

    // Three records are nested here: connect adds a property to the provider arguments, which in
    // turn hold the site arguments.
    auto connect = record_of<Connect>({"environment", "site-insights-search-connect", "e",
                                       "--site", "s", "--provider", "bing", "--property", "P"});
    EXPECT_EQ(connect.provider_args.site_args.environment, "e");
    EXPECT_EQ(connect.provider_args.site_args.site, "s");
    EXPECT_EQ(connect.provider_args.provider, SearchProviderChoice::Bing);
    EXPECT_EQ(connect.property, "P");
    // disconnect needs no property, so it uses the provider record directly and its site is one
    // level less deep than in connect.
    auto disconnect = record_of<SiteSearchProviderArgs>(
        {"environment", "site-insights-search-disconnect", "e", "--site", "s", "--provider",
         "google"});
    EXPECT_EQ(disconnect.site_args.site, "s");
    EXPECT_EQ(disconnect.provider, SearchProviderChoice::Google);
}

TEST(EnvironmentSiteInsightsCommands, Refusals) {
    // The list is compared word for word and in order, so adding, renaming or moving a fix means
    // changing this text too. It begins on a new line, indented by two spaces.
    const std::string fixes =
        "\n  [possible values: https-redirect, compression, http-cache, canonical-host, "
        "real-not-found]";
    // "Compression" and "HTTP-CACHE" differ from listed words only in case, while "gzip" is not
    // listed at all. All three get the same refusal, with no attempt to fold case.
    for (const char* word : {"Compression", "gzip", "HTTP-CACHE"}) {
        auto refused = cases::parse_line(
            {"environment", "site-insights-fix", "e", "--site", "s", "--fix", word});
        EXPECT_TRUE(refused.text.starts_with(
            std::string("error: invalid value '") + word + "' for '--fix <FIX>'" + fixes + "\n"))
            << refused.text;
    }
    expect_missing({"environment", "site-insights-verify", "e"}, {"--site <UUID>"});
    expect_missing({"environment", "site-insights-search-disconnect", "e", "--site", "s"},
                   {"--provider <PROVIDER>"});
    // These ranges are printed as 1..=90 and 1..=30, with both ends included, so 91 and 31 are one
    // too many and 0 is one too few. site-insights itself covers the environment and takes no
    // --site, although its sibling commands require one.
    expect_refusals({
        {{"environment", "site-insights", "e", "--site", "s"},
         "error: unexpected argument '--site' found"},
        {{"environment", "site-insights-uptime-history", "e", "--site", "s", "--response-days",
          "91"},
         "error: invalid value '91' for '--response-days <DAYS>': 91 is not in 1..=90"},
        {{"environment", "site-insights-lighthouse-history", "e", "--site", "s", "--days", "31"},
         "error: invalid value '31' for '--days <DAYS>': 31 is not in 1..=30"},
        {{"environment", "site-insights-report-share-create", "e", "--site", "s",
          "--expires-in-days", "0"},
         "error: invalid value '0' for '--expires-in-days <DAYS>': 0 is not in 1..=90"},
        {{"environment", "site-insights-search-connect", "e", "--site", "s", "--provider", "Bing",
          "--property", "P"},
         "error: invalid value 'Bing' for '--provider <PROVIDER>'"},
        {{"environment", "site-insights-report", "e", "--site", "s", "--template", "brief"},
         "error: invalid value 'brief' for '--template <TEMPLATE>'"},
    });
}

}  // namespace environment_site_commands_test
}  // namespace
}  // namespace harbrix::cli
