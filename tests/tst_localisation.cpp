/*
 * Checks the interface texts kept as JSON resources, together with the functions that look them up
 * and join them into labels. Qt Test calls the private slots in turn; where a slot has a partner
 * ending in _data, the partner runs first and fills the rows that the slot fetches. All lookups
 * read tables that are shared by the whole run, so one damaged by a call would spoil later tests.
 * Cells are compared with wording pinned in this code and also swept by general rules on blanks,
 * scripts, markup and punctuation. The parsers get copies of the real JSON with one flaw each,
 * beside a few short hand-written inputs, and must answer with QuveraError.
 */
#include "settings/LocalisationTable.h"
#include "platform/QuveraError.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

#include <climits>
#include <cmath>
#include <limits>

namespace {

// These are the column keys of the data, not ISO codes: Japanese is jp, Chinese cn and Polish po.
// The order counts too, because tableHasOneRowPerId compares the whole list with
// localisationCodes(). A new language has to be added here in the same position, and the sweeps
// over codes then cover it as well.
const QStringList codes{"en", "de", "fr", "es", "jp", "ko", "cn", "it", "ar", "ru", "pt", "po"};

// Every row that some screen shows; the others are placeholders.
const QList<int> shownRows{
    1,   2,   3,   5,   7,   8,   9,   10,  11,  12,  14,  15,  16,  17,  18,  19,  20,  21,  27,
    28,  29,  30,  31,  32,  34,  37,  41,  48,  58,  59,  61,  62,  63,  64,  65,  66,  67,  68,
    69,  71,  72,  73,  83,  84,  85,  87,  88,  89,  90,  91,  92,  97,  98,  99,  100, 101, 102,
    105, 106, 107, 108, 110, 111, 112, 114, 115, 116, 117, 118, 119, 120, 121, 125, 127, 128, 129,
    130, 132, 133, 134, 136, 137, 138, 139, 140, 141, 142, 143, 146, 147, 148, 149, 150, 151, 152,
    153, 154, 155, 156, 160, 161, 163, 164, 165, 166, 167, 168, 169, 170, 171};

// Cells that rightly read as the English one: given that way, or the word the
// language itself uses.
bool sameAsEnglishAllowed(int id, const QString& code)
{
    // A pair listed here only lifts the ban on matching the English cell in
    // shownRowsHaveRealTexts; it does not demand a match. Rows 10 de and 11 po are pinned to the
    // English wording in fullRowsAreExact_data.
    return (id == 10 && code == "de") || (id == 11 && code == "po")
           || (id == 147 && (code == "de" || code == "fr"));
}

// A letter of the script a column must be written in, where the script is not Latin.
bool hasOwnScript(const QString& code, const QString& text)
{
    // One matching character is enough, so a text that mixes a Latin name with its own script
    // passes. Going through single UTF-16 units works because the ranges below all lie under
    // 0x10000, where one unit is one character.
    for (const QChar ch : text) {
        const char32_t c = ch.unicode();
        if (code == "ru" && c >= 0x0400 && c <= 0x04FF)
            return true;
        if (code == "ar" && c >= 0x0600 && c <= 0x06FF)
            return true;
        // This is the block of composed Hangul syllables; single jamo lie outside it and do not
        // count.
        if (code == "ko" && c >= 0xAC00 && c <= 0xD7A3)
            return true;
        if (code == "cn" && c >= 0x4E00 && c <= 0x9FFF)
            return true;
        // The first range spans hiragana and katakana. Ideographs must count as well, since a cell
        // such as 練習 in row 10 holds no kana at all.
        if (code == "jp" && ((c >= 0x3040 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF)))
            return true;
    }
    // Empty text ends here, and so does text in a column without a range above, such as de or en.
    // Callers therefore ask only for ru, ar, ko, cn and jp.
    return false;
}

// The layouts' own captions and their English texts.
const QList<std::pair<QString, QString>> captionNames{
    {"moreSettings", "More settings"},
    {"nextStartInterface", "Interface at the next start"},
    {"layout", "Layout"},
    {"automatic", "Automatic"},
    {"phone", "Phone"},
    {"tablet", "Tablet"},
    {"thisDevice", "This device"},
    {"longerSide", "Longer side (in)"},
    {"shorterSide", "Shorter side (in)"},
    {"density", "Density (dpi)"},
    {"version", "Version"},
};

// Captions that rightly read as the English one: the word the language itself uses.
bool captionSameAsEnglishAllowed(const QString& name, const QString& code)
{
    // An entry here works in both directions in captionsInEveryLanguage: it lifts the ban on
    // matching the English text, and it also demands that the two are identical. When such a
    // caption gets a wording of its own, its code has to leave this list.
    if (name == "tablet")
        return code == "de" || code == "it" || code == "pt" || code == "po";
    if (name == "version")
        return code == "de" || code == "fr";
    return name == "layout" && code == "it";
}

QJsonArray realCaptions()
{
    // The leading colon makes this a Qt resource path, so the JSON has to be built into the test
    // program. A failed open gives an empty array, and so does broken JSON, because fromJson then
    // returns a null document. The caller has to check the size before it relies on the content.
    QFile file(":/data/interface_captions.json");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).array();
}

QJsonArray realRows()
{
    // Like realCaptions, this reports no error of its own: an unreadable or broken resource yields
    // an empty array. malformedDataIsRejected_data checks for 176 rows before it indexes into the
    // result.
    QFile file(":/data/localisations.json");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).array();
}

QByteArray toJson(const QJsonArray& rows)
{
    // Compact leaves out indentation and line breaks, which mean nothing to a JSON parser. The
    // bytes then have the form that the parse functions take as input.
    return QJsonDocument(rows).toJson(QJsonDocument::Compact);
}

QDateTime at(qint64 msecs)
{
    // Fixed to UTC so that the expected day counts do not depend on the time zone or the clock
    // changes of the machine that runs the tests.
    return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
}

// Milliseconds, in 64 bits because of the products built from it: 365 * 24 * hour is
// 31,536,000,000, far beyond a 32-bit int. The part computed first, 365 * 24, is only 8760 and
// still fits.
constexpr qint64 hour = 60 * 60 * 1000;

} // namespace

// Qt Test finds its tests through the slot list that moc builds, so a new test must be declared as
// a private slot to run at all. A data function is tied to its test by name alone, so the two have
// to be renamed together. The class has no fields, and no slot relies on another having run before
// it.
class TestLocalisation : public QObject
{
    Q_OBJECT

private slots:
    void tableHasOneRowPerId();
    void fullRowsAreExact_data();
    void fullRowsAreExact();
    void specialCharactersSurvive_data();
    void specialCharactersSurvive();
    void lookupOutsideTableIsEmpty_data();
    void lookupOutsideTableIsEmpty();
    void lookupFollowsCode();
    void shownRowsHaveRealTexts();
    void productNames();
    void helpTextsCarryMarkup();
    void frenchAndItalianTypography();
    void fragmentsStayJoinable();
    void placeholderRowsStayEmptySlots();
    void malformedDataIsRejected_data();
    void malformedDataIsRejected();
    void captionsInEveryLanguage();
    void captionLookup_data();
    void captionLookup();
    void malformedCaptionsAreRejected_data();
    void malformedCaptionsAreRejected();
    void lessonLabel_data();
    void lessonLabel();
    void daysSinceLatestRun_data();
    void daysSinceLatestRun();
    void statisticsLine_data();
    void statisticsLine();
    void trainingLabel_data();
    void trainingLabel();
};

void TestLocalisation::tableHasOneRowPerId()
{
    QCOMPARE(LocalisationTable::localisationCodes(), codes);
    const auto& table = LocalisationTable::localisationsTable();
    // Ids run from 0 to 175, and each must equal its position in the list. Other tests depend on
    // this when they fetch a row with at(id) instead of searching for the id.
    QCOMPARE(table.size(), 176);
    for (int n = 0; n < table.size(); ++n)
        QCOMPARE(table.at(n).id, n);
    // Loaded once: the same table on every call.
    QCOMPARE(&LocalisationTable::localisationsTable(), &table);
}

void TestLocalisation::fullRowsAreExact_data()
{
    // Columns must be declared before the first row, and each row streams its values in the same
    // order. The type of a column has to match both the streamed value and the type named in
    // QFETCH, or Qt Test stops the run.
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");
    // The first argument of addRow is a printf format, so a percent sign in a row name would have
    // to be doubled.
    QTest::addRow("row 9 en") << 9 << QStringLiteral("en") << QStringLiteral("Lesson");
    QTest::addRow("row 9 de") << 9 << QStringLiteral("de") << QStringLiteral("Lektion");
    QTest::addRow("row 9 fr") << 9 << QStringLiteral("fr") << QStringLiteral("Leçon");
    QTest::addRow("row 9 es") << 9 << QStringLiteral("es") << QStringLiteral("Lección");
    QTest::addRow("row 9 jp") << 9 << QStringLiteral("jp") << QStringLiteral("レッスン");
    QTest::addRow("row 9 ko") << 9 << QStringLiteral("ko") << QStringLiteral("수업");
    QTest::addRow("row 9 cn") << 9 << QStringLiteral("cn") << QStringLiteral("课程");
    QTest::addRow("row 9 it") << 9 << QStringLiteral("it") << QStringLiteral("Lezione");
    QTest::addRow("row 9 ar") << 9 << QStringLiteral("ar") << QStringLiteral("الدرس");
    QTest::addRow("row 9 ru") << 9 << QStringLiteral("ru") << QStringLiteral("Урок");
    QTest::addRow("row 9 pt") << 9 << QStringLiteral("pt") << QStringLiteral("Lição");
    QTest::addRow("row 9 po") << 9 << QStringLiteral("po") << QStringLiteral("Lekcja");
    QTest::addRow("row 10 en") << 10 << QStringLiteral("en") << QStringLiteral("Training");
    // Identical to the English cell, which is why sameAsEnglishAllowed lists row 10 for de.
    QTest::addRow("row 10 de") << 10 << QStringLiteral("de") << QStringLiteral("Training");
    QTest::addRow("row 10 fr") << 10 << QStringLiteral("fr") << QStringLiteral("Entraînement");
    QTest::addRow("row 10 es") << 10 << QStringLiteral("es") << QStringLiteral("Aprendizaje");
    QTest::addRow("row 10 jp") << 10 << QStringLiteral("jp") << QStringLiteral("練習");
    QTest::addRow("row 10 ko") << 10 << QStringLiteral("ko") << QStringLiteral("연습");
    QTest::addRow("row 10 cn") << 10 << QStringLiteral("cn") << QStringLiteral("训练");
    QTest::addRow("row 10 it") << 10 << QStringLiteral("it") << QStringLiteral("Esercitazione");
    QTest::addRow("row 10 ar") << 10 << QStringLiteral("ar") << QStringLiteral("التدريب / التمرين");
    // The Russian cell reads "new material" rather than a word for training. trainingLabel_data
    // expects the same wording, so a change to the cell touches both places.
    QTest::addRow("row 10 ru") << 10 << QStringLiteral("ru") << QStringLiteral("Новый материал");
    QTest::addRow("row 10 pt") << 10 << QStringLiteral("pt") << QStringLiteral("Formação");
    QTest::addRow("row 10 po") << 10 << QStringLiteral("po") << QStringLiteral("Ćwiczenia");
    QTest::addRow("row 11 en") << 11 << QStringLiteral("en") << QStringLiteral("Guided Quiz");
    QTest::addRow("row 11 de") << 11 << QStringLiteral("de") << QStringLiteral("Geführtes-Quiz");
    QTest::addRow("row 11 fr") << 11 << QStringLiteral("fr") << QStringLiteral("Quiz assisté");
    QTest::addRow("row 11 es") << 11 << QStringLiteral("es") << QStringLiteral("Prueba Guiada");
    QTest::addRow("row 11 jp") << 11 << QStringLiteral("jp") << QStringLiteral("ガイド付クイズ");
    // The no-break space is written as an escape because it looks like an ordinary blank in an
    // editor and could be replaced without anyone seeing it.
    QTest::addRow("row 11 ko") << 11 << QStringLiteral("ko") << QStringLiteral("안내\u00a0퀴즈");
    QTest::addRow("row 11 cn") << 11 << QStringLiteral("cn") << QStringLiteral("指导测验");
    QTest::addRow("row 11 it") << 11 << QStringLiteral("it") << QStringLiteral("Quiz guidato");
    QTest::addRow("row 11 ar") << 11 << QStringLiteral("ar") << QStringLiteral("الإختبار الإرشادي (الإختبار الموجه)");
    QTest::addRow("row 11 ru") << 11 << QStringLiteral("ru") << QStringLiteral("Управляемый тест");
    QTest::addRow("row 11 pt") << 11 << QStringLiteral("pt") << QStringLiteral("Teste Guiado");
    // This column holds the English words unchanged, the second case that sameAsEnglishAllowed
    // lets through.
    QTest::addRow("row 11 po") << 11 << QStringLiteral("po") << QStringLiteral("Guided Quiz");
    QTest::addRow("row 12 en") << 12 << QStringLiteral("en") << QStringLiteral("Translation Quiz");
    QTest::addRow("row 12 de") << 12 << QStringLiteral("de") << QStringLiteral("Übersetzungs-Quiz");
    QTest::addRow("row 12 fr") << 12 << QStringLiteral("fr") << QStringLiteral("Quiz de traduction");
    QTest::addRow("row 12 es") << 12 << QStringLiteral("es") << QStringLiteral("Prueba de Traducción");
    QTest::addRow("row 12 jp") << 12 << QStringLiteral("jp") << QStringLiteral("翻訳クイズ");
    QTest::addRow("row 12 ko") << 12 << QStringLiteral("ko") << QStringLiteral("번역/해석\u00a0퀴즈");
    QTest::addRow("row 12 cn") << 12 << QStringLiteral("cn") << QStringLiteral("翻译测验");
    QTest::addRow("row 12 it") << 12 << QStringLiteral("it") << QStringLiteral("Quiz di Traduzione");
    QTest::addRow("row 12 ar") << 12 << QStringLiteral("ar") << QStringLiteral("إختبار الترجمة");
    QTest::addRow("row 12 ru") << 12 << QStringLiteral("ru") << QStringLiteral("Тест на перевод");
    QTest::addRow("row 12 pt") << 12 << QStringLiteral("pt") << QStringLiteral("Teste de Tradução");
    QTest::addRow("row 12 po") << 12 << QStringLiteral("po") << QStringLiteral("Quiz translatorski");
    QTest::addRow("row 37 en") << 37 << QStringLiteral("en") << QStringLiteral("Grammar Notes");
    QTest::addRow("row 37 de") << 37 << QStringLiteral("de") << QStringLiteral("Grammatik");
    QTest::addRow("row 37 fr") << 37 << QStringLiteral("fr") << QStringLiteral("Notes de grammaire");
    QTest::addRow("row 37 es") << 37 << QStringLiteral("es") << QStringLiteral("Apuntes de Gramática");
    QTest::addRow("row 37 jp") << 37 << QStringLiteral("jp") << QStringLiteral("文法（グラマー）注釈");
    QTest::addRow("row 37 ko") << 37 << QStringLiteral("ko") << QStringLiteral("문법 노트");
    QTest::addRow("row 37 cn") << 37 << QStringLiteral("cn") << QStringLiteral("语法笔记");
    QTest::addRow("row 37 it") << 37 << QStringLiteral("it") << QStringLiteral("Note Grammaticali");
    // Both blanks after the first word belong to the stored cell. An editor or formatter that
    // collapses them here makes this case fail.
    QTest::addRow("row 37 ar") << 37 << QStringLiteral("ar") << QStringLiteral("ملاحظات  القواعد النحوية");
    QTest::addRow("row 37 ru") << 37 << QStringLiteral("ru") << QStringLiteral("Грамматические заметки");
    QTest::addRow("row 37 pt") << 37 << QStringLiteral("pt") << QStringLiteral("Apontamentos de Gramática");
    QTest::addRow("row 37 po") << 37 << QStringLiteral("po") << QStringLiteral("Objaśnienia gramatyczne");
    QTest::addRow("row 58 en") << 58 << QStringLiteral("en") << QStringLiteral("Picture Quiz");
    QTest::addRow("row 58 de") << 58 << QStringLiteral("de") << QStringLiteral("Bilder-Quiz");
    QTest::addRow("row 58 fr") << 58 << QStringLiteral("fr") << QStringLiteral("Quiz Images");
    QTest::addRow("row 58 es") << 58 << QStringLiteral("es") << QStringLiteral("Prueba de Imágenes");
    QTest::addRow("row 58 jp") << 58 << QStringLiteral("jp") << QStringLiteral("画像クイズ");
    QTest::addRow("row 58 ko") << 58 << QStringLiteral("ko") << QStringLiteral("그림\u00a0퀴즈");
    QTest::addRow("row 58 cn") << 58 << QStringLiteral("cn") << QStringLiteral("图片测验");
    QTest::addRow("row 58 it") << 58 << QStringLiteral("it") << QStringLiteral("Quiz per Immagini");
    QTest::addRow("row 58 ar") << 58 << QStringLiteral("ar") << QStringLiteral("إختبار الصورة");
    QTest::addRow("row 58 ru") << 58 << QStringLiteral("ru") << QStringLiteral("Тест с картинками");
    QTest::addRow("row 58 pt") << 58 << QStringLiteral("pt") << QStringLiteral("Teste de Figuras");
    QTest::addRow("row 58 po") << 58 << QStringLiteral("po") << QStringLiteral("Quiz obrazkowy");
    // Rows 150 to 153 are the parts from which the statistics line is joined, so they are
    // fragments and not full phrases. In German, "letzter vor" and "Tagen" stand on either side of
    // the number, as in "letzter vor 4 Tagen".
    QTest::addRow("row 150 en") << 150 << QStringLiteral("en") << QStringLiteral("runs");
    QTest::addRow("row 150 de") << 150 << QStringLiteral("de") << QStringLiteral("Durchläufe");
    QTest::addRow("row 150 fr") << 150 << QStringLiteral("fr") << QStringLiteral("pistes");
    QTest::addRow("row 150 es") << 150 << QStringLiteral("es") << QStringLiteral("carreras");
    QTest::addRow("row 150 jp") << 150 << QStringLiteral("jp") << QStringLiteral("実行する");
    QTest::addRow("row 150 ko") << 150 << QStringLiteral("ko") << QStringLiteral("실행");
    QTest::addRow("row 150 cn") << 150 << QStringLiteral("cn") << QStringLiteral("测验次数");
    QTest::addRow("row 150 it") << 150 << QStringLiteral("it") << QStringLiteral("serie");
    QTest::addRow("row 150 ar") << 150 << QStringLiteral("ar") << QStringLiteral("التشغيلات");
    QTest::addRow("row 150 ru") << 150 << QStringLiteral("ru") << QStringLiteral("работает");
    QTest::addRow("row 150 pt") << 150 << QStringLiteral("pt") << QStringLiteral("vezes");
    QTest::addRow("row 150 po") << 150 << QStringLiteral("po") << QStringLiteral("Podejścia");
    QTest::addRow("row 151 en") << 151 << QStringLiteral("en") << QStringLiteral("correct");
    QTest::addRow("row 151 de") << 151 << QStringLiteral("de") << QStringLiteral("richtig");
    QTest::addRow("row 151 fr") << 151 << QStringLiteral("fr") << QStringLiteral("correcte");
    QTest::addRow("row 151 es") << 151 << QStringLiteral("es") << QStringLiteral("correcto");
    QTest::addRow("row 151 jp") << 151 << QStringLiteral("jp") << QStringLiteral("正解");
    QTest::addRow("row 151 ko") << 151 << QStringLiteral("ko") << QStringLiteral("정답");
    QTest::addRow("row 151 cn") << 151 << QStringLiteral("cn") << QStringLiteral("正确率");
    QTest::addRow("row 151 it") << 151 << QStringLiteral("it") << QStringLiteral("giusto");
    QTest::addRow("row 151 ar") << 151 << QStringLiteral("ar") << QStringLiteral("صحيح");
    QTest::addRow("row 151 ru") << 151 << QStringLiteral("ru") << QStringLiteral("правильно");
    QTest::addRow("row 151 pt") << 151 << QStringLiteral("pt") << QStringLiteral("correcto");
    QTest::addRow("row 151 po") << 151 << QStringLiteral("po") << QStringLiteral("Poprawne");
    QTest::addRow("row 152 en") << 152 << QStringLiteral("en") << QStringLiteral("days ago");
    QTest::addRow("row 152 de") << 152 << QStringLiteral("de") << QStringLiteral("Tagen");
    QTest::addRow("row 152 fr") << 152 << QStringLiteral("fr") << QStringLiteral("jours");
    QTest::addRow("row 152 es") << 152 << QStringLiteral("es") << QStringLiteral("días");
    // The ellipsis is part of the cell and ends up between the number and the word in the finished
    // line, as the jp case of statisticsLine_data shows.
    QTest::addRow("row 152 jp") << 152 << QStringLiteral("jp") << QStringLiteral("\u2026日前");
    QTest::addRow("row 152 ko") << 152 << QStringLiteral("ko") << QStringLiteral("일 전");
    QTest::addRow("row 152 cn") << 152 << QStringLiteral("cn") << QStringLiteral("天以前");
    QTest::addRow("row 152 it") << 152 << QStringLiteral("it") << QStringLiteral("giorni fa");
    QTest::addRow("row 152 ar") << 152 << QStringLiteral("ar") << QStringLiteral("أيام ماضية");
    QTest::addRow("row 152 ru") << 152 << QStringLiteral("ru") << QStringLiteral("дней назад");
    QTest::addRow("row 152 pt") << 152 << QStringLiteral("pt") << QStringLiteral("dias atrás");
    QTest::addRow("row 152 po") << 152 << QStringLiteral("po") << QStringLiteral("dni temu");
    QTest::addRow("row 153 en") << 153 << QStringLiteral("en") << QStringLiteral("latest");
    QTest::addRow("row 153 de") << 153 << QStringLiteral("de") << QStringLiteral("letzter vor");
    QTest::addRow("row 153 fr") << 153 << QStringLiteral("fr") << QStringLiteral("dernière il ya");
    QTest::addRow("row 153 es") << 153 << QStringLiteral("es") << QStringLiteral("hace");
    QTest::addRow("row 153 jp") << 153 << QStringLiteral("jp") << QStringLiteral("最新");
    QTest::addRow("row 153 ko") << 153 << QStringLiteral("ko") << QStringLiteral("최근");
    QTest::addRow("row 153 cn") << 153 << QStringLiteral("cn") << QStringLiteral("上次是");
    QTest::addRow("row 153 it") << 153 << QStringLiteral("it") << QStringLiteral("più recente");
    QTest::addRow("row 153 ar") << 153 << QStringLiteral("ar") << QStringLiteral("أخر");
    QTest::addRow("row 153 ru") << 153 << QStringLiteral("ru") << QStringLiteral("последний");
    QTest::addRow("row 153 pt") << 153 << QStringLiteral("pt") << QStringLiteral("último");
    QTest::addRow("row 153 po") << 153 << QStringLiteral("po") << QStringLiteral("Ostatnie");
}

void TestLocalisation::fullRowsAreExact()
{
    QFETCH(int, id);
    QFETCH(QString, code);
    QFETCH(QString, expected);
    // The same cell is reached in two ways, which must agree: through the lookup function and
    // through the row itself. The lookup copes with ids outside the table, while at(id) needs one
    // inside it; the ids used here lie between 9 and 153.
    QCOMPARE(LocalisationTable::localisedText(id, code), expected);
    QCOMPARE(LocalisationTable::localisationsTable().at(id).text(code), expected);
}

void TestLocalisation::specialCharactersSurvive_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("pattern");

    QTest::addRow("ko guided quiz no-break space") << 11 << "ko" << "^안내\u00a0퀴즈$";
    QTest::addRow("ko translation quiz no-break space") << 12 << "ko" << "^번역/해석\u00a0퀴즈$";
    QTest::addRow("ko picture quiz no-break space") << 58 << "ko" << "^그림\u00a0퀴즈$";
    // Only the opening is anchored, since the double blank after the first word is the point here;
    // fullRowsAreExact covers the rest of the cell.
    QTest::addRow("ar grammar notes double space") << 37 << "ar" << "^ملاحظات  القواعد";
    QTest::addRow("jp days ago leading ellipsis") << 152 << "jp" << "^\u2026日前$";
    // U+3000 is the wide blank of East Asian text. It must stand directly before the last word,
    // and whatever precedes it is left open.
    QTest::addRow("jp lesson heading ideographic space") << 117 << "jp" << "\u3000レッスン$";
    // Rows 72 and 117 are the ones shownRowsHaveRealTexts excuses from its ban on a blank at the
    // end. Here the English cells are required to have that blank.
    QTest::addRow("en continue soon trailing space") << 72 << "en" << ": $";
    QTest::addRow("en grammar lesson trailing space") << 117 << "en" << "Lesson: $";
    QTest::addRow("fr colon after no-break space") << 28 << "fr" << "réponses\u00a0:$";
    // Without anchors this finds the word anywhere in the help text. It matches only with the
    // typographic apostrophe, not with the plain ASCII one.
    QTest::addRow("fr help apostrophe") << 17 << "fr" << "L’entraînement";
}

void TestLocalisation::specialCharactersSurvive()
{
    QFETCH(int, id);
    QFETCH(QString, code);
    QFETCH(QString, pattern);
    const QString text = LocalisationTable::localisedText(id, code);
    // match() searches the whole text, so a pattern pins no more than its anchors demand. The text
    // serves as the failure message, because a bare mismatch would not show what the cell holds.
    QVERIFY2(QRegularExpression(pattern).match(text).hasMatch(), qPrintable(text));
}

void TestLocalisation::lookupOutsideTableIsEmpty_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("code");

    // The code cases use row 9, which has a text in each language, so an empty answer can only
    // come from the code.
    QTest::addRow("empty code") << 9 << "";
    QTest::addRow("unknown code") << 9 << "xx";
    QTest::addRow("upper-case code") << 9 << "EN";
    // The ISO codes ja, zh and pl must find nothing, because the columns are called jp, cn and po.
    // Callers have to pass the table's own codes.
    QTest::addRow("ISO code for Japanese") << 9 << "ja";
    QTest::addRow("ISO code for Chinese") << 9 << "zh";
    QTest::addRow("ISO code for Polish") << 9 << "pl";
    // "id" is a real field of each JSON record but not a language, so a lookup by bare field name
    // would be wrong here.
    QTest::addRow("field name id") << 9 << "id";
    // The code has to match exactly: no trimming, and no change of case as the "EN" case shows.
    QTest::addRow("code with blank") << 9 << "en ";
    QTest::addRow("id -1") << -1 << "en";
    // 176 is the first id past the end, as the last row is 175. Together with -1 it pins both
    // edges of the range check, and the two int limits below catch arithmetic on the id that would
    // overflow.
    QTest::addRow("id 176") << 176 << "en";
    QTest::addRow("smallest int") << INT_MIN << "en";
    QTest::addRow("largest int") << INT_MAX << "de";
}

void TestLocalisation::lookupOutsideTableIsEmpty()
{
    QFETCH(int, id);
    QFETCH(QString, code);
    // QString compares a null string and an empty one as equal, so this accepts either form.
    QCOMPARE(LocalisationTable::localisedText(id, code), QString());
}

void TestLocalisation::lookupFollowsCode()
{
    // This has to be a copy. With a reference, the comparison after the two lookups would set the
    // row against itself and could not show that a lookup had altered the shared table.
    const LocalisationRow before = LocalisationTable::localisationsTable().at(37);
    QCOMPARE(LocalisationTable::localisedText(37, "en"), QString("Grammar Notes"));
    QCOMPARE(LocalisationTable::localisedText(37, "de"), QString("Grammatik"));
    const LocalisationRow& after = LocalisationTable::localisationsTable().at(37);
    for (const QString& code : codes)
        QCOMPARE(after.text(code), before.text(code));
    // First and last rows are reachable.
    QCOMPARE(LocalisationTable::localisedText(0, "en"), QString("xxx"));
    // Both end rows are placeholders, so the expected text is "xxx" and not a real word. An empty
    // result would mean that the range check cuts off an edge.
    QCOMPARE(LocalisationTable::localisedText(175, "po"), QString("xxx"));
}

void TestLocalisation::shownRowsHaveRealTexts()
{
    const auto& table = LocalisationTable::localisationsTable();
    // A failed QVERIFY2 leaves the whole function, so only the first bad cell is reported. That is
    // why each message names the row, the language and the text.
    for (int id : shownRows) {
        const LocalisationRow& row = table.at(id);
        for (const QString& code : codes) {
            const QString text = row.text(code);
            // Code and text are filled in by one arg() call, which replaces both markers in a
            // single pass. With separate calls, a text that held something like %3 could itself be
            // taken for a marker.
            const QByteArray where = QStringLiteral("row %1 %2: \"%3\"").arg(id).arg(code, text).toUtf8();
            // This check must stay first: at(0) and back() further down need a text that is not
            // empty, and a failure here returns before they are reached.
            QVERIFY2(!text.trimmed().isEmpty() && text != "xxx", where);
            QVERIFY2(!text.contains("xxx"), where);
            QVERIFY2(!text.at(0).isSpace(), where);
            // These two rows may end in a blank; specialCharactersSurvive_data requires it of
            // their English cells.
            if (id != 72 && id != 117)
                QVERIFY2(!text.back().isSpace(), where);
            // Catches a cell where the English text was left in place of a translation. The
            // English column itself has to be skipped, as it would match itself.
            if (code != "en" && !sameAsEnglishAllowed(id, code))
                QVERIFY2(text != row.en, where);
            // The other columns are written in Latin letters, for which hasOwnScript has no range
            // and would answer false.
            if (code == "ru" || code == "ar" || code == "ko" || code == "cn" || code == "jp")
                QVERIFY2(hasOwnScript(code, text), where);
            // This bars tabs and line feeds inside a text; the help texts break their lines with
            // <br> instead. No-break spaces belong to the category of space separators and pass.
            for (const QChar ch : text)
                QVERIFY2(ch.category() != QChar::Other_Control, where);
        }
    }
}

void TestLocalisation::productNames()
{
    // In these rows each text must carry the name. Korean spells it in Hangul, and the other
    // columns keep the Latin letters.
    for (int id : {1, 3, 61, 132, 142, 164, 165}) {
        for (const QString& code : codes) {
            const QString text = LocalisationTable::localisedText(id, code);
            const QByteArray where = QStringLiteral("row %1 %2").arg(id).arg(code).toUtf8();
            if (code == "ko") {
                // The second half rejects a Korean cell in which the Latin spelling stands beside
                // the Hangul one.
                QVERIFY2(text.contains("쿠베라") && !text.contains("Quvera"), where);
            } else {
                QVERIFY2(text.contains("Quvera"), where);
            }
        }
    }
    // Unlike the name checked above, these stay in Latin letters in all columns, Korean included,
    // so one test without a branch is enough.
    const QList<std::pair<int, QString>> names{
        {116, "Ilvane"}, {166, "Kestrum"}, {167, "Dornavi"}, {168, "Dornavi"}};
    for (const auto& [id, name] : names) {
        for (const QString& code : codes)
            QVERIFY2(LocalisationTable::localisedText(id, code).contains(name),
                     qPrintable(QStringLiteral("row %1 %2").arg(id).arg(code)));
    }
}

void TestLocalisation::helpTextsCarryMarkup()
{
    // Each help text opens with the activity's name in bold and a line break;
    // no other text carries markup.
    const QRegularExpression help("^<b>[^<>]+</b><br>[^<>]+$");
    // Since [^<>] shuts out angle brackets, the pattern allows exactly one bold part, one line
    // break and plain text after it. A further tag or a stray bracket makes the match fail.
    for (int id : shownRows) {
        for (const QString& code : codes) {
            const QString text = LocalisationTable::localisedText(id, code);
            const QByteArray where = QStringLiteral("row %1 %2").arg(id).arg(code).toUtf8();
            // These ids are repeated by hand, so a new help text has to be added here, or it fails
            // in the other branch for its tags.
            if (id == 17 || id == 19 || id == 21)
                QVERIFY2(help.match(text).hasMatch(), where);
            else
                QVERIFY2(!text.contains('<') && !text.contains('>'), where);
        }
    }
}

void TestLocalisation::frenchAndItalianTypography()
{
    // French: a no-break space (U+00A0 or the narrow U+202F) before ; : ? ! » and
    // after «; both languages write the typographic apostrophe.
    const QRegularExpression frenchSpace(QStringLiteral("(^|[^\\x{00A0}\\x{202F}])[;:?!»]|«[^\\x{00A0}\\x{202F}]"));
    // Italian follows the opposite rule to French: these marks must stand directly after the word,
    // with no blank before them.
    const QRegularExpression italianSpace(QStringLiteral("\\s[;:?!]"));
    // All rows are checked here, not only those in shownRows. The French pattern hits a mark at
    // the start of the text or after anything but the two no-break spaces, so "mot:" and "mot :"
    // with an ordinary blank both fail. A doubled mark such as "?!" fails too, because the second
    // mark follows the first directly.
    for (const LocalisationRow& row : LocalisationTable::localisationsTable()) {
        const QByteArray fr = QStringLiteral("row %1 fr: \"%2\"").arg(row.id).arg(row.fr).toUtf8();
        const QByteArray it = QStringLiteral("row %1 it: \"%2\"").arg(row.id).arg(row.it).toUtf8();
        QVERIFY2(!frenchSpace.match(row.fr).hasMatch(), fr);
        QVERIFY2(!row.fr.contains(u'\''), fr);
        QVERIFY2(!italianSpace.match(row.it).hasMatch(), it);
        QVERIFY2(!row.it.contains(u'\''), it);
    }
}

void TestLocalisation::fragmentsStayJoinable()
{
    for (const QString& code : codes) {
        // Row 97 must end with an opening bracket and row 98 begin with the closing one, so that a
        // value can be set between them. The full-width forms are accepted because East Asian
        // texts use them.
        const QString first = LocalisationTable::localisedText(97, code);
        const QString second = LocalisationTable::localisedText(98, code);
        QVERIFY2(first.endsWith('(') || first.endsWith(u'（'), qPrintable(code));
        QVERIFY2(second.startsWith(')') || second.startsWith(u'）'), qPrintable(code));
        // The statistics line adds its own blanks around these words.
        for (int id : {150, 151, 152, 153}) {
            // A blank stored in the cell would add to the one from the line and show up as a
            // double gap, as in "latest  1 days ago".
            const QString word = LocalisationTable::localisedText(id, code);
            QVERIFY2(word == word.trimmed(), qPrintable(QStringLiteral("row %1 %2").arg(id).arg(code)));
        }
    }
}

void TestLocalisation::placeholderRowsStayEmptySlots()
{
    // None of these ids is in shownRows, which forbids "xxx". Once a row gets a real text and a
    // screen shows it, its id has to move from this list to that one.
    for (int id : {0, 6, 173, 174, 175})
        QCOMPARE(LocalisationTable::localisedText(id, "en"), QString("xxx"));
}

void TestLocalisation::malformedDataIsRejected_data()
{
    QTest::addColumn<QByteArray>("json");

    // Each damaged case starts from a copy of the real rows. QJsonArray has value semantics, so
    // changing a copy leaves rows intact for the next case.
    const QJsonArray rows = realRows();
    // A failure returns at once, before the fixed positions below are read from an array that is
    // too short.
    QVERIFY(rows.size() == 176);
    // The undamaged rows must parse after the trip through toJson. Without this, a parser that
    // refused everything would pass all the rejection cases.
    QCOMPARE(LocalisationTable::parseLocalisationRows(toJson(rows)).size(), 176);

    QTest::addRow("not JSON") << QByteArray("[{\"id\": 0,");
    QTest::addRow("empty input") << QByteArray();
    // Valid JSON, but with an object at the top where the parser needs an array.
    QTest::addRow("record instead of list") << QByteArray("{\"id\": 0}");
    QJsonArray shortList = rows;
    shortList.removeLast();
    QTest::addRow("one row short") << toJson(shortList);
    QJsonArray longList = rows;
    QJsonObject extra = rows.last().toObject();
    // Id 176 carries on the sequence, so the row is right in itself and only the count is wrong.
    extra["id"] = 176;
    longList.append(extra);
    QTest::addRow("one row too many") << toJson(longList);
    QJsonArray swapped = rows;
    // Both values are read from rows and not from swapped, so the second assignment does not see
    // the result of the first. Count and set of ids stay correct; only the order is broken.
    swapped[3] = rows[4];
    swapped[4] = rows[3];
    QTest::addRow("ids out of order") << toJson(swapped);
    QJsonArray textId = rows;
    QJsonObject row5 = rows[5].toObject();
    // The value fits its position, and only its type is wrong. A parser that turned text into
    // numbers would let it through.
    row5["id"] = "5";
    textId[5] = row5;
    QTest::addRow("id as text") << toJson(textId);
    QJsonArray fractionalId = rows;
    QJsonObject row8 = rows[8].toObject();
    // Cut down to a whole number, 8.5 would give 8 and fit position 8, so the fraction itself has
    // to be noticed.
    row8["id"] = 8.5;
    fractionalId[8] = row8;
    QTest::addRow("fractional id") << toJson(fractionalId);
    QJsonArray missing = rows;
    QJsonObject row20 = rows[20].toObject();
    // "po" is the last of the codes, so a parser that stopped checking early would miss the gap.
    row20.remove("po");
    missing[20] = row20;
    QTest::addRow("missing column") << toJson(missing);
    QJsonArray number = rows;
    QJsonObject row21 = rows[21].toObject();
    // QJsonValue::toString() gives an empty string for a number, so without a check of the type
    // this cell would turn into an empty text unnoticed.
    row21["ko"] = 5;
    number[21] = row21;
    QTest::addRow("column not text") << toJson(number);
    QJsonArray notRecord = rows;
    // toObject() on a string gives an empty object instead of an error, so the parser has to find
    // the wrong kind of row by a check.
    notRecord[7] = "xxx";
    QTest::addRow("row not a record") << toJson(notRecord);
}

void TestLocalisation::malformedDataIsRejected()
{
    QFETCH(QByteArray, json);
    // Passes only if a QuveraError is thrown. A normal return fails the case, and so does an
    // exception of an unrelated type.
    QVERIFY_THROWS_EXCEPTION(QuveraError, LocalisationTable::parseLocalisationRows(json));
}

// The layouts' own captions: every caption in every language, each a real
// text of its own language, never the English one standing in.
void TestLocalisation::captionsInEveryLanguage()
{
    // A reference, so that the address comparison further down tests the shared list and not a
    // copy of it.
    const auto& captions = InterfaceCaptions::captions();
    QStringList names;
    for (const CaptionRow& row : captions)
        names << row.name;
    QStringList expected;
    for (const auto& [name, english] : captionNames)
        expected << name;
    // Names and order must both agree, so a caption added to the data needs an entry in
    // captionNames at the same position. Duplicates would show up here as well, because the lists
    // would differ in length.
    QCOMPARE(names, expected);
    // Loaded once: the same list on every call.
    QCOMPARE(&InterfaceCaptions::captions(), &captions);

    const QRegularExpression frenchSpace(QStringLiteral("(^|[^\\x{00A0}\\x{202F}])[;:?!»]|«[^\\x{00A0}\\x{202F}]"));
    for (const CaptionRow& row : captions) {
        for (const QString& code : codes) {
            const QString text = row.texts.text(code);
            const QByteArray where = QStringLiteral("caption %1 %2: \"%3\"").arg(row.name, code, text).toUtf8();
            QVERIFY2(!text.trimmed().isEmpty() && !text.contains("xxx"), where);
            // Captions have no exceptions like rows 72 and 117: a blank at either end is an error
            // in any language.
            QVERIFY2(text == text.trimmed(), where);
            QVERIFY2(!text.contains('<') && !text.contains('>') && !text.contains(u'\''), where);
            if (code != "en" && !captionSameAsEnglishAllowed(row.name, code))
                QVERIFY2(text != row.texts.en, where);
            if (code == "ru" || code == "ar" || code == "ko" || code == "cn" || code == "jp")
                QVERIFY2(hasOwnScript(code, text), where);
            if (code == "fr")
                QVERIFY2(!frenchSpace.match(text).hasMatch(), where);
            for (const QChar ch : text)
                QVERIFY2(ch.category() != QChar::Other_Control, where);
            // The lookup by name must lead to the very cell the loop is reading, which ties
            // caption() to the list returned by captions().
            QCOMPARE(InterfaceCaptions::caption(row.name, code), text);
        }
    }
    // The identical cells allowed above really are identical, so the list stays honest.
    for (const CaptionRow& row : captions)
        for (const QString& code : codes)
            if (code != "en" && captionSameAsEnglishAllowed(row.name, code))
                QVERIFY2(row.texts.text(code) == row.texts.en, qPrintable(row.name + ' ' + code));
}

void TestLocalisation::captionLookup_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");
    // One case per entry of captionNames, so that list fixes the English wording as well as the
    // names. The name goes in through %s because addRow formats its first argument.
    for (const auto& [name, english] : captionNames)
        QTest::addRow("%s en", qPrintable(name)) << name << "en" << english;
    QTest::addRow("German") << "moreSettings" << "de" << "Weitere Einstellungen";
    QTest::addRow("Japanese") << "longerSide" << "jp" << QString::fromUtf8("長辺（インチ）");
    QTest::addRow("Arabic") << "automatic" << "ar" << QString::fromUtf8("تلقائي");
    QTest::addRow("Polish") << "thisDevice" << "po" << QString::fromUtf8("To urządzenie");
    // An unknown name and an unknown code both give an empty string; the English text does not
    // step in for either.
    QTest::addRow("unknown name") << "nothing" << "en" << QString();
    QTest::addRow("ISO code, not a column") << "version" << "ja" << QString();
    QTest::addRow("empty code") << "version" << "" << QString();
}

void TestLocalisation::captionLookup()
{
    QFETCH(QString, name);
    QFETCH(QString, code);
    QFETCH(QString, expected);
    QCOMPARE(InterfaceCaptions::caption(name, code), expected);
}

void TestLocalisation::malformedCaptionsAreRejected_data()
{
    QTest::addColumn<QByteArray>("json");
    const QJsonArray rows = realCaptions();
    // The real captions must parse first, so that each rejection below comes from the flaw put in.
    // This also stops the function if the resource gave fewer captions than expected, before
    // rows[0] to rows[4] are read.
    QCOMPARE(InterfaceCaptions::parseCaptionRows(toJson(rows)).size(), captionNames.size());
    QTest::addRow("not JSON") << QByteArray("[{\"name\": ");
    QTest::addRow("record instead of list") << QByteArray("{\"name\": \"version\"}");
    QJsonArray missing = rows;
    QJsonObject first = rows[0].toObject();
    first.remove("ar");
    missing[0] = first;
    QTest::addRow("missing column") << toJson(missing);
    QJsonArray number = rows;
    QJsonObject second = rows[1].toObject();
    second["jp"] = 5;
    number[1] = second;
    QTest::addRow("column not text") << toJson(number);
    QJsonArray twice = rows;
    // The added record is complete and valid; only its name is already taken. Captions are looked
    // up by name, so a second record under the same name would make the answer ambiguous.
    twice.append(rows[2]);
    QTest::addRow("name given twice") << toJson(twice);
    QJsonArray unnamed = rows;
    QJsonObject third = rows[3].toObject();
    // All the language columns are still there. What is missing is the key without which no lookup
    // could find the caption.
    third.remove("name");
    unnamed[3] = third;
    QTest::addRow("no name") << toJson(unnamed);
    QJsonArray notRecord = rows;
    // The string equals a real caption name, but it stands where a whole record is needed.
    notRecord[4] = "version";
    QTest::addRow("caption not a record") << toJson(notRecord);
}

void TestLocalisation::malformedCaptionsAreRejected()
{
    QFETCH(QByteArray, json);
    QVERIFY_THROWS_EXCEPTION(QuveraError, InterfaceCaptions::parseCaptionRows(json));
}

void TestLocalisation::lessonLabel_data()
{
    // The lesson number travels as text, so the label takes it over as given and the test needs no
    // number format.
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("sorting");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    QTest::addRow("en") << "en" << "3" << "Colours" << "Lesson 3: Colours";
    QTest::addRow("de") << "de" << "12" << "Farben" << "Lektion 12: Farben";
    QTest::addRow("po") << "po" << "109" << "Kolory" << "Lekcja 109: Kolory";
    QTest::addRow("jp") << "jp" << "1" << "色" << "レッスン 1: 色";
    // The colon and the blank after it stay even without a name, so the label ends in a blank.
    QTest::addRow("empty name") << "fr" << "4" << "" << "Leçon 4: ";
    // Row 9 has no text for this code, so the word drops out and the label starts with the blank
    // that would have followed it.
    QTest::addRow("unknown code") << "xx" << "4" << "Name" << " 4: Name";
}

void TestLocalisation::lessonLabel()
{
    QFETCH(QString, code);
    QFETCH(QString, sorting);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(LocalisationTable::lessonLabel(code, sorting, name), expected);
}

void TestLocalisation::daysSinceLatestRun_data()
{
    QTest::addColumn<QDateTime>("latest");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<qint64>("days");

    // Any start would do, because the expected values depend only on the distance between the two
    // moments.
    const qint64 base = 1700000000000;
    QTest::addRow("just now") << at(base) << at(base) << qint64(0);
    // One millisecond short of 12 hours is 43,199,999 ms, just under half a day, and rounds down
    // to 0.
    QTest::addRow("under half a day") << at(base) << at(base + 12 * hour - 1) << qint64(0);
    // Exactly 0.5 days must give 1. Rounding a half to the nearest even number would give 0, so
    // this case tells the two rules apart. The qint64 casts on the results are needed because a
    // plain 1 is an int and would not match the column type.
    QTest::addRow("half a day goes up") << at(base) << at(base + 12 * hour) << qint64(1);
    QTest::addRow("30 hours") << at(base) << at(base + 30 * hour) << qint64(1);
    // 36 hours are 1.5 days and give 2, while the 30 hours above are 1.25 days and stay at 1.
    QTest::addRow("a day and a half goes up") << at(base) << at(base + 36 * hour) << qint64(2);
    QTest::addRow("a year") << at(base) << at(base + 365 * 24 * hour) << qint64(365);
    // A latest run that lies in the future must not give a negative count: -0.5 and, in the next
    // case, -5 days both end at 0.
    QTest::addRow("clock set back half a day") << at(base) << at(base - 12 * hour) << qint64(0);
    QTest::addRow("clock set back days") << at(base) << at(base - 5 * 24 * hour) << qint64(0);
    // toOffsetFromUtc keeps the moment and changes only how it is written, here by 9 * 3600
    // seconds. The distance therefore remains 48 hours, which is 2 days.
    QTest::addRow("other time zone") << at(base)
                                     << at(base + 48 * hour).toOffsetFromUtc(9 * 3600) << qint64(2);
    // A default QDateTime is invalid and stands for a missing run. The answer is 0, the same as
    // for a run just now, so the result alone does not tell the two apart.
    QTest::addRow("no latest run") << QDateTime() << at(base) << qint64(0);
}

void TestLocalisation::daysSinceLatestRun()
{
    QFETCH(QDateTime, latest);
    QFETCH(QDateTime, now);
    QFETCH(qint64, days);
    QCOMPARE(LocalisationTable::daysSinceLatestRun(latest, now), days);
}

void TestLocalisation::statisticsLine_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<qint64>("runs");
    QTest::addColumn<qint64>("days");
    QTest::addColumn<double>("score");
    QTest::addColumn<QString>("expected");

    // NaN stands for a score that does not exist. The line then leaves out the whole part from " -
    // " onwards instead of printing a number.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::addRow("never run") << "en" << qint64(0) << qint64(0) << nan << "";
    // With no runs the line is empty, whatever days and score hold, so leftover values cannot show
    // up.
    QTest::addRow("never run with stale score") << "en" << qint64(0) << qint64(3) << 80.0 << "";
    QTest::addRow("negative runs") << "en" << qint64(-1) << qint64(3) << 80.0 << "";
    // The line is built from row 150, the runs, row 153, the days, row 152, then row 151 and the
    // score. The day word stays the same for one day, hence "1 days ago".
    QTest::addRow("en twice, 87") << "en" << qint64(2) << qint64(1) << 87.0
                                  << "runs: 2, latest 1 days ago - correct: 87%";
    QTest::addRow("en score NaN ends with days word")
        << "en" << qint64(1) << qint64(0) << nan << "runs: 1, latest 0 days ago";
    QTest::addRow("en infinite score") << "en" << qint64(1) << qint64(0) << inf
                                       << "runs: 1, latest 0 days ago";
    // Zero is a real score and must be printed. A test for a non-zero score in place of a finite
    // one would lose this part.
    QTest::addRow("en score 0") << "en" << qint64(5) << qint64(10) << 0.0
                                << "runs: 5, latest 10 days ago - correct: 0%";
    QTest::addRow("en score 100") << "en" << qint64(1) << qint64(0) << 100.0
                                  << "runs: 1, latest 0 days ago - correct: 100%";
    // 86.5 has an exact binary form, so this is a true tie: rounding half up gives 87, while
    // rounding to the nearest even number would give 86.
    QTest::addRow("fractional score rounds half up") << "en" << qint64(1) << qint64(0) << 86.5
                                                     << "runs: 1, latest 0 days ago - correct: 87%";
    QTest::addRow("de") << "de" << qint64(3) << qint64(4) << 90.0
                        << "Durchläufe: 3, letzter vor 4 Tagen - richtig: 90%";
    QTest::addRow("es") << "es" << qint64(2) << qint64(6) << 75.0
                        << "carreras: 2, hace 6 días - correcto: 75%";
    // The blank before the ellipsis comes from the line, and the ellipsis from the cell of row
    // 152.
    QTest::addRow("jp ellipsis kept") << "jp" << qint64(1) << qint64(2) << 50.0
                                      << "実行する: 1, 最新 2 \u2026日前 - 正解: 50%";
    QTest::addRow("ko NaN") << "ko" << qint64(4) << qint64(1) << nan << "실행: 4, 최근 1 일 전";
    QTest::addRow("po") << "po" << qint64(12) << qint64(30) << 95.0
                        << "Podejścia: 12, Ostatnie 30 dni temu - Poprawne: 95%";
}

void TestLocalisation::statisticsLine()
{
    QFETCH(QString, code);
    QFETCH(qint64, runs);
    QFETCH(qint64, days);
    QFETCH(double, score);
    QFETCH(QString, expected);
    // Runs and days have the same type and stand side by side, so the compiler would not notice if
    // they were swapped. Cases with different values, such as 12 runs and 30 days, do.
    QCOMPARE(LocalisationTable::lessonStatisticsLine(code, runs, days, score), expected);
}

void TestLocalisation::trainingLabel_data()
{
    QTest::addColumn<bool>("haveGrammar");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");

    // With grammar the label is the text of row 37, without it that of row 10.
    QTest::addRow("en grammar") << true << "en" << "Grammar Notes";
    QTest::addRow("en training") << false << "en" << "Training";
    QTest::addRow("de grammar") << true << "de" << "Grammatik";
    QTest::addRow("de training") << false << "de" << "Training";
    // The double blank has to come through unchanged, so the label must not be tidied up on its
    // way out of the table.
    QTest::addRow("ar grammar keeps double space") << true << "ar" << "ملاحظات  القواعد النحوية";
    QTest::addRow("ru training") << false << "ru" << "Новый материал";
    // An unknown code gives an empty label and does not fall back to English.
    QTest::addRow("unknown code") << true << "zz" << "";
}

void TestLocalisation::trainingLabel()
{
    QFETCH(bool, haveGrammar);
    QFETCH(QString, code);
    QFETCH(QString, expected);
    QCOMPARE(LocalisationTable::trainingLabel(haveGrammar, code), expected);
}

// Supplies main() with a QCoreApplication and no GUI, so the tests run without a display. The moc
// output included below is needed because the Q_OBJECT class is declared in a source file and not
// in a header.
QTEST_GUILESS_MAIN(TestLocalisation)
#include "tst_localisation.moc"
