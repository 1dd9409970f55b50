#pragma once

#include "models/ContentLoader.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QObject>
#include <QQmlEngine>
#include <QSet>
#include <functional>

// The rows of a lesson list (phone and tablet): one per lesson record in file
// order, with the label, the statistics line and the progress icon worked
// out from the stored statistics.
class LessonListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { LabelRole = Qt::UserRole + 1, DetailsRole, IconRole, LessonNumberRole };
    // The progress icon of a row.
    enum class Progress { None, InProgress, Correct };

    explicit LessonListModel(QObject* parent = nullptr);
    ~LessonListModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return rowCount(); }

    // The row functions of the list, by row position; empty for a row that
    // does not exist. The icon is an Artwork icon name ("" for none).
    Q_INVOKABLE QString list_labelFunc(int row) const;
    Q_INVOKABLE QString details_labelFunc(int row) const;
    Q_INVOKABLE QString iconShow(int row) const;
    Q_INVOKABLE int lessonNumber(int row) const;

    // The lesson's number: lesson_sorting as a whole number, 0 when it is none.
    static int lessonNumberOf(const LessonRecord& record);
    static QString labelOf(const LessonRecord& record, const QString& code);
    // A lesson outside 1..109, or one a short stored list lacks, has no
    // statistics: an empty line and no icon.
    static QString statisticsLine(int lesson, const QDateTime& now, const QString& code);
    static Progress progressOf(int lesson);
    static QString iconName(Progress p);

    // The clock the days count is taken from; tests set their own.
    static QDateTime now();
    static void setClock(std::function<QDateTime()> clock);

    // The statistics lists change in place (updateStatistics); every live
    // list redraws its rows.
    static void statisticsUpdated();

signals:
    void countChanged();

private:
    void reload();
    void redraw();
    const LessonRecord* recordAt(int row) const;

    LessonList m_lessons;
    static inline QSet<LessonListModel*> s_live;
};

// The lesson list's choice of a lesson and its memory of the scroll offset.
class LessonSelectorLogic : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LessonListModel* model READ model CONSTANT)
    // The row of Settings.currentLesson; -1 when that lesson has no row.
    Q_PROPERTY(int selectedRow READ selectedRow NOTIFY selectedRowChanged)

public:
    explicit LessonSelectorLogic(QObject* parent = nullptr);

    LessonListModel* model() const { return m_model; }
    int selectedRow() const;

    // A tap on a row: stores the scroll offset, makes the lesson of the row
    // current and stores it, narrows the items to its first cluster and sends
    // allowQuiz. A row that does not exist chooses nothing (false).
    Q_INVOKABLE bool changeLessonList(int row, double scrollOffset);
    // The offset to restore: the stored one when above 0, else NaN (stay).
    Q_INVOKABLE double scrollPositionToRestore() const;

signals:
    void allowQuiz();
    void selectedRowChanged();

private:
    LessonListModel* const m_model;
};
