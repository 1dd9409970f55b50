/*
 * Checks the wording of the demo course's source files rather than any application code. Three XML
 * files are flattened into a list of texts, each tagged with its file, row and field. One test
 * runs patterns of forbidden forms over the fields of a language, and another collects the
 * romanisations of each Thai text and demands a single spelling. Since an unreadable file simply
 * yields no texts, counts in each test make sure that there was something to check.
 */
#include "TestSupport.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// A text of the course source, named by its file and field for the failure message.
struct SourceText {
    QString where;
    QString field;
    QString text;
};

// Every leaf text of an XML file of the demo course, HTML of the grammar notes
// reduced to its words.
QList<SourceText> readTexts(const QString& file)
{
    QList<SourceText> texts;
    QFile f(sourceDir() + QStringLiteral("/course/demo/") + file);
    if (!f.open(QIODevice::ReadOnly))
        return texts;
    QXmlStreamReader xml(&f);
    QString field, text;
    // Counts the item and lesson elements begun so far, so the first one is reported as row 1.
    int row = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            // Each start tag overwrites the name and drops the text so far, so a parent's own text
            // is never kept. In <item><tha>x</tha></item> only </tha> matches the remembered name.
            // The name is then cleared, and </item> finds no match.
            field = xml.name().toString();
            text.clear();
            if (field == u"item" || field == u"lesson")
                ++row;
        } else if (xml.isCharacters()) {
            text += xml.text();
        } else if (xml.isEndElement() && xml.name() == field) {
            static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
            // Tags become spaces and not nothing, so that words in neighbouring elements do not
            // run together: "<p>a</p><p>b</p>" must not read as "ab".
            texts.append({QStringLiteral("%1 row %2").arg(file).arg(row), field,
                          QString(text).replace(tag, QStringLiteral(" "))});
            field.clear();
        }
    }
    // After a parse error the texts already read are thrown away, so half a file can't pass for a
    // whole one.
    return xml.hasError() ? QList<SourceText>{} : texts;
}

QList<SourceText> allTexts()
{
    return readTexts(QStringLiteral("qv_content.xml")) + readTexts(QStringLiteral("lesson_content_d01.xml"))
           + readTexts(QStringLiteral("grammar_tha.xml"));
}

// The item column, lesson-name field and grammar field of one native language.
QStringList fieldsOf(const QString& itemColumn, const QString& code)
{
    // Item columns use three-letter names and the other files two-letter codes, as in "fra" with
    // "fr", so both have to be passed in.
    return {itemColumn, QStringLiteral("lesson_Name_") + code, QStringLiteral("grammar_") + code};
}

// Without Unicode properties ê is no word character, and \b would not see the end of "bebê" before
// a space. Ignoring case also catches forms at the start of a sentence.
const QRegularExpression::PatternOptions unicode =
    QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::CaseInsensitiveOption;

} // namespace

// The texts of the course source read as the interface's languages are written.
class TestDemoCourseTexts : public QObject
{
    Q_OBJECT
private slots:
    void sourceIsRead();
    void textsFollowTheirLanguage_data();
    void textsFollowTheirLanguage();
    void romanisationIsOneSpelling();
};

// A comparison adds 1 when true, so this counts one Portuguese text per item and one French text
// per grammar note.
void TestDemoCourseTexts::sourceIsRead()
{
    const QList<SourceText> texts = allTexts();
    int items = 0, notes = 0;
    for (const SourceText& t : texts) {
        items += t.field == u"por";
        notes += t.field == u"grammar_fr";
    }
    QCOMPARE(items, 72);
    QCOMPARE(notes, 4);
}

void TestDemoCourseTexts::textsFollowTheirLanguage_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("forbidden");

    const QStringList fr = fieldsOf(QStringLiteral("fra"), QStringLiteral("fr"));
    const QStringList it = fieldsOf(QStringLiteral("ita"), QStringLiteral("it"));
    const QStringList pt = fieldsOf(QStringLiteral("por"), QStringLiteral("pt"));
    // Matches a sign that follows anything but a no-break space (U+00A0 or the narrow U+202F), or
    // that opens the text. "Bonjour !" with an ordinary space is therefore reported.
    QTest::addRow("French: no-break space before ; : ? ! and »")
        << fr << QStringLiteral("[^\\x{00A0}\\x{202F}][;:?!»]|^[;:?!»]");
    QTest::addRow("French: no-break space after «") << fr << QStringLiteral("«[^\\x{00A0}\\x{202F}]|«$");
    QTest::addRow("French: typographic apostrophe") << fr << QStringLiteral("'");
    QTest::addRow("Italian: typographic apostrophe") << it << QStringLiteral("'");
    // With Unicode properties on, \s covers no-break spaces too, so the French spacing would be
    // reported in Italian.
    QTest::addRow("Italian: no space before ; : ? !") << it << QStringLiteral("\\s[;:?!]");
    // The \b on both sides limits the match to whole words: "trem" is reported, "tremer" is not.
    QTest::addRow("Portuguese: European, not Brazilian forms")
        << pt
        << QStringLiteral("\\b(sorvete|cachorro|bebê|policial|ônibus|trem|celular|suco|prédios?|você|"
                          "macarrão|banheiro)\\b");
    QTest::addRow("Spanish notes: tú, not usted")
        << QStringList{QStringLiteral("grammar_es")}
        << QStringLiteral("\\b(usted|ustedes|ponga|termine|escuche|mire|repita)\\b");
    // Only the informal forms are searched for. dein\w* takes in endings such as "deine" and
    // "deinem", while \b keeps "durch" from matching "du".
    QTest::addRow("German notes: Sie, not du")
        << QStringList{QStringLiteral("grammar_de")} << QStringLiteral("\\b(du|dich|dir|dein\\w*)\\b");
}

void TestDemoCourseTexts::textsFollowTheirLanguage()
{
    QFETCH(QStringList, fields);
    QFETCH(QString, forbidden);
    const QRegularExpression bad(forbidden, unicode);
    // An invalid pattern never matches, so without this check a typing error in a row would look
    // like a pass.
    QVERIFY(bad.isValid());
    int checked = 0;
    for (const SourceText& t : allTexts()) {
        if (!fields.contains(t.field))
            continue;
        ++checked;
        const QRegularExpressionMatch m = bad.match(t.text);
        QVERIFY2(!m.hasMatch(), qPrintable(QStringLiteral("%1 <%2>: \"%3\" in \"%4\"")
                                               .arg(t.where, t.field, m.captured(), t.text)));
    }
    // A misspelled field name would select no texts and let the row pass without testing anything.
    QVERIFY(checked > 0);
}

void TestDemoCourseTexts::romanisationIsOneSpelling()
{
    // Thai text -> romanisations, from the items and from "ไทย (roman" in every note.
    QHash<QString, QSet<QString>> spellings;
    // Kept only for the failure message, to show where each Thai text was found.
    QHash<QString, QString> seenIn;
    // Lower-case words with single spaces between them. A placeholder may stand from the second
    // word on, so "pen @COUNTRY@" fits and "Pen" does not.
    const QRegularExpression form(QStringLiteral("^[a-z]+( ([a-z]+|@COUNTRY@|@LANGUAGE@))*$"));
    // Pairs an unbroken run of Thai letters with the Latin words after the bracket, up to a comma
    // or the closing bracket. Capitals are let in on purpose of the next check: form then rejects
    // them, where a narrower pattern would skip the pair unseen.
    const QRegularExpression inNotes(QStringLiteral("([\\x{0E00}-\\x{0E7F}]+) \\(([a-zA-Z ]+)[,)]"));

    const QList<SourceText> items = readTexts(QStringLiteral("qv_content.xml"));
    QString thai;
    for (const SourceText& t : items) {
        if (t.field == u"tha") {
            // Remembered for the tha1 that follows, so tha has to come before tha1 within an item.
            thai = t.text;
        } else if (t.field == u"tha1") {
            QVERIFY2(form.match(t.text).hasMatch(), qPrintable(t.where + QStringLiteral(": ") + t.text));
            // A set drops repeats, so a text that is always spelled the same way ends with exactly
            // one entry.
            spellings[thai].insert(t.text);
            seenIn[thai] += t.where + QStringLiteral(" ");
        }
    }
    int fromNotes = 0;
    for (const SourceText& t : readTexts(QStringLiteral("grammar_tha.xml"))) {
        for (auto it = inNotes.globalMatch(t.text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString roman = m.captured(2).trimmed();
            QVERIFY2(form.match(roman).hasMatch(),
                     qPrintable(QStringLiteral("%1 %2: %3").arg(t.where, t.field, roman)));
            spellings[m.captured(1)].insert(roman);
            seenIn[m.captured(1)] += t.where + QStringLiteral(" ") + t.field + QStringLiteral(" ");
            ++fromNotes;
        }
    }
    // Guards the pattern itself: if the notes changed their layout and it stopped matching, the
    // comparison would quietly cover the items alone.
    QVERIFY(fromNotes > 100);
    for (auto it = spellings.cbegin(); it != spellings.cend(); ++it) {
        QStringList forms = it.value().values();
        // A set has no fixed order, so sorting keeps the failure message the same from run to run.
        forms.sort();
        QVERIFY2(forms.size() == 1, qPrintable(QStringLiteral("%1 is spelled %2 (%3)")
                                                   .arg(it.key(), forms.join(QStringLiteral(" / ")),
                                                        seenIn.value(it.key()).trimmed())));
    }
}

QTEST_GUILESS_MAIN(TestDemoCourseTexts)
#include "tst_demo_course_texts.moc"
