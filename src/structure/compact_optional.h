#pragma once
// Optionals that take no more room than their value. The numeric frame holds
// a few of them for every node and member, and std::optional's flag with its
// padding would nearly double a record. Each keeps, for "none", a value that a
// real one never takes (said beside each kind below), and offers the
// operations of std::optional that the frame's readers use, so that they read
// the same. Where a reader needs a real std::optional, asOptional() gives one.
#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

#include "structure/model_values.h"

// `Empty` says which value stands for none: Empty::none() gives it and
// Empty::isNone(value) recognises it.
template <typename T, typename Empty>
class CompactOptional {
 public:
  using value_type = T;

  constexpr CompactOptional() = default;
  constexpr CompactOptional(std::nullopt_t) {}
  constexpr CompactOptional(const T& value) : stored_(value) { assert(!Empty::isNone(value)); }
  constexpr CompactOptional(const std::optional<T>& value) : stored_(value ? *value : Empty::none()) {
    assert(!value || !Empty::isNone(*value));
  }

  constexpr bool has_value() const { return !Empty::isNone(stored_); }
  constexpr explicit operator bool() const { return has_value(); }

  constexpr const T& operator*() const { return stored_; }
  constexpr T& operator*() { return stored_; }
  constexpr const T* operator->() const { return &stored_; }
  constexpr T* operator->() { return &stored_; }

  constexpr const T& value() const {
    if (!has_value()) throw std::bad_optional_access();
    return stored_;
  }
  template <typename U>
  constexpr T value_or(U&& otherwise) const {
    return has_value() ? stored_ : static_cast<T>(std::forward<U>(otherwise));
  }
  constexpr void reset() { stored_ = Empty::none(); }
  constexpr std::optional<T> asOptional() const { return has_value() ? std::optional<T>(stored_) : std::nullopt; }

  friend constexpr bool operator==(const CompactOptional& a, std::nullopt_t) { return !a.has_value(); }
  friend constexpr bool operator==(const CompactOptional& a, const T& b) { return a.has_value() && *a == b; }
  friend constexpr bool operator==(const CompactOptional& a, const CompactOptional& b) {
    return a.has_value() == b.has_value() && (!a.has_value() || *a == *b);
  }

 private:
  T stored_ = Empty::none();
};

// Records are numbered from 1, so 0 is no record.
struct NoRecord {
  static constexpr int none() { return 0; }
  static constexpr bool isNone(int number) { return number == 0; }
};
using OptionalRecord = CompactOptional<int, NoRecord>;

// A number read from the file is finite (NumberValue gives no infinity and no
// NaN), and so is anything the frame computes from one: NaN is no number.
struct NoNumber {
  static constexpr double none() { return std::numeric_limits<double>::quiet_NaN(); }
  static bool isNone(double number) { return std::isnan(number); }
};
using OptionalNumber = CompactOptional<double, NoNumber>;

// A node's coordinates are numbers, finite as above: a NaN abscissa is no point.
struct NoPoint {
  static constexpr Point none() { return {NoNumber::none(), NoNumber::none()}; }
  static bool isNone(const Point& point) { return std::isnan(point.x); }
};
using OptionalPoint = CompactOptional<Point, NoPoint>;

// A one-byte enumeration whose named values stop short of the byte's largest
// value, which is then spare for none.
template <typename Enumeration>
struct SpareEnumValue {
  using Byte = std::underlying_type_t<Enumeration>;
  static_assert(std::is_same_v<Byte, std::uint8_t>, "a one-byte enumeration");
  static constexpr Enumeration none() { return static_cast<Enumeration>(std::numeric_limits<Byte>::max()); }
  static constexpr bool isNone(Enumeration value) { return value == none(); }
};
template <typename Enumeration>
using OptionalEnum = CompactOptional<Enumeration, SpareEnumValue<Enumeration>>;
