// Reading the content files' XML into records.
#include "platform/QuveraError.h"
#include "models/ContentParser.h"
#include "models/XmlRecord.h"

#include <QtTest>

// Qt Test runs each private slot as a test of its own. Where a slot has a partner ending in _data,
// that partner runs first, and the slot is then called once per row with QFETCH picking up the
// columns by name. The XML is given inline, so a failure points at the parsing.
class TestContentXml : public QObject
{
    Q_OBJECT
private slots:
    // The rows pin down when text may turn into a number: only in its plainest decimal spelling.
    // "1.50" has to stay text because the number 1.5 would lose the final zero, and "03" because 3
    // would lose the leading one.
    void simpleValues_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("value");
        QTest::addRow("true") << "true" << QVariant(true);
        QTest::addRow("false") << "false" << QVariant(false);
        QTest::addRow("other case stays text") << "True" << QVariant("True");
        QTest::addRow("whole number") << "12" << QVariant(12);
        QTest::addRow("zero") << "0" << QVariant(0);
        QTest::addRow("negative") << "-3" << QVariant(-3);
        QTest::addRow("fraction") << "0.5" << QVariant(0.5);
        // 12345678901 is above 2147483647, the largest 32-bit int, so the expected value is a
        // double and not an int.
        QTest::addRow("large") << "12345678901" << QVariant(12345678901.0);
        QTest::addRow("leading zero stays text") << "03" << QVariant("03");
        QTest::addRow("trailing zero stays text") << "1.50" << QVariant("1.50");
        QTest::addRow("sign stays text") << "+1" << QVariant("+1");
        QTest::addRow("blank stays text") << " 1" << QVariant(" 1");
        QTest::addRow("minus zero stays text") << "-0" << QVariant("-0");
        QTest::addRow("exponent stays text") << "1e3" << QVariant("1e3");
        // Unicode-aware digit tests such as QChar::isDigit accept these characters too, so this
        // row demands that only ASCII digits make a number.
        QTest::addRow("non-ASCII digits stay text") << QString::fromUtf8("١٢") << QVariant(QString::fromUtf8("١٢"));
        // The expected value is a QVariant holding an empty string, which has a different type
        // from an invalid QVariant.
        QTest::addRow("empty") << "" << QVariant("");
    }
    void simpleValues()
    {
        QFETCH(QString, text);
        QFETCH(QVariant, value);
        const QVariant got = XmlRecord::decodeSimple(text);
        // The type is compared first because QVariant treats equal numbers of different types as
        // equal: 12 as an int matches 12.0 as a double.
        QCOMPARE(got.typeId(), value.typeId());
        QCOMPARE(got, value);
    }

    // A root without rows is valid input and gives an empty list, whereas input with no bytes at
    // all is rejected in rejectedText.
    void oneRowIsAListOfOne()
    {
        const auto one = ContentParser::parseLanguages("<languages><language><phonetics>true</phonetics></language></languages>");
        QCOMPARE(one.size(), 1);
        QVERIFY(one.first().phonetics);
        QCOMPARE(ContentParser::parseLanguages("<languages/>").size(), 0);
    }

    // Attributes count the same as child elements. Names starting with grammar_ are gathered into
    // one map under the rest of the name, so grammar_en="true" becomes the key "en" with the value
    // true.
    void fieldsMayBeAttributes()
    {
        const auto rows = ContentParser::parseLanguages(
            R"(<languages><language language_name_en="Thai" phonetics="true" grammar_en="true" grammar_de="false"/></languages>)");
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].language_name_en, QStringLiteral("Thai"));
        QVERIFY(rows[0].phonetics);
        QCOMPARE(rows[0].grammar.value(QStringLiteral("en")), true);
        QCOMPARE(rows[0].grammar.value(QStringLiteral("de")), false);
        // contains() is needed here, since value() gives false both for a stored false and for a
        // missing key.
        QVERIFY(!rows[0].grammar.contains(QStringLiteral("fr")));
    }

    void booleansFromTheirText_data()
    {
        QTest::addColumn<QString>("field"); // "<none>": absent
        QTest::addColumn<bool>("expected");
        QTest::addRow("true") << "true" << true;
        QTest::addRow("false") << "false" << false;
        QTest::addRow("one") << "1" << true;
        QTest::addRow("zero") << "0" << false;
        QTest::addRow("other text") << "yes" << false;
        QTest::addRow("empty") << "" << false;
        QTest::addRow("absent") << "<none>" << false;
    }
    void booleansFromTheirText()
    {
        QFETCH(QString, field);
        QFETCH(bool, expected);
        const QString row = field == QLatin1String("<none>") ? QString() : "<phonetics>" + field + "</phonetics>";
        const auto rows = ContentParser::parseLanguages(("<languages><language>" + row + "</language></languages>").toUtf8());
        QCOMPARE(rows.first().phonetics, expected);
    }

    // The sorting value is decoded to a number, but names must skip that step: decodeSimple would
    // turn the German name "true" into a bool. Outer blanks survive, and &amp; arrives as a plain
    // ampersand.
    void namesAndHtmlKeepTheirText()
    {
        const auto lessons = ContentParser::parseLessons(
            "<lessons><lesson><lesson_sorting>7</lesson_sorting><lesson_Name_en>007</lesson_Name_en>"
            "<lesson_Name_de>true</lesson_Name_de><lesson_Name_fr> spaced &amp; escaped </lesson_Name_fr></lesson></lessons>");
        QCOMPARE(lessons.first().lesson_sorting, QVariant(7));
        QCOMPARE(lessons.first().nameIn(QStringLiteral("en")), QStringLiteral("007"));
        QCOMPARE(lessons.first().nameIn(QStringLiteral("de")), QStringLiteral("true"));
        QCOMPARE(lessons.first().nameIn(QStringLiteral("fr")), QStringLiteral(" spaced & escaped "));
        // CDATA lets the tags and the bare < through as text. The empty second item still takes
        // its place in the list, and asking it for HTML yields an empty string.
        const auto grammar = ContentParser::parseGrammar(
            "<languages><item><grammar_en><![CDATA[<h1>A</h1><p>1 < 2</p>]]></grammar_en></item><item/></languages>");
        QCOMPARE(grammar.size(), 2);
        QCOMPARE(grammar[0].htmlIn(QStringLiteral("en")), QStringLiteral("<h1>A</h1><p>1 < 2</p>"));
        QCOMPARE(grammar[1].htmlIn(QStringLiteral("en")), QString());
    }

    void wholeNumbers_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<double>("expected"); // NaN: none
        QTest::addRow("number") << QVariant(4) << 4.0;
        // 2.7 must become 2, so the fraction is cut off and not rounded.
        QTest::addRow("fraction") << QVariant(2.7) << 2.0;
        QTest::addRow("leading zero") << QVariant("03") << 3.0;
        QTest::addRow("leading digits") << QVariant("12abc") << 12.0;
        QTest::addRow("text") << QVariant("abc") << qQNaN();
        QTest::addRow("absent") << QVariant() << qQNaN();
    }
    void wholeNumbers()
    {
        QFETCH(QVariant, value);
        QFETCH(double, expected);
        const double got = ContentParser::wholeNumber(value);
        // NaN is unequal even to itself, so it serves as the marker for "no number" and gets its
        // own check.
        if (qIsNaN(expected))
            QVERIFY(qIsNaN(got));
        else
            QCOMPARE(got, expected);
    }

    void rejectedText_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addRow("empty") << QByteArray();
        // The input stops in the middle of a value. It has to throw and not return the row read so
        // far.
        QTest::addRow("truncated") << QByteArray("<languages><language><phonetics>tr");
        QTest::addRow("two roots") << QByteArray("<languages/><languages/>");
        QTest::addRow("foreign root") << QByteArray("<lessons><language/></lessons>");
        QTest::addRow("undeclared entity") << QByteArray("<languages>&nope;</languages>");
        // Forty nested elements inside the root make 41 levels. The tags are balanced, so it is
        // the depth that must be refused.
        QTest::addRow("too deep") << QByteArray("<languages>") + QByteArray("<a>").repeated(40)
                                            + QByteArray("</a>").repeated(40) + QByteArray("</languages>");
    }
    void rejectedText()
    {
        QFETCH(QByteArray, xml);
        QVERIFY_THROWS_EXCEPTION(QuveraError, ContentParser::parseLanguages(xml));
    }

    // The root and row names are free here: <row> and <other/> both become items. The first <id>
    // wins over the second, text inside nested markup is joined ("a" and "b" give "ab"), and an
    // unknown child with its own children is passed over.
    void itemsTakeTheFirstOfRepeatedChildren()
    {
        // target and nativeColumn name the child elements to read, while nativeCode is carried
        // into each item as it is.
        ContentParser::ItemContext c;
        c.target = QStringLiteral("tha");
        c.nativeCode = QStringLiteral("en");
        c.nativeColumn = QStringLiteral("eng");
        const auto items = ContentParser::parseItems(
            "<x><row><id>1-1-1-1</id><id>9</id><tha>a<b>b</b></tha><eng>e</eng><unknown><deep/></unknown></row>"
            "<other/></x>",
            c);
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0].id, QStringLiteral("1-1-1-1"));
        QCOMPARE(items[0].text_target_0, QStringLiteral("ab"));
        QCOMPARE(items[0].text_native, QStringLiteral("e"));
        QCOMPARE(items[0].nativeCode, QStringLiteral("en"));
        QCOMPARE(items[1].image_url, QStringLiteral(".jpg"));
        // The row is complete but the root is never closed, so one good row does not save a broken
        // document.
        QVERIFY_THROWS_EXCEPTION(QuveraError, ContentParser::parseItems("<x><row><id>1</id></row>", c));
    }
};

QTEST_GUILESS_MAIN(TestContentXml)
#include "tst_content_xml.moc"
