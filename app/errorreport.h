// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <exception>
#include <functional>

class QWidget;

namespace tessarin {

// The window's one error sink. Every handler of the window and of its parts
// runs its body through guarded(): an error ends the body and is shown as a
// critical message box captioned with the application title (or handed to
// the reporter that replaced the box); what the body had already changed
// stays changed, and no exception leaves a handler.
class ErrorReport
{
public:
    // Gets the finished box text: boxText() of the error's message.
    using Reporter = std::function<void(const QString &text)>;

    // The box is owned by `window`.
    explicit ErrorReport(QWidget *window);

    // Replaces the error box (tests, benchmarks).
    void setReporter(Reporter reporter) { m_reporter = std::move(reporter); }

    void operator()(const std::exception &error) const;

    template <typename Body> void guarded(Body &&body) const
    {
        try {
            body();
        } catch (const std::exception &error) {
            (*this)(error);
        }
    }

    // "Tessarin v1.2": the application title, caption of the error box.
    static QString title();
    // The box text: the message, with a full stop appended when its last
    // character sorts after "." (a letter or a digit, for example).
    static QString boxText(const QString &message);

private:
    Reporter m_reporter;
};

} // namespace tessarin
