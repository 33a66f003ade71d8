// The text block of one domain, and the padding and lower-casing it and the site-user invite
// rely on.

#include <gtest/gtest.h>

#include "commands/environment/domain_text.hpp"
#include "output/padding.hpp"
#include "output/unicode_case.hpp"
#include "support/shown_text.hpp"

namespace harbrix {
namespace environment_domain_text_test {
namespace {

// A ready domain without a publication, a role or a verified routing; each test sets just what it
// needs. The rendered column shows statusName, while status decides about the ownership lines.
api::HostingDomainData domain(std::string hostname) {
    api::HostingDomainData d;
    d.hostname = std::move(hostname);
    d.status = "ready";
    d.statusName = "Ready";
    d.uuid = "d-1";
    return d;
}

// The second line of a domain whose publication was not set.
constexpr std::string_view kUnknownAddress =
    "    public address: unknown \u2014 no certificate or publication observation recorded yet";

TEST(DomainStatusText, ColumnsRoleAndRouting) {
    auto d = domain("caf\u00e9.example");
    // With both flags set the role column reads "primary", so primary wins over intended.
    d.isPrimary = true;
    d.isIntended = true;
    // A value here turns "routing unchecked" into "routing ok"; the date itself is not shown.
    d.routingVerifiedAt = "2026-01-01";
    // Widths count characters, so the accented name pads like a plain one of the same length.
    EXPECT_EQ(render_domain_status(d),
              "  caf\u00e9.example" + std::string(28, ' ') + " primary   Ready        routing ok\n" +
                  std::string(kUnknownAddress));

    // The name has 45 + 8 = 53 characters, more than the 40 of its column. It is not cut, and one
    // space still separates it from the role.
    auto long_name = domain(std::string(45, 'a') + ".example");
    long_name.isIntended = true;
    // The compared length is the indent of 2, the name of 53 and the 10 characters of " intended
    // ".
    EXPECT_EQ(testing::piped(render_domain_status(long_name)).substr(0, 2 + 53 + 10),
              "  " + std::string(45, 'a') + ".example intended ");
}

TEST(DomainStatusText, OwnershipLinesOnlyWhilePendingAndThePublication) {
    auto d = domain("shop.example");
    d.status = "verifying";
    d.ownershipCheckDetail = "TXT not found";
    // Two records with different purposes: the ownership record is printed as a publish line, the
    // routing record is not.
    d.records = {{"Publish it", "_verify.shop.example", "ownership", "TXT", "token-1"},
                 {"Point it", "shop.example", "routing", "CNAME", "lb.example"}};
    // The expected line shows which value is which: active, active since, certificate ready,
    // observed at, and the explanation.
    d.publication = api::HostingHostPublicationData{true, "2026-02-02", false, "2026-02-03", "waiting on DNS"};
    EXPECT_EQ(render_domain_status(d),
              "  shop.example                             attached  Ready        routing unchecked\n"
              "    ownership check: TXT not found\n"
              "    publish TXT _verify.shop.example token-1\n"
              "    public address: certificate not ready, publicly active since 2026-02-02 \u2014 waiting on DNS "
              "(observed 2026-02-03)");

    // The check detail and the records are still set, so it is the status alone that removes the
    // ownership lines.
    d.status = "ready";
    // With no explanation and no observation time, both the dash part and the "(observed ...)"
    // part are dropped.
    d.publication = api::HostingHostPublicationData{false, std::nullopt, true, std::nullopt, std::nullopt};
    EXPECT_EQ(render_domain_status(d),
              "  shop.example                             attached  Ready        routing unchecked\n"
              "    public address: certificate ready, not publicly active yet");
    // Active without a start date still reads as publicly active.
    d.publication->active = true;
    EXPECT_NE(testing::piped(render_domain_status(d)).find("certificate ready, publicly active"), std::string::npos);
}

TEST(TextHelpers, PadRightAndUnicodeLowerCase) {
    EXPECT_EQ(pad_right("ab", 4), "ab  ");
    EXPECT_EQ(pad_right("abcdef", 4), "abcdef");
    // The accented letter is two bytes in UTF-8, so padding that counted bytes would add no space
    // here.
    EXPECT_EQ(pad_right("\u00e9", 2), "\u00e9 ");
    EXPECT_EQ(lowercase_unicode("Ana@Example.COM"), "ana@example.com");
    EXPECT_EQ(lowercase_unicode("\u00c9LODIE@\u0130STANBUL.EXAMPLE"), "\u00e9lodie@i\u0307stanbul.example");
    EXPECT_EQ(lowercase_unicode(""), "");
}

}  // namespace
}  // namespace environment_domain_text_test
}  // namespace harbrix
