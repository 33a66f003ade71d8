// `harbrix environment setup` from start to end, in process on a clock moved by hand, against
// the fake API and a real git checkout: the target found, adopted or created, the document
// reviewed and saved, the source packaged once and delivered to every application that builds,
// and the environment followed until the saved generation is ready, all under one deadline.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/tree/environment_lifecycle.hpp"
#include "commands/environment/setup_flow.hpp"
#include "entry/run_main.hpp"
#include "platform/process.hpp"
#include "support/fake_api.hpp"
#include "support/manual_clock.hpp"
#include "support/multipart_form.hpp"
#include "support/run_harbrix.hpp"
#include "support/stalled_read.hpp"
#include "support/test_context.hpp"

namespace harbrix {
namespace {
namespace environment_setup_flow_test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using nlohmann::ordered_json;
using testing::CommandThreadClock;
using testing::FakeApi;
using testing::taking;


// The tests match requests on these paths. The company "acme" in them has to agree with the
// --company that run() passes.
const std::string kEnvironments = "/api/v1/c/acme/hosting/environments";
const std::string kEnvironment = kEnvironments + "/env-1";
const std::string kConfiguration = kEnvironment + "/configuration";
const std::string kShop = kEnvironment + "/applications/w-shop";
// The fake API hands this out as the upload's identifier, and it must come back in the build
// request, both as the source and inside the idempotency key.
const std::string kUploadUuid = "0f1e2d3c-4b5a-4978-8695-a4b3c2d1e0f9";
// SetUp writes this text to the document file, and the preview and the save are both expected to
// carry it unchanged.
const std::string kDocument = "applications:\n  shop: {}\n";

// Reads in binary mode so that line endings stay as they are. A file that cannot be opened gives
// an empty text, on which the JSON parse in golden() then throws.
std::string read_file(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The builders below start from these recorded answers and overwrite just the fields a test
// depends on, so the rest keeps a complete shape. The ordered type keeps the keys in the file's
// order.
ordered_json golden(const std::string& path) {
    return ordered_json::parse(read_file(testing::tests_source_dir() / "unit" / path));
}

// An application as the environment's answer lists it; the flag decides whether setup delivers
// source to it or reports it as not built.
struct Workload {
    std::string uuid;
    bool requires_build;
};

// The wait for readiness compares these two numbers with the saved generation: generation is what
// the status speaks about, applied is what has been rolled out. A status of ready with 15 and 14
// is therefore not yet the end.
ordered_json environment(const std::string& status, std::int64_t generation, std::int64_t applied,
                         const std::string& message = "", const std::vector<Workload>& workloads = {}) {
    ordered_json value = golden("model/golden/hosting_environment_answer.json");
    value["uuid"] = "env-1";
    // This must be a copy taken before the next line empties the array it comes from.
    const ordered_json shape = value["workloads"][0];
    value["workloads"] = ordered_json::array();
    for (const auto& workload : workloads) {
        ordered_json entry = shape;
        // Each entry repeats the recorded workload and differs in its identifier and build flag
        // alone.
        entry["uuid"] = workload.uuid;
        entry["requiresBuild"] = workload.requires_build;
        value["workloads"].push_back(entry);
    }
    // The whole status object is replaced, so nothing from the recorded status can leak into a
    // test.
    value["status"] = {{"appliedGeneration", applied}, {"explanation", nullptr}, {"generation", generation},
                       {"message", message},          {"observedAt", nullptr},   {"status", status}};
    return value;
}

using Member = std::pair<std::string, std::optional<std::string>>;

// Generation 14 as read; `generation` with these members as saved.
ordered_json configuration_page(std::optional<std::vector<Member>> members, std::int64_t generation = 14) {
    ordered_json page = golden("model/golden/hosting_configuration_page_answer.json");
    page["desiredGeneration"] = generation;
    // No member list and an empty one are different answers: the first is a page with a null
    // revision, the second a revision that holds no members.
    if (!members) {
        page["revision"] = nullptr;
        return page;
    }
    page["revision"]["members"] = ordered_json::array();
    for (const auto& [key, workload] : *members) {
        // A member without a workload gets a JSON null, since a default-constructed value is null.
        // That is how the page says the platform has not created the application yet.
        page["revision"]["members"].push_back({{"applicationUuid", nullptr},
                                               {"definition", nullptr},
                                               {"key", key},
                                               {"runtime", "node"},
                                               {"workloadUuid", workload ? ordered_json(*workload) : ordered_json()}});
    }
    return page;
}

// The status is already "ready", so the flow goes from this answer straight to the build. An empty
// root is shown as "the archive's own", any other by its name, and the file count of 2 reappears
// in the status line.
ordered_json upload_answer(const std::string& uuid, const std::string& workload, const std::string& root = "") {
    return {{"archiveSha256", "ab12"}, {"compressedBytes", 10}, {"createdAt", "2026-03-01T10:00:00Z"},
            {"detectedRoot", root},    {"expandedBytes", 20},   {"expiresAt", nullptr},
            {"fileCount", 2},          {"originalFilename", "project.zip"},
            {"review",
             {{"hasLockfile", false}, {"hasPackageJson", true}, {"lockfileName", nullptr}, {"nodeEngine", nullptr},
              {"missing", ordered_json::array()}}},
            {"status", "ready"},       {"uuid", uuid},          {"workloadUuid", workload}};
}

// The status tells the flow how far the build is: "queued" answers its creation, and "succeeded"
// or "failed" comes with a later read of the deployment.
ordered_json build(const std::string& uuid, const std::string& status) {
    return {{"attempt", 1}, {"deployMode", "deploy-when-built"}, {"sourceKind", "upload"}, {"status", status},
            {"uuid", uuid}};
}

// The build identifier ties the release to the build it came from. A delivery ends with a release
// that is "active" and running, not with "deploying".
ordered_json release(const std::string& uuid, const std::string& build_uuid, const std::string& status,
                     bool running = false) {
    return {{"artifacts", {{"compatibility", "paired"}, {"explanation", ""}, {"releaseUuid", uuid}}},
            {"buildUuid", build_uuid},
            {"deployWaiting", false},
            {"imageDigest", "sha256:1"},
            {"isRequested", true},
            {"isRunning", running},
            {"sequence", 1},
            {"status", status},
            {"uuid", uuid}};
}

// The answer the flow polls while it delivers an application; builds and releases are the parts
// that move from one read to the next.
std::string deployment(const std::string& application, ordered_json builds,
                       ordered_json releases = ordered_json::array(), std::optional<ordered_json> running = {}) {
    ordered_json value{{"applicationUuid", application}, {"autoDeploy", false},
                       {"availableSources", ordered_json::array()}, {"builds", std::move(builds)},
                       {"canManage", true}, {"releases", std::move(releases)}, {"sourceKind", "upload"}};
    // The key is left out, not set to null, while no release is running.
    if (running) value["running"] = *running;
    return value.dump();
}

// The idempotency key is "setup-" and the upload's identifier, so a repeated request for the same
// upload would carry the same key. The text is compared as it stands, key order included.
std::string build_body(const std::string& upload) {
    return R"({"deployMode":"deploy-when-built","idempotencyKey":"setup-)" + upload + R"(","sourceUploadUuid":")" +
           upload + R"("})";
}

// What one run leaves behind. The waited time is read from the clock moved by hand, so it counts
// the pauses and the time the tests take, not real time.
struct SetupRun {
    int status = -1;
    std::string out;
    std::string err;
    std::chrono::nanoseconds waited{0};
};

// One fake API and one clock serve a whole test, including those that call run() once per case.
// The next case therefore starts at the clock time where the last one ended.
class EnvironmentSetupFlow : public ::testing::Test {
protected:
    // Has to stay declared before checkout and document, whose initializers read its path; members
    // are initialized in the order of declaration.
    testing::TempDir dir;
    fs::path checkout = dir.path() / "checkout";
    std::string document = (dir.path() / "hosting.yaml").string();
    FakeApi api;
    CommandThreadClock clock;

    void SetUp() override {
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // anything reads the file. The same holds for the two files below, which git adds right
        // after.
        std::ofstream(document, std::ios::binary) << kDocument;
        fs::create_directories(checkout);
        git({"init", "-q"});
        std::ofstream(checkout / "index.js", std::ios::binary) << "console.log(1);\n";
        std::ofstream(checkout / "package.json", std::ios::binary) << "{}\n";
        git({"add", "."});
        // Setup packages a commit and not the working tree, so the checkout needs one to begin
        // with.
        git({"commit", "-q", "-m", "first"});
    }

    std::string git(const std::vector<std::string>& arguments) {
        platform::ProcessLaunch launch;
        launch.program = "git";
        // The -c settings must stand before the subcommand. They supply an identity and turn
        // signing off, so a commit works whatever the machine's own git configuration says.
        launch.args = {"-C", checkout.string(), "-c", "user.name=Test", "-c", "user.email=test@example.com",
                       "-c", "commit.gpgsign=false", "-c", "init.defaultBranch=main"};
        launch.args.insert(launch.args.end(), arguments.begin(), arguments.end());
        auto result = platform::run_process(launch);
        // An ASSERT cannot be used in a function that returns a value, so a failing git is
        // recorded here and the test goes on.
        EXPECT_EQ(result.exit_code, 0) << result.err;
        return result.out;
    }

    // Runs the whole command in process through run_main, with options added after the shared
    // arguments. Output, input, environment and clock are all replaced, so a test controls what
    // the command sees.
    SetupRun run(std::vector<std::string> options, bool terminal = false) {
        platform::StringOutputStream out;
        // The flag makes the error stream claim to be a terminal; the output stream is left as it
        // is.
        platform::StringOutputStream err(terminal);
        platform::StringInputStream in{""};
        platform::MapEnvironment env;
        // Points the configuration into the temporary directory, which keeps the settings of
        // whoever runs the tests out of the result.
        env.set("HARBRIX_CONFIG_HOME", (dir.path() / "config").string());
        // The clock is shared by all runs of a test, so the waited time has to be a difference and
        // not the clock's reading.
        const std::chrono::nanoseconds started = clock.elapsed();
        platform::Context context{out, err, in, env, clock};
        std::vector<std::string> args{"--api-url", api.api_url(), "--token", "t", "--company", "acme",
                                      "environment", "setup", "--file", document};
        args.insert(args.end(), options.begin(), options.end());
        // Added to every run, since the input is empty and could not answer a question.
        args.emplace_back("--confirm");
        const int status = run_main(context, args);
        return {status, out.data(), err.data(), clock.elapsed() - started};
    }

    // The review and save of the document on env-1; the save answers generation 15 with `saved`.
    void expect_document(const std::optional<std::vector<Member>>& saved) {
        // The page read first is generation 14 with a revision that has no members; the preview
        // must send that 14 back.
        api.expect("GET", kConfiguration).respond_json(200, configuration_page(std::vector<Member>{}).dump());
        api.expect("POST", kConfiguration + "/preview")
            .header("content-type", "application/json")
            .json_body(ordered_json{{"apply", true},
                                    {"desiredGeneration", 14},
                                    {"document", kDocument},
                                    {"origin", "yaml"},
                                    {"scope", "environment"}}
                           .dump())
            .respond_json(200, golden("model/golden/hosting_configuration_preview_answer.json").dump());
        // The save sends generation 7 and not the 14 of the page read: this number, the expiry and
        // the hash are taken over from the preview's answer. A flow that reused the page's number
        // would not match here.
        api.expect("PUT", kConfiguration)
            .json_body(ordered_json{{"apply", true},
                                    {"desiredGeneration", 7},
                                    {"document", kDocument},
                                    {"expiresAt", 1772445600},
                                    {"origin", "yaml"},
                                    {"previewHash", "ph-2b1f9c"},
                                    {"scope", "environment"}}
                           .dump())
            .respond_json(200, configuration_page(saved, 15).dump());
    }

    // One application delivered: its upload, its build, and three reads until its release serves.
    void expect_delivery(const std::string& application, const std::string& upload, const std::string& build_uuid,
                         const std::string& release_uuid) {
        // The identifier in the path is the workload's, while status lines and receipts use the
        // member's key from the document, such as shop for w-shop.
        const std::string path = kEnvironment + "/applications/" + application;
        api.expect("POST", path + "/source/uploads")
            .header("authorization", "Bearer t")
            .header("accept", "application/json")
            .respond_json(201, upload_answer(upload, application).dump());
        // The body is compared as raw text, unlike the JSON comparisons above.
        api.expect("POST", path + "/builds")
            .header("content-type", "application/json")
            .body(build_body(upload))
            .respond_json(201, build(build_uuid, "queued").dump());
        // The three reads step through the delivery: a finished build with no release yet, then a
        // release that is deploying, then the same release active and running. Only the third lets
        // the flow move on.
        api.expect("GET", path + "/deployment").respond_json(200, deployment(application, {build(build_uuid, "succeeded")}));
        api.expect("GET", path + "/deployment")
            .respond_json(200, deployment(application, {build(build_uuid, "succeeded")},
                                          {release(release_uuid, build_uuid, "deploying")}));
        api.expect("GET", path + "/deployment")
            .respond_json(200, deployment(application, {build(build_uuid, "succeeded")},
                                          {release(release_uuid, build_uuid, "active", true)},
                                          release(release_uuid, build_uuid, "active", true)));
    }
};

// The status lines as the indicator showed them, without their elapsed times and without the
// repeats of an unchanged line.
std::vector<std::string> status_lines(const std::string& err) {
    std::vector<std::string> lines;
    std::istringstream stream(err);
    std::string line;
    while (std::getline(stream, line)) {
        // The elapsed time follows two spaces, so the search from the end finds it and leaves
        // other parentheses alone: "generation 15 (applied 14)" has a single space before its own.
        const auto cut = line.rfind("  (");
        // The first line without an elapsed time ends the status lines, because the report or
        // error follows from there. An empty line stops at the first test, so back() is not called
        // on it.
        if (cut == std::string::npos || line.back() != ')') break;
        line.erase(cut);
        // Drops a line that equals the one just before it. A line that returns after a different
        // one is kept.
        if (lines.empty() || lines.back() != line) lines.push_back(line);
    }
    return lines;
}

// Method and path of each request as one list, so a missing, extra or misplaced call shows up in a
// single comparison.
std::vector<std::string> request_lines(const FakeApi& api) {
    std::vector<std::string> lines;
    for (const auto& request : api.requests()) lines.push_back(request.method + " " + request.target);
    return lines;
}

TEST_F(EnvironmentSetupFlow, ConfiguresANamedEnvironmentAndDeliversItsOneApplication) {
    // This first read settles the target: with --environment the flow asks for that environment
    // and does not go through the list.
    api.expect("GET", kEnvironment).respond_json(200, environment("applying", 14, 14).dump());
    expect_document(std::vector<Member>{{"shop", "w-shop"}, {"cache", "w-cache"}});
    // The read after the save tells which members are built here: w-shop needs a build, while
    // w-cache does not and ends under "Not built here".
    api.expect("GET", kEnvironment)
        .respond_json(200, environment("applying", 15, 14, "", {{"w-cache", false}, {"w-shop", true}}).dump());
    expect_delivery("w-shop", kUploadUuid, "b-2", "r-1");
    // Applied 14 is below the saved 15, so the wait goes on. The blanks around the message are
    // gone in the status line expected below.
    api.expect("GET", kEnvironment).respond_json(200, environment("applying", 15, 14, " rolling out ").dump());
    api.expect("GET", kEnvironment).respond_json(200, environment("ready", 15, 15).dump());

    auto result = run({"--environment", "env-1", "--source-dir", checkout.string()});
    // Stops the test on a failed run, since the code below indexes into the requests.
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(request_lines(api),
              (std::vector<std::string>{
                  "GET " + kEnvironment, "GET " + kConfiguration, "POST " + kConfiguration + "/preview",
                  "PUT " + kConfiguration, "GET " + kEnvironment, "POST " + kShop + "/source/uploads",
                  "POST " + kShop + "/builds", "GET " + kShop + "/deployment", "GET " + kShop + "/deployment",
                  "GET " + kShop + "/deployment", "GET " + kEnvironment, "GET " + kEnvironment}));

    // The archive of the commit streamed as the one part "archive", named project.zip.
    const auto requests = api.requests();
    // Number 5 counting from zero: the environment, the configuration, the preview, the save and
    // the second environment read come before the upload.
    const auto& upload = requests[5];
    auto form = testing::parse_multipart_form(upload);
    ASSERT_TRUE(form);
    ASSERT_EQ(form->size(), 1u);
    EXPECT_EQ((*form)[0].name, "archive");
    EXPECT_EQ((*form)[0].file_name, "project.zip");
    EXPECT_EQ((*form)[0].content_type, "application/zip");
    // The bytes that open a zip archive with entries.
    EXPECT_EQ((*form)[0].bytes.substr(0, 2), "PK");

    // The 40 hexadecimal digits of the commit, without the line break git prints after them.
    const std::string head = git({"rev-parse", "HEAD"}).substr(0, 40);
    // The size in the upload line is compared with the bytes that arrived, so the line has to
    // state the true size of what was sent.
    EXPECT_EQ(status_lines(result.err),
              (std::vector<std::string>{
                  "environment resolving the setup target",
                  "environment env-1 applying the document",
                  "source packaging the project archive",
                  "shop: uploading project.zip (" + std::to_string((*form)[0].bytes.size()) + " B)",
                  "shop: upload " + kUploadUuid + " reviewed (2 file(s), root the archive's own), building",
                  "shop: build b-2 succeeded",
                  "shop: release r-1 active, serving",
                  "environment waiting for the platform to report it ready",
                  "environment applying, waiting for generation 15 (applied 14): rolling out",
              }));
    // Compares the receipt up to its first blank line; what follows is not checked here.
    EXPECT_EQ(result.out.substr(0, result.out.find("\n\n")),
              "Environment configured.\n"
              "  source     project.zip from commit " + head + "\n"
              "  generation 15\n"
              "Applications:\n"
              "  shop  running release r-1\n"
              "    upload " + kUploadUuid + "  build b-2 succeeded\n"
              "Not built here:\n"
              "  cache  not built: the platform supplies this application's image");
}

TEST_F(EnvironmentSetupFlow, AdoptsASlugFoundOnTheLastPageOfTheList) {
    // Row 249 alone carries the identifier env-1, so going on with any other row would send
    // requests to a different path.
    const auto row = [](int index, const std::string& slug) {
        return ordered_json{{"budget",
                             {{"cpuLimitMillicores", 1000}, {"cpuRequestMillicores", 500}, {"memoryLimitMib", 1024},
                              {"memoryRequestMib", 512}, {"storageLimitMib", 10240}}},
                            {"cluster", {{"baseDomain", "c1.example.test"}, {"name", "c1"}, {"uuid", "cl-1"}}},
                            {"createdAt", nullptr}, {"desiredGeneration", 1}, {"mode", "live"}, {"name", slug},
                            {"slug", slug}, {"uuid", index == 249 ? "env-1" : "env-x" + std::to_string(index)}};
    };
    for (int page = 1; page <= 3; ++page) {
        ordered_json items = ordered_json::array();
        // The 250 rows fall into pages of 100, 100 and 50. The match is the very last row, so a
        // search that stopped at an earlier page would miss it.
        for (int index = (page - 1) * 100; index < std::min(page * 100, 250); ++index) {
            // A slug differing only in case is not the one asked for.
            items.push_back(row(index, index == 249 ? "shop-one" : index == 5 ? "Shop-One" : "other-" + std::to_string(index)));
        }
        ordered_json answer{{"items", items},
                            {"meta", {{"currentPage", page}, {"lastPage", 3}, {"perPage", 100}, {"total", 250}}}};
        // Each page is matched on its full query, so the page size has to stay the same from page
        // to page.
        api.expect("GET", kEnvironments).query("page=" + std::to_string(page) + "&perPage=100").respond_json(200, answer.dump());
    }
    api.expect("GET", kEnvironment).respond_json(200, environment("ready", 1, 1).dump());
    // A refusal right after the target is settled ends the run early, which spares this test the
    // answers for the rest of the setup.
    api.expect("GET", kConfiguration).respond_json(403, R"({"message":"no"})");

    // No slug is passed: "Shop One" is turned into shop-one, and that is looked up in the list.
    auto result = run({"--name", "Shop One", "--source-dir", checkout.string()});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(status_lines(result.err),
              (std::vector<std::string>{"environment resolving the setup target",
                                        "environment env-1 applying the document"}));
    // The report names the environment without "(created)", which sets an adopted environment
    // apart from a new one.
    EXPECT_NE(result.err.find("Setup stopped: the API refused environment env-1 configuration with 403\n"
                              "  environment env-1\n"),
              std::string::npos)
        << result.err;
}

TEST_F(EnvironmentSetupFlow, CreatesWhenNoSlugMatchesWithTheChosenPackage) {
    const std::string package_shape =
        R"({"billedFromCreation":true,"budget":{"cpuLimitMillicores":1000,"cpuRequestMillicores":500,)"
        R"("memoryLimitMib":1024,"memoryRequestMib":512,"storageLimitMib":10240},"databases":[],"key":"KEY",)"
        R"("volumes":[],"workloads":[]})";
    // Each call fills the placeholder in a fresh copy of the entry, so the catalog below holds two
    // packages that differ in their key alone.
    const auto package = [&](const std::string& key) {
        std::string text = package_shape;
        return text.replace(text.find("KEY"), 3, key);
    };
    // The order matters twice: small_sites_2x comes first and is what a run without --package
    // sends, and the refusal lists the keys in this order.
    const std::string catalog = "[" + package("small_sites_2x") + "," + package("small_sites") + "]";
    const std::string empty_list = R"({"items":[],"meta":{"currentPage":1,"lastPage":1,"perPage":100,"total":0}})";
    struct Case {
        std::vector<std::string> options;
        std::optional<std::string> sent_package;  // none: refused before the create
        std::string failure;
    };
    // The blanks around " small_sites " are trimmed before the comparison with the catalog. A key
    // the catalog lacks is refused before anything is created.
    const Case cases[] = {
        {{"--package", " small_sites "}, "small_sites", ""},
        {{}, "small_sites_2x", ""},
        {{"--package", "premium"}, std::nullopt,
         "harbrix: --package must be one of small_sites_2x, small_sites (got premium).\n"},
    };
    for (const Case& c : cases) {
        api.expect("GET", kEnvironments).respond_json(200, empty_list);
        api.expect("GET", "/api/v1/c/acme/hosting/environment-packages").respond_json(200, catalog);
        // For the refused package no create is scripted, so the run has to end after the two
        // reads.
        if (c.sent_package) {
            api.expect("POST", kEnvironments)
                .json_body(ordered_json{{"mode", "live"},
                                        {"name", "Shop One"},
                                        {"resourceProfile", *c.sent_package},
                                        {"slug", "shop-one"}}
                               .dump())
                .respond_json(201, environment("pending", 1, 0).dump());
            // Ends the run just after the creation, so the checks below see a report about an
            // environment that now exists.
            api.expect("GET", kConfiguration).respond_json(404, R"({"message":"gone"})");
        }
        std::vector<std::string> options{"--name", "Shop One"};
        options.insert(options.end(), c.options.begin(), c.options.end());
        auto result = run(options);
        if (!c.sent_package) {
            // A wrong option exits with 2, while the API's refusal in the other cases exits with
            // 1.
            EXPECT_EQ(result.status, 2);
            // The last "harbrix: " starts the closing error line; the status lines stand before it
            // in the same stream.
            EXPECT_EQ(result.err.substr(result.err.rfind("harbrix: ")), c.failure);
            continue;
        }
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find("environment env-1 created, applying the document"), std::string::npos);
        // After a creation the report says so, because the environment stays behind although the
        // setup failed.
        EXPECT_NE(result.err.find("  environment env-1 (created)\n"), std::string::npos) << result.err;
    }
}

TEST_F(EnvironmentSetupFlow, NothingToBuildNeedsNoSourceAndStillWaitsForReadiness) {
    // A member without its workload in the save: the page is read once more, and a member still
    // without one is not built.
    api.expect("GET", kEnvironment).respond_json(200, environment("ready", 14, 14).dump());
    expect_document(std::vector<Member>{{"web", std::nullopt}, {"cache", "w-cache"}});
    // The second read answers with the saved generation 15 and still has no workload for web, so
    // web is reported as not created yet and the run does not fail over it.
    api.expect("GET", kConfiguration)
        .respond_json(200, configuration_page(std::vector<Member>{{"web", std::nullopt}, {"cache", "w-cache"}}, 15).dump());
    api.expect("GET", kEnvironment).respond_json(200, environment("ready", 15, 14, "", {{"w-cache", false}}).dump());
    // Ready one generation below, then failed below the wanted generation: both keep waiting.
    api.expect("GET", kEnvironment).respond_json(200, environment("ready", 15, 14).dump());
    // Failed, but for generation 14: that is about an older document, so it must not end a wait
    // for 15.
    api.expect("GET", kEnvironment).respond_json(200, environment("failed", 14, 14, "old news").dump());
    // Both the generation and the applied one have reached 15, and that ends the wait.
    api.expect("GET", kEnvironment).respond_json(200, environment("ready", 15, 15).dump());

    // No --source-dir is passed, which is accepted because no application here needs a build.
    auto result = run({"--environment", "env-1", "--json"});
    ASSERT_EQ(result.status, 0) << result.err;
    // Three readiness reads have two pauses between them, and those make up the 6 s. The first
    // read comes without a pause.
    EXPECT_EQ(result.waited, 6s);
    auto receipt = ordered_json::parse(result.out);
    // Nothing was packaged, so the receipt holds a null for the source and does not describe an
    // archive.
    EXPECT_EQ(receipt["source"], nullptr);
    EXPECT_EQ(receipt["generation"], 15);
    // The skipped members keep the order of the saved revision, each with its own reason.
    EXPECT_EQ(receipt["skipped"].dump(),
              R"([{"key":"web","reason":"the platform has not created this application yet"},)"
              R"({"key":"cache","reason":"the platform supplies this application's image"}])");
    const auto lines = status_lines(result.err);
    // The line of the last unfinished read stays the final one, since reaching readiness adds no
    // status line.
    EXPECT_EQ(lines.back(), "environment failed, waiting for generation 15 (applied 14): old news");
}

TEST_F(EnvironmentSetupFlow, ASaveWithoutRevisionBuildsNothing) {
    api.expect("GET", kEnvironment).respond_json(200, environment("ready", 14, 14).dump());
    expect_document(std::nullopt);
    // One read looks for workloads and the other for readiness. The second already shows 15
    // applied, so the run ends without a single pause.
    api.expect("GET", kEnvironment).times(2).respond_json(200, environment("ready", 15, 15).dump());
    auto result = run({"--environment", "env-1"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.waited, 0s);
}

TEST_F(EnvironmentSetupFlow, ReadinessThatFailsAtTheWantedGeneration) {
    struct Case {
        std::string message;
        std::string failure;
    };
    // A message of blanks counts as none and is replaced by a sentence that names the generation
    // and the environment. Any other message is trimmed and used as the failure itself.
    const Case cases[] = {
        {"  \t ", "The platform reports generation 15 of environment env-1 as failed, without a message."},
        {" Image pull failed ", "Image pull failed"},
    };
    for (const Case& c : cases) {
        api.expect("GET", kEnvironment).respond_json(200, environment("ready", 14, 14).dump());
        expect_document(std::nullopt);
        api.expect("GET", kEnvironment).respond_json(200, environment("ready", 14, 14).dump());
        // The failure is reported for generation 16, above the 15 that was saved: a failure counts
        // from the wanted generation upwards, and the applied 14 does not hold it back. The
        // replacement sentence still names 15.
        api.expect("GET", kEnvironment).respond_json(200, environment("failed", 16, 14, c.message).dump());
        auto result = run({"--environment", "env-1"});
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find("Setup stopped: " + c.failure + "\n"), std::string::npos) << result.err;
        // The same text appears twice, first in the report of what exists and then as the closing
        // error line.
        EXPECT_EQ(result.err.substr(result.err.rfind("harbrix: ")), "harbrix: " + c.failure + "\n");
    }
}

TEST_F(EnvironmentSetupFlow, TheSecondOfThreeBuildsFailsAndTheThirdIsNotTouched) {
    api.expect("GET", kEnvironment).respond_json(200, environment("ready", 14, 14).dump());
    // The members are delivered in this order, which makes blog the second and api the one that is
    // never reached.
    expect_document(std::vector<Member>{{"shop", "w-shop"}, {"blog", "w-blog"}, {"api", "w-api"}});
    api.expect("GET", kEnvironment)
        .respond_json(200,
                      environment("applying", 15, 14, "", {{"w-shop", true}, {"w-blog", true}, {"w-api", true}}).dump());
    expect_delivery("w-shop", kUploadUuid, "b-2", "r-1");
    // A different identifier from the first upload, so the build of blog also gets a different
    // idempotency key.
    const std::string blog_upload = "1a2b3c4d-5e6f-4a7b-8c9d-0e1f2a3b4c5d";
    const std::string blog = kEnvironment + "/applications/w-blog";
    api.expect("POST", blog + "/source/uploads").respond_json(201, upload_answer(blog_upload, "w-blog", "site").dump());
    api.expect("POST", blog + "/builds").body(build_body(blog_upload)).respond_json(201, build("b-3", "queued").dump());
    // The build has failed and no release exists, so a single read is enough to end this delivery.
    api.expect("GET", blog + "/deployment").respond_json(200, deployment("w-blog", {build("b-3", "failed")}));
    // The log of the failed build is asked for. That it is missing must not replace the build's
    // own failure in the message below.
    api.expect("GET", blog + "/builds/b-3/log").respond_json(404, R"({"message":"none"})");

    auto result = run({"--environment", "env-1", "--source-dir", checkout.string(), "--json"});
    EXPECT_EQ(result.status, 1);
    const std::string failure =
        "Build b-3 of application blog finished failed.\n"
        "Read it with `harbrix application build-log env-1 w-blog b-3 --company acme`; its upload and build are kept.";
    EXPECT_NE(result.err.find("Setup stopped: " + failure + "\n"), std::string::npos) << result.err;
    // The report keeps the finished delivery apart from the broken one: shop has its release, blog
    // the upload and build it had reached.
    EXPECT_NE(result.err.find("  shop  release r-1  upload " + kUploadUuid + "  build b-2 succeeded\n"
                              "  blog  in progress: upload " + blog_upload + "  build b-3\n"),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("blog: upload " + blog_upload + " reviewed (2 file(s), root site), building"),
              std::string::npos);
    // Looks at every request, reads included, so even a look at the third application would fail
    // the test.
    for (const auto& request : api.requests()) EXPECT_EQ(request.path.find("w-api"), std::string::npos);
}

TEST_F(EnvironmentSetupFlow, TheDeadlineEndsAPollASleepAndARequest) {
    // The deadline passed during a poll that still got its answer, so the message can name the
    // status from that answer.
    const std::string poll_failure =
        "harbrix: Generation 15 of environment env-1 was still applying when the command's time limit ran out. "
        "Read it with `harbrix environment show env-1 --company acme`.\n";
    // The deadline cut the pause between two polls; the bracketed part repeats the status line
    // shown at that moment.
    const std::string sleep_failure =
        "harbrix: Setup ran out of time while [environment applying, waiting for generation 15 (applied 14)]. "
        "Nothing is deleted or retried; read what exists with `harbrix environments --company acme`.\n";
    // Here the read itself was given up. No answer had come in, so the bracketed line is still the
    // one from before the first poll.
    const std::string request_failure =
        "harbrix: Setup ran out of time while [environment waiting for the platform to report it ready]. Nothing "
        "is deleted or retried; read what exists with `harbrix environments --company acme`.\n";
    struct Case {
        const char* name;
        std::chrono::nanoseconds taken_before;  // by the read before the readiness wait
        std::chrono::nanoseconds taken_by_poll;  // by the first readiness read
        std::chrono::milliseconds delay;         // the real time that read's answer takes
        std::string failure;
        // Time on the clock moved by hand. A stalled answer costs real time and leaves that clock
        // alone, which is why the last case stays at 59.8 s.
        std::chrono::nanoseconds waited;
    };
    // The limit is 60 s in each case. In the second the poll ends at 58 s and the pause is cut
    // after 2 s, so the total is exactly 60 s and not 58 s plus a full pause.
    const Case cases[] = {
        {"the answer arrives at the deadline", 0s, 60s, 0ms, poll_failure, 60s},
        {"the pause is cut at the deadline", 0s, 58s, 0ms, sleep_failure, 60s},
        // With 0.2 s left the read still gets what a real exchange needs, so a few real
        // milliseconds of answer are taken.
        {"a read with less than a second left gets one", 59800ms, 0s, 30ms, sleep_failure, 60s},
        {"the request's limit is the time left", 59800ms, 0s, testing::kStalledAnswer, request_failure, 59800ms},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        api.expect("GET", kEnvironment).respond_json(200, environment("ready", 14, 14).dump());
        expect_document(std::nullopt);
        // Moves the clock while the read before the wait is answered, so the readiness wait begins
        // with just the time that is left.
        api.expect("GET", kEnvironment)
            .match(taking(clock, c.taken_before))
            .respond_json(200, environment("ready", 14, 14).dump());
        auto& poll = api.expect("GET", kEnvironment)
                         .match(taking(clock, c.taken_by_poll))
                         .respond_json(200, environment("applying", 15, 14).dump());
        // This delay is real time, unlike the time taken on the clock above, so it puts the
        // request's own limit to the test.
        poll.delay(c.delay);
        auto result = run({"--environment", "env-1", "--timeout", "60"});
        // Running out of time exits with 2, whereas a setup that the platform fails exits with 1.
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err.substr(result.err.rfind("harbrix: ")), c.failure);
        EXPECT_EQ(result.waited, c.waited);
        EXPECT_FALSE(result.err.find("Setup stopped: ") == std::string::npos);
    }
}

TEST_F(EnvironmentSetupFlow, NoRequestStartsOnceTheDeadlineHasPassed) {
    // The first read takes the whole minute: the document is not even read for review.
    api.expect("GET", kEnvironment)
        .match(taking(clock, 60s))
        .respond_json(200, environment("ready", 14, 14).dump());
    // The 60 s of this option are used up by the one read scripted above.
    auto result = run({"--environment", "env-1", "--timeout", "60"});
    EXPECT_EQ(result.status, 2);
    // The status line had already moved on to the document when the deadline was noticed, so the
    // message names that step although its request was not sent.
    EXPECT_EQ(result.err.substr(result.err.rfind("harbrix: ")),
              "harbrix: Setup ran out of time while [environment env-1 applying the document]. Nothing is deleted "
              "or retried; read what exists with `harbrix environments --company acme`.\n");
    EXPECT_EQ(request_lines(api), std::vector<std::string>{"GET " + kEnvironment});
    EXPECT_EQ(result.waited, 60s);
}

TEST_F(EnvironmentSetupFlow, ADirtyCheckoutSaysWhatItLeavesOutAndARefusedUploadEndsTheRun) {
    // The file is not added to git. An untracked file counts as an uncommitted path too, and the
    // commit stays the same.
    std::ofstream(checkout / "notes.txt", std::ios::binary) << "draft\n";
    const std::string head = git({"rev-parse", "HEAD"}).substr(0, 40);
    api.expect("GET", kEnvironment).respond_json(200, environment("ready", 14, 14).dump());
    expect_document(std::vector<Member>{{"shop", "w-shop"}});
    api.expect("GET", kEnvironment).respond_json(200, environment("ready", 14, 14, "", {{"w-shop", true}}).dump());
    // The error names the refused field, "archive", and not the API's message text.
    api.expect("POST", kShop + "/source/uploads").respond_json(422, R"({"message":"not a zip","errors":{"archive":["bad"]}})");
    // The blanks around the directory have to be trimmed, or the checkout would not be found.
    auto result = run({"--environment", "env-1", "--source-dir", " " + checkout.string() + " "});
    EXPECT_EQ(result.status, 1);
    const auto lines = status_lines(result.err);
    // Guards the index below; the note on uncommitted paths follows the lines for the target, the
    // document and the packaging.
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[3], "1 uncommitted path(s) are not in the archive; it packages commit " + head);
    // The report still names the source, as the archive had been made before its upload was
    // refused.
    EXPECT_NE(result.err.find("  source     project.zip from commit " + head + "\n"), std::string::npos);
    EXPECT_EQ(result.err.substr(result.err.rfind("harbrix: ")),
              "harbrix: the API refused the application's staged source upload with 422 in archive\n");
}

// A status line is shown as an answer is: on a terminal the API's words keep their place in the
// line, their controls shown as escapes.
TEST_F(EnvironmentSetupFlow, StatusLinesOnATerminalShowTheControlCharactersOfApiTextsAsEscapes) {
    api.expect("GET", kEnvironment).respond_json(200, environment("ready", 14, 14).dump());
    expect_document(std::nullopt);
    api.expect("GET", kEnvironment).respond_json(200, environment("ready", 14, 14).dump());
    // Puts a control character into the status and another into the message. The literal is split
    // before "b" because that is a hexadecimal digit and would otherwise become part of the
    // escape.
    api.expect("GET", kEnvironment).respond_json(200, environment("fail\x1b[2Jing", 15, 14, "a\x07" "b").dump());
    api.expect("GET", kEnvironment).respond_json(200, environment("ready", 15, 15).dump());
    auto result = run({"--environment", "env-1"}, /*terminal=*/true);
    ASSERT_EQ(result.status, 0) << result.err;
    // The doubled backslashes stand for a visible backslash, so the text looked for is the
    // written-out escape and not the control character.
    EXPECT_NE(result.err.find("environment fail\\x1b[2Jing, waiting for generation 15 (applied 14): a\\x07b"),
              std::string::npos)
        << result.err;
    // Covers the whole error stream, so the indicator's own output must not contain an escape byte
    // either.
    EXPECT_EQ(result.err.find('\x1b'), std::string::npos);
}

// Calls the flow directly and not through run(), which lets it start with neither an environment
// nor a name.
TEST_F(EnvironmentSetupFlow, WithoutAnEnvironmentOrASlugNothingIsSent) {
    testing::TestContext test;
    GlobalOptions globals;
    globals.confirm = true;
    ApiClient client = default_api_client(http::Client());
    // The client points at the fake API, so a request sent by mistake would be recorded and fail
    // the last check.
    client.base_url = api.api_url();
    client.token = "t";
    cli::environment::EnvironmentSetupArgs args;
    args.file = document;
    WaitingIndicator indicator = create_waiting_indicator(test.context());
    // The empty optionals leave the flow without a target, and the deadline of 60 s has not
    // passed, so the missing slug is the reason for the failure.
    SetupContext setup{test.context(), globals,      client,      args,
                       "acme",         std::nullopt, std::nullopt, std::nullopt,
                       Deadline(test.clock().steady_now() + 60s), indicator, SetupProgress{}};
    PlatformEnvironmentSetup flow;
    SetupResult result = flow.perform(setup);
    // Has to stop the test on another outcome, because std::get below would throw on it.
    ASSERT_TRUE(std::holds_alternative<CommandFailure>(result));
    EXPECT_EQ(std::get<CommandFailure>(result).message, "setup needs an environment slug.");
    EXPECT_EQ(std::get<CommandFailure>(result).exit_kind, ExitKind::Unusable);
    EXPECT_TRUE(api.requests().empty());
}

}  // namespace environment_setup_flow_test
}  // namespace
}  // namespace harbrix
