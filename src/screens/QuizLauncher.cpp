/*
 * Works out the screen and flow a quiz kind starts with, resets the run's state in Settings and
 * drives the phone main menu. planFor() only reads, prepare() writes what it planned, and
 * prepareFor() asks the navigator before letting prepare() run. The menu launches through
 * prepareFor() and pushes afterwards, so the state is in place before the screen changes.
 */
#include "screens/QuizLauncher.h"

#include "screens/PhoneNavigation.h"
#include "Settings.h"
#include "models/ContentLoader.h"
#include "platform/Contain.h"
#include "ui/Navigator.h"

QuizLauncher::Plan QuizLauncher::planFor(const QString& kind, UiKind ui)
{
    const bool tablet = ui == UiKind::Tablet;
    const QString quizScreen = tablet ? QStringLiteral("pickerQuizTablet") : QStringLiteral("pickerQuizPhone");
    // Counts on the phone only, and only for the PQuiz and GuidedQuiz flows.
    const bool oldIPhone = !tablet
                           && (Settings::deviceType() == QLatin1String("iphone4")
                               || Settings::deviceType() == QLatin1String("iphone3"));
    if (kind == QLatin1String("Training")) {
        // Grammar records not loaded yet, or none for this lesson: the slideshow.
        const GrammarList grammar = ContentLoader::grammarContentA();
        const int lesson = Settings::currentLesson();
        // Lessons count from 1, so a lesson equal to the size still has its record: with 20
        // records, lesson 20 gets the notes and lesson 21 the slideshow. The list is tested for
        // null before its size is read.
        const bool notes = Settings::haveGrammar() && grammar && lesson >= 1 && lesson <= grammar->size();
        if (tablet)
            return {notes ? QStringLiteral("grammarTablet") : QStringLiteral("slideshowTablet"),
                    Settings::guidedQuizFlowExp()};
        return {notes ? QStringLiteral("grammarPhone") : QStringLiteral("slideshowPhone"),
                Settings::guidedQuizFlowExp()};
    }
    if (kind == QLatin1String("PQuiz"))
        return {quizScreen, oldIPhone ? Settings::PPQuizFlowIOS() : Settings::PPQuizFlow()};
    if (kind == QLatin1String("TRQuiz"))
        return {quizScreen, Settings::TRQuizFlow()};
    if (kind == QLatin1String("GuidedQuiz")) {
        if (tablet)
            return {quizScreen, Settings::guidedQuizFlowFor(Settings::preferredGQ())};
        // The phone's guided quiz is always the mixed flow.
        return {quizScreen, oldIPhone ? Settings::guidedQuizFlowIOS() : Settings::guidedQuizFlowNormal()};
    }
    return {};
}

QString QuizLauncher::prepare(const QString& kind, UiKind ui)
{
    const Plan plan = planFor(kind, ui);
    // Leaves before the first write, so an unknown kind keeps the state of the previous run.
    if (plan.screen.isEmpty())
        return {};
    Settings::setQuizViewActive(false);
    Settings::setNeedInit(true);
    Settings::setNumberCorrectAnswers(0);
    Settings::setNumberWrongAnswers(0);
    // The other kinds leave the sequence name and the text's visibility as they were.
    if (kind == QLatin1String("Training")) {
        Settings::activeSequenceName = QStringLiteral("guidedTrainingFlow");
        Settings::setTextVisible(true);
    }
    if (ui == UiKind::Tablet && kind == QLatin1String("GuidedQuiz"))
        Settings::guidedQuizFlow = plan.flow;
    Settings::activeSequenceArray = plan.flow;
    // Opens a new run, so QuizRun::countOnce() returns true once more.
    QuizRun::start();
    return plan.screen;
}

QString QuizLauncher::prepareFor(QObject* from, const QString& kind, UiKind ui, bool* taken)
{
    // Planned here only to learn which screen to ask for; prepare() plans again when it writes.
    // The name is returned even when the push is refused, so only `taken` tells the two cases
    // apart.
    const QString screen = planFor(kind, ui).screen;
    const bool ok = !screen.isEmpty() && Navigator::instance()->canPush(from, screen);
    if (taken)
        *taken = ok;
    if (ok)
        prepare(kind, ui);
    return screen;
}

MainMenuLogic::MainMenuLogic(QObject* parent) : QObject(parent)
{
    connect(Settings::instance(), &Settings::haveGrammarChanged, this, &MainMenuLogic::trainingLabelChanged);
    connect(Settings::instance(), &Settings::nativeISOChanged, this, &MainMenuLogic::trainingLabelChanged);
    // The language feeds both the training label and the lesson name, so it is connected to both
    // signals.
    for (auto signal : {&Settings::nativeISOChanged, &Settings::currentLessonChanged})
        connect(Settings::instance(), signal, this, &MainMenuLogic::lessonNameChanged);
    connect(ContentLists::instance(), &ContentLists::lessonListAChanged, this, &MainMenuLogic::lessonNameChanged);
}

QString MainMenuLogic::lessonName() const
{
    const LessonList lessons = ContentLoader::lessonListA();
    const int row = Settings::currentLesson() - 1;
    if (!lessons || row < 0 || row >= lessons->size())
        return {};
    return lessons->at(row).nameIn(Settings::nativeISO());
}

QString MainMenuLogic::trainingLabel() const
{
    return LocalisationTable::trainingLabel(Settings::haveGrammar(), Settings::nativeISO());
}

void MainMenuLogic::go(const QString& screen, int fadeMs)
{
    // Sent before the push and whatever its result, so a listener must not take it as proof that
    // the screen changed.
    emit navigationRequested(screen, fadeMs);
    PhoneNavigation::push(this, screen, fadeMs);
}

QString MainMenuLogic::launchQuiz(const QString& kind)
{
    QString screen;
    quvera::contain([&] {
        // A refused launch still yields the screen name, so go() announces it and asks the
        // navigator, although no state was written.
        screen = QuizLauncher::prepareFor(this, kind, UiKind::Phone);
        if (!screen.isEmpty())
            go(screen, Navigator::launchFade);
    });
    return screen;
}

void MainMenuLogic::backToLessons()
{
    go(QStringLiteral("startScreen"), Navigator::defaultFade);
}

void MainMenuLogic::openSettings()
{
    go(QStringLiteral("settingsPhone"), Navigator::defaultFade);
}

void MainMenuLogic::openAbout()
{
    go(QStringLiteral("aboutPhone"), Navigator::defaultFade);
}

void MainMenuLogic::menuChosen(const QString& subKey)
{
    // The menu here has a lessons row, hence true. An unknown or empty key gives an empty target
    // and does nothing.
    const QString target = PhoneNavigation::menuTarget(subKey, true);
    if (target == QLatin1String("exit"))
        PhoneNavigation::exitApplication();
    else if (!target.isEmpty())
        go(target, Navigator::defaultFade);
}

void MainMenuLogic::swiped(int offsetX)
{
    if (Settings::isBB())
        return;
    // Only -1 leads back; other offsets are ignored.
    if (offsetX == -1)
        backToLessons();
}

bool MainMenuLogic::keyDown(int key)
{
    if (key == Qt::Key_Back) {
        // A fresh start screen, never a pop.
        backToLessons();
        return true;
    }
    // The search key is reported as taken although nothing is done with it; other keys are left to
    // the caller.
    return key == Qt::Key_Search;
}
