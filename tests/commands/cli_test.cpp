// The command line as a user meets it: help pages, usage failures and exit statuses.

#include <gtest/gtest.h>

#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace cli_test {
namespace {

// Runs the harbrix program with chosen argument lists and compares its standard output, standard
// error and exit status with expected text. The long string constants hold whole help pages, and
// usage_failure builds the shape that refusals share, so a change of wording, order or spacing in
// the program shows up as a failing comparison. The tests pin down which stream a page goes to:
// asked-for help goes to standard output with status 0, while missing or wrong words go to
// standard error with status 2. Later tests cover the tips for mistyped words and the way a number
// option reads a negative value. No test here sets up an API, since each run ends while its
// arguments are being read.
const char* const kRootShortHelp =
    "Manage Hosting environments from a terminal.\n"
    "\n"
    "Usage: harbrix [OPTIONS] <COMMAND>\n"
    "\n"
    "Commands:\n"
    "  resource-report       Read measured resource usage or save its CSV export\n"
    "  provider-connections  Manage the company's old-host provider connections and their checks\n"
    "  contact               Send a support contact message using a typed JSON request, without an "
    "account\n"
    "  login                 Sign in and store a credential for this profile\n"
    "  whoami                Show the account and capabilities the current token grants\n"
    "  status                Show which profile and API the credential points at, without "
    "revealing the token\n"
    "  purchases             What the company was sold, for a billing system to read\n"
    "  billing               The billing surface: the issuer, the price book, a month's run, and "
    "the documents we issued\n"
    "  environments          Every environment in one company, with the uuid each --environment "
    "flag takes\n"
    "  company               The companies this account belongs to\n"
    "  access                An environment's access surface\n"
    "  registrar             Registrar records\n"
    "  email                 A company's business email\n"
    "  domain                The domain names a company holds\n"
    "  platform              Platform administration\n"
    "  system                Platform-wide operator reads\n"
    "  diagnostics           The platform's own diagnostics\n"
    "  cancellation          The cancellation state of one environment\n"
    "  deletion-lock         The client's own deletion lock on an environment, or on one "
    "application inside it\n"
    "  services              The services declared on one environment\n"
    "  site-user             The people the company has given site access to\n"
    "  mailbox               What a mail client needs to be told about one mailbox\n"
    "  auth                  The account itself, separate from any company\n"
    "  logs                  The operational log history for one subject\n"
    "  realm                 One environment's deployment realm\n"
    "  reference             The command reference, generated from this parser\n"
    "  update                Report whether a newer release exists, or replace this binary with "
    "it\n"
    "  watch                 Watch environments reconcile, in the terminal. Read-only\n"
    "  completions           The shell completion script, generated from this parser\n"
    "  keys                  The account's personal SSH keys and where each is granted\n"
    "  alerts                A company's disk alerts: what is breached now, and the rules that "
    "email members about it\n"
    "  compliance            A company's SOC 2 and POPIA checklist, duties, operator terms, "
    "documents, scans and evidence\n"
    "  pricing               The platform's published price list: every product, its basis and its "
    "amounts\n"
    "  upcoming              What is due for a company: duties, renewals, upgrades and invoices, "
    "overdue first\n"
    "  registry-connections  The container registries a company's images are pulled from\n"
    "  files                 Copy a site's files from an old host into an application, on the "
    "server\n"
    "  dev                   A local copy of one WordPress site with its database, run with "
    "Docker\n"
    "  repository            A company's GitHub connections for application source\n"
    "  secret-connection     An environment's connections to a customer's own secret manager\n"
    "  backup-destination    The company's own backup bucket, and the two writes that record or "
    "remove it\n"
    "  backups               An environment's backup status, and the fresh backups it has asked "
    "for\n"
    "  storage               A company's purchased object storage: what it costs, what was bought, "
    "and what it holds\n"
    "  storage-class         The storage classes a cluster may allocate from, what each serves, "
    "and each cluster's default\n"
    "  pool                  A company's capacity pool: what it holds, what a quantity costs, and "
    "the purchase that records it\n"
    "  application           An application inside an environment\n"
    "  environment           One environment. List a company's environments, with their uuids, "
    "with `harbrix environments`\n"
    "  path-redirects        Manage ordered path redirects across the company\n"
    "  dns                   A managed name's zone\n"
    "\n"
    "Options:\n"
    "      --api-url <URL>      The API base URL, including its /api/v1 path [env: "
    "HARBRIX_API_URL]\n"
    "      --token <TOKEN>      A bearer token to use instead of a stored credential [env: "
    "HARBRIX_TOKEN]\n"
    "      --token-file <PATH>  Read the bearer token from a file, so it never reaches argv\n"
    "      --token-stdin        Read the bearer token from stdin, so it never reaches argv or the "
    "shell history\n"
    "      --company <SLUG>     The company a company-scoped command is about. Without it: "
    "HARBRIX_COMPANY, then the company `login --company` stored, then the account's only company\n"
    "      --profile <NAME>     The stored credential profile to use [env: HARBRIX_PROFILE]\n"
    "      --json               Print the answer as JSON\n"
    "      --dry-run            Describe the change a write would make, and send nothing\n"
    "      --confirm            Make the change the command described\n"
    "  -h, --help               Print help (see more with '--help')\n"
    "\n"
    "Exit status: 0 ok, 1 refused, 2 unusable (bad usage, no token, unreachable API).\n";

// A command's own help line, then the nine global options, as the short help of a command
// without options of its own lists them.
const char* const kShortOptions =
    "Options:\n"
    "  -h, --help  Print help (see more with '--help')\n"
    "\n"
    "Global options:\n"
    "      --api-url <URL>      The API base URL, including its /api/v1 path [env: "
    "HARBRIX_API_URL]\n"
    "      --token <TOKEN>      A bearer token to use instead of a stored credential [env: "
    "HARBRIX_TOKEN]\n"
    "      --token-file <PATH>  Read the bearer token from a file, so it never reaches argv\n"
    "      --token-stdin        Read the bearer token from stdin, so it never reaches argv or the "
    "shell history\n"
    "      --company <SLUG>     The company a company-scoped command is about. Without it: "
    "HARBRIX_COMPANY, then the company `login --company` stored, then the account's only company\n"
    "      --profile <NAME>     The stored credential profile to use [env: HARBRIX_PROFILE]\n"
    "      --json               Print the answer as JSON\n"
    "      --dry-run            Describe the change a write would make, and send nothing\n"
    "      --confirm            Make the change the command described\n";

// The long layout puts each option on its own line with its description indented below it and a
// blank line between options. It also prints the values of environment variables, so the API URL
// and the profile `work` in this text must stay equal to the ones CommandHelpSnapshots sets for
// its run. The token entry is the exception: it names HARBRIX_TOKEN and shows no value, even
// though that run sets one. The examples after the global options belong to the page too and are
// compared with the rest.
const char* const kApplicationLongHelp =
    "An application inside an environment\n"
    "\n"
    "Usage: harbrix application [OPTIONS] <COMMAND>\n"
    "\n"
    "Commands:\n"
    "  migrate-htaccess             Review a document-root .htaccess file for migration to hosting.yaml\n"
    "  component-settings           Replace one curated component's settings using its typed JSON request\n"
    "  list                         Every application in the environment\n"
    "  public-key                   The component's publishable anonymous key, never its service or signing secrets\n"
    "  capacity                     Where the application sits against the limits it shares: its rung, the reason for it, and the next step\n"
    "  speed-check                  Three bounded HEAD timing, TLS and cache-header checks at the application's platform ingress. Not a browser audit; no page bodies or redirects are fetched\n"
    "  show                         One application, with the environment it belongs to\n"
    "  deployment                   The application's deployment and its builds\n"
    "  build-log                    One build's log\n"
    "  recovery-review              What a restore would do, and every limit the platform measured before it\n"
    "  recovery-status              Where one recovery has got to, and what it is still holding\n"
    "  build                        Queue a build from one source choice or the application's recorded binding\n"
    "  build-retry                  Run the same build again\n"
    "  build-cancel                 Stop a build that is still running\n"
    "  source-bind                  Point the application at a GitHub selection or SSH source and branch or tag\n"
    "  source-unbind                Stop deploying from a repository\n"
    "  redeploy                     Rebuild an earlier release forward as a candidate, without deploying it\n"
    "  prepare-image                Prepare the image the application's configuration declares: import and verify it. Deploys nothing\n"
    "  deploy                       Make an existing release the one the application runs\n"
    "  source-upload                Stage a project ZIP for review. Does not build or deploy it\n"
    "  source-uploads               List this application's staged sources, reviews and expiry\n"
    "  source-upload-show           Read one staged source and its measured review\n"
    "  source-upload-discard        Discard a staged source; existing builds keep their own copy\n"
    "  source-ssh-list              List the company's Git-over-SSH sources and access state\n"
    "  source-ssh-show              Read a source, its public deploy key and server fingerprint\n"
    "  source-ssh-create            Create a connection; install its public key and confirm its host key before verifying access\n"
    "  source-ssh-update            Edit a label or ref. Repository addresses and keys are not editable\n"
    "  source-ssh-confirm-host-key  Confirm the server fingerprint obtained independently from the Git server's owner\n"
    "  source-ssh-verify            Fetch and discard to record whether the deploy key can read the repository\n"
    "  source-ssh-rotate-key        Replace the deploy key, clearing verification. Install the new key before verifying again\n"
    "  source-ssh-revoke            Retire a source; nothing already serving is changed\n"
    "  create                       Create one application in the environment\n"
    "  update                       Rename the application's label. Its own name never changes\n"
    "  remove                       Request removal of the application and its runtime. Retained data is not deleted\n"
    "  runtime                      Record whether the application should be running\n"
    "  runtime-version              Move one application onto another version line of its own type\n"
    "  schedule-run                 Run a declared schedule once, now, beside the schedule's own runs\n"
    "  schedule-suspend             Pause one declared schedule: it stops running, and stays recorded\n"
    "  schedule-resume              Restore one paused schedule\n"
    "  route-add                    Route one path from an application to another\n"
    "  route-remove                 Remove one path route\n"
    "  canonical                    Make one route the application's canonical address\n"
    "  recovery-confirm             Confirm a reviewed restore, sending its own measured intake back\n"
    "  recovery-retry               Retry the step of one recovery that failed\n"
    "  recovery-cancel              Cancel one recovery that is still open, releasing its writers\n"
    "  import-upload                Stage a site from a SQL dump, and its files as a ZIP or a directory\n"
    "  import-discard               Discard a staged import, dropping its uploaded archive\n"
    "  url-repair-confirm           Confirm a URL repair against the review's own recovery\n"
    "  import-fetch                 Fetch a WordPress site from the old host into a staged import for review\n"
    "  import-refresh               Refresh from the old host: fetch the same source again into a new review\n"
    "  administrator-reset          Set a new password and return it once. The old one stops working when it is applied\n"
    "  administrator-reveal         Return the current password once, recorded as its own audited action\n"
    "  import                       One staged WordPress import, and what it would bring\n"
    "  url-repair-preview           Review rewriting stored WordPress URLs from their old address\n"
    "  removal                      What removing the application would take with it, and what it would keep\n"
    "  routes                       The environment's path routes between applications\n"
    "  run-log                      One process run's captured output\n"
    "  site-users                   The site users assigned to the application\n"
    "  site-access                  The application's own site access rule\n"
    "  site-access-set              Set the application's own sign-in rule\n"
    "  site-access-rotate           Rotate the credentials of the sign-in edge in front of the application\n"
    "  site-user                    One assigned site user, and the act on it\n"
    "  updates                      The application's update surface\n"
    "  updates-pause                Stop this application being a candidate, and stop a push to its branch building it\n"
    "  updates-resume               Allow the application to be a candidate again. Nothing is deployed by resuming\n"
    "  administrator                The application's administrator account\n"
    "  cache                        The application's HTTP cache settings\n"
    "  cache-set                    Change the application's HTTP cache settings\n"
    "  cache-purge                  Clear the application's HTTP cache now\n"
    "  runs                         The application's process runs\n"
    "\n"
    "Options:\n"
    "  -h, --help\n"
    "          Print help (see a summary with '-h')\n"
    "\n"
    "Global options:\n"
    "      --api-url <URL>\n"
    "          The API base URL, including its /api/v1 path\n"
    "\n"
    "          [env: HARBRIX_API_URL=http://127.0.0.1:9/api/v1]\n"
    "\n"
    "      --token <TOKEN>\n"
    "          A bearer token to use instead of a stored credential\n"
    "\n"
    "          [env: HARBRIX_TOKEN]\n"
    "\n"
    "      --token-file <PATH>\n"
    "          Read the bearer token from a file, so it never reaches argv\n"
    "\n"
    "      --token-stdin\n"
    "          Read the bearer token from stdin, so it never reaches argv or the shell history\n"
    "\n"
    "      --company <SLUG>\n"
    "          The company a company-scoped command is about. Without it: HARBRIX_COMPANY, then "
    "the company `login --company` stored, then the account's only company\n"
    "\n"
    "      --profile <NAME>\n"
    "          The stored credential profile to use\n"
    "\n"
    "          [env: HARBRIX_PROFILE=work]\n"
    "\n"
    "      --json\n"
    "          Print the answer as JSON\n"
    "\n"
    "      --dry-run\n"
    "          Describe the change a write would make, and send nothing\n"
    "\n"
    "      --confirm\n"
    "          Make the change the command described\n"
    "\n"
    "The common path:\n"
    "  application create <ENVIRONMENT_UUID> --type wordpress --name shop --cpu-request 250 "
    "--memory-request 256 --confirm\n"
    "  application source-bind <ENVIRONMENT_UUID> <APPLICATION_UUID> --selection <SELECTION_UUID> "
    "--branch main --confirm\n"
    "  application build <ENVIRONMENT_UUID> <APPLICATION_UUID> --wait --confirm     build, then "
    "deploy once it succeeds\n"
    "  application build-log <ENVIRONMENT_UUID> <APPLICATION_UUID> <BUILD_UUID>    the line it "
    "failed on, then the log\n"
    "  application deploy <ENVIRONMENT_UUID> <APPLICATION_UUID> <RELEASE_UUID> --confirm\n"
    "  logs environment <ENVIRONMENT_UUID> --application <APPLICATION_UUID>\n"
    "  application recovery-review <ENVIRONMENT_UUID> <APPLICATION_UUID>\n"
    "  application recovery-confirm <ENVIRONMENT_UUID> <APPLICATION_UUID> --confirmation <TEXT> "
    "--wait --confirm\n"
    "  application import-upload <ENVIRONMENT_UUID> <APPLICATION_UUID> --database site.sql "
    "--archive files.zip --confirm\n"
    "  application routes <ENVIRONMENT_UUID>\n"
    "\n"
    "Every command takes --company, or uses HARBRIX_COMPANY, the company `login --company` stored, "
    "or the account's only company.\n";

// Joins the three parts of a refusal: the error, the usage line and the closing hint, with an
// empty line between each. The message may hold line breaks of its own, which is how the cases
// below place a list of subcommands or a tip before the usage line. With "unexpected argument '-V'
// found" as the message, the text begins "error: unexpected argument '-V' found", followed by an
// empty line and "Usage: ". The string views are copied into strings because the parts are joined
// with the + of std::string.
std::string usage_failure(std::string_view message, std::string_view usage) {
    return std::string("error: ") + std::string(message) + "\n\nUsage: " + std::string(usage) +
           "\n\nFor more information, try '--help'.\n";
}

// Asked-for help is a success, so the page is on standard output, standard error stays empty and
// the status is 0. The same page appears again in the test of a bare `harbrix`, there as a
// failure.
TEST(CommandLine, RootHelpListsTheGlobalOptionsAndTheCommandsInOrder) {
    auto run = run_harbrix({"-h"});
    // The whole page is compared, so adding, renaming or moving a root command means editing
    // kRootShortHelp in the same change. Column widths count as well: a command name longer than
    // the present longest one would shift the descriptions of all the rows.
    EXPECT_EQ(run.out, kRootShortHelp);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    // The long form differs only in its layout of the options.
    auto long_help = run_harbrix({"--help"});
    EXPECT_EQ(long_help.status, 0);
    // The first 200 characters cover the summary, the usage line, the `resource-report` row and
    // the beginning of the `provider-connections` row. That is well before the options, where the
    // two layouts part, so the short page can serve as the expected text for the long one.
    EXPECT_TRUE(long_help.out.starts_with(std::string(kRootShortHelp).substr(0, 200)));
    // Finding this text shows the long layout: the flag ends its line and the description starts
    // on the next one, ten spaces in. In the short page `--confirm` and its description share a
    // line, so the search would fail there. The leading line break ties the match to the start of
    // a line.
    EXPECT_NE(
        long_help.out.find("\n      --confirm\n          Make the change the command described\n"),
        std::string::npos);
}

// Compares two complete pages, one in each layout: the short help of a command without
// subcommands, and the long help of a command that has many.
TEST(CommandLine, CommandHelpSnapshots) {
    auto whoami = run_harbrix({"whoami", "-h"});
    // The expected page is put together from the part that belongs to `whoami` and the shared
    // option block. A new global option therefore changes kShortOptions once, and this test and
    // the `billing` one below follow it.
    EXPECT_EQ(whoami.out,
              std::string("Show the account and capabilities the current token grants\n\n"
                          "Usage: harbrix whoami [OPTIONS]\n\n") +
                  kShortOptions);
    EXPECT_EQ(whoami.status, 0);

    RunOptions env;
    // These three values reach the program through its environment, not its arguments. The URL and
    // the profile must show in the long help, while `never-shown` must not: kApplicationLongHelp
    // has a bare HARBRIX_TOKEN entry, so a page that printed the token would no longer be equal to
    // it.
    env.env = {{"HARBRIX_API_URL", "http://127.0.0.1:9/api/v1"},
               {"HARBRIX_TOKEN", "never-shown"},
               {"HARBRIX_PROFILE", "work"}};
    auto application = run_harbrix({"application", "--help"}, env);
    // Being a whole-page comparison, this also holds the order of the subcommands, the examples at
    // the end and the two environment values set above. Changing one of those values here without
    // changing the constant breaks the test.
    EXPECT_EQ(application.out, kApplicationLongHelp);
    EXPECT_EQ(application.status, 0);
}

// A command that cannot run without a subcommand answers with its short help when nothing at all
// follows it. The page is the one `-h` gives, but it counts as a failure, so a script that forgot
// the subcommand gets status 2 and no help text mixed into its output.
TEST(CommandLine, NothingAfterACommandThatNeedsOneShowsItsHelpAsAUsageFailure) {
    auto alone = run_harbrix({});
    EXPECT_EQ(alone.out, "");
    // The same constant is expected on standard output for `-h`, so the stream and the status are
    // the whole difference between asking for help and leaving the command out.
    EXPECT_EQ(alone.err, kRootShortHelp);
    EXPECT_EQ(alone.status, 2);

    auto billing = run_harbrix({"billing"});
    EXPECT_EQ(billing.out, "");
    // Checks the page up to the first row of the command list and leaves the other rows out, so
    // new `billing` subcommands after `collection` need no edit here. The space after `collection`
    // makes sure the whole word was matched and not the start of a longer name.
    EXPECT_TRUE(billing.err.starts_with(
        "The billing surface: the issuer, the price book, a month's run, and the documents we "
        "issued\n\nUsage: harbrix billing [OPTIONS] <COMMAND>\n\nCommands:\n  collection "))
        << billing.err;
    // Together with the check of the beginning, this fixes both ends of the page: whatever the
    // rows between them say, it must close with the same option block as `whoami -h`.
    EXPECT_TRUE(billing.err.ends_with(kShortOptions)) << billing.err;
    EXPECT_EQ(billing.status, 2);
}

// Each case is a command line the parser must refuse, paired with the complete text it must print.
// The usage line in that text is part of the check, because it tells which command the parser had
// reached when it stopped.
TEST(CommandLine, UsageFailuresGoToStandardErrorWithStatusTwo) {
    struct Case {
        std::vector<std::string> argv;
        std::string err;
    };
    // In `-V whoami` the bad option comes first, so the usage is the root's, while `whoami
    // --version` has already entered `whoami` and shows its usage. The repeated `--token` stands
    // once before and once after the subcommand, which shows that a global option is counted over
    // the whole line. `billing --json` gets an error listing the subcommands, not the help page
    // that `billing` alone gets, because something did follow the command. The byte 0xFF cannot
    // occur in UTF-8 and is refused with the root usage, although `whoami` follows it.
    std::vector<Case> cases = {
        {{"help"}, usage_failure("unrecognized subcommand 'help'", "harbrix [OPTIONS] <COMMAND>")},
        {{"whoami", "--version"},
         usage_failure("unexpected argument '--version' found", "harbrix whoami [OPTIONS]")},
        {{"-V", "whoami"},
         usage_failure("unexpected argument '-V' found", "harbrix [OPTIONS] <COMMAND>")},
        {{"--token", "a", "whoami", "--token", "b"},
         usage_failure("the argument '--token <TOKEN>' cannot be used multiple times",
                       "harbrix whoami [OPTIONS]")},
        {{"billing", "--json"},
         usage_failure("'harbrix billing' requires a subcommand but one was not provided\n"
                       "  [subcommands: collection, issuer, rates, discounts, discount, rate, "
                       "tax-rates, tax-rate, run, invoices, invoice, profile, exports, export, "
                       "account, credit, provider, client, activation, payment-summary, "
                       "payment-state, refunds, refund, cost-basis]",
                       "harbrix billing [OPTIONS] <COMMAND>")},
        {{"billing", "ledger"},
         usage_failure("unrecognized subcommand 'ledger'",
                       "harbrix billing [OPTIONS] <COMMAND>")},
        {{"--company", "\xff", "whoami"},
         usage_failure("invalid UTF-8 was detected in one or more arguments",
                       "harbrix [OPTIONS] <COMMAND>")},
    };
    // The three checks belong together: nothing on standard output, the exact text on standard
    // error, and status 2. The first word of the command line is added to a failure message to
    // point at the case, so a row must hold at least one word.
    for (const auto& c : cases) {
        auto run = run_harbrix(c.argv);
        EXPECT_EQ(run.out, "") << c.argv[0];
        EXPECT_EQ(run.err, c.err) << c.argv[0];
        EXPECT_EQ(run.status, 2) << c.argv[0];
    }
    // At the root, too, a lone option turns the help page of a bare `harbrix` into an error that
    // lists the subcommands.
    auto bare_json = run_harbrix({"--json"});
    // Only the beginning of the list is compared. Its first three names follow the order of the
    // root help page, and the rest is left out so that a new command at the end needs no second
    // edit here.
    EXPECT_TRUE(bare_json.err.starts_with(
        "error: 'harbrix' requires a subcommand but one was not provided\n  [subcommands: "
        "resource-report, provider-connections, contact,"))
        << bare_json.err;
    EXPECT_EQ(bare_json.status, 2);
}

// A mistyped subcommand, option or value is refused with the closest known word as a tip.
TEST(CommandLine, AMistypedWordGetsTheClosestKnownOne) {
    // `argv` is the command line after the program's name and `err` the complete text expected for
    // it, tip included.
    struct Case {
        std::vector<std::string> argv;
        std::string err;
    };
    // Two of the cases stop at the first word and so share the root usage line. The others spell
    // out the usage of the command they had reached.
    const std::string root = "harbrix [OPTIONS] <COMMAND>";
    // The tip names a single word even where several are near: `enviroments` is one letter away
    // from `environments` but two edits from `environment`, and `backup` gets `backups`, not the
    // much longer `backup-destination`. In the `platform` case the usage line shows that `domains`
    // was judged one level down, and the words after it play no part in the error. A subcommand or
    // an option has its tip after an empty line. A bad value first lists the possible values
    // directly under the error, and then gives the tip in the same way.
    std::vector<Case> cases = {
        {{"enviroments"},
         usage_failure("unrecognized subcommand 'enviroments'\n\n"
                       "  tip: a similar subcommand exists: 'environments'",
                       root)},
        {{"backup"},
         usage_failure("unrecognized subcommand 'backup'\n\n"
                       "  tip: a similar subcommand exists: 'backups'",
                       root)},
        {{"platform", "domains", "show", "c-1"},
         usage_failure("unrecognized subcommand 'domains'\n\n"
                       "  tip: a similar subcommand exists: 'domain'",
                       "harbrix platform [OPTIONS] <COMMAND>")},
        {{"environments", "--compnay", "acme"},
         usage_failure("unexpected argument '--compnay' found\n\n"
                       "  tip: a similar argument exists: '--company'",
                       "harbrix environments [OPTIONS]")},
        {{"completions", "bsah"},
         usage_failure("invalid value 'bsah' for '<SHELL>'\n"
                       "  [possible values: bash, elvish, fish, powershell, zsh]\n\n"
                       "  tip: a similar value exists: 'bash'",
                       "harbrix completions [OPTIONS] <SHELL>")},
    };
    for (const auto& c : cases) {
        auto run = run_harbrix(c.argv);
        EXPECT_EQ(run.out, "") << c.argv[0];
        // The whole text is compared, so a second suggestion, or a different one, would fail as
        // surely as a missing tip.
        EXPECT_EQ(run.err, c.err) << c.argv[0];
        EXPECT_EQ(run.status, 2) << c.argv[0];
    }
}

// A negative number typed as its own word is a number option's value, refused (when it is) for
// what it is, as the same number written with "=" is.
TEST(CommandLine, NumberOptionsTakeANegativeNumberAsTheirValue) {
    // The two command lines take the same option with different lower limits: `restore` begins at
    // 1 and `lock` at 0. Both lack `--generation`, which the loop adds in its two spellings.
    const std::vector<std::string> restore = {"environment", "tuning", "restore", "env-1"};
    const std::vector<std::string> lock = {"deletion-lock", "service", "env-1", "svc-1"};
    // `head` is the command line before the option, `value` the number as typed, and `refusal` the
    // first line of the error without its "error: " prefix.
    struct Case {
        std::vector<std::string> head;
        std::string value;
        std::string refusal;
    };
    // The upper limit, 9223372036854775807, is the largest signed 64-bit number. Each message must
    // name the option, repeat the value and give the range, which proves that -1 and -3 were read
    // as numbers and then found out of range. Had the parser taken them for options, the text
    // would be about an unexpected argument instead. The two ranges are written differently, with
    // `..` and `..=`, and each is matched as it stands.
    const std::vector<Case> cases = {
        {restore, "-1",
         "invalid value '-1' for '--generation <GENERATION>': -1 is not in 1..9223372036854775807"},
        {lock, "-3",
         "invalid value '-3' for '--generation <GENERATION>': -3 is not in 0..=9223372036854775807"},
    };
    for (const auto& c : cases) {
        // Builds both spellings from the same head. For the first case the separate form ends in
        // the two words `--generation` and `-1`, and the inline form in the single word
        // `--generation=-1`.
        std::vector<std::string> separate = c.head;
        separate.insert(separate.end(), {"--generation", c.value});
        std::vector<std::string> inline_form = c.head;
        inline_form.push_back("--generation=" + c.value);
        // Both spellings go through the same checks, which is what holds them to the same refusal.
        // The last word, shown when the status is wrong, is `-1` for one and `--generation=-1` for
        // the other, so the message tells which spelling failed.
        for (const auto& argv : {separate, inline_form}) {
            auto run = run_harbrix(argv);
            EXPECT_EQ(run.status, 2) << argv.back();
            // The status alone would not prove the point, because the root help gives 2 for a
            // missing token as well, and no token is passed here. The text settles it. Going
            // straight on to "Usage: " after an empty line also shows that no tip follows the
            // refusal, while the usage line itself is left unchecked.
            EXPECT_TRUE(run.err.starts_with("error: " + c.refusal + "\n\nUsage: ")) << run.err;
        }
    }
    // A flag after a number option is still a flag: the option has no value.
    auto flag = run_harbrix({"environment", "tuning", "restore", "env-1", "--generation", "--json"});
    // Had `--json` been taken as the number, the error would call it an invalid value. The
    // comparison stops at the end of the first line, so what follows it is free to change.
    EXPECT_TRUE(flag.err.starts_with(
        "error: a value is required for '--generation <GENERATION>' but none was supplied\n"))
        << flag.err;
}

}  // namespace
}  // namespace cli_test
}  // namespace harbrix::testing
