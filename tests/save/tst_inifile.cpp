// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The INI text layer and the value conversions of the settings file, on bytes.

#include "game/error.h"
#include "save/inifile.h"
#include "save/textconv.h"

#include <QtTest>

using tessarin::IniFile;

// Checks IniFile finding and replacing one value, strToInt turning text into an integer, and the
// Base64 pair that wraps decimal text. A slot ending in _data builds a table, and QtTest calls the
// slot of the same name without the suffix once per row, which fetches its columns by name. The
// INI tables use the fixed section sets, with dot1 for reading and dot2 for writing, so a row
// varies just the bytes around them. The texts live in memory; the one test that goes to the disk
// shows that a missing file reads as empty text.
class TestIniFile : public QObject
{
    Q_OBJECT

private slots:
    void readsValueOrDefault_data();
    void readsValueOrDefault();
    void writeChangesOnlyTheKey_data();
    void writeChangesOnlyTheKey();
    void missingFileReadsAsEmpty();

    void integerConversion_data();
    void integerConversion();
    void base64OfDecimalText_data();
    void base64OfDecimalText();
    void decodingSkipsCharactersOutsideTheAlphabet_data();
    void decodingSkipsCharactersOutsideTheAlphabet();
};

// The default "def" is never a value in these texts, so a result of "def" proves that the lookup
// found nothing.
void TestIniFile::readsValueOrDefault_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("expected"); // value of sets/dot1, default "def"

    QTest::newRow("empty file") << QByteArray() << "def";
    QTest::newRow("plain") << QByteArray("[sets]\ndot1=abc\n") << "abc";
    QTest::newRow("no final line end") << QByteArray("[sets]\ndot1=abc") << "abc";
    QTest::newRow("missing section") << QByteArray("[other]\ndot1=abc\n") << "def";
    QTest::newRow("missing key") << QByteArray("[sets]\ndot2=abc\n") << "def";
    // A key belongs to the section header above it, so one above the first header belongs to none,
    // even though [sets] follows.
    QTest::newRow("key before any section") << QByteArray("dot1=abc\n[sets]\n") << "def";
    QTest::newRow("key of a later section") << QByteArray("[sets]\n[x]\ndot1=abc\n") << "def";
    QTest::newRow("names without case") << QByteArray("[SeTs]\nDOT1=abc\n") << "abc";
    QTest::newRow("names and value trimmed")
        << QByteArray("  [ sets ]  \n \t dot1 \t=  abc \t\n") << "abc";
    // The split is at the first =, because Base64 padding uses the same character: "MTI=" must
    // come back with its padding.
    QTest::newRow("value after the first =") << QByteArray("[sets]\ndot1=MTI=\n") << "MTI=";
    QTest::newRow("value holding = and spaces") << QByteArray("[sets]\ndot1= a = b=\n") << "a = b=";
    // A key that is present with nothing after the = yields an empty string. The default stands
    // for an absent key, not for an empty value.
    QTest::newRow("empty value is not the default") << QByteArray("[sets]\ndot1=\n") << "";
    QTest::newRow("CRLF") << QByteArray("[sets]\r\ndot1=abc\r\ndot2=x\r\n") << "abc";
    // The three mark bytes stand directly before the bracket, so the header would not be
    // recognised unless they are skipped.
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF[sets]\r\ndot1=abc\r\n") << "abc";
    QTest::newRow("first of two keys") << QByteArray("[sets]\ndot1=a\nDot1=b\n") << "a";
    // The search ends with the first [sets] section. The second one holds dot1, but it is not
    // consulted, so the default comes back.
    QTest::newRow("first of two sections") << QByteArray("[sets]\n[sets]\ndot1=b\n") << "def";
    QTest::newRow("comment is no key") << QByteArray("[sets]\n;dot1=a\n# dot1=b\n") << "def";
    // Names must match in full: dot10 begins with dot1 and setsx begins with sets, and neither
    // counts.
    QTest::newRow("longer name is no match") << QByteArray("[sets]\ndot10=a\n[setsx]\n") << "def";
    QTest::newRow("UTF-8 value") << QByteArray("[sets]\ndot1=\xC3\xA9\n") << u"\u00e9"_qs;
}

void TestIniFile::readsValueOrDefault()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, expected);
    QCOMPARE(IniFile(text).readString("sets", "dot1", QStringLiteral("def")), expected);
}

// Each pair gives the whole file before and after, so a changed byte anywhere outside the written
// key fails the row.
void TestIniFile::writeChangesOnlyTheKey_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after"); // after writing sets/dot2 = "NEW"

    QTest::newRow("new file") << QByteArray() << QByteArray("[sets]\ndot2=NEW\n");
    QTest::newRow("value replaced in place") << QByteArray("[sets]\ndot1=a\ndot2=old\ndot4=c\n")
                                             << QByteArray("[sets]\ndot1=a\ndot2=NEW\ndot4=c\n");
    // The replacement starts right after the =. The key keeps its indent, spelling and the blank
    // before the =, while the blanks around the old value go with it.
    QTest::newRow("key spelling and spaces before = kept")
        << QByteArray("[SETS]\n  DOT2 =  old  \n") << QByteArray("[SETS]\n  DOT2 =NEW\n");
    QTest::newRow("Base64 value replaced whole")
        << QByteArray("[sets]\ndot2=MTI=\n") << QByteArray("[sets]\ndot2=NEW\n");
    QTest::newRow("CRLF and byte-order mark kept")
        << QByteArray("\xEF\xBB\xBF[sets]\r\ndot2=old\r\n;c\r\n")
        << QByteArray("\xEF\xBB\xBF[sets]\r\ndot2=NEW\r\n;c\r\n");
    // Writing picks the same section as reading does, the first of that name, so a written value
    // is the one read back.
    QTest::newRow("only the first section's key")
        << QByteArray("[sets]\ndot2=a\n[sets]\ndot2=b\n")
        << QByteArray("[sets]\ndot2=NEW\n[sets]\ndot2=b\n");
    // The new key goes after the last line of the section that is not blank, here the comment, so
    // the blank line still separates the two sections.
    QTest::newRow("added at the end of the section, before blank lines")
        << QByteArray("[sets]\ndot1=a\n; note\n\n[other]\ndot2=x\n")
        << QByteArray("[sets]\ndot1=a\n; note\ndot2=NEW\n\n[other]\ndot2=x\n");
    QTest::newRow("added to an empty section")
        << QByteArray("[sets]\n[b]\n") << QByteArray("[sets]\ndot2=NEW\n[b]\n");
    // The last line has no end, so it must get one before the new key, or both would run together
    // as "dot1=adot2=NEW". Both ends follow the CRLF of the first line.
    QTest::newRow("added with the file's CRLF")
        << QByteArray("[sets]\r\ndot1=a") << QByteArray("[sets]\r\ndot1=a\r\ndot2=NEW\r\n");
    // A bare CR is completed to CRLF by adding just the LF, while the new line itself ends in LF
    // like the first line of the file.
    QTest::newRow("added after a last line ending in a bare CR")
        << QByteArray("[sets]\ndot1=a\r") << QByteArray("[sets]\ndot1=a\r\ndot2=NEW\n");
    QTest::newRow("section appended")
        << QByteArray("; top\r\n[a]\r\nk=v\r\n")
        << QByteArray("; top\r\n[a]\r\nk=v\r\n[sets]\r\ndot2=NEW\r\n");
    QTest::newRow("section appended after a last line without end")
        << QByteArray("[a]\nk=v") << QByteArray("[a]\nk=v\n[sets]\ndot2=NEW\n");
}

void TestIniFile::writeChangesOnlyTheKey()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    IniFile file(before);
    file.writeString("sets", "dot2", "NEW");
    QCOMPARE(file.text(), after);
    // Reading back through the same object shows that the write also reaches lookups, not just the
    // text. The empty default cannot be mistaken for NEW.
    QCOMPARE(file.readString("sets", "dot2", QString()), QStringLiteral("NEW"));
}

void TestIniFile::missingFileReadsAsEmpty()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Neither the folder none nor the file exists, and fromFile must return an empty IniFile here
    // without throwing.
    const IniFile file = IniFile::fromFile(dir.filePath(QStringLiteral("none/set.ini")));
    QVERIFY(file.text().isEmpty());
    QCOMPARE(file.readString("sets", "dot1", QStringLiteral("d")), QStringLiteral("d"));
    // Reading must leave no trace: the absent folder is not created on the way.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("none"))));
}

void TestIniFile::integerConversion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");

    QTest::newRow("0") << "0" << true << 0;
    QTest::newRow("45") << "45" << true << 45;
    QTest::newRow("-5") << "-5" << true << -5;
    QTest::newRow("-0") << "-0" << true << 0;
    QTest::newRow("leading zeros") << "007" << true << 7;
    QTest::newRow("max") << "2147483647" << true << 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int, so a plain -2147483648
    // would have a wider type than the int column expects.
    QTest::newRow("min") << "-2147483648" << true << int(-2147483647 - 1);
    // One past the limit must be refused, not wrapped to the negative end of the range.
    QTest::newRow("above max") << "2147483648" << false << 0;
    QTest::newRow("below min") << "-2147483649" << false << 0;
    QTest::newRow("far too long") << "99999999999999999999999" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("minus alone") << "-" << false << 0;
    QTest::newRow("plus") << "+5" << false << 0;
    QTest::newRow("leading space") << " 5" << false << 0;
    QTest::newRow("trailing space") << "5 " << false << 0;
    QTest::newRow("hex $") << "$1F" << false << 0;
    QTest::newRow("hex 0x") << "0x1F" << false << 0;
    QTest::newRow("decimal point") << "1.0" << false << 0;
    QTest::newRow("double minus") << "--5" << false << 0;
    QTest::newRow("letter") << "x" << false << 0;
    // Unicode counts this character and the fullwidth one below as decimal digits, so a conversion
    // built on the Unicode digit value would accept them. Here just ASCII 0 to 9 pass.
    QTest::newRow("Arabic-Indic digit") << u"\u0663"_qs << false << 0;
    QTest::newRow("fullwidth digit") << u"\uFF15"_qs << false << 0;
}

// Both outcomes are checked against ok: a return is a failure for a bad row, and an exception is a
// failure for a good one. The value column of a bad row is therefore not compared.
void TestIniFile::integerConversion()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, value);
    try {
        const std::int32_t got = tessarin::strToInt(text);
        QVERIFY2(ok, "converted text that is not a decimal integer");
        QCOMPARE(got, value);
    } catch (const tessarin::Error &e) {
        QVERIFY2(!ok, e.what());
        // The message quotes the refused text unchanged, so it is decoded as UTF-8 to compare the
        // rows with non-ASCII digits.
        QCOMPARE(QString::fromUtf8(e.what()),
                 QStringLiteral("'%1' is not a valid integer value").arg(text));
    }
}

// The lengths cover the three padding cases: one byte gives two =, two bytes give one, three bytes
// give none.
void TestIniFile::base64OfDecimalText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("base64");
    QTest::newRow("0") << "0"
                       << "MA==";
    QTest::newRow("45") << "45"
                        << "NDU=";
    QTest::newRow("123") << "123"
                         << "MTIz";
    QTest::newRow("-5") << "-5"
                        << "LTU=";
    // Eleven characters become sixteen in Base64, in a single line, since a line break would split
    // the value in the INI file.
    QTest::newRow("min, no line break") << "-2147483648"
                                        << "LTIxNDc0ODM2NDg=";
}

void TestIniFile::base64OfDecimalText()
{
    QFETCH(QString, text);
    QFETCH(QString, base64);
    QCOMPARE(tessarin::encodeBase64(text), base64);
    QCOMPARE(tessarin::decodeBase64(base64), text);
}

// These inputs are not what encodeBase64 produces, so they are tested in the decoding direction
// alone.
void TestIniFile::decodingSkipsCharactersOutsideTheAlphabet_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("text");
    // Dropping the blanks and the asterisk leaves "MTIz", which decodes to 123.
    QTest::newRow("spaces and stray marks") << " MT*Iz "
                                            << "123";
    QTest::newRow("missing padding") << "NDU"
                                     << "45";
    // Plain digits are Base64 characters: "12" is one byte 0xD7, not UTF-8.
    QTest::newRow("plain digits") << "12" << u"\uFFFD"_qs;
    QTest::newRow("nothing in the alphabet") << "!!"
                                             << "";
}

void TestIniFile::decodingSkipsCharactersOutsideTheAlphabet()
{
    QFETCH(QString, data);
    QFETCH(QString, text);
    QCOMPARE(tessarin::decodeBase64(data), text);
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
