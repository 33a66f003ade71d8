// The registrar's DNS mode, nameserver, terms and registrant checks, and the texts of a status
// and a contact where the command tests do not reach every line.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "commands/registrar/registrar_options.hpp"
#include "commands/registrar/registrar_text.hpp"
#include "support/shown_text.hpp"

namespace harbrix {
namespace registrar_options_test {
namespace {

using api::DnsMode;
using api::RegistrarAction;

// Checks the option rules that come before a registrar write, and the text blocks for a contact
// and a status. The checks return a result that holds either a value or a failure, so each test
// first asserts which one it got and then compares the value or the exact message. The nameserver
// rules run from a table that pairs a mode and a raw list with the expected outcome. The text
// tests render one record, change a field and render it again, so the difference comes from that
// field.
TEST(RegistrarDnsMode, WordsAndDefaults) {
    EXPECT_EQ(dns_mode_from_text("external-nameservers"), DnsMode::external_nameservers);
    EXPECT_EQ(dns_mode_from_text("provider-default"), DnsMode::provider_default);
    // Matching is exact, so a capital letter or a leading space already makes a word unknown. An
    // unknown or empty word falls back to hosting_managed instead of failing.
    for (const char* other : {"hosting-managed", "Provider-default", " provider-default", ""}) {
        EXPECT_EQ(dns_mode_from_text(other), DnsMode::hosting_managed) << other;
    }
    // With no word given the action decides: a register gets hosting_managed, while a renew or a
    // transfer gets provider_default. A word that is given wins over that default, as the last
    // line shows for a renew.
    EXPECT_EQ(resolve_dns_mode(RegistrarAction::register_, std::nullopt), DnsMode::hosting_managed);
    EXPECT_EQ(resolve_dns_mode(RegistrarAction::renew, std::nullopt), DnsMode::provider_default);
    EXPECT_EQ(resolve_dns_mode(RegistrarAction::transfer, std::nullopt), DnsMode::provider_default);
    EXPECT_EQ(resolve_dns_mode(RegistrarAction::renew, std::string("hosting-managed")), DnsMode::hosting_managed);
}

TEST(RegistrarNameserverList, SplitAndCountByMode) {
    // Pieces are cut at commas, trimmed, and dropped when nothing is left. The no-break space
    // counts as white space, so its piece goes too, while order and the repeated "a" are kept.
    EXPECT_EQ(split_nameserver_list(" a ,, b,\u00a0,a ,"), (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_TRUE(split_nameserver_list(" , ,").empty());

    const std::string too_few_or_many = "--dns external-nameservers needs 2 to 5 comma-separated --nameservers.";
    const std::string not_external = "--nameservers only applies with --dns external-nameservers.";
    // An empty failure marks a row that must pass. In such a row the list may still be absent,
    // which means that the check passed with no nameservers to send.
    struct Case {
        bool external;
        std::optional<std::string> text;
        std::optional<std::vector<std::string>> list;
        std::string failure;
    } cases[] = {
        {true, "a, b", std::vector<std::string>{"a", "b"}, ""},
        {true, "x,x,x,x,x", std::vector<std::string>{"x", "x", "x", "x", "x"}, ""},
        {true, std::nullopt, std::nullopt, too_few_or_many},
        {true, ",a,,", std::nullopt, too_few_or_many},
        {true, "a,b,c,d,e,f", std::nullopt, too_few_or_many},
        {false, std::nullopt, std::nullopt, ""},
        {false, " , ", std::nullopt, ""},
        {false, "a", std::nullopt, not_external},
    };
    // The count is taken after splitting: ",a,," leaves one name and is refused, while five equal
    // names pass because repeats are counted. Outside external mode " , " passes since it splits
    // to nothing, but a single real name is refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.value_or("(none)"));
        auto checked = check_nameservers_for_dns_mode(c.external, c.text);
        if (c.failure.empty()) {
            ASSERT_TRUE(checked);
            // The checked result wraps an optional list, so this compares the inner optional and
            // also covers rows that pass with nullopt.
            EXPECT_EQ(*checked, c.list);
        } else {
            ASSERT_FALSE(checked);
            EXPECT_EQ(checked.failure().message, c.failure);
            EXPECT_EQ(checked.failure().exit_kind, ExitKind::Unusable);
        }
    }
}

TEST(RegistrarChecks, TermsRegistrantAndContactFile) {
    // The second argument is the message for a refusal, so it has no effect when the terms are
    // accepted.
    EXPECT_TRUE(require_accept_terms(true, "no"));
    auto refused = require_accept_terms(false, "Starting a renew needs --accept-terms.");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.failure().message, "Starting a renew needs --accept-terms.");

    // Two spaces pass and come back untouched: the value is not trimmed, and just an absent or
    // empty one is refused.
    EXPECT_EQ(*require_registrant_flag(std::string("  "), "--name"), "  ");
    for (const auto& value : {std::optional<std::string>(), std::optional<std::string>("")}) {
        auto missing = require_registrant_flag(value, "--postal-code");
        ASSERT_FALSE(missing);
        // The flag name passed in opens the message, so callers must pass it with its dashes.
        EXPECT_EQ(missing.failure().message,
                  "--postal-code is required here, because a register or a transfer names the registrant.");
    }
    EXPECT_EQ(make_contact_file_unreadable_failure("c.json").message, "The contact file [c.json] could not be read.");
}

TEST(RegistrarContactText, ContinuationLinesOnlyForPresentAddressLines) {
    api::RegistrarContactData contact;
    contact.contactPerson = "Ann";
    contact.uuid = "c-1";
    contact.email = "a@x";
    contact.contactNumber = "+27";
    contact.address1 = "1 Rd";
    contact.city = "Cape Town";
    contact.country = "ZA";
    // The second address line stays unset, so the third must follow the first directly, lined up
    // under its value and with no blank row between.
    contact.address3 = "PO Box 1";
    EXPECT_EQ(render_registrar_contact_text(contact),
              "Ann (c-1)\n  email    a@x\n  phone    +27\n  address  1 Rd\n           PO Box 1\n  city     Cape Town\n"
              "  country  ZA");
    contact.address3.reset();
    EXPECT_EQ(render_registrar_contact_text(contact),
              "Ann (c-1)\n  email    a@x\n  phone    +27\n  address  1 Rd\n  city     Cape Town\n  country  ZA");
}

TEST(RegistrarStatusText, ResolvedOperationWithSetupDetail) {
    api::RegistrarStatusData status;
    status.hostname = "a.co.za";
    api::RegistrarOperationData latest;
    latest.action = "renew";
    latest.statusName = "Done";
    latest.createdAt = "t";
    latest.setupState = "dns";
    latest.setupDetail = "zone live";
    status.latestOperation = latest;
    const std::string text = testing::piped(render_registrar_status_text(status));
    // Cutting from the "latest" row to the end also proves that nothing follows the setup row.
    // Rows above it are left out of the comparison.
    EXPECT_EQ(text.substr(text.find("  latest")), "  latest          renew  Done  t\n  setup           dns  zone live");
    // A detail from the API stays on its own row on a terminal, whole on a pipe.
    status.latestOperation->setupDetail = "zone live\r\nFORGED row";
    const std::string shown = testing::on_terminal(render_registrar_status_text(status));
    // The expected text holds backslashes and letters, not real line-end characters, so the forged
    // words cannot begin a row of their own on a terminal.
    EXPECT_EQ(shown.substr(shown.find("  setup")), "  setup           dns  zone live\\r\\nFORGED row");
    const std::string piped = testing::piped(render_registrar_status_text(status));
    // Here the same detail keeps its real carriage return and line feed, because a program reading
    // the pipe needs the value unchanged.
    EXPECT_EQ(piped.substr(piped.find("  setup")), "  setup           dns  zone live\r\nFORGED row");
}

}  // namespace
}  // namespace registrar_options_test
}  // namespace harbrix
