#pragma once

#include "AirProjectPhone.h"
#include "CourseFixture.h"
#include "FakeGeneral.h"
#include "Settings.h"
#include "TestSupport.h"
#include "ui/Navigator.h"

#include <QPoint>
#include <QPointF>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSize>
#include <QStringList>
#include <QTextDocument>
#include <QVariant>
#include <QTemporaryDir>
#include <memory>

// The application's scene on the virtual clock, for screen tests: stand-in
// screens written to a temporary folder, the real Main.qml, fast fades and a
// record of the warnings logged while it lives. A test's own scene derives
// from it and sets up the settings and content before begin().
class SceneRig
{
public:
    TestRuntime rt;
    // Owned here so that it outlives the engine.
    std::unique_ptr<FakeGeneral::Install> gen;
    QTemporaryDir qmlDir;
    AirProjectPhone app{nullptr};
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow* window = nullptr;
    // A tap on an item whose centre lies outside the window fails.
    bool tapInsideWindowOnly = false;

    SceneRig() = default;
    SceneRig(const SceneRig&) = delete;
    SceneRig& operator=(const SceneRig&) = delete;
    ~SceneRig();

    // Writes `qml` (with %1 the screen's name) for each name and registers it.
    void addStandIns(const QStringList& names, const char* qml);
    // Screens the build is made to lack: their files do not exist.
    void addMissing(const QStringList& names);
    // Makes the scene's application current, speeds the fades up and starts
    // recording warnings (unless the test has its own record).
    void begin(double fadeFactor = 0.05, bool recordWarnings = true);
    // The tablet interface, forced by the store, on a 1280 by 800 screen at
    // 240 dpi: one stage unit a window pixel.
    void standInTablet();
    // The packed demo course of the build, through the real pipeline, with
    // the first lesson and the English interface.
    void loadDemoCourse(const QString& nativeIso = QStringLiteral("en"));
    // A course of the fixture, written to the test's application folder and
    // loaded the same way.
    void loadFixtureCourse(const CourseFixture::Course& course, const QString& nativeIso = QStringLiteral("en"));
    // Loads the scene, waits past the splash screen (unless the test runs the
    // clock itself); false without a window.
    bool loadScene(bool pastSplash = true);

    Navigator* nav() const { return Navigator::instance(); }
    // The live screen; while the next one is being made, it waits for that one.
    QQuickItem* live() const;
    QString screen() const { return live() ? live()->objectName() : QString(); }
    // Waits for the next screen to be made and its transition to end, and
    // for replaced screens to be gone.
    bool settle();
    bool go(const QString& name, const QVariant& data = {}, int fade = Navigator::defaultFade);
    template <typename T = QObject>
    T* logic() const
    {
        return live() ? live()->property("logic").value<T*>() : nullptr;
    }
    // An item of the live screen by name, through the visual tree (list rows
    // and pop-ups are not QObject children of their screen).
    QQuickItem* find(const QString& name) const;
    // The first visible item of that name under root, depth first.
    static QQuickItem* findVisible(QQuickItem* root, const QString& name);
    // The first item of that name under root, depth first, shown or not.
    static QQuickItem* findIn(QQuickItem* root, const QString& name);
    // Any item of the window by name.
    QQuickItem* item(const QString& name) const { return findIn(window->contentItem(), name); }
    static bool shown(const QQuickItem* item) { return item && item->isVisible() && item->width() > 0; }
    QPoint centre(QQuickItem* item, QPointF at = {-1, -1}) const;
    // A click at the centre of the named item when it is shown.
    bool tap(const QString& name);
    // A press and release at the middle of the item, shown or not.
    bool tap(QQuickItem* item);
    // A click at the middle of a visible item; the scene is left to run.
    bool click(QQuickItem* target);
    // The first n items of the loaded lesson, as the end-of-quiz screen's mistakes.
    static ItemList someMistakes(int n);
    // A fresh run of `flow` on a new quiz screen, as the launcher makes it.
    QQuickItem* launchQuiz(const QuizFlow& flow, double delay, const QString& screen);
    // A text item as it draws: its text, and the family and pixel size of
    // its font (before any shrinking to fit).
    struct DrawnText {
        QString text;
        QString family;
        int pixelSize = 0;
    };
    static DrawnText drawnText(QQuickItem* textItem);
    // Pixel sizes of a rich text's non-empty blocks as Qt draws them: the
    // font of the first glyphs laid out in each (-1 where none are).
    static QList<int> drawnBlockSizes(QTextDocument* doc);
    // Stage units to window pixels.
    QPoint windowPoint(QPointF stagePoint) const;
    void drag(QQuickItem* over, QPointF travel);
    // False when the window never reached the size.
    [[nodiscard]] bool resize(QSize size, int waitMs = 30, bool thenSettle = true);
    // The window into $QUVERA_SHOTS_DIR (/tmp/quvera-shots)/<name>.png after
    // waitMs, scaled to deviceSize when given.
    void shot(const QString& name, int waitMs, QSize deviceSize = {});

    // Warnings logged since begin().
    static QStringList& warnings();
    // True without warnings; logs them otherwise.
    static bool noWarnings();
    // The same, but for the tablet start screen's polish loop at some sizes
    // (its layout's own matter, not what frame and scrolling checks look at).
    static bool noWarningsButStartPolishLoop();

private:
    // The course's parameters and lists, as the start-up reads them.
    void startCourse(const QString& nativeIso);
    bool m_begun = false;
    bool m_recording = false;
    // A screen went live since the last settle().
    bool m_changed = false;
    QObject m_watch;
};

// Records the QML warnings logged while it lives.
struct QmlWarnings {
    static inline QStringList seen;
    static inline QtMessageHandler previous = nullptr;
    QmlWarnings();
    ~QmlWarnings() { qInstallMessageHandler(previous); }
};

inline bool noWarnings()
{
    return SceneRig::noWarnings();
}
