#pragma once

#include "core/ApplicationDatabases.h"
#include "core/Module.h"
#include "core/ProgramFolderLayout.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <map>
#include <vector>

// A program folder laid out once per benchmark process, the program pointed at it and its
// application databases open.
inline QString benchProgramFolder()
{
    static QTemporaryDir dir;
    static const bool ready = [] {
        ProgramFolderLayout::layOut(QStringLiteral(LD_PACKAGE_DIR), dir.path());
        Module::setProgramFolder(dir.path());
        OpenApplicationDatabases();
        return true;
    }();
    (void)ready;
    return dir.path();
}

// Single timed runs, each one repetition, reported by their spread: mean, median, min and max.
template <int Runs> void singleRuns(benchmark::internal::Benchmark *benchmark)
{
    benchmark->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(Runs)
        ->ComputeStatistics(
            "min",
            [](const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics(
            "max",
            [](const std::vector<double> &v) { return *std::max_element(v.begin(), v.end()); })
        ->ReportAggregatesOnly(true);
}

// The application of a benchmark: it times each event the window's thread takes from its event
// loop, so that a benchmark can tell how long the thread was kept from the user's keys, and calls
// afterEvent once each such event is handled, when what it did can be seen.
class BenchApplication : public QApplication
{
public:
    using QApplication::QApplication;
    static BenchApplication *instance() { return static_cast<BenchApplication *>(qApp); }

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (depth_ > 0 || QThread::currentThread() != thread())
            return QApplication::notify(receiver, event);
        QElapsedTimer handling;
        handling.start();
        ++depth_;
        const bool result = QApplication::notify(receiver, event);
        --depth_;
        longestEventNs_ = std::max(longestEventNs_, handling.nsecsElapsed());
        if (afterEvent)
            afterEvent();
        return result;
    }
    qint64 longestEventNs() const { return longestEventNs_; }
    void restartLongestEvent() { longestEventNs_ = 0; }

    std::function<void()> afterEvent;

private:
    int depth_ = 0;
    qint64 longestEventNs_ = 0;
};

// What the benchmark binary does when a benchmark starts it again as a second program, by the name
// in LD_BENCH_ROLE: the role runs instead of the benchmarks, with the program's arguments, and
// gives the exit code.
using BenchRole = int (*)(const QStringList &arguments);
inline std::map<QByteArray, BenchRole> &benchRoles()
{
    static std::map<QByteArray, BenchRole> roles;
    return roles;
}
#define LD_BENCH_ROLE(name, role)                                                                  \
    const bool benchRole_##role = (benchRoles()[QByteArrayLiteral(name)] = role, true)

// The main() of a benchmark that needs widgets: offscreen, English, one QApplication.
#define LD_BENCHMARK_MAIN()                                                                        \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        if (const QByteArray role = qgetenv("LD_BENCH_ROLE"); !role.isEmpty()) {                   \
            QCoreApplication app(argc, argv);                                                      \
            const auto found = benchRoles().find(role);                                            \
            return found == benchRoles().end() ? 2 : found->second(app.arguments().mid(1));        \
        }                                                                                          \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                        \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                               \
        QLocale::setDefault(QLocale(QLocale::English));                                            \
        BenchApplication app(argc, argv);                                                          \
        ::benchmark::Initialize(&argc, argv);                                                      \
        ::benchmark::RunSpecifiedBenchmarks();                                                     \
        ::benchmark::Shutdown();                                                                   \
        return 0;                                                                                  \
    }
