#pragma once
// A fixed array indexed from 1, as every array of the configuration is; an
// index outside 1..N is run-time error 9, never a stray write.
#include "platform/errors.h"

#include <array>
#include <string>

template <typename T, int N> class Indexed {
public:
    static constexpr int size = N;
    T& operator[](int i)
    {
        check(i);
        return v_[static_cast<size_t>(i - 1)];
    }
    const T& operator[](int i) const
    {
        check(i);
        return v_[static_cast<size_t>(i - 1)];
    }
    void fill(const T& value) { v_.fill(value); }
    auto begin() { return v_.begin(); }
    auto end() { return v_.end(); }
    auto begin() const { return v_.begin(); }
    auto end() const { return v_.end(); }
    bool operator==(const Indexed&) const = default;

private:
    static void check(int i)
    {
        if (i < 1 || i > N)
            Errors::raise(Errors::SubscriptOutOfRange, "index " + std::to_string(i) + " of 1 to " + std::to_string(N));
    }
    std::array<T, static_cast<size_t>(N)> v_{};
};
