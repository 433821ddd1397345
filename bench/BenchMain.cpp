// The benchmarks run offscreen with British English, as the tests do, so the pages they drive
// format and parse as they do there.
#include "BenchRatios.h"

#include <QApplication>
#include <QLocale>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

struct Ratio {
    std::string path;
    std::string systemCase;
    std::string leastCase;
    double target;
    std::string counter; // empty for the real time per iteration
};

std::vector<Ratio>& ratios() {
    static std::vector<Ratio> all;
    return all;
}

// The console's report, keeping each case's real time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (!run.error_occurred && run.iterations > 0 && run.aggregate_name.empty()) {
                seconds[run.benchmark_name()] = run.real_accumulated_time / double(run.iterations);
                for (const auto& [name, counter] : run.counters)
                    counters[run.benchmark_name() + '#' + name] = counter.value;
            }
        }
    }
    // The figure a ratio compares for a case: its time, or one of its counters.
    const std::map<std::string, double>& figures(const std::string& counter) const {
        return counter.empty() ? seconds : counters;
    }
    static std::string key(const std::string& name, const std::string& counter) {
        return counter.empty() ? name : name + '#' + counter;
    }
    std::map<std::string, double> seconds;
    std::map<std::string, double> counters;
};

// The offscreen platform's notes on every window shown would drown the figures.
void quietUnlessCritical(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int registerRatio(const char* path, const char* systemCase, const char* leastCase, double target) {
    ratios().push_back({path, systemCase, leastCase, target, {}});
    return int(ratios().size());
}

int registerCounterRatio(const char* path, const char* systemCase, const char* leastCase,
                         const char* counter, double target) {
    ratios().push_back({path, systemCase, leastCase, target, counter});
    return int(ratios().size());
}

int main(int argc, char** argv) {
    qInstallMessageHandler(quietUnlessCritical);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const Ratio& ratio : ratios()) {
        const std::map<std::string, double>& figures = reporter.figures(ratio.counter);
        const auto system = figures.find(RatioReporter::key(ratio.systemCase, ratio.counter));
        const auto least = figures.find(RatioReporter::key(ratio.leastCase, ratio.counter));
        const bool systemRan = system != figures.end();
        const bool leastRan = least != figures.end();
        // A filtered run leaves whole pairs out; half a pair is a misspelt case name.
        if (systemRan != leastRan)
            std::fprintf(stderr, "no RATIO for %s: %s did not run\n", ratio.path.c_str(),
                         (systemRan ? ratio.leastCase : ratio.systemCase).c_str());
        if (!systemRan || !leastRan)
            continue;
        std::printf("RATIO name=%s value=%.2f target=%.2f\n", ratio.path.c_str(),
                    system->second / least->second, ratio.target);
    }
    return 0;
}
