// `harbrix environment secret write` and `secret reveal` against the fake API: where a value
// comes from, how a generated one is made, what is refused before the gate, and the private file
// a revealed value is saved into. No value ever reaches an answer or a failure.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/full_file_system.hpp"
#include "support/run_harbrix.hpp"
#include "support/save_targets.hpp"
#include "support/test_files.hpp"

namespace harbrix::testing {
namespace environment_secret_test {
namespace {

using nlohmann::ordered_json;

// A GET on this path returns the configuration page, and the requests for a single secret go to
// `/secrets/<key>` below it.
const std::string kSecretConfiguration = "/api/v1/c/acme/hosting/environments/env-1/configuration";

// Generation 14; declared secrets app-key (laravel-app-key, set) and webhook (hex of 32 bytes,
// not set); the Laravel application "shop".
ordered_json secret_page_answer() {
    // The page is a golden file kept under the unit tests. The generation, the declared keys and
    // which of them hold a value are fixed there, so a change to that file can break expectations
    // here.
    return ordered_json::parse(read_file(tests_source_dir() / "unit/model/golden/hosting_configuration_page_answer.json"));
}

// The page with one more declared secret, `token`, generated as `generate` says and not set.
ordered_json page_declaring_token(const ordered_json& generate) {
    // `page` is a fresh copy and `configuration` refers into it, so the added secret ends up in
    // the returned page. A null `generate` is written out as null, which the tests use for "no
    // settings".
    ordered_json page = secret_page_answer();
    auto& configuration = page["revision"]["configuration"];
    configuration["secrets"].push_back({{"description", "t"}, {"generate", generate}, {"key", "token"}, {"required", false}});
    return page;
}

// Answers the write and keeps the value it carried.
void expect_write(FakeApi& api, const std::string& key, std::string* value) {
    // A write must name the page's generation, 14, so that it applies to the configuration that
    // was read.
    api.expect("PUT", kSecretConfiguration + "/secrets/" + key)
        .header("content-type", "application/json")
        .match([value](const RecordedRequest& request) {
            // The value is stored while the request is being served, so the caller's string has to
            // outlive the run and is read after run_harbrix returns.
            auto body = ordered_json::parse(request.body);
            *value = body["value"].get<std::string>();
            // The body must hold exactly two members, so nothing extra can slip in. The
            // `rfind(..., 0) == 0` test means "starts with" and fixes `desiredGeneration` as the
            // first member on the wire, which the parsed object alone would not make plain.
            return body["desiredGeneration"] == 14 && body.size() == 2 && request.body.rfind("{\"desiredGeneration\"", 0) == 0;
        })
        .respond_json(200, secret_page_answer().dump());
}

TEST(EnvironmentSecretWrite, AValueFromAFileOrStdinIsSentOnceAndNeverShown) {
    FakeApi api;
    TempDir dir;
    const auto file = dir.path() / "value";
    // The file ends with CR and LF, and the value sent must have neither. Binary mode keeps the
    // stream from changing those bytes on the way to disk.
    std::ofstream(file, std::ios::binary) << "s3cr3t-from-file\r\n";
    // Each of the two writes reads the page once before it sends, to learn the generation and find
    // the declared secret.
    api.expect("GET", kSecretConfiguration).times(2).respond_json(200, secret_page_answer().dump());
    std::string sent;
    expect_write(api, "webhook", &sent);
    // The key is given with blanks around it and must be trimmed before it is looked up and put in
    // the path.
    auto from_file = run_harbrix(args(api, {"--confirm", "environment", "secret", "write", "env-1", "--key", " webhook ",
                                            "--value-source", "file", "--value-file", file.string()}));
    EXPECT_EQ(from_file.status, 0) << from_file.err;
    EXPECT_EQ(sent, "s3cr3t-from-file");
    // Searching for the first six characters, not the whole value, also catches output that shows
    // it cut short.
    EXPECT_EQ(from_file.out.find("s3cr3t"), std::string::npos);
    // This is a prefix check: the description comes first, then the page the API answered with,
    // whose details are not compared here.
    EXPECT_EQ(from_file.out.rfind("Set secret webhook on the environment at generation 14.\n"
                                  "  The value is read from --value-file when the change is sent and is never "
                                  "printed.\nEnvironment ",
                                  0),
              0u);

    // The source word only chooses reading; stdin is read when --value-stdin is what was given.
    expect_write(api, "app-key", &sent);
    RunOptions stdin_input;
    stdin_input.input = "from-stdin\n";
    // app-key already holds a value, yet no --replace is needed. The guard against rotation
    // concerns generated values, as the next test shows, not ones the user supplies.
    auto from_stdin = run_harbrix(args(api, {"--confirm", "--json", "environment", "secret", "write", "env-1", "--key",
                                             "app-key", "--value-source", "file", "--value-stdin"}),
                                  stdin_input);
    EXPECT_EQ(from_stdin.status, 0) << from_stdin.err;
    // The newline that ends the input is not part of the value.
    EXPECT_EQ(sent, "from-stdin");
    EXPECT_EQ(from_stdin.out.find("from-stdin"), std::string::npos);
}

TEST(EnvironmentSecretWrite, RefusalsComeBeforeTheGateAndADryRunOpensNoFile) {
    FakeApi api;
    // `reads_page` marks the refusals that need the configuration; the others are decided from the
    // arguments alone and must cost no request.
    struct Case {
        std::vector<std::string> options;
        std::string message;
        bool reads_page;
    };
    // The source word is matched by case, so "Generate" is refused, but blanks around it are
    // dropped: " generate " gets as far as the check for a stored value. The key of blanks trims
    // to nothing and counts as absent.
    const Case cases[] = {
        {{"--key", "  ", "--value-source", "generate"}, "--key is required.", false},
        {{"--key", "webhook", "--value-source", "Generate"}, "write needs --value-source, one of file, stdin, generate.", false},
        {{"--key", "nope", "--value-source", "generate"},
         "The configuration declares no secret \"nope\". Declare it first, then set its value.", true},
        {{"--key", "app-key", "--value-source", " generate "},
         "app-key already holds a value. Generating a new one invalidates data encrypted with the old key; pass "
         "--replace to rotate it.",
         true},
    };
    // Two of the four rows read the page and the dry run at the end reads it once more, so three
    // GETs are expected.
    int reads = 0;
    for (const Case& c : cases) reads += c.reads_page ? 1 : 0;
    api.expect("GET", kSecretConfiguration).times(reads + 1).respond_json(200, secret_page_answer().dump());
    // Each line carries --dry-run and still exits with 2. A bad request is refused outright, not
    // described as something that would be done.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<std::string> line = args(api, {"--dry-run", "environment", "secret", "write", "env-1"});
        line.insert(line.end(), c.options.begin(), c.options.end());
        auto run = run_harbrix(line);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "harbrix: " + c.message + "\n");
    }
    // The value file does not exist, and the dry run succeeds all the same, so it cannot have been
    // opened. webhook holds no value in the page; the words "replacing the stored value" follow
    // from --replace being given.
    auto dry = run_harbrix(args(api, {"--dry-run", "environment", "secret", "write", "env-1", "--key", "webhook",
                                      "--replace", "--value-source", "file", "--value-file", "/nonexistent/value"}));
    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_EQ(dry.out,
              "Would: Set secret webhook on the environment at generation 14 (replacing the stored value).\n"
              "  The value is read from --value-file when the change is sent and is never printed.\n"
              "Nothing was sent (--dry-run).\n");
}

TEST(EnvironmentSecretWrite, EachGenerationKindHasItsLengthAndAlphabet) {
    // `pattern` describes the whole value sent, and `line` is the sentence the user reads in place
    // of that value.
    struct Case {
        const char* name;
        ordered_json generate;  // null: no settings
        std::string key;
        std::string pattern;
        const char* line;
    };
    // The lengths follow from the encodings. Base64url without padding carries 6 bits a character,
    // so 32 bytes (256 bits) take 43 characters and 16 bytes (128 bits) take 22. Hex takes two
    // characters a byte, hence 64. Standard base64 pads 32 bytes to 44, which is 43 and one "=".
    // Alphanumeric counts characters instead of bytes and defaults to 43.
    const Case cases[] = {
        {"default token", nullptr, "token", "[A-Za-z0-9_-]{43}",
         "  A fresh internal random token (base64url, 32 random bytes) is generated and sent; it is not printed."},
        {"Laravel binding", nullptr, "app-key", "base64:[A-Za-z0-9+/]{43}=",
         "  A fresh Laravel APP_KEY (base64:, 32 random bytes) is generated and sent; it is not printed."},
        {"hex", {{"format", "hex"}}, "token", "[0-9a-f]{64}",
         "  A fresh internal random token (hex, 32 random bytes) is generated and sent; it is not printed."},
        {"base64url 16", {{"format", "base64url"}, {"bytes", 16}}, "token", "[A-Za-z0-9_-]{22}",
         "  A fresh internal random token (base64url, 16 random bytes) is generated and sent; it is not printed."},
        {"alphanumeric", {{"format", "alphanumeric"}}, "token", "[A-Za-z0-9]{43}",
         "  A fresh internal random token (alphanumeric, 43 characters) is generated and sent; it is not printed."},
        {"alphanumeric 256", {{"format", "alphanumeric"}, {"length", 256}}, "token", "[A-Za-z0-9]{256}",
         "  A fresh internal random token (alphanumeric, 256 characters) is generated and sent; it is not printed."},
        {"laravel-app-key", {{"format", "laravel-app-key"}}, "token", "base64:[A-Za-z0-9+/]{43}=",
         "  A fresh Laravel APP_KEY (base64:, 32 random bytes) is generated and sent; it is not printed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeApi api;
        // The `token` secret is added for each row, including the one that writes app-key, where
        // it is simply not used.
        ordered_json page = page_declaring_token(c.generate);
        // The secret is reached by position, so this relies on app-key being first in the golden
        // page. Without its settings, the format has to come from the binding.
        if (c.key == "app-key") {
            // app-key is bound to APP_KEY of the Laravel application; take its settings away.
            page["revision"]["configuration"]["secrets"][0].erase("generate");
        }
        api.expect("GET", kSecretConfiguration).respond_json(200, page.dump());
        std::string sent;
        expect_write(api, c.key, &sent);
        // --replace is passed for all rows because app-key already holds a value and generating a
        // new one would otherwise be refused.
        auto run = run_harbrix(args(api, {"--confirm", "environment", "secret", "write", "env-1", "--key", c.key,
                                          "--replace", "--value-source", "generate"}));
        EXPECT_EQ(run.status, 0) << run.err;
        // regex_match has to cover the whole string, so the pattern checks length as well as
        // alphabet.
        EXPECT_TRUE(std::regex_match(sent, std::regex(c.pattern))) << sent;
        // The sentence must be followed directly by the environment page, leaving no room for
        // another line between them that might show the value.
        EXPECT_NE(run.out.find(std::string(c.line) + "\nEnvironment "), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find(sent), std::string::npos);
    }
}

// The settings come from the stored configuration, not from the command line, so they are checked
// only once the page has been read.
TEST(EnvironmentSecretWrite, GenerationSettingsOutsideTheirBoundsAreRefused) {
    // Lengths 21 and 257 lie one outside 22..256, and 15 bytes is one below 16. Other rows use a
    // size that would be in range but belongs to another format, such as `bytes` for alphanumeric
    // or `length` for hex; laravel-app-key takes no size at all. The last row checks that a
    // negative count is refused like any other.
    const ordered_json refused[] = {
        {{"format", "alphanumeric"}, {"length", 21}},  {{"format", "alphanumeric"}, {"length", 257}},
        {{"format", "alphanumeric"}, {"bytes", 32}},   {{"format", "base64url"}, {"bytes", 15}},
        {{"format", "hex"}, {"length", 32}},           {{"format", "laravel-app-key"}, {"bytes", 32}},
        {{"format", "hex"}, {"bytes", -1}},
    };
    for (const ordered_json& generate : refused) {
        SCOPED_TRACE(generate.dump());
        FakeApi api;
        // The GET is the one request expected. Despite --confirm the command stops before the
        // write, so the secret stays unset.
        api.expect("GET", kSecretConfiguration).respond_json(200, page_declaring_token(generate).dump());
        auto run = run_harbrix(args(api, {"--confirm", "environment", "secret", "write", "env-1", "--key", "token",
                                          "--value-source", "generate"}));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err,
                  "harbrix: The declared secret generate settings are invalid; use base64url/hex bytes 16..256, "
                  "alphanumeric length 22..256, or laravel-app-key without sizes.\n");
    }
}

// The key here contains a space, to match the one used in the next test.
const std::string kRevealDescription =
    "Reveal declared secret app key into a new private file. The value is never printed.";

TEST(EnvironmentSecretReveal, SavesTheValueByteForByteIntoANewPrivateFile) {
    FakeApi api;
    TempDir dir;
    const auto out = dir.path() / "app-key.txt";
    // A dry run neither asks for the value nor creates the output file, and no page is read for a
    // reveal.
    auto dry = run_harbrix(args(api, {"--dry-run", "environment", "secret", "reveal", "env-1", "--key", "app key",
                                      "--out", out.string()}));
    EXPECT_EQ(dry.out, "Would: " + kRevealDescription + "\nNothing was sent (--dry-run).\n");
    EXPECT_FALSE(std::filesystem::exists(out));

    // The POST has no body, and the key's space becomes %20 in the path. The answer spells the
    // name APP-KEY, unlike the key typed, so the result below shows which of the two is reported.
    api.expect("POST", kSecretConfiguration + "/secrets/app%20key/reveal")
        .header("content-length", "0")
        .respond_json(200, R"({"name":"APP-KEY","value":"line one\nline two\n"})");
    auto run = run_harbrix(args(api, {"--confirm", "--json", "environment", "secret", "reveal", "env-1", "--key",
                                      "app key", "--out", out.string()}));
    EXPECT_EQ(run.status, 0) << run.err;
    // The final newline is kept. A write drops the line ending of its input, but a reveal must
    // save what the API returned unchanged.
    EXPECT_EQ(read_file(out), "line one\nline two\n");
    struct stat info {};
    ASSERT_EQ(::stat(out.c_str(), &info), 0);
    // Masking with 0777 leaves the permission bits: read and write for the owner, nothing for the
    // group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    auto answer = ordered_json::parse(run.out);
    // The whole document is compared, so it holds the path and the API's name for the secret, and
    // no member with the value.
    EXPECT_EQ(answer.dump(), ordered_json({{"kind", "secret-reveal"},
                                           {"outcome",
                                            {{"sent", true},
                                             {"description", kRevealDescription},
                                             {"result", {{"savedTo", out.string()}, {"name", "APP-KEY"}}}}}})
                                 .dump());
}

TEST(EnvironmentSecretReveal, AnExistingOutIsRefusedAfterTheAnswerAndLeftAsItWas) {
    FakeApi api;
    TempDir dir;
    const auto out = dir.path() / "taken";
    // Known contents make it possible to see afterwards whether the file was truncated or
    // overwritten.
    std::ofstream(out, std::ios::binary) << "keep me";
    // The request is expected even though the path is taken, because the file is created only
    // after the answer arrives. A refused save therefore still costs a reveal.
    api.expect("POST", kSecretConfiguration + "/secrets/app-key/reveal").respond_json(200, R"({"name":"app-key","value":"v"})");
    auto run = run_harbrix(args(api, {"--confirm", "environment", "secret", "reveal", "env-1", "--key", "app-key",
                                      "--out", out.string()}));
    EXPECT_EQ(run.status, 2);
    // Stdout is empty, so the value is not printed as a fallback when it cannot be saved.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(read_file(out), "keep me");
    EXPECT_EQ(run.err, "harbrix: credential " + out.string() + " \u2014 CreateEmptyFile failed: File exists\n");
}

// The value comes before the path is looked at (the reveal is the request); a file system that
// has no room for it fails the save naming the path, and leaves nothing behind, in either way
// of making the new file.
TEST(EnvironmentSecretReveal, AFullFileSystemFailsTheSaveNamingThePath) {
    // The two seams select the two ways of making the new file, and both must fail with the same
    // words and the same clean-up.
    for (const SaveSeam seam : {SaveSeam::Machine, SaveSeam::NoNamelessFiles}) {
        SCOPED_TRACE(seam == SaveSeam::Machine ? "nameless files" : "no nameless files");
        FakeApi api;
        TempDir dir;
        const auto folder = dir.path() / "full";
        std::filesystem::create_directory(folder);
        const std::string out = (folder / "app-key.txt").string();
        api.expect("POST", kSecretConfiguration + "/secrets/app-key/reveal")
            .respond_json(200, R"({"name":"app-key","value":"v"})");
        auto full = run_harbrix_with_full_folder(
            folder, args(api, {"--confirm", "environment", "secret", "reveal", "env-1", "--key", "app-key", "--out", out}),
            {}, save_seam_environment(seam));
        // The helper returns a reason instead of a result when it cannot provide a full folder.
        // GTEST_SKIP returns from the test, so the second seam is not tried either.
        if (auto* reason = std::get_if<std::string>(&full)) GTEST_SKIP() << *reason;
        const auto& [run, names] = std::get<FullFolderRun>(full);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "harbrix: credential " + out + " could not be written: No space left on device\n");
        // Just the file that fills the folder remains: no empty target and no temporary file is
        // left behind.
        EXPECT_EQ(names, std::vector<std::string>{kFullFolderFiller});
        // One request in total means a failed save does not make the command ask for the value
        // again.
        EXPECT_EQ(api.requests().size(), 1u);
        api.verify();
    }
}

// A file system that takes the private mode and keeps the file open to everyone (exFAT, NTFS
// through FUSE) is refused before the value goes in, in either way of making the new file.
TEST(EnvironmentSecretReveal, AFileSystemThatKeepsNoPrivateAccessIsRefused) {
    for (const SaveSeam seam : {SaveSeam::Machine, SaveSeam::NoNamelessFiles}) {
        SCOPED_TRACE(seam == SaveSeam::Machine ? "nameless files" : "no nameless files");
        FakeApi api;
        TempDir dir;
        const std::string out = (dir.path() / "app-key.txt").string();
        api.expect("POST", kSecretConfiguration + "/secrets/app-key/reveal")
            .respond_json(200, R"({"name":"app-key","value":"v"})");
        // NoPrivateModes is combined with each way of making the file, so the check on the
        // resulting mode has to exist on both paths.
        auto run = run_harbrix(
            args(api, {"--confirm", "environment", "secret", "reveal", "env-1", "--key", "app-key", "--out", out}),
            {.env = save_seams_environment({SaveSeam::NoPrivateModes, seam})});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        // The failure is reported while creating the empty file, unlike the full file system,
        // where writing is what fails. It gives the mode found, 0777, so the user can see why the
        // place was refused.
        EXPECT_EQ(run.err, "harbrix: credential " + out +
                               " \u2014 CreateEmptyFile failed: its file system keeps no private access (the file "
                               "stays mode 0777)\n");
        // The file that could not be made private is removed again, leaving the directory as it
        // was.
        EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
        api.verify();
    }
}

// The value is revealed before the path is looked at, and refused there once it is taken.
std::string taken_secret_path(const std::string& out) {
    // The same text serves a path that existed beforehand and one that is taken later, so the
    // table below uses this function for both.
    return "harbrix: credential " + out + " \u2014 CreateEmptyFile failed: File exists\n";
}

// The value is revealed (and audited) before the path is looked at: nothing about a new path
// may refuse it then.
TEST(EnvironmentSecretReveal, ANewPathTakesTheValueWhateverItsNameOrFolder) {
    // The helper supplies the paths and run options and checks the outcome; this table says how to
    // save and what to expect. `mode` is the permission the saved file must have, and `bytes`
    // matches the value that the lambda's API returns.
    expect_saves_new_files({
        .name = "app-key.txt",
        .bytes = "v",
        .mode = 0600,
        .save =
            [](const std::string& out, const RunOptions& options, NewFileRow) {
                // Each call builds its own FakeApi, so one row's request cannot satisfy another's
                // expectation, and verify() is called before the result is handed back.
                FakeApi api;
                api.expect("POST", kSecretConfiguration + "/secrets/app-key/reveal")
                    .respond_json(200, R"({"name":"app-key","value":"v"})");
                // `options` has to be passed on to the run, since it is how the helper sets the
                // conditions for a row.
                auto run = run_harbrix(
                    args(api, {"--confirm", "environment", "secret", "reveal", "env-1", "--key", "app-key", "--out", out}),
                    options);
                api.verify();
                return run;
            },
        .out =
            [](const std::string& out) {
                // Text mode names the secret, the path and the mode, and says nothing of the
                // value.
                return "Reveal declared secret app-key into a new private file. The value is never printed.\n"
                       "Saved app-key to " + out + " (mode 600).\n";
            },
        .existing = taken_secret_path,
        .replaced = taken_secret_path,
    });
}

}  // namespace
}  // namespace environment_secret_test
}  // namespace harbrix::testing
