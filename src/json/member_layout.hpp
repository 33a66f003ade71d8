#pragma once
// Where a described member lies in its record and what kind of type it has, for the tables the
// reader and the writers build once per record.

#include <bit>
#include <cstddef>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "json/record.hpp"

namespace harbrix::json::layout {

template <class P> struct member_of;
template <class R, class M> struct member_of<M R::*> { using type = M; };

// The type of the member a Boost.Describe descriptor names.
template <class D>
using member_type = typename member_of<std::remove_const_t<decltype(D::pointer)>>::type;

// A data member pointer is the member's offset in the Itanium C++ ABI that g++ and clang follow.
template <class R, class M>
std::size_t member_offset(M R::*pointer) {
    static_assert(sizeof(pointer) == sizeof(std::ptrdiff_t), "data member pointers are offsets");
    return static_cast<std::size_t>(std::bit_cast<std::ptrdiff_t>(pointer));
}

// The kinds of member type that the reader and the writers both tell apart. What counts as an
// optional differs between them, so each keeps that one to itself.
template <class T> struct is_tristate : std::false_type {};
template <class T> struct is_tristate<Tristate<T>> : std::true_type {};
template <class T> struct is_defaulted : std::false_type {};
template <class T> struct is_defaulted<Defaulted<T>> : std::true_type {};
template <class T> struct is_list : std::false_type {};
template <class T> struct is_list<std::vector<T>> : std::true_type {};
template <class T> struct is_text_map : std::false_type {};
template <class V> struct is_text_map<std::map<std::string, V>> : std::true_type {};
template <class T> inline constexpr bool unsupported = false;

}  // namespace harbrix::json::layout
