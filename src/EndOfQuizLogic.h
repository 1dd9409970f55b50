#pragma once

#include "models/ContentItem.h"

#include <QAbstractListModel>
#include <QObject>
#include <QQmlEngine>
#include <QVariant>

class PlayAudio;

// The mistakes of a finished run, one row per record, each by the translation
// it was recorded with.
class MistakesModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by EndOfQuizLogic")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { LabelRole = Qt::UserRole + 1, TargetRole, AudioRole };
    explicit MistakesModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return rowCount(); }

    void setItems(ItemList items);
    ItemList items() const { return m_items; }
    const ContentItem* at(int row) const;

signals:
    void countChanged();

private:
    ItemList m_items;
};

// The phone end-of-quiz screen (endOfQuizPhone): records the run once, lists
// its mistakes with their sounds, repeats as a picture quiz or goes back.
class EndOfQuizLogic : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // What the quiz screen handed over: the mistakes list (a list of records,
    // or of record maps); anything else falls back to Settings.mistakesList.
    Q_PROPERTY(QVariant viewData READ viewData WRITE setViewData NOTIFY viewDataChanged)
    Q_PROPERTY(MistakesModel* mistakes READ mistakes CONSTANT)
    Q_PROPERTY(double correctAnswers READ correctAnswers NOTIFY resultChanged)
    Q_PROPERTY(double wrongAnswers READ wrongAnswers NOTIFY resultChanged)
    // Percent of correct answers, NaN when the run had none.
    Q_PROPERTY(double score READ score NOTIFY resultChanged)
    Q_PROPERTY(double questionHeight READ questionHeight NOTIFY questionHeightChanged)
    Q_PROPERTY(bool counted READ counted NOTIFY resultChanged)

public:
    explicit EndOfQuizLogic(QObject* parent = nullptr);

    QVariant viewData() const { return m_viewData; }
    void setViewData(const QVariant& data);
    MistakesModel* mistakes() const { return m_mistakes; }
    double correctAnswers() const;
    double wrongAnswers() const;
    double score() const;
    double questionHeight() const;
    bool counted() const { return m_counted; }

    // The screen's creation: records the run when this is its first end
    // screen, shows the label text without a loudspeaker, lets sounds play.
    // Runs once per object.
    Q_INVOKABLE void init();
    // A tap on a row of the mistakes list; a row that does not exist plays nothing.
    Q_INVOKABLE void playAudio(int row);
    Q_INVOKABLE QString list_labelFunc2(int row) const;
    Q_INVOKABLE void repeatQuiz();
    Q_INVOKABLE void backMainMenu();
    Q_INVOKABLE bool keyDown(int key);

    static ItemList itemsFrom(const QVariant& data);

signals:
    void navigationRequested(const QString& screen, int fadeMs);
    void viewDataChanged();
    void resultChanged();
    void questionHeightChanged();

private:
    void go(const QString& screen, int fadeMs);

    QVariant m_viewData;
    MistakesModel* const m_mistakes;
    PlayAudio* const m_player;
    bool m_initDone = false;
    bool m_counted = false;
    int m_fadeMs;
};
