#include "calculator/core/decimal_float.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace zolvan::calculator {
namespace {

static_assert(FLT_EVAL_METHOD == 0, "single and double arithmetic must round to their own type");

// An unsigned integer of up to 4096 bits: the largest the conversions meet
// is a 1123-digit power of ten shifted left by 56 bits.
class BigUnsigned {
public:
    explicit BigUnsigned(std::uint64_t value) {
        for (; value != 0; value >>= 32) {
            limbs_[size_++] = static_cast<std::uint32_t>(value);
        }
    }

    bool isZero() const { return size_ == 0; }

#ifdef __SIZEOF_INT128__
    // The value when it has at most 128 bits.
    unsigned __int128 toUint128() const {
        unsigned __int128 value = 0;
        for (int i = size_ - 1; i >= 0; --i) {
            value = value << 32 | limbs_[i];
        }
        return value;
    }

    void assign(unsigned __int128 value) {
        for (size_ = 0; value != 0; value >>= 32) {
            limbs_[size_++] = static_cast<std::uint32_t>(value);
        }
    }
#endif

    int bitLength() const {
        return size_ == 0 ? 0 : 32 * (size_ - 1) + std::bit_width(limbs_[size_ - 1]);
    }

    // this = this × factor + addend
    void multiplyAdd(std::uint32_t factor, std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (int i = 0; i < size_; ++i) {
            carry += std::uint64_t{limbs_[i]} * factor;
            limbs_[i] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        if (carry != 0) {
            push(static_cast<std::uint32_t>(carry));
        }
    }

    void multiplyByPowerOf10(int exponent) {
        for (; exponent >= 9; exponent -= 9) {
            multiplyAdd(1'000'000'000, 0);
        }
        constexpr std::uint32_t kSmall[] = {1,       10,        100,        1'000,      10'000,
                                            100'000, 1'000'000, 10'000'000, 100'000'000};
        multiplyAdd(kSmall[exponent], 0);
    }

    void shiftLeft(int bits) {
        if (size_ == 0 || bits == 0) {
            return;
        }
        const int limbShift = bits / 32;
        const int bitShift = bits % 32;
        if (bitShift != 0) {
            push(0);
            for (int i = size_ - 1; i > 0; --i) {
                limbs_[i] = limbs_[i] << bitShift | limbs_[i - 1] >> (32 - bitShift);
            }
            limbs_[0] <<= bitShift;
            trim();
        }
        if (limbShift != 0) {
            if (size_ + limbShift > kLimbs) {
                std::abort(); // beyond what any conversion needs
            }
            for (int i = size_ - 1; i >= 0; --i) {
                limbs_[i + limbShift] = limbs_[i];
            }
            for (int i = 0; i < limbShift; ++i) {
                limbs_[i] = 0;
            }
            size_ += limbShift;
        }
    }

    void shiftRightOne() {
        for (int i = 0; i < size_; ++i) {
            limbs_[i] = limbs_[i] >> 1 | (i + 1 < size_ ? limbs_[i + 1] << 31 : 0);
        }
        trim();
    }

    // this -= other, where other ≤ this.
    void subtract(const BigUnsigned &other) {
        std::int64_t borrow = 0;
        for (int i = 0; i < size_; ++i) {
            borrow += std::int64_t{limbs_[i]} - (i < other.size_ ? other.limbs_[i] : 0);
            limbs_[i] = static_cast<std::uint32_t>(borrow);
            borrow >>= 32;
        }
        trim();
    }

    friend int compare(const BigUnsigned &a, const BigUnsigned &b) {
        if (a.size_ != b.size_) {
            return a.size_ < b.size_ ? -1 : 1;
        }
        for (int i = a.size_ - 1; i >= 0; --i) {
            if (a.limbs_[i] != b.limbs_[i]) {
                return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
            }
        }
        return 0;
    }

private:
    static constexpr int kLimbs = 128;

    void push(std::uint32_t limb) {
        if (size_ == kLimbs) {
            std::abort(); // beyond what any conversion needs
        }
        limbs_[size_++] = limb;
    }

    void trim() {
        while (size_ > 0 && limbs_[size_ - 1] == 0) {
            --size_;
        }
    }

    std::uint32_t limbs_[kLimbs]; // only the first size_ are meaningful
    int size_ = 0;
};

// floor(numerator / denominator), known to be below 2^bits (at most 64); the
// remainder stays in `numerator`.
std::uint64_t divide(BigUnsigned &numerator, BigUnsigned denominator, int bits) {
#ifdef __SIZEOF_INT128__
    // The common case, numbers of everyday size, in one machine division.
    if (numerator.bitLength() <= 128 && denominator.bitLength() <= 128) {
        const unsigned __int128 dividend = numerator.toUint128();
        const unsigned __int128 divisor = denominator.toUint128();
        numerator.assign(dividend % divisor);
        return static_cast<std::uint64_t>(dividend / divisor);
    }
#endif
    denominator.shiftLeft(bits - 1);
    std::uint64_t quotient = 0;
    for (int bit = bits - 1; bit >= 0; --bit) {
        if (compare(numerator, denominator) >= 0) {
            numerator.subtract(denominator);
            quotient |= std::uint64_t{1} << bit;
        }
        denominator.shiftRightOne();
    }
    return quotient;
}

std::uint64_t powerOf10(int exponent) {
    std::uint64_t power = 1;
    while (exponent-- > 0) {
        power *= 10;
    }
    return power;
}

// What the reading needs to know of a binary format: values are m × 2^e
// with m below 2^bits and e from minExponent to maxExponent; a first digit
// at 10^overflowDecimalExponent is beyond the largest value, one at
// 10^underflowDecimalExponent below half the smallest; up to exactDigits
// digits and 10^exactPowerOf10 are values of the type exactly.
struct BinaryFormat {
    int bits;
    int minExponent;
    int maxExponent;
    int overflowDecimalExponent;
    int underflowDecimalExponent;
    std::size_t exactDigits;
    int exactPowerOf10;
};

constexpr BinaryFormat kSingle{24, -149, 104, 39, -47, 7, 10};
constexpr BinaryFormat kDouble{53, -1074, 971, 309, -325, 15, 22};

// 768 significant digits decide the rounding of any decimal number to a
// double; the digits after them only tell whether it lies above.
constexpr std::size_t kSignificantDigits = 800;

template <class T> T nearest(std::string_view digits, int exponent) {
    constexpr BinaryFormat format = std::is_same_v<T, float> ? kSingle : kDouble;
    while (!digits.empty() && digits.front() == '0') {
        digits.remove_prefix(1);
    }
    while (!digits.empty() && digits.back() == '0') {
        digits.remove_suffix(1);
        ++exponent;
    }
    if (digits.empty()) {
        return T{0};
    }
    const long firstDigitExponent = static_cast<long>(digits.size()) + exponent - 1;
    if (firstDigitExponent >= format.overflowDecimalExponent) {
        return std::numeric_limits<T>::infinity();
    }
    if (firstDigitExponent <= format.underflowDecimalExponent) {
        return T{0};
    }

    // Both the digits and the power of ten are exact: one rounding.
    if (digits.size() <= format.exactDigits && std::abs(exponent) <= format.exactPowerOf10) {
        T whole = 0;
        for (const char digit : digits) {
            whole = whole * 10 + static_cast<T>(digit - '0');
        }
        T power = 1;
        for (int i = std::abs(exponent); i > 0; --i) {
            power *= 10;
        }
        return exponent >= 0 ? whole * power : whole / power;
    }

    // Otherwise digits × 10^exponent = numerator / denominator, exactly.
    bool inexact = false;
    if (digits.size() > kSignificantDigits) {
        exponent += static_cast<int>(digits.size() - kSignificantDigits);
        digits = digits.substr(0, kSignificantDigits);
        inexact = true; // the last digit dropped is not zero
    }
    BigUnsigned numerator(0);
    for (const char digit : digits) {
        numerator.multiplyAdd(10, static_cast<std::uint32_t>(digit - '0'));
    }
    BigUnsigned denominator(1);
    if (exponent >= 0) {
        numerator.multiplyByPowerOf10(exponent);
    } else {
        denominator.multiplyByPowerOf10(-exponent);
    }
    // A quotient of bits + 2 or bits + 3 bits: the value is
    // (quotient + a fraction) × 2^binaryExponent.
    const int shift = format.bits + 2 - (numerator.bitLength() - denominator.bitLength());
    if (shift >= 0) {
        numerator.shiftLeft(shift);
    } else {
        denominator.shiftLeft(-shift);
    }
    const std::uint64_t quotient = divide(numerator, denominator, format.bits + 3);
    inexact = inexact || !numerator.isZero();

    // Round to `bits` bits, or fewer for a subnormal.
    int binaryExponent = -shift;
    int drop = std::bit_width(quotient) - format.bits;
    if (binaryExponent + drop < format.minExponent) {
        drop = format.minExponent - binaryExponent;
    }
    if (drop >= 64) {
        return T{0}; // below half the smallest subnormal
    }
    std::uint64_t mantissa = quotient >> drop;
    const std::uint64_t rest = quotient & ((std::uint64_t{1} << drop) - 1);
    const std::uint64_t half = std::uint64_t{1} << (drop - 1);
    binaryExponent += drop;
    if (rest > half || (rest == half && (inexact || (mantissa & 1) != 0))) {
        if (++mantissa == std::uint64_t{1} << format.bits) {
            mantissa >>= 1;
            ++binaryExponent;
        }
    }
    if (binaryExponent > format.maxExponent) {
        return std::numeric_limits<T>::infinity();
    }
    return std::ldexp(static_cast<T>(mantissa), binaryExponent);
}

} // namespace

DecimalDigits roundToDigits(double value, int precision) {
    DecimalDigits result;
    result.negative = std::signbit(value);
    int binaryExponent = 0;
    const double fraction = std::frexp(std::fabs(value), &binaryExponent); // in [0.5, 1)
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int exponent = binaryExponent - 53;

    // value = numerator / denominator, exactly.
    BigUnsigned numerator(mantissa);
    BigUnsigned denominator(1);
    if (exponent >= 0) {
        numerator.shiftLeft(exponent);
    } else {
        denominator.shiftLeft(-exponent);
    }
    // The first digit's exponent, or one below it: the value lies in
    // [2^(binaryExponent-1), 2^binaryExponent).
    result.exponent = static_cast<int>(std::floor((binaryExponent - 1) * 0.30102999566398120));
    const int scale = result.exponent - precision + 1;
    if (scale >= 0) {
        denominator.multiplyByPowerOf10(scale);
    } else {
        numerator.multiplyByPowerOf10(-scale);
    }

    // Below 10^(precision+1) ≤ 10^18 < 2^60; then what is left, against half a unit.
    result.digits = divide(numerator, denominator, 60);
    numerator.shiftLeft(1);
    int rest = compare(numerator, denominator);
    if (result.digits >= powerOf10(precision)) {
        // The first digit is one place higher: one digit more goes.
        const auto last = result.digits % 10;
        result.digits /= 10;
        ++result.exponent;
        rest = last != 5 ? (last > 5 ? 1 : -1) : (numerator.isZero() ? 0 : 1);
    }
    if (rest > 0 || (rest == 0 && (result.digits & 1) != 0)) {
        if (++result.digits == powerOf10(precision)) {
            result.digits /= 10;
            ++result.exponent;
        }
    }
    return result;
}

float nearestSingle(std::string_view digits, int exponent) {
    return nearest<float>(digits, exponent);
}

double nearestDouble(std::string_view digits, int exponent) {
    return nearest<double>(digits, exponent);
}

} // namespace zolvan::calculator
