// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The score probe module: settoinet() for the program, which loads it at the
// first probe (see app/lateparts.h).
#include "net/scoreprobe.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT void tessarin_probe(QObject *owner, const tessarin::ProbeConfig *config,
                                             QString *reply)
{
    *reply = config ? tessarin::settoinet(owner, *config) : tessarin::settoinet(owner);
}
