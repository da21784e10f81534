// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sessionend.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace tessarin {

namespace {

// Turns an end signal, a desktop session's request to save or a call of exit() into a save of the
// game. The handler only passes the signal's number through the pipe; the notifier then runs
// signalArrived in the event loop, where end() saves and stops the loop. The exit hook takes no
// argument, so it finds the object through `current`. The ways in share m_saved, so nothing is
// saved again after a success.
int signalPipe[2] = {-1, -1};
SessionEnd *current = nullptr;
constexpr int endSignals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void onEndSignal(int signo)
{
    // write() may change errno, and the interrupted code may be about to read its own.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signo);
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

} // namespace

const char *SessionEnd::signalName(int signo)
{
    switch (signo) {
    case SIGTERM:
        return "SIGTERM";
    case SIGINT:
        return "SIGINT";
    case SIGHUP:
        return "SIGHUP";
    }
    return "a signal";
}

SessionEnd::SessionEnd(Save save, QObject *parent) : QObject(parent), m_save(std::move(save))
{
    current = this;
    // The pipe outlives the object, so a later SessionEnd uses it again. O_NONBLOCK keeps the
    // handler from hanging on a full pipe and lets signalArrived stop at an empty one.
    if (signalPipe[0] < 0 && ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        signalPipe[0] = signalPipe[1] = -1;
        //: %1 is the system's reason.
        const QString line = tr("Tessarin: no pipe for signals: %1").arg(reason);
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    }
    if (signalPipe[0] >= 0) {
        m_notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &SessionEnd::signalArrived);
        struct sigaction action = {};
        action.sa_handler = onEndSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (int signo : endSignals)
            ::sigaction(signo, &action, nullptr);
    }
    if (auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(
            gui, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager &) { end(tr("the desktop session ends")); },
            Qt::DirectConnection);
    // The toolkit ends the program with exit() when it loses its display.
    static bool registered = false;
    // An exit hook cannot be taken back, so it is registered once per process; atExit checks
    // `current` because the object may be gone by then.
    if (!registered) {
        registered = true;
        std::atexit(&SessionEnd::atExit);
    }
}

SessionEnd::~SessionEnd()
{
    for (int signo : endSignals)
        ::signal(signo, SIG_DFL);
    current = nullptr;
}

void SessionEnd::signalArrived()
{
    unsigned char byte = 0;
    int signo = 0;
    // Empties the pipe, so signals that came together make one end, named after the last: bytes 1
    // and 15 (SIGHUP, SIGTERM) report SIGTERM.
    while (::read(signalPipe[0], &byte, 1) == 1)
        signo = byte;
    if (signo)
        end(QString::fromLatin1(signalName(signo)));
}

bool SessionEnd::saveOnce(const QString &why)
{
    if (m_saved)
        return true;
    QString failure;
    // Only a success sets m_saved: after a failure in end(), the exit hook tries once more.
    if (m_save && m_save(&failure)) {
        m_saved = true;
        return true;
    }
    //: %1 says why the program ends: a signal's name, "the desktop session
    //: ends", "the program is ending"; %2 is the reason the save failed.
    const QString line = tr("Tessarin: %1, and the game could not be saved: %2").arg(why, failure);
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    return false;
}

void SessionEnd::end(const QString &why)
{
    const bool saved = saveOnce(why);
    QCoreApplication::exit(saved ? 0 : 1);
}

void SessionEnd::atExit()
{
    if (current)
        current->saveOnce(tr("the program is ending"));
}

} // namespace tessarin
