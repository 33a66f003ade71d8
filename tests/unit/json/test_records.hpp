#pragma once
// Small records that exercise every member kind and presence of the record reader and writers.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json/record.hpp"

namespace harbrix::testing_records {

using json::Defaulted;
using json::Json;
using json::Nullable;
using json::Omittable;
using json::Tristate;
using json::Uuid;

enum class Tls : std::uint8_t { tls, starttls };
constexpr auto wire_words(Tls) { return json::words("tls", "starttls"); }

enum class Engine : std::uint8_t { mariadb, postgres, mysql };
constexpr auto wire_words(Engine) { return json::words("mariadb", "postgres", "mysql"); }

enum class Role : std::uint8_t { web, worker, other };
constexpr auto wire_words(Role) { return json::words("web", "worker", "other").catch_all(Role::other); }

struct Numbers {
    std::int64_t signed64 = 0;
    std::int32_t signed32 = 0;
    std::uint64_t unsigned64 = 0;
    double number = 0;
};
BOOST_DESCRIBE_STRUCT(Numbers, (), (signed64, signed32, unsigned64, number))

struct Words {
    Engine engine{};
    std::optional<Role> role;
    Tls tls{};
};
BOOST_DESCRIBE_STRUCT(Words, (), (engine, role, tls))

struct Ids {
    Uuid uuid;
};
BOOST_DESCRIBE_STRUCT(Ids, (), (uuid))

// Required, optional, defaulted and three-state members side by side.
struct Presences {
    std::optional<std::int64_t> count;
    bool enabled = false;
    std::string name;
    Tristate<std::string> note;
    Defaulted<std::int64_t> retries{3};
};
BOOST_DESCRIBE_STRUCT(Presences, (), (count, enabled, name, note, retries))

struct Holder {
    Json extra;
    std::vector<std::string> tags;
};
BOOST_DESCRIBE_STRUCT(Holder, (), (extra, tags))

// Nests itself through a list.
struct Tree {
    std::vector<Tree> children;
    std::string label;
};
BOOST_DESCRIBE_STRUCT(Tree, (), (children, label))

// Everything a request body can hold, for the writers.
struct Request {
    std::optional<std::string> absentOptional;
    std::int64_t amount = 0;
    std::map<std::string, std::string> bindings;
    Nullable<Uuid> environmentUuid;
    Json extra;
    std::vector<std::int64_t> ids;
    Engine mode{};
    Tristate<std::int64_t> nullTristate;
    double ratio = 0;
    Tristate<std::string> skippedTristate;
    std::string text;
};
BOOST_DESCRIBE_STRUCT(Request, (), (absentOptional, amount, bindings, environmentUuid, extra, ids,
                                    mode, nullTristate, ratio, skippedTristate, text))

// Optionals an answer leaves out when empty, beside an ordinary one that it writes as null.
struct Sparse {
    Omittable<bool> capped;
    Omittable<Engine> engine;
    std::optional<std::string> label;
};
BOOST_DESCRIBE_STRUCT(Sparse, (), (capped, engine, label))

// A body that holds a secret, and the same shape without the mark.
struct Revealed {
    static constexpr bool json_secret = true;
    std::string name;
    std::string value;
};
BOOST_DESCRIBE_STRUCT(Revealed, (), (name, value))

struct Shown {
    std::string name;
    std::string value;
};
BOOST_DESCRIBE_STRUCT(Shown, (), (name, value))

// A secret the program prints once on purpose, beside members whose failures would quote what
// stood in their place.
struct Shared {
    static constexpr bool json_quiet = true;
    Engine engine{};
    std::int32_t port = 0;
    Uuid owner;
    std::string password;
};
BOOST_DESCRIBE_STRUCT(Shared, (), (engine, port, owner, password))

// A secret held deep inside an ordinary record: its members hold records, lists and a map of
// their own. `Plain` is the same shape without the mark.
struct Inner {
    Engine engine{};
    Uuid owner;
    std::int32_t port = 0;
};
BOOST_DESCRIBE_STRUCT(Inner, (), (engine, owner, port))

struct Vault {
    static constexpr bool json_secret = true;
    Inner inner;
    std::vector<Inner> more;
    std::map<std::string, std::int32_t> ports;
    std::string token;
};
BOOST_DESCRIBE_STRUCT(Vault, (), (inner, more, ports, token))

struct Plain {
    Inner inner;
    std::vector<Inner> more;
    std::map<std::string, std::int32_t> ports;
    std::string token;
};
BOOST_DESCRIBE_STRUCT(Plain, (), (inner, more, ports, token))

template <class Held>
struct Keeper {
    std::string label;
    Held held;
    BOOST_DESCRIBE_CLASS(Keeper, (), (label, held), (), ())
};

}  // namespace harbrix::testing_records
