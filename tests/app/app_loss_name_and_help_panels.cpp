#include "formfixture.h"
#include <QTest>
class T : public QObject { Q_OBJECT };
QTEST_MAIN(T)
#include "app_loss_name_and_help_panels.moc"
