/*
 * Checks the length steps, final sizes, font families, script toggle and picture paths that
 * LabelRules hands to the labels. Each slot with a matching `_data` slot runs once per row of that
 * table, and QFETCH reads the columns by name and type, so the two must change together. The
 * static LabelRules functions get their inputs as arguments, while calls through instance() also
 * depend on values held in Settings. Those values are shared by the whole process, so a test sets
 * the ones it needs before it calls instance().
 */
#include "Settings.h"
#include "TestSupport.h"
#include "models/LabelRules.h"

#include <QtTest>

// Sizes and fonts of the phone question and answer labels.
class TestLabelRules : public QObject
{
    Q_OBJECT
private slots:
    void steps_data();
    void steps();
    void sizes_data();
    void sizes();
    void lengthCountsCodeUnits();
    void families_data();
    void families();
    void scriptSwitch_data();
    void scriptSwitch();
    void picturePath();
};

// Rows come in pairs on both sides of each threshold, such as 4 and 5 or 200 and 201, so a `<`
// swapped for `<=` fails one row of a pair. From 51 units on, the three columns agree.
void TestLabelRules::steps_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<double>("bigNative");
    QTest::addColumn<double>("bigTarget");
    QTest::addColumn<double>("small");
    QTest::addRow("empty") << 0 << 60.0 << 70.0 << 45.0;
    QTest::addRow("4 units") << 4 << 60.0 << 70.0 << 45.0;
    QTest::addRow("5 units") << 5 << 54.0 << 54.0 << 45.0;
    QTest::addRow("7 units") << 7 << 54.0 << 54.0 << 45.0;
    QTest::addRow("8 units") << 8 << 45.0 << 45.0 << 45.0;
    QTest::addRow("15 units") << 15 << 45.0 << 45.0 << 45.0;
    // The kinds part here: big native text keeps 45 up to 30 units, while big target text drops to
    // 42 and small text to 38.
    QTest::addRow("16 units") << 16 << 45.0 << 42.0 << 38.0;
    QTest::addRow("30 units") << 30 << 45.0 << 42.0 << 38.0;
    QTest::addRow("31 units") << 31 << 37.0 << 37.0 << 35.0;
    QTest::addRow("50 units") << 50 << 37.0 << 37.0 << 35.0;
    QTest::addRow("51 units") << 51 << 33.0 << 33.0 << 33.0;
    QTest::addRow("70 units") << 70 << 33.0 << 33.0 << 33.0;
    QTest::addRow("71 units") << 71 << 30.0 << 30.0 << 30.0;
    QTest::addRow("100 units") << 100 << 30.0 << 30.0 << 30.0;
    QTest::addRow("101 units") << 101 << 25.0 << 25.0 << 25.0;
    QTest::addRow("200 units") << 200 << 25.0 << 25.0 << 25.0;
    QTest::addRow("201 units") << 201 << 20.0 << 20.0 << 20.0;
    QTest::addRow("5000 units") << 5000 << 20.0 << 20.0 << 20.0;
}

void TestLabelRules::steps()
{
    QFETCH(int, length);
    QFETCH(double, bigNative);
    QFETCH(double, bigTarget);
    QFETCH(double, small);
    QCOMPARE(LabelRules::step(LabelRules::BigNative, length), bigNative);
    QCOMPARE(LabelRules::step(LabelRules::BigTarget, length), bigTarget);
    QCOMPARE(LabelRules::step(LabelRules::SmallTarget, length), small);
    // Both small kinds share one expected column, because they differ only in what size() does
    // with the step afterwards.
    QCOMPARE(LabelRules::step(LabelRules::SmallNative, length), small);
}

void TestLabelRules::sizes_data()
{
    // The enum travels as an int, which QtTest can store without a metatype declaration; sizes()
    // casts it back.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("script");
    QTest::addColumn<double>("multiplier");
    QTest::addColumn<double>("size");
    const QString standard = QStringLiteral("text_target_0");
    const QString phonetic = QStringLiteral("text_target_1");
    // Ten units give a step of 45, and the Thai standard script scales it by 1.1 to 49.5. The
    // phonetic row below stays at 45, so the factor depends on the script as well as the language.
    QTest::addRow("big target, Thai standard, 10 units") << int(LabelRules::BigTarget) << 10 << "tha" << standard << 1.0 << 49.5;
    QTest::addRow("big target, Thai phonetic, 10 units") << int(LabelRules::BigTarget) << 10 << "tha" << phonetic << 1.0 << 45.0;
    QTest::addRow("big target, 16 units, factor 1.1") << int(LabelRules::BigTarget) << 16 << "tha" << standard << 1.0 << 42 * 1.1;
    // 70 * 0.8 = 56: a factor may also shrink the text.
    QTest::addRow("big target, Chinese, 3 units") << int(LabelRules::BigTarget) << 3 << "cma" << standard << 1.0 << 56.0;
    QTest::addRow("big target, large fonts, 3 units") << int(LabelRules::BigTarget) << 3 << "eng" << standard << 1.4 << 98.0;
    // A language code without a factor of its own leaves the step of 70 unchanged.
    QTest::addRow("big target, unknown target") << int(LabelRules::BigTarget) << 3 << "zzz" << standard << 1.0 << 70.0;
    QTest::addRow("big native, 16 units") << int(LabelRules::BigNative) << 16 << "tha" << standard << 1.0 << 45.0;
    // Big native text follows the multiplier, 60 * 1.4 = 84, but not the target language's factor:
    // the row above stays at 45 for Thai.
    QTest::addRow("big native, large fonts, 3 units") << int(LabelRules::BigNative) << 3 << "tha" << standard << 1.4 << 84.0;
    // 45 * 1.3 = 58.5. The phonetic row below expects 45 * 0.9, so phonetic text does not always
    // have a factor of 1.
    QTest::addRow("small target, Arabic standard, 10 units") << int(LabelRules::SmallTarget) << 10 << "ara" << standard << 1.0 << 58.5;
    QTest::addRow("small target, Arabic phonetic, 10 units") << int(LabelRules::SmallTarget) << 10 << "ara" << phonetic << 1.0 << 45 * 0.9;
    QTest::addRow("small target, large fonts") << int(LabelRules::SmallTarget) << 3 << "eng" << standard << 1.4 << 63.0;
    QTest::addRow("small native ignores multiplier and factor") << int(LabelRules::SmallNative) << 3 << "ara" << standard << 1.4 << 45.0;
    QTest::addRow("small native, 31 units") << int(LabelRules::SmallNative) << 31 << "tha" << standard << 1.0 << 35.0;
}

void TestLabelRules::sizes()
{
    QFETCH(int, kind);
    QFETCH(int, length);
    QFETCH(QString, target);
    QFETCH(QString, script);
    QFETCH(double, multiplier);
    QFETCH(double, size);
    // QCOMPARE compares doubles with a relative tolerance, so products such as 42 * 1.1 need not
    // match to the last bit.
    QCOMPARE(LabelRules::size(LabelRules::Kind(kind), length, target, script, multiplier), size);
}

void TestLabelRules::lengthCountsCodeUnits()
{
    // English in the standard script with a multiplier of 1 scales nothing, so the sizes below are
    // the bare steps.
    Settings::setTargetISO(QStringLiteral("eng"));
    Settings::setTargetScriptType(QStringLiteral("text_target_0"));
    Settings::setFontSizeMultiplier(1);
    // Three emoji outside the basic plane are six 16-bit units: over the first threshold.
    const QString text = QString::fromUtf8("\xF0\x9F\x90\xB6\xF0\x9F\x90\xB1\xF0\x9F\x90\xAD");
    QCOMPARE(text.size(), 6);
    // Counting the three emoji as three characters would give 70 here instead of 54.
    QCOMPARE(LabelRules::instance()->fontSize(LabelRules::BigTarget, text), 54.0);
    // Thai combining marks count one unit each.
    const QString thai = QString::fromUtf8("\xE0\xB8\xAA\xE0\xB8\xA7\xE0\xB8\xB1\xE0\xB8\xAA\xE0\xB8\x94\xE0\xB8\xB5");
    QCOMPARE(thai.size(), 6);
    QCOMPARE(LabelRules::instance()->fontSize(LabelRules::BigNative, thai), 54.0);
}

void TestLabelRules::families_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("native");
    QTest::addColumn<QString>("targetFamily");
    QTest::addColumn<QString>("bigNative");
    QTest::addColumn<QString>("smallNative");
    QTest::addRow("Thai standard, English") << "tha" << "text_target_0" << "en" << "thaFont" << "_sans" << "engFont";
    QTest::addRow("Thai phonetic, German") << "tha" << "text_target_1" << "de" << "engFont" << "_sans" << "engFont";
    QTest::addRow("Chinese standard: device default") << "cma" << "text_target_0" << "en" << "" << "_sans" << "engFont";
    QTest::addRow("Japanese standard: device default") << "jpn" << "text_target_0" << "en" << "" << "_sans" << "engFont";
    // Korean uses one family for both native sizes; the other rows expect different families for
    // big and small.
    QTest::addRow("Arabic standard, Korean") << "ara" << "text_target_0" << "ko" << "araFont" << "NanumGothic" << "NanumGothic";
    // Only text_target_0 selects the language's own font; any other value is handled as phonetic.
    QTest::addRow("unknown script value is phonetic") << "tha" << "other" << "en" << "engFont" << "_sans" << "engFont";
}

void TestLabelRules::families()
{
    QFETCH(QString, target);
    QFETCH(QString, script);
    QFETCH(QString, native);
    QFETCH(QString, targetFamily);
    QFETCH(QString, bigNative);
    QFETCH(QString, smallNative);
    QCOMPARE(LabelRules::targetFamily(target, script), targetFamily);
    QCOMPARE(LabelRules::nativeFamily(LabelRules::BigNative, native), bigNative);
    QCOMPARE(LabelRules::nativeFamily(LabelRules::BigTarget, native), bigNative); // the correct-answer line
    QCOMPARE(LabelRules::nativeFamily(LabelRules::SmallNative, native), smallNative);
}

void TestLabelRules::scriptSwitch_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addRow("standard to phonetic") << "text_target_0" << "text_target_1";
    QTest::addRow("phonetic to standard") << "text_target_1" << "text_target_0";
    // The toggle is not symmetrical: text_target_0 alone leads to text_target_1, and other values
    // fall back to standard.
    QTest::addRow("anything else to standard") << "text_target_7" << "text_target_0";
    QTest::addRow("empty to standard") << "" << "text_target_0";
}

void TestLabelRules::scriptSwitch()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    TestRuntime rt;
    QCOMPARE(LabelRules::toggledScript(before), after);
    // The labels' switch writes the member but stores nothing.
    Settings::setTargetScriptType(QStringLiteral("text_target_0"));
    // Puts a known value in the store, against which the reload at the end is compared.
    QVERIFY(Settings::flushNow(QStringLiteral("targetScriptType")));
    Settings::setTargetScriptType(before);
    LabelRules::instance()->switchScript();
    QCOMPARE(Settings::targetScriptType(), after);
    // Makes the member differ from the stored value, so the last comparison passes only if the
    // reload really replaced it. The row that switches to text_target_1 is the one that would
    // reveal a stored switch.
    Settings::setTargetScriptType(QStringLiteral("text_target_1"));
    QVERIFY(Settings::checkForSavedSettings());
    QCOMPARE(Settings::targetScriptType(), QStringLiteral("text_target_0"));
}

void TestLabelRules::picturePath()
{
    TestRuntime rt;
    QCOMPARE(LabelRules::imagePath(QStringLiteral("d01"), QStringLiteral("tha-7.jpg")),
             QStringLiteral("assets/pics/jpgd01pro/tha-7.jpg"));
    // pictureUrl() takes no version argument; it uses the lesson version from Settings and puts
    // the application directory before the relative path.
    Settings::setLessonVersion(QStringLiteral("d01"));
    const QUrl url = LabelRules::instance()->pictureUrl(QStringLiteral("tha-7.jpg"));
    QCOMPARE(url.toLocalFile(), Runtime::directories().applicationDir + QStringLiteral("/assets/pics/jpgd01pro/tha-7.jpg"));
    // No picture name must give an empty URL, not the URL of the picture folder.
    QVERIFY(LabelRules::instance()->pictureUrl(QString()).isEmpty());
}

// The guiless main creates no GUI application, which is enough because families are compared as
// plain strings and no font is loaded.
QTEST_GUILESS_MAIN(TestLabelRules)
#include "tst_label_rules.moc"
