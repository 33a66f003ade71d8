// The `company` writes against the fake API: invitations and their token, create and rename,
// membership changes, and the logo and favicon uploads. Every write is shown dry, refused
// without --confirm, and sent.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/multipart_form.hpp"
#include "support/run_harbrix.hpp"
#include "support/signed_in_profile.hpp"

namespace harbrix::testing {
namespace company_writes_test {
namespace {

using nlohmann::ordered_json;

// Runs the harbrix binary's company commands against an in-process fake server and compares exit
// status, stdout and stderr with exact text. A test usually registers an expected request with its
// canned reply first, then starts the command that should use it; dry and refused runs have no
// expectation registered for them. The constants below serve both as reply bodies and as the
// source of expected output, so editing one changes both sides of several checks. Across the
// tests, status 2 marks a refused command line or an unreadable answer, and status 1 a refusal by
// the API.
const std::string kCompanyAcme = "/api/v1/c/acme";
// Comparisons against this text go through ordered_json, whose objects compare as sequences, so
// the order of the keys matters as well as their values.
const std::string kInvitation =
    R"({"companyName":"Acme","companySlug":"acme","email":"ann@acme.test","expiresAt":"2026-06-01T00:00:00Z",)"
    R"("name":"Ann","role":"Company Member","uuid":"inv-1"})";
// The text form of kInvitation: uuid, email, role and expiry, without the name or the company. The
// two leading spaces are part of the output.
const std::string kInvitationLine = "  invitation inv-1  ann@acme.test  Company Member  expires 2026-06-01T00:00:00Z";
// The slug and name here differ from what several tests send, which shows that the printed company
// line comes from the reply and not from the arguments.
const std::string kCompany = R"({"favicon":null,"logo":null,"name":"Acme Hosting","slug":"acme","strongAuthMode":"off"})";

TEST(CompanyInvitations, ListEmptyAndTwo) {
    FakeApi api;
    // Two uses, one for the text run and one for the --json run. Listing changes nothing, so it
    // goes out without --confirm.
    api.expect("GET", kCompanyAcme + "/invitations").times(2).respond_json(200, R"({"items":[]})");
    EXPECT_EQ(run_harbrix(args(api, {"company", "invitations"})).out, "No open invitations.\n");
    EXPECT_EQ(ordered_json::parse(run_harbrix(args(api, {"--json", "company", "invitations"})).out),
              ordered_json::parse(R"({"kind":"invitations","company":"acme","invitations":[]})"));
    // An expiry of "x" is no date; it must come out as it came in, so the listing may not parse or
    // reformat it.
    const std::string bob =
        R"({"companyName":"Acme","companySlug":"acme","email":"bob@acme.test","expiresAt":"x","name":"Bob",)"
        R"("role":"Company Admin","uuid":"inv-2"})";
    // Bob is put before Ann so that a listing sorted by name would fail: the API's order is kept.
    api.expect("GET", kCompanyAcme + "/invitations").respond_json(200, R"({"items":[)" + bob + "," + kInvitation + "]}");
    EXPECT_EQ(run_harbrix(args(api, {"company", "invitations"})).out,
              "Invitations (2):\n  Bob <bob@acme.test>  expires x\n  Ann <ann@acme.test>  expires "
              "2026-06-01T00:00:00Z\n");
}

TEST(CompanyInvite, TrimsChecksAndSends) {
    FakeApi api;
    // The same sentence serves as the dry-run text, the start of the refusal and the first line
    // after sending, so the three cannot drift apart.
    const std::string description = "Invite Ann <ann@acme.test> into acme as Company Member.";
    // The padding around the email and the tab before the name must be gone from the description,
    // and the short role `member` must already read Company Member.
    auto dry = run_harbrix(args(api, {"--dry-run", "company", "invite", "--email", " ann@acme.test ", "--name",
                                      "\tAnn ", "--role", "member"}));
    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_EQ(dry.out, dry_text(description));

    auto unconfirmed = run_harbrix(
        args(api, {"company", "invite", "--email", "ann@acme.test", "--name", "Ann", "--role", "member"}));
    EXPECT_EQ(unconfirmed.status, 2);
    EXPECT_EQ(unconfirmed.err, "harbrix: " + description + kNothingSent);

    // The empty name is found before anything else, even with no usable company.
    auto blank = run_harbrix({"--api-url", api.api_url(), "--token", "t", "company", "invite", "--email", "  ",
                              "--name", "Ann", "--role", "member", "--confirm"});
    EXPECT_EQ(blank.err, "harbrix: invite needs --email and --name.\n");

    // The body carries the API's long role name, not the word typed, and nothing beyond these
    // three fields.
    api.expect("POST", kCompanyAcme + "/invitations")
        .header("content-type", "application/json")
        .body(R"({"email":"ann@acme.test","name":"Ann","role":"Company Member"})")
        .respond_json(201, kInvitation);
    auto sent = run_harbrix(
        args(api, {"--confirm", "company", "invite", "--email", "ann@acme.test", "--name", "Ann", "--role", "member"}));
    EXPECT_EQ(sent.out, description + "\n" + kInvitationLine + "\n");

    // The body is a valid invitation, but the status is 200 where 201 is expected. That alone
    // makes the answer unreadable, with status 2, although the request was sent.
    api.expect("POST", kCompanyAcme + "/invitations").respond_json(200, kInvitation);
    auto wrong_status = run_harbrix(
        args(api, {"--confirm", "company", "invite", "--email", "ann@acme.test", "--name", "Ann", "--role", "admin"}));
    EXPECT_EQ(wrong_status.status, 2);
    EXPECT_EQ(wrong_status.err,
              "harbrix: the API answered the invitation of ann@acme.test into acme with 200 and a body this client "
              "could not read\n");
}

TEST(CompanyInvite, ACapitalisedRoleIsRefusedAsTyped) {
    // The parser takes admin and member only, so another word never reaches the company lookup.
    FakeApi api;
    auto refused = run_harbrix(
        args(api, {"--confirm", "company", "invite", "--email", "a@b.test", "--name", "A", "--role", "Admin"}));
    EXPECT_EQ(refused.status, 2);
    // Only the typed word is looked for, which leaves the parser free to word its message as it
    // likes.
    EXPECT_NE(refused.err.find("Admin"), std::string::npos) << refused.err;
    EXPECT_TRUE(api.requests().empty());
}

// A slash in the uuid would otherwise split the path in two. It becomes %2F in the URL, while the
// description keeps a/b as typed.
TEST(CompanyCancelInvitation, DescribesAndSendsTheUuidAsOneSegment) {
    FakeApi api;
    // Compared as raw text, not parsed, to pin the two-space indent, the key order and the final
    // newline. A dry run has no `result` key; the sent one below does.
    EXPECT_EQ(run_harbrix(args(api, {"--dry-run", "--json", "company", "cancel-invitation", "a/b"})).out,
              "{\n  \"sent\": false,\n  \"description\": \"Cancel invitation a/b.\"\n}\n");
    api.expect("DELETE", kCompanyAcme + "/invitations/a%2Fb").respond_json(200, R"({"message":"Cancelled."})");
    auto sent = run_harbrix(args(api, {"--confirm", "--json", "company", "cancel-invitation", "a/b"}));
    EXPECT_EQ(ordered_json::parse(sent.out),
              ordered_json::parse(
                  R"({"sent":true,"description":"Cancel invitation a/b.","result":{"message":"Cancelled."}})"));
}

// Runs commands from a stored sign-in instead of a --token argument. That keeps two secrets apart:
// the bearer from the profile and the invitation's own token, which comes from a file or stdin.
class InvitationToken : public ::testing::Test {
protected:
    void SetUp() override {
        // The expiry lies an hour ahead so that the stored credential is still valid while the
        // test runs. The profile has to exist before the first run, since it also supplies the API
        // address.
        write_signed_in_profile(config.str(), {.api_url = api.api_url(), .expires_at = now_seconds() + 3600});
    }
    // Passes the arguments as they stand, without the args() helper, so no token or address on the
    // command line can hide the stored ones. Leave `input` out for commands that should not need
    // stdin.
    RunResult run(std::vector<std::string> argv, std::optional<std::string> input = std::nullopt) {
        return run_harbrix(argv, {.input = std::move(input), .config_home = config.str()});
    }
    FakeApi api;
    TempDir config;
    // Kept apart from `config`, so a token file never lands among the profile's files.
    TempDir files;
};

TEST_F(InvitationToken, PreviewReadsTheTokenFromAFileOrStdinWhileTheBearerIsTheStoredCredential) {
    // The file ends in CR LF and the stdin text below in LF; both must yield the same body, which
    // is why one expectation is used twice.
    const std::string token_file = write_file(files, "token", "invite-secret\r\n");
    api.expect("POST", "/api/v1/invitations/inv-1/preview")
        .header("authorization", "Bearer stored-token")
        .body(R"({"token":"invite-secret"})")
        .times(2)
        .respond_json(200, kInvitation);
    auto from_file = run({"company", "invitation-preview", "inv-1", "--token-file", token_file});
    EXPECT_EQ(from_file.status, 0) << from_file.err;
    EXPECT_EQ(from_file.out, kInvitationLine + "\n");
    auto from_stdin = run({"--json", "company", "invitation-preview", "inv-1", "--token-stdin"}, "invite-secret\n");
    EXPECT_EQ(ordered_json::parse(from_stdin.out), ordered_json::parse(kInvitation));
    // Unlike the invitation listing, the preview prints the API's object unwrapped, with no `kind`
    // added.
    EXPECT_EQ(from_stdin.out.find("kind"), std::string::npos);

    auto none = run({"company", "invitation-preview", "inv-1"});
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.err,
              "harbrix: The token must come from --token-file <path> or --token-stdin; it is never taken from an "
              "argument.\n");
}

TEST_F(InvitationToken, AcceptIsRefusedOrDryBeforeTheTokenIsRead) {
    // No token option is given, yet the complaint is about the missing confirmation. Were the
    // token read first, this run would fail with the message about --token-file instead.
    auto unconfirmed = run({"company", "invitation-accept", "inv-1"});
    EXPECT_EQ(unconfirmed.status, 2);
    EXPECT_EQ(unconfirmed.err, "harbrix: Accept invitation inv-1." + kNothingSent);
    EXPECT_EQ(run({"--dry-run", "company", "invitation-accept", "inv-1"}).out, dry_text("Accept invitation inv-1."));

    // Only the line ending is removed from the token: "t 1 \n" is sent as "t 1 ", with its inner
    // and trailing spaces. Trimming it like a name or email would change the secret.
    api.expect("POST", "/api/v1/invitations/inv-1/accept")
        .header("authorization", "Bearer stored-token")
        .body(R"({"token":"t 1 "})")
        .respond_json(200, R"({"message":"Welcome."})");
    auto sent = run({"--confirm", "company", "invitation-accept", "inv-1", "--token-stdin"}, "t 1 \n");
    EXPECT_EQ(sent.status, 0) << sent.err;
    EXPECT_EQ(sent.out, "Accept invitation inv-1.\nWelcome.\n");
}

TEST(CompanyCreate, DerivesTheSlugAndSendsNameAndSlugOnly) {
    FakeApi api;
    const std::string description = "Create the company \"Acme Hosting\" (acme-hosting).";
    // The name is trimmed before the slug is derived: "  Acme Hosting " gives "Acme Hosting", then
    // acme-hosting, with no hyphens from the outer spaces.
    EXPECT_EQ(run_harbrix(args(api, {"--dry-run", "--json", "company", "create", "--name", "  Acme Hosting "})).out,
              "{\n  \"sent\": false,\n  \"description\": \"Create the company \\\"Acme Hosting\\\" "
              "(acme-hosting).\"\n}\n");
    // A slug that is given is checked and refused, not lowercased into shape, and a dry run makes
    // the same check.
    auto bad = run_harbrix(args(api, {"--dry-run", "company", "create", "--name", "Acme", "--slug", "Acme"}));
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err,
              "harbrix: A slug is 3\u201363 characters of lowercase letters, digits and single hyphens, starting and "
              "ending with a letter or digit (got \"Acme\").\n");
    // Without --confirm the blank name is still what gets reported, so the arguments are checked
    // before the confirmation.
    EXPECT_EQ(run_harbrix(args(api, {"company", "create", "--name", " "})).err,
              "harbrix: company create needs --name.\n");

    api.expect("POST", "/api/v1/c")
        .body(R"({"name":"Acme Hosting","slug":"acme-hosting"})")
        .respond_json(201, R"({"company":)" + kCompany + "}");
    // A blank --slug counts as none, so the slug is derived from the name. The second output line
    // shows `acme` because that is the slug in the reply.
    auto sent = run_harbrix(args(api, {"--confirm", "company", "create", "--name", "Acme Hosting", "--slug", " "}));
    EXPECT_EQ(sent.out, description + "\nacme  Acme Hosting\n");

    api.expect("POST", "/api/v1/c").respond_json(201, R"({"company":)" + kCompany + "}");
    auto json = ordered_json::parse(
        run_harbrix(args(api, {"--confirm", "--json", "company", "create", "--name", "X", "--slug", "acme"})).out);
    // The JSON result keeps the `company` wrapper of the reply, though the text form prints only
    // what is inside it.
    EXPECT_EQ(json["result"], ordered_json::parse(R"({"company":)" + kCompany + "}"));

    // The reply lists slug before name, while the message says "name, slug". Only the field names
    // are shown, not the API's reasons.
    api.expect("POST", "/api/v1/c").respond_json(422, R"({"message":"Bad.","errors":{"slug":["taken"],"name":["x"]}})");
    auto refused = run_harbrix(args(api, {"--confirm", "company", "create", "--name", "Acme Hosting"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused the new company with 422 in name, slug\n");

    // The same company without its wrapper: the status is right, so the message can go on to name
    // the missing field.
    api.expect("POST", "/api/v1/c").respond_json(201, kCompany);
    auto unreadable = run_harbrix(args(api, {"--confirm", "company", "create", "--name", "Acme Hosting"}));
    EXPECT_EQ(unreadable.err,
              "harbrix: the API answered the new company with 201 and a body this client could not read: the body "
              "carried no `company` field\n");
}

TEST(CompanyUpdate, NameCheckedFirstThenTheCompany) {
    FakeApi api;
    // No company is given here either, so the answer shows that the name is checked before a
    // company is looked up.
    auto blank = run_harbrix({"--api-url", api.api_url(), "--token", "t", "company", "update", "--name", " "});
    EXPECT_EQ(blank.err, "harbrix: company update needs --name.\n");
    auto unconfirmed = run_harbrix(args(api, {"company", "update", "--name", " New "}));
    EXPECT_EQ(unconfirmed.err, "harbrix: Rename acme to \"New\"." + kNothingSent);
    // The reply still carries the old name, and the output below repeats it: the client reports
    // what the API returned, not what it asked for.
    api.expect("PUT", kCompanyAcme).body(R"({"name":"New"})").respond_json(200, kCompany);
    EXPECT_EQ(run_harbrix(args(api, {"--confirm", "company", "update", "--name", "New"})).out,
              "Rename acme to \"New\".\nacme  Acme Hosting\n");
}

TEST(CompanyMembership, AddChangeAndRemove) {
    FakeApi api;
    auto blank = run_harbrix({"--api-url", api.api_url(), "--token", "t", "--confirm", "company", "add-member",
                              "--email", "a@b.test", "--name", " ", "--role", "admin"});
    EXPECT_EQ(blank.err, "harbrix: add-member needs --email and --name.\n");

    // Adding a member posts to /members but is answered with an invitation, so both the
    // description and the result line match those of `invite`.
    api.expect("POST", kCompanyAcme + "/members")
        .body(R"({"email":"ann@acme.test","name":"Ann","role":"Company Admin"})")
        .respond_json(201, kInvitation);
    EXPECT_EQ(run_harbrix(args(api, {"--confirm", "company", "add-member", "--email", " ann@acme.test", "--name",
                                     "Ann", "--role", "admin"}))
                  .out,
              "Invite Ann <ann@acme.test> into acme as Company Admin.\n" + kInvitationLine + "\n");

    // The user id is escaped as one path segment, u/1 to u%2F1. The reply lacks the logo, favicon
    // and strongAuthMode keys, and the slug and name are enough for the text line.
    api.expect("PUT", kCompanyAcme + "/members/u%2F1")
        .body(R"({"role":"Company Member"})")
        .respond_json(200, R"({"name":"Acme","permissions":["company.view"],"slug":"acme"})");
    EXPECT_EQ(run_harbrix(args(api, {"--confirm", "company", "member-role", "u/1", "--role", "member"})).out,
              "Set u/1's role in acme to Company Member.\nacme  Acme\n");

    EXPECT_EQ(run_harbrix(args(api, {"--dry-run", "company", "remove-member", "u-1"})).out,
              dry_text("Remove u-1 from acme."));
    // A removal is read for its `message`; a 200 without one is reported as unreadable, with
    // status 2 reserved for such answers elsewhere in these tests.
    api.expect("DELETE", kCompanyAcme + "/members/u-1").respond_json(200, R"({"other":1})");
    auto unreadable = run_harbrix(args(api, {"--confirm", "company", "remove-member", "u-1"}));
    EXPECT_EQ(unreadable.err,
              "harbrix: the API answered the removal of u-1 with 200 and a body this client could not read: the body "
              "carried no `message` field\n");
}

TEST(CompanyAssets, UploadAPngAndRemoveTheFavicon) {
    FakeApi api;
    TempDir dir;
    // The explicit length of 16 is needed because the data holds NUL bytes; without it the string
    // would end after the first 8 and the upload check would compare a shortened image.
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    // The subdirectory makes the path differ from the bare file name, so the upload check can tell
    // which of the two is sent.
    std::filesystem::create_directory(dir.path() / "brand");
    const std::string logo = write_file(dir, "brand/Logo.PNG", png);

    // The file does not exist, and the next dry run names none at all. Both succeed, so a dry run
    // neither opens the image nor insists on one.
    auto dry = run_harbrix(args(api, {"--dry-run", "company", "logo", "set", "--image-file", "missing.gif"}));
    EXPECT_EQ(dry.out, dry_text("Set acme's logo to missing.gif."));
    EXPECT_EQ(run_harbrix(args(api, {"--dry-run", "company", "logo", "set"})).out, dry_text("Set acme's logo."));
    auto unconfirmed = run_harbrix(args(api, {"company", "favicon", "set", "--image-file", "icon.png"}));
    EXPECT_EQ(unconfirmed.err, "harbrix: Set acme's favicon to icon.png." + kNothingSent);
    // Once confirmed, an empty path counts as no path and is reported before any request is made.
    auto no_file = run_harbrix(args(api, {"--confirm", "company", "favicon", "set", "--image-file", ""}));
    EXPECT_EQ(no_file.err, "harbrix: set needs --image-file <path>, because a favicon is an image to upload.\n");

    const std::string answer =
        R"({"logo":{"expiresAt":"e","largeUrl":"l","thumbUrl":"t","url":"u"},"name":"Acme","slug":"acme",)"
        R"("strongAuthMode":"off"})";
    // The form has a single part, `image`, sent under the base name Logo.PNG without its
    // directory. The type is image/png even with the extension in capitals, and the bytes must
    // arrive unchanged, NULs included.
    api.expect("POST", kCompanyAcme + "/logo")
        .header("authorization", "Bearer t")
        .header("accept", "application/json")
        .match(multipart_form_is({{"image", "Logo.PNG", "image/png", png}}))
        .respond_json(200, answer);
    auto sent = run_harbrix(args(api, {"--confirm", "company", "logo", "set", "--image-file", logo}));
    EXPECT_EQ(sent.status, 0) << sent.err;
    EXPECT_EQ(sent.out, "Set acme's logo to " + logo + ".\nacme  Acme\n");

    // The request id from the reply's header goes on a line of its own, after the refusal and the
    // name of the rejected field.
    api.expect("POST", kCompanyAcme + "/logo")
        .respond_json(422, R"({"message":"Bad.","errors":{"image":["too small"]}})", {{"X-Request-Id", "r-1"}});
    auto refused = run_harbrix(args(api, {"--confirm", "company", "logo", "set", "--image-file", logo}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused the logo of company acme with 422 in image\nRequest r-1\n");

    // Removing an asset sends an empty body and is answered with the whole company, which becomes
    // `result` as it stands.
    api.expect("DELETE", kCompanyAcme + "/favicon").body("").respond_json(200, kCompany);
    auto removed = run_harbrix(args(api, {"--confirm", "--json", "company", "favicon", "remove"}));
    auto json = ordered_json::parse(removed.out);
    EXPECT_EQ(json["description"], "Remove acme's favicon.");
    EXPECT_EQ(json["result"], ordered_json::parse(kCompany));

    // A 204 has no company to read, so even this success status ends as an unreadable answer with
    // status 2.
    api.expect("DELETE", kCompanyAcme + "/logo").respond(204);
    auto no_content = run_harbrix(args(api, {"--confirm", "company", "logo", "remove"}));
    EXPECT_EQ(no_content.status, 2);
    EXPECT_EQ(no_content.err,
              "harbrix: the API answered the logo of company acme with 204 and a body this client could not read\n");
}

}  // namespace
}  // namespace company_writes_test
}  // namespace harbrix::testing
