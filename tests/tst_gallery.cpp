#include "screens/QuizLauncher.h"
#include "SceneRig.h"
#include "Settings.h"
#include "settings/SettingsStore.h"
#include "TestSupport.h"
#include "models/ContentLoader.h"
#include "models/ItemCollection.h"
#include "ui/Navigator.h"
#include "ui/Ui.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>

// Every screen of both interfaces in every interface language, on every
// device the application can act as and on the desktop's own screen, in both
// orientations: the stage covers the window, and no visible text is elided,
// drawn outside its item or a clipping parent, or over another text. The
// pictures land in build/gallery (or $QUVERA_GALLERY_DIR) for a person to
// look through.
//
// A device is a `--device` profile of the application ("desktop" is none):
// the scene takes the platform facts, the window, the splash and the stage
// through the application's own path, and turning the device is the window
// taking the other shape at the same scale. The look (Android, iOS) is the
// profile's own. $QUVERA_GALLERY picks one device and $QUVERA_GALLERY_PART
// a share of the languages, so CTest runs the combinations side by side;
// stagesAsApplication starts the real executable on every device and
// compares its stages with the gallery's.

namespace {

const QStringList& devices()
{
    static const QStringList list = DeviceProfile::names() << QStringLiteral("desktop");
    return list;
}

// The application's --device argument for a gallery device.
QString profileOf(const QString& device)
{
    return device == QLatin1String("desktop") ? QString() : device;
}

const QStringList languages = {"en", "de", "fr", "it", "jp", "cn", "ko", "ru", "pt", "es", "ar", "po"};

// A text this close to an edge (in window pixels) is not cut by it.
constexpr double slack = 1.0;

void resetState()
{
    Settings::setCurrentLesson(1);
    Settings::setLessonScrollPosition(qQNaN());
    Settings::setIsIOS(false);
    Settings::setFontSizeMultiplier(1);
    Settings::setDeviceType(QString());
    Settings::setPreferredGQ(0);
    Settings::setQuizViewActive(false);
    Settings::setNumberCorrectAnswers(0);
    Settings::setNumberWrongAnswers(0);
    Settings::setScalingFactiorUI(1);
    Settings::playAudio = false;
    Settings::setAnswerGroupDelay(0);
    Settings::activeSequenceArray = QuizFlow();
    Settings::guidedQuizFlow = QuizFlow();
    Settings::mistakesList = ItemList();
    ContentLoader::setLanguagesListA(nullptr);
}

// One drawn text of a screen, in window pixels.
struct DrawnText {
    QQuickItem* item = nullptr;
    QRectF drawn;
    QString name;
    const QQuickItem* layer = nullptr; // the pop-up it stands in, if any
};

// An open pop-up covers what stands under it, so texts meet only texts of
// their own layer.
const QQuickItem* layerOf(const QQuickItem* item)
{
    for (; item; item = item->parentItem())
        if (item->inherits("QQuickPopupItem"))
            return item;
    return nullptr;
}

QString describe(QQuickItem* item)
{
    QString name = item->objectName();
    if (name.isEmpty()) {
        QString owner;
        for (QQuickItem* p = item->parentItem(); p && owner.isEmpty(); p = p->parentItem())
            owner = p->objectName();
        name = (owner.isEmpty() ? QStringLiteral("?") : owner) + QStringLiteral("/")
            + QString::fromLatin1(item->metaObject()->className()).section(QLatin1Char('_'), 0, 0);
    }
    const QString text = item->property("text").toString().simplified();
    return QStringLiteral("%1 \"%2\"").arg(name, text.left(40));
}

double shownOpacity(const QQuickItem* item)
{
    double o = 1;
    for (; item; item = item->parentItem())
        o *= item->opacity();
    return o;
}

// A text under root is drawn in full: visible, not empty, not faded.
bool showsText(QQuickItem* root)
{
    if (!root || !root->isVisible())
        return false;
    if (root->inherits("QQuickText") && !root->property("text").toString().trimmed().isEmpty()
        && shownOpacity(root) > 0.99)
        return true;
    const auto children = root->childItems();
    return std::any_of(children.begin(), children.end(), showsText);
}

bool isFlickable(const QQuickItem* item)
{
    return item->inherits("QQuickFlickable");
}

// The checks of one screen as it stands; each fault is one line.
QStringList checkTexts(QQuickWindow* window)
{
    QStringList faults;
    QList<DrawnText> texts;
    const QRectF windowRect(QPointF(0, 0), window->size());
    std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
        if (!item->isVisible() || shownOpacity(item) < 0.01)
            return;
        const auto children = item->childItems();
        for (QQuickItem* child : children)
            visit(child);
        if (!item->inherits("QQuickText") || item->property("text").toString().trimmed().isEmpty())
            return;
        const QString name = describe(item);
        const QRectF drawn = item->mapRectToScene(item->boundingRect());
        bool scrolledAway = false;
        QStringList own;
        if (item->property("truncated").toBool())
            own << QStringLiteral("elided");
        const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        if (drawn.left() < box.left() - slack || drawn.right() > box.right() + slack
            || drawn.top() < box.top() - slack || drawn.bottom() > box.bottom() + slack)
            own << QStringLiteral("drawn outside its item");
        QRectF seen = drawn; // the part not cut away
        bool scrollsV = false, scrollsH = false;
        for (QQuickItem* p = item->parentItem(); p; p = p->parentItem()) {
            if (isFlickable(p)) {
                scrollsV = scrollsV || p->property("contentHeight").toReal() > p->height() + 0.5;
                scrollsH = scrollsH || p->property("contentWidth").toReal() > p->width() + 0.5;
            }
            if (!p->clip())
                continue;
            const QRectF clip = p->mapRectToScene(QRectF(0, 0, p->width(), p->height()));
            // A scrolling list or page (or the frame around one) cuts what is
            // scrolled past its edge on purpose: only the axis that does not
            // scroll counts, and a text scrolled out of sight is not seen.
            seen = seen.intersected(clip);
            if ((scrollsV || scrollsH) && !drawn.intersects(clip)) {
                scrolledAway = true;
                break;
            }
            if ((!scrollsH && (drawn.left() < clip.left() - slack || drawn.right() > clip.right() + slack))
                || (!scrollsV && (drawn.top() < clip.top() - slack || drawn.bottom() > clip.bottom() + slack)))
                own << QStringLiteral("cut by %1").arg(p->objectName().isEmpty()
                                                           ? QString::fromLatin1(p->metaObject()->className())
                                                           : p->objectName());
        }
        if (scrolledAway)
            return;
        // A page that scrolls may reach past the screen on its scrolling axis.
        if ((!scrollsH && (drawn.left() < windowRect.left() - slack || drawn.right() > windowRect.right() + slack))
            || (!scrollsV && (drawn.top() < windowRect.top() - slack || drawn.bottom() > windowRect.bottom() + slack)))
            own << QStringLiteral("cut by the screen's edge");
        for (const QString& f : own)
            faults << QStringLiteral("%1: %2").arg(name, f);
        texts << DrawnText{item, seen.intersected(windowRect), name, layerOf(item)};
    };
    visit(window->contentItem());
    for (int i = 0; i < texts.size(); ++i) {
        for (int j = i + 1; j < texts.size(); ++j) {
            if (texts[i].layer != texts[j].layer)
                continue;
            const QRectF both = texts[i].drawn.intersected(texts[j].drawn);
            if (both.width() > 2 * slack && both.height() > 2 * slack)
                faults << QStringLiteral("%1 overlaps %2").arg(texts[i].name, texts[j].name);
        }
    }
    return faults;
}

// Where the stage lies in the window, in window pixels.
QRectF stageRect(QQuickItem* stage)
{
    return stage ? stage->mapRectToScene(QRectF(0, 0, stage->width(), stage->height())) : QRectF();
}

// The fault of a stage or splash that does not cover the window exactly.
QString coverFault(const QString& what, QQuickItem* item, QQuickWindow* window)
{
    const QRectF drawn = stageRect(item);
    const QRectF wanted(QPointF(0, 0), window->size());
    if (item && qAbs(drawn.left()) < 1 && qAbs(drawn.top()) < 1 && qAbs(drawn.right() - wanted.right()) < 1
        && qAbs(drawn.bottom() - wanted.bottom()) < 1)
        return {};
    return QStringLiteral("the %1 covers %2x%3 at %4,%5 of the %6x%7 window")
        .arg(what).arg(drawn.width()).arg(drawn.height()).arg(drawn.x()).arg(drawn.y())
        .arg(window->width()).arg(window->height());
}

// A list or page that reaches past its edge shows that it scrolls: a scroll
// bar beside it stays drawn.
QStringList checkScrolling(QQuickWindow* window)
{
    QList<QQuickItem*> scrollers, bars;
    std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
        if (!item->isVisible() || shownOpacity(item) < 0.01)
            return;
        if (isFlickable(item) && item->property("interactive").toBool()
            && item->property("contentHeight").toReal() > item->height() + 0.5 && item->height() > 0)
            scrollers << item;
        if (item->inherits("QQuickScrollBar"))
            bars << item;
        const auto children = item->childItems();
        for (QQuickItem* child : children)
            visit(child);
    };
    visit(window->contentItem());
    QStringList faults;
    for (QQuickItem* scroller : std::as_const(scrollers)) {
        const QRectF box = scroller->mapRectToScene(QRectF(0, 0, scroller->width(), scroller->height()));
        bool shown = false;
        for (QQuickItem* bar : std::as_const(bars)) {
            const QRectF b = bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height()));
            auto* handle = bar->property("contentItem").value<QQuickItem*>();
            const bool beside = b.top() < box.bottom() && b.bottom() > box.top()
                && qMin(b.bottom(), box.bottom()) - qMax(b.top(), box.top()) > 0.5 * box.height()
                && b.left() < box.right() + 48 && b.right() > box.left() - 48;
            if (beside && handle && handle->isVisible() && shownOpacity(handle) > 0.1)
                shown = true;
        }
        if (!shown)
            faults << QStringLiteral("%1: scrolls without showing it").arg(describe(scroller));
    }
    return faults;
}

struct GalleryScene : SceneRig {
    QString label; // device-language
    QStringList faults;
    int shotNr = 0;
    // The window the scene opened, in its first orientation.
    QSize firstWindow;

    GalleryScene(const QString& device, const QString& language)
        : label(QStringLiteral("%1-%2").arg(device, language))
    {
        Directories d = rt.dirs;
        d.applicationDir = QDir(buildDir()).filePath(QStringLiteral("course"));
        Runtime::setDirectories(d);
        rt.platform.appId = QStringLiteral("com.quvera.tha_d01_demo");
        if (!actAsDevice(rt.platform, profileOf(device)))
            faults << QStringLiteral("%1: no such device").arg(device);
        rt.platform.language = language;
        (void)SettingsStore().write({{QStringLiteral("nativeISO"), language}});
        begin(0.05, false);
        loadScene(false);
        if (!window)
            return;
        firstWindow = window->size();
        if (firstWindow != applicationWindow(firstWindow.width() > firstWindow.height()))
            faults << QStringLiteral("%1: the window opened at %2x%3").arg(label).arg(firstWindow.width()).arg(firstWindow.height());
        // The splash's first frame already fills the window.
        if (QTest::qWaitForWindowExposed(window)) {
            QQuickItem* splash = findIn(window->contentItem(), QStringLiteral("splash"));
            if (!splash || !splash->isVisible())
                faults << QStringLiteral("%1: no splash").arg(label);
            else if (const QString f = coverFault(QStringLiteral("splash"), splash, window); !f.isEmpty())
                faults << QStringLiteral("splash %1: %2").arg(label, f);
        }
        rt.scheduler.advance(5000);
        settle();
        Settings::playAudio = false;
        Settings::setAnswerGroupDelay(0);
    }
    ~GalleryScene() { engine.reset(); }

    QQuickItem* stage() const { return findIn(window->contentItem(), QStringLiteral("stage")); }
    QSize size(bool landscape) const { return applicationWindow(landscape); }
    // Takes the window to that orientation; false (with a fault) when the
    // window or the stage never took it.
    bool turn(bool landscape, const QString& shown)
    {
        // A busy display server may take its time over a new size.
        const QSize wanted = size(landscape);
        window->resize(wanted);
        const auto turned = [&] {
            return window->size() == wanted && Ui::instance()->landscape() == landscape
                && coverFault(QString(), stage(), window).isEmpty();
        };
        if (QTest::qWaitFor(turned, 10000)) {
            // The layouts take the new size when a frame is drawn: a frame
            // already under way may have been polished before the turn.
            if (window->isExposed()) {
                (void)waitForFrames(window, 2, 2000);
            }
            return true;
        }
        faults << QStringLiteral("%1 %2 %3: the window never took %4x%5")
                      .arg(shown, label, landscape ? "landscape" : "portrait")
                      .arg(wanted.width()).arg(wanted.height());
        return false;
    }
    // Lets the virtual and the real clock run the screen's starts and fades.
    void pass(int ms = 600)
    {
        for (int t = 0; t < ms; t += 100) {
            rt.scheduler.advance(100);
            settle();
        }
        QTest::qWait(20);
    }
    // The live screen (and whatever stands over it) in both orientations.
    // `ready`, when given, says when the screen shows what it is there to show.
    void look(const QString& shown, const std::function<void()>& open = {}, const std::function<void()>& close = {},
              const std::function<bool()>& ready = {})
    {
        ++shotNr;
        for (bool landscape : {false, true}) {
            const QString where = QStringLiteral("%1 %2 %3").arg(shown, label, landscape ? "landscape" : "portrait");
            const QSize wanted = size(landscape);
            (void)turn(landscape, shown);
            settle();
            if (open)
                open();
            pass(200);
            if (ready && !QTest::qWaitFor([&] { pass(100); return ready(); }, 10000))
                faults << where + QStringLiteral(": never showed its content");
            if (const QString f = coverFault(QStringLiteral("stage"), stage(), window); !f.isEmpty())
                faults << where + QStringLiteral(": ") + f;
            const QString dir = qEnvironmentVariable("QUVERA_GALLERY_DIR", QDir(buildDir()).filePath("gallery"));
            QDir().mkpath(dir);
            QImage picture = window->grabWindow();
            for (int i = 0; i < 20 && picture.size() != wanted * window->devicePixelRatio(); ++i) {
                QTest::qWait(50);
                picture = window->grabWindow();
            }
            picture.save(QDir(dir).filePath(QStringLiteral("%1-%2-%3-%4.png")
                                                             .arg(label, landscape ? "land" : "port")
                                                             .arg(shotNr, 2, 10, QLatin1Char('0'))
                                                             .arg(shown)),
                                      "PNG", 80);
            // Judged as the picture shows it.
            for (const QString& f : checkTexts(window))
                faults << where + QStringLiteral(": ") + f;
            if (nav()->currentScreen().contains(QLatin1String("Tablet")))
                for (const QString& f : checkScrolling(window))
                    faults << where + QStringLiteral(": ") + f;
            if (close)
                close();
        }
    }
    bool push(const QString& screen, const QVariant& data = {}, int fade = Navigator::defaultFade)
    {
        if (!nav()->pushView(live(), screen, data, fade))
            return false;
        settle();
        pass();
        return nav()->currentScreen() == screen;
    }
    void launch(const QString& kind, UiKind ui)
    {
        const QString screen = QuizLauncher::prepare(kind, ui);
        Settings::playAudio = false;
        Settings::setAnswerGroupDelay(0);
        if (!push(screen, {}, Navigator::launchFade))
            faults << QStringLiteral("%1 %2: not reached").arg(screen, label);
        else
            look(screen + QStringLiteral("-") + kind);
    }
    // The action menu of the live screen, when it has one in this look.
    void lookAtMenu()
    {
        QQuickItem* button = findVisible(live(), QStringLiteral("actionBarButton"));
        if (!button)
            return;
        // The callout is made at the first tap.
        const auto callout = [button] {
            auto* c = button->property("callout").value<QObject*>();
            if (!c)
                if (auto* skin = button->property("background").value<QObject*>())
                    c = skin->property("callout").value<QObject*>();
            return c;
        };
        look(
            nav()->currentScreen() + QStringLiteral("-menu"),
            [this, button, callout] {
                click(button);
                (void)QTest::qWaitFor([callout] { return callout() && callout()->property("opened").toBool(); }, 3000);
            },
            [callout] {
                if (!callout())
                    return;
                QMetaObject::invokeMethod(callout(), "close");
                (void)QTest::qWaitFor([callout] { return !callout()->property("visible").toBool(); }, 3000);
            });
    }
    // The native-language callout of the settings screen.
    void lookAtLanguages()
    {
        QQuickItem* selector = findVisible(live(), QStringLiteral("nativeLanguageSelectorPhone"));
        QQuickItem* button = selector ? findVisible(selector, QStringLiteral("langB")) : nullptr;
        if (!button) {
            faults << QStringLiteral("%1 %2: no language button").arg(nav()->currentScreen(), label);
            return;
        }
        const auto callout = [selector] { return selector->property("callout").value<QObject*>(); };
        look(
            nav()->currentScreen() + QStringLiteral("-languages"),
            [this, button, callout] {
                QMetaObject::invokeMethod(button, "clicked");
                (void)QTest::qWaitFor([callout] { return callout() && callout()->property("opened").toBool(); }, 3000);
            },
            [callout] {
                if (!callout())
                    return;
                QPointer<QObject> open = callout();
                QMetaObject::invokeMethod(open, "close");
                (void)QTest::qWaitFor([open] { return !open || !open->property("visible").toBool(); }, 3000);
            });
    }
    void endOfQuiz(const QString& screen)
    {
        Settings::mistakesList = someMistakes(3);
        Settings::setNumberCorrectAnswers(7);
        Settings::setNumberWrongAnswers(3);
        if (push(screen, QVariant::fromValue(Settings::mistakesList)))
            look(screen);
        else
            faults << QStringLiteral("%1 %2: not reached").arg(screen, label);
    }
    void visit(const QString& screen)
    {
        if (!push(screen)) {
            faults << QStringLiteral("%1 %2: not reached").arg(screen, label);
            return;
        }
        // A slide is pictured once it shows its labels.
        if (screen.startsWith(QLatin1String("slideshow")))
            look(screen, {}, {}, [this] { return showsText(findVisible(live(), QStringLiteral("ssTargetLabel"))); });
        else
            look(screen);
    }

    void walkPhone()
    {
        look(QStringLiteral("startScreen"));
        lookAtMenu();
        visit(QStringLiteral("quizSelectorPhone"));
        lookAtMenu();
        launch(QStringLiteral("PQuiz"), UiKind::Phone);
        lookAtMenu();
        launch(QStringLiteral("TRQuiz"), UiKind::Phone);
        endOfQuiz(QStringLiteral("endOfQuizPhone"));
        // The training road as the main menu starts it.
        (void)QuizLauncher::prepare(QStringLiteral("Training"), UiKind::Phone);
        for (const char* s : {"slideshowPhone", "explorerPhone", "grammarPhone", "settingsPhone"})
            visit(QString::fromLatin1(s));
        lookAtLanguages();
        visit(QStringLiteral("aboutPhone"));
    }
    void walkTablet()
    {
        look(QStringLiteral("startScreenTablet"));
        launch(QStringLiteral("PQuiz"), UiKind::Tablet);
        launch(QStringLiteral("TRQuiz"), UiKind::Tablet);
        endOfQuiz(QStringLiteral("endOfQuizTablet"));
        (void)QuizLauncher::prepare(QStringLiteral("Training"), UiKind::Tablet);
        for (const char* s : {"slideshowTablet", "explorerTablet", "grammarTablet", "settingsTablet"})
            visit(QString::fromLatin1(s));
        lookAtLanguages();
        visit(QStringLiteral("aboutUsTablet"));
    }
};

} // namespace

class TestGallery : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetState(); }
    void cleanup() { resetState(); }
    void screens_data();
    void screens();
    void stagesAsApplication_data();
    void stagesAsApplication();
    void phoneQuizBalance();
    void tabletBalance();
    void tabletTrainingFills_data();
    void tabletTrainingFills();
    void tabletStartScreen_data();
    void tabletStartScreen();
    void tabletCallout();
    void phoneScreensBalance_data();
    void phoneScreensBalance();
};

void TestGallery::screens_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("language");
    const QString only = qEnvironmentVariable("QUVERA_GALLERY");
    // $QUVERA_GALLERY_PART ("1/3") takes every third language from the first.
    const QStringList part = qEnvironmentVariable("QUVERA_GALLERY_PART", QStringLiteral("1/1")).split(QLatin1Char('/'));
    const int partNr = part.value(0).toInt(), parts = qMax(1, part.value(1).toInt());
    for (const QString& device : devices()) {
        if (!only.isEmpty() && only != device)
            continue;
        for (int l = 0; l < languages.size(); ++l) {
            if (l % parts != partNr - 1)
                continue;
            const QString& language = languages[l];
            QTest::addRow("%s-%s", qPrintable(device), qPrintable(language)) << device << language;
        }
    }
}

void TestGallery::screens()
{
    QFETCH(QString, device);
    QFETCH(QString, language);
    GalleryScene s(device, language);
    QVERIFY(s.window);
    QCOMPARE(Settings::nativeISO(), language);
    // The look is the device's own.
    QCOMPARE(Settings::isIOS(), device == QLatin1String("iphone") || device == QLatin1String("ipad"));
    if (s.nav()->currentScreen() == QLatin1String("startScreenTablet"))
        s.walkTablet();
    else
        s.walkPhone();
    for (const QString& f : std::as_const(s.faults))
        qWarning().noquote() << f;
    QVERIFY2(s.faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(s.faults.size())));
}

namespace {

// One frame of the real application, as its stage report (QUVERA_STAGE_REPORT) gives it.
struct Frame {
    QSize window;
    QRectF stage; // in window pixels
    QSizeF units;
    double scale = 0;
    QRectF splash; // empty once the splash is gone
    QString screen;
    double bar = 0;
    WId id = 0;
};

std::optional<Frame> parseFrame(const QString& line)
{
    static const QRegularExpression re(QStringLiteral(
        R"(^quvera-stage window (\d+)x(\d+) stage (\S+),(\S+) (\S+)x(\S+) units (\S+)x(\S+) scale (\S+) )"
        R"(splash (\S+),(\S+) (\S+)x(\S+) screen (\S+) bar (\S+) id (\d+)$)"));
    const QRegularExpressionMatch m = re.match(line.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const auto n = [&m](int i) { return m.captured(i).toDouble(); };
    Frame f;
    f.window = QSize(m.captured(1).toInt(), m.captured(2).toInt());
    f.stage = QRectF(n(3), n(4), n(5), n(6));
    f.units = QSizeF(n(7), n(8));
    f.scale = n(9);
    f.splash = QRectF(n(10), n(11), n(12), n(13));
    f.screen = m.captured(14);
    f.bar = n(15);
    f.id = WId(m.captured(16).toULongLong());
    return f;
}

bool covers(const QRectF& drawn, QSize window)
{
    return qAbs(drawn.left()) < 1 && qAbs(drawn.top()) < 1 && qAbs(drawn.right() - window.width()) < 1
        && qAbs(drawn.bottom() - window.height()) < 1;
}

QString describeFrame(const Frame& f)
{
    return QStringLiteral("window %1x%2, stage %3x%4 at %5,%6 (%7x%8 units at %9), splash %10x%11, %12, bar %13")
        .arg(f.window.width()).arg(f.window.height()).arg(f.stage.width()).arg(f.stage.height())
        .arg(f.stage.x()).arg(f.stage.y()).arg(f.units.width()).arg(f.units.height()).arg(f.scale)
        .arg(f.splash.width()).arg(f.splash.height()).arg(f.screen).arg(f.bar);
}

// The real executable with its stage report, on the test's display.
class RealApplication
{
public:
    explicit RealApplication(const QString& profile)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUVERA_STAGE_REPORT"), QStringLiteral("1"));
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList args{QStringLiteral("--data-dir"), m_data.path()};
        if (!profile.isEmpty())
            args << QStringLiteral("--device") << profile;
        m_process.start(QStringLiteral(QUVERA_APP_EXE), args);
    }
    ~RealApplication() { stop(); }
    void stop()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    // The first frame from now on for which `wanted` holds.
    std::optional<Frame> waitFor(const std::function<bool(const Frame&)>& wanted, int timeoutMs = 20000)
    {
        QDeadlineTimer deadline(timeoutMs);
        for (;;) {
            while (m_process.canReadLine()) {
                if (const auto f = parseFrame(QString::fromUtf8(m_process.readLine()))) {
                    m_last = *f;
                    if (wanted(*f))
                        return f;
                }
            }
            if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
                return std::nullopt;
            m_process.waitForReadyRead(100);
        }
    }
    // The frames of the next while, the last one of them.
    Frame settle(int ms = 800)
    {
        (void)waitFor([](const Frame&) { return false; }, ms);
        return m_last;
    }
    const Frame& last() const { return m_last; }
    // Pixels of the window the display shows (the part on the screen) that
    // neither the splash nor the stage covers: the report paints the window
    // itself magenta.
    QString uncovered(const QString& when) const
    {
        QScreen* screen = QGuiApplication::primaryScreen();
        const QSize shown = m_last.window.boundedTo(screen->size());
        const QImage image = screen->grabWindow(m_last.id, 0, 0, shown.width(), shown.height()).toImage();
        if (image.isNull())
            return QStringLiteral("%1: no screenshot of the window").arg(when);
        QRect bare;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xffffff) == 0xff00ff)
                    bare |= QRect(x, y, 1, 1);
        const QString dir = qEnvironmentVariable("QUVERA_GALLERY_DIR", QDir(buildDir()).filePath("gallery"));
        QDir().mkpath(dir);
        image.save(QDir(dir).filePath(when + QStringLiteral(".png")));
        if (bare.isEmpty())
            return {};
        return QStringLiteral("%1: the window shows through at %2,%3 %4x%5")
            .arg(when).arg(bare.x()).arg(bare.y()).arg(bare.width()).arg(bare.height());
    }

private:
    QTemporaryDir m_data;
    QProcess m_process;
    Frame m_last;
};

// What the gallery's stage is in one orientation.
struct GalleryStage {
    QSize window;
    QSizeF units;
    double scale = 0;
    double bar = 0;
};

double barHeight(QQuickItem* screen)
{
    QQuickItem* bar = screen ? SceneRig::findVisible(screen, QStringLiteral("actionBar")) : nullptr;
    return bar ? bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height())).height() : 0;
}

} // namespace

void TestGallery::stagesAsApplication_data()
{
    QTest::addColumn<QString>("device");
    for (const QString& device : devices())
        QTest::newRow(qPrintable(device)) << device;
}

// The real executable, started as the learner starts it, covers its window
// from the splash on, and shows the start screen on the stage the gallery
// draws, at its scale and with its action bar, in both orientations; any
// other window shape is covered too.
void TestGallery::stagesAsApplication()
{
    QFETCH(QString, device);
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs the X display of the test environment");
    QList<GalleryStage> gallery;
    QStringList faults;
    {
        GalleryScene s(device, QStringLiteral("en"));
        QVERIFY(s.window);
        const bool firstLandscape = s.firstWindow.width() > s.firstWindow.height();
        for (bool landscape : {firstLandscape, !firstLandscape}) {
            (void)s.turn(landscape, s.screen());
            s.pass(200);
            QQuickItem* stage = s.stage();
            QVERIFY(stage);
            gallery << GalleryStage{s.window->size(), stage->size(), stage->scale(), barHeight(s.live())};
        }
        for (const QString& f : std::as_const(s.faults))
            faults << QStringLiteral("gallery: ") + f;
    }

    RealApplication app(profileOf(device));
    const auto compare = [&](const Frame& f, const GalleryStage& g, const QString& when) {
        if (f.window != g.window || qAbs(f.units.width() - g.units.width()) > 0.5
            || qAbs(f.units.height() - g.units.height()) > 0.5 || qAbs(f.scale - g.scale) > 1e-4
            || qAbs(f.bar - g.bar) > 0.5)
            faults << QStringLiteral("%1: the application draws %2 where the gallery drew window %3x%4, "
                                     "%5x%6 units at %7, bar %8")
                          .arg(when, describeFrame(f)).arg(g.window.width()).arg(g.window.height())
                          .arg(g.units.width()).arg(g.units.height()).arg(g.scale).arg(g.bar);
    };
    const auto cover = [&](const Frame& f, const QString& when) {
        if (!covers(f.stage, f.window))
            faults << QStringLiteral("%1: the stage does not cover the window: %2").arg(when, describeFrame(f));
    };

    // The splash's first frame.
    const auto first = app.waitFor([](const Frame&) { return true; });
    QVERIFY2(first, "the application reported no frame");
    if (!covers(first->splash, first->window))
        faults << QStringLiteral("first frame: the splash does not cover the window: %1").arg(describeFrame(*first));
    QTest::qWait(300); // drawn, well inside the splash's time
    if (const QString f = app.uncovered(device + QStringLiteral("-splash")); !f.isEmpty())
        faults << f;
    // The first frame after the splash, and the screen once it has settled.
    const auto start = app.waitFor([](const Frame& f) { return f.splash.isEmpty() && f.screen != QLatin1String("-"); });
    QVERIFY2(start, qPrintable(QStringLiteral("the splash never gave way: %1").arg(describeFrame(app.last()))));
    cover(*start, QStringLiteral("first frame after the splash"));
    const Frame shown = app.settle();
    cover(shown, QStringLiteral("start screen"));
    compare(shown, gallery[0], QStringLiteral("start screen"));
    if (const QString f = app.uncovered(device + QStringLiteral("-start")); !f.isEmpty())
        faults << f;

    // Turned, and a shape of the learner's own.
    std::unique_ptr<QWindow> window(QWindow::fromWinId(shown.id));
    const QSize free(shown.window.width() * 3 / 4, shown.window.height() * 2 / 3);
    for (const QSize size : {gallery[1].window, free}) {
        const QString when = QStringLiteral("resized to %1x%2").arg(size.width()).arg(size.height());
        window->resize(size);
        const auto resized = app.waitFor([size](const Frame& f) { return f.window == size; });
        if (!resized) {
            faults << QStringLiteral("%1: never reached: %2").arg(when, describeFrame(app.last()));
            continue;
        }
        cover(*resized, when);
        const Frame settled = app.settle();
        cover(settled, when + QStringLiteral(", settled"));
        if (size == gallery[1].window)
            compare(settled, gallery[1], when);
        else if (qAbs(settled.units.width() * settled.scale - size.width()) > 1)
            faults << QStringLiteral("%1: %2").arg(when, describeFrame(settled));
        if (const QString f = app.uncovered(QStringLiteral("%1-%2x%3").arg(device).arg(size.width()).arg(size.height()));
            !f.isEmpty())
            faults << f;
    }

    // A second start, turned while the splash shows (when it still does on a
    // slow machine): the first start is not resized before its stage shows.
    window.reset();
    app.stop();
    RealApplication again(profileOf(device));
    const auto splash = again.waitFor([](const Frame&) { return true; });
    QVERIFY2(splash, "the application reported no frame");
    std::unique_ptr<QWindow> splashWindow(QWindow::fromWinId(splash->id));
    {
        const QSize size = gallery[1].window;
        splashWindow->resize(size);
        const auto turned = again.waitFor([size](const Frame& f) { return f.window == size; });
        if (!turned) {
            faults << QStringLiteral("splash: the window never took %1x%2").arg(size.width()).arg(size.height());
        } else if (turned->splash.isEmpty()) {
            cover(*turned, QStringLiteral("turned as the splash ended"));
        } else {
            if (!covers(turned->splash, size))
                faults << QStringLiteral("splash turned: it does not cover the window: %1").arg(describeFrame(*turned));
            // A frame's line comes before the frame is drawn.
            again.settle(300);
            if (const QString f = again.uncovered(device + QStringLiteral("-splash-turned")); !f.isEmpty())
                faults << f;
        }
    }
    for (const QString& f : std::as_const(faults))
        qWarning().noquote() << f;
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(faults.size())));
}

namespace {

QRectF sceneRect(QQuickItem* item)
{
    return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) : QRectF();
}

} // namespace

// The quiz's question and cards stand together in portrait, the columns of
// cards a gap apart as their rows are, and the question text sits in the
// middle of its label beside one side control.
void TestGallery::phoneQuizBalance()
{
    GalleryScene s(QStringLiteral("phone"), QStringLiteral("en"));
    QVERIFY(s.window);
    QVERIFY(s.push(QuizLauncher::prepare(QStringLiteral("PQuiz"), UiKind::Phone), {}, Navigator::launchFade));
    for (bool landscape : {false, true}) {
        s.window->resize(s.size(landscape));
        QVERIFY(QTest::qWaitFor([&] { return Ui::instance()->landscape() == landscape; }, 10000));
        s.pass(200);
        QQuickItem* screen = s.live();
        QQuickItem* question = SceneRig::findVisible(screen, QStringLiteral("questionArea"));
        QQuickItem* first = SceneRig::findVisible(screen, QStringLiteral("card1"));
        QQuickItem* second = SceneRig::findVisible(screen, QStringLiteral("testPic2"));
        QQuickItem* third = SceneRig::findVisible(screen, QStringLiteral("card3"));
        QVERIFY(question && first && second && third);
        const QRectF q = sceneRect(question), a = sceneRect(first), b = sceneRect(second), c = sceneRect(third);
        const double columnGap = b.left() - a.right(), rowGap = c.top() - a.bottom();
        QVERIFY2(qAbs(columnGap - rowGap) < 1.5, qPrintable(QStringLiteral("columns %1 apart, rows %2").arg(columnGap).arg(rowGap)));
        if (!landscape) {
            // The content under the action bar.
            const QRectF screenBox = sceneRect(question->parentItem());
            double lowest = 0;
            for (QQuickItem* card : {first, second, third})
                lowest = qMax(lowest, sceneRect(card).bottom());
            for (const char* name : {"card4", "card5", "card6"})
                if (QQuickItem* card = SceneRig::findVisible(screen, QString::fromLatin1(name)))
                    lowest = qMax(lowest, sceneRect(card).bottom());
            const double above = q.top() - screenBox.top(), between = a.top() - q.bottom(),
                         below = screenBox.bottom() - lowest;
            QVERIFY2(between <= above + 1 && between <= below + 1 && qAbs(above - below) < 2,
                     qPrintable(QStringLiteral("above %1, between %2, below %3").arg(above).arg(between).arg(below)));
        }
        QQuickItem* label = SceneRig::findVisible(screen, QStringLiteral("n2t"));
        QQuickItem* text = SceneRig::findVisible(screen, QStringLiteral("labelX"));
        QVERIFY(label && text);
        QVERIFY(SceneRig::findVisible(label, QStringLiteral("loudspeaker")));
        QVERIFY2(qAbs(sceneRect(text).center().x() - sceneRect(label).center().x()) < 1.5,
                 qPrintable(QStringLiteral("text centre %1, label centre %2")
                                .arg(sceneRect(text).center().x()).arg(sceneRect(label).center().x())));
    }
}

// The tablet's result and about panels hold their content in their middle in landscape;
// the written answers fill the portrait screen rather than its top half.
void TestGallery::tabletBalance()
{
    GalleryScene s(QStringLiteral("tablet"), QStringLiteral("en"));
    QVERIFY(s.window);
    s.window->resize(s.size(true));
    QVERIFY(QTest::qWaitFor([] { return Ui::instance()->landscape(); }, 10000));
    Settings::mistakesList = s.someMistakes(3);
    QVERIFY(s.push(QStringLiteral("endOfQuizTablet"), QVariant::fromValue(Settings::mistakesList)));
    QQuickItem* score = SceneRig::findVisible(s.live(), QStringLiteral("targetLabelBigTablet"));
    QQuickItem* wrong = SceneRig::findVisible(s.live(), QStringLiteral("wrongLine"));
    QVERIFY(score && wrong);
    QQuickItem* panel = score->parentItem();
    while (panel && panel->objectName() != QLatin1String("panelBackgroundTablet"))
        panel = panel->parentItem();
    QVERIFY(panel);
    const double above = sceneRect(score).top() - sceneRect(panel).top();
    const double below = sceneRect(panel).bottom() - sceneRect(wrong).bottom();
    QVERIFY2(qAbs(above - below) < 2, qPrintable(QStringLiteral("above %1, below %2").arg(above).arg(below)));

    // The about screen's left panel likewise.
    QVERIFY(s.push(QStringLiteral("aboutUsTablet")));
    QQuickItem* left = SceneRig::findVisible(s.live(), QStringLiteral("leftG"));
    QQuickItem* aboutPanel = left ? SceneRig::findVisible(left, QStringLiteral("panelBackgroundTablet")) : nullptr;
    QVERIFY(aboutPanel);
    QQuickItem* stack = nullptr;
    for (QQuickItem* child : aboutPanel->childItems())
        if (child->inherits("QQuickColumn"))
            stack = child;
    QVERIFY(stack);
    const double top = stack->y(), bottom = aboutPanel->height() - stack->y() - stack->height();
    QVERIFY2(bottom >= 0 && qAbs(top - bottom) < 2, qPrintable(QStringLiteral("above %1, below %2").arg(top).arg(bottom)));

    s.window->resize(s.size(false));
    QVERIFY(QTest::qWaitFor([] { return !Ui::instance()->landscape(); }, 10000));
    // The translation quiz's first step asks with written answers.
    QVERIFY(s.push(QuizLauncher::prepare(QStringLiteral("TRQuiz"), UiKind::Tablet), {}, Navigator::launchFade));
    s.pass(600);
    QQuickItem* column = SceneRig::findVisible(s.live(), QStringLiteral("answerColumn"));
    QVERIFY(column);
    double lowest = 0;
    for (int i = 1; i <= 6; ++i)
        if (QQuickItem* l = SceneRig::findVisible(column, QStringLiteral("nativeLabel%1").arg(i)))
            lowest = qMax(lowest, sceneRect(l).bottom());
    const QRectF box = sceneRect(column);
    QVERIFY2(lowest - box.top() > 0.75 * box.height(),
             qPrintable(QStringLiteral("answers reach %1 of %2").arg(lowest - box.top()).arg(box.height())));
}

namespace {

QQuickItem* contentOf(QQuickItem* screen)
{
    return screen ? screen->property("contentArea").value<QQuickItem*>() : nullptr;
}

QRectF unite(const QList<QQuickItem*>& items)
{
    QRectF all;
    for (QQuickItem* item : items)
        if (item && item->isVisible())
            all = all.united(sceneRect(item));
    return all;
}

} // namespace

void TestGallery::tabletTrainingFills_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<bool>("landscape");
    for (const char* device : {"tablet", "small-tablet", "ipad"})
        for (bool landscape : {true, false})
            QTest::addRow("%s %s", device, landscape ? "landscape" : "portrait") << QString::fromLatin1(device) << landscape;
}

// The slideshow's card and labels, and the explorer's card, word and list,
// fill the screen: the card takes its row's height rather than a phone's
// greatest card, the group stands in the middle (slideshow) and every row of
// the list shows.
void TestGallery::tabletTrainingFills()
{
    QFETCH(QString, device);
    QFETCH(bool, landscape);
    GalleryScene s(device, QStringLiteral("en"));
    QVERIFY(s.window);
    QVERIFY(s.turn(landscape, device));
    (void)QuizLauncher::prepare(QStringLiteral("Training"), UiKind::Tablet);

    QVERIFY(s.push(QStringLiteral("slideshowTablet")));
    s.pass(600);
    QQuickItem* screen = s.live();
    QQuickItem* content = contentOf(screen);
    QQuickItem* card = SceneRig::findVisible(screen, QStringLiteral("slideshowSet"));
    QQuickItem* target = SceneRig::findVisible(screen, QStringLiteral("ssTargetLabel"));
    QQuickItem* native = SceneRig::findVisible(screen, QStringLiteral("ssNativeLabel"));
    QVERIFY(content && card && target && native);
    const QRectF area = sceneRect(content);
    QRectF slide = unite({card, target, native});
    const double scale = s.stage()->scale();
    QCOMPARE(card->height(), card->parentItem()->height());
    QVERIFY2(card->height() > 300 && card->width() > 300,
             qPrintable(QStringLiteral("card %1 x %2").arg(card->width()).arg(card->height())));
    QVERIFY2(slide.width() > 0.9 * area.width() && slide.height() > 0.75 * area.height(),
             qPrintable(QStringLiteral("slide %1 x %2 of %3 x %4").arg(slide.width()).arg(slide.height())
                            .arg(area.width()).arg(area.height())));
    const double above = slide.top() - area.top(), below = area.bottom() - slide.bottom();
    QVERIFY2(qAbs(above - below) < 2 * scale + 1, qPrintable(QStringLiteral("above %1, below %2").arg(above).arg(below)));
    // Landscape: the card beside the labels; portrait: above them.
    if (landscape)
        QVERIFY(sceneRect(card).right() < sceneRect(target).left());
    else
        QVERIFY(sceneRect(card).bottom() < sceneRect(target).top());

    QVERIFY(s.push(QStringLiteral("explorerTablet")));
    s.pass(600);
    screen = s.live();
    content = contentOf(screen);
    card = SceneRig::findVisible(screen, QStringLiteral("explorerSet"));
    target = SceneRig::findVisible(screen, QStringLiteral("explTargetLabel"));
    QQuickItem* list = SceneRig::findVisible(screen, QStringLiteral("explList"));
    QVERIFY(content && card && target && list);
    QCOMPARE(card->height(), card->parentItem()->height());
    QVERIFY2(card->height() > 300 && card->width() > 300,
             qPrintable(QStringLiteral("card %1 x %2").arg(card->width()).arg(card->height())));
    const QRectF shown = unite({card, target, list});
    QVERIFY2(shown.width() > 0.85 * sceneRect(content).width() && shown.height() > 0.6 * sceneRect(content).height(),
             qPrintable(QStringLiteral("explorer %1 x %2 of %3 x %4").arg(shown.width()).arg(shown.height())
                            .arg(sceneRect(content).width()).arg(sceneRect(content).height())));
    const int rows = list->property("count").toInt();
    QVERIFY(rows > 0);
    const QRectF listBox = sceneRect(list);
    for (int i = 0; i < rows; ++i) {
        QQuickItem* row = SceneRig::findIn(list, QStringLiteral("explRow%1").arg(i));
        QVERIFY2(row && listBox.contains(sceneRect(row).adjusted(1, 1, -1, -1)),
                 qPrintable(QStringLiteral("row %1 of %2 not whole in its list").arg(i).arg(rows)));
    }
}

void TestGallery::tabletStartScreen_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("landscape");
    for (const char* device : {"tablet", "small-tablet", "ipad"})
        for (const char* language : {"en", "fr", "de", "it", "ru", "ar"})
            for (bool landscape : {true, false})
                QTest::addRow("%s %s %s", device, language, landscape ? "landscape" : "portrait")
                    << QString::fromLatin1(device) << QString::fromLatin1(language) << landscape;
}

// The start screen, turned, keeps its logo, shows all its lessons, and its activity
// tiles hold their icons in line: beside the caption in portrait, above it
// in landscape, at one height in a row whatever their captions' lines.
void TestGallery::tabletStartScreen()
{
    QFETCH(QString, device);
    QFETCH(QString, language);
    QFETCH(bool, landscape);
    GalleryScene s(device, language);
    QVERIFY(s.window);
    // Turned there from the other orientation, as a learner turns the device.
    QVERIFY(s.turn(!landscape, device));
    s.pass(300);
    QVERIFY(s.turn(landscape, device));
    s.pass(600);
    QQuickItem* screen = s.live();
    QCOMPARE(screen->objectName(), QStringLiteral("startScreenTablet"));
    // The lessons beside the activities in landscape, above them in portrait.
    QQuickItem* lessonsGroup = SceneRig::findVisible(screen, QStringLiteral("lessonsGroup"));
    QQuickItem* activityGroup = SceneRig::findVisible(screen, QStringLiteral("activityGroup"));
    QVERIFY(lessonsGroup && activityGroup);
    const QRectF lessonsBox = sceneRect(lessonsGroup), activityBox = sceneRect(activityGroup);
    if (landscape)
        QVERIFY2(activityBox.top() < lessonsBox.bottom() && activityBox.bottom() > lessonsBox.top()
                     && !activityBox.intersects(lessonsBox)
                     && QRectF(QPointF(0, 0), s.window->size()).contains(activityBox.adjusted(1, 1, -1, -1)),
                 "landscape: the activities not beside the lessons, within the screen");
    else
        QVERIFY2(activityBox.top() >= lessonsBox.bottom(), "portrait: the activities not under the lessons");
    QQuickItem* logo = SceneRig::findIn(screen, QStringLiteral("languageIcon"));
    QVERIFY(logo);
    QVERIFY2(logo->isVisible() && logo->height() >= 90, qPrintable(QStringLiteral("logo %1 high").arg(logo->height())));
    QQuickItem* list = SceneRig::findVisible(screen, QStringLiteral("lessonList"));
    QVERIFY(list);
    const int lessons = list->property("count").toInt();
    QVERIFY(lessons >= 4);
    for (int i = 0; i < lessons; ++i) {
        QQuickItem* row = SceneRig::findIn(list, QStringLiteral("lessonRow_%1").arg(i));
        QVERIFY2(row && sceneRect(list).contains(sceneRect(row).adjusted(1, 1, -1, -1)),
                 qPrintable(QStringLiteral("lesson %1 of %2 not shown whole").arg(i + 1).arg(lessons)));
    }
    QList<QRectF> icons, captions;
    for (const char* name : {"trainingButton", "guidedQuizButton", "pictureQuizButton", "translationQuizButton"}) {
        QQuickItem* tile = SceneRig::findVisible(screen, QString::fromLatin1(name));
        QVERIFY(tile);
        QQuickItem* icon = SceneRig::findVisible(tile, QStringLiteral("tileIcon"));
        QQuickItem* caption = SceneRig::findVisible(tile, QStringLiteral("tileCaption"));
        QVERIFY(icon && caption);
        icons << sceneRect(icon);
        captions << sceneRect(caption);
        QVERIFY2(sceneRect(tile).contains(icons.last()), name);
        if (landscape)
            QVERIFY2(icons.last().bottom() <= captions.last().top() + 0.5, name);
        else if (Ui::instance()->rightToLeft())
            QVERIFY2(icons.last().left() >= captions.last().right() - 0.5, name);
        else
            QVERIFY2(icons.last().right() <= captions.last().left() + 0.5, name);
    }
    // Two rows of two: the icons of a row at one height.
    QVERIFY2(qAbs(icons[0].top() - icons[1].top()) < 1 && qAbs(icons[2].top() - icons[3].top()) < 1,
             qPrintable(QStringLiteral("icons at %1, %2 / %3, %4").arg(icons[0].top()).arg(icons[1].top())
                            .arg(icons[2].top()).arg(icons[3].top())));
}

// A callout opened on the iPad's settings screen stands beside its button,
// inside the window; the check box keeps its whole frame on the scaled stage.
void TestGallery::tabletCallout()
{
    GalleryScene s(QStringLiteral("ipad"), QStringLiteral("en"));
    QVERIFY(s.window);
    QVERIFY(s.stage()->scale() < 1);
    QVERIFY(s.push(QStringLiteral("settingsTablet")));
    for (bool landscape : {true, false}) {
        QVERIFY(s.turn(landscape, QStringLiteral("settingsTablet")));
        s.pass(300);
        QQuickItem* phonetics = SceneRig::findVisible(s.live(), QStringLiteral("phonetics"));
        QVERIFY(phonetics);
        auto* frame = phonetics->property("indicator").value<QQuickItem*>();
        QVERIFY(frame);
        const double frameWidth = frame->property("border").value<QObject*>()->property("width").toDouble();
        QVERIFY2(frameWidth * s.stage()->scale() >= 1, qPrintable(QStringLiteral("frame %1 window pixels")
                                                                      .arg(frameWidth * s.stage()->scale())));

        QQuickItem* selector = SceneRig::findVisible(s.live(), QStringLiteral("nativeLanguageSelectorPhone"));
        QQuickItem* button = selector ? SceneRig::findVisible(selector, QStringLiteral("langB")) : nullptr;
        QVERIFY(button);
        QMetaObject::invokeMethod(button, "clicked");
        QPointer<QObject> callout;
        QVERIFY(QTest::qWaitFor([&] {
            callout = selector->property("callout").value<QObject*>();
            return callout && callout->property("opened").toBool();
        }, 3000));
        s.pass(300);
        QQuickItem* list = SceneRig::findVisible(s.window->contentItem(), QStringLiteral("scriptList3"));
        QVERIFY(list);
        QQuickItem* box = list->parentItem();
        while (box && !box->inherits("QQuickPopupItem"))
            box = box->parentItem();
        QVERIFY(box);
        const QRectF drawn = sceneRect(box), owner = sceneRect(button);
        QVERIFY2(!drawn.intersects(owner.adjusted(1, 1, -1, -1)),
                 qPrintable(QStringLiteral("callout %1,%2 %3x%4 over its button %5,%6 %7x%8")
                                .arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(drawn.height())
                                .arg(owner.x()).arg(owner.y()).arg(owner.width()).arg(owner.height())));
        QVERIFY2(QRectF(QPointF(0, 0), s.window->size()).contains(drawn), "callout past the window's edge");
        // Flush with its button's outer edge.
        QVERIFY2(qAbs(drawn.right() - owner.right()) < 2, qPrintable(QStringLiteral("callout ends at %1, its button at %2")
                                                                        .arg(drawn.right()).arg(owner.right())));
        QMetaObject::invokeMethod(callout, "close");
        QVERIFY(QTest::qWaitFor([&] { return !callout || !callout->property("visible").toBool(); }, 3000));
    }
}

void TestGallery::phoneScreensBalance_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("language");
    for (const char* device : {"phone", "iphone"})
        for (const char* language : {"en", "de", "ru", "it", "po", "ar"})
            QTest::addRow("%s-%s", device, language) << QString::fromLatin1(device) << QString::fromLatin1(language);
}

// What the phone screens must show whole, on the phone and the iPhone in both
// orientations: the main menu's four activities within the screen, or a page
// whose scroll indicator says there is more (English fits either way), two by two
// in landscape at one width; the about screen's home page; the iOS bar titles at
// their own size, clear of the back button. The light panels are opaque, and the
// background picture stands flush with the screen's edge on the side it runs out,
// mirrored with a right-to-left screen.
void TestGallery::phoneScreensBalance()
{
    // The spacing scale's L step (Theme.qml).
    constexpr double spacingL = 16;
    QFETCH(QString, device);
    QFETCH(QString, language);
    GalleryScene s(device, language);
    QVERIFY(s.window);
    const bool rtl = language == QLatin1String("ar");
    QCOMPARE(Ui::instance()->rightToLeft(), rtl);
    const auto inside = [](const QRectF& inner, const QRectF& outer) {
        return inner.left() >= outer.left() - slack && inner.right() <= outer.right() + slack
            && inner.top() >= outer.top() - slack && inner.bottom() <= outer.bottom() + slack;
    };
    const auto opaque = [](QQuickItem* item) { return item && item->property("color").value<QColor>().alphaF() > 0.999; };
    const auto checkBackground = [&](const QString& where) {
        QQuickItem* box = SceneRig::findVisible(s.live(), QStringLiteral("backgroundPhone"));
        QQuickItem* picture = box ? SceneRig::findVisible(box, QStringLiteral("backgroundPicture")) : nullptr;
        QVERIFY2(box && picture, qPrintable(where));
        const QRectF b = sceneRect(box), screen = sceneRect(s.live());
        QVERIFY2(qAbs(b.bottom() - screen.bottom()) < slack, qPrintable(where + ": the background at the bottom"));
        QVERIFY2(rtl ? qAbs(b.left() - screen.left()) < slack : qAbs(b.right() - screen.right()) < slack,
                 qPrintable(where + ": the background at the screen's edge"));
        QCOMPARE(picture->property("mirror").toBool(), rtl);
    };

    for (bool landscape : {false, true}) {
        const QString where = QStringLiteral("%1 %2").arg(s.label, landscape ? "landscape" : "portrait");
        QVERIFY(s.turn(landscape, QStringLiteral("startScreen")));
        s.pass(200);
        QVERIFY2(opaque(SceneRig::findVisible(s.live(), QStringLiteral("lessonListCard"))), qPrintable(where));
        checkBackground(where + " start screen");
    }

    QVERIFY(s.push(QStringLiteral("quizSelectorPhone")));
    for (bool landscape : {false, true}) {
        const QString where = QStringLiteral("%1 %2 main menu").arg(s.label, landscape ? "landscape" : "portrait");
        QVERIFY(s.turn(landscape, QStringLiteral("quizSelectorPhone")));
        s.pass(200);
        QQuickItem* page = SceneRig::findVisible(s.live(), QStringLiteral("mainMenuPage"));
        QVERIFY2(page, qPrintable(where));
        const QRectF view = sceneRect(page);
        QList<QRectF> tiles;
        bool allInside = true;
        for (const char* name : {"trainingButton", "guidedQuizButton", "pictureQuizButton", "translationQuizButton"}) {
            QQuickItem* tile = SceneRig::findVisible(page, QString::fromLatin1(name));
            QVERIFY2(tile, qPrintable(where + QStringLiteral(": ") + QString::fromLatin1(name)));
            tiles << sceneRect(tile);
            allInside = allInside && inside(tiles.last(), view);
        }
        QQuickItem* indicator = SceneRig::findIn(s.live(), QStringLiteral("mainMenuScrollIndicator"));
        const bool indicated = indicator && indicator->isVisible() && indicator->opacity() > 0.5 && indicator->height() > 0;
        QVERIFY2(allInside || indicated, qPrintable(where + ": an activity runs off the screen and nothing says the page scrolls"));
        const bool scrolls = page->property("contentHeight").toReal() > page->height() + 1;
        QVERIFY2(indicated == scrolls, qPrintable(where + (scrolls ? ": the page scrolls without its indicator"
                                                                   : ": a scroll indicator on a page that does not scroll")));
        if (language == QLatin1String("en"))
            QVERIFY2(allInside, qPrintable(where + ": the four activities within the screen"));
        if (landscape) {
            // Two by two, both columns alike and across the page.
            QVERIFY2(qAbs(tiles[0].top() - tiles[1].top()) < slack && qAbs(tiles[2].top() - tiles[3].top()) < slack,
                     qPrintable(where + ": two tiles a row"));
            QVERIFY2(qAbs(tiles[0].width() - tiles[1].width()) < slack, qPrintable(where + ": both columns alike"));
            QVERIFY2(tiles[0].width() + tiles[1].width() > 0.9 * view.width(), qPrintable(where + ": the tiles span the page"));
        }
        QVERIFY2(opaque(SceneRig::findVisible(s.live(), landscape ? QStringLiteral("aboutGroup") : QStringLiteral("aboutGroupPortrait"))),
                 qPrintable(where + ": the about button is opaque"));
        checkBackground(where);
    }

    // The iOS quiz title keeps its size, its back button giving way to its symbol.
    if (Settings::isIOS()) {
        QVERIFY(s.push(QuizLauncher::prepare(QStringLiteral("PQuiz"), UiKind::Phone), {}, Navigator::launchFade));
        QVERIFY(s.turn(false, QStringLiteral("pickerQuizPhone")));
        s.pass(200);
        QQuickItem* title = SceneRig::findVisible(s.live(), QStringLiteral("quizTitle"));
        QVERIFY(title);
        QVERIFY2(title->property("contentWidth").toReal() >= title->implicitWidth() - 1,
                 qPrintable(QStringLiteral("%1: the quiz title drawn smaller (%2 of %3)").arg(s.label)
                                .arg(title->property("contentWidth").toReal()).arg(title->implicitWidth())));
        QVERIFY(s.push(QStringLiteral("quizSelectorPhone")));
    }

    for (const char* screenName : {"settingsPhone", "aboutPhone"}) {
        QVERIFY(s.push(QString::fromLatin1(screenName)));
        for (bool landscape : {false, true}) {
            const QString where = QStringLiteral("%1 %2 %3").arg(s.label, landscape ? "landscape" : "portrait", screenName);
            QVERIFY(s.turn(landscape, QString::fromLatin1(screenName)));
            s.pass(200);
            if (QLatin1String(screenName) == QLatin1String("aboutPhone")) {
                QQuickItem* home = SceneRig::findVisible(s.live(), QStringLiteral("homePageButton"));
                QQuickItem* flick = SceneRig::findVisible(s.live(), QStringLiteral("aboutFlick"));
                QVERIFY2(home && flick, qPrintable(where));
                QVERIFY2(inside(sceneRect(home), sceneRect(flick)), qPrintable(where + ": the home page below the fold"));
            }
            if (Settings::isIOS()) {
                // Air between the boxed back button and the title.
                QQuickItem* back = SceneRig::findVisible(s.live(), QStringLiteral("homeButton2"));
                QQuickItem* title = SceneRig::findVisible(s.live(), QStringLiteral("screenTitle"));
                QVERIFY2(back && title, qPrintable(where));
                const QRectF b = sceneRect(back), t = sceneRect(title);
                const double gap = rtl ? b.left() - t.right() : t.left() - b.right();
                QVERIFY2(gap >= spacingL - slack, qPrintable(QStringLiteral("%1: the title %2 from the back button").arg(where).arg(gap)));
            }
        }
        QVERIFY(s.push(QStringLiteral("quizSelectorPhone")));
    }
}

int main(int argc, char* argv[])
{
    // Several gallery processes run side by side; Qt's shader cache is named by
    // the application, so each keeps its own, or one reads what another half wrote.
    const QByteArray cache = qgetenv("XDG_CACHE_HOME");
    if (!cache.isEmpty())
        qputenv("XDG_CACHE_HOME", cache + "/gallery-" + qgetenv("QUVERA_GALLERY") + "-"
                                      + qgetenv("QUVERA_GALLERY_PART").replace('/', '-'));
    QGuiApplication app(argc, argv);
    TestGallery test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_gallery.moc"
