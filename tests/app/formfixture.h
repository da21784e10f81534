// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gridcells.h"

#include "app/tform1.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// One window under test in a working directory of its own: a temporary folder
// holding a copy of the game's mms/ data folder. The error box is replaced by
// a recorder. The previous working directory is restored at the end.
class FormFixture
{
public:
    // The window handed out whole: ui() has made the controls that a real
    // start makes only after its first frame (the name box, the help text).
    FormFixture();
    // The window as a real start leaves it: those controls not made yet.
    struct AsStarted
    {
    };
    explicit FormFixture(AsStarted);
    ~FormFixture();

    tessarin::TForm1 &form() { return *m_form; }
    tessarin::Game &game() { return m_form->game(); }
    tessarin::GameState &s() { return m_form->game().s; }
    QString path(const QString &relative) const { return m_dir.filePath(relative); }

    // Shows the window and waits for its first activation (the load).
    void showAndActivate();

    QStringList errors; // error box texts, in order
    // "Quit without saving?" questions asked, as "reason|full path", in
    // order; answered with quitAnswer (false: "Keep playing").
    QStringList questions;
    bool quitAnswer = false;

private:
    QTemporaryDir m_dir;
    QString m_previousDir;
    std::unique_ptr<tessarin::TForm1> m_form;
};

// The family a control whose design font is designFamily asks for first: the
// design family where it is installed, else its free stand-in.
QString firstFamilyAskedFor(const QString &designFamily);

// The colour of a pixel, without alpha.
QColor pixel(const QImage &image, int x, int y);
