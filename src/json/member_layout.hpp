#pragma once
// Where a described member lies in its record and what type it has, for the tables the reader
// and the writers build once per record.

#include <bit>
#include <cstddef>
#include <type_traits>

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

}  // namespace harbrix::json::layout
