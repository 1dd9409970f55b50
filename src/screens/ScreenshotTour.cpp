#include "screens/ScreenshotTour.h"

#include "screens/NativeLanguageLogic.h"
#include "Settings.h"
#include "models/ContentLoader.h"
#include "platform/Contain.h"
#include "platform/Platform.h"
#include "platform/Runtime.h"
#include "ui/Navigator.h"
#include "ui/Screenshot.h"
#include "ui/Ui.h"

#include <QDir>
#include <QPainter>
#include <QQuickWindow>

namespace {

using Row = ScreenshotTour::Row;
using E = ScreenshotTour::Effect;
using N = ScreenshotTour::Next;

const QString pQuiz = QStringLiteral("PQuiz");
const QString trQuiz = QStringLiteral("TRQuiz");

// A picture larger than this on either side is a mistake, not a wish.
constexpr int largestSide = 8192;

// Rows are matched in order; a row of runningNr 0 takes any step.
const QList<Row> phoneWalk = {
    {QStringLiteral("startScreen"), 0, 5000, 2, E::None, N::Push, QStringLiteral("quizSelectorPhone")},
    {QStringLiteral("quizSelectorPhone"), 1, 2000, 4, E::None, N::LaunchOrPro, pQuiz},
    // A quiz screen's hook waits 2000 ms from its quiz start, 10 ms after activation.
    {QStringLiteral("pickerQuizPhone"), 1, 2010, 1, E::AfterPictureQuiz, N::Push, QStringLiteral("quizSelectorPhone")},
    {QStringLiteral("quizSelectorPhone"), 2, 0, 0, E::None, N::Launch, trQuiz},
    {QStringLiteral("pickerQuizPhone"), 2, 2010, 3, E::AfterTranslationQuiz, N::Push, QStringLiteral("quizSelectorPhone")},
    {QStringLiteral("pickerQuizPhone"), 0, 2010, 0, E::RaiseRunningNr, N::Push, QStringLiteral("quizSelectorPhone")},
    // A main menu that launched nothing fades by the default.
    {QStringLiteral("quizSelectorPhone"), 3, 0, 0, E::None, N::TrainingPhone, {}},
    // The explorer's list is filled 10 ms after its activation.
    {QStringLiteral("grammarPhone"), 0, 2000, 5, E::AfterTrainingPhone, N::Push, QStringLiteral("quizSelectorPhone")},
    {QStringLiteral("explorerPhone"), 0, 2010, 5, E::AfterTrainingPhone, N::Push, QStringLiteral("quizSelectorPhone")},
    {QStringLiteral("quizSelectorPhone"), 99, 0, 0, E::None, N::Push, QStringLiteral("settingsPhone")},
    {QStringLiteral("settingsPhone"), 0, 0, 0, E::LanguageStep, N::NewStartScreen, {}},
};

const QList<Row> tabletWalk = {
    {QStringLiteral("startScreenTablet"), 1, 5000, 2, E::None, N::LaunchOrPro, pQuiz},
    {QStringLiteral("pickerQuizTablet"), 1, 2010, 1, E::AfterPictureQuiz, N::Push, QStringLiteral("startScreenTablet")},
    {QStringLiteral("startScreenTablet"), 2, 0, 0, E::None, N::Launch, trQuiz},
    {QStringLiteral("pickerQuizTablet"), 2, 2010, 3, E::AfterTranslationQuiz, N::Push, QStringLiteral("startScreenTablet")},
    {QStringLiteral("pickerQuizTablet"), 0, 2010, 0, E::RaiseRunningNr, N::Push, QStringLiteral("startScreenTablet")},
    {QStringLiteral("startScreenTablet"), 3, 0, 0, E::None, N::Push, QStringLiteral("explorerTablet")},
    // The explorer's list is filled 200 ms after its activation.
    {QStringLiteral("explorerTablet"), 0, 2200, 4, E::AfterExplorerTablet, N::Push, QStringLiteral("startScreenTablet")},
    {QStringLiteral("startScreenTablet"), 4, 0, 0, E::None, N::Push, QStringLiteral("grammarTablet")},
    {QStringLiteral("grammarTablet"), 0, 2000, 5, E::AfterGrammar, N::Push, QStringLiteral("startScreenTablet")},
    {QStringLiteral("startScreenTablet"), 99, 0, 0, E::None, N::Push, QStringLiteral("settingsTablet")},
    {QStringLiteral("settingsTablet"), 0, 0, 0, E::LanguageStep, N::NewStartScreen, {}},
};

QString settingsScreen(UiKind ui)
{
    return ui == UiKind::Tablet ? QStringLiteral("settingsTablet") : QStringLiteral("settingsPhone");
}

// The flags of the target language as the languages file gives them: each
// target has its own phonetic script (or none) and its own grammar notes.
void rereadTargetFlags(ContentLoader& loader)
{
    const LanguageList list = ContentLoader::languagesListA();
    const int row = Settings::LANGUAGES().value(Settings::targetISO()) - 1;
    if (!list || row < 0 || row >= list->size()) {
        Settings::setHavePhonetics(false);
        Settings::setHaveGrammar(false);
        return;
    }
    Settings::setHavePhonetics(list->at(row).phonetics);
    loader.setGrammarAvailable();
}

} // namespace

const QList<Row>& ScreenshotTour::walk(UiKind ui)
{
    return ui == UiKind::Tablet ? tabletWalk : phoneWalk;
}

const Row* ScreenshotTour::rowFor(UiKind ui, const QString& screen, int runningNr)
{
    for (const Row& r : walk(ui))
        if (r.screen == screen && (r.runningNr == 0 || r.runningNr == runningNr))
            return &r;
    return nullptr;
}

QString ScreenshotTour::startScreen(UiKind ui)
{
    return ui == UiKind::Tablet ? QStringLiteral("startScreenTablet") : QStringLiteral("startScreen");
}

const QStringList& ScreenshotTour::nativeCodes(UiKind ui)
{
    static const QStringList phone = {"en", "de", "fr", "it", "jp", "cn", "ko", "ru", "pt", "es", "ar", "po"};
    static const QStringList tablet = phone.mid(0, 10);
    return ui == UiKind::Tablet ? tablet : phone;
}

const QStringList& ScreenshotTour::targetCodes()
{
    static const QStringList codes = {"tha", "spa", "kor", "ita"};
    return codes;
}

bool ScreenshotTour::isCode(const QString& code)
{
    if (code.isEmpty())
        return false;
    for (const QChar c : code)
        if (c < QLatin1Char('a') || c > QLatin1Char('z'))
            return false;
    return true;
}

QString ScreenshotTour::fileName(const QString& target, const QString& native, int number)
{
    if (!isCode(target) || !isCode(native) || number < 1)
        return {};
    return QStringLiteral("shot-%1-%2-%3.png").arg(target, native, QString::number(number));
}

QImage ScreenshotTour::compose(const QImage& window, const QSizeF& stage, const QSize& size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    if (window.isNull() || stage.isEmpty())
        return picture;
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), stage), window);
    return picture;
}

ScreenshotTour* ScreenshotTour::begin(QQuickWindow* window, UiKind ui)
{
    if (!Settings::makeScreenshot || !window)
        return nullptr;
    return new ScreenshotTour(window, ui, window);
}

ScreenshotTour::ScreenshotTour(QQuickWindow* window, UiKind ui, QObject* parent)
    : QObject(parent), m_window(window), m_ui(ui)
{
    Navigator* nav = Navigator::instance();
    connect(nav, &Navigator::liveScreenChanged, this, &ScreenshotTour::sceneChanged);
    connect(nav, &Navigator::busyChanged, this, &ScreenshotTour::sceneChanged);
    sceneChanged();
}

ScreenshotTour::~ScreenshotTour() = default;

void ScreenshotTour::sceneChanged()
{
    // Judged on the next turn: the scene reports the new screen before it
    // reports the transition that brings it in.
    if (!m_finished)
        m_settle.startOnce(0, [this] { quvera::contain([this] { arrive(); }); });
}

void ScreenshotTour::arrive()
{
    Navigator* nav = Navigator::instance();
    QObject* live = nav->liveScreen();
    if (m_finished || nav->busy() || !live || live == m_arrived)
        return;
    m_arrived = live;
    m_wait.stop();
    m_refusalsInRow = 0;
    const QString screen = nav->currentScreen();
    if (screen == startScreen(m_ui)) {
        // Answers at once and no sound: nothing waits for a learner.
        Settings::playAudio = false;
        Settings::setAnswerGroupDelay(0);
        if (m_ui == UiKind::Phone)
            Settings::setTargetScriptType(QStringLiteral("text_target_0"));
    }
    const Row* row = rowFor(m_ui, screen, int(Settings::makeRunningNr));
    if (!row)
        return;
    if (row->waitMs <= 0) {
        run(*row);
        return;
    }
    m_wait.startOnce(row->waitMs, [this, r = *row] { quvera::contain([this, &r] { run(r); }); });
}

void ScreenshotTour::run(const Row& row)
{
    if (m_finished || Navigator::instance()->liveScreen() != m_arrived)
        return;
    if (row.shot > 0)
        shoot(row.shot);
    if (row.effect == Effect::LanguageStep) {
        apply(row.effect, [this] { pushStartScreen(); });
        return;
    }
    apply(row.effect);
    go(row);
}

void ScreenshotTour::apply(Effect effect, std::function<void()> onLoaded)
{
    switch (effect) {
    case Effect::None:
        break;
    case Effect::AfterPictureQuiz:
        Settings::makeRunningNr = 2;
        break;
    case Effect::AfterTranslationQuiz:
        Settings::makeRunningNr = 3;
        Settings::setTargetScriptType(QStringLiteral("text_target_0"));
        break;
    case Effect::RaiseRunningNr:
        Settings::makeRunningNr += 1;
        break;
    case Effect::AfterTrainingPhone:
    case Effect::AfterGrammar:
        Settings::makeRunningNr = 99;
        break;
    case Effect::AfterExplorerTablet:
        Settings::makeRunningNr = Settings::haveGrammar() ? 4 : 99;
        break;
    case Effect::LanguageStep:
        if (!languageStep(std::move(onLoaded)))
            finish();
        break;
    }
}

void ScreenshotTour::go(const Row& row)
{
    switch (row.next) {
    case Next::Nothing:
    case Next::NewStartScreen:
        return;
    case Next::Push:
        push(row.arg, row.fadeMs);
        return;
    case Next::LaunchOrPro:
        if (Settings::makeScreenshotProOnly) {
            push(settingsScreen(m_ui), Navigator::defaultFade);
            return;
        }
        [[fallthrough]];
    case Next::Launch: {
        // Set before the quiz screen exists: its labels take the script at creation.
        if (row.arg == trQuiz && Settings::havePhonetics())
            Settings::setTargetScriptType(QStringLiteral("text_target_1"));
        const QString screen = QuizLauncher::planFor(row.arg, m_ui).screen;
        if (screen.isEmpty()) {
            finish();
            return;
        }
        // Prepared only for a push that is taken.
        Navigator* nav = Navigator::instance();
        if (nav->canPush(nav->liveScreen(), screen))
            QuizLauncher::prepare(row.arg, m_ui);
        push(screen, Navigator::launchFade);
        return;
    }
    case Next::TrainingPhone:
        push(Settings::haveGrammar() ? QStringLiteral("grammarPhone") : QStringLiteral("explorerPhone"), row.fadeMs);
        return;
    }
}

bool ScreenshotTour::push(const QString& screen, int fadeMs)
{
    Navigator* nav = Navigator::instance();
    // Someone else is changing the screen: the walk goes on where they arrive.
    if (nav->busy())
        return false;
    if (!Navigator::screenExists(screen)) {
        refused(screen);
        return false;
    }
    return nav->pushView(nav->liveScreen(), screen, {}, fadeMs);
}

void ScreenshotTour::refused(const QString& screen)
{
    emit stepRefused(screen);
    // Skipped as if visited without a picture: its changes are made and the
    // walk goes on from the screen that stands. A skipped screen that changes
    // nothing would only be asked for again.
    const Row* row = rowFor(m_ui, screen, int(Settings::makeRunningNr));
    if (!row || row->effect == Effect::None || ++m_refusalsInRow > 8) {
        finish();
        return;
    }
    if (row->effect == Effect::LanguageStep) {
        apply(row->effect, [this] { pushStartScreen(); });
        return;
    }
    apply(row->effect);
    // Acting again on the screen that stands, without its wait or picture;
    // only a screen that itself changes nothing may act twice.
    const Row* here = rowFor(m_ui, Navigator::instance()->currentScreen(), int(Settings::makeRunningNr));
    if (!here || here->effect != Effect::None) {
        finish();
        return;
    }
    go(*here);
}

void ScreenshotTour::pushStartScreen()
{
    if (m_finished)
        return;
    Navigator* nav = Navigator::instance();
    if (nav->busy() || !nav->liveScreen()) {
        m_wait.startOnce(100, [this] { quvera::contain([this] { pushStartScreen(); }); });
        return;
    }
    if (!nav->pushView(nav->liveScreen(), startScreen(m_ui), {}, Navigator::defaultFade))
        finish();
}

bool ScreenshotTour::languageStep(std::function<void()> onLoaded)
{
    const QStringList& natives = nativeCodes(m_ui);
    const QStringList& targets = targetCodes();
    double& targetNr = m_ui == UiKind::Tablet ? Settings::currentTargetNr : Settings::makeScreenshotTargetNr;
    const int nextNative = int(Settings::makeScreenshotLocalNr) + 1;
    const int targetPos = qMax(1, int(targetNr));
    QString target = Settings::targetISO();
    QString native;
    // The phone stores every native code it sets, the tablet not when it
    // changes the target.
    bool store = true;
    if (nextNative >= 2 && nextNative <= natives.size()) {
        native = natives.at(nextNative - 1);
    } else if (nextNative > natives.size() && targetPos < targets.size()) {
        target = targets.at(targetPos);
        native = natives.first();
        store = m_ui == UiKind::Phone;
    } else {
        return false;
    }
    if (!isCode(target) || !isCode(native))
        return false;
    // The position moves on even when the next entry names the same target
    // (an edition of "spa" meets "spa" again): else the walk never ends.
    if (nextNative > natives.size())
        targetNr = targetPos + 1;
    Settings::makeScreenshotLocalNr = native == natives.first() ? 1 : nextNative;
    Settings::setTargetISO(target);
    Settings::setNativeISO(native);

    auto* reload = new NativeReload;
    connect(reload, &NativeReload::rebuilt, this, [this, onLoaded] {
        if (onLoaded && !m_finished)
            quvera::contain(onLoaded);
    });
    // Before the reload's result arrives: its grammar step reads the new flag.
    rereadTargetFlags(*reload->loader);
    reload->start();
    if (store)
        Settings::flushNow(QStringLiteral("nativeISO"));
    Settings::makeRunningNr = 1;
    return true;
}

bool ScreenshotTour::shoot(int number)
{
    const QString name = fileName(Settings::targetISO(), Settings::nativeISO(), number);
    const QString dir = Runtime::directories().documentsDir;
    const double w = Settings::makeScreenshotWidth;
    const double h = Settings::makeScreenshotHeight;
    if (name.isEmpty() || dir.isEmpty() || !m_window || !(w >= 1 && w <= largestSide) || !(h >= 1 && h <= largestSide))
        return false;
    const QImage grabbed = Screenshot::grab(m_window);
    if (grabbed.isNull())
        return false;
    // The stage at the device's own pixels, as the device would draw it.
    const IPlatform* platform = Runtime::platform();
    const double unit = platform && platform->screenDpi() > 0 ? platform->screenDpi() / 240.0 : 1.0;
    QSizeF stage(Ui::instance()->stageWidth() * unit, Ui::instance()->stageHeight() * unit);
    if (stage.isEmpty())
        stage = QSizeF(m_window->size());
    const QImage picture = compose(grabbed, stage, QSize(int(w), int(h)));
    const QString path = QDir(dir).filePath(name);
    QString why;
    if (!Screenshot::savePng(picture, path, &why)) {
        // Once per tour: a folder that fails once fails for every picture after it.
        if (!m_saveFailureSaid)
            qWarning("The screenshot tour cannot save %s (%s); it goes on without its pictures",
                     qPrintable(QDir::toNativeSeparators(path)), qPrintable(why));
        m_saveFailureSaid = true;
        return false;
    }
    emit shotSaved(path);
    return true;
}

void ScreenshotTour::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    m_settle.stop();
    m_wait.stop();
    disconnect(Navigator::instance(), nullptr, this, nullptr);
    emit tourFinished();
}
