// Arbitrary texts in every input: the calculation always ends with an outcome
// that agrees with itself, and never crashes.
#include "calculator/core/calculation.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace zolvan::calculator;

namespace {

// Test host whose answers to continue prompts come from one input byte, read from the lowest bit
// up.
class CountingHost : public CalcHost {
public:
    explicit CountingHost(std::uint8_t answers) : answers_(answers) {}
    void showMessage(const std::string &, const std::optional<std::string> &,
                     MessageIcon) override {}
    // Each call uses up one bit. With answers 0b101 the first and third prompts get yes and the
    // second gets no. After eight calls the byte is zero, so every later prompt gets no.
    bool askContinue(const std::string &, const std::optional<std::string> &) override {
        const bool ok = answers_ & 1;
        answers_ >>= 1;
        return ok;
    }
    void showCoreSection(const std::string &) override {}

private:
    std::uint8_t answers_;
};

// Aborts so that the fuzzer records the failing input; unlike assert, it still stops in builds
// with NDEBUG.
void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

// Input layout: one byte of answers, one of list indices, then the five texts
// separated by zero bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    CountingHost host(data[0]);
    DesignInput input;
    const auto lists = data[1];
    // Each two-bit field gives an index from -1 to 2. For lists 0x1B the fields 11, 10 and 01 give
    // 2, 1 and 0.
    input.primaryMaterial.index = static_cast<std::int16_t>((lists & 3) - 1);
    input.secondaryMaterial.index = static_cast<std::int16_t>(((lists >> 2) & 3) - 1);
    input.coreType.index = static_cast<std::int16_t>(((lists >> 4) & 3) - 1);
    std::string *fields[] = {&input.mainsVoltage, &input.outputVoltage, &input.maxWeldCurrent,
                             &input.coreSection, &input.maxInduction};
    std::size_t field = 0;
    *fields[0] = "";
    // A zero byte moves on to the next field, and bytes after the fifth separator are ignored.
    // Fields that the input never reaches keep the value DesignInput gives them.
    for (std::size_t i = 2; i < size && field < 5; ++i) {
        if (data[i] == 0) {
            if (++field < 5) {
                *fields[field] = "";
            }
        } else {
            *fields[field] += static_cast<char>(data[i]);
        }
    }
    const DesignOutcome out = calculateDesign(input, host);
    // Together with the next check, a status other than Completed or Failed must carry neither a
    // result nor an error.
    check(out.result.has_value() == (out.status == DesignStatus::Completed));
    check(out.error.has_value() == (out.status == DesignStatus::Failed));
    if (out.result) {
        // Every report row must format to non-empty text for any completed result.
        for (const ResultRow &row : kResultRows) {
            check(!row.text(*out.result).empty());
        }
    }
    return 0;
}
