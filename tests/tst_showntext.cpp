#include "ShownText.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QtTest>

// Texts of any length cut to what one line shows before they are laid out.
class TstShownText : public QObject
{
    Q_OBJECT

private slots:
    void head_data();
    void head();
    void elidedEndsInAnEllipsisWhenCut();
};

void TstShownText::head_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    const QString pair = QString::fromUcs4(U"\U0001F600");
    QTest::newRow("short") << QStringLiteral("abc") << QStringLiteral("abc");
    QTest::newRow("at the bound") << QStringLiteral("abcd") << QStringLiteral("abcd");
    QTest::newRow("past the bound") << QStringLiteral("abcde") << QStringLiteral("abcd\u2026");
    QTest::newRow("pair across the cut") << QStringLiteral("abc") + pair + QStringLiteral("e")
                                         << QStringLiteral("abc\u2026");
    QTest::newRow("pair before the cut") << QStringLiteral("ab") + pair + QStringLiteral("e")
                                         << QStringLiteral("ab") + pair + QStringLiteral("\u2026");
}

void TstShownText::head()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(ShownText::head(text, 4), shown);
}

// A text whose cut head fits the width still says that more follows; a
// short one that fits stays as it is.
void TstShownText::elidedEndsInAnEllipsisWhenCut()
{
    const QFontMetrics metrics(QGuiApplication::font());
    const QString megabyte(1 << 20, QLatin1Char('i'));
    const QString shown = ShownText::elided(megabyte, metrics, 100000, 8);
    QCOMPARE(shown, QStringLiteral("iiiiiiii\u2026"));
    QCOMPARE(ShownText::elided(QStringLiteral("1/2.8\""), metrics, 200), QStringLiteral("1/2.8\""));
    const QString narrow = ShownText::elided(megabyte, metrics, 60);
    QVERIFY(narrow.endsWith(QChar(0x2026)));
    QVERIFY(metrics.horizontalAdvance(narrow) <= 60);
}

QTEST_MAIN(TstShownText)
#include "tst_showntext.moc"
