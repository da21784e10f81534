// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The reference window offscreen: one whole repaint, to set beside the game
// window's in bench_window.
#include "bench/reference/referencewindow.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

void BM_ReferenceRepaint(benchmark::State &state)
{
    tessarin::bench::ReferenceWindow window;
    window.show();
    QCoreApplication::processEvents();
    for (auto _ : state)
        window.repaint();
}
BENCHMARK(BM_ReferenceRepaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
