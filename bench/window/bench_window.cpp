// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real game window offscreen: its three painters, one drag move, and a
// whole placement as the player makes it (press, move, release, hand-off,
// repaints), beside a whole-window repaint.
#include "gridcells.h"

#include "app/imagecontrol.h"
#include "app/tform1.h"
#include "bench/window/benchdata.h"

#include <QApplication>
#include <QMouseEvent>

#include <algorithm>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

using tessarin::TForm1;

// One window for every benchmark, activated (the saved game loaded) and
// painted once; destroyed before the application. An error box would stop the
// run: any error ends it instead.
std::unique_ptr<TForm1> window;

TForm1 &form()
{
    if (!window) {
        auto w = std::make_unique<TForm1>();
        w->setErrorReporter([](const QString &text) {
            std::fprintf(stderr, "bench_window: %s\n", qPrintable(text));
            std::exit(1);
        });
        w->show();
        while (!w->activated())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QCoreApplication::processEvents();
        window = std::move(w);
    }
    return *window;
}

void send(QWidget *to, QEvent::Type type, QPoint at, Qt::MouseButton button,
          Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), QPointF(to->mapToGlobal(at)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(to, &event);
}

void BM_DrawPoligon(benchmark::State &state)
{
    TForm1 &f = form();
    for (auto _ : state)
        f.draw_poligon();
}
BENCHMARK(BM_DrawPoligon)->Unit(benchmark::kMicrosecond);

// Reads the background bitmap, as at every painting.
void BM_DrawFig(benchmark::State &state)
{
    TForm1 &f = form();
    for (auto _ : state)
        f.draw_fig();
}
BENCHMARK(BM_DrawFig)->Unit(benchmark::kMicrosecond);

void BM_Malpredfig(benchmark::State &state)
{
    TForm1 &f = form();
    for (auto _ : state)
        f.malpredfig();
}
BENCHMARK(BM_Malpredfig)->Unit(benchmark::kMicrosecond);

// One drag move: the mouse event delivered to the figure image, the handler,
// the image moved. Updates are held off so that the handler's own call to
// process pending events finds nothing to repaint: the figure is moved, not
// yet shown moved.
void BM_DragMove(benchmark::State &state)
{
    TForm1 &f = form();
    const QPoint rest = f.ui().Image2->pos();
    send(f.ui().Image2, QEvent::MouseButtonPress, {75, 75}, Qt::LeftButton, Qt::LeftButton);
    f.setUpdatesEnabled(false);
    int dx = 1;
    for (auto _ : state) {
        send(f.ui().Image2, QEvent::MouseMove, {75 + dx, 75 + dx}, Qt::NoButton, Qt::LeftButton);
        dx = -dx;
    }
    f.setUpdatesEnabled(true);
    f.game().s.tik = false;
    f.ui().Image2->move(rest);
    QCoreApplication::processEvents();
}
BENCHMARK(BM_DragMove)->Unit(benchmark::kMicrosecond);

// The same move with the repaint of the moved figure that the handler's event
// processing runs.
void BM_DragMoveShown(benchmark::State &state)
{
    TForm1 &f = form();
    const QPoint rest = f.ui().Image2->pos();
    send(f.ui().Image2, QEvent::MouseButtonPress, {75, 75}, Qt::LeftButton, Qt::LeftButton);
    int dx = 1;
    for (auto _ : state) {
        send(f.ui().Image2, QEvent::MouseMove, {75 + dx, 75 + dx}, Qt::NoButton, Qt::LeftButton);
        dx = -dx;
    }
    f.game().s.tik = false;
    f.ui().Image2->move(rest);
    QCoreApplication::processEvents();
}
BENCHMARK(BM_DragMoveShown)->Unit(benchmark::kMicrosecond);

// A whole placement: press on the figure in the tray, one move onto the board,
// release. The drop completes a row and a column: the lines vanish, the board
// is repainted, the next figure is handed over (the preview and the figure
// each read the bitmap), and the window shows it all.
void BM_Placement(benchmark::State &state)
{
    TForm1 &f = form();
    tessarin::GameState &s = f.game().s;
    tessarin::Board start = {};
    for (int b = 1; b <= 10; ++b)
        start[3][b] = b == 4 || b == 5 ? 0 : 1;
    for (int a = 1; a <= 10; ++a)
        start[a][4] = a == 3 || a == 4 ? 0 : 1;
    const QPoint target(160, 105); // the figure's cells over (3,4), (3,5), (4,4)
    for (auto _ : state) {
        state.PauseTiming();
        std::copy(&start[0][0], &start[0][0] + 121, &s.poligon[0][0]);
        s.score = 0;
        setFigure(s.fig, "110100000");
        f.game().setMargins();
        const QPoint tray = f.ui().Image2->pos();
        state.ResumeTiming();

        send(f.ui().Image2, QEvent::MouseButtonPress, {75, 75}, Qt::LeftButton, Qt::LeftButton);
        send(f.ui().Image2, QEvent::MouseMove, QPoint(75, 75) + target - tray, Qt::NoButton,
             Qt::LeftButton);
        send(f.ui().Image2, QEvent::MouseButtonRelease, QPoint(75, 75) + target - tray,
             Qt::LeftButton, Qt::NoButton);
        QCoreApplication::processEvents();
    }
    if (s.poligon[3][5] != 0 || s.score != 10) {
        std::fprintf(stderr, "bench_window: the placement did not land and clear two lines\n");
        std::exit(1);
    }
}
BENCHMARK(BM_Placement)->Unit(benchmark::kMicrosecond);

// The whole window painted, for comparison with bench_reference.
void BM_WindowRepaint(benchmark::State &state)
{
    TForm1 &f = form();
    for (auto _ : state)
        f.repaint();
}
BENCHMARK(BM_WindowRepaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tessarin::bench::enterDataCopy(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    window.reset();
    return 0;
}
