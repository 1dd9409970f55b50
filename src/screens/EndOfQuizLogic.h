#pragma once

#include "screens/QuizLauncher.h"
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

// The end-of-quiz screen (endOfQuizPhone; EndOfQuizTabletLogic for the
// tablet): records the run once, lists its mistakes with their sounds,
// repeats as a picture quiz or goes back.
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
    // The font size of a mistake row on the tablet: 34 x the scaling factor,
    // cut to a whole number.
    Q_PROPERTY(int rowFontSize READ rowFontSize NOTIFY rowFontSizeChanged)

public:
    explicit EndOfQuizLogic(QObject* parent = nullptr) : EndOfQuizLogic(UiKind::Phone, parent) {}

    QVariant viewData() const { return m_viewData; }
    void setViewData(const QVariant& data);
    MistakesModel* mistakes() const { return m_mistakes; }
    double correctAnswers() const;
    double wrongAnswers() const;
    double score() const;
    double questionHeight() const;
    bool counted() const { return m_counted; }
    int rowFontSize() const;

    // The screen's creation: records the run when this is its first end
    // screen, shows the label text without a loudspeaker; the phone lets
    // sounds play at once, the tablet only from the first tap on a mistake.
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
    void rowFontSizeChanged();

protected:
    EndOfQuizLogic(UiKind ui, QObject* parent);

private:
    void go(const QString& screen, int fadeMs);
    // The run's figures stay on the screen while it fades out (a repeat sets them to 0).
    void holdResult();

    QVariant m_viewData;
    MistakesModel* const m_mistakes;
    PlayAudio* const m_player;
    bool m_initDone = false;
    bool m_counted = false;
    bool m_held = false;
    double m_heldCorrect = 0;
    double m_heldWrong = 0;
    int m_fadeMs;
    const UiKind m_ui;
};

// The tablet end-of-quiz screen (endOfQuizTablet): back to a fresh tablet
// start screen, repeat on the tablet quiz screen.
class EndOfQuizTabletLogic : public EndOfQuizLogic
{
    Q_OBJECT
    QML_ELEMENT
public:
    explicit EndOfQuizTabletLogic(QObject* parent = nullptr) : EndOfQuizLogic(UiKind::Tablet, parent) {}
};
