/*
 * Joins the loaded lesson records with the statistics lists in Settings to make the rows of a
 * lesson list. A row position finds a record, the record's lesson_sorting gives the lesson number,
 * and that number indexes the run counts, scores and dates. No row text is cached: a change of
 * language or statistics only emits dataChanged, and the texts are worked out again on the next
 * read. The selector goes by position instead, taking row + 1 as the current lesson.
 */
#include "screens/LessonList.h"

#include "Settings.h"
#include "platform/Contain.h"

#include <cmath>

namespace {

// Returned by reference so that setClock() can replace it. An empty function stands for the system
// clock.
std::function<QDateTime()>& clockFn()
{
    static std::function<QDateTime()> fn;
    return fn;
}

// Entry n of a statistics list, or an invalid value when the list lacks it.
QVariant entryOf(const SharedList& list, int lesson)
{
    // The lists are indexed by the lesson number itself, not by number - 1, so slot 0 is not read
    // here. The list's own size is checked as well because a stored list can be shorter than
    // statisticsSize.
    if (lesson < 1 || lesson >= Settings::statisticsSize || !list || lesson >= list->size())
        return {};
    return list->at(lesson);
}

qint64 runsOf(int lesson)
{
    const double runs = entryOf(Settings::numberRuns(), lesson).toDouble();
    // The range is checked before the cast because converting NaN or a double too large for qint64
    // is undefined. Such values, negative counts and missing entries all read as 0 runs.
    return std::isfinite(runs) && runs > 0 && runs < 1e15 ? qint64(runs) : 0;
}

double scoreOf(int lesson)
{
    const QVariant v = entryOf(Settings::latestScore(), lesson);
    // NaN keeps a missing score apart from a real score of 0, which progressOf() shows as
    // InProgress.
    return v.isValid() ? v.toDouble() : qQNaN();
}

} // namespace

LessonListModel::LessonListModel(QObject* parent) : QAbstractListModel(parent)
{
    // Lets the static statisticsUpdated() reach this model; the destructor must take it out again,
    // or a dangling pointer would stay in the set.
    s_live.insert(this);
    m_lessons = ContentLoader::lessonListA();
    connect(ContentLists::instance(), &ContentLists::lessonListAChanged, this, &LessonListModel::reload);
    Settings* s = Settings::instance();
    // These change what the rows say but not which rows there are, so a redraw is enough; a new
    // lesson list needs the full reset in reload().
    for (auto signal : {&Settings::nativeISOChanged, &Settings::numberRunsChanged, &Settings::latestScoreChanged,
                        &Settings::latestDateChanged})
        connect(s, signal, this, &LessonListModel::redraw);
}

LessonListModel::~LessonListModel()
{
    s_live.remove(this);
}

int LessonListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_lessons)
        return 0;
    return int(m_lessons->size());
}

QHash<int, QByteArray> LessonListModel::roleNames() const
{
    return {{LabelRole, "label"}, {DetailsRole, "details"}, {IconRole, "progressIcon"}, {LessonNumberRole, "lessonNumber"}};
}

QVariant LessonListModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
    case LabelRole:
        return list_labelFunc(row);
    case DetailsRole:
        return details_labelFunc(row);
    case IconRole:
        return iconShow(row);
    case LessonNumberRole:
        return lessonNumber(row);
    default:
        return {};
    }
}

const LessonRecord* LessonListModel::recordAt(int row) const
{
    if (!m_lessons || row < 0 || row >= m_lessons->size())
        return nullptr;
    // Points into m_lessons, so it must not be kept across a reload(), which replaces the list.
    return &m_lessons->at(row);
}

QString LessonListModel::list_labelFunc(int row) const
{
    const LessonRecord* r = recordAt(row);
    return r ? labelOf(*r, Settings::nativeISO()) : QString();
}

QString LessonListModel::details_labelFunc(int row) const
{
    const LessonRecord* r = recordAt(row);
    return r ? statisticsLine(lessonNumberOf(*r), now(), Settings::nativeISO()) : QString();
}

QString LessonListModel::iconShow(int row) const
{
    const LessonRecord* r = recordAt(row);
    return r ? iconName(progressOf(lessonNumberOf(*r))) : QString();
}

int LessonListModel::lessonNumber(int row) const
{
    const LessonRecord* r = recordAt(row);
    return r ? lessonNumberOf(*r) : 0;
}

int LessonListModel::lessonNumberOf(const LessonRecord& record)
{
    bool ok = false;
    const double n = record.lesson_sorting.toDouble(&ok);
    // The bound keeps the cast inside int's range. Fractions are cut off, so 12.7 gives 12, and
    // the fallback 0 finds no statistics because entryOf() refuses numbers below 1.
    if (!ok || !std::isfinite(n) || std::abs(n) > 1e9)
        return 0;
    return int(n);
}

QString LessonListModel::labelOf(const LessonRecord& record, const QString& code)
{
    return LocalisationTable::lessonLabel(code, record.lesson_sorting.toString(), record.nameIn(code));
}

QString LessonListModel::statisticsLine(int lesson, const QDateTime& now, const QString& code)
{
    const qint64 runs = runsOf(lesson);
    if (runs <= 0)
        return {};
    const QVariant date = entryOf(Settings::latestDate(), lesson);
    const qint64 days = LocalisationTable::daysSinceLatestRun(date.toDateTime(), now);
    return LocalisationTable::lessonStatisticsLine(code, runs, days, scoreOf(lesson));
}

// Needs both a run and a finite score: 3 runs with 89.5 give InProgress, 3 runs with 95 give
// Correct, and 0 runs with 95 give None.
LessonListModel::Progress LessonListModel::progressOf(int lesson)
{
    if (runsOf(lesson) <= 0)
        return Progress::None;
    const double score = scoreOf(lesson);
    if (!std::isfinite(score))
        return Progress::None;
    // Exactly 90 counts as mastered.
    return score < 90 ? Progress::InProgress : Progress::Correct;
}

QString LessonListModel::iconName(Progress p)
{
    switch (p) {
    case Progress::InProgress:
        return QStringLiteral("joker");
    case Progress::Correct:
        return QStringLiteral("correct");
    case Progress::None:
        break;
    }
    return {};
}

QDateTime LessonListModel::now()
{
    // Tested first because calling an empty std::function throws.
    return clockFn() ? clockFn()() : QDateTime::currentDateTime();
}

void LessonListModel::setClock(std::function<QDateTime()> clock)
{
    clockFn() = std::move(clock);
}

void LessonListModel::statisticsUpdated()
{
    for (LessonListModel* m : std::as_const(s_live))
        m->redraw();
}

void LessonListModel::reload()
{
    // The list is swapped between the two reset calls so that views drop their old indexes, and
    // countChanged follows once the new count can be read.
    beginResetModel();
    m_lessons = ContentLoader::lessonListA();
    endResetModel();
    emit countChanged();
}

void LessonListModel::redraw()
{
    // Without rows the last index would be row -1, which is invalid. No roles are named, so views
    // treat every role as changed.
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1));
}

LessonSelectorLogic::LessonSelectorLogic(QObject* parent)
    : QObject(parent), m_model(new LessonListModel(this))
{
    connect(Settings::instance(), &Settings::currentLessonChanged, this, &LessonSelectorLogic::selectedRowChanged);
    connect(m_model, &LessonListModel::countChanged, this, &LessonSelectorLogic::selectedRowChanged);
}

int LessonSelectorLogic::selectedRow() const
{
    // Lessons count from 1 and rows from 0: lesson 5 selects row 4, or -1 when the list has only 4
    // rows.
    const int row = Settings::currentLesson() - 1;
    return row >= 0 && row < m_model->count() ? row : -1;
}

bool LessonSelectorLogic::changeLessonList(int row, double scrollOffset)
{
    if (row < 0 || row >= m_model->count())
        return false;
    bool chosen = false;
    quvera::contain([&] {
        // The offset goes first: a change of the current lesson leads on to selectedRowChanged,
        // and whatever that sets off finds the new offset already set.
        Settings::setLessonScrollPosition(scrollOffset);
        Settings::flushNow(QStringLiteral("lessonScrollPosition"));
        Settings::setCurrentLesson(row + 1);
        Settings::flushNow(QStringLiteral("currentLesson"));
        // Before the items exist this narrows nothing; the pipeline filters
        // them to the stored lesson itself once it has built them.
        ContentLoader::setFilterCondition(QString::number(Settings::currentLesson()), QStringLiteral("1"));
        chosen = true;
        emit allowQuiz();
    });
    return chosen;
}

double LessonSelectorLogic::scrollPositionToRestore() const
{
    const double stored = Settings::lessonScrollPosition();
    // A stored NaN also fails this comparison and so means stay.
    return stored > 0 ? stored : qQNaN();
}
