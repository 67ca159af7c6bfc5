// Passes every run on to the usual display and keeps each benchmark's CPU
// time per call, so that the comparison of work and floor can follow the
// run.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// The statistic every benchmark computes over its repetitions, which the
// summary compares.
constexpr const char* kMinimum = "min";
double Minimum(const std::vector<double>& values);

struct WorkAndFloor {
    std::string work;
    std::string floor;
};

class RatioReport : public benchmark::BenchmarkReporter {
  public:
    RatioReport();

    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

    // True when a benchmark failed, e.g. because it allocated.
    bool AnyFailed() const { return anyFailed; }

    // One line per pair that ran: both times, work / floor against the
    // goal of 1.5, and the difference, the work's own code, as a share of
    // the work.
    void PrintSummary(std::ostream& out, const std::vector<WorkAndFloor>& pairs) const;

  private:
    // The fastest of the repetitions, whether only the aggregates were
    // reported (the "min" statistic, kMinimum) or only the single runs;
    // negative when the benchmark did not run.  A busy machine only ever
    // adds time, and on a shared one the medians of work and replay moved
    // apart by more than the difference between them.
    double NanosecondsPerCall(const std::string& name) const;

    std::unique_ptr<benchmark::BenchmarkReporter> display;
    std::map<std::string, std::vector<double>> perRun;
    std::map<std::string, double> minima;
    bool anyFailed = false;
};
