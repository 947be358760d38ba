// ns per call of the calculation and of each text conversion.
#include "calculator/core/calculation.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace zolvan::calculator {
namespace {

// With repetitions, the fastest and slowest run beside the mean and median.
void withMinAndMax(benchmark::internal::Benchmark *benchmark) {
    // ComputeStatistics hands the lambda the per-repetition values of one measure and reports what
    // it returns as the aggregate named "min", beside the mean and median the library already
    // adds.
    benchmark->ComputeStatistics("min", [](const std::vector<double> &runs) {
        return *std::min_element(runs.begin(), runs.end());
    });
    benchmark->ComputeStatistics("max", [](const std::vector<double> &runs) {
        return *std::max_element(runs.begin(), runs.end());
    });
}

// A CalcHost that shows nothing and answers every question with "go on", so calculateDesign runs
// straight through and the timing holds only the calculation.
class SilentHost : public CalcHost {
public:
    void showMessage(const std::string &, const std::optional<std::string> &,
                     MessageIcon) override {}
    bool askContinue(const std::string &, const std::optional<std::string> &) override {
        return true;
    }
    void showCoreSection(const std::string &) override {}
};

void BM_CalculateDesign(benchmark::State &state) {
    // The input is built once outside the loop, every field at its default except the maximum weld
    // current, so each iteration times only the call.
    DesignInput input;
    input.maxWeldCurrent = "160";
    SilentHost host;
    for (auto _ : state) {
        // DoNotOptimize keeps the result observable, so the compiler cannot drop a call whose
        // value is never used.
        benchmark::DoNotOptimize(calculateDesign(input, host));
    }
}
BENCHMARK(BM_CalculateDesign)->Apply(withMinAndMax);

void BM_TextToInt16(benchmark::State &state) {
    for (auto _ : state) {
        // The text has spaces around it and a comma as the decimal mark, so the time includes
        // whatever handling those take.
        benchmark::DoNotOptimize(textToInt16(" 47,5 "));
    }
}
BENCHMARK(BM_TextToInt16)->Apply(withMinAndMax);

void BM_TextToSingle(benchmark::State &state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(textToSingle("84,672"));
    }
}
BENCHMARK(BM_TextToSingle)->Apply(withMinAndMax);

void BM_TextToDouble(benchmark::State &state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(textToDouble("160,5"));
    }
}
BENCHMARK(BM_TextToDouble)->Apply(withMinAndMax);

void BM_NumberToTextInt16(benchmark::State &state) {
    for (auto _ : state) {
        // The explicit std::int16_t picks the 16-bit overload; the f suffix below picks the float
        // one and the plain literal the double one.
        benchmark::DoNotOptimize(numberToText(std::int16_t{10400}));
    }
}
BENCHMARK(BM_NumberToTextInt16)->Apply(withMinAndMax);

void BM_NumberToTextSingle(benchmark::State &state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(numberToText(48.19277f));
    }
}
BENCHMARK(BM_NumberToTextSingle)->Apply(withMinAndMax);

void BM_NumberToTextDouble(benchmark::State &state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(numberToText(84.672));
    }
}
BENCHMARK(BM_NumberToTextDouble)->Apply(withMinAndMax);

} // namespace
} // namespace zolvan::calculator
