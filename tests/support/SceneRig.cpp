#include "SceneRig.h"

#include "GeneralFactory.h"
#include "IGeneral.h"
#include "models/ContentLoader.h"
#include "platform/Runtime.h"
#include "settings/SettingsStore.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QFile>
#include <QGlyphRun>
#include <QRawFont>
#include <QRect>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextLayout>
#include <QUrl>
#include <QtTest>
#include <cmath>

namespace {

// A single slot for the process, so one rig records at a time: a second recording would store
// recordWarningsHandler here as its own predecessor.
QtMessageHandler g_previous = nullptr;

// Qt takes a plain function pointer, which cannot carry a rig, so the messages go to the static
// list.
void recordWarningsHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg)
        SceneRig::warnings() << message;
    // Passing the message on keeps it in the test's normal output.
    if (g_previous)
        g_previous(type, context, message);
}

} // namespace

SceneRig::~SceneRig()
{
    // The engine goes first, while the application object is still current and the handler still
    // records, so warnings logged as the scene is torn down are caught too.
    engine.reset();
    if (m_recording) {
        qInstallMessageHandler(g_previous);
        g_previous = nullptr;
    }
    // The navigator is shared by the process, so a fast fade factor left in place would reach the
    // next test; the current application pointer would outlive app.
    if (m_begun) {
        Navigator::instance()->setFadeFactor(1);
        AirProjectPhone::setCurrent(nullptr);
    }
}

void SceneRig::addStandIns(const QStringList& names, const char* qml)
{
    // The file is closed at the end of each turn, so its text is on disk before an engine can load
    // it. Each %1 in the template becomes the screen's name.
    for (const QString& name : names) {
        QFile f(qmlDir.filePath(name + QStringLiteral(".qml")));
        if (f.open(QIODevice::WriteOnly))
            f.write(QString::fromLatin1(qml).arg(name).toUtf8());
        Navigator::registerScreen(name, QUrl::fromLocalFile(f.fileName()));
    }
}

void SceneRig::addMissing(const QStringList& names)
{
    for (const QString& name : names)
        Navigator::registerScreen(name, QUrl::fromLocalFile(qmlDir.filePath(QStringLiteral("absent.qml"))));
}

void SceneRig::begin(double fadeFactor, bool recordWarnings)
{
    // With m_watch as context the connection ends with the rig, so the captured this is not used
    // after it.
    QObject::connect(Navigator::instance(), &Navigator::liveScreenChanged, &m_watch, [this] { m_changed = true; });
    AirProjectPhone::setCurrent(&app);
    Navigator::instance()->setFadeFactor(fadeFactor);
    m_begun = true;
    if (!recordWarnings)
        return;
    // The list outlives a rig, so what an earlier one recorded is dropped before the handler goes
    // in.
    warnings().clear();
    g_previous = qInstallMessageHandler(recordWarningsHandler);
    m_recording = true;
}

void SceneRig::standInTablet()
{
    (void)SettingsStore().write({{QStringLiteral("forceOrientation"), QStringLiteral("tablet")}});
    rt.platform.resX = 1280;
    rt.platform.resY = 800;
    rt.platform.dpi = 240;
}

void SceneRig::startCourse(const QString& nativeIso)
{
    Settings::isAirApplication = true;
    Settings::setIsIOS(false);
    Settings::setCurrentLesson(1);
    Settings::setNativeISO(nativeIso);
    Settings::setTargetScriptType(QStringLiteral("text_target_0"));
    auto services = GeneralFactory::getGeneralInstance();
    services->getApplicationParameters();
    services->getApplicationParametersLessonsType();
    ContentLoader loader;
    loader.loadAll();
    // Virtual time stands still by itself; this lets anything scheduled within the next second run
    // before the scene is loaded.
    rt.scheduler.advance(1000);
}

// Works on a copy and moves only the application folder: the course is read from the build tree,
// while the settings store stays in the test's temporary data folder.
void SceneRig::loadDemoCourse(const QString& nativeIso)
{
    Directories d = rt.dirs;
    d.applicationDir = QDir(buildDir()).filePath(QStringLiteral("course"));
    Runtime::setDirectories(d);
    startCourse(nativeIso);
}

// The files are written before the loader runs, and the application id is built from the course:
// target "tha" with lesson version "pro" makes it end in "tha_pro_test".
void SceneRig::loadFixtureCourse(const CourseFixture::Course& course, const QString& nativeIso)
{
    course.write(rt.dirs.applicationDir);
    Runtime::setDirectories(rt.dirs);
    rt.platform.appId = QStringLiteral("com.quvera.") + course.target + QLatin1Char('_') + course.lessonVersion
                        + QStringLiteral("_test");
    startCourse(nativeIso);
}

bool SceneRig::loadScene(bool pastSplash)
{
    engine = std::make_unique<QQmlApplicationEngine>();
    QQuickItem* first = loadSceneFirstView(*engine);
    window = first ? first->window() : nullptr;
    // 5000 ms is past the splash's minimum time of 4000 ms.
    if (pastSplash)
        rt.scheduler.advance(5000);
    settle();
    return window != nullptr;
}

// The wait gives up after 5 seconds and returns whatever is live then, which may be null.
QQuickItem* SceneRig::live() const
{
    // A screen is made between frames, after the request that asked for it.
    if (nav()->making())
        (void)QTest::qWaitFor([this] { return !nav()->making(); }, 5000);
    return qobject_cast<QQuickItem*>(nav()->liveScreen());
}

// The result says only whether the navigator became idle within 5 seconds; the clean-up below runs
// either way.
bool SceneRig::settle()
{
    const bool done = QTest::qWaitFor([this] { return !nav()->busy(); }, 5000);
    // A screen's layouts are polished when a frame is drawn, and a screen made
    // later than its fade's end has had none yet.
    if (m_changed && window && window->isExposed()) {
        (void)waitForFrames(window, 1, 1000);
    }
    m_changed = false;
    // processEvents() does not carry out deleteLater() requests, so they are sent by hand. The
    // second pass removes objects released while the events in between were handled.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return done;
}

// True means that the navigator took the request, not that the screen has come up: the outcome of
// settle() is dropped.
bool SceneRig::go(const QString& name, const QVariant& data, int fade)
{
    const bool taken = nav()->pushView(live(), name, data, fade);
    settle();
    return taken;
}

// Searches level by level, so of two items with the same name the one nearer the screen wins,
// unlike the depth-first findIn(). Hidden items are found as well.
QQuickItem* SceneRig::find(const QString& name) const
{
    if (!live())
        return nullptr;
    QList<QQuickItem*> todo{live()};
    while (!todo.isEmpty()) {
        QQuickItem* item = todo.takeFirst();
        if (item->objectName() == name)
            return item;
        todo += item->childItems();
    }
    return nullptr;
}

// A hidden match does not end the search; its children and siblings are still tried.
QQuickItem* SceneRig::findVisible(QQuickItem* root, const QString& name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name && root->isVisible())
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findVisible(child, name))
            return found;
    return nullptr;
}

// Gives fewer than n items when the lesson is shorter (n = 5 with 3 rows gives 3), and an empty
// list when none is loaded.
ItemList SceneRig::someMistakes(int n)
{
    QList<ContentItem> wrong;
    ItemCollectionPtr items = ContentLoader::itemListA();
    for (int i = 0; items && i < qMin(n, items->rowCount()); ++i)
        wrong << *items->at(i);
    return std::make_shared<const QList<ContentItem>>(wrong);
}

QQuickItem* SceneRig::findIn(QQuickItem* root, const QString& name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findIn(child, name))
            return found;
    return nullptr;
}

// A negative x stands for the middle of the item, whatever y is, so a point of the caller's own
// needs an x of 0 or more.
QPoint SceneRig::centre(QQuickItem* item, QPointF at) const
{
    if (at.x() < 0)
        at = QPointF(item->width() / 2, item->height() / 2);
    return item->mapToScene(at).toPoint();
}

bool SceneRig::tap(const QString& name)
{
    QQuickItem* item = find(name);
    if (!shown(item))
        return false;
    const QPoint at = centre(item);
    // The right and bottom edges are exclusive: in a window 1280 wide, x = 1279 is inside and 1280
    // is not.
    if (tapInsideWindowOnly && !QRect(QPoint(0, 0), window->size()).contains(at))
        return false;
    QTest::mouseClick(window, Qt::LeftButton, {}, at);
    settle();
    return true;
}

bool SceneRig::tap(QQuickItem* item)
{
    if (!item || !window)
        return false;
    const QPointF p = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, windowPoint(p));
    settle();
    return true;
}

bool SceneRig::click(QQuickItem* target)
{
    if (!target || !target->isVisible())
        return false;
    const QPointF p = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, p.toPoint());
    return true;
}

QQuickItem* SceneRig::launchQuiz(const QuizFlow& flow, double delay, const QString& screen)
{
    // These settings are static, so the counts of an earlier quiz would otherwise carry over into
    // the new screen.
    Settings::activeSequenceArray = flow;
    Settings::setAnswerGroupDelay(delay);
    Settings::setQuizViewActive(false);
    Settings::setNumberCorrectAnswers(0);
    Settings::setNumberWrongAnswers(0);
    if (!nav()->pushView(live(), screen, {}, Navigator::launchFade))
        return nullptr;
    settle();
    rt.scheduler.advance(510);
    return live();
}

QPoint SceneRig::windowPoint(QPointF stagePoint) const
{
    auto* stage = window->findChild<QQuickItem*>(QStringLiteral("stage"));
    return stage->mapToScene(stage->mapFromScene(stagePoint)).toPoint();
}

// The travel is centred on the item: with an item 400 wide, a travel of -200 goes from x = 300 to
// x = 100.
void SceneRig::drag(QQuickItem* over, QPointF travel)
{
    const QPointF mid(over->width() / 2, over->height() / 2);
    const QPoint from = centre(over, mid - travel / 2);
    const QPoint to = centre(over, mid + travel / 2);
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    // Ten small moves let drag handlers see a movement instead of a jump; the last one lands
    // exactly on the end point.
    for (int i = 1; i <= 10; ++i)
        QTest::mouseMove(window, from + (to - from) * i / 10, 10);
    QTest::mouseRelease(window, Qt::LeftButton, {}, to, 10);
    settle();
}

// A null item gives empty fields and size 0; a font set in points reports -1.
SceneRig::DrawnText SceneRig::drawnText(QQuickItem* textItem)
{
    DrawnText d;
    if (!textItem)
        return d;
    const QFont font = textItem->property("font").value<QFont>();
    d.text = textItem->property("text").toString();
    d.family = font.family();
    d.pixelSize = font.pixelSize();
    return d;
}

// Only the first glyph run of a block's first line counts, rounded to whole pixels: 23.6 is
// reported as 24.
QList<int> SceneRig::drawnBlockSizes(QTextDocument* doc)
{
    QList<int> sizes;
    if (!doc)
        return sizes;
    doc->documentLayout()->documentSize(); // laid out
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        if (b.text().isEmpty())
            continue;
        const QTextLayout* layout = b.layout();
        const QList<QGlyphRun> runs = layout && layout->lineCount() ? layout->lineAt(0).glyphRuns() : QList<QGlyphRun>();
        sizes << (runs.isEmpty() ? -1 : int(std::lround(runs.first().rawFont().pixelSize())));
    }
    return sizes;
}

bool SceneRig::resize(QSize size, int waitMs, bool thenSettle)
{
    window->resize(size);
    const bool reached = QTest::qWaitFor([&] { return window->size() == size; }, 2000);
    QCoreApplication::processEvents();
    QTest::qWait(waitMs);
    if (thenSettle)
        settle();
    return reached;
}

void SceneRig::shot(const QString& name, int waitMs, QSize deviceSize)
{
    QTest::qWait(waitMs); // the fades end
    const QString dir = qEnvironmentVariable("QUVERA_SHOTS_DIR", QStringLiteral("/tmp/quvera-shots"));
    QDir().mkpath(dir);
    QImage image = window->grabWindow();
    // Proportions are not kept, so the picture has exactly the device's size.
    if (deviceSize.isValid())
        image = image.scaled(deviceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image.save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

QmlWarnings::QmlWarnings()
{
    seen.clear();
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& ctx, const QString& msg) {
        // Keeps only messages that point to QML by their text, unlike the rig's handler, which
        // takes every warning. All messages are still passed on.
        if (type != QtDebugMsg && type != QtInfoMsg
            && (msg.contains(QLatin1String("qrc:")) || msg.contains(QLatin1String("file:"))
                || msg.contains(QLatin1String("QML")) || msg.contains(QLatin1String(".qml"))))
            seen << msg;
        if (previous)
            previous(type, ctx, msg);
    });
}

QStringList& SceneRig::warnings()
{
    static QStringList list;
    return list;
}

// The matching entries leave the shared list for good, so a later noWarnings() does not see them
// either.
bool SceneRig::noWarningsButStartPolishLoop()
{
    warnings().removeIf([](const QString& w) {
        return w.contains(QLatin1String("startScreenTablet.qml")) && w.contains(QLatin1String("Polish loop"));
    });
    return noWarnings();
}

bool SceneRig::noWarnings()
{
    const QStringList& list = warnings();
    // This report is itself a warning and joins the list while recording is on; the result is
    // false either way.
    if (!list.isEmpty())
        qWarning().noquote() << "warnings:" << list.join(QLatin1String(" | "));
    return list.isEmpty();
}
