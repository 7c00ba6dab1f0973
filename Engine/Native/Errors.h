#pragma once

#include <string_view>

// The native layer's failures. They are thrown out of line so that inlined reads stay a few instructions long.

namespace ZEVO::Engine::Native {

/// A null object or view was used: `std::logic_error`.
[[noreturn]] void ThrowNullPointer();

/// `std::out_of_range`.
[[noreturn]] void ThrowIndexOutOfRange(int index);

/// An untyped value or view was taken for something it is not: `std::invalid_argument`.
[[noreturn]] void ThrowInvalidCast(std::string_view expected);

} // namespace ZEVO::Engine::Native
