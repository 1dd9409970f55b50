/*
 * Loads the reference tables and quiz flows from JSON resources, checks them and serves them as
 * read-only data. The accessors all go through tables(), whose first call builds a single Tables
 * object; its constructor reads every file, so one bad file makes that first access throw
 * QuveraError, whichever table was asked for. Table does the generic work of matching rows to
 * headers and checking cell types, and readFlow turns its rows into shared step lists. The label
 * functions at the end choose between the tables by script type and fall back to defaults for
 * unknown languages.
 */
#include "settings/ReferenceTables.h"

#include "platform/QuveraError.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>

namespace {

// Single exit for bad data. Being noreturn, it lets callers go on without a return value after a
// failed check. Both arguments go into one arg() call, so a percent sign in the first text is not
// taken for a placeholder.
[[noreturn]] void fail(const QString &file, const QString &what)
{
    throw QuveraError(QStringLiteral("reference data %1: %2").arg(file, what));
}

// Returns the top-level object of a resource below :/data/; a file that is unreadable, malformed
// or holds another kind of JSON value ends in fail().
QJsonObject readObject(const QString &file)
{
    QFile f(QStringLiteral(":/data/") + file);
    if (!f.open(QIODevice::ReadOnly))
        fail(file, QStringLiteral("cannot be opened"));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &error);
    if (error.error != QJsonParseError::NoError)
        fail(file, error.errorString() + QStringLiteral(" at offset ") + QString::number(error.offset));
    if (!doc.isObject())
        fail(file, QStringLiteral("is not an object"));
    return doc.object();
}

// A table of rows whose cells are found by column header, so the data files
// may order their columns as they like. Every cell is type-checked: a typo in
// a data file stops the build's tests, not a learner's quiz.
class Table
{
public:
    // Checks the shape once, so that cell() can index a row without testing its length. Cell types
    // are checked later, when a cell is read.
    Table(const QString &file, const QJsonArray &columns, const QJsonArray &rows)
        : m_file(file), m_rows(rows)
    {
        for (const QJsonValue &c : columns) {
            // A repeated header must be refused because cell() looks columns up by name and would
            // only ever find the first one.
            if (!c.isString() || m_columns.contains(c.toString()))
                fail(file, QStringLiteral("bad or repeated column header"));
            m_columns.append(c.toString());
        }
        for (qsizetype i = 0; i < m_rows.size(); ++i) {
            // Row numbers in the messages count from 0 and leave out the header.
            if (!m_rows.at(i).isArray() || m_rows.at(i).toArray().size() != m_columns.size())
                fail(file, QStringLiteral("row %1 does not match the header").arg(i));
        }
    }

    static Table load(const QString &file)
    {
        const QJsonObject o = readObject(file);
        // Absent keys become empty arrays. If only "columns" is absent, the first row that has
        // cells fails the header check.
        return Table(file, o.value(QLatin1String("columns")).toArray(), o.value(QLatin1String("rows")).toArray());
    }

    qsizetype size() const { return m_rows.size(); }
    const QStringList &columns() const { return m_columns; }

    // The row must be within 0..size()-1; only the column name is checked here.
    QJsonValue cell(qsizetype row, const QString &column) const
    {
        const qsizetype c = m_columns.indexOf(column);
        if (c < 0)
            fail(m_file, QStringLiteral("no column ") + column);
        return m_rows.at(row).toArray().at(c);
    }

    QString text(qsizetype row, const QString &column) const
    {
        const QJsonValue v = cell(row, column);
        if (!v.isString())
            bad(row, column);
        return v.toString();
    }
    // Tells an intentional gap from a wrong type, so that column() can skip the row before a typed
    // reader rejects the null.
    bool isNull(qsizetype row, const QString &column) const { return cell(row, column).isNull(); }
    bool boolean(qsizetype row, const QString &column) const
    {
        const QJsonValue v = cell(row, column);
        if (!v.isBool())
            bad(row, column);
        return v.toBool();
    }
    double number(qsizetype row, const QString &column) const
    {
        const QJsonValue v = cell(row, column);
        if (!v.isDouble())
            bad(row, column);
        return v.toDouble();
    }
    int integer(qsizetype row, const QString &column) const
    {
        const double d = number(row, column);
        // JSON has only one number type, so whole numbers are recognised by value: 3.0 passes, 3.5
        // does not. The bound of 1e9 keeps the conversion below within the range of int, so 2e9 is
        // refused too.
        if (d != std::trunc(d) || std::abs(d) > 1e9)
            bad(row, column);
        return int(d);
    }
    // Text, or the Boolean false.
    QVariant textOrFalse(qsizetype row, const QString &column) const
    {
        const QJsonValue v = cell(row, column);
        if (v.isString())
            return v.toString();
        // Only false is let through; true is an error like a number or a null. The result keeps
        // its type, a string or a bool inside the QVariant.
        if (v.isBool() && !v.toBool())
            return false;
        bad(row, column);
    }

    // The row's key: the text in the first column, unique in the table.
    QString key(qsizetype row) const { return text(row, m_columns.first()); }

    // Builds a map from row key to one column's cells. `read` is a member function of Table such
    // as &Table::integer, which both converts and checks the cell; T is named by the caller
    // because it is the map's value type.
    template<typename T, typename Read>
    QHash<QString, T> column(const QString &column, Read read, bool skipNull = false) const
    {
        QHash<QString, T> out;
        for (qsizetype r = 0; r < size(); ++r) {
            // Without skipNull a null cell reaches the reader, and all the typed readers reject
            // it.
            if (skipNull && isNull(r, column))
                continue;
            // QHash::insert would silently replace the earlier value, so a repeated key has to be
            // caught first.
            if (out.contains(key(r)))
                fail(m_file, QStringLiteral("repeated key ") + key(r));
            out.insert(key(r), (this->*read)(r, column));
        }
        return out;
    }

    // Keys in file order, which a QHash would not keep; this is what targetCodes and nativeCodes
    // expose.
    QStringList keys() const
    {
        QStringList out;
        for (qsizetype r = 0; r < size(); ++r)
            out.append(key(r));
        return out;
    }

private:
    // Noreturn as well, which is why textOrFalse() can end with a call to it.
    [[noreturn]] void bad(qsizetype row, const QString &column) const
    {
        fail(m_file, QStringLiteral("row %1, column %2 has the wrong type").arg(row).arg(column));
    }

    QString m_file;
    QStringList m_columns;
    QJsonArray m_rows;
};

// [column header][row key] for a table whose columns are native codes.
QHash<QString, QHash<QString, QString>> byNativeColumn(const Table &t, const QStringList &nativeCodes)
{
    // The outer key is the native code and the inner key the row's own key, so a name is read as
    // result[native][key]. A null or non-text cell fails, since nothing is skipped here.
    QHash<QString, QHash<QString, QString>> out;
    for (const QString &native : nativeCodes)
        out.insert(native, t.column<QString>(native, &Table::text));
    return out;
}

// Turns one named flow into an immutable shared list. The column headers are passed in because all
// flows of the file share them.
QuizFlow readFlow(const QString &file, const QJsonObject &flows, const QJsonArray &columns, const char *name)
{
    const QString flowName = QLatin1String(name);
    const QJsonValue rows = flows.value(flowName);
    // A missing flow and an empty one are treated alike, so a flow that has been read has at least
    // one step.
    if (!rows.isArray() || rows.toArray().isEmpty())
        fail(file, QStringLiteral("no flow ") + flowName);
    // The flow's name is added to the file name so that a message points to it, for example
    // "reference data quiz_flows.json/TRQuizFlow: row 2, column Step has the wrong type".
    const Table t(file + QLatin1Char('/') + flowName, columns, rows.toArray());
    QList<QuizFlowStep> steps;
    for (qsizetype r = 0; r < t.size(); ++r) {
        QuizFlowStep s;
        s.Step = t.integer(r, QStringLiteral("Step"));
        s.Cluster = t.integer(r, QStringLiteral("Cluster"));
        s.Quiz = t.text(r, QStringLiteral("Quiz"));
        s.TileSize = t.integer(r, QStringLiteral("TileSize"));
        s.Audio = t.boolean(r, QStringLiteral("Audio"));
        s.Text = t.boolean(r, QStringLiteral("Text"));
        s.Direction = t.text(r, QStringLiteral("Direction"));
        steps.append(s);
    }
    // The single allocation for this flow. Later copies of the pointer still compare equal, which
    // the comparison of flows by identity depends on.
    return std::make_shared<const QList<QuizFlowStep>>(std::move(steps));
}

// Holds all reference data in one object. The members are filled by the constructor and are
// reached afterwards only through a const reference.
struct Tables
{
    QStringList targetCodes;
    QStringList nativeCodes;

    QHash<QString, int> LANGUAGES;
    QHash<QString, bool> WESTPICS;
    QHash<QString, QVariant> TARGETFONTMOBILE;
    QHash<QString, QString> PHOENTICFONTMOBILE;
    QHash<QString, double> FONTSIZEMOBILETARGET0;
    QHash<QString, double> FONTSIZEMOBILETARGET1;
    QHash<QString, bool> MOBILEFONTLOADER;
    QHash<QString, bool> HAVEAUDIOMP3FILES;
    QHash<QString, double> FONTSIZEDESKTOP;
    QHash<QString, QString> PHOENTICFONTDESKTOP;

    QHash<QString, QString> LANGUAGETARGET;
    QHash<QString, QString> COUNTRYTARGET;
    QHash<QString, QString> LANGUAGETARPHONETICS;
    QHash<QString, QString> COUNTRYTARPHONETICS;

    QHash<QString, QHash<QString, QString>> LANGUAGENAMESNATIVE;
    QHash<QString, QHash<QString, QString>> COUNTRYNAMESNATIVE;

    QHash<QString, QString> ISOCONVERT;
    QHash<QString, int> INDEX_NATIVEISO;

    QList<NativeLanguageEntry> nativeIsoList;

    QuizFlow PPQuizFlow;
    QuizFlow PPQuizFlowIOS;
    QuizFlow TRQuizFlow;
    QuizFlow guidedQuizFlowExp;
    QuizFlow guidedTrainingFlow;
    QuizFlow guidedQuizFlowOnlyImmersion;
    QuizFlow guidedQuizFlowOnlyTL;
    QuizFlow guidedQuizFlowNormal;
    QuizFlow guidedQuizFlowIOS;

    // Any failure leaves by exception, so a partly filled Tables is never visible to a caller.
    Tables()
    {
        const Table target = Table::load(QStringLiteral("target_tables.json"));
        // Taken from the first column of the target table, so the order of its rows is the order
        // of the codes.
        targetCodes = target.keys();
        LANGUAGES = target.column<int>(QStringLiteral("LANGUAGES"), &Table::integer);
        WESTPICS = target.column<bool>(QStringLiteral("WESTPICS"), &Table::boolean);
        // The only column that mixes types: a font family as text, or false where no family is
        // set.
        TARGETFONTMOBILE = target.column<QVariant>(QStringLiteral("TARGETFONTMOBILE"), &Table::textOrFalse);
        PHOENTICFONTMOBILE = target.column<QString>(QStringLiteral("PHOENTICFONTMOBILE"), &Table::text);
        FONTSIZEMOBILETARGET0 = target.column<double>(QStringLiteral("FONTSIZEMOBILETARGET0"), &Table::number);
        FONTSIZEMOBILETARGET1 = target.column<double>(QStringLiteral("FONTSIZEMOBILETARGET1"), &Table::number);
        MOBILEFONTLOADER = target.column<bool>(QStringLiteral("MOBILEFONTLOADER"), &Table::boolean);
        HAVEAUDIOMP3FILES = target.column<bool>(QStringLiteral("HAVEAUDIOMP3FILES"), &Table::boolean);
        FONTSIZEDESKTOP = target.column<double>(QStringLiteral("FONTSIZEDESKTOP"), &Table::number);
        PHOENTICFONTDESKTOP = target.column<QString>(QStringLiteral("PHOENTICFONTDESKTOP"), &Table::text);

        // A null cell is "no entry": the key stays absent.
        const Table names = Table::load(QStringLiteral("target_names.json"));
        LANGUAGETARGET = names.column<QString>(QStringLiteral("LANGUAGETARGET"), &Table::text, true);
        COUNTRYTARGET = names.column<QString>(QStringLiteral("COUNTRYTARGET"), &Table::text, true);
        LANGUAGETARPHONETICS = names.column<QString>(QStringLiteral("LANGUAGETARPHONETICS"), &Table::text, true);
        COUNTRYTARPHONETICS = names.column<QString>(QStringLiteral("COUNTRYTARPHONETICS"), &Table::text, true);

        const Table native = Table::load(QStringLiteral("native_codes.json"));
        // Must come before the two name tables below, which need these codes as their column
        // headers.
        nativeCodes = native.keys();
        ISOCONVERT = native.column<QString>(QStringLiteral("ISOCONVERT"), &Table::text);
        // Null cells are skipped, so a code can be listed in nativeCodes and still have no index
        // here.
        INDEX_NATIVEISO = native.column<int>(QStringLiteral("INDEX_NATIVEISO"), &Table::integer, true);

        LANGUAGENAMESNATIVE = byNativeColumn(Table::load(QStringLiteral("language_names_native.json")), nativeCodes);
        COUNTRYNAMESNATIVE = byNativeColumn(Table::load(QStringLiteral("country_names_native.json")), nativeCodes);

        const Table list = Table::load(QStringLiteral("native_iso_list.json"));
        for (qsizetype r = 0; r < list.size(); ++r) {
            auto f = [&](const char *name) { return list.text(r, QLatin1String(name)); };
            // The values are passed by position, so their order matters and a swap would compile
            // unnoticed, all of them being text. Russian comes last here, whereas LocalisationRow
            // has it before Portuguese.
            nativeIsoList.append({f("name_id"), f("name_en"), f("name_de"), f("name_fr"), f("name_es"),
                                  f("name_jp"), f("name_ko"), f("name_cn"), f("name_it"), f("name_ar"),
                                  f("name_pt"), f("name_po"), f("name_ru")});
        }

        const QString flowFile = QStringLiteral("quiz_flows.json");
        const QJsonObject flows = readObject(flowFile);
        const QJsonArray columns = flows.value(QLatin1String("columns")).toArray();
        // If "flows" is absent this is an empty object, and the first readFlow() call then reports
        // the missing flow by name.
        const QJsonObject byName = flows.value(QLatin1String("flows")).toObject();
        PPQuizFlow = readFlow(flowFile, byName, columns, "PPQuizFlow");
        PPQuizFlowIOS = readFlow(flowFile, byName, columns, "PPQuizFlowIOS");
        TRQuizFlow = readFlow(flowFile, byName, columns, "TRQuizFlow");
        guidedQuizFlowExp = readFlow(flowFile, byName, columns, "guidedQuizFlowExp");
        guidedTrainingFlow = readFlow(flowFile, byName, columns, "guidedTrainingFlow");
        guidedQuizFlowOnlyImmersion = readFlow(flowFile, byName, columns, "guidedQuizFlowOnlyImmersion");
        guidedQuizFlowOnlyTL = readFlow(flowFile, byName, columns, "guidedQuizFlowOnlyTL");
        guidedQuizFlowNormal = readFlow(flowFile, byName, columns, "guidedQuizFlowNormal");
        guidedQuizFlowIOS = readFlow(flowFile, byName, columns, "guidedQuizFlowIOS");
    }
};

// Built on first use, after the resources of the library are registered;
// a static initialiser could run before them.
const Tables &tables()
{
    // Initialised once, even when several threads make the first call together. If the constructor
    // throws, the next call starts again from the beginning.
    static const Tables t;
    return t;
}

// The script type that selects the first of each pair of label tables; any other value, even an
// empty one, selects the second.
const QString standardScript = QStringLiteral("text_target_0");

} // namespace

// This and the accessors below return references into the one Tables object, so they copy nothing
// and a caller may keep the reference while the program runs.
const QStringList &ReferenceTables::targetCodes() { return tables().targetCodes; }
const QStringList &ReferenceTables::nativeCodes() { return tables().nativeCodes; }

const QHash<QString, int> &ReferenceTables::LANGUAGES() { return tables().LANGUAGES; }
const QHash<QString, bool> &ReferenceTables::WESTPICS() { return tables().WESTPICS; }
const QHash<QString, QVariant> &ReferenceTables::TARGETFONTMOBILE() { return tables().TARGETFONTMOBILE; }
const QHash<QString, QString> &ReferenceTables::PHOENTICFONTMOBILE() { return tables().PHOENTICFONTMOBILE; }
const QHash<QString, double> &ReferenceTables::FONTSIZEMOBILETARGET0() { return tables().FONTSIZEMOBILETARGET0; }
const QHash<QString, double> &ReferenceTables::FONTSIZEMOBILETARGET1() { return tables().FONTSIZEMOBILETARGET1; }
const QHash<QString, bool> &ReferenceTables::MOBILEFONTLOADER() { return tables().MOBILEFONTLOADER; }
const QHash<QString, bool> &ReferenceTables::HAVEAUDIOMP3FILES() { return tables().HAVEAUDIOMP3FILES; }
const QHash<QString, double> &ReferenceTables::FONTSIZEDESKTOP() { return tables().FONTSIZEDESKTOP; }
const QHash<QString, QString> &ReferenceTables::PHOENTICFONTDESKTOP() { return tables().PHOENTICFONTDESKTOP; }

const QHash<QString, QString> &ReferenceTables::LANGUAGETARGET() { return tables().LANGUAGETARGET; }
const QHash<QString, QString> &ReferenceTables::COUNTRYTARGET() { return tables().COUNTRYTARGET; }
const QHash<QString, QString> &ReferenceTables::LANGUAGETARPHONETICS() { return tables().LANGUAGETARPHONETICS; }
const QHash<QString, QString> &ReferenceTables::COUNTRYTARPHONETICS() { return tables().COUNTRYTARPHONETICS; }

const QHash<QString, QHash<QString, QString>> &ReferenceTables::LANGUAGENAMESNATIVE() { return tables().LANGUAGENAMESNATIVE; }
const QHash<QString, QHash<QString, QString>> &ReferenceTables::COUNTRYNAMESNATIVE() { return tables().COUNTRYNAMESNATIVE; }

const QHash<QString, QString> &ReferenceTables::ISOCONVERT() { return tables().ISOCONVERT; }
const QHash<QString, int> &ReferenceTables::INDEX_NATIVEISO() { return tables().INDEX_NATIVEISO; }

const QList<NativeLanguageEntry> &ReferenceTables::nativeIsoList() { return tables().nativeIsoList; }

// The flow accessors return the stored pointer itself, so two calls give equal pointers and a
// caller can compare flows without looking at their steps.
const QuizFlow &ReferenceTables::PPQuizFlow() { return tables().PPQuizFlow; }
const QuizFlow &ReferenceTables::PPQuizFlowIOS() { return tables().PPQuizFlowIOS; }
const QuizFlow &ReferenceTables::TRQuizFlow() { return tables().TRQuizFlow; }
const QuizFlow &ReferenceTables::guidedQuizFlowExp() { return tables().guidedQuizFlowExp; }
const QuizFlow &ReferenceTables::guidedTrainingFlow() { return tables().guidedTrainingFlow; }
const QuizFlow &ReferenceTables::guidedQuizFlowOnlyImmersion() { return tables().guidedQuizFlowOnlyImmersion; }
const QuizFlow &ReferenceTables::guidedQuizFlowOnlyTL() { return tables().guidedQuizFlowOnlyTL; }
const QuizFlow &ReferenceTables::guidedQuizFlowNormal() { return tables().guidedQuizFlowNormal; }
const QuizFlow &ReferenceTables::guidedQuizFlowIOS() { return tables().guidedQuizFlowIOS; }

// Picks a flow by exact number: 1 and 2 have flows of their own, and everything else, such as 0,
// 1.5 or NaN, gets the normal one. Since a stored pointer is returned, the result can be compared
// with the accessors above.
const QuizFlow &ReferenceTables::guidedQuizFlowFor(double preferredGQ)
{
    if (preferredGQ == 1)
        return guidedQuizFlowOnlyImmersion();
    if (preferredGQ == 2)
        return guidedQuizFlowOnlyTL();
    return guidedQuizFlowNormal();
}

QString ReferenceTables::labelFontFamily(const QString &targetISO, const QString &scriptType)
{
    // A stored false becomes the text "false", the family name that FontSetup leaves unresolved,
    // while an unknown language gives an empty text.
    if (scriptType == standardScript)
        return TARGETFONTMOBILE().value(targetISO).toString();
    // This table holds text only, so no conversion is needed; an unknown language again gives an
    // empty family.
    return PHOENTICFONTMOBILE().value(targetISO);
}

double ReferenceTables::labelFontSizeFactor(const QString &targetISO, const QString &scriptType)
{
    const QHash<QString, double> &factors =
        scriptType == standardScript ? FONTSIZEMOBILETARGET0() : FONTSIZEMOBILETARGET1();
    // The default of 1.0 leaves the size unchanged for a language without an entry; the 0.0 that
    // QHash would give by default would make the label's size zero.
    return factors.value(targetISO, 1.0);
}

// All factors multiply, so their order does not matter and a zero in one of them makes the size
// zero. For a language without an entry, base 20, multiplier 1.5 and interface scale 2 give 20 *
// 1.0 * 1.5 * 2 = 60. The result is neither rounded nor limited.
double ReferenceTables::labelFontSize(double baseSize, const QString &targetISO, const QString &scriptType,
                                      double fontSizeMultiplier, double scalingFactiorUI)
{
    return baseSize * labelFontSizeFactor(targetISO, scriptType) * fontSizeMultiplier * scalingFactiorUI;
}
