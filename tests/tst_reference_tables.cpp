/*
 * Pins down what the ReferenceTables accessors return: their key sets, chosen values, exact
 * characters, and the font family and size that labelFont derives from them. The data-driven tests
 * pair a function whose name ends in _data with the test body, which runs once per row. The key
 * lists in the anonymous namespace are the expected side of the comparisons, so adding a language
 * means changing them together with the fixed counts further down. No test changes a table, so
 * they can run in any order.
 */
#include "settings/ReferenceTables.h"

#include <QSet>
#include <QTest>

#include <functional>

namespace {

using Keys = std::function<QStringList()>;

// Wraps a table accessor in a callable, so that tables with int, bool, double, string or nested
// values all fit in the same test column. The table is read when the test body calls the result,
// not when the row is added.
template<typename T>
Keys keysOf(const QHash<QString, T> &(*table)())
{
    // The function pointer is captured by value, because the callable outlives this call inside
    // the test data.
    return [table] { return table().keys(); };
}

// Drops order and duplicates, so a caller that cares about duplicates has to compare the sizes as
// well.
QSet<QString> asSet(const QStringList &l) { return {l.begin(), l.end()}; }

// The order counts: codeLists compares this list element by element, and countsOfCarriedTables
// relies on "ids" standing at index 10 and "esp" at index 11.
QStringList allTargets()
{
    return {"tha", "cma", "tga", "vie", "kor", "hin", "ara", "jpn", "mly", "mya", "ids",
            "esp", "spa", "ger", "ita", "fra", "eng", "ukr", "por", "rus", "pol", "srp"};
}

// Gives the target list minus some codes. Dropping "esp" from the 22 targets leaves the 21 that
// have names.
QStringList targetsWithout(const QStringList &drop)
{
    QStringList l = allTargets();
    // A code that is not in the list is passed over silently, so a misspelt one would leave the
    // list at full length.
    for (const QString &d : drop)
        l.removeAll(d);
    return l;
}

// Native codes have two letters and target codes three, and the two sets share no code. The order
// matters to codeLists; the key tests ignore it.
QStringList allNatives() { return {"en", "de", "fr", "es", "jp", "ko", "cn", "it", "ar", "ru", "pt", "po"}; }

// The eight targets that have an entry in the two phonetic name tables. It is used for set
// comparison, so its order is free.
const QStringList romanisedTargets = {"ara", "cma", "hin", "jpn", "kor", "rus", "tha", "ukr"};

// Builds a text from code points, so the expectation does not depend on how
// this file is encoded or normalised.
QString cp(std::initializer_list<char32_t> points)
{
    QString s;
    // The length of 1 is needed, since p is a single code point with no terminating zero after it.
    // A point above 0xFFFF would be appended as two QChars.
    for (char32_t p : points)
        s.append(QString::fromUcs4(&p, 1));
    return s;
}

} // namespace

// Lets a QVariant, and so a test column, hold the callable. The macro has to be used outside any
// namespace, hence its place after the anonymous one has closed.
Q_DECLARE_METATYPE(Keys)

class TstReferenceTables : public QObject
{
    Q_OBJECT

private slots:
    // Unlike the table keys, these two lists are compared in order, because a code's position in
    // them carries meaning.
    void codeLists()
    {
        QCOMPARE(ReferenceTables::targetCodes(), allTargets());
        QCOMPARE(ReferenceTables::nativeCodes(), allNatives());
    }

    // Each row pairs a way to read a table's keys with the codes expected there. The rows fall
    // into groups: all targets, targets without "esp", romanised targets, and native codes.
    void keysOfEveryTable_data()
    {
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<QStringList>("expected");

        QTest::addRow("LANGUAGES") << keysOf(&ReferenceTables::LANGUAGES) << allTargets();
        QTest::addRow("WESTPICS") << keysOf(&ReferenceTables::WESTPICS) << allTargets();
        QTest::addRow("TARGETFONTMOBILE") << keysOf(&ReferenceTables::TARGETFONTMOBILE) << allTargets();
        QTest::addRow("PHOENTICFONTMOBILE") << keysOf(&ReferenceTables::PHOENTICFONTMOBILE) << allTargets();
        QTest::addRow("FONTSIZEMOBILETARGET0") << keysOf(&ReferenceTables::FONTSIZEMOBILETARGET0) << allTargets();
        QTest::addRow("FONTSIZEMOBILETARGET1") << keysOf(&ReferenceTables::FONTSIZEMOBILETARGET1) << allTargets();
        QTest::addRow("MOBILEFONTLOADER") << keysOf(&ReferenceTables::MOBILEFONTLOADER) << allTargets();
        QTest::addRow("HAVEAUDIOMP3FILES") << keysOf(&ReferenceTables::HAVEAUDIOMP3FILES) << allTargets();
        QTest::addRow("FONTSIZEDESKTOP") << keysOf(&ReferenceTables::FONTSIZEDESKTOP) << allTargets();
        QTest::addRow("PHOENTICFONTDESKTOP") << keysOf(&ReferenceTables::PHOENTICFONTDESKTOP) << allTargets();

        // "esp" has fonts, sizes and a picture setting but no name of its own, so the name tables
        // hold 21 targets instead of 22.
        QTest::addRow("LANGUAGETARGET without esp") << keysOf(&ReferenceTables::LANGUAGETARGET) << targetsWithout({"esp"});
        QTest::addRow("COUNTRYTARGET without esp") << keysOf(&ReferenceTables::COUNTRYTARGET) << targetsWithout({"esp"});
        QTest::addRow("LANGUAGETARPHONETICS romanised only") << keysOf(&ReferenceTables::LANGUAGETARPHONETICS) << romanisedTargets;
        QTest::addRow("COUNTRYTARPHONETICS romanised only") << keysOf(&ReferenceTables::COUNTRYTARPHONETICS) << romanisedTargets;

        QTest::addRow("ISOCONVERT") << keysOf(&ReferenceTables::ISOCONVERT) << allNatives();
        // Ten of the twelve natives have an index. nativeIsoList checks that the same ten,
        // numbered from 1, make up the entry list.
        QTest::addRow("INDEX_NATIVEISO without ar, po")
            << keysOf(&ReferenceTables::INDEX_NATIVEISO) << QStringList{"en", "de", "fr", "es", "jp", "ko", "cn", "it", "ru", "pt"};
        QTest::addRow("LANGUAGENAMESNATIVE natives") << keysOf(&ReferenceTables::LANGUAGENAMESNATIVE) << allNatives();
        QTest::addRow("COUNTRYNAMESNATIVE natives") << keysOf(&ReferenceTables::COUNTRYNAMESNATIVE) << allNatives();
        // Adds two rows for each of the 12 natives, 24 in all, so that a failure names the inner
        // table with the wrong keys.
        for (const QString &n : allNatives()) {
            // n is captured by copy, because the loop is over by the time the test body calls
            // this. If the native code were missing, value(n) would give an empty table and the
            // row would fail on its size, 0 against 21.
            QTest::addRow("LANGUAGENAMESNATIVE[%s] targets", qPrintable(n))
                << Keys([n] { return ReferenceTables::LANGUAGENAMESNATIVE().value(n).keys(); }) << targetsWithout({"esp"});
            QTest::addRow("COUNTRYNAMESNATIVE[%s] targets", qPrintable(n))
                << Keys([n] { return ReferenceTables::COUNTRYNAMESNATIVE().value(n).keys(); }) << targetsWithout({"esp"});
        }
    }
    void keysOfEveryTable()
    {
        QFETCH(Keys, keys);
        QFETCH(QStringList, expected);
        const QStringList got = keys();
        // Sizes are compared before the sets, since turning a list into a set would hide a code
        // listed twice. Sets are needed because QHash returns its keys in no fixed order.
        QCOMPARE(got.size(), expected.size());
        QCOMPARE(asSet(got), asSet(expected));
    }

    // Codes near to real ones: lookups neither fold case nor trim blanks, so "THA" and " tha"
    // count as unknown just like "xyz".
    void unknownCodeGivesNothingAndInsertsNothing_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addRow("empty") << QString();
        QTest::addRow("unknown target") << QStringLiteral("xyz");
        QTest::addRow("upper case") << QStringLiteral("THA");
        QTest::addRow("padded") << QStringLiteral(" tha");
    }
    // Looks up an unknown code in every way a caller may use, then checks that the tables have
    // neither gained the key nor grown.
    void unknownCodeGivesNothingAndInsertsNothing()
    {
        QFETCH(QString, code);
        // References, not copies: the size checks at the end have to see the shared tables
        // themselves.
        const auto &languages = ReferenceTables::LANGUAGES();
        const auto &fonts = ReferenceTables::TARGETFONTMOBILE();
        const auto &sizes = ReferenceTables::FONTSIZEMOBILETARGET0();
        const auto &west = ReferenceTables::WESTPICS();
        const auto &names = ReferenceTables::LANGUAGETARGET();
        const auto &native = ReferenceTables::LANGUAGENAMESNATIVE();

        QCOMPARE(languages.value(code), 0);
        // On a const QHash the index operator returns a default value and inserts nothing. On a
        // non-const one it would add the key, which is what the const accessors rule out.
        QCOMPARE(languages[code], 0);
        // An invalid QVariant means that there is no entry. It differs from the stored value
        // false, which "cma" and "jpn" have in this table.
        QVERIFY(!fonts.value(code).isValid());
        // The raw table gives 0.0 for an unknown code, which would shrink text to nothing if used
        // as a factor. labelFontSizeFactor gives 1.0 instead, as the labelFont rows show.
        QCOMPARE(sizes.value(code), 0.0);
        QCOMPARE(west.value(code), false);
        QVERIFY(names.value(code).isNull());
        QVERIFY(native.value(code).isEmpty());
        // A known native with an unknown target: the outer lookup succeeds and the inner one has
        // to come back empty.
        QVERIFY(native.value(QStringLiteral("en")).value(code).isNull());

        QVERIFY(!languages.contains(code));
        QVERIFY(!fonts.contains(code));
        QVERIFY(!names.contains(code));
        QVERIFY(!native.contains(code));
        // The counts repeat the key lists: 22 targets, 21 with names, 12 natives. An entry
        // inserted by a lookup above would raise one of them.
        QCOMPARE(languages.size(), 22);
        QCOMPARE(fonts.size(), 22);
        QCOMPARE(sizes.size(), 22);
        QCOMPARE(names.size(), 21);
        QCOMPARE(native.size(), 12);
        QCOMPARE(native.value(QStringLiteral("en")).size(), 21);
    }

    // States the "esp" rule directly: no entry in the name tables, not even under the Spanish
    // native "es", but still one in the font table. "spa" is the code that carries the name.
    void namesHaveNoEntryForEsp()
    {
        QVERIFY(!ReferenceTables::LANGUAGETARGET().contains("esp"));
        QVERIFY(!ReferenceTables::COUNTRYTARGET().contains("esp"));
        QVERIFY(!ReferenceTables::LANGUAGENAMESNATIVE().value("es").contains("esp"));
        QVERIFY(ReferenceTables::LANGUAGETARGET().contains("spa"));
        // "eng" stands for the targets outside the romanised eight, which have no phonetic name.
        QVERIFY(!ReferenceTables::LANGUAGETARPHONETICS().contains("eng"));
        QVERIFY(ReferenceTables::TARGETFONTMOBILE().contains("esp"));
    }

    // Passes native codes to target tables and target codes to native tables. Each lookup has to
    // miss, so a mix-up gives an empty result and not another language's data.
    void targetAndNativeCodesDoNotMix()
    {
        QVERIFY(ReferenceTables::LANGUAGETARGET().value("en").isNull());
        // 0 can only mean a missing entry here, because the stored row numbers start at 1.
        QCOMPARE(ReferenceTables::LANGUAGES().value("en"), 0);
        QVERIFY(ReferenceTables::ISOCONVERT().value("eng").isNull());
        QVERIFY(ReferenceTables::LANGUAGENAMESNATIVE().value("tha").isEmpty());
        QVERIFY(ReferenceTables::COUNTRYNAMESNATIVE().value("eng").isEmpty());
        // Native "es" converts to "spa". No native code leads to "esp", so a converted code never
        // lands on the target without a name.
        QVERIFY(!ReferenceTables::ISOCONVERT().values().contains("esp"));
        QCOMPARE(ReferenceTables::LANGUAGENAMESNATIVE().size(), 12);
        QCOMPARE(ReferenceTables::ISOCONVERT().size(), 12);
    }

    // Values are wrapped in QVariant so that numbers, booleans and strings share one column. The
    // lookups run here, while the rows are built; the body just compares.
    void entries_data()
    {
        QTest::addColumn<QVariant>("got");
        QTest::addColumn<QVariant>("expected");
        using RT = ReferenceTables;

        // These numbers are not list positions plus one: "por" stands at index 18 of the target
        // codes but has number 20, and "pol" at index 20 has 19.
        QTest::addRow("LANGUAGES tha") << QVariant(RT::LANGUAGES().value("tha")) << QVariant(1);
        QTest::addRow("LANGUAGES ukr") << QVariant(RT::LANGUAGES().value("ukr")) << QVariant(18);
        QTest::addRow("LANGUAGES pol") << QVariant(RT::LANGUAGES().value("pol")) << QVariant(19);
        QTest::addRow("LANGUAGES por") << QVariant(RT::LANGUAGES().value("por")) << QVariant(20);
        QTest::addRow("LANGUAGES rus") << QVariant(RT::LANGUAGES().value("rus")) << QVariant(21);
        QTest::addRow("LANGUAGES srp") << QVariant(RT::LANGUAGES().value("srp")) << QVariant(22);

        QTest::addRow("ISOCONVERT es") << QVariant(RT::ISOCONVERT().value("es")) << QVariant("spa");
        QTest::addRow("ISOCONVERT cn") << QVariant(RT::ISOCONVERT().value("cn")) << QVariant("cma");
        QTest::addRow("ISOCONVERT jp") << QVariant(RT::ISOCONVERT().value("jp")) << QVariant("jpn");
        QTest::addRow("ISOCONVERT ko") << QVariant(RT::ISOCONVERT().value("ko")) << QVariant("kor");
        QTest::addRow("ISOCONVERT de") << QVariant(RT::ISOCONVERT().value("de")) << QVariant("ger");
        QTest::addRow("ISOCONVERT ar") << QVariant(RT::ISOCONVERT().value("ar")) << QVariant("ara");
        QTest::addRow("ISOCONVERT po") << QVariant(RT::ISOCONVERT().value("po")) << QVariant("pol");
        QTest::addRow("ISOCONVERT pt") << QVariant(RT::ISOCONVERT().value("pt")) << QVariant("por");

        // "ids" and "esp" are neighbours on the two sides of the split at index 11 that
        // countsOfCarriedTables checks in full.
        QTest::addRow("WESTPICS tha") << QVariant(RT::WESTPICS().value("tha")) << QVariant(false);
        QTest::addRow("WESTPICS ids") << QVariant(RT::WESTPICS().value("ids")) << QVariant(false);
        QTest::addRow("WESTPICS esp") << QVariant(RT::WESTPICS().value("esp")) << QVariant(true);
        QTest::addRow("WESTPICS srp") << QVariant(RT::WESTPICS().value("srp")) << QVariant(true);

        // This table stores QVariant values already, so they go into the row without another
        // wrapper.
        QTest::addRow("TARGETFONTMOBILE spa") << RT::TARGETFONTMOBILE().value("spa") << QVariant("_sans");
        QTest::addRow("TARGETFONTMOBILE esp") << RT::TARGETFONTMOBILE().value("esp") << QVariant("engFont");
        QTest::addRow("TARGETFONTMOBILE kor") << RT::TARGETFONTMOBILE().value("kor") << QVariant("NanumGothic");
        // The entry is the boolean false, not a font name. A missing entry would be an invalid
        // QVariant and fail the type comparison.
        QTest::addRow("TARGETFONTMOBILE cma is false") << RT::TARGETFONTMOBILE().value("cma") << QVariant(false);
        QTest::addRow("TARGETFONTMOBILE jpn is false") << RT::TARGETFONTMOBILE().value("jpn") << QVariant(false);
        QTest::addRow("PHOENTICFONTMOBILE hin") << QVariant(RT::PHOENTICFONTMOBILE().value("hin")) << QVariant("hinFont");
        QTest::addRow("PHOENTICFONTMOBILE cma") << QVariant(RT::PHOENTICFONTMOBILE().value("cma")) << QVariant("engFont");
        // The two size tables differ for the same target: 0.84 for the standard text of "jpn" and
        // 0.92 for its phonetic text.
        QTest::addRow("FONTSIZEMOBILETARGET0 jpn") << QVariant(RT::FONTSIZEMOBILETARGET0().value("jpn")) << QVariant(0.84);
        QTest::addRow("FONTSIZEMOBILETARGET1 jpn") << QVariant(RT::FONTSIZEMOBILETARGET1().value("jpn")) << QVariant(0.92);
        QTest::addRow("FONTSIZEMOBILETARGET0 cma") << QVariant(RT::FONTSIZEMOBILETARGET0().value("cma")) << QVariant(0.8);

        QTest::addRow("MOBILEFONTLOADER kor") << QVariant(RT::MOBILEFONTLOADER().value("kor")) << QVariant(false);
        QTest::addRow("MOBILEFONTLOADER tha") << QVariant(RT::MOBILEFONTLOADER().value("tha")) << QVariant(true);
        QTest::addRow("HAVEAUDIOMP3FILES mya") << QVariant(RT::HAVEAUDIOMP3FILES().value("mya")) << QVariant(true);
        QTest::addRow("HAVEAUDIOMP3FILES ids") << QVariant(RT::HAVEAUDIOMP3FILES().value("ids")) << QVariant(false);
        QTest::addRow("FONTSIZEDESKTOP vie") << QVariant(RT::FONTSIZEDESKTOP().value("vie")) << QVariant(1.15);
        QTest::addRow("FONTSIZEDESKTOP ara") << QVariant(RT::FONTSIZEDESKTOP().value("ara")) << QVariant(1.4);
        QTest::addRow("FONTSIZEDESKTOP mya") << QVariant(RT::FONTSIZEDESKTOP().value("mya")) << QVariant(1.2);
        QTest::addRow("PHOENTICFONTDESKTOP hin") << QVariant(RT::PHOENTICFONTDESKTOP().value("hin")) << QVariant("DedicatedFont");
        QTest::addRow("PHOENTICFONTDESKTOP eng") << QVariant(RT::PHOENTICFONTDESKTOP().value("eng")) << QVariant("engFont");
        // Font names are case-sensitive here: "EngFont" and "engFont" are two values, and
        // countsOfCarriedTables counts them apart.
        QTest::addRow("PHOENTICFONTDESKTOP tha capital E") << QVariant(RT::PHOENTICFONTDESKTOP().value("tha")) << QVariant("EngFont");
        QTest::addRow("INDEX_NATIVEISO pt") << QVariant(RT::INDEX_NATIVEISO().value("pt")) << QVariant(10);

        QTest::addRow("LANGUAGETARGET spa") << QVariant(RT::LANGUAGETARGET().value("spa")) << QVariant("español");
        QTest::addRow("LANGUAGETARGET fra") << QVariant(RT::LANGUAGETARGET().value("fra")) << QVariant("France");
        QTest::addRow("COUNTRYTARGET eng") << QVariant(RT::COUNTRYTARGET().value("eng")) << QVariant("England");
        QTest::addRow("COUNTRYTARPHONETICS rus") << QVariant(RT::COUNTRYTARPHONETICS().value("rus")) << QVariant("Rassii");

        // The native tables list their columns in another order than
        // ISOCONVERT ("ar" before "ko"); each value must sit under its own code.
        const auto &lang = RT::LANGUAGENAMESNATIVE();
        const auto &country = RT::COUNTRYNAMESNATIVE();
        QTest::addRow("LANGUAGENAMESNATIVE ar tha") << QVariant(lang.value("ar").value("tha")) << QVariant("التايلاندية");
        QTest::addRow("LANGUAGENAMESNATIVE ko tha") << QVariant(lang.value("ko").value("tha")) << QVariant("타이어");
        QTest::addRow("LANGUAGENAMESNATIVE ko cma") << QVariant(lang.value("ko").value("cma")) << QVariant("만다린 오렌지");
        QTest::addRow("LANGUAGENAMESNATIVE cn eng") << QVariant(lang.value("cn").value("eng")) << QVariant("英語");
        QTest::addRow("LANGUAGENAMESNATIVE en por spelling") << QVariant(lang.value("en").value("por")) << QVariant("Portugese");
        QTest::addRow("LANGUAGENAMESNATIVE po por") << QVariant(lang.value("po").value("por")) << QVariant("Portugalski");
        QTest::addRow("LANGUAGENAMESNATIVE it spa") << QVariant(lang.value("it").value("spa")) << QVariant("Spagnolo SA");
        QTest::addRow("LANGUAGENAMESNATIVE de tha") << QVariant(lang.value("de").value("tha")) << QVariant("Thailändisch");
        QTest::addRow("LANGUAGENAMESNATIVE ru vie") << QVariant(lang.value("ru").value("vie")) << QVariant("вьетнамский");
        QTest::addRow("LANGUAGENAMESNATIVE pt srp") << QVariant(lang.value("pt").value("srp")) << QVariant("Sérvio");
        QTest::addRow("COUNTRYNAMESNATIVE it cma") << QVariant(country.value("it").value("cma")) << QVariant("Porcellana");
        QTest::addRow("COUNTRYNAMESNATIVE fr ids") << QVariant(country.value("fr").value("ids")) << QVariant("l Indonésie");
        QTest::addRow("COUNTRYNAMESNATIVE ru srp") << QVariant(country.value("ru").value("srp")) << QVariant("Сербии");
        QTest::addRow("COUNTRYNAMESNATIVE ar ara") << QVariant(country.value("ar").value("ara")) << QVariant("مصر");
        QTest::addRow("COUNTRYNAMESNATIVE ko kor") << QVariant(country.value("ko").value("kor")) << QVariant("한국");
        QTest::addRow("COUNTRYNAMESNATIVE jp kor") << QVariant(country.value("jp").value("kor")) << QVariant("韓");
        QTest::addRow("COUNTRYNAMESNATIVE cn eng") << QVariant(country.value("cn").value("eng")) << QVariant("聯合王國");
        QTest::addRow("COUNTRYNAMESNATIVE po eng") << QVariant(country.value("po").value("eng")) << QVariant("UK");
        QTest::addRow("COUNTRYNAMESNATIVE es vie") << QVariant(country.value("es").value("vie")) << QVariant("Vietnam");
        QTest::addRow("COUNTRYNAMESNATIVE pt vie") << QVariant(country.value("pt").value("vie")) << QVariant("Vietnã");
    }
    // A row that expects a plain false or 0 can't tell a stored value from a missing key;
    // keysOfEveryTable covers that by checking the keys.
    void entries()
    {
        QFETCH(QVariant, got);
        QFETCH(QVariant, expected);
        // Same value and same kind: false must not turn into "false" or 0.
        QCOMPARE(got.metaType(), expected.metaType());
        QCOMPARE(got, expected);
    }

    // Guards whole tables by counting, where entries checks single values: a changed entry shifts
    // a total even if no row names it.
    void countsOfCarriedTables()
    {
        // Iterating over a QHash with plain iterators yields the values, not the keys, so
        // std::count works on the flags directly.
        auto countTrue = [](const QHash<QString, bool> &t) { return std::count(t.begin(), t.end(), true); };
        QCOMPARE(countTrue(ReferenceTables::WESTPICS()), 11);
        QCOMPARE(countTrue(ReferenceTables::MOBILEFONTLOADER()), 19);
        QCOMPARE(countTrue(ReferenceTables::HAVEAUDIOMP3FILES()), 10);
        const auto &desk = ReferenceTables::FONTSIZEDESKTOP();
        // The other 6 of the 22 factors differ from 1.0, among them 1.15 for "vie" and 1.4 for
        // "ara".
        QCOMPARE(std::count(desk.begin(), desk.end(), 1.0), 16);
        const auto &ph = ReferenceTables::PHOENTICFONTDESKTOP();
        // 15 and 6 make 21 of the 22 targets. The one left is "hin", whose value is
        // "DedicatedFont".
        QCOMPARE(std::count(ph.begin(), ph.end(), QStringLiteral("EngFont")), 15);
        QCOMPARE(std::count(ph.begin(), ph.end(), QStringLiteral("engFont")), 6);
        // West pictures split the target list in two halves.
        const QStringList targets = ReferenceTables::targetCodes();
        // The index decides the expected flag: 0 to 10, "tha" to "ids", are false, and 11 to 21,
        // "esp" to "srp", are true. Reordering the target codes breaks this even if the table
        // stays the same.
        for (int i = 0; i < targets.size(); ++i)
            QCOMPARE(ReferenceTables::WESTPICS().value(targets.at(i)), i >= 11);
        // LANGUAGES numbers the 22 rows of the languages file once each.
        QList<int> rows = ReferenceTables::LANGUAGES().values();
        // The hash order is arbitrary, so the numbers are sorted first. A duplicate or a gap then
        // shows up as a shift: 1, 2, 2 has 2 at index 2, where 3 is expected.
        std::sort(rows.begin(), rows.end());
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(rows.at(i), i + 1);
    }

    // Compares texts by code point, where look-alike characters or another Unicode normalisation
    // would go unnoticed by eye.
    void charactersSurvive_data()
    {
        QTest::addColumn<QString>("got");
        QTest::addColumn<QString>("expected");
        using RT = ReferenceTables;
        // ukrayins"koyu: a straight double quote, not a typographic one.
        QTest::addRow("ukr romanised language")
            << RT::LANGUAGETARPHONETICS().value("ukr")
            << cp({'u', 'k', 'r', 'a', 'y', 'i', 'n', 's', 0x22, 'k', 'o', 'y', 'u'});
        // Three separate full stops, not the single ellipsis character U+2026.
        QTest::addRow("mya language three full stops") << RT::LANGUAGETARGET().value("mya") << cp({0x2e, 0x2e, 0x2e});
        QTest::addRow("mya country three full stops") << RT::COUNTRYTARGET().value("mya") << cp({0x2e, 0x2e, 0x2e});
        // 0x14d and 0xe9 are letters with their accent built in. Spelt as a letter plus a
        // combining mark, the text would look the same but be longer and compare unequal.
        QTest::addRow("cma romanised precomposed o macron")
            << RT::LANGUAGETARPHONETICS().value("cma") << cp({'z', 'h', 0x14d, 'n', 'g', ' ', 'w', 0xe9, 'n'});
        QTest::addRow("kor romanised o breve")
            << RT::LANGUAGETARPHONETICS().value("kor") << cp({'h', 'a', 'n', '-', 'k', 'u', 'k', '-', 0x14f});
        QTest::addRow("hin romanised i macron") << RT::LANGUAGETARPHONETICS().value("hin") << cp({'h', 'i', 'm', 'd', 0x12b});
        // The vowel sign 0x93f follows its consonant 0x939 in memory although it is drawn to the
        // left of it.
        QTest::addRow("hin script with anusvara")
            << RT::LANGUAGETARGET().value("hin") << cp({0x939, 0x93f, 0x902, 0x926, 0x940});
        // The last letter is 0x649, without dots, not the similar yeh 0x64a.
        QTest::addRow("ara alef maksura") << RT::LANGUAGETARGET().value("ara") << cp({0x639, 0x631, 0x628, 0x649});
        QTest::addRow("tha") << RT::LANGUAGETARGET().value("tha") << cp({0xe44, 0xe17, 0xe22});
        QTest::addRow("vie precomposed") << RT::LANGUAGETARGET().value("vie")
                                         << cp({'t', 'i', 0x1ebf, 'n', 'g', ' ', 'V', 'i', 0x1ec7, 't'});
        QTest::addRow("kor hangul") << RT::LANGUAGETARGET().value("kor") << cp({0xd55c, 0xad6d, 0xc5b4});
        QTest::addRow("ukr script") << RT::COUNTRYTARGET().value("ukr")
                                    << cp({0x423, 0x43a, 0x440, 0x430, 0x457, 0x43d, 0x430});
        // The Latin "SA" comes last in memory, whatever place the bidirectional layout gives it on
        // screen.
        QTest::addRow("ar spa with latin suffix")
            << RT::LANGUAGENAMESNATIVE().value("ar").value("spa")
            << cp({0x627, 0x644, 0x623, 0x633, 0x628, 0x627, 0x646, 0x64a, 0x629, ' ', 'S', 'A'});
        QTest::addRow("po ita w with stroke")
            << RT::LANGUAGENAMESNATIVE().value("po").value("ita") << cp({'w', 0x142, 'o', 's', 'k', 'i'});
    }
    // QString equality compares code units and normalises nothing, which is what these rows depend
    // on.
    void charactersSurvive()
    {
        QFETCH(QString, got);
        QFETCH(QString, expected);
        QCOMPARE(got, expected);
    }

    // Checks the ordered entry list against the two tables keyed by the same native codes, then
    // some of its names.
    void nativeIsoList()
    {
        const auto &list = ReferenceTables::nativeIsoList();
        QStringList ids;
        for (const auto &e : list)
            ids << e.name_id;
        // The extra parentheses keep the macro from splitting the braced list at its commas.
        QCOMPARE(ids, (QStringList{"en", "de", "fr", "es", "jp", "ko", "cn", "it", "ru", "pt"}));
        for (int i = 0; i < list.size(); ++i) {
            // The index table counts from 1: "en" at position 0 has 1 and "pt" at position 9 has
            // 10. Moving an entry in the list means renumbering the table.
            QCOMPARE(ReferenceTables::INDEX_NATIVEISO().value(list.at(i).name_id), i + 1);
            QVERIFY(ReferenceTables::ISOCONVERT().contains(list.at(i).name_id));
        }

        // The fixed positions below rest on the order checked above: 0 is "en", 4 "jp", 5 "ko", 6
        // "cn" and 9 "pt".
        const NativeLanguageEntry &en = list.at(0);
        QCOMPARE(en.name_en, QStringLiteral("English"));
        QCOMPARE(en.name_es, QStringLiteral("Inglés"));
        QCOMPARE(en.name_jp, QStringLiteral("jp"));
        QCOMPARE(en.name_ko, QStringLiteral("ko"));
        QCOMPARE(en.name_cn, QStringLiteral("cn"));
        QCOMPARE(en.name_ar, QStringLiteral("it"));
        QCOMPARE(en.name_ru, QStringLiteral("it"));
        const NativeLanguageEntry &jp = list.at(4);
        QCOMPARE(jp.name_fr, QStringLiteral("Japonaise"));
        QCOMPARE(jp.name_jp, QStringLiteral("日本"));
        QCOMPARE(jp.name_ko, QStringLiteral("韓国"));
        QCOMPARE(jp.name_cn, QStringLiteral("cn"));
        QCOMPARE(jp.name_it, QStringLiteral("it"));
        QCOMPARE(jp.name_po, QStringLiteral("xxx"));
        const NativeLanguageEntry &ko = list.at(5);
        QCOMPARE(ko.name_jp, QStringLiteral("일본어"));
        QCOMPARE(ko.name_ko, QStringLiteral("한국의"));
        const NativeLanguageEntry &cn = list.at(6);
        QCOMPARE(cn.name_de, QStringLiteral("Chinesisch"));
        QCOMPARE(cn.name_it, QStringLiteral("Italian"));
        QCOMPARE(cn.name_pt, QStringLiteral("xxx"));
        QCOMPARE(list.at(9).name_en, QStringLiteral("Portuguese"));
    }

    // Each row gives a target and a script value with the font family and size factor they have to
    // lead to.
    void labelFont_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("family");
        // QTest insists that the streamed type matches the column, so whole factors are written
        // 1.0 and not 1.
        QTest::addColumn<double>("factor");

        // "text_target_0" selects the standard font and size tables. Other values, even an empty
        // one, select the phonetic pair, as the two "kor" rows near the end show.
        const QString standard = QStringLiteral("text_target_0");
        const QString phonetic = QStringLiteral("text_target_1");
        QTest::addRow("kor standard") << "kor" << standard << "NanumGothic" << 0.85;
        QTest::addRow("kor phonetic") << "kor" << phonetic << "engFont" << 0.9;
        QTest::addRow("ara standard") << "ara" << standard << "araFont" << 1.3;
        QTest::addRow("ara phonetic") << "ara" << phonetic << "engFont" << 0.9;
        QTest::addRow("tha standard") << "tha" << standard << "thaFont" << 1.1;
        QTest::addRow("tha phonetic") << "tha" << phonetic << "engFont" << 1.0;
        QTest::addRow("mya standard") << "mya" << standard << "myaFont" << 1.0;
        QTest::addRow("mya phonetic") << "mya" << phonetic << "engFont" << 0.9;
        // The table holds the boolean false for this target, and the family comes out as its text,
        // "false". A caller has to expect that word in place of a font name.
        QTest::addRow("cma standard names no font") << "cma" << standard << "false" << 0.8;
        QTest::addRow("cma phonetic") << "cma" << phonetic << "engFont" << 0.8;
        QTest::addRow("jpn standard names no font") << "jpn" << standard << "false" << 0.84;
        QTest::addRow("jpn phonetic") << "jpn" << phonetic << "engFont" << 0.92;
        QTest::addRow("hin standard") << "hin" << standard << "hinFont" << 1.0;
        QTest::addRow("hin phonetic") << "hin" << phonetic << "hinFont" << 0.9;
        QTest::addRow("spa standard sans") << "spa" << standard << "_sans" << 1.0;
        QTest::addRow("esp standard") << "esp" << standard << "engFont" << 1.0;
        QTest::addRow("rus standard") << "rus" << standard << "engFont" << 1.0;
        QTest::addRow("any other script value is phonetic") << "kor" << "text_en" << "engFont" << 0.9;
        QTest::addRow("empty script value is phonetic") << "kor" << "" << "engFont" << 0.9;
        // An unknown target gives an empty family and the neutral factor 1.0, so its text keeps
        // the size asked for.
        QTest::addRow("unknown target standard") << "xyz" << standard << "" << 1.0;
        QTest::addRow("unknown target phonetic") << "xyz" << phonetic << "" << 1.0;
    }
    // Checks family and factor first, then that the final size is the plain product of base size,
    // factor and the scales passed in.
    void labelFont()
    {
        QFETCH(QString, target);
        QFETCH(QString, script);
        QFETCH(QString, family);
        QFETCH(double, factor);
        QCOMPARE(ReferenceTables::labelFontFamily(target, script), family);
        QCOMPARE(ReferenceTables::labelFontSizeFactor(target, script), factor);
        // For "kor" in the standard script 40 * 0.85 gives 34; with a scale of 1.4 it is 47.6, and
        // with the further 2.0 it is 95.2. Leaving out the last argument has to act like 1.
        QCOMPARE(ReferenceTables::labelFontSize(40, target, script, 1.0), 40 * factor);
        QCOMPARE(ReferenceTables::labelFontSize(40, target, script, 1.4), 40 * factor * 1.4);
        QCOMPARE(ReferenceTables::labelFontSize(40, target, script, 1.4, 2.0), 40 * factor * 1.4 * 2.0);
        // Reading the rule never adds the unknown target to a table.
        QCOMPARE(ReferenceTables::TARGETFONTMOBILE().size(), 22);
        QCOMPARE(ReferenceTables::FONTSIZEMOBILETARGET0().size(), 22);
        QCOMPARE(ReferenceTables::FONTSIZEMOBILETARGET1().size(), 22);
    }

    // Compares addresses, not contents: each call has to return the same object. The references
    // held across calls in the tests above depend on it, and no table is rebuilt per lookup.
    void accessorsShareOneCopy()
    {
        QCOMPARE(&ReferenceTables::LANGUAGETARGET(), &ReferenceTables::LANGUAGETARGET());
        QCOMPARE(&ReferenceTables::nativeIsoList(), &ReferenceTables::nativeIsoList());
    }
};

// Runs without an application object, so tests added here can't rely on an event loop or on GUI
// services. The moc include below it is needed because the Q_OBJECT class is defined in a source
// file.
QTEST_APPLESS_MAIN(TstReferenceTables)
#include "tst_reference_tables.moc"
