#pragma once

#include "models/ItemCollection.h"
#include "models/PlayAudio.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantMap>

// The explorer screen's behaviour: the list of the cluster's items, which
// one is shown, its sound on a tap, and the ways on. A tap that selects no
// row (an empty or short list) changes nothing. Phone and tablet differ in
// the screens they go to.
class ExplorerScreenController : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    // The list's rows: absent until the start timer has filled the list.
    Q_PROPERTY(ItemCollection* items READ items NOTIFY itemsChanged)
    Q_PROPERTY(int currentSlide READ currentSlide NOTIFY currentSlideChanged)
    // The selected row, -1 when none.
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
    // The shown item as TrainingText::describe gives it.
    Q_PROPERTY(QVariantMap shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(int questionHeight READ questionHeight CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString backCaption READ backCaption NOTIFY titleChanged)
    Q_PROPERTY(QString nextCaption READ nextCaption NOTIFY titleChanged)

public:
    struct Routes {
        QString quiz;
        QString backButtons;
    };

    ItemCollection* items() const { return m_items; }
    int currentSlide() const { return m_currentSlide; }
    int selectedIndex() const { return m_selectedIndex; }
    QVariantMap shown() const;
    int questionHeight() const;
    QString title() const;
    static QString backCaption();
    static QString nextCaption();
    PlayAudio* player() const { return m_player; }

    // The row's text: its field "text_" + Settings.nativeISO.
    Q_INVOKABLE QString list_labelFuncExpl(const QVariantMap& row) const;
    // Each activation; the screen then starts its 10 ms timer.
    Q_INVOKABLE void init();
    Q_INVOKABLE void continueHandler();
    // A tap on row index (-1: a tap that hit no row).
    Q_INVOKABLE void rowTapped(int index);
    Q_INVOKABLE void gotoQuiz();
    Q_INVOKABLE void backMainMenu();
    Q_INVOKABLE bool keyDown(int key);

signals:
    void itemsChanged();
    void currentSlideChanged();
    void selectedIndexChanged();
    void shownChanged();
    void titleChanged();
    void canvasIn();
    void fadeIn();

protected:
    ExplorerScreenController(Routes routes, QObject* parent);

private:
    void showItem(int index);
    void select(int index);
    int rowCount() const;

    const Routes m_routes;
    PlayAudio* const m_player;
    QPointer<ItemCollection> m_items;
    int m_currentSlide = 0;
    int m_selectedIndex = -1;
};

// explorerPhone: the picture quiz and the main menu.
class ExplorerPhoneLogic : public ExplorerScreenController
{
    Q_OBJECT
    QML_ELEMENT
public:
    explicit ExplorerPhoneLogic(QObject* parent = nullptr);
};
