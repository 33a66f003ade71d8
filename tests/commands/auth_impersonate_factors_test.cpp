// `harbrix auth impersonate` and `harbrix auth factors` against the fake API, with real
// configuration folders and material files: the impersonation token only ever lands in the
// credential of its own profile, and factor material only in a new private file.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/full_file_system.hpp"
#include "support/run_harbrix.hpp"
#include "support/save_targets.hpp"
#include "support/signed_in_profile.hpp"
#include "support/test_files.hpp"

namespace harbrix::testing {
namespace auth_impersonate_factors_test {
namespace {

using nlohmann::ordered_json;

const std::string kTarget = "0b6f7c1e-3d2a-4c55-9a0e-5f1d2c3b4a59";
// A save that fails once the codes were issued says they were, and how to have new ones.
const std::string kCodesNotSaved =
    "harbrix: The factor material could not be saved.\n"
    "New recovery codes were issued in place of the old ones and were not saved; issue new ones "
    "with `harbrix auth factors recovery-codes --out <file> --confirm`.\n";

std::string user(const std::string& name) {
    return R"({"email":")" + name + R"(@example.test","emailVerified":true,"name":")" + name + R"(","uuid":"u-)" +
           name + R"("})";
}

std::string session(bool active = true, const std::string& uuid = "s-1") {
    return std::string(R"({"active":)") + (active ? "true" : "false") +
           R"(,"companySlug":"acme","expiresAt":"2026-01-01T01:00:00Z","operator":)" + user("op") +
           R"(,"reason":"ticket 7","remainingSeconds":3599,"startedAt":"2026-01-01T00:00:00Z","target":)" +
           user("bea") + R"(,"uuid":")" + uuid + R"("})";
}

class Impersonation : public ::testing::Test {
protected:
    RunResult run(std::vector<std::string> tail, RunOptions options = {}) {
        std::vector<std::string> line{"--api-url", api_.api_url(), "--token", "op-token"};
        line.insert(line.end(), tail.begin(), tail.end());
        options.config_home = config_.str();
        return run_harbrix(line, options);
    }
    std::string profile_path(const std::string& name) const { return config_.str() + "/" + name + ".json"; }

    FakeApi api_;
    TempDir config_;
};

TEST_F(Impersonation, StartChecksInOrderBeforeAnythingIsSent) {
    struct Case {
        std::vector<std::string> line;
        std::string error;
    };
    const std::vector<Case> cases = {
        {{"--company", "acme", "--dry-run", "auth", "impersonate", "start", "--target", " ", "--reason", "r",
          "--store-as", " "},
         "start needs --target, --company and --reason."},
        {{"--dry-run", "auth", "impersonate", "start", "--target", kTarget, "--reason", "r", "--store-as", "imp"},
         "start needs --target, --company and --reason."},
        {{"--company", "acme", "--dry-run", "auth", "impersonate", "start", "--target", "x", "--reason", "r",
          "--store-as", "  "},
         "start needs --store-as <profile>."},
        {{"--company", "acme", "--dry-run", "auth", "impersonate", "start", "--target", "x", "--reason", "r",
          "--store-as", "default"},
         "Refusing to store an impersonation token over the session in use (\"default\"). Name another profile."},
    };
    for (const auto& c : cases) {
        auto result = run(c.line);
        EXPECT_EQ(result.err, "harbrix: " + c.error + "\n") << c.error;
        EXPECT_EQ(result.status, 2);
    }
    auto invalid = run({"--company", "acme", "--dry-run", "auth", "impersonate", "start", "--target", "x", "--reason",
                        "r", "--store-as", "Imp"});
    EXPECT_EQ(invalid.status, 2);
    EXPECT_NE(invalid.err, "");
    auto not_uuid = run({"--company", "acme", "--dry-run", "auth", "impersonate", "start", "--target", "not-a-uuid",
                         "--reason", "r", "--store-as", "imp"});
    EXPECT_EQ(not_uuid.err.rfind("harbrix: --target must be a user uuid: ", 0), 0u) << not_uuid.err;

    auto dry = run({"--company", " acme ", "--dry-run", "auth", "impersonate", "start", "--target",
                    " 0B6F7C1E3D2A4C559A0E5F1D2C3B4A59 ", "--reason", "ticket 7", "--store-as", "imp"});
    EXPECT_EQ(dry.out, dry_text("Impersonate 0B6F7C1E3D2A4C559A0E5F1D2C3B4A59 in acme: ticket 7\n  The token is stored "
                                "as profile \"imp\" for 60 minutes. Session \"default\" is not changed."));
    EXPECT_FALSE(std::filesystem::exists(profile_path("imp")));
    EXPECT_TRUE(api_.requests().empty());
}

TEST_F(Impersonation, StartStoresTheTokenOnlyInTheProfileOfItsOwn) {
    // The profile it replaces may hold a sign-in: only the profile in use is refused.
    StoredCredential existing;
    existing.api_url = "https://elsewhere.test/api/v1";
    existing.expires_at = now_seconds() + 3600;
    write_signed_in_profile(config_.str(), existing, "default");

    api_.expect("POST", "/api/v1/impersonation/sessions")
        .header("authorization", "Bearer op-token")
        .body(R"({"company":"acme","expiresInMinutes":15,"reason":"ticket 7","targetUuid":")" + kTarget + R"("})")
        .respond_json(201, R"({"accessToken":"imp-secret-token","expiresIn":3600,"session":)" + session() + "}");
    const auto before = now_seconds();
    auto started = run({"--profile", "ops", "--company", "acme", "--confirm", "--json", "auth", "impersonate", "start",
                        "--target", kTarget, "--reason", "ticket 7",
                        "--minutes", "15", "--store-as", "default"});
    const auto after = now_seconds();
    ASSERT_EQ(started.status, 0) << started.err;
    EXPECT_EQ(started.out.find("imp-secret-token"), std::string::npos);
    EXPECT_EQ(started.err.find("imp-secret-token"), std::string::npos);
    auto document = ordered_json::parse(started.out);
    EXPECT_EQ(document["result"]["storedAs"], "default");
    EXPECT_EQ(document["result"]["action"], "start");
    EXPECT_EQ(document["result"]["session"]["operator"]["email"], "op@example.test");

    auto stored = ordered_json::parse(read_file(profile_path("default")));
    std::vector<std::string> keys;
    for (const auto& item : stored.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"apiUrl", "clientId", "refreshToken", "accessToken", "expiresAt"}));
    EXPECT_EQ(stored["apiUrl"], api_.api_url());
    EXPECT_EQ(stored["refreshToken"], "");
    EXPECT_EQ(stored["accessToken"], "imp-secret-token");
    EXPECT_GE(stored["expiresAt"].get<std::int64_t>(), before + 3600);
    EXPECT_LE(stored["expiresAt"].get<std::int64_t>(), after + 3600);
    struct stat info {};
    ASSERT_EQ(::stat(profile_path("default").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    api_.expect("POST", "/api/v1/impersonation/sessions")
        .respond_json(201, R"({"accessToken":"imp-secret-token","expiresIn":60,"session":)" + session() + "}");
    auto text = run({"--company", "acme", "--confirm", "auth", "impersonate", "start", "--target", kTarget,
                     "--reason", "ticket 7", "--store-as", "imp"});
    EXPECT_EQ(text.out.find("imp-secret-token"), std::string::npos);
    EXPECT_NE(text.out.find("\nImpersonating bea@example.test in acme.\n  Stored as profile \"imp\" until 20"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("Z.\n  Act as them with --profile imp (or HARBRIX_PROFILE=imp).\n  The session you "
                            "started it from is unchanged.\n"),
              std::string::npos)
        << text.out;

    // No session in the answer: nothing stored.
    api_.expect("POST", "/api/v1/impersonation/sessions")
        .respond_json(201, R"({"accessToken":"other","expiresIn":60})");
    auto unreadable = run({"--company", "acme", "--confirm", "auth", "impersonate", "start", "--target", kTarget,
                           "--reason", "r", "--store-as", "fresh"});
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_NE(unreadable.err.find("the impersonation session"), std::string::npos) << unreadable.err;
    EXPECT_FALSE(std::filesystem::exists(profile_path("fresh")));
}

// Where no room is reserved ahead, the credential's room is proven by bytes before the session
// is asked for, and its token is then stored as in any new file: whole, nothing after it, also
// where writes are taken only at a file's end or a file is cut only to nothing.
TEST_F(Impersonation, StartStoresTheTokenWholeWhereNoRoomIsReservedAhead) {
    for (const auto& system : file_systems_without_room_ahead()) {
        SCOPED_TRACE(system.name);
        api_.expect("POST", "/api/v1/impersonation/sessions")
            .respond_json(201, R"({"accessToken":"imp-secret-token","expiresIn":60,"session":)" + session() + "}");
        auto started = run({"--company", "acme", "--confirm", "auth", "impersonate", "start", "--target", kTarget,
                            "--reason", "ticket 7", "--store-as", "imp"},
                           {.env = save_seams_environment(system.seams)});
        EXPECT_EQ(started.status, 0) << started.err;
        const std::string document = read_file(profile_path("imp"));
        const auto stored = ordered_json::parse(document, nullptr, false);
        ASSERT_FALSE(stored.is_discarded()) << document;
        EXPECT_EQ(stored["accessToken"], "imp-secret-token");
        EXPECT_TRUE(document.ends_with("\n}")) << "nothing after the document";
        EXPECT_EQ(temporaries_in(config_.path()), std::vector<std::string>{});
        std::filesystem::remove(profile_path("imp"));
    }
    api_.verify();
}

// A session's token needs no more room than one block of the configuration folder's file
// system: a few KiB free take it, and so does a disk that another process fills while the
// session is being opened, since the room held before it was asked for is held through the
// request. The token is stored whole and private, with nothing left beside it.
TEST_F(Impersonation, LittleRoomTakesTheSessionsToken) {
    for (const auto& row : little_room_rows()) {
        SCOPED_TRACE(std::string(row.name) + ", " + std::to_string(row.left_free / 1024) + " KiB free");
        FakeApi api;
        api.expect("POST", "/api/v1/impersonation/sessions")
            .respond_json(201, R"({"accessToken":"imp-secret-token","expiresIn":60,"session":)" + session() + "}")
            .held();
        auto ran = run_with_little_room(row, config_.path(), api, "/api/v1/impersonation/sessions", "imp.json",
                                        [&](RunOptions options) {
                                            options.config_home = config_.str();
                                            return run_harbrix({"--api-url", api.api_url(), "--token", "op-token",
                                                                "--company", "acme", "--confirm", "auth", "impersonate",
                                                                "start", "--target", kTarget, "--reason", "ticket 7",
                                                                "--store-as", "imp"},
                                                               options);
                                        });
        if (auto* reason = std::get_if<std::string>(&ran)) GTEST_SKIP() << *reason;
        const auto& done = std::get<LittleRoomRun>(ran);
        EXPECT_EQ(done.run.status, 0) << done.run.err;
        const auto stored = ordered_json::parse(done.saved, nullptr, false);
        ASSERT_FALSE(stored.is_discarded()) << done.saved;
        EXPECT_EQ(stored["accessToken"], "imp-secret-token");
        EXPECT_TRUE(done.saved.ends_with("\n}")) << "nothing after the document";
        EXPECT_EQ(done.mode, 0600u);
        EXPECT_EQ(done.names, (std::vector<std::string>{kFullFolderFiller, "imp.json", "imp.lock"}));
        api.verify();
    }
}

// A session once opened stays open at the API for its minutes, its token thrown away if it
// cannot be stored: a configuration folder that cannot take the credential is found before the
// session is asked for.
TEST(ImpersonationStart, AFolderThatCannotTakeTheCredentialIsFoundBeforeTheSessionOpens) {
    for (const auto& [kind, name] : credential_folder_kinds()) {
        SCOPED_TRACE(name);
        FakeApi api;
        TempDir dir;
        const auto config = dir.path() / "config";
        auto ran = run_harbrix_with_credential_folder(
            kind, config,
            {"--api-url", api.api_url(), "--token", "op-token", "--company", "acme", "--confirm", "auth", "impersonate",
             "start", "--target", kTarget, "--reason", "ticket 7", "--store-as", "imp"});
        if (auto* reason = std::get_if<std::string>(&ran)) {
            std::cout << "[  SKIPPED ] " << name << ": " << *reason << "\n";
            continue;
        }
        const auto& [run, names] = std::get<CredentialFolderRun>(ran);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(api.requests().empty());
        for (const auto& left : names) {
            EXPECT_TRUE(left == "imp.lock" || left == kFullFolderFiller) << left;
        }
    }
}

TEST_F(Impersonation, StopRemovesOnlyTheProfileThatIsPlainlyTheImpersonations) {
    StoredCredential impersonation;
    impersonation.api_url = api_.api_url();
    impersonation.expires_at = now_seconds() + 3600;
    impersonation.refresh_token = "";
    impersonation.access_token = "imp-token";
    write_signed_in_profile(config_.str(), impersonation, "imp");
    StoredCredential operator_profile = impersonation;
    operator_profile.refresh_token = "refresh-1";
    operator_profile.access_token = "op-stored";
    write_signed_in_profile(config_.str(), operator_profile, "ops");

    auto stop = [&](std::vector<std::string> line) {
        line.insert(line.end(), {"--confirm", "auth", "impersonate", "stop"});
        return run_harbrix(line, {.config_home = config_.str()});
    };
    // A token from the command line that differs from the stored one: the file stays.
    api_.expect("DELETE", "/api/v1/impersonation/current").header("authorization", "Bearer other").respond(204);
    auto other = stop({"--api-url", api_.api_url(), "--token", "other", "--profile", "imp"});
    EXPECT_EQ(other.out, "End the impersonation this session holds.\nImpersonation ended.\n");
    EXPECT_TRUE(std::filesystem::exists(profile_path("imp")));

    // The operator's own profile holds a refresh token: it stays.
    api_.expect("DELETE", "/api/v1/impersonation/current").respond_json(200, session(false));
    auto own = stop({"--json", "--profile", "ops"});
    auto document = ordered_json::parse(own.out);
    EXPECT_EQ(document["result"]["removedProfile"], nullptr);
    EXPECT_EQ(document["result"]["session"]["active"], false);
    EXPECT_TRUE(std::filesystem::exists(profile_path("ops")));

    api_.expect("DELETE", "/api/v1/impersonation/current").header("authorization", "Bearer imp-token").respond(204);
    auto mine = stop({"--profile", "imp"});
    EXPECT_EQ(mine.out,
              "End the impersonation this session holds.\nImpersonation ended.\n  Removed the local profile \"imp\".\n");
    EXPECT_FALSE(std::filesystem::exists(profile_path("imp")));

    auto dry = run_harbrix({"--profile", "ops", "--dry-run", "auth", "impersonate", "stop"},
                           {.config_home = config_.str()});
    EXPECT_EQ(dry.out, dry_text("End the impersonation this session holds."));
}

TEST_F(Impersonation, StatusListAndEnd) {
    api_.expect("GET", "/api/v1/impersonation/current").respond_json(404, R"({"message":"none"})");
    EXPECT_EQ(run({"auth", "impersonate", "status"}).out, "Not impersonating.\n");
    api_.expect("GET", "/api/v1/impersonation/current").respond_json(200, session());
    EXPECT_EQ(run({"auth", "impersonate", "status"}).out,
              "Impersonating in acme\n  operator  op <op@example.test>\n  reason    ticket 7\n"
              "  started   2026-01-01T00:00:00Z\n  expires   2026-01-01T01:00:00Z\n  remaining 3599s\n");
    api_.expect("GET", "/api/v1/impersonation/current").respond_json(401, R"({"message":"no"})");
    EXPECT_EQ(run({"auth", "impersonate", "status"}).status, 1);

    auto page = [](int current, int last, int total, const std::string& items) {
        return R"({"items":[)" + items + R"(],"meta":{"currentPage":)" + std::to_string(current) +
               R"(,"lastPage":)" + std::to_string(last) + R"(,"perPage":100,"total":)" + std::to_string(total) + "}}";
    };
    api_.expect("GET", "/api/v1/impersonation/sessions").query("page=1&perPage=100")
        .respond_json(200, page(1, 2, 150, session()));
    api_.expect("GET", "/api/v1/impersonation/sessions").query("page=2&perPage=100")
        .respond_json(200, page(2, 2, 150, session(false, "s-2")));
    EXPECT_EQ(run({"auth", "impersonate", "list"}).out,
              "Sessions (150):\n  acme  active  2026-01-01T01:00:00Z\n  acme  ended  2026-01-01T01:00:00Z\n");
    api_.expect("GET", "/api/v1/impersonation/sessions").respond_json(200, page(2, 2, 150, ""));
    EXPECT_EQ(run({"auth", "impersonate", "list"}).err,
              "harbrix: the API answered page 1 of impersonation sessions with page 2 of 2 (150 row(s), 100 per "
              "page), which cannot be followed\n");
    api_.expect("GET", "/api/v1/impersonation/sessions").respond_json(200, page(1, 1, 0, ""));
    auto empty = ordered_json::parse(run({"--json", "auth", "impersonate", "list"}).out);
    EXPECT_EQ(empty["sessions"]["items"], ordered_json::array());
    EXPECT_EQ(empty["action"], "list");

    EXPECT_EQ(run({"--dry-run", "auth", "impersonate", "end", "  "}).err,
              "harbrix: end needs the uuid of the session to end.\n");
    api_.expect("DELETE", "/api/v1/impersonation/sessions/s%201").respond_json(200, session(false));
    EXPECT_EQ(run({"--confirm", "auth", "impersonate", "end", " s 1 "}).out,
              "End impersonation session s 1.\n  s-1  op@example.test -> bea@example.test  acme  ended  ticket 7\n");
    api_.expect("DELETE", "/api/v1/impersonation/sessions/s-9").respond_json(404, R"({"message":"gone"})");
    auto missing = run({"--confirm", "auth", "impersonate", "end", "s-9"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("the impersonation session s-9"), std::string::npos) << missing.err;

    EXPECT_EQ(run({"--company", "acme", "auth", "impersonate", "list"}).err,
              "harbrix: --company only applies to company commands, and this command does not read it\n");
}

const std::string kInventory =
    R"({"passkeys":[{"createdAt":"c","label":"Key","uuid":"p-1"}],"totpEnrolled":false,"unusedRecoveryCodes":3})";
const std::string kInventoryJson =
    "{\n  \"passkeys\": [\n    {\n      \"createdAt\": \"c\",\n      \"label\": \"Key\",\n      \"lastUsedAt\": null,\n"
    "      \"uuid\": \"p-1\"\n    }\n  ],\n  \"totpConfirmedAt\": null,\n  \"totpEnrolled\": false,\n"
    "  \"unusedRecoveryCodes\": 3\n}";

class Factors : public ::testing::Test {
protected:
    RunResult run(std::vector<std::string> tail) {
        std::vector<std::string> line{"--api-url", api_.api_url(), "--token", "t"};
        line.insert(line.end(), tail.begin(), tail.end());
        return run_harbrix(line);
    }
    FakeApi api_;
    TempDir files_;
};

TEST_F(Factors, ListingPrintsTheSameDocumentInBothModes) {
    api_.expect("GET", "/api/v1/me/strong-auth").times(2).respond_json(200, kInventory);
    auto text = run({"--dry-run", "auth", "factors"});
    auto json = run({"--json", "auth", "factors"});
    EXPECT_EQ(text.out, json.out);
    std::string indented = kInventoryJson;
    for (std::size_t at = indented.find('\n'); at != std::string::npos; at = indented.find('\n', at + 1)) {
        indented.insert(at + 1, "  ");
    }
    EXPECT_EQ(text.out, "{\n  \"kind\": \"factors\",\n  \"factors\": " + indented + "\n}\n");
}

TEST_F(Factors, RemovalsAndConfirmation) {
    api_.expect("DELETE", "/api/v1/me/strong-auth/passkeys/a%2Fb%20c").respond_json(200, R"({"message":"Removed."})");
    EXPECT_EQ(run({"--confirm", "auth", "factors", "remove-passkey", "a/b c"}).out,
              "Remove passkey a/b c from this account.\n{\n  \"message\": \"Removed.\"\n}\n");
    api_.expect("DELETE", "/api/v1/me/strong-auth/totp").respond(204);
    auto wrong = run({"--confirm", "auth", "factors", "remove-totp"});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_NE(wrong.err.find("authenticator removal"), std::string::npos) << wrong.err;

    EXPECT_EQ(run({"--dry-run", "auth", "factors", "confirm-totp"}).out,
              dry_text("Confirm this account's authenticator-app enrolment."));
    std::string code = files_.str() + "/code";
    std::ofstream(code) << "\n";
    EXPECT_EQ(run({"--confirm", "auth", "factors", "confirm-totp", "--code-file", code}).err,
              "harbrix: The code read was empty.\n");
    std::ofstream(code) << "123456\r\n";
    api_.expect("POST", "/api/v1/me/strong-auth/totp/confirm")
        .body(R"({"code":"123456"})")
        .respond_json(201, kInventory);
    EXPECT_EQ(run({"--confirm", "auth", "factors", "confirm-totp", "--code-file", code}).out,
              "Confirm this account's authenticator-app enrolment.\n" + kInventoryJson + "\n");
}

TEST_F(Factors, MaterialGoesOnlyIntoANewPrivateFile) {
    const std::string issue = "Issue account factor material into a new private file. No secret value is printed.";
    const std::string out = files_.str() + "/totp.json";
    EXPECT_EQ(run({"--dry-run", "auth", "factors", "begin-totp", "--out", files_.str() + "/missing/x.json"}).out,
              dry_text(issue));

    api_.expect("POST", "/api/v1/me/strong-auth/totp")
        .header("content-length", "0")
        .respond_json(201, R"({"expiresAt":"e","provisioningUri":"otpauth://totp/x","secret":"SECRETVALUE"})");
    auto saved = run({"--confirm", "auth", "factors", "begin-totp", "--out", out});
    EXPECT_EQ(saved.out, issue + "\n{\n  \"savedTo\": \"" + out + "\"\n}\n");
    EXPECT_EQ(saved.out.find("SECRETVALUE"), std::string::npos);
    EXPECT_EQ(saved.err, "");
    EXPECT_EQ(read_file(out),
              "{\n  \"expiresAt\": \"e\",\n  \"provisioningUri\": \"otpauth://totp/x\",\n  \"secret\": \"SECRETVALUE\"\n}");
    struct stat info {};
    ASSERT_EQ(::stat(out.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // The same path again is refused before anything is asked, and the file stays as it was.
    auto again = run({"--confirm", "auth", "factors", "begin-totp", "--out", out});
    EXPECT_EQ(again.status, 2);
    EXPECT_NE(again.err.find("CreateEmptyFile"), std::string::npos) << again.err;
    EXPECT_NE(read_file(out).find("SECRETVALUE"), std::string::npos);

    const std::string codes = files_.str() + "/codes.json";
    api_.expect("POST", "/api/v1/me/strong-auth/recovery-codes").respond_json(401, R"({"message":"no"})");
    auto refused = run({"--confirm", "auth", "factors", "recovery-codes", "--out", codes});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("recovery code issuance"), std::string::npos) << refused.err;
    EXPECT_FALSE(std::filesystem::exists(codes));

    // A success status whose answer cannot be read: the codes were issued all the same, and
    // lost; with --json the failure document goes to standard output, the sentence to standard
    // error.
    api_.expect("POST", "/api/v1/me/strong-auth/recovery-codes").respond(204);
    const auto unreadable = run({"--confirm", "auth", "factors", "recovery-codes", "--out", codes});
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_TRUE(unreadable.err.ends_with(kCodesNotSaved.substr(kCodesNotSaved.find('\n') + 1)))
        << unreadable.err;
    EXPECT_FALSE(std::filesystem::exists(codes));
    api_.expect("POST", "/api/v1/me/strong-auth/recovery-codes").respond(204);
    const auto unreadable_json =
        run({"--json", "--confirm", "auth", "factors", "recovery-codes", "--out", codes});
    EXPECT_EQ(unreadable_json.status, 2);
    EXPECT_EQ(unreadable_json.err, kCodesNotSaved.substr(kCodesNotSaved.find('\n') + 1));
    EXPECT_FALSE(std::filesystem::exists(codes));

    // A file-size limit below the document: the save fails and the file goes again.
    api_.expect("POST", "/api/v1/me/strong-auth/recovery-codes")
        .respond_json(200, R"({"codes":["aaaa-bbbb","cccc-dddd"]})");
    auto limited = run_program("/usr/bin/prlimit", {"--fsize=8", harbrix_binary(), "--api-url", api_.api_url(), "--token", "t",
                                           "--confirm", "auth", "factors", "recovery-codes", "--out", codes});
    EXPECT_EQ(limited.err, kCodesNotSaved);
    EXPECT_EQ(limited.status, 2);
    EXPECT_FALSE(std::filesystem::exists(codes));

    api_.expect("POST", "/api/v1/me/strong-auth/recovery-codes").respond_json(200, R"({"codes":["aaaa-bbbb"]})");
    EXPECT_EQ(run({"--confirm", "auth", "factors", "recovery-codes", "--out", codes}).status, 0);
    EXPECT_EQ(read_file(codes), "{\n  \"codes\": [\n    \"aaaa-bbbb\"\n  ]\n}");
}

TEST_F(Factors, MaterialNeverTakesThePlaceOfAFileThatReplacedThePlaceholder) {
    // While the API is asked, the empty file that holds the name is replaced or removed. The
    // material then goes nowhere: a save that only seemed to succeed would leave the account
    // enrolled with its secret lost, and the file now there is someone else's.
    const std::string out = files_.str() + "/codes.json";
    const std::string other = "not the material";
    for (const bool replaced : {true, false}) {
        api_.expect("POST", "/api/v1/me/strong-auth/recovery-codes")
            .match([&](const RecordedRequest&) {
                std::filesystem::remove(out);
                if (replaced) write_file(out, other);
                return true;
            })
            .respond_json(200, R"({"codes":["aaaa-bbbb"]})");
        auto run_result = run({"--confirm", "auth", "factors", "recovery-codes", "--out", out});
        EXPECT_EQ(run_result.status, 2) << replaced;
        EXPECT_EQ(run_result.err, kCodesNotSaved) << replaced;
        EXPECT_EQ(std::filesystem::exists(out), replaced);
        if (replaced) {
            EXPECT_EQ(read_file(out), other);
        }
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(files_.path()), {}), replaced ? 1 : 0);
        std::filesystem::remove(out);
    }
    api_.verify();
}

// A full file system (or quota) is known while nothing has been issued: the material's room is
// taken before the request, so the account keeps its old codes (or enrols nothing) and no file
// is left.
TEST(FactorMaterial, AFullFileSystemRefusesTheMaterialBeforeItIsAskedFor) {
    for (const char* verb : {"recovery-codes", "begin-totp"}) {
        SCOPED_TRACE(verb);
        FakeApi api;
        TempDir dir;
        const auto folder = dir.path() / "full";
        std::filesystem::create_directory(folder);
        const std::string out = (folder / "material.json").string();
        auto full = run_harbrix_with_full_folder(
            folder, {"--api-url", api.api_url(), "--token", "t", "--confirm", "auth", "factors", verb, "--out", out});
        if (auto* reason = std::get_if<std::string>(&full)) GTEST_SKIP() << *reason;
        const auto& [run, names] = std::get<FullFolderRun>(full);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "harbrix: credential " + out + " could not be written: No space left on device\n");
        EXPECT_EQ(names, std::vector<std::string>{kFullFolderFiller});
        EXPECT_TRUE(api.requests().empty());
        api.verify();
    }
}

// A file system that cannot keep the material is known while nothing has been issued, in every
// way it may tell: a mode it takes and does not keep, a full disk where no room is reserved
// ahead, a quota told only at the flush or only at the close.
TEST(FactorMaterial, AFileSystemThatCannotKeepTheMaterialRefusesItBeforeItIsAskedFor) {
    struct Row {
        const char* name;
        std::vector<SaveSeam> seams;
        bool full;
        std::string refused;  // the reason, after the path
    };
    const std::vector<Row> rows = {
        {"no private access", {SaveSeam::NoPrivateModes}, false, ""},
        {"a full disk with no room reserved ahead", {SaveSeam::NoFallocate}, true, " could not be written: No space left on device"},
        {"a quota told at the flush", {SaveSeam::NoFallocate, SaveSeam::LateQuota}, false,
         " could not be written: Disk quota exceeded"},
        {"a quota told at the close", {SaveSeam::NoFallocate, SaveSeam::QuotaAtClose}, false,
         " could not be written: Disk quota exceeded"},
    };
    for (const auto& row : rows) {
        for (const char* verb : {"recovery-codes", "begin-totp"}) {
            SCOPED_TRACE(std::string(row.name) + ", " + verb);
            FakeApi api;
            TempDir dir;
            const auto folder = dir.path() / "material";
            std::filesystem::create_directory(folder);
            const std::string out = (folder / "material.json").string();
            const std::vector<std::string> line{"--api-url", api.api_url(), "--token", "t", "--confirm",
                                                "auth",      "factors",     verb,      "--out", out};
            RunResult run;
            std::vector<std::string> names;
            if (row.full) {
                auto full = run_harbrix_with_full_folder(folder, line, {}, save_seams_environment(row.seams));
                if (auto* reason = std::get_if<std::string>(&full)) GTEST_SKIP() << *reason;
                run = std::get<FullFolderRun>(full).run;
                names = std::get<FullFolderRun>(full).names;
                EXPECT_EQ(names, std::vector<std::string>{kFullFolderFiller});
            } else {
                run = run_harbrix(line, {.env = save_seams_environment(row.seams)});
                EXPECT_TRUE(std::filesystem::is_empty(folder));
            }
            EXPECT_EQ(run.status, 2);
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err, row.refused.empty()
                                   ? "harbrix: credential " + out +
                                         " \u2014 CreateEmptyFile failed: its file system keeps no private access "
                                         "(the file stays mode 0777)\n"
                                   : "harbrix: credential " + out + row.refused + "\n");
            EXPECT_TRUE(api.requests().empty());
            api.verify();
        }
    }
}

// The material needs one block of its folder's file system: a few KiB free take it, and so
// does a disk that another process fills while the API issues it, since the room held before
// the request is held through it. The material is saved whole and private, with nothing left
// beside it.
TEST(FactorMaterial, LittleRoomTakesTheMaterial) {
    for (const auto& row : little_room_rows()) {
        SCOPED_TRACE(std::string(row.name) + ", " + std::to_string(row.left_free / 1024) + " KiB free");
        FakeApi api;
        TempDir dir;
        const auto folder = dir.path() / "material";
        std::filesystem::create_directory(folder);
        const std::string out = (folder / "codes.json").string();
        api.expect("POST", "/api/v1/me/strong-auth/recovery-codes").respond_json(200, R"({"codes":["aaaa-bbbb"]})").held();
        auto ran = run_with_little_room(row, folder, api, "/api/v1/me/strong-auth/recovery-codes", "codes.json",
                                        [&](RunOptions options) {
                                            return run_harbrix({"--api-url", api.api_url(), "--token", "t", "--confirm",
                                                                "auth", "factors", "recovery-codes", "--out", out},
                                                               options);
                                        });
        if (auto* reason = std::get_if<std::string>(&ran)) GTEST_SKIP() << *reason;
        const auto& done = std::get<LittleRoomRun>(ran);
        EXPECT_EQ(done.run.status, 0) << done.run.err;
        EXPECT_EQ(done.saved, "{\n  \"codes\": [\n    \"aaaa-bbbb\"\n  ]\n}");
        EXPECT_EQ(done.mode, 0600u);
        EXPECT_EQ(done.names, (std::vector<std::string>{"codes.json", kFullFolderFiller}));
        api.verify();
    }
}

// The room held is a block of the folder's file system, not a page: blocks of 1 KiB with 2 KiB
// free take a material of a few hundred bytes.
TEST(FactorMaterial, SmallBlocksTakeTheMaterial) {
    FakeApi api;
    TempDir dir;
    const std::string out = (dir.path() / "codes.json").string();
    api.expect("POST", "/api/v1/me/strong-auth/recovery-codes").respond_json(200, R"({"codes":["aaaa-bbbb"]})");
    auto run = run_harbrix({"--api-url", api.api_url(), "--token", "t", "--confirm", "auth", "factors", "recovery-codes",
                            "--out", out},
                           {.env = save_seams_environment({SaveSeam::SmallBlocks})});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(read_file(out), "{\n  \"codes\": [\n    \"aaaa-bbbb\"\n  ]\n}");
    api.verify();
}

// Once a file is closed, its inode number goes to the next file made in the folder (ext4): a
// file made at the name then looks like the placeholder to anything asked after the close. The
// placeholder's name is taken while the material goes in, or the API refuses; either way the
// file now at the name is someone else's, is never reported as the material, and stays.
TEST(FactorMaterial, AFileMadeAtTheNameWithTheFreedInodeIsNeverTakenForThePlaceholder) {
    for (const bool issued : {true, false}) {
        SCOPED_TRACE(issued ? "the material issued" : "the API refusing");
        FakeApi api;
        TempDir dir;
        const std::string out = (dir.path() / "codes.json").string();
        const auto theirs = dir.path().parent_path() / (dir.path().filename().string() + ".theirs");
        write_file(theirs, "someone else's file");
        if (issued) {
            api.expect("POST", "/api/v1/me/strong-auth/recovery-codes").respond_json(200, R"({"codes":["aaaa-bbbb"]})");
        } else {
            api.expect("POST", "/api/v1/me/strong-auth/recovery-codes").respond_json(401, R"({"message":"no"})");
        }
        auto run = run_harbrix({"--api-url", api.api_url(), "--token", "t", "--confirm", "auth", "factors",
                                "recovery-codes", "--out", out},
                               {.env = save_seams_environment({}, theirs.string(), out)});
        EXPECT_EQ(run.status, issued ? 2 : 1) << run.out;
        if (issued) {
            EXPECT_EQ(run.err, kCodesNotSaved);
        }
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(std::filesystem::exists(theirs)) << "the other file was never made at the name";
        EXPECT_EQ(read_file(out), "someone else's file");
        api.verify();
    }
}

// The codes are issued (and the old ones replaced) before they are saved: nothing about the new
// path may refuse them then.
TEST(FactorMaterial, ANewPathTakesTheMaterialWhateverItsNameOrFolder) {
    expect_saves_new_files({
        .name = "codes.json",
        .bytes = "{\n  \"codes\": [\n    \"aaaa-bbbb\"\n  ]\n}",
        .mode = 0600,
        .save =
            [](const std::string& out, const RunOptions& options, NewFileRow row) {
                FakeApi api;
                // A path that is taken is refused before the codes are asked for.
                if (row != NewFileRow::TargetThere) {
                    api.expect("POST", "/api/v1/me/strong-auth/recovery-codes").respond_json(200, R"({"codes":["aaaa-bbbb"]})");
                }
                auto run = run_harbrix(
                    {"--api-url", api.api_url(), "--token", "t", "--confirm", "auth", "factors", "recovery-codes", "--out", out},
                    options);
                api.verify();
                return run;
            },
        .out =
            [](const std::string& out) {
                return "Issue account factor material into a new private file. No secret value is printed.\n{\n  "
                       "\"savedTo\": \"" + out + "\"\n}\n";
            },
        .existing =
            [](const std::string& out) {
                return "harbrix: credential " + out + " \u2014 CreateEmptyFile failed: File exists\n";
            },
        .replaced = [](const std::string&) { return kCodesNotSaved; },
    });
}

// A share that lets no file go (a real one, refusing every removal, and every close of a file
// over 5,000 bytes): the clean-up after a failure leaves the material's file. The failure is the
// Part's line; where the material began to go in (codes of more than 5,000 bytes, whose close
// the share refuses), a line naming the file, which may hold them, follows; and the reserve of
// room the share kept is named after either.
TEST(FactorMaterial, AFileTheCleanUpCannotRemoveIsNamedForWhatItMayHold) {
    std::string codes = "[";
    for (int code = 0; code < 300; ++code) codes += (code == 0 ? "\"" : ",\"") + std::to_string(100000 + code) + "-aaaa\"";
    codes += "]";
    for (const bool issued : {false, true}) {
        SCOPED_TRACE(issued ? "issued" : "refused");
        FakeApi api;
        TempDir dir;
        const auto folder = dir.path() / "share";
        std::filesystem::create_directory(folder);
        const std::string out = (folder / "codes.json").string();
        if (issued) {
            api.expect("POST", "/api/v1/me/strong-auth/recovery-codes").respond_json(200, R"({"codes":)" + codes + "}");
        } else {
            api.expect("POST", "/api/v1/me/strong-auth/recovery-codes").respond_json(401, R"({"message":"no"})");
        }
        RunOptions options;
        options.launcher = refusing_share(folder, {"--closes-over", "5000", "--no-removals"});
        const auto run = run_harbrix({"--api-url", api.api_url(), "--token", "t", "--confirm", "auth", "factors",
                                      "recovery-codes", "--out", out},
                                     options);
        ASSERT_NE(run.status, 97) << "no FUSE share could be mounted here: " << run.err;
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        std::vector<std::string> reserves;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().filename().string().starts_with(".harbrix-room.tmp.")) reserves.push_back(entry.path());
        }
        ASSERT_EQ(reserves.size(), 1u);
        const std::string material_line =
            "\n" + out + " could not be removed (Permission denied), so it stays there and may hold the factor material "
            "written into it.";
        EXPECT_EQ(run.err, "harbrix: The empty private output file could not be removed." +
                               (issued ? material_line : std::string()) + " Its reserve of room " + reserves.front() +
                               " could not be removed, so it stays there.\n" +
                               (issued ? kCodesNotSaved.substr(kCodesNotSaved.find('\n') + 1) : std::string()));
        ASSERT_TRUE(std::filesystem::exists(out));
        EXPECT_EQ(read_file(out).empty(), !issued);
        api.verify();
    }
}

// The two verbs that issue material: the API's answer, the file it makes, and what a failure
// says was issued and not saved.
struct MaterialVerb {
    const char* verb;
    const char* path;
    std::string answer;
    std::string document;
    std::string not_saved;
};

const std::vector<MaterialVerb>& material_verbs() {
    static const std::vector<MaterialVerb> verbs = {
        {"recovery-codes", "/api/v1/me/strong-auth/recovery-codes", R"({"codes":["aaaa-bbbb","cccc-dddd"]})",
         "{\n  \"codes\": [\n    \"aaaa-bbbb\",\n    \"cccc-dddd\"\n  ]\n}",
         kCodesNotSaved.substr(kCodesNotSaved.find('\n') + 1)},
        {"begin-totp", "/api/v1/me/strong-auth/totp",
         R"({"expiresAt":"2026-01-01T00:10:00Z","provisioningUri":"otpauth://totp/x","secret":"SECRET"})",
         "{\n  \"expiresAt\": \"2026-01-01T00:10:00Z\",\n  \"provisioningUri\": \"otpauth://totp/x\",\n"
         "  \"secret\": \"SECRET\"\n}",
         "An authenticator enrolment was begun and its secret was not saved; begin it again with "
         "`harbrix auth factors begin-totp --out <file> --confirm`.\n"},
    };
    return verbs;
}

// Issues the material of `verb` into material.json in `folder`, made for it, on a share of it
// refusing what `refusals` name.
RunResult issue_into_a_share(FakeApi& api, const MaterialVerb& verb, const std::filesystem::path& folder,
                             const std::vector<std::string>& refusals) {
    std::filesystem::create_directory(folder);
    api.expect("POST", verb.path).respond_json(200, verb.answer);
    RunOptions options;
    options.launcher = refusing_share(folder, refusals);
    return run_harbrix({"--api-url", api.api_url(), "--token", "t", "--confirm", "auth", "factors", verb.verb,
                        "--out", (folder / "material.json").string()},
                       options);
}

// A share that takes every write and close of the material but keeps only its first 20 bytes:
// the file read back is not the material, so nothing is said saved. The file goes, and the
// failure is the Part's line, with what was issued and not saved, for either verb.
TEST(FactorMaterial, MaterialAShareKeptOnlyPartOfIsNotSaved) {
    for (const auto& verb : material_verbs()) {
        SCOPED_TRACE(verb.verb);
        FakeApi api;
        TempDir dir;
        const auto folder = dir.path() / "share";
        const auto run = issue_into_a_share(api, verb, folder, {"--keeps-bytes", "20"});
        ASSERT_NE(run.status, 97) << "no FUSE share could be mounted here: " << run.err;
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "harbrix: The factor material could not be saved.\n" + verb.not_saved);
        EXPECT_TRUE(std::filesystem::is_empty(folder));
        api.verify();
    }
}

// A share that will not give back what it was given (its reads or its opens for reading
// refused, EIO as a cache that cannot fetch it or EACCES as a drop box): the material cannot be
// read back, so its steps and the size the share gives the file decide. Whole, it is saved and
// stays; cut to 20 bytes, it is not, and the file goes.
TEST(FactorMaterial, MaterialThatCannotBeReadBackIsJudgedByItsSize) {
    const struct {
        std::vector<std::string> refusals;
        bool saved;
    } shares[] = {
        {{"--reads-of-written", "EIO"}, true},
        {{"--reads-of-written", "EACCES"}, true},
        {{"--read-opens-of-written", "EIO"}, true},
        {{"--read-opens-of-written", "EACCES", "--keeps-bytes", "20"}, false},
        {{"--reads-of-written", "EIO", "--keeps-bytes", "20"}, false},
    };
    for (const auto& share : shares) {
        SCOPED_TRACE(share.refusals.front() + " " + share.refusals[1] + (share.saved ? "" : ", 20 bytes kept"));
        for (const auto& verb : material_verbs()) {
            SCOPED_TRACE(verb.verb);
            FakeApi api;
            TempDir dir;
            const auto folder = dir.path() / "share";
            const auto run = issue_into_a_share(api, verb, folder, share.refusals);
            ASSERT_NE(run.status, 97) << "no FUSE share could be mounted here: " << run.err;
            if (share.saved) {
                EXPECT_EQ(run.status, 0) << run.err;
                EXPECT_EQ(run.err, "");
                EXPECT_EQ(read_file(folder / "material.json"), verb.document);
            } else {
                EXPECT_EQ(run.status, 2);
                EXPECT_EQ(run.err, "harbrix: The factor material could not be saved.\n" + verb.not_saved);
                EXPECT_TRUE(std::filesystem::is_empty(folder));
            }
            api.verify();
        }
    }
}

}  // namespace
}  // namespace auth_impersonate_factors_test
}  // namespace harbrix::testing
