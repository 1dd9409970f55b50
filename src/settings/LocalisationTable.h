#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

// One interface text in the twelve interface languages. The fields are named
// by the native language codes (Japanese "jp", Chinese "cn", Polish "po").
struct LocalisationRow
{
    int id = 0;
    QString en;
    QString de;
    QString fr;
    QString es;
    QString jp;
    QString ko;
    QString cn;
    QString it;
    QString ar;
    QString ru;
    QString pt;
    QString po;

    // The cell of the column named by a native code; empty for a code that
    // names no column (there is no fallback to another language).
    QString text(const QString& code) const;
};

// The table of all interface texts, built once from :/data/localisations.json
// and never changed; Settings derives from it.
class LocalisationTable
{
public:
    static constexpr int localisationRowCount = 176;

    // Rows whose use is fixed by the lesson lists and the activity launchers.
    static constexpr int lessonRow = 9;
    static constexpr int trainingRow = 10;
    static constexpr int guidedQuizRow = 11;
    static constexpr int translationQuizRow = 12;
    static constexpr int grammarNotesRow = 37;
    static constexpr int pictureQuizRow = 58;
    static constexpr int runsRow = 150;
    static constexpr int correctRow = 151;
    static constexpr int daysAgoRow = 152;
    static constexpr int latestRow = 153;

    // The twelve column codes, in field order.
    static const QStringList& localisationCodes();

    // All rows, the row at position n having id n. Loaded on first use;
    // throws QuveraError if the compiled-in data is unusable.
    static const QVector<LocalisationRow>& localisationsTable();

    // The text of row `id` in the column `code`; empty for an id outside
    // 0..175 or a code that names no column.
    static QString localisedText(int id, const QString& code);

    // Reads the table's JSON form: an array of objects with "id" equal to the
    // position and a text for every code. Throws QuveraError otherwise.
    static QVector<LocalisationRow> parseLocalisationRows(const QByteArray& json);

    // Label of a lesson in the lesson lists: "Lesson 3: Name".
    static QString lessonLabel(const QString& code, const QString& lessonSorting,
                               const QString& lessonName);

    // Whole days between the latest run and now, halves rounded up; never
    // below 0 (a clock set back), 0 for an invalid date.
    static qint64 daysSinceLatestRun(const QDateTime& latestRun, const QDateTime& now);

    // Statistics line of a lesson in the lesson lists, e.g.
    // "runs: 2, latest 1 days ago - correct: 87%". Empty for a lesson never
    // run; without the score part when the score is not a number.
    static QString lessonStatisticsLine(const QString& code, qint64 runs, qint64 days,
                                        double latestScore);

    // Caption of the training launcher: grammar notes when the lesson set has
    // them in this language, else the training.
    static QString trainingLabel(bool haveGrammar, const QString& code);
};

// A caption that a layout chooses where no row of the localisation table
// fits, with texts of our own in the same twelve languages.
struct CaptionRow
{
    QString name;
    LocalisationRow texts; // id: the caption's position
};

// The layouts' own captions, built once from :/data/interface_captions.json
// and never changed; read like the table, by name and native code.
class InterfaceCaptions
{
public:
    // All captions, in file order. Loaded on first use; throws QuveraError
    // if the compiled-in data is unusable.
    static const QVector<CaptionRow>& captions();

    // The caption `name` in the column `code`; empty for a name or a code
    // that is not there (no fallback to another language).
    static QString caption(const QString& name, const QString& code);

    // Reads the JSON form: an array of objects, each with a unique "name" and
    // a text for every code. Throws QuveraError otherwise.
    static QVector<CaptionRow> parseCaptionRows(const QByteArray& json);
};
