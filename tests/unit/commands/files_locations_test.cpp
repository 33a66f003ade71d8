// Environment and local paths of the files commands, the served host key's check and the copy
// engine's argument lists.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/files/engine/locations.hpp"

namespace harbrix {
namespace files_locations_test {
namespace {

// Checks the text handling that precedes a copy: turning arguments into environment or local
// paths, checking a served host key, and building the engine's argument list. Environment paths
// refuse ".." outright, while local paths resolve it. A location keeps one form for the engine and
// another for display, and the two differ in the leading slash. The checks work on fixed strings,
// except that a relative local path also depends on the current folder.
TEST(EnvPath, NormalisesOrRefusesClimbingOut) {
    struct Case {
        std::string argument;
        std::string path;  // empty with a failure when `refused`
        bool refused = false;
    };
    const Case cases[] = {
        {"env:", ""},
        {"env:/", ""},
        {"env:/site//uploads/./2024/", "site/uploads/2024"},
        {"site/a", "site/a"},
        {"envx/a", "envx/a"},
        {"env:a/.../b", "a/.../b"},
        {"env:site/../etc", "", true},
        {"env:..", "", true},
    };
    for (const auto& c : cases) {
        const auto path = normalize_env_path(c.argument);
        if (c.refused) {
            ASSERT_FALSE(path) << c.argument;
            EXPECT_EQ(path.failure().message, "An environment path cannot use \"..\": " + c.argument);
        } else {
            ASSERT_TRUE(path) << c.argument;
            EXPECT_EQ(*path, c.path) << c.argument;
        }
    }
    const auto root = resolve_files_location("env:/");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->engine_form, "env:");
    EXPECT_EQ(root->display_form, "env:/");
    const auto site = resolve_files_location("env:/site//uploads/./2024/");
    ASSERT_TRUE(site);
    EXPECT_TRUE(site->remote);
    EXPECT_EQ(site->engine_form, "env:site/uploads/2024");
    EXPECT_EQ(site->display_form, "env:/site/uploads/2024");
}

// A ".." removes the part before it and has no effect at the root, so "/../../x" gives "/x". Empty
// and "." parts vanish, as does a trailing slash.
TEST(LocalPath, IsAbsoluteAndRebuiltPartByPart) {
    EXPECT_EQ(absolute_local_path("/a/b/../x"), "/a/x");
    EXPECT_EQ(absolute_local_path("/a/./b//c/"), "/a/b/c");
    EXPECT_EQ(absolute_local_path("/../../x"), "/x");
    EXPECT_EQ(absolute_local_path("/.."), "/");
    // The result depends on the folder the test runs in, so just its start and end are compared:
    // "sub" and ".." cancel out and leave that folder plus "/file".
    const auto relative = resolve_files_location("sub/../file");
    ASSERT_TRUE(relative);
    EXPECT_FALSE(relative->remote);
    EXPECT_TRUE(relative->path.starts_with("/"));
    EXPECT_TRUE(relative->path.ends_with("/file"));
    EXPECT_EQ(relative->path.find(".."), std::string::npos);
}

TEST(HostKey, OnlyAWellFormedKeyOfAKnownTypeIsAccepted) {
    const std::string ed25519 = "AAAAC3NzaC1lZDI1NTE5AAAAIGtra2tra2tra2tra2tra2tra2tra2tra2tra2tra2tr";
    const std::string rsa = "AAAAB3NzaC1yc2EAAAAga2tra2tra2tra2tra2tra2tra2tra2tra2tra2tra2s=";
    const std::string none =
        "The platform does not serve this environment's SSH host key yet, so the connection cannot be verified and "
        "nothing was sent. The files commands never trust a key on first use; try again once the environment's "
        "access page shows its host key.";
    const std::string unreadable = "The platform served a host key this CLI cannot read, so nothing was sent.";
    struct Case {
        std::string served;
        std::string answer;
        bool accepted;
    };
    // An accepted key is reduced to its type and body joined by one space, dropping the trailing
    // comment and stray blanks. The third case puts the RSA body under the ed25519 label, so a
    // valid body is not enough: the label has to agree with it. Blank input counts as no key
    // served and gets its own message.
    const Case cases[] = {
        {"ssh-ed25519 " + ed25519 + " root@host", "ssh-ed25519 " + ed25519, true},
        {"  ssh-rsa\t" + rsa + "\n", "ssh-rsa " + rsa, true},
        {"ssh-ed25519 " + rsa, unreadable, false},
        {"ssh-dss " + rsa, unreadable, false},
        {"ssh-ed25519", unreadable, false},
        {"ssh-ed25519 not*base64", unreadable, false},
        {"ssh-rsa AAAA", unreadable, false},
        {"   ", none, false},
        {"", none, false},
    };
    for (const auto& c : cases) {
        const auto checked = check_environment_host_key(c.served);
        if (c.accepted) {
            EXPECT_EQ(std::get<std::string>(checked), c.answer) << c.served;
        } else {
            EXPECT_EQ(std::get<HostKeyRefusal>(checked).message, c.answer) << c.served;
        }
    }
    // The standard SSH port leaves the host bare; another port needs the bracketed form with the
    // port after it.
    EXPECT_EQ(known_hosts_pattern("sftp.example", 22), "sftp.example");
    EXPECT_EQ(known_hosts_pattern("127.0.0.1", 2222), "[127.0.0.1]:2222");
}

TEST(EngineArguments, CopyFiltersAndExclusions) {
    const std::vector<std::string> rules{"- node_modules/**", "- .git/**"};
    // Each rule becomes its own "--filter" pair, in the order given.
    EXPECT_EQ(copy_arguments("env:site", "/home/a/site", rules),
              (std::vector<std::string>{"copy", "env:site", "/home/a/site", "--check-first", "--filter",
                                        "- node_modules/**", "--filter", "- .git/**"}));
    EXPECT_EQ(describe_exclusions(rules), "node_modules, .git");
    EXPECT_EQ(describe_exclusions({"x", "- a/**/b/**"}), ", a/b");
    EXPECT_EQ(sha256_hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
}  // namespace files_locations_test
}  // namespace harbrix
