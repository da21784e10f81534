#include "formfixture.h"
#include <QTest>
class T : public QObject { Q_OBJECT };
QTEST_MAIN(T)
#include "app_figure_drag.moc"
