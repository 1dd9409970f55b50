/*
 * Decodes content XML into record lists by two routes. The languages, lessons and grammar texts go
 * through decodeRoot into an XmlRecord tree, from which rows are picked by name and
 * language-suffixed fields are gathered by forPrefixed. The item text is streamed by parseItems,
 * which fills one ContentItem at a time and completes it at the row's end tag with
 * applyPlaceholders and pictureName. A QuveraError leaves before a list is returned, and no
 * parsing state outlives a call.
 */
#include "models/ContentParser.h"

#include "platform/QuveraError.h"
#include "models/XmlRecord.h"

#include <QXmlStreamReader>
#include <cmath>

namespace ContentParser {

namespace {

// The languages and grammar texts share the root "languages", so passing this check does not tell
// those two apart: parseGrammar given text with no "item" rows returns an empty list, not an
// error.
XmlRecord decodeRoot(const QByteArray& xml, QLatin1String rootName)
{
    XmlRecord root = XmlRecord::decode(xml);
    if (root.name() != rootName)
        throw QuveraError(QStringLiteral("unexpected root element ") + root.name());
    return root;
}

// Suffixes of the fields named prefix + code ("grammar_en" -> "en").
template <typename F>
void forPrefixed(const XmlRecord& row, QLatin1String prefix, F&& f)
{
    // The strict length test passes over a field named just like the prefix, so f never gets an
    // empty code. What to do with a repeated code is left to f; the callers here keep the first.
    for (const XmlRecord& field : row.allFields())
        if (field.name().size() > prefix.size() && field.name().startsWith(prefix))
            f(field.name().mid(prefix.size()), field);
}

// Items whose texts get the language names. applyPlaceholders tries this group before
// countryGroup, so an id listed in both would have only @LANGUAGE@ replaced.
const QStringList& languageGroup()
{
    static const QStringList ids = {QStringLiteral("1-2-1-2"), QStringLiteral("1-2-2-3"),
                                    QStringLiteral("1-2-3-2"), QStringLiteral("1-2-3-3")};
    return ids;
}

const QStringList& countryGroup()
{
    static const QStringList ids = {QStringLiteral("1-3-3-3"), QStringLiteral("1-4-1-1"),
                                    QStringLiteral("1-4-1-3"), QStringLiteral("1-4-1-4")};
    return ids;
}

// Items whose pictures differ per target language.
const QStringList& perLanguagePictures()
{
    // Holds the eight ids of the two groups above and three more, 1-2-2-4, 1-4-1-2 and 1-4-2-5,
    // whose texts get no replacement. An id added to a group above is not picked up here by
    // itself.
    static const QStringList ids = {
        QStringLiteral("1-2-1-2"), QStringLiteral("1-2-2-3"), QStringLiteral("1-2-2-4"), QStringLiteral("1-2-3-2"),
        QStringLiteral("1-2-3-3"), QStringLiteral("1-3-3-3"), QStringLiteral("1-4-1-1"), QStringLiteral("1-4-1-2"),
        QStringLiteral("1-4-1-3"), QStringLiteral("1-4-1-4"), QStringLiteral("1-4-2-5")};
    return ids;
}

// An absent value and an empty one differ: the first leaves the placeholder in the text, the
// second deletes each occurrence of it.
void replaceIn(QString& text, QLatin1String placeholder, const std::optional<QString>& value)
{
    if (value)
        text.replace(placeholder, *value);
}

} // namespace

QList<LanguageRecord> parseLanguages(const QByteArray& xml)
{
    const XmlRecord root = decodeRoot(xml, QLatin1String("languages"));
    QList<LanguageRecord> out;
    for (const XmlRecord* row : root.fields(u"language")) {
        LanguageRecord r;
        r.language_name_en = row->fieldText(u"language_name_en");
        r.phonetics = row->fieldBool(u"phonetics");
        forPrefixed(*row, QLatin1String("grammar_"), [&](const QString& code, const XmlRecord& f) {
            if (!r.grammar.contains(code))
                r.grammar.insert(code, row->fieldBool(f.name()));
        });
        r.script_example = row->fieldText(u"script_example");
        r.phonetic_example = row->fieldText(u"phonetic_example");
        r.audio_example = row->fieldText(u"audio_example");
        // Rows are appended in file order and none is dropped, even one lacking fields, because
        // CourseCheck finds a language by position: table value 3 means index 2 here.
        out.append(std::move(r));
    }
    return out;
}

QList<LessonRecord> parseLessons(const QByteArray& xml)
{
    const XmlRecord root = decodeRoot(xml, QLatin1String("lessons"));
    QList<LessonRecord> out;
    for (const XmlRecord* row : root.fields(u"lesson")) {
        LessonRecord r;
        // A row without this field keeps an invalid QVariant, for which wholeNumber gives NaN.
        if (const XmlRecord* s = row->field(u"lesson_sorting"))
            r.lesson_sorting = s->value();
        forPrefixed(*row, QLatin1String("lesson_Name_"), [&](const QString& code, const XmlRecord& f) {
            if (!r.name.contains(code))
                r.name.insert(code, f.text());
        });
        out.append(std::move(r));
    }
    return out;
}

QList<GrammarRecord> parseGrammar(const QByteArray& xml)
{
    const XmlRecord root = decodeRoot(xml, QLatin1String("languages"));
    QList<GrammarRecord> out;
    for (const XmlRecord* row : root.fields(u"item")) {
        GrammarRecord r;
        forPrefixed(*row, QLatin1String("grammar_"), [&](const QString& code, const XmlRecord& f) {
            if (!r.html.contains(code))
                r.html.insert(code, f.text());
        });
        out.append(std::move(r));
    }
    return out;
}

// The per-language test comes first, so the "w" mark has no effect on those ids. With target "de",
// "1-2-1-2" gives "de-1-2-1-2.jpg"; a marked "1-1-1-1" gives "w1-1-1-1.jpg" when westPics is set
// and "1-1-1-1.jpg" otherwise.
QString pictureName(const QString& id, bool markedW, const ItemContext& context)
{
    if (perLanguagePictures().contains(id))
        return context.target + QLatin1Char('-') + id + QLatin1String(".jpg");
    if (markedW && context.westPics)
        return QLatin1Char('w') + id + QLatin1String(".jpg");
    return id + QLatin1String(".jpg");
}

void applyPlaceholders(ContentItem& item, const ItemContext& c)
{
    if (languageGroup().contains(item.id)) {
        const QLatin1String p("@LANGUAGE@");
        replaceIn(item.text_target_0, p, c.languageTarget);
        // Without phonetics the second text is left untouched, including a placeholder it may
        // hold.
        if (c.havePhonetics)
            replaceIn(item.text_target_1, p, c.languagePhonetic);
        replaceIn(item.text_native, p, c.languageNative);
    } else if (countryGroup().contains(item.id)) {
        const QLatin1String p("@COUNTRY@");
        replaceIn(item.text_target_0, p, c.countryTarget);
        if (c.havePhonetics)
            replaceIn(item.text_target_1, p, c.countryPhonetic);
        replaceIn(item.text_native, p, c.countryNative);
    }
}

QList<ContentItem> parseItems(const QByteArray& xml, const ItemContext& context)
{
    // One streaming pass: the item file is the big one, and only seven
    // children of each row matter.
    const QString phoneticColumn = context.target + QLatin1Char('1');
    QXmlStreamReader r(xml);
    QList<ContentItem> items;
    // Level of the element last entered: 1 is the root, 2 a row, 3 a row's child. Nothing deeper
    // reaches this switch, since a child is consumed whole, either read or skipped.
    int depth = 0;
    bool haveRoot = false;
    ContentItem item;
    QString w;
    // Which of the wanted children have been seen in this row: the first wins.
    enum : unsigned { Id = 1, L = 2, C = 4, T0 = 8, T1 = 16, Native = 32, W = 64 };
    unsigned seen = 0;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            if (depth == 1) {
                if (haveRoot)
                    throw QuveraError(QStringLiteral("XML has more than one root"));
                haveRoot = true;
            } else if (depth == 2) {
                // The previous item was moved into the list, so a new one is set up. Without
                // resetting w and seen too, the last row's mark would carry over and its columns
                // would count as already filled here.
                item = ContentItem();
                item.nativeCode = context.nativeCode;
                w.clear();
                seen = 0;
            } else if (depth == 3) {
                // One child may fill two fields: an English course read in
                // English takes the standard script and the translation from "eng".
                const QStringView n = r.name();
                unsigned want = 0;
                if (n == u"id") want |= Id;
                if (n == u"l") want |= L;
                if (n == u"c") want |= C;
                if (n == u"w") want |= W;
                if (!context.target.isEmpty() && n == context.target) want |= T0;
                if (!context.target.isEmpty() && n == phoneticColumn) want |= T1;
                if (!context.nativeColumn.isEmpty() && n == context.nativeColumn) want |= Native;
                // Drops the fields filled earlier in this row. With "eng" as both target and
                // native column, the first "eng" child gives T0 | Native = 40; a second one is
                // left with 0 and is skipped.
                want &= ~seen;
                if (want) {
                    seen |= want;
                    // IncludeChildElements keeps the text inside nested tags; the default
                    // behaviour would raise an error at the first such tag.
                    const QString text = r.readElementText(QXmlStreamReader::IncludeChildElements);
                    if (want & Id) item.id = text;
                    if (want & L) item.lesson_id = text;
                    if (want & C) item.cluster_id = text;
                    if (want & W) w = text;
                    if (want & T0) item.text_target_0 = text;
                    if (want & T1) item.text_target_1 = text;
                    if (want & Native) item.text_native = text;
                } else {
                    r.skipCurrentElement();
                }
                --depth; // the reader stands on the child's end element
            }
            break;
        case QXmlStreamReader::EndElement:
            // Children have consumed their own end tags, so this is the end of a row. The names
            // and replacements wait until here because they depend on the id and "w", which may
            // stand anywhere among the children.
            if (depth == 2) {
                applyPlaceholders(item, context);
                item.image_url = pictureName(item.id, w == QLatin1String("1"), context);
                item.audio_url = context.target + QLatin1Char('-') + item.id + QLatin1String(".mp3");
                items.append(std::move(item));
            }
            --depth;
            break;
        default:
            break;
        }
    }
    // atEnd is also true after an error, so text cut off midway leaves the loop just as a complete
    // one does. Throwing here discards the rows gathered so far.
    if (r.hasError())
        throw QuveraError(QStringLiteral("XML: ") + r.errorString());
    if (!haveRoot)
        throw QuveraError(QStringLiteral("XML has no root element"));
    return items;
}

// A double is cut toward zero, so -3.7 gives -3. Types other than int and double go by their text,
// where "12.9" stops at the point and gives 12, in line with the cut.
double wholeNumber(const QVariant& value)
{
    if (value.typeId() == QMetaType::Int)
        return value.toInt();
    if (value.typeId() == QMetaType::Double)
        return std::trunc(value.toDouble());
    const QString t = value.toString().trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        ++i;
    const qsizetype start = i;
    while (i < t.size() && t[i].unicode() >= '0' && t[i].unicode() <= '9')
        ++i;
    // No digit follows the optional sign, as in "", "-" or "x12". NaN compares unequal to
    // everything, itself included, so callers need an isnan test.
    if (i == start)
        return qQNaN();
    bool ok = false;
    const double d = t.left(i).toDouble(&ok);
    return ok ? d : qQNaN();
}

} // namespace ContentParser
