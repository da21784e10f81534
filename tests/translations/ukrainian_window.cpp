// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window under a Ukrainian desktop (LANG=uk_UA.UTF-8, set by CTest): our
// strings appear in Ukrainian where the player meets them, Qt's standard
// buttons too, numbers and dates follow the locale, and the game's own texts
// (captions, labels, the help) stay exactly as they are.
#include "formfixture.h"
#include "gridtext.h"

#include "app/bestgamesdialog.h"
#include "app/clicklabel.h"
#include "app/figureinput.h"
#include "app/imagecontrol.h"
#include "app/playspeech.h"
#include "app/translations.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>

using namespace tessarin;

namespace {

// A chequered board: no two free cells side by side, so a domino has no place.
const char *const chequer = "1010101010"
                            "0101010101"
                            "1010101010"
                            "0101010101"
                            "1010101010"
                            "0101010101"
                            "1010101010"
                            "0101010101"
                            "1010101010"
                            "0101010101";

QString accessibleName(QWidget *w)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w);
    return face ? face->text(QAccessible::Name) : QString();
}

} // namespace

class UkrainianWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void translatedWhereThePlayerMeetsThem();
    void everyNameAndDescriptionOfOursIsUkrainian();
    void bestGamesInTheLocalesNumbersAndDates();
    void spokenPhrasesCounted_data();
    void spokenPhrasesCounted();
    void gameTextsStayAsTheyAre_data();
    void gameTextsStayAsTheyAre();
};

void UkrainianWindow::initTestCase()
{
    QCOMPARE(qEnvironmentVariable("LANG"), QStringLiteral("uk_UA.UTF-8"));
    // The program's own lookup, from the build tree's translations folder.
    QCOMPARE(Translations::install({QStringLiteral(TESSARIN_QM_FOLDER)}), QStringLiteral("uk"));
}

void UkrainianWindow::translatedWhereThePlayerMeetsThem()
{
    FormFixture f;
    f.showAndActivate();
    TForm1 &w = f.form();

    // The hint's tooltip.
    setFigure(f.s().fig, "110000000");
    f.game().setMargins();
    setBoard(f.s().poligon, chequer);
    w.draw_fig();
    QTest::keyClick(&w, Qt::Key_H);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("Бот оновив би тут: наступна фігура за 5 очок"));
    QToolTip::hideText();

    // What the screen reader says in play, through the board (key S).
    f.s().score = 22;
    f.s().maxscore = 1021;
    f.s().level = 3;
    QTest::keyClick(w.ui().Image1, Qt::Key_S);
    QCOMPARE(QAccessible::queryAccessibleInterface(w.ui().Image1)->text(QAccessible::Description),
             QStringLiteral("Рахунок 22, рекорд 1021, рівень 3 з 12."));

    // Accessible names, the counted ones in their plural forms.
    QCOMPARE(accessibleName(w.ui().Image3), QStringLiteral("Оновити: наступна фігура за 5 очок"));
    QCOMPARE(accessibleName(w.ui().Label9), QStringLiteral("Рівень: 0 з 12"));
    QCOMPARE(accessibleName(w.ui().Edit1), QStringLiteral("Ваше імʼя"));
    QCOMPARE(accessibleName(w.ui().Image2),
             QStringLiteral("Фігура для розміщення: 2 клітинки: у верхньому ряду ліворуч і "
                            "посередині"));
    struct Board
    {
        const char *cells;
        const char *name;
    };
    const Board boards[] = {
        {"1000000000", "Поле 10 на 10, заповнено 1 клітинку"},
        {"1111000000", "Поле 10 на 10, заповнено 4 клітинки"},
        {"1111100000", "Поле 10 на 10, заповнено 5 клітинок"},
        {"1111111111"
         "1111111111"
         "1000000000",
         "Поле 10 на 10, заповнено 21 клітинку"},
    };
    for (const Board &b : boards) {
        setBoard(f.s().poligon, (QString::fromLatin1(b.cells) + QString(100, QLatin1Char('0')))
                                    .left(100)
                                    .toLatin1()
                                    .constData());
        w.draw_poligon();
        QCOMPARE(accessibleName(w.ui().Image1), QString::fromUtf8(b.name));
    }

    // Ours among the game's controls.
    QCOMPARE(w.ui().CheckBox3->text(), QStringLiteral("Показ місця"));
    // Its box keeps the width made for the English words whatever the
    // language: the translation is no wider than they are.
    QCheckBox english(QStringLiteral("Show landing"));
    english.setFont(w.ui().CheckBox3->font());
    QVERIFY2(w.ui().CheckBox3->sizeHint().width() <= english.sizeHint().width(),
             qPrintable(QStringLiteral("%1 > %2")
                            .arg(w.ui().CheckBox3->sizeHint().width())
                            .arg(english.sizeHint().width())));

    // The context menu and the Best games dialog, with Qt's own Close.
    std::unique_ptr<QMenu> menu(w.createContextMenu());
    QStringList entries;
    for (QAction *a : menu->actions())
        entries << a->text();
    QCOMPARE(entries.mid(0, 3),
             QStringList({QStringLiteral("Підказка"), QStringLiteral("Найкращі ігри"),
                          QStringLiteral("Статистика")}));
    // Then the window's other keys.
    for (const char *entry :
         {"Оновити", "Нова гра", "Довідка", "Прочитати поле", "Рахунок, рекорд і рівень", "Фігури",
          "Коротке чи повне мовлення", "Вийти"})
        QVERIFY2(entries.contains(QString::fromUtf8(entry)), entry);
    QTest::keyClick(&w, Qt::Key_H, Qt::ControlModifier);
    BestGamesDialog *dialog = w.records().dialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Найкращі ігри"));
    QStringList headers;
    for (int c = 0; c < dialog->table()->columnCount(); ++c)
        headers << dialog->table()->horizontalHeaderItem(c)->text();
    QCOMPARE(headers, QStringList({"Місце", "Імʼя", "Очки", "Рівень", "Фігур", "Ліній", "Дата"}));
    auto *buttons = dialog->findChild<QDialogButtonBox *>();
    QVERIFY(buttons);
    QCOMPARE(buttons->button(QDialogButtonBox::Close)->text(), QStringLiteral("Закрити"));
    dialog->close();
    QVERIFY(f.errors.isEmpty());
}

// Ukrainian groups digits with a no-break space and writes dates day first.
void UkrainianWindow::bestGamesInTheLocalesNumbersAndDates()
{
    GameRecord r;
    r.serial = 3;
    r.peak = 12345;
    r.level = 7;
    r.placements = 2048;
    r.lines = 301;
    r.name = "Олена";
    r.ended = LocalDateTime{2025, 3, 7, 18, 4, 9};
    BestGames table;
    table.offer(r);

    BestGamesDialog dialog;
    dialog.setTable(table, 0);
    QStringList cells;
    for (int c = 0; c < dialog.table()->columnCount(); ++c)
        cells << dialog.table()->item(0, c)->text();
    QCOMPARE(cells, QStringList(
                        {"1", "Олена", "12\u00A0345", "7", "2\u00A0048", "301", "07.03.25 18:04"}));

    const QString text = BestGamesDialog::plainText(table, 3);
    QVERIFY2(text.startsWith(QStringLiteral("Місце  Імʼя")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("12\u00A0345")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("07.03.25 18:04")), qPrintable(text));
    QCOMPARE(BestGamesDialog::plainText(BestGames()),
             QStringLiteral("У таблиці найкращих ігор ще немає жодної гри.\n"));
}

// Every text the game itself shows, as it stands in every language.
// The spoken lines that count lines and points, in the three Ukrainian plural
// forms (1, 21: one; 2-4, 22: few; 5-20, 25: many).
void UkrainianWindow::spokenPhrasesCounted_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("said");
    QTest::newRow("no line") << 0 << 1 << QStringLiteral("Розміщено: 1 очко, рахунок 40.");
    QTest::newRow("1 line, 21 points")
        << 1 << 21 << QStringLiteral("Розміщено: очищено 1 лінію, 21 очко, рахунок 40.");
    QTest::newRow("2 lines, 22 points")
        << 2 << 22 << QStringLiteral("Розміщено: очищено 2 лінії, 22 очки, рахунок 40.");
    QTest::newRow("5 lines, 45 points")
        << 5 << 45 << QStringLiteral("Розміщено: очищено 5 ліній, 45 очок, рахунок 40.");
    QTest::newRow("4 lines, 12 points")
        << 4 << 12 << QStringLiteral("Розміщено: очищено 4 лінії, 12 очок, рахунок 40.");
}

void UkrainianWindow::spokenPhrasesCounted()
{
    QFETCH(int, lines);
    QFETCH(int, points);
    QFETCH(QString, said);
    QCOMPARE(PlaySpeech::placed(lines, points, 40), said);
}

void UkrainianWindow::gameTextsStayAsTheyAre_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    const char *const rows[][2] = {
        {"Label4", "Score:"},
        {"Label6", "Record: "},
        {"Label8", "Level: "},
        {"Label14", "of 12"},
        {"CheckBox1", "Stay On Top"},
        {"CheckBox2", "Sound effects"},
        {"Label1", "You LOST!"},
        {"Button1", "New GAME"},
        {"Label10", "You\u043A name"},
        {"Label11", "close"},
        {"Edit1", "player"},
        {"Button3", "START"},
        {"Label12", "close"},
        {"Label13", "How to play the game Tessarin"},
        {"Label2", "eng"},
        {"Label3", "ukr"},
    };
    for (const auto &row : rows)
        QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromUtf8(row[1]);
}

void UkrainianWindow::gameTextsStayAsTheyAre()
{
    QFETCH(QString, control);
    QFETCH(QString, text);
    FormFixture f;
    f.showAndActivate();
    TForm1 &w = f.form();
    QCOMPARE(w.windowTitle(), QStringLiteral("Tessarin v 1.2"));
    QCOMPARE(tessarin::ErrorReport::title(), QStringLiteral("Tessarin v1.2"));

    QWidget *widget = w.findChild<QWidget *>(control);
    QVERIFY(widget);
    QString shown;
    if (auto *label = qobject_cast<QLabel *>(widget))
        shown = label->text();
    else if (auto *button = qobject_cast<QAbstractButton *>(widget))
        shown = button->text();
    else if (auto *edit = qobject_cast<QLineEdit *>(widget))
        shown = edit->text();
    QCOMPARE(shown, text);

    // The help opens in English and switches to the game's own Ukrainian.
    w.Image5Click();
    const QStringList english = w.ui().Memo1->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(english.size(), 11);
    QCOMPARE(english.first(), QStringLiteral("Game for the development of logic, version 1.1"));
    w.Label3Click();
    QCOMPARE(w.ui().Label13->text(), QStringLiteral("Як грати в гру Tessarin"));
    QCOMPARE(w.ui().Memo1->toPlainText().split(QLatin1Char('\n')).first(),
             QStringLiteral("Гра на розвиток логіки, версія 1.1"));
    QVERIFY(f.errors.isEmpty());
}

QTEST_MAIN(UkrainianWindow)
// What a Ukrainian listener hears of every control: our names and
// descriptions in Ukrainian; where the name is an English caption of the
// window (kept, as a player speaking to the computer says what is on
// screen), the description begins with its meaning in Ukrainian.
void UkrainianWindow::everyNameAndDescriptionOfOursIsUkrainian()
{
    FormFixture f;
    f.showAndActivate();
    TForm1 &w = f.form();
    // The window's own captions, as they stand in every language.
    const QStringList captions{"You LOST!",   "New GAME",      "START",
                               "Stay On Top", "Sound effects", "How to play the game Tessarin",
                               "Score:",      "Record: ",      "Level: ",
                               "of 12"};
    auto ukrainian = [](const QString &text) {
        for (QChar c : text)
            if (c.isLetter())
                return c.script() == QChar::Script_Cyrillic;
        return false;
    };
    QStringList wrong;
    int checked = 0;
    for (QWidget *control : w.findChildren<QWidget *>()) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
        if (!face || control->objectName().isEmpty() ||
            control->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const QString name = face->text(QAccessible::Name);
        const QString description = face->text(QAccessible::Description);
        if (name.isEmpty() && description.isEmpty())
            continue;
        ++checked;
        const bool caption = captions.contains(name);
        if (caption ? !ukrainian(description)
                    : !ukrainian(name) || (!description.isEmpty() && !ukrainian(description)))
            wrong << control->objectName() + QStringLiteral(": ") + name + QStringLiteral(" | ") +
                         description;
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    QVERIFY(checked >= 25);
    QCOMPARE(QAccessible::queryAccessibleInterface(w.ui().Button1)->text(QAccessible::Description),
             QStringLiteral("Нова гра. Починає нову гру; рекорд зберігається"));
    QVERIFY(QAccessible::queryAccessibleInterface(w.ui().Memo1)
                ->text(QAccessible::Description)
                .contains(QStringLiteral("«ukr»")));
}

#include "ukrainian_window.moc"
