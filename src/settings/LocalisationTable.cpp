/*
 * Reads the interface texts and captions from JSON resources into tables that are kept for the
 * whole run, and builds lesson labels from them. Parsing is strict: a malformed file throws
 * QuveraError, so lookups need no checks for half-filled rows. Lookups are lenient: an unknown
 * row, name or code gives an empty text. One list of code and field pairs drives reading, lookup
 * and the list of codes, so these three cannot disagree.
 */
#include "settings/LocalisationTable.h"

#include "platform/QuveraError.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>
#include <cmath>
#include <utility>

namespace {

using Column = QString LocalisationRow::*;

// Field order of a row; the codes are the JSON keys.
const std::array<std::pair<const char*, Column>, 12> columns{{
    {"en", &LocalisationRow::en},
    {"de", &LocalisationRow::de},
    {"fr", &LocalisationRow::fr},
    {"es", &LocalisationRow::es},
    {"jp", &LocalisationRow::jp},
    {"ko", &LocalisationRow::ko},
    {"cn", &LocalisationRow::cn},
    {"it", &LocalisationRow::it},
    {"ar", &LocalisationRow::ar},
    {"ru", &LocalisationRow::ru},
    {"pt", &LocalisationRow::pt},
    {"po", &LocalisationRow::po},
}};

// An empty file passes here and is rejected afterwards by the JSON parser.
QByteArray readData(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw QuveraError(QStringLiteral("interface texts missing: %1").arg(file.fileName()));
    return file.readAll();
}

QVector<LocalisationRow> loadTable()
{
    return LocalisationTable::parseLocalisationRows(readData(QStringLiteral(":/data/localisations.json")));
}

// The twelve texts of one record; `what` names it in an error.
LocalisationRow readTexts(const QJsonObject& object, const QString& what)
{
    LocalisationRow row;
    for (const auto& [name, column] : columns) {
        // A missing key gives an undefined value, which is not a string and so throws; an empty
        // string is accepted as a text.
        const QJsonValue cell = object.value(QLatin1String(name));
        if (!cell.isString())
            throw QuveraError(QStringLiteral("interface texts: %1 lacks the text \"%2\"")
                                  .arg(what)
                                  .arg(QLatin1String(name)));
        row.*column = cell.toString();
    }
    return row;
}

// Whole numbers are written without a fractional part; halves go up.
qint64 roundHalfUp(double value)
{
    // Differs from std::round for negative halves: 2.5 gives 3 with both, but -2.5 gives -2 here
    // and -3 there.
    return static_cast<qint64>(std::floor(value + 0.5));
}

} // namespace

QString LocalisationRow::text(const QString& code) const
{
    // The comparison is exact and case-sensitive, so "EN" finds no column.
    for (const auto& [name, column] : columns) {
        if (code == QLatin1String(name))
            return this->*column;
    }
    return {};
}

const QStringList& LocalisationTable::localisationCodes()
{
    static const QStringList codes = [] {
        QStringList list;
        for (const auto& column : columns)
            list << QString::fromLatin1(column.first);
        return list;
    }();
    return codes;
}

const QVector<LocalisationRow>& LocalisationTable::localisationsTable()
{
    // If loading throws, the static stays uninitialised and the next call tries again.
    static const QVector<LocalisationRow> table = loadTable();
    return table;
}

QString LocalisationTable::localisedText(int id, const QString& code)
{
    const QVector<LocalisationRow>& table = localisationsTable();
    // QVector::at needs a valid index, so ids outside the table are caught before it.
    if (id < 0 || id >= table.size())
        return {};
    return table.at(id).text(code);
}

QVector<LocalisationRow> LocalisationTable::parseLocalisationRows(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        throw QuveraError(QStringLiteral("interface texts: %1 at offset %2")
                              .arg(error.errorString())
                              .arg(error.offset));
    if (!document.isArray())
        throw QuveraError(QStringLiteral("interface texts: not a list of rows"));
    const QJsonArray array = document.array();
    // The row constants in the header rely on this size: with exactly 176 rows, ids 0 to 175
    // exist.
    if (array.size() != localisationRowCount)
        throw QuveraError(QStringLiteral("interface texts: %1 rows instead of %2")
                              .arg(array.size())
                              .arg(localisationRowCount));

    QVector<LocalisationRow> rows;
    rows.reserve(array.size());
    for (qsizetype position = 0; position < array.size(); ++position) {
        const QJsonValue value = array.at(position);
        if (!value.isObject())
            throw QuveraError(QStringLiteral("interface texts: row %1 is not a record").arg(position));
        const QJsonObject object = value.toObject();
        // Rows are read by position, so the stored id must agree with it.
        const QJsonValue id = object.value(QLatin1String("id"));
        // A missing id, or one written as text such as "3", fails the first test; a shifted or
        // swapped row fails the second.
        if (!id.isDouble() || id.toDouble() != static_cast<double>(position))
            throw QuveraError(QStringLiteral("interface texts: row %1 has a wrong id").arg(position));
        LocalisationRow row = readTexts(object, QStringLiteral("row %1").arg(position));
        row.id = static_cast<int>(position);
        rows.append(std::move(row));
    }
    return rows;
}

QString LocalisationTable::lessonLabel(const QString& code, const QString& lessonSorting,
                                       const QString& lessonName)
{
    // lessonSorting is inserted as given. With an unknown code the first part is empty and the
    // label begins with the space, as in " 3: Name".
    return localisedText(lessonRow, code) + QLatin1Char(' ') + lessonSorting
           + QLatin1String(": ") + lessonName;
}

qint64 LocalisationTable::daysSinceLatestRun(const QDateTime& latestRun, const QDateTime& now)
{
    // An invalid date would give no meaningful difference, so it counts as zero days.
    if (!latestRun.isValid() || !now.isValid())
        return 0;
    // The conversion to double comes before the divisions, which would otherwise drop the fraction
    // that the rounding needs. 36 hours are 129600000 ms, or 1.5 days, and give 2; 11 hours are
    // about 0.46 days and give 0.
    const double days = static_cast<double>(latestRun.msecsTo(now)) / 1000 / 60 / 60 / 24;
    return qMax<qint64>(0, roundHalfUp(days));
}

QString LocalisationTable::lessonStatisticsLine(const QString& code, qint64 runs, qint64 days,
                                                double latestScore)
{
    // Without runs there is no latest run to describe, so the days and the score are ignored.
    if (runs <= 0)
        return {};
    QString line = localisedText(runsRow, code) + QLatin1String(": ") + QString::number(runs)
                   + QLatin1String(", ") + localisedText(latestRow, code) + QLatin1Char(' ')
                   + QString::number(days) + QLatin1Char(' ') + localisedText(daysAgoRow, code);
    // A run without any answer stores NaN; a damaged store may hold infinities.
    if (std::isfinite(latestScore)) {
        // Converting NaN or an infinity to an integer is undefined, which is why the finite test
        // comes before the rounding. A score of 86.5 is shown as 87%.
        line += QLatin1String(" - ") + localisedText(correctRow, code) + QLatin1String(": ")
                + QString::number(roundHalfUp(latestScore)) + QLatin1Char('%');
    }
    return line;
}

QString LocalisationTable::trainingLabel(bool haveGrammar, const QString& code)
{
    return localisedText(haveGrammar ? grammarNotesRow : trainingRow, code);
}

const QVector<CaptionRow>& InterfaceCaptions::captions()
{
    // Parsed once, on the first call, with the same retry after an exception as the localisation
    // table.
    static const QVector<CaptionRow> rows =
        parseCaptionRows(readData(QStringLiteral(":/data/interface_captions.json")));
    return rows;
}

QString InterfaceCaptions::caption(const QString& name, const QString& code)
{
    // A linear search that can stop at the first match, because parsing refuses repeated names.
    for (const CaptionRow& row : captions())
        if (row.name == name)
            return row.texts.text(code);
    return {};
}

QVector<CaptionRow> InterfaceCaptions::parseCaptionRows(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        throw QuveraError(QStringLiteral("captions: %1 at offset %2").arg(error.errorString()).arg(error.offset));
    if (!document.isArray())
        throw QuveraError(QStringLiteral("captions: not a list of captions"));
    const QJsonArray array = document.array();
    QVector<CaptionRow> rows;
    rows.reserve(array.size());
    for (qsizetype position = 0; position < array.size(); ++position) {
        // An element that is not an object turns into an empty object here, so it is reported
        // below as a caption without a name.
        const QJsonObject object = array.at(position).toObject();
        const QString name = object.value(QLatin1String("name")).toString();
        if (name.isEmpty())
            throw QuveraError(QStringLiteral("captions: caption %1 has no name").arg(position));
        // Compares with the captions accepted so far. A second entry of the same name could never
        // be reached by caption(), so it is an error.
        for (const CaptionRow& row : rows)
            if (row.name == name)
                throw QuveraError(QStringLiteral("captions: \"%1\" given twice").arg(name));
        CaptionRow row{name, readTexts(object, QStringLiteral("caption \"%1\"").arg(name))};
        // The id is assigned from the position and not read from the JSON, unlike in the
        // localisation table.
        row.texts.id = static_cast<int>(position);
        rows.append(std::move(row));
    }
    return rows;
}
