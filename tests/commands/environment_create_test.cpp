// `harbrix environment create` against the fake API: both routes, the package choice, the body
// as sent and the failures of each step.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "commands/command_fixtures.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"
#include "support/test_files.hpp"

namespace harbrix::testing {
namespace environment_create_test {
namespace {

using nlohmann::ordered_json;

// Creation has two routes with the same two steps, a GET of the package catalog and then a POST.
// The first pair serves a company the account works in, the second a client named with --client. A
// test registers only the paths its run may touch, so a request that strays to the other route is
// noticed.
const std::string kCompanyCatalog = "/api/v1/c/acme/hosting/environment-packages";
const std::string kCompanyCreate = "/api/v1/c/acme/hosting/environments";
const std::string kClientCatalog = "/api/v1/platform/companies/client-co/hosting/environment-packages";
const std::string kClientCreate = "/api/v1/platform/companies/client-co/hosting/environments";

const std::string kCreateNothingSent =
    "Nothing was sent. Pass --confirm to make this change, or --dry-run to see it without making it.";
// Closes the description of every creation, sized or not. It has no final newline, because what
// follows differs: the environment, the dry-run notice, or a blank line before the refusal.
const std::string kPlacementLines =
    "  The platform chooses the placement from its own configuration: no cluster is sent or accepted, and\n"
    "  the package supplies the purchase and the composition, not the cluster or the namespace.";

// The API's answer to a create. It describes an environment named Café shop, unlike the names the
// tests send, so printed details can be traced to the answer and not to the flags.
std::string environment_answer() { return read_fixture("unit/model/golden/hosting_environment_answer.json"); }

// Only the key varies; the budget is the same in each package. The key is pasted in without JSON
// escaping, so pass plain identifiers.
std::string package(const std::string& key) {
    return R"({"billedFromCreation":true,"budget":{"cpuLimitMillicores":1000,"cpuRequestMillicores":500,)"
           R"("memoryLimitMib":1024,"memoryRequestMib":512,"storageLimitMib":10240},"databases":[],"key":")" +
           key + R"(","volumes":[],"workloads":[]})";
}

std::string catalog(std::initializer_list<std::string> keys) {
    std::string body = "[";
    // The size test decides on the comma: the body is just `[` with size 1 before the first
    // package and longer before the next. An empty list gives `[]`. The order is kept, and it
    // matters, because the first package is the one taken when --package is absent.
    for (const auto& key : keys) body += (body.size() > 1 ? "," : "") + package(key);
    return body + "]";
}

std::vector<std::string> company_args(const FakeApi& api, std::initializer_list<std::string> tail) {
    return with({"--api-url", api.api_url(), "--token", "t", "--company", "acme"}, tail);
}

// Leaves out --company, which may not be combined with --client.
std::vector<std::string> token_args(const FakeApi& api, std::initializer_list<std::string> tail) {
    return with({"--api-url", api.api_url(), "--token", "t"}, tail);
}

// Name and package are passed with spaces around them and must arrive trimmed, and the slug
// shop-one is derived from the name. With no --environment-mode the body says live. The CPU
// request of 250 differs from the package's own 500, so a body filled from the catalog instead of
// the flags would not match.
TEST(EnvironmentCreate, CompanyRouteSendsTheSizedBodyAndPrintsTheEnvironment) {
    FakeApi api;
    api.expect("GET", kCompanyCatalog)
        .header("accept", "application/json")
        .respond_json(200, catalog({"small_sites", "small_sites_2x"}));
    api.expect("POST", kCompanyCreate)
        .header("content-type", "application/json")
        .body(R"({"budget":{"cpuLimitMillicores":1000,"cpuRequestMillicores":250,"memoryLimitMib":1024,)"
              R"("memoryRequestMib":512,"storageLimitMib":10240},"mode":"live","name":"Shop One",)"
              R"("resourceProfile":"small_sites_2x","slug":"shop-one"})")
        .respond_json(201, environment_answer());
    // The slice flags in another order than the body's.
    auto run = run_harbrix(company_args(
        api, {"environment", "create", "--name", " Shop One ", "--package", " small_sites_2x ", "--storage-limit",
              "10240", "--memory-limit", "1024", "--memory-request", "512", "--cpu-limit", "1000", "--cpu-request",
              "250", "--confirm"}));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    // The description comes first, then the environment as the API returned it. The size in the
    // description is the five flags, 250m/1000m for CPU; the figures in the last two lines belong
    // to the answer.
    EXPECT_EQ(run.out,
              "Create environment \"Shop One\" (shop-one) in company acme through the company's own route, with the "
              "small_sites_2x package.\n"
              "  Sized at 250m/1000m CPU (request/limit), 512MiB/1024MiB memory and 10240MiB disk.\n" +
                  kPlacementLines +
                  "\n"
                  "Café shop (cafe-shop)\n"
                  "  uuid       9a8b7c6d-5e4f-4a3b-8c2d-1e0f9a8b7c6d\n"
                  "  namespace  env-cafe-shop-3k9x\n"
                  "  cluster    fra-2\n"
                  "  status     failed  generation 42 applied 41\n"
                  "  Why: The runtime version changed since the last build.\n"
                  "  Cause: rebuild-required\n"
                  "  Who acts next: you\n"
                  "  What to do: Start a new deployment of blog.\n"
                  "  Retry: a retry will not help\n"
                  "  Platform's record: Waiting for a new build of blog\n"
                  "  observed   2026-04-12T08:31:12Z\n"
                  "  reconciled none retained\n"
                  "  commits            2 application(s), requests 1500m / 1536Mi, limits 3000m / 3072Mi\n"
                  "  sharing ceiling    CPU 3000m at 100% · memory 6144Mi at 50%\n");
}

// Without --package the first catalog entry, small_sites, is chosen, and without size flags the
// body has no budget at all. Test mode changes the description to a protected test environment.
TEST(EnvironmentCreate, ClientRouteResolvesNoCompanyAndAnswersInJson) {
    FakeApi api;
    api.expect("GET", kClientCatalog).respond_json(200, catalog({"small_sites", "low_end"}));
    api.expect("POST", kClientCreate)
        .body(R"({"mode":"test","name":"Shop","resourceProfile":"small_sites","slug":"shop"})")
        .respond_json(201, environment_answer());
    // Neither HARBRIX_COMPANY nor the company list is consulted: no /me/companies stub exists.
    auto run = run_harbrix(
        token_args(api, {"--json", "environment", "create", "--name", "Shop", "--client", " client-co ",
                         "--environment-mode", "test", "--confirm"}),
        {.env = {{"HARBRIX_COMPANY", "acme"}}});
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    const ordered_json answer = ordered_json::parse(run.out);
    EXPECT_EQ(answer["sent"], true);
    EXPECT_EQ(answer["description"],
              "Create protected test environment \"Shop\" (shop) for client client-co through the platform route "
              "(this account holds no membership in it), with the small_sites package.\n" +
                  kPlacementLines);
    EXPECT_EQ(answer["result"], ordered_json::parse(read_fixture("unit/model/golden/hosting_environment_pretty.json")));
    // The members are collected in printed order, so this holds the order as well as the absence
    // of extra members.
    std::vector<std::string> keys;
    for (const auto& item : answer.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"sent", "description", "result"}));
}

TEST(EnvironmentCreate, ClientAndCompanyTogetherAreRefusedAndABlankClientIsNone) {
    FakeApi api;
    // Nothing is registered on the API yet, and the run has no --confirm either: the conflict of
    // options is reported ahead of both.
    auto both = run_harbrix(company_args(api, {"environment", "create", "--name", "Shop", "--client", "client-co"}));
    EXPECT_EQ(both.err, "harbrix: Pass --company or --client, not both.\n");
    EXPECT_EQ(both.status, 2);

    // A --client of only spaces counts as not given, so the run falls back to the company route.
    // The dry run still reads this catalog, because its description names the package.
    api.expect("GET", kCompanyCatalog).respond_json(200, catalog({"small_sites"}));
    auto blank = run_harbrix(
        company_args(api, {"environment", "create", "--name", "Shop", "--client", "  ", "--dry-run"}));
    EXPECT_EQ(blank.out, "Would: Create environment \"Shop\" (shop) in company acme through the company's own "
                         "route, with the small_sites package.\n" +
                             kPlacementLines + "\nNothing was sent (--dry-run).\n");
    EXPECT_EQ(blank.status, 0);
}

// Problems visible in the options alone must cost no request. --confirm is added to each row, so
// the gate cannot be what stops the run.
TEST(EnvironmentCreate, LocalRefusalsComeBeforeAnyRequest) {
    FakeApi api;
    struct Case {
        std::vector<std::string> tail;
        std::string err;
    };
    // `Ab` becomes the slug `ab`, which at 2 characters is one short. A derived slug is lowercased
    // but an explicit one is taken as typed, so --slug Shop is refused for its capital. In the
    // last row two of the five size flags are given, and the message lists the other three.
    const Case cases[] = {
        {{"--name", "   "}, "harbrix: create needs --name.\n"},
        {{"--name", "Ab"},
         "harbrix: A slug is 3-63 characters of lowercase letters, digits and single hyphens, starting and ending "
         "with a letter or digit (got \"ab\").\n"},
        {{"--name", "Shop", "--slug", "Shop"},
         "harbrix: A slug is 3-63 characters of lowercase letters, digits and single hyphens, starting and ending "
         "with a letter or digit (got \"Shop\").\n"},
        {{"--name", "Shop", "--cpu-request", "250", "--memory-limit", "1024"},
         "harbrix: A slice is all five dimensions or none: also pass --cpu-limit, --memory-request, "
         "--storage-limit.\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> tail{"environment", "create"};
        tail.insert(tail.end(), c.tail.begin(), c.tail.end());
        tail.emplace_back("--confirm");
        // Spelled out here because company_args takes an initializer_list, which cannot be made
        // from a vector filled at run time.
        std::vector<std::string> all{"--api-url", api.api_url(), "--token", "t", "--company", "acme"};
        all.insert(all.end(), tail.begin(), tail.end());
        auto run = run_harbrix(all);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.status, 2);
    }
    // One API serves the whole loop, so this single check covers each row.
    EXPECT_TRUE(api.requests().empty());
}

// The value ` Small_Sites ` is trimmed but its case is kept, so it does not match small_sites. The
// allowed keys in the message come from the catalog, which is why the catalog is read even for a
// run that ends in a refusal.
TEST(EnvironmentCreate, PackageChoiceMatchesKeysExactly) {
    FakeApi api;
    api.expect("GET", kCompanyCatalog).times(2).respond_json(200, catalog({"small_sites", "small_sites_2x"}));
    auto cased = run_harbrix(
        company_args(api, {"environment", "create", "--name", "Shop", "--package", " Small_Sites ", "--confirm"}));
    EXPECT_EQ(cased.err, "harbrix: --package must be one of small_sites, small_sites_2x (got Small_Sites).\n");
    EXPECT_EQ(cased.status, 2);

    // Unconfirmed: the scope and the catalog are still read, then nothing is sent.
    auto unconfirmed = run_harbrix(company_args(api, {"environment", "create", "--name", "Shop"}));
    EXPECT_EQ(unconfirmed.err, "harbrix: Create environment \"Shop\" (shop) in company acme through the company's "
                               "own route, with the small_sites package.\n" +
                                   kPlacementLines + "\n\n" + kCreateNothingSent + "\n");
    EXPECT_EQ(unconfirmed.status, 2);

    // With an empty catalog there is no first package to fall back on. Both the list of choices
    // and the chosen key are empty, which leaves two spaces after `of` and nothing after `got`. A
    // dry run fails here too, because it has no package to describe.
    api.expect("GET", kCompanyCatalog).respond_json(200, "[]");
    auto empty = run_harbrix(company_args(api, {"environment", "create", "--name", "Shop", "--dry-run"}));
    EXPECT_EQ(empty.err, "harbrix: --package must be one of  (got ).\n");
    EXPECT_EQ(empty.status, 2);
}

// medium_sites stands first and so is the default. The catalog may offer a package that this
// client has no profile for: a dry run describes it all the same, and the refusal appears only
// when the body is prepared for sending. No POST is registered, so that refusal has to come before
// the request.
TEST(EnvironmentCreate, APackageThatIsNoProfileIsRefusedOnlyWhenSending) {
    FakeApi api;
    api.expect("GET", kCompanyCatalog).times(2).respond_json(200, catalog({"medium_sites", "small_sites"}));
    auto dry = run_harbrix(company_args(api, {"environment", "create", "--name", "Shop", "--dry-run"}));
    EXPECT_EQ(dry.out, "Would: Create environment \"Shop\" (shop) in company acme through the company's own route, "
                       "with the medium_sites package.\n" +
                           kPlacementLines + "\nNothing was sent (--dry-run).\n");
    EXPECT_EQ(dry.status, 0);

    auto sent = run_harbrix(company_args(api, {"environment", "create", "--name", "Shop", "--confirm"}));
    EXPECT_EQ(sent.err, "harbrix: the creation of environment shop could not be prepared: the catalog's medium_sites "
                        "package is not a profile this client can send;\nchoose one of the others.\n");
    EXPECT_EQ(sent.out, "");
    EXPECT_EQ(sent.status, 2);
}

// Walks the failures in the order a run meets them: a refused catalog, a success with an
// unexpected status, and a refused creation. A refusal by the API exits with 1, an answer that
// cannot be read with 2.
TEST(EnvironmentCreate, FailuresOfTheCatalogAndTheCreate) {
    FakeApi api;
    api.expect("GET", kClientCatalog).respond_json(404, R"({"message":"No such client."})", {{"X-Request-Id", "r-1"}});
    auto catalog_refused =
        run_harbrix(token_args(api, {"environment", "create", "--name", "Shop", "--client", "client-co", "--confirm"}));
    // The request id is printed on a line of its own, while the message from this 404 is not
    // repeated.
    EXPECT_EQ(catalog_refused.err, "harbrix: the API refused the environment catalog with 404\nRequest r-1\n");
    EXPECT_EQ(catalog_refused.status, 1);

    // A success the operation does not declare reads as an answer this client could not read.
    api.expect("GET", kCompanyCatalog).times(2).respond_json(200, catalog({"small_sites"}));
    // The body is the one that other tests accept with 201; the status of 200 alone makes it
    // unreadable here.
    api.expect("POST", kCompanyCreate).respond_json(200, environment_answer());
    auto ok_status = run_harbrix(company_args(api, {"environment", "create", "--name", "Shop", "--confirm"}));
    EXPECT_EQ(ok_status.err,
              "harbrix: the API answered the creation of environment shop with 200 and a body this client could not "
              "read\n");
    EXPECT_EQ(ok_status.status, 2);

    // A refusal with a message names it and the rejected fields in the sentence.
    api.expect("POST", kCompanyCreate)
        .respond_json(422, R"({"message":"The slug is taken.","errors":{"slug":["taken"],"name":["x"]}})",
                      {{"X-Request-Id", "r-2"}});
    auto taken = run_harbrix(company_args(api, {"environment", "create", "--name", "Shop", "--confirm"}));
    // The field names are listed alphabetically, name before slug, although the answer has slug
    // first. The texts beside the fields are not printed, and neither is the request id r-2.
    EXPECT_EQ(taken.err, "harbrix: the API refused the creation of environment shop with 422: The slug is taken. "
                         "(in name, slug)\n");
    EXPECT_EQ(taken.out, "");
    EXPECT_EQ(taken.status, 1);
}

}  // namespace
}  // namespace environment_create_test
}  // namespace harbrix::testing
