/*
 * Checks that the family names used for labels resolve to the expected fonts and that those fonts
 * can draw the texts put in them. Qt keeps font substitutions for the whole process, so
 * FontSetup::install() runs once before the tests and they all share its result. Some checks look
 * at a single font without fallback, while missingGlyphs() judges the text as it is finally drawn,
 * with fallback fonts included.
 */
#include "settings/FontSetup.h"
#include "settings/ReferenceTables.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>

namespace {

// Every glyph of the laid-out text, fallback fonts included, is a real glyph.
QString missingGlyphs(const QFont &font, const QString &text)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    // Each createLine() takes the next stretch of text and returns an invalid line when none is
    // left, so the empty loop lays out the whole text. The glyph runs are read after endLayout().
    while (layout.createLine().isValid()) {
    }
    layout.endLayout();
    QString missing;
    const QList<QGlyphRun> runs = layout.glyphRuns();
    // Without this case a text that produced no glyphs would return an empty string, which callers
    // take as success.
    if (runs.isEmpty())
        return QStringLiteral("no glyphs at all");
    for (const QGlyphRun &run : runs) {
        for (quint32 g : run.glyphIndexes()) {
            // Glyph index 0 is the font's placeholder for a character it lacks. The family
            // reported is that of the run, so it names the font actually used, fallback or not.
            if (g == 0)
                missing += run.rawFont().familyName() + QLatin1Char(' ');
        }
    }
    return missing;
}

} // namespace

class TstFonts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QStringList missing = FontSetup::install();
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
    }

    void familyShowsItsScript_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("font");
        QTest::addColumn<int>("writingSystem");
        QTest::addColumn<QString>("sample");

        QTest::addRow("thaFont") << "thaFont" << "Noto Sans Thai" << int(QFontDatabase::Thai) << QStringLiteral(u"ไทย ภาษาไทย");
        QTest::addRow("araFont") << "araFont" << "Noto Sans Arabic" << int(QFontDatabase::Arabic) << QStringLiteral(u"عربى مصر");
        QTest::addRow("myaFont") << "myaFont" << "Noto Sans Myanmar" << int(QFontDatabase::Myanmar) << QStringLiteral(u"မြန်မာ");
        QTest::addRow("hinFont") << "hinFont" << "Noto Sans Devanagari" << int(QFontDatabase::Devanagari) << QStringLiteral(u"हिंदी भारत");
        QTest::addRow("engFont") << "engFont" << "Noto Sans" << int(QFontDatabase::Latin) << QStringLiteral(u"tiếng Việt zhōng han-kuk-ŏ");
        QTest::addRow("engFont cyrillic") << "engFont" << "Noto Sans" << int(QFontDatabase::Cyrillic) << QStringLiteral(u"українською");
        QTest::addRow("NanumGothic") << "NanumGothic" << "NanumGothic" << int(QFontDatabase::Korean) << QStringLiteral(u"한국어");
    }
    void familyShowsItsScript()
    {
        QFETCH(QString, family);
        QFETCH(QString, font);
        QFETCH(int, writingSystem);
        QFETCH(QString, sample);

        const QFont f(family);
        // QFontInfo reports the font that was really matched, while QFont would only repeat the
        // requested name. Case is ignored in the comparison.
        QCOMPARE(QFontInfo(f).family().toLower(), font.toLower());
        QVERIFY(QFontDatabase::writingSystems(QFontInfo(f).family()).contains(QFontDatabase::WritingSystem(writingSystem)));
        // A raw font is one physical font with no fallback, so the loop below proves that the
        // family itself holds the characters.
        const QRawFont raw = QRawFont::fromFont(f);
        QVERIFY(raw.isValid());
        for (QChar c : sample) {
            // Spaces need no glyph of the script. A failure names the code point padded to four
            // hex digits, so 0x639 reads U+0639.
            if (!c.isSpace())
                QVERIFY2(raw.supportsCharacter(c), qPrintable(QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0'))));
        }
        QCOMPARE(missingGlyphs(f, sample), QString());
    }

    // Every family the tables give a label draws that target's own texts,
    // in both scripts: this is what a learner sees.
    void everyTargetDrawsItsNames_data()
    {
        QTest::addColumn<QString>("target");
        for (const QString &t : ReferenceTables::targetCodes())
            QTest::addRow("%s", qPrintable(t)) << t;
    }
    void everyTargetDrawsItsNames()
    {
        QFETCH(QString, target);
        const QString standard = ReferenceTables::labelFontFamily(target, QStringLiteral("text_target_0"));
        const QString phonetic = ReferenceTables::labelFontFamily(target, QStringLiteral("text_target_1"));
        // A target absent from a table gives an empty string. When both names are empty only the
        // joining space remains, and the check is left out, since there is nothing to draw.
        const QString names = ReferenceTables::LANGUAGETARGET().value(target) + QLatin1Char(' ')
                              + ReferenceTables::COUNTRYTARGET().value(target);
        if (!names.trimmed().isEmpty())
            QCOMPARE(missingGlyphs(QFont(standard), names), QString());
        // The romanised names are drawn in the family of the second label, which can differ from
        // the standard one.
        const QString romanised = ReferenceTables::LANGUAGETARPHONETICS().value(target) + QLatin1Char(' ')
                                  + ReferenceTables::COUNTRYTARPHONETICS().value(target);
        if (!romanised.trimmed().isEmpty())
            QCOMPARE(missingGlyphs(QFont(phonetic), romanised), QString());
    }

    void sansIsThePlatformSansSerif()
    {
        const QString sans = QFontInfo(QFont(QStringLiteral("_sans"))).family();
        QVERIFY(!sans.isEmpty());
        QCOMPARE(sans, QFontInfo(QFont(QStringLiteral("sans-serif"))).family());
        QCOMPARE(missingGlyphs(QFont(QStringLiteral("_sans")), QStringLiteral(u"español España")), QString());
    }

    // "false" (Chinese and Japanese targets) names no font: the default font
    // draws, and the platform's fallback covers the ideographs.
    void falseFallsToTheDefaultFont()
    {
        QVERIFY(QFont::substitutes(QStringLiteral("false")).isEmpty());
        QCOMPARE(QFontInfo(QFont(QStringLiteral("false"))).family(), QFontInfo(QFont()).family());
        QCOMPARE(missingGlyphs(QFont(QStringLiteral("false")), QStringLiteral(u"中文 中国 日本語 日本")), QString());
    }

    void installAgainChangesNothing()
    {
        // The whole substitution list is compared, so a second install that added a duplicate
        // entry would be noticed even though the font still resolved the same.
        const QStringList before = QFont::substitutes(QStringLiteral("thaFont"));
        QVERIFY(FontSetup::install().isEmpty());
        QCOMPARE(QFont::substitutes(QStringLiteral("thaFont")), before);
        QCOMPARE(QFontInfo(QFont(QStringLiteral("thaFont"))).family().toLower(), QStringLiteral("noto sans thai"));
    }
};

int main(int argc, char **argv)
{
    // The platform plugin is chosen when QGuiApplication is constructed, so the variable must be
    // set before that. A platform already set in the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TstFonts t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_fonts.moc"
