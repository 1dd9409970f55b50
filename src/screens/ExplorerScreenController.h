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
// their start, the screens they go to and the closing quiz's flow.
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
    // The tablet's header strip: "Vocabulary Overview".
    Q_PROPERTY(QString headerText READ headerText NOTIFY titleChanged)
    // The start timer's interval in ms.
    Q_PROPERTY(int startDelay READ startDelay CONSTANT)

public:
    struct Routes {
        QString quiz;
        QString backButtons;
        int startDelay = 10;
        // The phone selects row 0 and clears the loudspeaker flag at each
        // activation; the tablet leaves both to the start timer and the slideshow.
        bool prepareAtActivation = true;
        // The small iOS tile flow: on every iOS device, or only on the two small iPhones.
        bool iosFlowOnAnyIOS = false;
    };

    ItemCollection* items() const { return m_items; }
    int currentSlide() const { return m_currentSlide; }
    int selectedIndex() const { return m_selectedIndex; }
    QVariantMap shown() const;
    int questionHeight() const;
    QString title() const;
    static QString headerText();
    static QString backCaption();
    static QString nextCaption();
    PlayAudio* player() const { return m_player; }
    int startDelay() const { return m_routes.startDelay; }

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

// explorerTablet: a 200 ms start, the tablet quiz and a fresh tablet start screen.
class ExplorerTabletLogic : public ExplorerScreenController
{
    Q_OBJECT
    QML_ELEMENT
public:
    explicit ExplorerTabletLogic(QObject* parent = nullptr);
};
