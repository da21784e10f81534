#include "net/scoreprobe.h"

namespace tessarin {

QString settoinet(QObject *owner)
{
    Q_UNUSED(owner);
    return QString();
}

} // namespace tessarin
