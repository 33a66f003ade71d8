// `harbrix environment release-bundle` against the fake API, with a second loopback server as
// the host of the signed artifact link.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"
#include "support/save_targets.hpp"
#include "support/test_files.hpp"

namespace harbrix::testing {
namespace environment_release_bundle_test {
namespace {

using nlohmann::ordered_json;

// The ids in this path must match the `--environment` and `--application` values that
// `BundleRun::run` passes.
const std::string kDeployment = "/api/v1/c/acme/hosting/environments/env-1/applications/app-1/deployment";

// One release record as JSON text, ready to be joined with others by commas. Without a route the
// `bundleDownloadUrl` member is left out altogether instead of being set to null.
std::string release(const std::string& uuid, const std::optional<std::string>& route) {
    ordered_json record{{"artifacts", {{"compatibility", "paired"}, {"explanation", ""}, {"releaseUuid", uuid}}},
                        {"deployWaiting", false},
                        {"imageDigest", "sha256:0"},
                        {"isRequested", false},
                        {"isRunning", false},
                        {"sequence", 1},
                        {"status", "ready"},
                        {"uuid", uuid}};
    if (route) record["bundleDownloadUrl"] = *route;
    return record.dump();
}

// `releases` is pasted between the brackets as it stands, so it must be zero or more records
// joined by commas. `running` is pasted too and must be a whole JSON value, which is why its
// default is the text "null".
std::string deployment(const std::string& releases, const std::string& running = "null") {
    return R"({"applicationUuid":"app-1","autoDeploy":false,"availableSources":[],"builds":[],"canManage":true,)"
           R"("releases":[)" +
           releases + R"(],"requested":null,"running":)" + running + R"(,"sourceKind":"upload"})";
}

// Directory order is unspecified, so the result is fit for comparing with one name or none, as the
// tests here do; more names would have to be sorted first.
std::vector<std::string> names_in(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// Two servers on different ports give two origins, so the tests can tell what goes to the API from
// what goes to the artifact host. `dir` has to be declared before `out`, which is built from it.
struct BundleRun {
    FakeApi api;
    FakeApi artifacts;
    TempDir dir;
    std::string out = dir.str() + "/bundle.zip";

    // Built on `api_url()`, which already holds the `/api/v1` prefix that the stubs spell out;
    // `base_url()` is the bare origin. `rest` is appended unchanged and so can carry a query.
    [[nodiscard]] std::string route(const std::string& rest = "") const {
        return api.api_url() + "/hosting/releases/r1/bundle" + rest;
    }
    // The deployment request is the one that must carry the bearer token, and the stub asks for
    // it. The hops after it are checked for the opposite.
    void serve_deployment(const std::string& releases) {
        api.expect("GET", kDeployment).header("authorization", "Bearer t").respond_json(200, deployment(releases));
    }
    // `extra` comes after the fixed arguments, and `out` is read at the time of the call, so a
    // test may point it elsewhere before running.
    RunResult run(std::initializer_list<std::string> extra = {}, const RunOptions& options = {}) {
        std::vector<std::string> all = args(api, {"environment", "release-bundle", "r1", "--environment", "env-1",
                                                  "--application", "app-1", "--out", out});
        all.insert(all.end(), extra);
        return run_harbrix(all, options);
    }
};

TEST(ReleaseBundle, FollowsTheRouteToTheGrantWithoutCredentialsAndSavesAPrivateFile) {
    BundleRun run;
    // A release without a link stands first, so r1 has to be found by its id. Its query contains
    // `%2F`, which must reach the route still encoded: decoding it and encoding it again could
    // change a signed value.
    run.serve_deployment(release("r0", std::nullopt) + "," + release("r1", run.route("?sig=a%2Fb&e=1")));
    run.api.expect("GET", "/api/v1/hosting/releases/r1/bundle")
        .query("sig=a%2Fb&e=1")
        .respond(302, "moved", {{"Location", run.artifacts.base_url() + "/objects/b.zip?X-Sig=s%3D"}});
    // Sent in three pieces of 4, 6 and 5 bytes, which makes the 15 reported below. A chunked
    // answer announces no total length, so the count has to come from the bytes received.
    run.artifacts.expect("GET", "/objects/b.zip").query("X-Sig=s%3D").chunked({"PK\x03\x04", "bundle", "bytes"});
    // `--dry-run` does not hold back the download: the file is fetched and saved as usual.
    auto saved = run.run({"--dry-run"});
    EXPECT_EQ(saved.out, "Wrote 15 bytes to " + run.out + ".\n");
    // The literal is split because a hex escape takes in every hex digit that follows it, and the
    // `b` of "bundle" is one.
    EXPECT_EQ(read_file(run.out), "PK\x03\x04" "bundlebytes");
    struct stat info {};
    ASSERT_EQ(::stat(run.out.c_str(), &info), 0);
    // The mask drops the file type bits that `st_mode` also holds. The bundle must be readable and
    // writable by its owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(names_in(run.dir), std::vector<std::string>{"bundle.zip"});
    // Neither hop carries the bearer token, nor any header of the program's own.
    auto hops = run.api.requests();
    // In order, the hops are the deployment, the route and the artifact. The loop starts at 1
    // because the first is the API request that does carry the token.
    hops.push_back(run.artifacts.requests().at(0));
    for (std::size_t i = 1; i < hops.size(); ++i) {
        EXPECT_FALSE(hops[i].header("authorization")) << hops[i].target;
        EXPECT_FALSE(hops[i].header("accept")) << hops[i].target;
    }
}

TEST(ReleaseBundle, EmptyBundleAndJsonAnswer) {
    // An empty user name is no user name, and no empty login goes out for it either.
    BundleRun run;
    // An `@` with nothing before it is accepted on both hops, while `user@` and `:secret@` are
    // refused in later tests.
    const std::string at = "http://@127.0.0.1:";
    run.serve_deployment(release("r1", at + std::to_string(run.api.port()) + "/api/v1/hosting/releases/r1/bundle"));
    run.api.expect("GET", "/api/v1/hosting/releases/r1/bundle")
        .respond(302, "", {{"Location", at + std::to_string(run.artifacts.port()) + "/empty"}});
    run.artifacts.expect("GET", "/empty").respond(200, "");
    // A bundle of zero bytes is a success and still leaves a file. The object is compared as text,
    // which fixes the order of its members and the indentation too.
    EXPECT_EQ(run.run({"--json", "--confirm"}).out,
              "{\n  \"kind\": \"saved\",\n  \"path\": \"" + run.out + "\",\n  \"bytes\": 0\n}\n");
    EXPECT_EQ(read_file(run.out), "");
    EXPECT_FALSE(run.api.requests().at(1).header("authorization"));
    EXPECT_FALSE(run.artifacts.requests().at(0).header("authorization"));
}

TEST(ReleaseBundle, AnExistingOutIsRefusedBeforeAnyRequestAndLeftAlone) {
    BundleRun run;
    // The new file is made before the first request, so a taken path costs no traffic and what it
    // holds is never opened for writing. The command has no way here to replace the old file,
    // unlike the pattern export.
    std::ofstream(run.out) << "mine";
    auto refused = run.run();
    EXPECT_EQ(refused.err, "harbrix: credential " + run.out + " \u2014 CreateEmptyFile failed: File exists\n");
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(read_file(run.out), "mine");
    EXPECT_TRUE(run.api.requests().empty());
}

// A file system that takes the private mode and keeps the file open to everyone is refused
// before any request, in either way of making the new file, and nothing is left.
TEST(ReleaseBundle, AFileSystemThatKeepsNoPrivateAccessIsRefusedBeforeAnyRequest) {
    // `Machine` leaves the way of making the file as the machine offers it; the other seam takes
    // nameless files away, so the file has a name from the start and must be removed again on
    // refusal.
    for (const SaveSeam seam : {SaveSeam::Machine, SaveSeam::NoNamelessFiles}) {
        SCOPED_TRACE(seam == SaveSeam::Machine ? "nameless files" : "no nameless files");
        BundleRun run;
        auto refused = run.run({}, {.env = save_seams_environment({SaveSeam::NoPrivateModes, seam})});
        EXPECT_EQ(refused.err, "harbrix: credential " + run.out +
                                   " \u2014 CreateEmptyFile failed: its file system keeps no private access (the "
                                   "file stays mode 0777)\n");
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(names_in(run.dir), std::vector<std::string>{});
        EXPECT_TRUE(run.api.requests().empty());
    }
}

// A share that tells a full quota only at a file's close (a FUSE share that uploads on close)
// refuses the bundle in either way of making the new file: the file is closed once before it
// has its name, so no name is left to a file the share never took.
TEST(ReleaseBundle, AQuotaToldOnlyAtTheCloseLeavesNoFile) {
    for (const SaveSeam seam : {SaveSeam::Machine, SaveSeam::NoNamelessFiles}) {
        SCOPED_TRACE(seam == SaveSeam::Machine ? "nameless files" : "no nameless files");
        BundleRun run;
        // The whole exchange is served, because this failure shows only after the bundle has
        // arrived; the checks made before the first request find nothing wrong.
        run.serve_deployment(release("r1", run.route()));
        run.api.expect("GET", "/api/v1/hosting/releases/r1/bundle")
            .respond(302, "moved", {{"Location", run.artifacts.base_url() + "/objects/b.zip"}});
        run.artifacts.expect("GET", "/objects/b.zip").respond(200, "PK\x03\x04bundle");
        auto refused = run.run({}, {.env = save_seams_environment({SaveSeam::NoFallocate, SaveSeam::QuotaAtClose, seam})});
        EXPECT_EQ(refused.err, "harbrix: The release bundle could not be written.\n");
        EXPECT_EQ(refused.status, 2);
        // An empty folder is the point of the test: a name left behind would look like a finished
        // download.
        EXPECT_EQ(names_in(run.dir), std::vector<std::string>{});
    }
}

TEST(ReleaseBundle, TheReleaseIsChosenExactlyAndMustOfferABundle) {
    struct Case {
        std::string releases;
        std::string running;
        std::string failure;
    };
    // Ids are compared with case, so `R1` does not answer for r1, and its unusable link `x` is
    // never looked at. A release that is found but has no link gets a different message from one
    // that is not found.
    const Case cases[] = {
        {release("R1", "x"), "null", "This application records no such release."},
        {release("r1", std::nullopt), "null",
         "This release has no downloadable bundle; only a serving release can offer one."},
        // Listed and also running: the listed record is the one taken.
        {release("r1", std::nullopt), release("r1", "http://elsewhere/x"),
         "This release has no downloadable bundle; only a serving release can offer one."},
    };
    for (const auto& c : cases) {
        BundleRun run;
        // Registered directly and not through `serve_deployment`, which has no parameter for the
        // running release.
        run.api.expect("GET", kDeployment).respond_json(200, deployment(c.releases, c.running));
        auto failed = run.run();
        EXPECT_EQ(failed.err, "harbrix: " + c.failure + "\n");
        EXPECT_EQ(failed.status, 2);
        // The file was already made when the deployment was asked for, so a refusal at this stage
        // has to remove it.
        EXPECT_TRUE(names_in(run.dir).empty());
    }
    BundleRun missing;
    // A refusal by the API ends in status 1 and adds the request id on a line of its own; the
    // choices refused above are the program's own and end in 2.
    missing.api.expect("GET", kDeployment).respond_json(404, R"({"message":"No."})", {{"X-Request-Id", "req-9"}});
    auto refused = missing.run();
    EXPECT_EQ(refused.err, "harbrix: the API refused the deployment for application app-1 with 404\nRequest req-9\n");
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(names_in(missing.dir).empty());
}

TEST(ReleaseBundle, RoutesOffTheApisOwnBundlePathAreNeverFollowed) {
    const std::string unexpected = "The API offered an unexpected release bundle route; refusing to follow it.";
    // Each case from the API's origin ("http://127.0.0.1:PORT") and port.
    using Make = std::function<std::pair<std::string, std::string>(const std::string&, const std::string&)>;
    const std::string path = "/api/v1/hosting/releases/r1/bundle";
    const Make cases[] = {
        [&](const std::string& origin, const std::string& port) {
            // Also a loopback address with the same port, but a different host and therefore a
            // different origin. The next case changes the scheme alone.
            return std::pair("http://127.0.0.2:" + port + path,
                             "the API offered a download link on another origin (http://127.0.0.2:" + port +
                                 "); the bearer is only sent to " + origin);
        },
        [&](const std::string& origin, const std::string& port) {
            return std::pair("https://127.0.0.1:" + port + path,
                             "the API offered a download link on another origin (https://127.0.0.1:" + port +
                                 "); the bearer is only sent to " + origin);
        },
        [&](const std::string& origin, const std::string&) {
            // On the right origin the path still has to match in full: here the `/api/v1` prefix
            // is missing, and the next case names another release.
            return std::pair(origin + "/hosting/releases/r1/bundle", unexpected);
        },
        [&](const std::string& origin, const std::string&) {
            return std::pair(origin + "/api/v1/hosting/releases/r2/bundle", unexpected);
        },
        [&](const std::string& origin, const std::string&) {
            // Resolving the dots would give exactly the expected path, so this is refused only if
            // the route is checked as written, before any such tidying. An empty fragment, a bare
            // `#`, is refused in the same spirit.
            return std::pair(origin + "/api/v1/hosting/releases/r0/../r1/bundle", unexpected);
        },
        [&](const std::string& origin, const std::string&) { return std::pair(origin + path + "#", unexpected); },
        [&](const std::string& origin, const std::string&) { return std::pair(origin + path + "#part", unexpected); },
        [&](const std::string&, const std::string& port) {
            // A login in the link is refused even though the origin matches; the case after it has
            // a password and no user name, so testing the user name alone would miss it.
            return std::pair("http://user@127.0.0.1:" + port + path, unexpected);
        },
        [&](const std::string&, const std::string& port) {
            return std::pair("http://:secret@127.0.0.1:" + port + path, unexpected);
        },
        [&](const std::string&, const std::string&) {
            return std::pair(std::string("not a url"),
                             std::string("the API offered a download link that is not a URL; refusing to follow it"));
        },
    };
    for (const auto& make : cases) {
        BundleRun run;
        const auto [route, failure] = make(run.api.base_url(), std::to_string(run.api.port()));
        run.api.expect("GET", kDeployment).respond_json(200, deployment(release("r1", route)));
        auto failed = run.run();
        EXPECT_EQ(failed.err, "harbrix: " + failure + "\n") << route;
        EXPECT_EQ(failed.status, 2) << route;
        // One request means that only the deployment was asked for. The message alone would not
        // show that the route was left unvisited.
        EXPECT_EQ(run.api.requests().size(), 1u) << route;
        EXPECT_TRUE(names_in(run.dir).empty()) << route;
    }
}

TEST(ReleaseBundle, TheRouteMustRedirectToAPlainHttpGrant) {
    const std::string refusal = "The release bundle download was refused; request a fresh link before retrying.";
    struct Case {
        int status;
        std::optional<std::string> location;  // relative to the artifact host when it starts with "/"
        std::string failure;
        int exit;
    };
    // The status is judged before the location: 301 and 307 are refused although they carry one,
    // and so is a 200. After a 302 the location must be present, absolute, http or https, and
    // without a login or a fragment. Each answer carries a request id, but only the refusals with
    // exit 1 print it.
    const Case cases[] = {
        {200, std::nullopt, refusal + "\nRequest route-1", 1},
        {301, "/objects/b.zip", refusal + "\nRequest route-1", 1},
        {307, "/objects/b.zip", refusal + "\nRequest route-1", 1},
        {302, std::nullopt, "The bundle route returned no usable artifact grant.", 2},
        {302, "relative/b.zip", "The bundle route returned an invalid artifact grant.", 2},
        {302, "ftp://127.0.0.1/b.zip", "The bundle route returned an unsupported artifact grant.", 2},
        {302, "http://user@127.0.0.1/b.zip", "The bundle route returned an unsupported artifact grant.", 2},
        {302, "https://127.0.0.1/b.zip#", "The bundle route returned an unsupported artifact grant.", 2},
    };
    for (const auto& c : cases) {
        BundleRun run;
        run.serve_deployment(release("r1", run.route()));
        std::vector<std::pair<std::string, std::string>> headers{{"X-Request-Id", "route-1"}};
        // The header goes out exactly as the case spells it, and a case without a location sends
        // none.
        if (c.location) headers.emplace_back("Location", *c.location);
        // The body is worth saving by its looks, so a run that took the route's own answer for the
        // bundle would leave a file and fail the last check.
        run.api.expect("GET", "/api/v1/hosting/releases/r1/bundle").respond(c.status, "PK bundle in the body", headers);
        auto failed = run.run();
        EXPECT_EQ(failed.err, "harbrix: " + c.failure + "\n") << c.status;
        EXPECT_EQ(failed.status, c.exit);
        EXPECT_TRUE(names_in(run.dir).empty());
    }
}

TEST(ReleaseBundle, APlainHttpGrantOffThisMachineIsNeverFollowed) {
    // The signed grant is a credential: in the clear it may only go to this machine. The
    // stand-in proxy is the road to every other host, so whatever reaches it crossed the network.
    BundleRun run;
    FakeApi proxy;
    // `no_proxy` keeps the requests to the fake API direct. Without it they would go through the
    // proxy too, and its request list would no longer tell whether the grant was followed.
    const RunOptions through_proxy{.env = {{"http_proxy", proxy.base_url()}, {"no_proxy", "127.0.0.1"}}};
    run.serve_deployment(release("r1", run.route()));
    run.api.expect("GET", "/api/v1/hosting/releases/r1/bundle")
        .respond(302, "", {{"Location", "http://artifacts.example.test/objects/b.zip?X-Sig=s%3D"}});
    auto refused = run.run({}, through_proxy);
    EXPECT_EQ(refused.err,
              "harbrix: The bundle route returned an artifact grant that is not https; nothing was downloaded.\n");
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(proxy.requests().empty());
    EXPECT_TRUE(names_in(run.dir).empty());
}

TEST(ReleaseBundle, ArtifactFailuresRemoveTheUnfinishedFile) {
    struct Case {
        // Works on the stub itself, so that a case can set more than a status and a body, as the
        // one that cuts the connection does.
        std::function<void(Stub&)> answer;
        std::string failure;
        int exit;
    };
    // The first case stops after 1500 of 5000 bytes, so part of the bundle has already arrived
    // when it fails, and that part must not stay behind under the chosen name. The second is
    // refused by the host before any bundle bytes and ends in 1 with the host's request id.
    const Case cases[] = {
        {[](Stub& s) { s.respond(200, std::string(5000, 'x')).cut_after(1500); },
         "The release bundle download ended early.", 2},
        {[](Stub& s) { s.respond(403, "expired", {{"X-Request-Id", "grant-7"}}); },
         "The release bundle download was refused; request a fresh link before retrying.\nRequest grant-7", 1},
    };
    for (const auto& c : cases) {
        BundleRun run;
        run.serve_deployment(release("r1", run.route()));
        run.api.expect("GET", "/api/v1/hosting/releases/r1/bundle")
            .respond(302, "", {{"Location", run.artifacts.base_url() + "/objects/b.zip"}});
        c.answer(run.artifacts.expect("GET", "/objects/b.zip"));
        auto failed = run.run();
        EXPECT_EQ(failed.err, "harbrix: " + c.failure + "\n");
        EXPECT_EQ(failed.status, c.exit);
        EXPECT_TRUE(names_in(run.dir).empty());
    }
    BundleRun unreachable;
    unreachable.serve_deployment(release("r1", unreachable.route()));
    // Port 1 on the loopback address normally has no listener, so the connection is refused at
    // once. The message leaves out the address of the grant.
    unreachable.api.expect("GET", "/api/v1/hosting/releases/r1/bundle")
        .respond(302, "", {{"Location", "http://127.0.0.1:1/objects/b.zip"}});
    EXPECT_EQ(unreachable.run().err, "harbrix: The release artifact could not be reached.\n");
    EXPECT_TRUE(names_in(unreachable.dir).empty());
}

TEST(ReleaseBundle, ANewPathTakesTheBundleWhateverItsNameOrFolder) {
    // Describes one save for the shared helper, which chooses the path and the run options for
    // each row. The expected mode is 0600, as for any bundle saved here.
    expect_saves_new_files({
        .name = "bundle.zip",
        .bytes = "PK\x03\x04" "bundle",
        .mode = 0600,
        .save =
            [](const std::string& out, const RunOptions& options, NewFileRow row) {
                // Each row gets its own servers, and `out` is pointed at the helper's path instead
                // of the folder that `BundleRun` brings along.
                BundleRun run;
                run.out = out;
                // A path that is taken is refused before anything is asked.
                if (row != NewFileRow::TargetThere) {
                    run.serve_deployment(release("r1", run.route()));
                    run.api.expect("GET", "/api/v1/hosting/releases/r1/bundle")
                        .respond(302, "moved", {{"Location", run.artifacts.base_url() + "/objects/b.zip"}});
                    // 4 bytes of prefix and 6 of "bundle" make the 10 in the success message.
                    run.artifacts.expect("GET", "/objects/b.zip").respond(200, "PK\x03\x04" "bundle");
                }
                auto ran = run.run({}, options);
                // Checks on both servers that the registered requests were really made, so a row
                // cannot pass on its messages alone. For a taken path nothing was registered.
                run.api.verify();
                run.artifacts.verify();
                return ran;
            },
        .out = [](const std::string& out) { return "Wrote 10 bytes to " + out + ".\n"; },
        .existing =
            [](const std::string& out) {
                return "harbrix: credential " + out + " \u2014 CreateEmptyFile failed: File exists\n";
            },
        .replaced = [](const std::string&) { return std::string("harbrix: The release bundle could not be written.\n"); },
    });
}

}  // namespace
}  // namespace environment_release_bundle_test
}  // namespace harbrix::testing
