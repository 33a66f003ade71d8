// `harbrix keys` against the fake API: the words pick the action before any access check, the
// key file is read before the gate and the account password only when the add is sent.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"
#include "support/terminal_run.hpp"

namespace harbrix::testing {
namespace keys_test {
namespace {

using nlohmann::ordered_json;

// The list reads from this path and the add posts to it; a removal appends the key's uuid as one
// more segment.
const std::string kKeys = "/api/v1/me/ssh-keys";
// One grant as the API lists it under a key. It must stay free of spaces between its fields, since
// the JSON list test compares it with the text of a `dump()`, which has none.
const std::string kUsage = R"({"accessUserUuid":"a-1","companyName":"Acme","companySlug":"acme",)"
                           R"("environmentName":"shop","environmentUuid":"e-1","grantUuid":"g-1","status":"active",)"
                           R"("username":"deploy"})";
const std::string kWrongForm =
    "harbrix: keys takes no argument to list, `add` to attach one, or `remove <key-uuid>` to remove one.\n";

// The tail follows `keys`, so a test can put a flag such as `--json` before the action as well as
// after it. An empty tail is the plain list.
std::vector<std::string> keys_args(const FakeApi& api, std::initializer_list<std::string> tail) {
    std::vector<std::string> all{"--api-url", api.api_url(), "--token", "t", "keys"};
    all.insert(all.end(), tail);
    return all;
}

// `bits` is raw JSON spliced in after the algorithm: either empty or whole fields with a comma
// after the last one, otherwise the object does not parse. `n` marks the fingerprint, name and
// uuid, so 2 gives SHA256:f2, k2 and u-2. The same grant is repeated `usages` times.
std::string key_json(int n, const std::string& bits, int usages) {
    std::string list;
    for (int i = 0; i < usages; ++i) list += (i ? "," : "") + kUsage;
    return R"({"algorithm":"ssh-ed25519",)" + bits + R"("fingerprint":"SHA256:f)" + std::to_string(n) +
           R"(","name":"k)" + std::to_string(n) + R"(","usages":[)" + list + R"(],"uuid":"u-)" + std::to_string(n) +
           R"("})";
}

// Holds `count` keys numbered upward from `from`. The meta values are taken as given and not
// worked out from the items, which lets a test build a page that contradicts itself or the
// request.
std::string page_json(int from, int count, int page, int last, int total) {
    std::string items;
    for (int i = 0; i < count; ++i) items += (i ? "," : "") + key_json(from + i, "", 0);
    return R"({"items":[)" + items + R"(],"meta":{"currentPage":)" + std::to_string(page) + R"(,"lastPage":)" +
           std::to_string(last) + R"(,"perPage":100,"total":)" + std::to_string(total) + "}}";
}

// Asks for 100 rows a page, the same size that `page_json` reports back.
std::string page_query(int page) { return "page=" + std::to_string(page) + "&perPage=100"; }

TEST(Keys, WrongFormsFailBeforeAnyAccessCheck) {
    // A capitalised action, a word that is no action, a removal without its uuid and an add with a
    // stray word. Each list needs at least one word: `words[0]` labels the failures, and a bare
    // `keys` is a valid form.
    for (const auto& words : std::vector<std::vector<std::string>>{{"Add"}, {"list"}, {"remove"}, {"add", "x"}}) {
        std::vector<std::string> line{"keys"};
        line.insert(line.end(), words.begin(), words.end());
        auto run = run_harbrix(line);  // no credential at all
        EXPECT_EQ(run.status, 2) << words[0];
        EXPECT_EQ(run.err, kWrongForm) << words[0];
    }
}

TEST(Keys, ListTextJsonAndPaging) {
    FakeApi api;
    // Answered twice, once for the text run and once for the `--json` run.
    api.expect("GET", kKeys).query(page_query(1)).times(2).respond_json(200, page_json(0, 0, 1, 1, 0));
    EXPECT_EQ(run_harbrix(keys_args(api, {})).out, "No personal SSH keys on this account.\n");
    // Parsing and dumping again takes the spacing of the output out of the comparison, while
    // `ordered_json` keeps the order of the fields, so that order is still checked.
    EXPECT_EQ(ordered_json::parse(run_harbrix(keys_args(api, {"--json"})).out).dump(),
              R"({"items":[],"meta":{"currentPage":1,"lastPage":1,"perPage":100,"total":0}})");

    // The three keys cover a missing and a present bit count, and one, no and several grants,
    // which decides between "grant" and "grants".
    const std::string keys = "[" + key_json(1, "", 1) + "," + key_json(2, R"("bits":256,"createdAt":"c",)", 0) + "," +
                             key_json(3, "", 3) + "]";
    api.expect("GET", kKeys).query(page_query(1)).times(2).respond_json(
        200, R"({"items":)" + keys + R"(,"meta":{"currentPage":1,"lastPage":1,"perPage":100,"total":3}})");
    EXPECT_EQ(run_harbrix(keys_args(api, {})).out,
              "  k1  ssh-ed25519  SHA256:f1  1 grant\n"
              "  k2  ssh-ed25519 256  SHA256:f2  0 grants\n"
              "  k3  ssh-ed25519  SHA256:f3  3 grants\n");
    auto json = ordered_json::parse(run_harbrix(keys_args(api, {"--json"})).out);
    // The API left out `bits` and `createdAt` for this key; the output still carries both, as
    // null, so a reader of the JSON finds the same fields on each key.
    EXPECT_EQ(json["items"][0].dump(), R"({"algorithm":"ssh-ed25519","bits":null,"createdAt":null,)"
                                       R"("fingerprint":"SHA256:f1","name":"k1","usages":[)" + kUsage +
                                           R"(],"uuid":"u-1"})");

    for (int page = 1; page <= 3; ++page) {
        // Pages of 100, 100 and 50 keys: the third starts at (3 - 1) * 100 = 200 and ends with
        // k249.
        api.expect("GET", kKeys).query(page_query(page)).respond_json(
            200, page_json((page - 1) * 100, page == 3 ? 50 : 100, page, 3, 250));
    }
    auto walked = run_harbrix(keys_args(api, {"--json"}));
    auto all = ordered_json::parse(walked.out);
    EXPECT_EQ(all["items"].size(), 250U);
    EXPECT_EQ(all["items"][249]["name"], "k249");
    // The items of the three pages are joined in order, but the meta is that of the last page
    // read.
    EXPECT_EQ(all["meta"]["currentPage"], 3);
}

// A name that holds a line break cannot forge a row under its own on a terminal; a pipe gets
// the name as the API gave it.
TEST(Keys, ANameWithALineBreakStaysInItsRowOnATerminal) {
    FakeApi api;
    // In a raw string `\n` and `\r` stay two characters each, which makes them JSON escapes; they
    // become a real line break and carriage return once the answer is parsed.
    const std::string forged = R"(real\nfake line0  ssh-ed25519  SHA256:f9  0 grants\r)";
    api.expect("GET", kKeys).query(page_query(1)).times(2).respond_json(
        200, R"({"items":[{"algorithm":"ssh-ed25519","fingerprint":"SHA256:f1","name":")" + forged +
                 R"(","usages":[],"uuid":"u-1"}],"meta":{"currentPage":1,"lastPage":1,"perPage":100,"total":1}})");
    auto shown = run_on_terminal(keys_args(api, {}), 200);
    EXPECT_EQ(shown.status, 0) << shown.out;
    // The escapes are printed as visible backslash sequences, so the one key takes one row.
    EXPECT_EQ(shown.out, "  real\\nfake line0  ssh-ed25519  SHA256:f9  0 grants\\r  ssh-ed25519  SHA256:f1  0 grants\n");
    auto piped = run_harbrix(keys_args(api, {}));
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out, "  real\nfake line0  ssh-ed25519  SHA256:f9  0 grants\r  ssh-ed25519  SHA256:f1  0 grants\n");
    api.verify();
}

TEST(Keys, PagesThatCannotBeFollowed) {
    FakeApi api;
    // Page 1 of 0 is refused even though the list is empty, so it is not mistaken for an account
    // without keys.
    api.expect("GET", kKeys).respond_json(200, page_json(0, 0, 1, 0, 0));
    EXPECT_EQ(run_harbrix(keys_args(api, {})).err,
              "harbrix: the API answered page 1 of personal SSH keys with page 1 of 0 (0 row(s), 100 per page), which "
              "cannot be followed\n");
    api.expect("GET", kKeys).query(page_query(1)).respond_json(200, page_json(0, 100, 1, 2, 200));
    // The request for page 2 is answered as page 1 again. Taking it would list the same 100 keys
    // twice.
    api.expect("GET", kKeys).query(page_query(2)).respond_json(200, page_json(0, 100, 1, 2, 200));
    auto repeated = run_harbrix(keys_args(api, {}));
    // The first page was good, yet none of its keys are printed: a walk that fails midway leaves
    // no partial list on standard output.
    EXPECT_EQ(repeated.out, "");
    EXPECT_EQ(repeated.err,
              "harbrix: the API answered page 2 of personal SSH keys with page 1 of 2 (200 row(s), 100 per page), "
              "which cannot be followed\n");
    // Each page claims 101 in all, one over the limit, and 10100 rows agrees with 101 pages of
    // 100. No answer is set up for page 101.
    for (int page = 1; page <= 100; ++page) {
        api.expect("GET", kKeys).query(page_query(page)).respond_json(200, page_json(0, 0, page, 101, 10100));
    }
    EXPECT_EQ(run_harbrix(keys_args(api, {})).err, "harbrix: the API reported more than 100 pages of personal SSH keys\n");
}

// Gives each test a freshly generated key pair and a password file in its own folder. `key_line`
// is the public key as the request must carry it, and `description` is the sentence shared by the
// refusal, the dry run and the success.
class KeysAdd : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string base = (dir.path() / "id").string();
        // The empty passphrase keeps ssh-keygen from prompting. If it fails, the fatal assertion
        // in `SetUp` keeps the test body from running.
        ASSERT_EQ(std::system(("ssh-keygen -q -t ed25519 -N '' -C laptop -f " + base + " >/dev/null").c_str()), 0);
        public_key = base + ".pub";
        private_key = base;
        std::ifstream in(public_key);
        // `getline` drops the line break, which the expected request body does not have either.
        std::getline(in, key_line);
        password = (dir.path() / "password").string();
        // The temporary stream closes at the end of the statement, so the password is on disk
        // before harbrix runs.
        std::ofstream(password) << "hunter2\n";
    }

    TempDir dir;
    std::string public_key, private_key, key_line, password;
    const std::string description = "Add the key \"laptop\" to this account.";
    // The API's answer names the key k7, not laptop, so the success line shows which of the two
    // names is printed.
    const std::string mutation = R"({"affected":[)" + kUsage + R"(],"key":)" + key_json(7, "", 1) + "}";
};

TEST_F(KeysAdd, ChecksBeforeTheGateAndThePasswordOnlyWhenSending) {
    FakeApi api;
    // A name of spaces only counts as missing.
    EXPECT_EQ(run_harbrix(keys_args(api, {"add", "--name", "  ", "--public-key-file", public_key})).err,
              "harbrix: keys add needs --name and --public-key-file.\n");
    // A dry run still reads the key file, so a wrong file is found without sending anything.
    EXPECT_EQ(run_harbrix(keys_args(api, {"add", "--name", "laptop", "--public-key-file", private_key, "--dry-run"})).err,
              "harbrix: The file [" + private_key + "] is a private key; pass the public half instead.\n");
    const std::string big = (dir.path() / "big.pub").string();
    // One byte over the limit of 8192.
    std::ofstream(big) << std::string(8193, 'a');
    EXPECT_EQ(run_harbrix(keys_args(api, {"add", "--name", "laptop", "--public-key-file", big, "--dry-run"})).err,
              "harbrix: The public key file [" + big + "] must be a regular file of at most 8192 bytes.\n");
    // The name is trimmed before it reaches the description. With neither `--confirm` nor
    // `--dry-run` the command stops at the gate.
    EXPECT_EQ(run_harbrix(keys_args(api, {"add", "--name", " laptop ", "--public-key-file", public_key})).err,
              "harbrix: " + description + kNothingSent);
    EXPECT_EQ(run_harbrix(keys_args(api, {"add", "--name", "laptop", "--public-key-file", public_key, "--dry-run"})).out,
              "Would: " + description + "\nNothing was sent (--dry-run).\n");
    // The runs above never asked for a password; with `--confirm` its absence is an error, still
    // before any request.
    auto neither = run_harbrix(keys_args(api, {"add", "--name", "laptop", "--public-key-file", public_key, "--confirm"}));
    EXPECT_EQ(neither.err,
              "harbrix: The current-password must come from --current-password-file <path> or "
              "--current-password-stdin; it is never taken from an argument.\n");
    EXPECT_TRUE(api.requests().empty());

    // The password from a file and from standard input; never printed.
    const std::string body =
        ordered_json{{"currentPassword", "hunter2"}, {"name", "laptop"}, {"publicKey", key_line}}.dump();
    // The body holds the trimmed name and the password without the line break that ends its file.
    api.expect("POST", kKeys).body(body).respond_json(201, mutation);
    auto added = run_harbrix(keys_args(api, {"add", "--name", " laptop", "--public-key-file", public_key,
                                             "--current-password-file", password, "--confirm"}));
    EXPECT_EQ(added.out, description + "\nAdded k7 (SHA256:f7); 1 grant(s) affected\n");
    // The refusal names the field at fault but repeats neither the API's message nor the value
    // sent.
    api.expect("POST", kKeys).body(body).respond_json(422, R"({"message":"Wrong.","errors":{"currentPassword":["x"]}})");
    RunOptions options;
    options.input = "hunter2\n";
    auto refused = run_harbrix(keys_args(api, {"--json", "add", "--name", "laptop", "--public-key-file", public_key,
                                               "--current-password-stdin", "--confirm"}),
                               options);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(ordered_json::parse(refused.out)["message"],
              "the API refused adding key laptop with 422 in currentPassword");
    EXPECT_EQ((refused.out + refused.err + added.out + added.err).find("hunter2"), std::string::npos);
    // The same valid answer under 202 instead of 201 is not taken as success, and its status of 2
    // differs from the 1 of a plain refusal.
    api.expect("POST", kKeys).respond_json(202, mutation);
    EXPECT_EQ(run_harbrix(keys_args(api, {"add", "--name", "laptop", "--public-key-file", public_key,
                                          "--current-password-file", password, "--confirm"}))
                  .status,
              2);
}

// The slash must travel as `%2F`: left as it is, `a/b` would become two segments and address
// another path. Messages keep the uuid as it was typed.
TEST(KeysRemove, TheUuidIsOnePathSegmentAsTyped) {
    FakeApi api;
    const std::string description = "Remove key a/b. Every grant that named it stops resolving.";
    EXPECT_EQ(run_harbrix(keys_args(api, {"remove", "a/b", "--dry-run"})).out,
              "Would: " + description + "\nNothing was sent (--dry-run).\n");
    EXPECT_TRUE(api.requests().empty());
    api.expect("DELETE", kKeys + "/a%2Fb").respond_json(200, R"({"affected":[],"key":)" + key_json(1, "", 0) + "}");
    auto removed = run_harbrix(keys_args(api, {"--json", "remove", "a/b", "--confirm"}));
    auto json = ordered_json::parse(removed.out);
    // With `--json` the description and the API's answer come in one object, the answer under
    // `result`.
    EXPECT_EQ(json["description"], description);
    EXPECT_EQ(json["result"]["affected"].dump(), "[]");
    api.expect("DELETE", kKeys + "/a%2Fb").respond_json(404, R"({"message":"No."})");
    EXPECT_EQ(run_harbrix(keys_args(api, {"remove", "a/b", "--confirm"})).err,
              "harbrix: the API refused removing key a/b with 404\n");
    // A 204 carries no body, so there are no affected grants to report; the run ends with 2
    // although the status is in the success range.
    api.expect("DELETE", kKeys + "/a%2Fb").respond(204);
    EXPECT_EQ(run_harbrix(keys_args(api, {"remove", "a/b", "--confirm"})).status, 2);
}

}  // namespace
}  // namespace keys_test
}  // namespace harbrix::testing
