#pragma once
// Word sets of the application area that other records share: how a process speaks on its port,
// and how a route rewrites the path it serves. Configuration documents, run contracts, probes
// and application routes all read the same words.

#include <cstdint>

#include "json/record.hpp"

namespace harbrix::api {

enum class ServiceProtocol : std::uint8_t { http, tcp, postgres, mysql, redis, amqp, grpc };
constexpr auto wire_words(ServiceProtocol) {
    return json::words("http", "tcp", "postgres", "mysql", "redis", "amqp", "grpc");
}

enum class RouteRewrite : std::uint8_t { none, strip };
constexpr auto wire_words(RouteRewrite) {
    return json::words("none", "strip");
}

}  // namespace harbrix::api
