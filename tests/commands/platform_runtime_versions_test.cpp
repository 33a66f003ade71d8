// `platform runtime-versions` against the fake API: the evacuation plan as one document, and
// the four writes from reviewed request files, each body rebuilt from the file with its
// optional members in the state the file gave them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace platform_runtime_versions_test {
namespace {

using nlohmann::ordered_json;

// Holds the type `php fpm` and the line `8/3` in encoded form. The slash must travel as `%2F`, or
// the line would split into two path segments. The commands below pass the plain values, so a
// match proves the encoding.
const std::string kLine = "/api/v1/platform/hosting/runtime-versions/php%20fpm/8%2F3";

// Puts the address of the fake API and the token in front of the group name, then appends the
// caller's arguments. The address comes from the `api` passed in, so a command line belongs to
// that one instance.
std::vector<std::string> versions(const FakeApi& api, std::vector<std::string> tail) {
    std::vector<std::string> all{"--api-url", api.api_url(), "--token", "t", "platform", "runtime-versions"};
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
}

// Builds a write command for the one type and line that `kLine` encodes. The default flag is
// `--confirm`, so a caller that wants nothing sent has to pass another flag or call `versions`
// directly.
std::vector<std::string> write_line(const FakeApi& api, const std::string& verb, const std::string& file,
                                    const std::string& flag = "--confirm") {
    return versions(api, {flag, verb, "--type", "php fpm", "--line", "8/3", "--file", file});
}

// The answer used for `state`, `announce` and `retire`. The writes test expects the output to
// equal this text pretty-printed, so it must carry the nullable members as explicit nulls and keep
// its member order.
const std::string kLifecycle =
    R"({"decidedAt":null,"description":"PHP 8.3","enabled":true,"label":"8.3","line":"8/3","noticeUntil":null,"type":"php fpm"})";

// A preview is a read, so `--dry-run` does not hold it back: both runs in the loop send the
// request, and the expectation counts two calls.
TEST(RuntimeVersionsPreview, PrintsThePlanAsTheSameDocumentInBothModes) {
    FakeApi api;
    // The expected document, not the one served first. The served answer lacks `blockedReason`,
    // `heldUntil` and `target` and has an unknown `extra`; the output fills the first three with
    // null and drops the last.
    const std::string plan =
        R"({"applications":[{"blockedReason":null,"environmentUuid":"e-1","heldUntil":null,"name":"shop",)"
        R"("workloadUuid":"w-1"}],"executable":true,"line":"8/3","target":null,"type":"php fpm"})";
    api.expect("GET", kLine + "/evacuation")
        .times(2)
        .respond_json(200, R"({"applications":[{"environmentUuid":"e-1","name":"shop","workloadUuid":"w-1"}],)"
                           R"("executable":true,"line":"8/3","type":"php fpm","extra":1})");
    for (const char* flag : {"--json", "--dry-run"}) {
        auto run = run_harbrix(versions(api, {flag, "preview", "--type", "php fpm", "--line", "8/3"}));
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, pretty(plan) + "\n");
    }
    // The body is a complete plan this time, so the status alone makes the client reject it. This
    // read accepts 200, and a 201 ends with exit code 2.
    api.expect("GET", kLine + "/evacuation").respond_json(201, plan);
    auto created = run_harbrix(versions(api, {"preview", "--type", "php fpm", "--line", "8/3"}));
    EXPECT_EQ(created.status, 2);
    EXPECT_EQ(created.err, "harbrix: the API answered the runtime evacuation plan with 201 and a body this client could not read\n");
    api.verify();
}

// Each case writes a request file, expects one exact body and compares the whole output. An
// optional member that is absent must stay absent, and one given as null must be sent as null.
TEST(RuntimeVersionsWrites, BodiesKeepTheFilesOptionalMembersApart) {
    TempDir dir;
    FakeApi api;
    const std::string result =
        R"({"line":"8/3","moved":["w-1"],"remaining":4,"stopped":false,"target":"8.4","type":"php fpm"})";
    // `document` is the text of the request file, `body` is what must reach the API, and `answer`
    // is both the reply and the source of the expected output.
    struct Case {
        std::string verb;
        std::string method;
        std::string suffix;
        std::string document;
        std::string body;
        std::string answer;
    };
    // The first three cases take `limit` through absent, null and 25. `[-1,""]` gives the members
    // by position, `limit` before `reason`, and neither a negative limit nor an empty reason is
    // refused. `{"closing":null}` is accepted as another spelling of the state `closing`. Unknown
    // members such as `x` and `by` are dropped, and an offset such as `+02:00` is sent as written.
    const std::vector<Case> cases = {
        {"evacuate", "POST", "/evacuation", R"({"reason":"eol","x":1})", R"({"reason":"eol"})", result},
        {"evacuate", "POST", "/evacuation", R"({"reason":"eol","limit":null})", R"({"limit":null,"reason":"eol"})", result},
        {"evacuate", "POST", "/evacuation", R"({"reason":"eol","limit":25})", R"({"limit":25,"reason":"eol"})", result},
        {"evacuate", "POST", "/evacuation", R"([-1,""])", R"({"limit":-1,"reason":""})", result},
        {"state", "PUT", "", R"({"state":"forced"})", R"({"state":"forced"})", kLifecycle},
        {"state", "PUT", "", R"({"state":"live","note":null})", R"({"note":null,"state":"live"})", kLifecycle},
        {"state", "PUT", "", R"({"state":{"closing":null},"note":"bye"})", R"({"note":"bye","state":"closing"})", kLifecycle},
        {"announce", "PUT", "/notice", R"({"until":"2026-09-01T10:00:00+02:00","note":""})",
         R"({"note":"","until":"2026-09-01T10:00:00+02:00"})", kLifecycle},
        {"retire", "POST", "/retirement", R"({"reason":"End of life.","by":"ops"})", R"({"reason":"End of life."})",
         kLifecycle},
    };
    // Keyed by verb, because the same sentence opens a confirmed run, follows `Would: ` in a dry
    // run and stands in the refusal. The type and line appear here as typed, not in their encoded
    // form.
    const std::map<std::string, std::string> descriptions = {
        {"evacuate", "Evacuate runtime php fpm 8/3 using the reviewed request file."},
        {"state", "State runtime php fpm 8/3 using the reviewed request file."},
        {"announce", "Announce runtime php fpm 8/3 using the reviewed request file."},
        {"retire", "Retire runtime php fpm 8/3 using the reviewed request file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.verb + " " + c.document);
        api.expect(c.method, kLine + c.suffix)
            .header("content-type", "application/json")
            .body(c.body)
            .respond_json(200, c.answer);
        auto run = run_harbrix(write_line(api, c.verb, write_file(dir, "r.json", c.document)));
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, descriptions.at(c.verb) + "\n" + pretty(c.answer) + "\n");
    }

    // A dry run and a refusal never open the file.
    const std::string missing = (dir.path() / "none.json").string();
    // The path names a file that does not exist. Had the client opened it before the gate, these
    // runs would report the file instead of the description.
    for (const auto& [verb, description] : descriptions) {
        auto dry = run_harbrix(write_line(api, verb, missing, "--dry-run"));
        EXPECT_EQ(dry.status, 0) << dry.err;
        EXPECT_EQ(dry.out, "Would: " + description + "\nNothing was sent (--dry-run).\n");
        auto unconfirmed = run_harbrix(versions(api, {verb, "--type", "php fpm", "--line", "8/3", "--file", missing}));
        EXPECT_EQ(unconfirmed.status, 2);
        EXPECT_EQ(unconfirmed.err, "harbrix: " + description + kNothingSent);
    }
    api.verify();
}

// `write_line` passes `--confirm` by default, so it is the file check that stops these requests,
// not the gate.
TEST(RuntimeVersionsWrites, RefusedFilesAndAnswers) {
    TempDir dir;
    FakeApi api;
    struct Refusal {
        std::string verb;
        std::string word;
        std::string document;
    };
    // The cases are a date without a time, a null `note` (allowed for `state`, not for
    // `announce`), a state in the wrong case, a missing state, a numeric reason, a fractional
    // limit and a repeated member. The message is the same for each and does not say which member
    // was wrong.
    for (const Refusal& c : std::vector<Refusal>{
             {"announce", "runtime announce", R"({"until":"2026-09-01","note":"n"})"},
             {"announce", "runtime announce", R"({"until":"2026-09-01T00:00:00Z","note":null})"},
             {"state", "runtime state", R"({"state":"Live"})"},
             {"state", "runtime state", R"({"note":"n"})"},
             {"retire", "runtime retire", R"({"reason":7})"},
             {"evacuate", "runtime evacuate", R"({"reason":"r","limit":2.5})"},
             {"evacuate", "runtime evacuate", R"({"reason":"r","limit":1,"limit":2})"},
         }) {
        SCOPED_TRACE(c.document);
        const std::string file = write_file(dir, "bad.json", c.document);
        auto run = run_harbrix(write_line(api, c.verb, file));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "harbrix: the " + c.word + " file [" + file + "] is not valid JSON for this request\n");
    }
    // Checked before the first expectation is set, so it covers precisely the seven refused files.
    EXPECT_TRUE(api.requests().empty());

    const std::string state = write_file(dir, "state.json", R"({"state":"live"})");
    // The message takes the field name from the keys of `errors` and adds the request id on its
    // own line. The texts `No.` and `not allowed` are not shown.
    api.expect("PUT", kLine).respond_json(422, R"({"message":"No.","errors":{"state":["not allowed"]}})",
                                          {{"X-Request-Id", "rq-1"}});
    auto rejected = run_harbrix(write_line(api, "state", state));
    EXPECT_EQ(rejected.status, 1);
    EXPECT_EQ(rejected.err, "harbrix: the API refused the runtime state with 422 in state\nRequest rq-1\n");

    // `decidedAt` and `noticeUntil` are missing as well, but the error names `description`, the
    // member that may not be left out.
    api.expect("PUT", kLine + "/notice").respond_json(200, R"({"enabled":true,"label":"8.3","line":"8/3","type":"php"})");
    auto unreadable = run_harbrix(
        write_line(api, "announce", write_file(dir, "a.json", R"({"until":"2026-09-01T00:00:00Z","note":"n"})")));
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_EQ(unreadable.err, "harbrix: the API answered the runtime announce with 200 and a body this client could "
                              "not read: the body carried no `description` field\n");

    // `moved` has to be present even when nothing moved. The client reports its absence instead of
    // reading it as an empty list.
    api.expect("POST", kLine + "/evacuation").respond_json(200, R"({"line":"8/3","remaining":0,"stopped":true,"target":"t","type":"p"})");
    auto no_moved = run_harbrix(write_line(api, "evacuate", write_file(dir, "e.json", R"({"reason":"r"})")));
    EXPECT_EQ(no_moved.status, 2);
    EXPECT_EQ(no_moved.err, "harbrix: the API answered the runtime evacuate with 200 and a body this client could "
                            "not read: the body carried no `moved` field\n");
    api.verify();
}

}  // namespace
}  // namespace platform_runtime_versions_test
}  // namespace harbrix::testing
