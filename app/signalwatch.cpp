// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/signalwatch.h"

#include "app/sessionend.h"

#include <QCoreApplication>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <memory>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace tessarin {

namespace {

// Watches the end signals from a thread that does not depend on the event loop. The handler writes
// the signal's number to the pipe, then calls the handler it replaced. The thread in watch() reads
// the number and has loopAnswers post a ping to the loop: an answer leaves the ending to the loop,
// otherwise the thread saves and leaves the process itself.
constexpr int watchedSignals[] = {SIGTERM, SIGINT, SIGHUP};
int watchPipe = -1;
struct sigaction previous[std::size(watchedSignals)];

extern "C" void onWatchedSignal(int signo)
{
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signo);
    if (watchPipe >= 0) {
        [[maybe_unused]] const ssize_t n = ::write(watchPipe, &byte, 1);
    }
    // Then the handler that was there before: SessionEnd's, which wakes the
    // event loop.
    for (std::size_t i = 0; i < std::size(watchedSignals); ++i) {
        if (watchedSignals[i] != signo)
            continue;
        const struct sigaction &before = previous[i];
        // The flag tells which member of the handler union is valid. A chained three-argument
        // handler gets null for the signal's details. SIG_DFL and SIG_IGN are markers, not
        // functions, and must not be called.
        if (before.sa_flags & SA_SIGINFO) {
            if (before.sa_sigaction)
                before.sa_sigaction(signo, nullptr, nullptr);
        } else if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN &&
                   before.sa_handler) {
            before.sa_handler(signo);
        }
    }
    errno = saved;
}

struct Words
{
    Q_DECLARE_TR_FUNCTIONS(tessarin::SignalWatch)
};

} // namespace

SignalWatch::SignalWatch(Save save, std::chrono::milliseconds grace)
    : m_save(std::move(save)), m_grace(grace)
{
    if (::pipe2(m_pipe, O_CLOEXEC) != 0) {
        m_pipe[0] = m_pipe[1] = -1;
        return;
    }
    // Set before the handlers go in, so the first signal already finds the pipe.
    watchPipe = m_pipe[1];
    struct sigaction action = {};
    action.sa_handler = onWatchedSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(watchedSignals); ++i)
        ::sigaction(watchedSignals[i], &action, &previous[i]);
}

void SignalWatch::start()
{
    if (m_pipe[0] >= 0 && !m_thread.joinable())
        m_thread = std::thread([this] { watch(); });
}

SignalWatch::~SignalWatch()
{
    if (m_pipe[1] < 0)
        return;
    // The order matters: the old handlers return first, then the 0 byte, which no signal has as
    // its number, ends the thread. The pipe is closed only after the join, as the thread reads
    // from it until then.
    for (std::size_t i = 0; i < std::size(watchedSignals); ++i)
        ::sigaction(watchedSignals[i], &previous[i], nullptr);
    watchPipe = -1;
    const unsigned char stop = 0;
    [[maybe_unused]] const ssize_t n = ::write(m_pipe[1], &stop, 1);
    if (m_thread.joinable())
        m_thread.join();
    ::close(m_pipe[0]);
    ::close(m_pipe[1]);
}

void SignalWatch::watch()
{
    for (;;) {
        unsigned char byte = 0;
        const ssize_t n = ::read(m_pipe[0], &byte, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n != 1 || byte == 0)
            return;
        const int signo = byte;
        // SessionEnd saves and ends the loop when the loop runs.
        const Loop loop = loopAnswers(m_grace);
        if (loop == Loop::Ended)
            return;
        if (loop == Loop::Answers)
            continue;
        QString why;
        const bool saved = m_save && m_save(&why);
        const QString name = QString::fromLatin1(SessionEnd::signalName(signo));
        const QString line =
            saved ? Words::tr("Tessarin: %1 while the game did not answer: the game is saved")
                        .arg(name)
                  //: %1 is a signal's name, %2 the reason the save failed.
                  : Words::tr("Tessarin: %1 while the game did not answer, and the game could "
                              "not be saved: %2")
                        .arg(name, why);
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
        // _exit flushes no streams and runs no exit hooks or destructors, so SessionEnd's hook
        // does not start a second save.
        std::fflush(stderr);
        ::_exit(saved ? 0 : 1);
    }
}

SignalWatch::Loop SignalWatch::loopAnswers(std::chrono::milliseconds wait)
{
    using namespace std::chrono;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return Loop::Stuck;
    // Shared with the posted call, which may still run after this function has given up and
    // returned.
    const auto answered = std::make_shared<std::atomic<bool>>(false);
    QMetaObject::invokeMethod(
        app, [answered] { *answered = true; }, Qt::QueuedConnection);
    const auto deadline = steady_clock::now() + wait;
    while (!*answered) {
        // The cast drops fractions, so 0.6 ms left counts as 0 and ends the wait.
        const auto left = duration_cast<milliseconds>(deadline - steady_clock::now());
        if (left <= milliseconds(0))
            return Loop::Stuck;
        pollfd fd = {m_pipe[0], POLLIN, 0};
        // The ping's answer does not wake poll, so the wait goes in slices of at most 20 ms and
        // the flag is looked at between them; with 7 ms left the slice is 7.
        if (::poll(&fd, 1, int(std::min(left, milliseconds(20)).count())) <= 0)
            continue;
        // This takes the second signal out of the pipe. With a grace of 5 s, one that comes after
        // 1 s ends the wait there, not 4 s later.
        unsigned char byte = 0;
        if (::read(m_pipe[0], &byte, 1) != 1)
            continue;
        if (byte == 0)
            return Loop::Ended;
        // A second signal before the loop answered: the player insists.
        if (!*answered)
            return Loop::Stuck;
    }
    return Loop::Answers;
}

} // namespace tessarin
