#include "screens/QuizLauncher.h"
#include "SceneRig.h"
#include "Settings.h"
#include "settings/SettingsStore.h"
#include "TestSupport.h"
#include "models/ContentLoader.h"
#include "models/ItemCollection.h"
#include "ui/Navigator.h"
#include "ui/Ui.h"

#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>
#include <functional>

// Every screen of both interfaces in every interface language, both looks and
// both orientations: no visible text is elided, drawn outside its item or a
// clipping parent, or over another text. The pictures land in build/gallery
// (or $QUVERA_GALLERY_DIR) for a person to look through.
//
// $QUVERA_GALLERY ("phone-android", "tablet-ios", ...) picks one device and
// look and $QUVERA_GALLERY_PART a share of the languages, so CTest runs the
// combinations side by side.

namespace {

struct Device {
    QString name;
    QSize resolution;
    double dpi;
};

const QList<Device>& devices()
{
    static const QList<Device> list = {
        {QStringLiteral("phone"), QSize(720, 1280), 320},
        {QStringLiteral("tablet"), QSize(1280, 800), 160},
        {QStringLiteral("small-tablet"), QSize(1024, 600), 170},
    };
    return list;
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

struct GalleryScene : SceneRig {
    QString label; // device-look-language
    QStringList faults;
    int shotNr = 0;

    GalleryScene(const Device& device, bool ios, const QString& language)
        : label(QStringLiteral("%1-%2-%3").arg(device.name, ios ? "ios" : "android", language))
    {
        Directories d = rt.dirs;
        d.applicationDir = QDir(buildDir()).filePath(QStringLiteral("course"));
        Runtime::setDirectories(d);
        rt.platform.appId = QStringLiteral("com.quvera.tha_d01_demo");
        rt.platform.resX = device.resolution.width();
        rt.platform.resY = device.resolution.height();
        rt.platform.dpi = device.dpi;
        if (ios) {
            rt.platform.os = QStringLiteral("iPhone OS 16.0");
            rt.platform.runtime = QStringLiteral("IOS 32,0,0");
        }
        rt.platform.language = language;
        (void)SettingsStore().write({{QStringLiteral("nativeISO"), language}});
        begin(0.05, false);
        loadScene();
        Settings::playAudio = false;
        Settings::setAnswerGroupDelay(0);
    }
    ~GalleryScene() { engine.reset(); }

    QSize size(bool landscape) const
    {
        const QSize r(rt.platform.resX, rt.platform.resY);
        const QSize portrait(qMin(r.width(), r.height()), qMax(r.width(), r.height()));
        return landscape ? portrait.transposed() : portrait;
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
    void look(const QString& shown, const std::function<void()>& open = {}, const std::function<void()>& close = {})
    {
        ++shotNr;
        for (bool landscape : {false, true}) {
            // A busy display server may take its time over a new size.
            const QSize wanted = size(landscape);
            window->resize(wanted);
            QQuickItem* stage = findIn(window->contentItem(), QStringLiteral("stage"));
            const auto turned = [&] {
                return window->size() == wanted && Ui::instance()->landscape() == landscape && stage
                    && qAbs(stage->width() * stage->scale() - wanted.width()) < 2
                    && qAbs(stage->height() * stage->scale() - wanted.height()) < 2;
            };
            if (!QTest::qWaitFor(turned, 10000))
                faults << QStringLiteral("%1 %2: the window never took %3x%4")
                              .arg(shown, label).arg(wanted.width()).arg(wanted.height());
            settle();
            if (open)
                open();
            pass(200);
            const QString where = QStringLiteral("%1 %2 %3").arg(shown, label, landscape ? "landscape" : "portrait");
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
        if (push(screen))
            look(screen);
        else
            faults << QStringLiteral("%1 %2: not reached").arg(screen, label);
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
    void phoneQuizBalance();
    void tabletBalance();
};

void TestGallery::screens_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<bool>("ios");
    QTest::addColumn<QString>("language");
    const QString only = qEnvironmentVariable("QUVERA_GALLERY");
    // $QUVERA_GALLERY_PART ("1/3") takes every third language from the first.
    const QStringList part = qEnvironmentVariable("QUVERA_GALLERY_PART", QStringLiteral("1/1")).split(QLatin1Char('/'));
    const int partNr = part.value(0).toInt(), parts = qMax(1, part.value(1).toInt());
    for (int d = 0; d < devices().size(); ++d)
        for (bool ios : {false, true}) {
            const QString combo = devices()[d].name + (ios ? "-ios" : "-android");
            if (!only.isEmpty() && only != combo)
                continue;
            for (int l = 0; l < languages.size(); ++l) {
                if (l % parts != partNr - 1)
                    continue;
                const QString& language = languages[l];
                QTest::addRow("%s-%s", qPrintable(combo), qPrintable(language)) << d << ios << language;
            }
        }
}

void TestGallery::screens()
{
    QFETCH(int, device);
    QFETCH(bool, ios);
    QFETCH(QString, language);
    GalleryScene s(devices()[device], ios, language);
    QVERIFY(s.window);
    QCOMPARE(Settings::nativeISO(), language);
    QCOMPARE(Settings::isIOS(), ios);
    if (s.nav()->currentScreen() == QLatin1String("startScreenTablet"))
        s.walkTablet();
    else
        s.walkPhone();
    for (const QString& f : std::as_const(s.faults))
        qWarning().noquote() << f;
    QVERIFY2(s.faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(s.faults.size())));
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
    GalleryScene s(devices()[0], false, QStringLiteral("en"));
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
    GalleryScene s(devices()[1], false, QStringLiteral("en"));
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
