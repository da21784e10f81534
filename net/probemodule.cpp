// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The score probe module: settoinet() for the program, a Qt plugin it loads at
// the first probe (see app/lateparts.h).
#include "app/moduleinterfaces.h"
#include "net/scoreprobe.h"

#include <QObject>

namespace tessarin {

class ProbePlugin : public QObject, public ProbeModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TESSARIN_PROBE_MODULE_IID)
    Q_INTERFACES(tessarin::ProbeModule)

public:
    QString probe(QObject *owner, const ProbeConfig *config) override
    {
        return config ? settoinet(owner, *config) : settoinet(owner);
    }
};

} // namespace tessarin

#include "probemodule.moc"
