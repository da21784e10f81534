// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QSocketNotifier;

namespace tessarin {

// Saves the game as the close does, and ends the program, when it is told to
// end in any other way: SIGTERM, SIGINT or SIGHUP, the session manager's
// request to save at the end of a desktop session, or the program's exit
// from inside the toolkit (the X connection lost). A failed save leaves the
// old file whole and is reported on standard error.
//
// Signals reach the event loop through a pipe: the handler itself only
// writes one byte to it.
class SessionEnd : public QObject
{
    Q_OBJECT
public:
    // Stores the game; false with the reason in *why.
    using Save = std::function<bool(QString *why)>;

    explicit SessionEnd(Save save, QObject *parent = nullptr);
    // "SIGTERM", "SIGINT", "SIGHUP", or "a signal" for any other.
    static const char *signalName(int signo);
    ~SessionEnd() override;

    // Saves (once) and asks the event loop to end: status 0 when saved, 1 not.
    void end(const QString &why);

private:
    bool saveOnce(const QString &why);
    void signalArrived();
    static void atExit();

    Save m_save;
    QSocketNotifier *m_notifier = nullptr;
    bool m_saved = false;
};

} // namespace tessarin
