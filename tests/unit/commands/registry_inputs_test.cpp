// The registry-connection input checks (the credential's two ways in, with their line-end and
// size rows; the provider word; the expiry; a required value) and the text blocks of the two
// connection records.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "commands/common/connection_output.hpp"
#include "commands/registry_connections/registry_inputs.hpp"
#include "json/write_record.hpp"
#include "support/shown_text.hpp"
#include "support/test_context.hpp"

namespace harbrix {
namespace registry_inputs_test {
namespace {

using testing::TestContext;

// Checks how a registry credential is taken from stdin or from an environment variable, how the
// other connection options are parsed or refused, and how two kinds of connection record are laid
// out as text. Each credential row gets its own TestContext, with the stdin contents given at
// construction and the variable set before the reader runs. The option tests pair accepted
// spellings with their result and refused ones with the whole message. The layout tests start from
// a sparse record and add fields, which shows what makes a row appear.
TEST(RegistryCredential, LineEndsAndSizesOnStdinAndInTheVariable) {
    // A variable of nullopt is not set at all, which differs from one set to a bare line end. The
    // error is compared just in rows where credential is nullopt.
    struct Case {
        std::string name;
        bool from_stdin;
        std::optional<std::string> variable;
        std::string input;
        std::optional<std::string> credential;  // nothing: refused with `error`
        std::string error;
    };
    // This is exactly the largest size accepted, so one more byte of content is the smallest
    // refusal. A line feed after it does not count, because it is removed before the size is
    // judged.
    const std::string full(4096, 'k');
    const std::string missing =
        "The registry credential must come from --credential-stdin or HARBRIX_REGISTRY_CREDENTIAL; it is never taken "
        "from an argument and never printed.";
    const std::string one_way =
        "Pass the registry credential one way only: --credential-stdin or HARBRIX_REGISTRY_CREDENTIAL.";
    // At most one line end is removed, as LF or CR LF: "tok\n\n" keeps one line feed, and a lone
    // CR stays. Other white space is kept, so the leading space in " tok" survives. A variable
    // holding nothing but a line end counts as not given, so it neither supplies a credential nor
    // clashes with stdin. The variable has no cut-off read, so 4096 bytes with CR LF pass there
    // though they fail on stdin.
    for (const Case& c : std::vector<Case>{
             {"stdin 4096 and a line feed", true, std::nullopt, full + "\n", full, ""},
             // Only 4097 bytes are read, so the carriage return is no line end.
             {"stdin 4096 and CR LF", true, std::nullopt, full + "\r\n", std::nullopt,
              "The credential is larger than 4096 bytes."},
             {"stdin 4097", true, std::nullopt, full + "k", std::nullopt, "The credential is larger than 4096 bytes."},
             {"stdin two line feeds", true, std::nullopt, "tok\n\n", "tok\n", ""},
             {"stdin CR LF", true, std::nullopt, "tok\r\n", "tok", ""},
             {"stdin a lone CR", true, std::nullopt, "tok\r", "tok\r", ""},
             {"stdin only a line end", true, std::nullopt, "\n", std::nullopt, "The credential read was empty."},
             {"stdin not UTF-8", true, std::nullopt, "\xff", std::nullopt, "Could not read the credential from stdin."},
             {"stdin and a line-end variable", true, "\r\n", "tok", "tok", ""},
             {"stdin and a variable", true, "x", "tok", std::nullopt, one_way},
             {"variable 4096 and CR LF", false, full + "\r\n", "", full, ""},
             {"variable 4097", false, full + "k", "", std::nullopt, "The registry credential is larger than 4096 bytes."},
             {"variable with a space", false, " tok\n\n", "", " tok\n", ""},
             {"variable only a line feed", false, "\n", "", std::nullopt, missing},
             {"variable not UTF-8", false, "\xc3", "", std::nullopt, missing},
             {"nothing", false, std::nullopt, "", std::nullopt, missing},
         }) {
        SCOPED_TRACE(c.name);
        TestContext test(c.input);
        // Setting the variable conditionally keeps "not set" apart from "set to a line end"; both
        // kinds of row appear in the table.
        if (c.variable) test.env().set(std::string(kRegistryCredentialVariable), *c.variable);
        auto credential = read_registry_credential(test.context(), c.from_stdin);
        if (c.credential) {
            ASSERT_TRUE(credential) << credential.failure().message;
            EXPECT_EQ(*credential, *c.credential);
        } else {
            // An ASSERT leaves the whole test, so rows after a failing one do not run; the trace
            // above names the row that stopped it.
            ASSERT_FALSE(credential);
            EXPECT_EQ(credential.failure().message, c.error);
            EXPECT_EQ(credential.failure().exit_kind, ExitKind::Unusable);
        }
    }
}

TEST(RegistryInputs, ProviderExpiryAndRequiredValues) {
    const std::string words = "docker-hub, ghcr, gitlab, quay, acr, ecr, gar, custom";
    // Outer white space, tabs and line feeds included, is trimmed and letter case is ignored.
    // Turning the parsed value back into its word shows that the right provider was chosen, not
    // merely that parsing passed.
    for (const auto& [text, word] : std::vector<std::pair<std::string, std::string>>{
             {" GHCR ", "ghcr"}, {"Docker-Hub", "docker-hub"}, {"custom", "custom"}, {"\tgar\n", "gar"}}) {
        auto provider = parse_registry_provider_option(text);
        ASSERT_TRUE(provider) << text;
        EXPECT_EQ(registry_provider_word(*provider), word);
    }
    // The message quotes the trimmed, lower-case form, so " Hub " is reported as "hub". Inner
    // spaces are kept, which is why "docker hub" does not match the hyphenated word.
    for (const auto& [text, shown] : std::vector<std::pair<std::string, std::string>>{
             {" Hub ", "hub"}, {"", ""}, {"docker hub", "docker hub"}}) {
        auto provider = parse_registry_provider_option(text);
        ASSERT_FALSE(provider);
        EXPECT_EQ(provider.failure().message, "--provider must be one of " + words + " (got \"" + shown + "\").");
    }

    // An absent or blank option is a success without an instant, not a failure. Written text drops
    // trailing zeros of the fraction, .500 becoming .5, and keeps the +02:00 offset instead of
    // converting to UTC.
    for (const auto& [text, written] : std::vector<std::pair<std::optional<std::string>, std::optional<std::string>>>{
             {std::nullopt, std::nullopt},
             {"   ", std::nullopt},
             {" 2026-12-31T23:59:59Z ", "2026-12-31T23:59:59Z"},
             {"2026-12-31T23:59:59.500+02:00", "2026-12-31T23:59:59.5+02:00"}}) {
        auto instant = parse_expires_at_option(text);
        ASSERT_TRUE(instant) << text.value_or("(none)");
        // There are two layers here: the outer result was asserted above, and the inner optional
        // says whether an expiry was given.
        EXPECT_EQ(instant->has_value() ? std::optional<std::string>((*instant)->text()) : std::nullopt, written);
    }
    // A bare date, a word, and a time without an offset are each refused, since none of them fixes
    // one instant.
    for (const std::string text : {"2026-12-31", "tomorrow", "2026-12-31T23:59:59"}) {
        // The added space must not show up in the message, which proves that the text is trimmed
        // before it is quoted.
        auto instant = parse_expires_at_option(" " + text);
        ASSERT_FALSE(instant) << text;
        EXPECT_EQ(instant.failure().message,
                  "--expires-at must be an ISO 8601 instant such as 2026-12-31T23:59:59Z (got \"" + text + "\").");
    }

    // Unlike the registrant check, this one trims: " ci " comes back as "ci", and a value of
    // spaces is treated as missing.
    EXPECT_EQ(*require_option_value(std::string(" ci "), "--name"), "ci");
    for (const auto& text : {std::optional<std::string>(), std::optional<std::string>("  ")}) {
        auto value = require_option_value(text, "--name");
        ASSERT_FALSE(value);
        EXPECT_EQ(value.failure().message, "--name is required.");
    }
    EXPECT_TRUE(require_auth_relationship_confirmation(true, "add"));
    // The action word passed in opens the message, so the same check serves both "add" and
    // "update".
    EXPECT_EQ(require_auth_relationship_confirmation(false, "update").failure().message,
              "update needs --confirm-auth-relationship: confirm that this account may read this registry host and "
              "scope.");
}

// The version is set here but hasCredential is not. The first block still reads "no credential
// stored", so the flag decides and not the version.
api::HostingRegistryConnectionData registry_connection() {
    api::HostingRegistryConnectionData connection;
    connection.uuid = "rc-1";
    connection.name = "ci";
    connection.provider = "ghcr";
    connection.status = "ok";
    connection.host = "ghcr.io";
    connection.repositoryScope = "acme/*";
    connection.username = "bot";
    connection.credentialVersion = 4;
    return connection;
}

TEST(ConnectionOutput, RegistryConnectionBlocks) {
    auto without_credential = registry_connection();
    auto verified_bare = registry_connection();
    verified_bare.hasCredential = true;
    // A repository alone is enough for the "verified" row. The missing reference then prints as
    // "?" and the missing time as "at an unknown time".
    verified_bare.lastVerifiedRepository = "acme/web";
    // This copy must come after the two assignments above, because it builds on the credential
    // flag and the verified repository.
    auto everything = verified_bare;
    everything.revokedAt = "2026-04-01T00:00:00Z";
    everything.expiresAt = "2026-12-31T23:59:59Z";
    everything.lastVerifiedReference = "v1";
    everything.lastVerifiedAt = "2026-03-01T08:09:00Z";
    everything.lastFailureCode = "unauthorized";
    auto failed_never_verified = registry_connection();
    // A failure does not replace the verification row: the block says "never verified" and then
    // adds the last failure.
    failed_never_verified.lastFailureCode = "denied";
    struct Case {
        api::HostingRegistryConnectionData connection;
        std::string text;
    };
    for (const Case& c : std::vector<Case>{
             {without_credential,
              "  rc-1  ci  ghcr  ok\n  ghcr.io  scope acme/*  user bot  no credential stored\n  never verified"},
             {verified_bare,
              "  rc-1  ci  ghcr  ok\n  ghcr.io  scope acme/*  user bot  credential v4\n"
              "  verified acme/web:? at an unknown time"},
             {everything,
              "  rc-1  ci  ghcr  ok\n  REVOKED 2026-04-01T00:00:00Z\n  ghcr.io  scope acme/*  user bot  credential v4\n"
              "  expires 2026-12-31T23:59:59Z\n  verified acme/web:v1 at 2026-03-01T08:09:00Z\n"
              "  last failure: unauthorized"},
             {failed_never_verified,
              "  rc-1  ci  ghcr  ok\n  ghcr.io  scope acme/*  user bot  no credential stored\n  never verified\n"
              "  last failure: denied"},
         }) {
        EXPECT_EQ(render_registry_connection(c.connection), c.text);
    }
    // An absent connection is written as JSON null, not as an object with empty members.
    EXPECT_TRUE(json::to_json_value(std::optional<api::HostingRegistryConnectionData>()).is_null());
}

TEST(ConnectionOutput, SecretConnectionBlocks) {
    api::HostingExternalSecretConnectionData connection;
    connection.uuid = "c-1";
    connection.provider = "infisical";
    connection.status.status = "active";
    connection.endpoint = "https://vault.example";
    connection.projectId = "p-1";
    connection.environment = "production";
    connection.identityConfigured = true;
    // With no references the block closes with "nothing mapped yet"; the second half of the test
    // shows that row giving way to one row per reference.
    EXPECT_EQ(render_secret_connection(connection),
              "  c-1  infisical  active\n  https://vault.example  project p-1  env production\n  identity stored\n"
              "  nothing mapped yet");
    connection.revoked = true;
    // Clearing this flag swaps "identity stored" for a row warning that no value will be served.
    connection.identityConfigured = false;
    connection.status.lastError = "denied";
    // The values are positional. The row prints the fifth, then the seventh and sixth joined by a
    // slash, so "DATABASE_URL", "DB_URL", "app/prod" become "DATABASE_URL <- app/prod/DB_URL". The
    // flag after them picks "resolved" or "not resolved yet".
    connection.references.push_back({std::nullopt, std::nullopt, std::nullopt, std::nullopt, "DATABASE_URL", "DB_URL",
                                     "app/prod", true, "r-1"});
    connection.references.push_back(
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, "API_KEY", "KEY", "app", false, "r-2"});
    EXPECT_EQ(render_secret_connection(connection),
              "  c-1  infisical  active  REVOKED\n  https://vault.example  project p-1  env production\n"
              "  identity NOT stored - no value will be served\n  last error: denied\n"
              "  DATABASE_URL <- app/prod/DB_URL  resolved\n  API_KEY <- app/KEY  not resolved yet");
}

}  // namespace
}  // namespace registry_inputs_test
}  // namespace harbrix
