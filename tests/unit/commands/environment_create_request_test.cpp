// The slug, the slice and the request body of an environment creation.

#include "commands/environment/create_request.hpp"

#include <gtest/gtest.h>

#include <unicode/uloc.h>

#include <string>

#include "cli/tree/environment_lifecycle.hpp"
#include "json/write_record.hpp"

namespace harbrix {
namespace environment_create_request_test {
namespace {

// The slug, or the failure's message.
std::string slug_outcome(std::optional<std::string> given, std::string_view name) {
    // A blank given slug falls back to the name: "   " with "From The Name" yields
    // "from-the-name". One that is not blank is trimmed and then judged as it stands, so
    // "Shop-One" is refused and not lower-cased.
    auto slug = check_or_derive_environment_slug(given, name);
    // The failure is folded into the returned text, so one expected column can hold either
    // outcome, and the exit kind is checked here for each refused row.
    if (!slug) {
        EXPECT_EQ(slug.failure().exit_kind, ExitKind::Unusable);
        return "failed: " + slug.failure().message;
    }
    return *slug;
}

// Builds the whole text slug_outcome returns for a refusal. The quoted part is the slug that was
// judged, not the name behind it: the name "Ab" is reported as (got "ab").
std::string refused(std::string_view got) {
    return "failed: A slug is 3-63 characters of lowercase letters, digits and single hyphens, starting and "
           "ending with a letter or digit (got \"" +
           std::string(got) + "\").";
}

// A row with no given slug tests the derivation from the name; in the other rows the name matters
// only when the given slug is blank. The expected text is a slug or the output of refused().
struct SlugCase {
    std::optional<std::string> given;
    std::string name;
    std::string expected;
};

TEST(EnvironmentSlug, IsCheckedWhenGivenAndDerivedFromTheNameOtherwise) {
    // 63 is the longest length accepted. As a given slug this value passes and one letter more is
    // refused, while a derived slug of 100 letters is cut down to it.
    const std::string a63(63, 'a');
    const SlugCase cases[] = {
        {std::nullopt, "Shop One", "shop-one"},
        {std::nullopt, "My   Site!! (2024)", "my-site-2024"},
        {std::nullopt, "  --Caf\u00e9 Cr\u00e8me--  ", "caf-cr-me"},
        {std::nullopt, "Ab", refused("ab")},
        {std::nullopt, "\u00c4\u00d6\u00dc", refused("")},
        {std::nullopt, std::string(100, 'A'), a63},
        // The cut at 63 leaves a hyphen last, which goes.
        {std::nullopt, std::string(62, 'a') + " b", std::string(62, 'a')},
        // Of all letters outside ASCII only these two lower-case to ASCII letters: the dotted
        // capital I to "i" and a combining dot, the Kelvin sign to "k".
        {std::nullopt, "\u0130stanbul", "i-stanbul"},
        {std::nullopt, "\u212a8s cluster", "k8s-cluster"},
        {std::string("  shop-one \t"), "ignored", "shop-one"},
        {std::string("   "), "From The Name", "from-the-name"},
        {std::string(""), "From The Name", "from-the-name"},
        {std::string("Shop-One"), "x", refused("Shop-One")},
        {std::string("shop--one"), "x", refused("shop--one")},
        {std::string("-shop"), "x", refused("-shop")},
        {std::string("shop-"), "x", refused("shop-")},
        {std::string("shop_one"), "x", refused("shop_one")},
        {std::string("ab"), "x", refused("ab")},
        {std::string("a1b"), "x", "a1b"},
        {a63, "x", a63},
        {a63 + "a", "x", refused(a63 + "a")},
        {std::string("k8s\u212a"), "x", refused("k8s\u212a")},
    };
    for (const SlugCase& c : cases) {
        // The trailing text names the row in a failure, since all rows report from this one line.
        EXPECT_EQ(slug_outcome(c.given, c.name), c.expected) << c.name << " / " << c.given.value_or("(none)");
    }
}

TEST(EnvironmentSlug, TheProcessLocaleDoesNotChangeTheDerivedSlug) {
    // The default locale belongs to the whole process, so it is kept here to be put back below.
    const std::string before = uloc_getDefault();
    UErrorCode status = U_ZERO_ERROR;
    uloc_setDefault("tr_TR", &status);
    // Without this check a failed switch would leave the old locale in place, and the slugs below
    // would prove nothing about Turkish.
    ASSERT_TRUE(U_SUCCESS(status));
    // A Turkish lower-casing would give a dotless i here and no hyphen in the second.
    const std::string plain = slug_outcome(std::nullopt, "ISTANBUL");
    const std::string dotted = slug_outcome(std::nullopt, "\u0130ZM\u0130R");
    // Restored before the expectations, so tests that run later in this process do not inherit the
    // Turkish locale.
    uloc_setDefault(before.c_str(), &status);
    EXPECT_EQ(plain, "istanbul");
    EXPECT_EQ(dotted, "i-zmi-r");
}

// All five parameters have the same type, so swapped arguments would still compile. The order is
// CPU request and limit, memory request and limit, then storage limit; an empty optional stands
// for a flag that was not passed.
cli::environment::EnvironmentSliceArgs slice_flags(std::optional<std::int64_t> cpu_request,
                                                   std::optional<std::int64_t> cpu_limit,
                                                   std::optional<std::int64_t> memory_request,
                                                   std::optional<std::int64_t> memory_limit,
                                                   std::optional<std::int64_t> storage_limit) {
    return {cpu_request, cpu_limit, memory_request, memory_limit, storage_limit};
}

TEST(EnvironmentSlice, IsAllFiveFlagsOrNone) {
    // The result has two layers: the outer one says whether the flags were acceptable, the inner
    // optional whether a slice was asked for. No flags at all is a success with an empty inner
    // value.
    auto none = read_resource_slice_flags(slice_flags({}, {}, {}, {}, {}));
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->has_value());

    // A request above its limit is the API's to judge.
    auto all = read_resource_slice_flags(slice_flags(2000, 1000, 512, 1024, 10240));
    ASSERT_TRUE(all && all->has_value());
    // The first star unwraps the result and the second the optional, which is why both were
    // asserted above.
    EXPECT_EQ(format_resource_slice_line(**all),
              "  Sized at 2000m/1000m CPU (request/limit), 512MiB/1024MiB memory and 10240MiB disk.");

    struct Partial {
        cli::environment::EnvironmentSliceArgs flags;
        std::string missing;
    };
    // The missing flags are listed in the order of the dimensions, joined by commas. In the first
    // row the CPU request and memory limit are given, which leaves the CPU limit, the memory
    // request and the storage limit.
    const Partial partials[] = {
        {slice_flags(250, {}, {}, 1024, {}), "--cpu-limit, --memory-request, --storage-limit"},
        {slice_flags({}, 1, 1, 1, 1), "--cpu-request"},
        {slice_flags(1, 1, 1, 1, {}), "--storage-limit"},
    };
    for (const Partial& p : partials) {
        auto read = read_resource_slice_flags(p.flags);
        // This has to stop the test on a success, because failure() is read right after it.
        ASSERT_FALSE(read);
        EXPECT_EQ(read.failure().message, "A slice is all five dimensions or none: also pass " + p.missing + ".");
        EXPECT_EQ(read.failure().exit_kind, ExitKind::Unusable);
    }
}

TEST(EnvironmentCreateRequest, BothRoutesSendTheSameBodyInWireOrder) {
    // The values follow the order CPU request, CPU limit, memory request, memory limit, storage
    // limit, so 250 must come out as cpuRequestMillicores and 1000 as cpuLimitMillicores.
    const ResourceSlice slice{250, 1000, 512, 1024, 10240};
    auto company = build_environment_create_request("Shop", "shop", "small_sites_2x", "test", slice, "s");
    auto platform = build_platform_environment_create_request("Shop", "shop", "small_sites_2x", "test", slice, "s");
    ASSERT_TRUE(company && platform);
    // The keys stand in alphabetical order at both levels. The comparison is on text, so a changed
    // order fails as much as a changed value.
    const std::string body =
        R"({"budget":{"cpuLimitMillicores":1000,"cpuRequestMillicores":250,"memoryLimitMib":1024,)"
        R"("memoryRequestMib":512,"storageLimitMib":10240},"mode":"test","name":"Shop",)"
        R"("resourceProfile":"small_sites_2x","slug":"shop"})";
    EXPECT_EQ(json::write_request_json(*company), body);
    EXPECT_EQ(json::write_request_json(*platform), body);

    // Without a slice the budget key is left out of the body altogether, not sent as null.
    auto unsized = build_environment_create_request("Shop", "shop", "database_pool", "live", std::nullopt, "s");
    ASSERT_TRUE(unsized);
    EXPECT_EQ(json::write_request_json(*unsized),
              R"({"mode":"live","name":"Shop","resourceProfile":"database_pool","slug":"shop"})");
}

TEST(EnvironmentCreateRequest, APackageThatIsNoProfileIsRefused) {
    const std::string expected =
        "the creation of environment shop could not be prepared: the catalog's {} package is not a profile this "
        "client can send;\nchoose one of the others.";
    // The key has to match exactly: a different case is refused just like an unknown or an empty
    // key.
    for (const char* key : {"medium_sites", "Small_Sites", ""}) {
        auto company = build_environment_create_request("Shop", "shop", key, "live", std::nullopt,
                                                        "the creation of environment shop");
        // The last argument is the phrase that opens the failure message, naming what could not be
        // prepared.
        auto platform = build_platform_environment_create_request("Shop", "shop", key, "live", std::nullopt,
                                                                  "the creation of environment shop");
        ASSERT_FALSE(company);
        ASSERT_FALSE(platform);
        std::string message = expected;
        // An empty key leaves two spaces in a row in the message, and the expectation keeps them.
        message.replace(message.find("{}"), 2, key);
        EXPECT_EQ(company.failure().message, message);
        EXPECT_EQ(platform.failure().message, message);
        EXPECT_EQ(company.failure().exit_kind, ExitKind::Unusable);
    }
}

}  // namespace
}  // namespace environment_create_request_test
}  // namespace harbrix
